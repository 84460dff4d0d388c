// Pictures rasterised from SVG: their natural size read from the file, transparent borders cut
// off, one-colour pictures kept small, rasters kept on disk between launches, and the queue that rasterises
// them with threads or, as on the web, without.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/Binary.h"
#include "engine/backend/sdl/RasterCache.h"
#include "engine/backend/sdl/RasterQueue.h"
#include "engine/backend/sdl/SvgRaster.h"
#include "engine/backend/sdl/SvgScreen.h"

namespace {

using engine::sdl::RasterCache;
using engine::sdl::SvgSource;

// One root element and the size SvgSize should read from it; an empty size means the call should
// return false.
struct SizeCase {
    std::string root;                  // the root element
    std::optional<engine::Vec2> size;  // none: refused
};

// Width and height win when both are plain lengths, with or without px. Percentages say nothing
// about a natural size, so 100% by 100% with a viewBox ending in 20 10 gives 20x10. A width
// without a height is refused when no viewBox can stand in for the pair, and so are sides of zero
// or less.
TEST(PictureRaster, TheNaturalSizeComesFromWidthAndHeightElseTheViewBox) {
    const SizeCase cases[] = {
        {R"(<svg width="64" height="32">)", engine::Vec2{64, 32}},
        {R"(<svg width='64px' height = " 32.5 px">)", engine::Vec2{64, 32.5f}},
        {R"(<svg viewBox="0 0 640 1300">)", engine::Vec2{640, 1300}},
        {R"(<svg viewBox="-10,-20, 1.5e2 ,75">)", engine::Vec2{150, 75}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 20 10">)", engine::Vec2{20, 10}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" data-width="5" width="8" height="9">)",
         engine::Vec2{8, 9}},
        {R"(<svg width="64">)", std::nullopt},
        {R"(<svg viewBox="0 0 -5 10">)", std::nullopt},
        {R"(<svg viewBox="0 0 5">)", std::nullopt},
        {R"(<svg width="0" height="0">)", std::nullopt},
        {R"(<rect width="5" height="5"/>)", std::nullopt},
    };
    for (const SizeCase& c : cases) {
        engine::Vec2 size;
        // The table holds opening tags, so the closing tag is added here. The rect case gets it as
        // well and must still be refused, since its root is not an svg.
        const bool read = engine::sdl::SvgSize(c.root + "</svg>", size);
        EXPECT_EQ(read, c.size.has_value()) << c.root;
        // Both are tested so that a wrong answer is reported by the check above instead of reading
        // an empty optional here.
        if (read && c.size) {
            EXPECT_FLOAT_EQ(size.x, c.size->x) << c.root;
            EXPECT_FLOAT_EQ(size.y, c.size->y) << c.root;
        }
    }
}

// Builds a picture of w by h units around the body, which goes in unescaped. The size is written
// twice, into the root element and into svg.size, and the two must agree, because Whole rasterises
// from the bytes alone while the engine's calls get both. std::to_string writes 40 as 40.000000.
SvgSource Svg(const std::string& body, float w = 40, float h = 20) {
    SvgSource svg;
    svg.bytes = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(w) + R"(" height=")" +
                std::to_string(h) + R"(">)" + body + "</svg>";
    svg.size = {w, h};
    return svg;
}

// Covers x 0 to 20 of the default 40 units, so the right half stays transparent and can be cut
// off.
const std::string kHalfRed = R"(<rect width="20" height="20" fill="#ff0000"/>)";
// Fills the default 40x20 picture edge to edge, leaving one colour and no border.
const std::string kAllBlue = R"(<rect width="40" height="20" fill="#0000ff"/>)";
// Touches no edge of the default picture, so there is something to cut off on all four sides.
const std::string kMark = R"(<rect x="10" y="5" width="10" height="5" fill="#00ff00"/>)";

// Reads the raw four bytes of one pixel. Rows are stepped by pitch, which is in bytes and may be
// more than w * 4. Nothing is checked: x and y must lie inside the surface, and its format must
// have 32 bits a pixel.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// Every pixel of the two surfaces, side by side.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    // Size is compared first so that the loops stay inside both surfaces, and format because equal
    // raw values mean equal colours only in the same format.
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
    return true;
}

