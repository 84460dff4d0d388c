// The desktop window on a real X display (a private Xvfb): what the player sees, read back from
// the window's own renderer, and presses that reach the game through SDL's event queue.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "DesktopDisplay.h"
#include "e2e/Binary.h"
#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/backend/sdl/Desktop.h"
#include "engine/core/Behaviour.h"
#include "engine/io/PictureDecoder.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"
#include "support/BareEngine.h"
#include "support/CountedPresents.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the presses of the button and of the buttons over it, and the back keys, and notes when
// each frame ran.
class PressCounter : public engine::Behaviour {
  public:
    int presses = 0;
    int coverPresses = 0;
    int backs = 0;
    std::vector<Clock::time_point> frames;

    void Press() { ++presses; }
    void PressCover() { ++coverPresses; }
    void Update() override {
        frames.push_back(Clock::now());
        if (GetEngine().GetInput().GetKeyDown(engine::KeyCode::Escape)) ++backs;
    }
};

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A PNG written by a screenshot, read back pixel by pixel.
class Png {
  public:
    explicit Png(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() { SDL_FreeSurface(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at a point; (-1, -1, -1) outside the picture.
    Rgb At(engine::Vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {-1, -1, -1};
        const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                static_cast<int>(v & 0xff)};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The window on the test scene "DesktopShow": two flags (one mirrored), a red square drawn over
// a blue one by order, a half-transparent green square, a mark in a corner of a transparent picture
// (plain, mirrored, upside down, turned), Japanese words and a yellow button, whose
// right third lies under an invisible button and whose left third under an inactive one.
class DesktopWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        PrivateDisplay::Use();
        int width = engine::kDesignWidth, height = engine::kDesignHeight;
        ASSERT_TRUE(desktop.OpenWindow(0, 0, width, height)) << "these tests need Xvfb or a display";
        bare = std::make_unique<engine::BareEngine>(
            VORREL_SOURCE_DIR "/tests/assets",
            [](engine::Registry& registry) {
                registry.Class<PressCounter>("PressCounter")
                    .Method("Press", &PressCounter::Press)
                    .Method("PressCover", &PressCounter::PressCover);
            },
            engine::Shortcuts{{engine::KeyCode::Left, "left"},
                              {engine::KeyCode::Up, "up"},
                              {engine::KeyCode::Right, "right"}});
        game = &bare->Get();
        world = &game->GetWorld();
        game->SetScreenSize(width, height);
        game->GetLog().AddSink([this](std::string_view line) { logs.emplace_back(line); });
        ASSERT_TRUE(game->Boot("DesktopShow"));
        counter = world->Find("Counter")->Get<PressCounter>();
    }

    // The real windowed loop until frame `frames`, with screenshots read from the window.
    int Run(long long frames, std::vector<std::pair<long long, std::string>> screenshots = {}) {
        options.frames = frames;
        options.screenshots = std::move(screenshots);
        engine::RunHooks hooks{nullptr, [this](engine::Engine& e, const std::string& path) {
                                   return desktop.CaptureWindow(e, path);
                               }};
        engine::RunControl control(*game, options, {}, hooks);
        return desktop.Run(*game, control);
    }

    engine::View View() { return engine::CurrentView(*world); }
    // Window pixels: the game's area lies centred in a window wider than a tablet.
    float Side() { return (game->GetScreen().WholeWidth() - game->GetScreen().width) / 2; }
    engine::Vec2 InWindow(engine::Vec2 p) { return {p.x + Side(), p.y}; }
    engine::Vec2 World(float x, float y) { return InWindow(View().WorldToScreen({x, y})); }
    engine::Vec2 Canvas(float x, float y) { return InWindow(View().CanvasToScreen({x, y})); }
    // The middle of the button, in window pixels (X11 has no high-DPI scaling of coordinates).
    engine::Vec2 ButtonCentre() { return Canvas(0, -View().CanvasSize().y / 2 + View().safe.bottom + 150); }

    TempDir tmp;
    engine::sdl::Desktop desktop;
    engine::Options options;
    std::unique_ptr<engine::BareEngine> bare;
    engine::Engine* game = nullptr;
    engine::World* world = nullptr;
    PressCounter* counter = nullptr;
    std::vector<std::string> logs;
};

// The window the desktop opened: the only one there is.
SDL_Window* OpenedWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

struct Probe {
    const char* what;
    engine::Vec2 world;  // world units, or canvas design pixels when `onCanvas`
    bool onCanvas;
    Rgb expected;
};

TEST_F(DesktopWindow, ShowsSpritesMirroringOrderAlphaAndTheButton) {
    const std::string shot = tmp.File("window.png");
    ASSERT_EQ(Run(2, {{2, shot}}), 0);
    Png png(shot);
    ASSERT_TRUE(png.Loaded()) << shot;
    EXPECT_EQ(png.Width(), game->GetScreen().width);
    EXPECT_EQ(png.Height(), game->GetScreen().height);
    const float bottom = -View().CanvasSize().y / 2;
    const Probe probes[] = {
        {"flag, left half", {-2.1f, 4}, false, {255, 0, 0}},
        {"flag, right half", {-1.1f, 4}, false, {0, 0, 255}},
        {"mirrored flag, left half", {1.1f, 4}, false, {0, 0, 255}},
        {"mirrored flag, right half", {2.1f, 4}, false, {255, 0, 0}},
        {"higher order drawn over the square listed after it", {-1.6f, 2}, false, {255, 0, 0}},
        {"half-transparent green over the background", {1.6f, 2}, false, {13, 140, 13}},
        {"background between the flags", {0, 4}, false, {26, 26, 26}},
        {"button", {0, bottom + 150}, true, {255, 255, 0}},
        {"beside the button", {250, bottom + 150}, true, {26, 26, 26}},
    };
    for (const Probe& p : probes) {
        const engine::Vec2 at = p.onCanvas ? Canvas(p.world.x, p.world.y) : World(p.world.x, p.world.y);
        EXPECT_TRUE(Near(png.At(at), p.expected))
            << p.what << ": " << png.At(at) << " at " << at.x << "," << at.y;
    }
}

// A picture is kept as the part of it that is not transparent; that part is drawn where it lies in
// the whole picture, however the whole is turned, mirrored and scaled.
TEST_F(DesktopWindow, DrawsWhatShowsOfAPictureWhereItLiesInTheWhole) {
    const std::string window = tmp.File("marks.png"), software = tmp.File("marks-software.png");
    ASSERT_EQ(Run(2, {{2, window}}), 0);
    // The same frame as screenshots draw it, with SDL's software renderer.
    ASSERT_TRUE(engine::sdl::Screenshot(*game, software));
    const float k = View().PixelsPerDesignPixel();
    // The mark of "desktop_mark" lies 30 design pixels right of the picture's centre and 30 up.
    const engine::Vec2 mark{30, 30};
    for (const std::string& shot : {window, software}) {
        Png png(shot);
        ASSERT_TRUE(png.Loaded()) << shot;
        for (const char* name :
             {"Mark", "MarkMirrored", "MarkUpsideDown", "MarkTurned", "MarkTurnedMirroredLarger"}) {
            const engine::Object* o = world->Find(name);
            ASSERT_TRUE(o) << name;
            const engine::Vec2 scale = o->WorldScale(), v{mark.x * scale.x, mark.y * scale.y};
            const float turn = o->Rotation() * std::numbers::pi_v<float> / 180;
            const engine::Vec2 turned{v.x * std::cos(turn) - v.y * std::sin(turn),
                                      v.x * std::sin(turn) + v.y * std::cos(turn)};
            const engine::Vec2 centre = World(o->Position().x, o->Position().y);
            // Screen y runs down.
            const engine::Vec2 at{centre.x + turned.x * k, centre.y - turned.y * k};
            const engine::Vec2 opposite{centre.x - turned.x * k, centre.y + turned.y * k};
            EXPECT_TRUE(Near(png.At(at), {255, 128, 0}))
                << shot << ", " << name << ": " << png.At(at) << " at " << at.x << "," << at.y;
            EXPECT_TRUE(Near(png.At(opposite), {26, 26, 26}))
                << shot << ", " << name << ", the opposite corner: " << png.At(opposite);
        }
    }
}

// A picture reaching past the edges of the window is drawn only where it shows, and what shows
// is where it lies in the whole: "desktop_bands" is red with a blue band on its right quarter and a
// yellow one along its top quarter, here twice its size, centred on the bottom corners, one mirrored.
TEST_F(DesktopWindow, APictureReachingPastTheEdgesShowsWhereItLies) {
    const std::string window = tmp.File("bands.png"), software = tmp.File("bands-software.png");
    ASSERT_EQ(Run(2, {{2, window}}), 0);
    ASSERT_TRUE(engine::sdl::Screenshot(*game, software));
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    // World units: the blue band begins 0.5 from each corner, the yellow one 0.5 above the bottom.
    const Probe probes[] = {
        {"left, red before the blue band", {-2.76f, -6.3f}, false, red},
        {"left, the blue band", {-2.64f, -6.3f}, false, blue},
        {"left, at the window's edge", {-3.19f, -6.3f}, false, red},
        {"left, the yellow band", {-2.9f, -5.94f}, false, yellow},
        {"left, under the yellow band", {-2.9f, -6.06f}, false, red},
        {"right, red before the blue band", {2.76f, -6.3f}, false, red},
        {"right, the blue band", {2.64f, -6.3f}, false, blue},
        {"right, at the window's edge", {3.19f, -6.3f}, false, red},
        {"right, the yellow band", {2.9f, -5.94f}, false, yellow},
        {"above the pictures", {-2.9f, -5.4f}, false, {26, 26, 26}},
    };
    for (const std::string& shot : {window, software}) {
        Png png(shot);
        ASSERT_TRUE(png.Loaded()) << shot;
        for (const Probe& p : probes) {
            const engine::Vec2 at = World(p.world.x, p.world.y);
            EXPECT_TRUE(Near(png.At(at), p.expected))
                << shot << ", " << p.what << ": " << png.At(at) << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(DesktopWindow, KeepsTheButtonOnScreenInEveryWindowShape) {
    SDL_Window* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    for (const auto& [w, h] : {std::pair{800, 450}, std::pair{300, 900}, std::pair{450, 914}}) {
        SDL_SetWindowSize(window, w, h);
        ASSERT_EQ(Run(world->Frame() + 10), 0);
        // The drawable follows the window; a landscape one shows the game at a tablet's shape, centred.
        ASSERT_EQ(game->GetScreen().WholeWidth(), w);
        ASSERT_EQ(game->GetScreen().width, std::min(w, static_cast<int>(h * 0.75f + 0.5f)));
        ASSERT_EQ(game->GetScreen().height, h);
        const std::string shot = tmp.File("shape.png");
        ASSERT_TRUE(desktop.CaptureWindow(*game, shot));
        Png png(shot);
        ASSERT_TRUE(png.Loaded());
        EXPECT_EQ(png.Width(), w);
        const engine::Vec2 button = ButtonCentre();
        ASSERT_TRUE(button.x >= 0 && button.x < w && button.y >= 0 && button.y < h) << w << "x" << h;
        EXPECT_TRUE(Near(png.At(button), {255, 255, 0})) << w << "x" << h << ": " << png.At(button);
        // Its lower edge stays 75 design pixels above the bottom of the window, or of its safe area
        // where the window has the shape of a phone with a home bar.
        EXPECT_EQ(View().safe.bottom > 0, h > 2.5f * w) << w << "x" << h;
        const float bottom = -View().CanvasSize().y / 2 + View().safe.bottom;
        EXPECT_TRUE(Near(png.At(Canvas(0, bottom + 80)), {255, 255, 0})) << w << "x" << h;
        EXPECT_TRUE(Near(png.At(Canvas(0, bottom + 70)), {26, 26, 26})) << w << "x" << h;
    }
}

TEST_F(DesktopWindow, OpensOnlyWebPagesOutside) {
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "vorrel://settings", "httpx://a.example"})
        desktop.Urls().Open(url);
    ASSERT_EQ(Run(1), 0);
    ASSERT_EQ(logs.size(), 4u);
    for (const std::string& line : logs) EXPECT_EQ(line.find("Refused to open a page"), 0u) << line;
}

// --screenshot without a window: SDL's software renderer draws what the window would show. The
// program plays a scene of tests/assets headless to `frames` and draws that last frame into `shot`;
// `env` is set before the assets' folder.
BinaryRun HeadlessShot(const char* scene, int frames, const std::string& shot, const std::string& env = "") {
    const std::string last = std::to_string(frames);
    return RunGame({"--headless", "--scene", scene, "--frames", last, "--screenshot", last + ":" + shot},
                   env + "VORREL_ASSETS=" VORREL_SOURCE_DIR "/tests/assets");
}

// A line with a smallest size is set smaller and then cut with "…" to stay inside its rect; one
// without keeps its size and runs past it.
TEST(DesktopHeadless, ALineTooWideForItsRectShrinksAndIsCut) {
    TempDir tmp;
    const std::string shot = tmp.File("fit.png");
    const BinaryRun run = HeadlessShot("FitText", 2, shot);
    ASSERT_EQ(run.status, 0) << run.err;
    Png png(shot);
    ASSERT_TRUE(png.Loaded());
    // Lit columns of the rows around a line centred `y` design pixels below the screen's middle.
    const auto litSpan = [&](int y) {
        int left = png.Width(), right = -1;
        for (int row = y - 25; row <= y + 25; ++row)
            for (int x = 0; x < png.Width(); ++x)
                if (png.At({static_cast<float>(x), static_cast<float>(row)}).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    const auto fitted = litSpan(650 - 200);
    const auto free = litSpan(650 + 200);
    EXPECT_GE(fitted.first, 320 - 100) << "inside its rect";
    EXPECT_LE(fitted.second, 320 + 100);
    EXPECT_GT(fitted.second - fitted.first, 150) << "still a line of text";
    EXPECT_LT(free.first, 320 - 100) << "the line without a smallest size runs past its rect";
}

TEST(DesktopHeadless, ScreenshotsNeedNoDisplay) {
    TempDir tmp;
    const std::string shot = tmp.File("headless.png");
    const BinaryRun run = HeadlessShot("DesktopPlain", 3, shot, "DISPLAY= ");
    ASSERT_EQ(run.status, 0) << run.err;
    Png png(shot);
    ASSERT_TRUE(png.Loaded()) << run.err;
    const engine::View view;  // the headless screen: 640 x 1300 pixels, the camera's 6.5 units up and down
    ASSERT_EQ(png.Width(), view.screenWidth);
    ASSERT_EQ(png.Height(), view.screenHeight);
    EXPECT_TRUE(Near(png.At(view.WorldToScreen({-0.5f, 0})), {255, 0, 0}));
    EXPECT_TRUE(Near(png.At(view.WorldToScreen({0.5f, 0})), {0, 0, 255}));
    EXPECT_TRUE(Near(png.At(view.WorldToScreen({0, 1})), {26, 26, 26}));
}

struct WideWindow {
    int width, height;
};

// Beside the game a window wider than a tablet shows the side picture against the game and the far
// one again and again out to the window's edges: no bar of the background beside them, no seam
// between them and the game.
TEST(DesktopSides, CoverTheWindowBesideTheGameWithoutASeam) {
    TempDir tmp;
    for (const WideWindow w : {WideWindow{1600, 900}, WideWindow{2400, 1080}, WideWindow{3840, 1080}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        engine::BareEngine bare(VORREL_SOURCE_DIR "/tests/assets", [](engine::Registry&) {});
        engine::Engine& game = bare.Get();
        game.SetWindowSize(w.width, w.height);
        game.SetSidePictures("desktop_side", "desktop_side_far");
        ASSERT_TRUE(game.Boot("DesktopPlain"));
        game.RunFrame({});
        const std::string shot = tmp.File("sides.png");
        ASSERT_TRUE(engine::sdl::Screenshot(game, shot));
        Png png(shot);
        ASSERT_TRUE(png.Loaded());
        const int side = (w.width - game.GetScreen().width) / 2;
        const int inner = static_cast<int>(std::lround(w.height * 60.0 / 130));  // the side picture's width
        const Rgb green{0, 192, 0}, blue{0, 0, 255};
        const float row = w.height * 0.5f;
        for (int out = 0; out < side; ++out) {
            // Pixels out from the game's edge: the side picture, then the far one (where the
            // pictures meet, within a pixel or two, a blend of both, never the background).
            const bool near = out<inner - 3, far = out> inner + 1;
            for (const int x : {side - 1 - out, w.width - side + out}) {
                const Rgb seen = png.At({static_cast<float>(x), row});
                ASSERT_TRUE(near  ? Near(seen, green)
                            : far ? Near(seen, blue)
                                  : seen.r < 12 && seen.g + seen.b > 180)
                    << "x " << x << ": " << seen;
            }
        }
    }
}

// Where no window can be shown (a server, an SSH shell) the game says so at once instead of running
// unseen; SDL would otherwise fall back on drawing offscreen. (Desktop: SDL loads D-Bus, whose
// blocks the leak checker reports.)
TEST(DesktopNoDisplay, TheWindowedGameSaysSoAndExitsTwo) {
    const TempDir runtime;
    const struct {
        const char* where;
        std::string env;
    } cases[] = {
        {"no display named", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
        {"a display nobody serves",
         "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7777 XDG_RUNTIME_DIR=" + runtime.path.string()},
        {"a driver asked for that cannot start", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"},
    };
    for (const auto& c : cases) {
        // Bounded: the fault this guards against is a run that never ends.
        const BinaryRun run = RunGame({}, "timeout 60 " + c.env);
        EXPECT_EQ(run.status, 2) << c.where;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.where << ": " << run.err;
        EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--headless runs without one"), std::string::npos) << run.err;
    }
}

// A picture of one colour in a file format, as a download would bring it.
std::string PictureBytes(const char* format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    std::vector<char> buffer(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const std::string f = format;
    if (f == "png") IMG_SavePNG_RW(surface, out, 0);
    if (f == "jpeg") IMG_SaveJPG_RW(surface, out, 0, 95);
    if (f == "bmp") SDL_SaveBMP_RW(surface, out, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

struct DownloadCase {
    const char* format;
    bool drawn;
};

class DesktopDownloadedPicture : public DesktopWindow, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DesktopDownloadedPicture, IsDrawnOnlyWhenPngOrJpeg) {
    const std::string bytes = PictureBytes(GetParam().format);
    ASSERT_GT(bytes.size(), 0u);
    // Decoded as the game decodes a download; what cannot be decoded never reaches the screen.
    engine::DecodedPicture decoded = engine::DecodePicture(bytes);
    ASSERT_EQ(decoded.pixels.has_value(), GetParam().drawn) << decoded.error;
    if (decoded.pixels)
        world->Find("Icon")->Get<engine::UiRawImage>()->texture =
            engine::MakeTexture(std::move(*decoded.pixels));
    else
        EXPECT_EQ(decoded.error, "neither PNG nor JPEG");
    const std::string shot = tmp.File("icon.png");
    ASSERT_EQ(Run(3, {{2, shot}, {3, shot}}), 0) << "drawn in several frames";
    Png png(shot);
    ASSERT_TRUE(png.Loaded());
    const Rgb icon = png.At(Canvas(0, View().CanvasSize().y / 2 - 100));
    EXPECT_TRUE(Near(icon, GetParam().drawn ? Rgb{255, 0, 255} : Rgb{26, 26, 26})) << icon;
    EXPECT_TRUE(logs.empty()) << logs.front();
}

INSTANTIATE_TEST_SUITE_P(Formats, DesktopDownloadedPicture,
                         ::testing::Values(DownloadCase{"png", true}, DownloadCase{"jpeg", true},
                                           DownloadCase{"bmp", false}),
                         [](const auto& test) { return std::string(test.param.format); });

// The white pixels of the words' box.
std::vector<bool> TextMask(const Png& png, engine::Vec2 topLeft, engine::Vec2 bottomRight) {
    std::vector<bool> mask;
    for (float y = topLeft.y; y < bottomRight.y; ++y)
        for (float x = topLeft.x; x < bottomRight.x; ++x) {
            const Rgb c = png.At({x, y});
            mask.push_back(c.r > 200 && c.g > 200 && c.b > 200);
        }
    return mask;
}

TEST_F(DesktopWindow, WritesJapaneseWithRealGlyphs) {
    ASSERT_EQ(Run(1), 0);
    const engine::Vec2 topLeft = Canvas(-300, 60), bottomRight = Canvas(300, -60);
    auto* words = world->Find("Words")->Get<engine::UiText>();
    std::vector<std::vector<bool>> masks;
    for (const char* text : {"矢を斬れ", "弓と刀だ"}) {
        words->text = text;
        const std::string shot = tmp.File("words.png");
        ASSERT_TRUE(desktop.CaptureWindow(*game, shot));
        Png png(shot);
        ASSERT_TRUE(png.Loaded());
        masks.push_back(TextMask(png, topLeft, bottomRight));
    }
    const auto count = [](const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); };
    const long area = static_cast<long>(masks[0].size());
    EXPECT_GT(count(masks[0]), area / 50) << "the words are drawn";
    EXPECT_LT(count(masks[0]), area / 2) << "as strokes, not a filled box";
    // A font without Japanese draws the same empty box for every character.
    long differing = 0;
    for (size_t i = 0; i < masks[0].size(); ++i) differing += masks[0][i] != masks[1][i];
    EXPECT_GT(differing, count(masks[0]) / 4) << "different words look different";
}

// Events as SDL delivers them.
SDL_Event MouseDown(engine::Vec2 at, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = which;
    e.button.button = button;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    return e;
}

SDL_Event FingerDown(engine::Vec2 normalised, SDL_TouchID touch = 1, SDL_FingerID finger = 1) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    e.tfinger.pressure = 1;
    return e;
}

SDL_Event KeyDown(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

// Where presses land, in window pixels, and the size of the window.
struct Spots {
    engine::Vec2 button, beside, cover, hiddenCover, screen;
    engine::Vec2 Normalised(engine::Vec2 p) const { return {p.x / screen.x, p.y / screen.y}; }
};

struct InputCase {
    std::string name;
    std::vector<std::function<SDL_Event(const Spots&)>> events;
    int presses, coverPresses, backs;
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopInput : public DesktopWindow, public ::testing::WithParamInterface<InputCase> {};

TEST_P(DesktopInput, ReachesTheGameOnce) {
    const float row = -View().CanvasSize().y / 2 + 150;
    const Spots spots{
        Canvas(0, row),
        Canvas(250, row),
        Canvas(100, row),
        Canvas(-100, row),
        {static_cast<float>(game->GetScreen().width), static_cast<float>(game->GetScreen().height)}};
    for (const auto& make : GetParam().events) {
        SDL_Event e = make(spots);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    ASSERT_EQ(Run(3), 0);
    EXPECT_EQ(counter->presses, GetParam().presses);
    EXPECT_EQ(counter->coverPresses, GetParam().coverPresses);
    EXPECT_EQ(counter->backs, GetParam().backs);
}

INSTANTIATE_TEST_SUITE_P(
    Events, DesktopInput,
    ::testing::Values(
        InputCase{"MouseClick", {[](const Spots& s) { return MouseDown(s.button); }}, 1, 0, 0},
        InputCase{"TouchAlsoReportedAsMouse",
                  {[](const Spots& s) { return FingerDown(s.Normalised(s.button)); },
                   [](const Spots& s) { return MouseDown(s.button, SDL_TOUCH_MOUSEID); }},
                  1,
                  0,
                  0},
        InputCase{"MouseAlsoReportedAsTouch",
                  {[](const Spots& s) { return MouseDown(s.button); },
                   [](const Spots& s) { return FingerDown(s.Normalised(s.button), SDL_MOUSE_TOUCHID); }},
                  1,
                  0,
                  0},
        InputCase{"TwoFingers",
                  {[](const Spots& s) { return FingerDown(s.Normalised(s.button), 1, 1); },
                   [](const Spots& s) { return FingerDown(s.Normalised(s.button), 1, 2); }},
                  2,
                  0,
                  0},
        InputCase{"ClickBesideTheButton", {[](const Spots& s) { return MouseDown(s.beside); }}, 0, 0, 0},
        InputCase{"TopmostButtonTakesThePress", {[](const Spots& s) { return MouseDown(s.cover); }}, 0, 1, 0},
        InputCase{"InactiveButtonOnTopDoesNot",
                  {[](const Spots& s) { return FingerDown(s.Normalised(s.hiddenCover)); }},
                  1,
                  0,
                  0},
        InputCase{"RightMouseButton",
                  {[](const Spots& s) { return MouseDown(s.button, 0, SDL_BUTTON_RIGHT); }},
                  0,
                  0,
                  0},
        InputCase{
            "UpArrowIsTheButtonsShortcut", {[](const Spots&) { return KeyDown(SDL_SCANCODE_UP); }}, 1, 0, 0},
        InputCase{"HeldArrowRepeatingIsNoNewPress",
                  {[](const Spots&) { return KeyDown(SDL_SCANCODE_UP, 1); }},
                  0,
                  0,
                  0},
        InputCase{"ShortcutOfAnInactiveButton",
                  {[](const Spots&) { return KeyDown(SDL_SCANCODE_RIGHT); }},
                  0,
                  0,
                  0},
        InputCase{"ArrowNoButtonHas", {[](const Spots&) { return KeyDown(SDL_SCANCODE_LEFT); }}, 0, 0, 0},
        InputCase{"EscapeIsTheBackKey", {[](const Spots&) { return KeyDown(SDL_SCANCODE_ESCAPE); }}, 0, 0, 1},
        InputCase{"AndroidBackKey", {[](const Spots&) { return KeyDown(SDL_SCANCODE_AC_BACK); }}, 0, 0, 1}),
    [](const auto& test) { return test.param.name; });

TEST_F(DesktopWindow, APressedButtonShowsDarker) {
    SDL_Event e = MouseDown(ButtonCentre());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    const std::string shot = tmp.File("pressed.png");
    ASSERT_EQ(Run(2, {{2, shot}}), 0);
    ASSERT_EQ(counter->presses, 1);
    Png png(shot);
    ASSERT_TRUE(png.Loaded());
    EXPECT_TRUE(Near(png.At(ButtonCentre()), {179, 179, 0})) << png.At(ButtonCentre());
}

TEST_F(DesktopWindow, PresentsAtMostOnceForEachFrameItRuns) {
    support::ResetPresents();
    ASSERT_EQ(Run(30), 0);
    EXPECT_GE(support::Presents(), 1);
    EXPECT_LE(support::Presents(), 31) << "the same frame was presented again";
}

TEST_F(DesktopWindow, ClosingTheWindowEndsTheRun) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_EQ(Run(-1), 0);
    EXPECT_EQ(world->Frame(), 0);
}

struct PauseCase {
    std::string name;
    Uint32 pauseType, resumeType;  // SDL_WINDOWEVENT: the window event ids below
    Uint8 pauseWindowEvent, resumeWindowEvent;
};

void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopPause : public DesktopWindow, public ::testing::WithParamInterface<PauseCase> {};

SDL_Event EventOf(Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    return e;
}

Uint32 PushResume(Uint32, void* param) {
    SDL_PushEvent(static_cast<SDL_Event*>(param));
    return 0;
}

constexpr auto kAway = std::chrono::milliseconds(300);

TEST_P(DesktopPause, GameTimeStopsWhileAway) {
    // A few frames first, so the window's own events of its opening have come and gone.
    ASSERT_EQ(Run(10), 0);
    const PauseCase& c = GetParam();
    SDL_Event pause = EventOf(c.pauseType, c.pauseWindowEvent);
    SDL_Event resume = EventOf(c.resumeType, c.resumeWindowEvent);
    ASSERT_EQ(SDL_PushEvent(&pause), 1);
    const Clock::time_point start = Clock::now();
    const SDL_TimerID timer = SDL_AddTimer(static_cast<Uint32>(kAway.count()), PushResume, &resume);
    ASSERT_NE(timer, 0) << SDL_GetError();
    ASSERT_EQ(Run(13), 0);
    ASSERT_EQ(counter->frames.size(), 13u);
    // SDL's timers count whole milliseconds: the resume may come up to one before kAway is up.
    EXPECT_GE(counter->frames[10] - start, kAway - std::chrono::milliseconds(1)) << "no frame ran while away";
    // Back in front, the time away is not caught up: the frames come about a step apart again,
    // not several in one go (which a stall of the machine of 50 ms or more would also cause).
    EXPECT_GE(counter->frames[12] - counter->frames[10], std::chrono::milliseconds(10));
}

INSTANTIATE_TEST_SUITE_P(Away, DesktopPause,
                         ::testing::Values(PauseCase{"Unfocused", SDL_WINDOWEVENT, SDL_WINDOWEVENT,
                                                     SDL_WINDOWEVENT_FOCUS_LOST,
                                                     SDL_WINDOWEVENT_FOCUS_GAINED},
                                           PauseCase{"Minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT,
                                                     SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                           PauseCase{"AppInTheBackground", SDL_APP_WILLENTERBACKGROUND,
                                                     SDL_APP_DIDENTERFOREGROUND, 0, 0}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