// The picture rasterised whole, as SDL_image makes it.
SDL_Surface* Whole(const SvgSource& svg, int w, int h) {
    // The stream reads straight from svg.bytes without copying them, so the bytes must stay alive
    // until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, w, h);
    // IMG_LoadSizedSVG_RW leaves its stream open, so it is closed here. The caller owns the
    // surface, which is null if loading failed.
    SDL_RWclose(rw);
    return whole;
}

// A picture body and step with the trim expected: left, top, width and height of the part kept,
// then the width and height of the whole raster, all in raster pixels.
struct CutCase {
    const char* what;
    std::string body;
    int step;
    engine::sdl::Trim trim;
    bool fewPixels;  // kept as a few pixels stretched over its part
};

// Step 8 makes 40x20 four times larger, 160x80. The red half then ends at column 80, and one spare
// pixel makes the part 81 wide, with nothing to add at the edges of the raster. The mark at step 0
// covers 10 to 20 across and 5 to 10 down; a pixel on each side gives left 9, top 4, width 12,
// height 7. An empty picture counts as one colour, so its trim is the full raster.
TEST(PictureRaster, WhatIsCutOffIsTransparentAndWhatIsKeptShowsThePictureWhereItWas) {
    const CutCase cases[] = {
        {"one colour", kAllBlue, 8, {0, 0, 160, 80, 160, 80}, true},
        {"the left half, and a pixel", kHalfRed, 8, {0, 0, 81, 80, 160, 80}, false},
        {"a mark inside, and a pixel around", kMark, 0, {9, 4, 12, 7, 40, 20}, false},
        {"nothing", "", 8, {0, 0, 160, 80, 160, 80}, true},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SvgSource svg = Svg(c.body);
        engine::sdl::Raster raster = engine::sdl::Rasterise(svg, c.step);
        ASSERT_TRUE(raster.surface) << raster.error;
        EXPECT_EQ(raster.trim, c.trim);
        const engine::sdl::Trim& t = raster.trim;
        // The reference is made at the full size the trim reports, so pixel x, y means the same
        // place in the comparison below.
        SDL_Surface* whole = Whole(svg, t.fullWidth, t.fullHeight);
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->format->format, raster.surface->format->format);
        // A raster of one colour may hold at most 16 pixels, whatever the size of the part it is
        // stretched over.
        EXPECT_EQ(raster.surface->w * raster.surface->h <= 16, c.fewPixels);
        // Stretched over its part, the raster gives every pixel of the whole; outside it, nothing shows.
        int wrong = 0;
        // Inside the part, x is mapped to a raster column by whole-number division. When the
        // surface is as wide as the part this is x - left; when the surface is a single pixel wide
        // it is 0 for each x. Outside the part only the alpha bits of the whole are taken, and
        // they must be zero. Mismatches are counted, so a bad raster gives one failure and not
        // thousands.
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x) {
                const bool inside = x >= t.left && x < t.left + t.width && y >= t.top && y < t.top + t.height;
                const Uint32 shown = inside
                                         ? PixelAt(raster.surface, (x - t.left) * raster.surface->w / t.width,
                                                   (y - t.top) * raster.surface->h / t.height)
                                         : PixelAt(whole, x, y) & whole->format->Amask;
                wrong += shown != (inside ? PixelAt(whole, x, y) : 0);
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(raster.surface);
    }
}

// What a rasteriser elsewhere (the browser page's) is asked to make is the whole raster SDL_image
// makes, for sides that scale to whole pixels and for those that do not.
TEST(PictureRaster, TheFitAtAStepIsTheSizeOfTheWholeRaster) {
    // The list mixes sides that scale evenly with odd ones such as 37x91, and takes a step below
    // zero too, so that rounding is tried in both directions of scaling.
    for (const engine::Vec2 natural : {engine::Vec2{40, 20}, {60, 30}, {37, 91}, {13, 7}, {1000, 1400}})
        for (const int step : {-3, 0, 1, 2, 3, 5}) {
            SCOPED_TRACE(std::to_string(natural.x) + "x" + std::to_string(natural.y) + " at " +
                         std::to_string(step));
            const SvgSource svg = Svg(kHalfRed, natural.x, natural.y);
            const engine::sdl::RasterFit fit = engine::sdl::FitAtStep(svg, step);
            engine::sdl::Raster raster = engine::sdl::Rasterise(svg, step);
            ASSERT_TRUE(raster.surface) << raster.error;
            // The comparison uses the trim's full size and not the surface's, because the surface
            // may be cut or shrunk. The red square covers all of the 13x7 picture, for example,
            // which makes it one colour.
            EXPECT_EQ(fit.width, raster.trim.fullWidth);
            EXPECT_EQ(fit.height, raster.trim.fullHeight);
            // Sides are whole pixels while the scaled picture may end within one, so the fit may
            // be larger than the picture but must not be smaller, or an edge would be lost.
            EXPECT_LE(natural.x * fit.scale, static_cast<float>(fit.width));
            EXPECT_LE(natural.y * fit.scale, static_cast<float>(fit.height));
            SDL_FreeSurface(raster.surface);
        }
}

// A well-formed gradient of two stops, named g, for cases where the gradient itself must not be
// the reason for a refusal.
const std::string kGradient =
    R"svg(<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient></defs>)svg";

// One picture body and whether it should get past the screen.
struct Screened {
    const char* what;
    std::string body;  // inside the picture's root
    bool drawn;        // handed to the rasteriser
};

// What the rasteriser crashes on is screened first: numbers it would read into a float unchecked,
// wherever it reads them (attributes, styles, a <style> element's classes, rgb() colours), and class
// styles left open, a gradient of one stop. Everything a picture of ours holds goes through.
TEST(PictureRaster, WhatTheRasteriserCrashesOnIsRefusedBeforeIt) {
    // The raw strings carry the delimiter svg because url(#g) followed by a quote would end a
    // plain raw string. A float ends near 3.4e38, so 1e39 does not fit, yet 2e38 is refused too:
    // the bound lies below what a float can hold. 0e392 is refused although its value is zero,
    // while 1e-400, which merely becomes tiny, goes through. Digits in an id, a colour, a link or
    // a data attribute are not numbers to the rasteriser and must not cause a refusal.
    const Screened cases[] = {
        {"a gradient's overflowing x1",
         R"svg(<defs><linearGradient id="g" x1="0e392" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient></defs><rect width="40" height="20" fill="url(#g)"/>)svg",
         false},
        {"a width far out", R"svg(<rect width="1e39" height="20"/>)svg", false},
        {"a path's coordinate", R"svg(<path d="M0 0L40-1e999z"/>)svg", false},
        {"an exponent after white space", R"svg(<rect width="40" height="20" opacity="5e 999"/>)svg", false},
        {"digits without end",
         R"svg(<rect width="40" height="20" x=")svg" + std::string(400, '9') + R"svg("/>)svg", false},
        {"a transform",
         kGradient + R"svg(<rect width="40" height="20" fill="url(#g)" transform="scale(1E+40)"/>)svg",
         false},
        {"a style", R"svg(<rect width="40" height="20" style="fill: #f00 ; stroke-width:1e39"/>)svg", false},
        {"a class's style",
         R"svg(<style>.big { stroke-width: 2e38 }</style><rect class="big" width="40" height="20"/>)svg",
         false},
        {"a class's style left open",
         R"svg(<style>.dot { fill: #f00 </style><rect class="dot" width="40" height="20"/>)svg", false},
        {"a class named without a style",
         R"svg(<style>.dot </style><rect class="dot" width="40" height="20"/>)svg", false},
        {"an rgb() that is not numbers", R"svg(<rect width="40" height="20" fill="rgb(inf%, 0%, 0%)"/>)svg",
         false},
        {"an rgb() far out", R"svg(<rect width="40" height="20" fill="rgb(1e39%, 0%, 0%)"/>)svg", false},
        {"a value the rasteriser reads past a stray word", R"svg(<rect width junk "1e39" height="20"/>)svg",
         false},
        {"a gradient of one stop",
         R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/></linearGradient></defs><rect width="40" height="20" fill="url(#g)"/>)svg",
         false},
        {"a gradient of one stop when a shape takes it, though a stop follows",
         R"svg(<linearGradient id="g"><stop offset="0" stop-color="#f00"/></linearGradient><rect width="40" height="20" fill="url(#g)"/><stop offset="1"/>)svg",
         false},
        {"a stray stop before any gradient, a gradient of none",
         R"svg(<stop offset="0"/><linearGradient id="e"></linearGradient><rect width="40" height="20"/>)svg",
         true},
        {"plain numbers",
         kGradient +
             R"svg(<rect x="-5.5" width="40" height="2e1" fill="url(#g)" transform="rotate(-45 20 10)"/>)svg",
         true},
        {"colours and names with digits",
         R"svg(<rect id="n1e999" width="40" height="20" fill="#1e3"/><path d="M1 1h38v18z" stroke="rgb(255, 0, 0)"/>)svg",
         true},
        {"the largest number taken, tiny ones",
         R"svg(<rect width="40" height="20" x="-99999.9" y="1e-400"/>)svg", true},
        {"numbers where no number is read",
         R"svg(<rect width="40" height="20" data-when="20231231" xlink:href="#a99999999"/>)svg", true},
    };
    for (const Screened& c : cases) {
        SCOPED_TRACE(c.what);
        const SvgSource svg = Svg(c.body);
        // The screen answers with a reason, empty when the picture may be drawn, so the text
        // doubles as the failure message.
        EXPECT_EQ(engine::sdl::UnsafeForRasteriser(svg.bytes).empty(), c.drawn)
            << engine::sdl::UnsafeForRasteriser(svg.bytes);
        // Rasterise must apply the screen by itself: for a refused picture it returns no surface,
        // and freeing null below does nothing.
        const engine::sdl::Raster raster = engine::sdl::Rasterise(svg, 0);
        EXPECT_EQ(raster.surface != nullptr, c.drawn) << raster.error;
        SDL_FreeSurface(raster.surface);
    }
    // Each entry directly in the folder is read as a picture, so a new one is covered as soon as
    // it is put there.
    for (const auto& file : std::filesystem::directory_iterator(VORREL_SOURCE_DIR "/assets/pictures"))
        EXPECT_EQ(engine::sdl::UnsafeForRasteriser(ReadFile(file.path().string())), "") << file.path();
}

// Gives each test its own folder and a cache over it, as googletest builds a new fixture for every
// test.
class KeptRasters : public ::testing::Test {
  protected:
    // Lists what the folder holds, in no particular order. A folder that does not exist yet counts
    // as empty, where the iterator would throw.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }
    // The order of these three members matters: folder is built from dir and cache from folder,
    // and they are destroyed in reverse, so the cache goes before the directory it writes to.
    TempDir dir;
    // Neither of these two levels is made here, so keeping the first raster depends on the cache
    // making them.
    std::string folder = (dir.path / "vorrel" / "pictures").string();
    RasterCache cache{folder};
};

TEST_F(KeptRasters, ARasterReadBackIsTheOneMadeAndAChangedPictureIsMadeAgain) {
    const SvgSource svg = Svg(kMark);
    engine::sdl::Raster made = cache.Rasterise("half", svg, 2);
    ASSERT_TRUE(made.surface) << made.error;
    ASSERT_EQ(Files().size(), 1u);
    engine::sdl::Raster again = cache.Rasterise("half", svg, 2);
    ASSERT_TRUE(again.surface);
    EXPECT_TRUE(SamePixels(made.surface, again.surface));
    EXPECT_EQ(again.trim, made.trim);

    // The same name, other pixels: not the kept raster.
    const SvgSource changed = Svg(kAllBlue);
    // Name and step are those of the kept raster and only the bytes differ, so a cache that went
    // by name and step alone would return the green mark here.
    engine::sdl::Raster redrawn = cache.Rasterise("half", changed, 2);
    // Made without the cache, to have something independent to compare with.
    engine::sdl::Raster fresh = engine::sdl::Rasterise(changed, 2);
    ASSERT_TRUE(redrawn.surface && fresh.surface);
    EXPECT_TRUE(SamePixels(redrawn.surface, fresh.surface));
    EXPECT_EQ(redrawn.trim, fresh.trim);
    // The raster of the changed picture gets a file of its own beside the old one, which is not
    // overwritten.
    EXPECT_EQ(Files().size(), 2u);
    // Each call hands over a surface of its own, even when the raster was kept, so all four are
    // freed.
    for (SDL_Surface* s : {made.surface, again.surface, redrawn.surface, fresh.surface}) SDL_FreeSurface(s);
}

TEST_F(KeptRasters, ADamagedFileIsIgnoredAndWrittenAnew) {
    const SvgSource svg = Svg(kHalfRed);
    engine::sdl::Raster good = cache.Rasterise("half", svg, 0);
    ASSERT_TRUE(good.surface);
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path file = Files().front();
    const std::string bytes = ReadFile(file.string());
    // Two of these keep the file's length and most of its bytes: one changes the last 40 bytes,
    // the other the first 8. A check of the length alone would accept both.
    const std::vector<std::string> damages = {
        "",                                                            // empty
        bytes.substr(0, bytes.size() / 2),                             // cut short
        bytes.substr(0, bytes.size() - 40) + std::string(40, '\x5a'),  // pixels overwritten
        std::string(bytes.size(), '\xff'),                             // garbage throughout
        "VRRASTR2" + bytes.substr(8),                                  // of an older build
    };
    for (const std::string& damaged : damages) {
        // The stream is a temporary, closed at the end of this statement, so the damage is on disk
        // before the cache looks.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        engine::sdl::Raster read = cache.Rasterise("half", svg, 0);
        ASSERT_TRUE(read.surface) << read.error;
        EXPECT_TRUE(SamePixels(good.surface, read.surface)) << damaged.size();
        // The new file must equal the first byte for byte, so what is written may depend on
        // nothing that changes between calls, such as the time.
        EXPECT_EQ(ReadFile(file.string()), bytes) << "written anew";
        SDL_FreeSurface(read.surface);
    }
    SDL_FreeSurface(good.surface);
}

// A name that is refused as a file name costs only the keeping: the picture is still rasterised
// and returned.
TEST_F(KeptRasters, NamesThatCouldLeaveTheFolderAreNotKept) {
    for (const std::string name : {"../escape", "a/b", ""}) {
        engine::sdl::Raster made = cache.Rasterise(name, Svg(kHalfRed), 0);
        EXPECT_TRUE(made.surface);
        SDL_FreeSurface(made.surface);
    }
    EXPECT_TRUE(Files().empty());
    // From vorrel/pictures, the name ../escape would land one level up, which Files does not list,
    // so that place is looked at separately.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "vorrel" / "escape@0"));
}

// Past its budget the folder drops the rasters used least recently, reading one counting as a use.
TEST_F(KeptRasters, TheFolderIsKeptToItsBudgetDroppingTheLeastRecentlyUsed) {
    const SvgSource svg = Svg(kHalfRed);
    // A raster of the same picture and step is written to a separate folder to learn its size on
    // disk, so the budget below follows the file format when it changes.
    RasterCache probe{(dir.path / "probe").string()};
    SDL_FreeSurface(probe.Rasterise("size", svg, 3).surface);
    // Takes the first entry, which is enough as the probe folder was given a single raster.
    const auto one =
        std::filesystem::file_size(std::filesystem::directory_iterator(dir.path / "probe")->path());
    // Room for three and a half: the fourth raster goes past it, and the folder is trimmed to three quarters.
    RasterCache small{folder, one * 7 / 2};
    for (const char* name : {"first", "second", "third"})
        SDL_FreeSurface(small.Rasterise(name, svg, 3).surface);
    // The order of use is now second, third, first. If a file takes 1000 bytes the budget is 3500;
    // the fourth raster brings the folder to 4000, and trimming to 2625 leaves room for two, so
    // second and third go.
    SDL_FreeSurface(small.Rasterise("first", svg, 3).surface);  // read back: used again
    SDL_FreeSurface(small.Rasterise("fourth", svg, 3).surface);
    std::vector<std::string> kept;
    for (const auto& file : Files())
        kept.push_back(file.filename().string().substr(0, file.filename().string().find('@')));
    // The folder is listed in no fixed order, so the names are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "fourth"}));
}

struct InAFilesPlace {
    // Also becomes the end of the test's name, so it must hold letters and digits only.
    const char* name;
    bool (*make)(const std::filesystem::path& path);  // false: it cannot be made here
};

// Adds a parameter to the fixture above, so the same folder and cache serve each kind of thing put
// in a file's place.
class KeptRasterPlace : public KeptRasters, public ::testing::WithParamInterface<InAFilesPlace> {};

// Something other than a file where a raster is kept is neither opened (a FIFO would hold the window
// up for ever) nor replaced: the picture is rasterised as if nothing were kept.
TEST_P(KeptRasterPlace, IsLeftAsItIsAndThePictureIsRasterised) {
    const SvgSource svg = Svg(kHalfRed);
    // This first call is needed to learn the file's name, which the cache chooses. The file is
    // then removed and something else made at the same path.
    engine::sdl::Raster good = cache.Rasterise("half", svg, 0);
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path file = Files().front();
    std::filesystem::remove(file);
    if (!GetParam().make(file)) GTEST_SKIP() << "cannot make " << GetParam().name << " here (needs root)";
    // The word struct is required, as stat is also the name of a function. lstat describes the
    // entry itself and does not open it, so it returns at once even on a FIFO.
    struct stat before {};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);
    engine::sdl::Raster made = cache.Rasterise("half", svg, 0);
    ASSERT_TRUE(made.surface) << made.error;
    EXPECT_TRUE(SamePixels(good.surface, made.surface));
    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    // A replacement put at the same path while the old entry still existed would have another
    // inode, and a changed kind or permissions would show in the mode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Files().size(), 1u) << "nothing left beside it";
    SDL_FreeSurface(good.surface);
    SDL_FreeSurface(made.surface);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeptRasterPlace,
    ::testing::Values(
        InAFilesPlace{"Fifo", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        // The numbers of /dev/zero: its endless zeros are no raster, and it is not ours to replace.
        InAFilesPlace{"CharacterDevice",
                      [](const std::filesystem::path& p) {
                          // Fails for a user without the right to make devices; the false then
                          // skips the test.
                          return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
                      }}),
    [](const ::testing::TestParamInfo<InAFilesPlace>& testCase) { return std::string(testCase.param.name); });

// The queue's answers are the same with threads and without (the caller's thread alone): Now
// gives every picture asked for, in order; the background's and those asked for Soon come out
// through Finished, without threads one a call, Soon's first.
TEST(RasterQueue, NowSoonAndTheBackgroundGiveEveryPictureWithThreadsAndWithout) {
    // The queue is handed pointers to these two, so they are declared outside the loop and outlive
    // each queue.
    const SvgSource wide = Svg(kHalfRed), tall = Svg(kHalfRed, 20, 40);
    for (const int threads : {4, 0}) {
        SCOPED_TRACE(threads);
        // Declared before the queue that is given it, and so destroyed after it.
        RasterCache nothingKept{""};
        engine::sdl::RasterQueue queue(nothingKept, threads);
        // Tall at step 8 is asked for here and again through Now, which hands it over. It is not
        // expected from Finished as well, so two of these three remain for the background.
        queue.Later({{{"wide", 4}, &wide}, {{"tall", 4}, &tall}, {{"tall", 8}, &tall}});
        const std::vector<engine::sdl::Raster> now = queue.Now({{{"tall", 8}, &tall}, {{"wide", 8}, &wide}});
        ASSERT_EQ(now.size(), 2u);
        ASSERT_TRUE(now[0].surface && now[1].surface) << now[0].error << now[1].error;
        // The two heights and widths tell the answers apart: tall is 20x40 and wide 40x20, so four
        // times larger the first must be 160 high and the second 160 wide.
        EXPECT_EQ(now[0].trim.fullHeight, 160);
        EXPECT_EQ(now[1].trim.fullWidth, 160);
        for (const auto& raster : now) SDL_FreeSurface(raster.surface);
        queue.Soon({{{"tall", 0}, &tall}});

        std::vector<engine::sdl::RasterQueue::Key> later;
        // The limit on calls keeps a picture that does not come from hanging the test. Without
        // threads, three calls that each yield one picture are enough.
        for (int call = 0; call < 10000 && later.size() < 3; ++call) {
            const auto finished = queue.Finished();
            if (threads == 0) {
                EXPECT_LE(finished.size(), 1u);
            }
            for (const auto& [key, raster] : finished) {
                EXPECT_TRUE(raster.surface) << raster.error;
                // Step 4 doubles and step 0 leaves the size alone: wide at 4 is 80 across, tall at
                // 4 is 40 and tall at 0 is 20.
                EXPECT_EQ(raster.trim.fullWidth, key.first == "wide" ? 80 : key.second == 4 ? 40 : 20);
                later.push_back(key);
                SDL_FreeSurface(raster.surface);
            }
            // Gives the threads time to work; without the pause the 10000 calls could be used up
            // before they are done.
            if (threads > 0) SDL_Delay(1);
        }
        ASSERT_EQ(later.size(), 3u);
        // The order is fixed only when the caller's thread does the work. With threads it depends
        // on which finishes first, hence the sort below, by name and then by step.
        if (threads == 0) {
            EXPECT_EQ(later[0], (engine::sdl::RasterQueue::Key{"tall", 0}));
        }
        std::sort(later.begin(), later.end());
        EXPECT_EQ(later, (std::vector<engine::sdl::RasterQueue::Key>{{"tall", 0}, {"tall", 4}, {"wide", 4}}));
    }
}

}  // namespace
