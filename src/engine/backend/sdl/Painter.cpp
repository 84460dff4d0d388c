#include "engine/backend/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/LineFit.h"
#include "engine/backend/sdl/RasterQueue.h"
#include "engine/backend/sdl/SvgScreen.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFiles.h"
#include "engine/core/Threads.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Layout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"

namespace engine::sdl {

namespace {

// No picture is rasterised much larger than the window: most of one drawn larger (a filter that
// covers any screen) is outside it, and its raster would cost a long start and much memory.
constexpr float kLargestRasterPerWindow = 1.5f;
// Threads that rasterise pictures; none on the web, where the main thread rasterises them.
constexpr int kRasterThreads = kHaveThreads ? 4 : 0;
// Texts and downloaded pictures not drawn for this many frames are dropped (old texts, icons of
// earlier visits).
constexpr long long kKeepDraws = 600;
// A held button shows darker when it has no picture of its own for the pressed state.
constexpr float kPressedShade = 0.7f;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

int FlipOf(Vec2 scale) {
    return (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
}

// Screen pixels of a sprite: its picture's natural size times its object's world scale.
Vec2 SpriteSize(Vec2 natural, Vec2 scale, float pixelsPerDesignPixel) {
    return {natural.x * std::abs(scale.x) * pixelsPerDesignPixel,
            natural.y * std::abs(scale.y) * pixelsPerDesignPixel};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, bool window, SDL_Surface* picture, const RasterSourceMaker& rasters)
    : renderer_(renderer),
      canvas_(MakeCanvas(renderer, picture)),
      ahead_(window),
      cache_(window ? RasterCache::UserFolder() : std::string()),
      queue_(rasters ? rasters(cache_) : std::make_unique<RasterQueue>(cache_, kRasterThreads)) {
    TTF_Init();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxTextureSize_ = std::min({maxTextureSize_, info.max_texture_width, info.max_texture_height});
}

Painter::~Painter() {
    pictures_.clear();
    rawImages_.clear();
    texts_.clear();
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

void Painter::PrepareIfChanged(Engine& engine) {
    if (engine.GetWorld().SceneLoads() != preparedLoads_ || engine.GetScreen().width != preparedWidth_ ||
        engine.GetScreen().height != preparedHeight_)
        Prepare(engine);
}

bool Painter::Ready(Engine& engine) {
    PrepareIfChanged(engine);
    TakeFinished(engine);
    waiting_ = !RasteriseMissing(engine);
    return !waiting_;
}

void Painter::TakeFinished(Engine& engine) {
    for (auto& [key, raster] : queue_->Finished())
        if (!pictures_.count(key))
            AddRaster(engine, key.first, key.second, raster);
        else
            SDL_FreeSurface(raster.surface);
}

void Painter::Draw(Engine& engine) {
    ++draws_;
    if (!Ready(engine)) return;
    const Camera* camera = MainCamera(engine.GetWorld());
    const Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    const SDL_Color background{Byte(bg.r), Byte(bg.g), Byte(bg.b), 255};
    canvas_->Begin(background);
    const Screen& screen = engine.GetScreen();
    const int side = (screen.WholeWidth() - screen.width) / 2;
    area_ = {0, 0, screen.WholeWidth(), screen.height};
    if (side > 0) {
        DrawSides(engine, side);
        canvas_->Fill({static_cast<float>(side), 0, static_cast<float>(screen.width),
                       static_cast<float>(screen.height)},
                      background, SDL_BLENDMODE_NONE);
    }
    area_ = {side, 0, screen.width, screen.height};
    canvas_->SetArea(&area_);
    DrawSprites(engine);
    DrawWidgets(engine);
    canvas_->SetArea(nullptr);
    canvas_->End();
    if (draws_ % kKeepDraws == 0) Forget();
}

void Painter::Prepare(Engine& engine) {
    preparedLoads_ = engine.GetWorld().SceneLoads();
    preparedWidth_ = engine.GetScreen().width;
    preparedHeight_ = engine.GetScreen().height;
    const float k = CurrentView(engine.GetWorld()).PixelsPerDesignPixel();
    std::vector<Wanted> wanted;
    for (Scene* scene : {&engine.GetWorld().CurrentScene(), &engine.GetWorld().PersistentScene()})
        for (const auto& o : scene->Objects())
            if (!o->IsDestroyed()) PrepareObject(engine, *o, k, wanted);
    std::erase_if(pictures_, [this](const auto& kv) { return kv.second.lastDrawn != draws_; });
    if (!ahead_) return;
    // Larger rasters first, so a picture wanted at a few nearby sizes is rasterised once.
    std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
        return a.name != b.name ? a.name < b.name : a.step > b.step;
    });
    std::vector<RasterSource::Job> jobs;
    for (const Wanted& w : wanted)
        if (jobs.empty() || jobs.back().key.first != w.name ||
            jobs.back().key.second > w.step + kStepsPerOctave)
            jobs.push_back({{w.name, w.step}, w.svg});
    queue_->Later(std::move(jobs));
}

std::vector<Painter::Wanted> Painter::Missing(Engine& engine) {
    surveying_ = true;
    if (const int side = (engine.GetScreen().WholeWidth() - engine.GetScreen().width) / 2; side > 0)
        DrawSides(engine, side);
    DrawSprites(engine);
    DrawWidgets(engine);
    surveying_ = false;
    std::vector<Wanted> rasters = std::exchange(missing_, {});
    // Larger rasters first, so a picture drawn at a few nearby sizes is rasterised once.
    std::sort(rasters.begin(), rasters.end(), [](const Wanted& a, const Wanted& b) {
        return a.name != b.name ? a.name < b.name : a.step > b.step;
    });
    std::erase_if(rasters, [&, last = std::optional<Wanted>()](const Wanted& w) mutable {
        const bool served = last && last->name == w.name && last->step <= w.step + kStepsPerOctave;
        if (!served) last = w;
        return served;
    });
    return rasters;
}

bool Painter::RasteriseMissing(Engine& engine) {
    const std::vector<Wanted> rasters = Missing(engine);
    if (rasters.empty()) return true;
    // Rasterising is the long part of a screen's first frame; it needs no renderer, so it runs on
    // the queue's threads and only the textures are made here.
    std::vector<RasterSource::Job> jobs;
    for (const Wanted& w : rasters) jobs.push_back({{w.name, w.step}, w.svg});
    if (!queue_->CanWait()) {
        queue_->Soon(jobs);
        return false;
    }
    std::vector<Raster> made = queue_->Now(jobs);
    for (size_t i = 0; i < rasters.size(); ++i) AddRaster(engine, rasters[i].name, rasters[i].step, made[i]);
    return true;
}

void Painter::PrepareObject(Engine& engine, const Object& object, float k, std::vector<Wanted>& wanted) {
    const auto prepare = [&](const std::string& name, auto sizeOf) {
        if (name.empty()) return;
        const Svg* svg = Source(engine, name);
        if (!svg) return;
        const std::optional<int> step = RasterStep(engine, *svg, sizeOf(*svg));
        if (!step) return;
        if (Entry* ready = Made(name, *step))
            Keep(*ready);
        else
            wanted.push_back({name, svg, *step});
    };
    // Something kept at scale 0 until it pops up is prepared at the size it pops up to.
    Vec2 scale = object.WorldScale();
    if (scale.x == 0 || scale.y == 0) scale = {1, 1};
    const auto spriteSize = [&](const Svg& svg) { return SpriteSize(svg.size, scale, k); };
    for (const SpriteRenderer* s : object.GetAll<SpriteRenderer>()) prepare(s->picture.name, spriteSize);
    if (const auto* animator = object.Get<Animator>())
        for (const Animator::Clip& clip : animator->Clips())
            for (const std::string& name : clip.pictures) prepare(name, spriteSize);
    CanvasRect rect;
    if (!WidgetRect(CurrentView(engine.GetWorld()), object, rect)) return;
    if (rect.size.x == 0 || rect.size.y == 0) rect.size = object.Get<UiRect>()->size;
    const auto widgetSize = [&](const Svg&) { return Vec2{rect.size.x * k, rect.size.y * k}; };
    if (const auto* image = object.Get<UiImage>()) prepare(image->picture.name, widgetSize);
    if (const auto* button = object.Get<UiButton>()) prepare(button->pressedPicture.name, widgetSize);
}

void Painter::DrawSides(Engine& engine, int side) {
    // As tall as the window, its inner edge against the game, then the far picture again and again
    // to the window's edge; mirrored on the right. In whole pixels, each copy reaching two pixels
    // in under its inner neighbour (the game's area is filled again after): a picture's edge pixel
    // may be part transparent, and an edge between two pixels would leave a seam of the background.
    const Screen& screen = engine.GetScreen();
    const float h = static_cast<float>(screen.height);
    const float right = static_cast<float>(side + screen.width);
    constexpr int kUnder = 2;
    int reach = 0;  // pixels covered out from the game's edges
    for (const std::string* name = &screen.sidePicture; reach < side && !name->empty();
         name = &screen.sideFarPicture) {
        const Svg* svg = Source(engine, *name);
        if (!svg) return;
        const int width = static_cast<int>(std::lround(h * svg->size.x / svg->size.y));
        if (width <= 0) return;
        const Vec2 size{static_cast<float>(width + kUnder), h};
        const float offset = static_cast<float>(reach - kUnder) + size.x * 0.5f;
        DrawPicture(engine, *name, *svg, {side - offset, h * 0.5f}, size, 0, SDL_FLIP_NONE, {});
        DrawPicture(engine, *name, *svg, {right + offset, h * 0.5f}, size, 0, SDL_FLIP_HORIZONTAL, {});
        reach += width;
    }
}

void Painter::DrawSprites(Engine& engine) {
    struct Item {
        const SpriteRenderer* sprite;
        float z;
    };
    std::vector<Item> items;
    for (Scene* scene : {&engine.GetWorld().CurrentScene(), &engine.GetWorld().PersistentScene()})
        for (const auto& o : scene->Objects()) {
            if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
            for (const SpriteRenderer* s : o->GetAll<SpriteRenderer>())
                if (!s->picture.name.empty()) items.push_back({s, o->Position().z});
        }
    // Higher order on top; within an order the camera looks along +z, so the farther (higher z)
    // draws first; then scene order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.sprite->order != b.sprite->order ? a.sprite->order < b.sprite->order : a.z > b.z;
    });
    const View view = CurrentView(engine.GetWorld());
    const float k = view.PixelsPerDesignPixel();
    for (const Item& item : items) {
        const Svg* svg = Source(engine, item.sprite->picture.name);
        if (!svg) continue;
        const Object& o = item.sprite->GetObject();
        const Vec3 p = o.Position();
        const Vec2 offset = item.sprite->drawOffset, drawn = item.sprite->drawScale, scale = o.WorldScale();
        DrawPicture(engine, item.sprite->picture.name, *svg,
                    view.WorldToScreen({p.x + offset.x, p.y + offset.y}),
                    SpriteSize(svg->size, {scale.x * drawn.x, scale.y * drawn.y}, k), o.Rotation(),
                    FlipOf(scale), item.sprite->color);
    }
}

void Painter::DrawWidgets(Engine& engine) {
    const View view = CurrentView(engine.GetWorld());
    const float k = view.PixelsPerDesignPixel();
    for (Object* o : UiDrawOrder(engine.GetWorld())) {
        CanvasRect rect;
        if (!WidgetRect(view, *o, rect)) continue;
        const Vec2 centre = view.CanvasToScreen(rect.centre);
        const Vec2 size{rect.size.x * k, rect.size.y * k};
        const Vec2 scale = o->WorldScale();
        const float degrees = o->Rotation();
        if (const auto* image = o->Get<UiImage>()) {
            std::string name = image->picture.name;
            Color color = image->color;
            if (const auto* button = o->Get<UiButton>(); button && button->pressedFrames > 0) {
                if (!button->pressedPicture.name.empty()) {
                    name = button->pressedPicture.name;
                } else {
                    color.r *= kPressedShade;
                    color.g *= kPressedShade;
                    color.b *= kPressedShade;
                }
            }
            if (name.empty()) {
                if (!surveying_) FillRect(centre, size, color);
            } else if (const Svg* svg = Source(engine, name)) {
                DrawPicture(engine, name, *svg, centre, size, degrees, FlipOf(scale), color);
            }
        }
        if (surveying_) continue;
        if (const auto* raw = o->Get<UiRawImage>())
            if (SDL_Texture* t = RawTexture(raw->texture, raw->cornerRadius))
                Blit(t, centre, size, degrees, FlipOf(scale), raw->color);
        if (const auto* text = o->Get<UiText>(); text && !text->text.empty()) {
            // Typeset at the canvas size and scaled when drawn, so a text whose scale is animated
            // is not typeset again every frame.
            int pixelSize = static_cast<int>(std::lround(text->fontSize * k));
            if (pixelSize < 1) continue;
            const std::string* shown = &text->text;
            if (text->minFontSize > 0) {
                const FittedLine& fit =
                    FitLine(engine, text->text, pixelSize,
                            std::max(1, static_cast<int>(std::lround(text->minFontSize * k))),
                            static_cast<int>(size.x));
                shown = &fit.text;
                pixelSize = fit.pixelSize;
            }
            SDL_Texture* t = TextTexture(engine, *shown, pixelSize);
            int w = 0, h = 0;
            if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) continue;
            Blit(t, centre, {w * std::abs(scale.x), h * std::abs(scale.y)}, degrees, SDL_FLIP_NONE,
                 text->color);
        }
    }
}

const Painter::Svg* Painter::Source(Engine& engine, const std::string& name) {
    if (const auto it = sources_.find(name); it != sources_.end()) return &it->second;
    if (badPictures_.count(name)) return nullptr;
    std::ifstream in(engine.GetWorld().Files().AssetDir() + "/pictures/" + name + ".svg",
                     std::ios::binary | std::ios::ate);
    Svg svg;
    if (in) {
        svg.bytes.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(svg.bytes.data(), static_cast<std::streamsize>(svg.bytes.size()));
    }
    if (!in) {
        engine.GetWorld().WriteLog("Unknown picture \"" + name + "\"");
    } else if (!SvgSize(svg.bytes, svg.size)) {
        engine.GetWorld().WriteLog("Picture \"" + name + "\" has no width and height");
    } else if (const std::string unsafe = UnsafeForRasteriser(svg.bytes); !unsafe.empty()) {
        engine.GetWorld().WriteLog("Picture \"" + name + "\" cannot be drawn: its " + unsafe);
    } else {
        return &(sources_[name] = std::move(svg));
    }
    badPictures_.insert(name);
    return nullptr;
}

std::optional<int> Painter::RasterStep(Engine& engine, const Svg& svg, Vec2 size) const {
    const float pixelScale = std::max(size.x / svg.size.x, size.y / svg.size.y);
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) return std::nullopt;
    const float largest = std::max(svg.size.x, svg.size.y);
    int step = static_cast<int>(std::ceil(std::log2(pixelScale) * kStepsPerOctave - 1e-3f));
    const float limit =
        std::min(static_cast<float>(maxTextureSize_),
                 kLargestRasterPerWindow * std::max(engine.GetScreen().width, engine.GetScreen().height));
    while (step > 0 && largest * std::exp2(step / kStepsPerOctave) > limit) --step;
    return step;
}

Painter::Entry* Painter::Made(const std::string& name, int step) {
    // A picture whose scale is animated shrinks from the raster it already has.
    const auto made = pictures_.lower_bound({name, step});
    if (made == pictures_.end() || made->first.first != name || made->first.second > step + kStepsPerOctave)
        return nullptr;
    return &made->second;
}

Painter::Entry& Painter::AddRaster(Engine& engine, const std::string& name, int step, Raster raster) {
    if (!raster.surface) engine.GetWorld().WriteLog("Cannot draw picture \"" + name + "\": " + raster.error);
    Entry& entry = pictures_[{name, step}];
    const Trim& t = raster.trim;
    if (t.fullWidth > 0 && t.fullHeight > 0) {
        const float w = static_cast<float>(t.fullWidth), h = static_cast<float>(t.fullHeight);
        entry.part = {t.left / w, t.top / h, t.width / w, t.height / h};
    }
    entry.opaque = raster.opaque;
    Fill(entry, raster.surface);
    Keep(entry);
    return entry;
}

Painter::Entry* Painter::Picture(Engine& engine, const std::string& name, const Svg& svg, Vec2 size) {
    const std::optional<int> step = RasterStep(engine, svg, size);
    if (!step) return nullptr;
    if (Entry* made = Made(name, *step)) {
        Keep(*made);
        return made;
    }
    return &AddRaster(engine, name, *step, cache_.Rasterise(name, svg, *step));
}

void Painter::DrawPicture(Engine& engine, const std::string& name, const Svg& svg, Vec2 centre, Vec2 size,
                          float degrees, int flip, Color color) {
    if (size.x < 0.5f || size.y < 0.5f || color.a <= 0) return;
    if (surveying_) {
        if (const std::optional<int> step = RasterStep(engine, svg, size); step && !Made(name, *step))
            missing_.push_back({name, &svg, *step});
        return;
    }
    if (const Entry* picture = Picture(engine, name, svg, size); picture && picture->texture)
        Blit(picture->texture.get(), centre, size, degrees, flip, color, picture->part, picture->opaque);
}

namespace {

// Clears the corners outside a circle of `radius` pixels, with a pixel of soft edge.
SDL_Surface* RoundCorners(SDL_Surface* surface, float radius) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb || SDL_LockSurface(argb) != 0) return argb;
    const int w = argb->w, h = argb->h;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < w; ++x) {
            const float dx = std::max({radius - (x + 0.5f), (x + 0.5f) - (w - radius), 0.0f});
            const float dy = std::max({radius - (y + 0.5f), (y + 0.5f) - (h - radius), 0.0f});
            if (dx == 0 || dy == 0) continue;
            const float cover = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const Uint32 alpha = static_cast<Uint32>((row[x] >> 24) * cover + 0.5f);
            row[x] = (row[x] & 0x00ffffffu) | (alpha << 24);
        }
    }
    SDL_UnlockSurface(argb);
    return argb;
}

}  // namespace

SDL_Texture* Painter::RawTexture(const Texture& texture, float cornerRadius) {
    const Pixels* pixels = texture.pixels.get();
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->rgba.size() != size_t{4} * pixels->width * pixels->height)
        return nullptr;
    Entry& entry = rawImages_[texture.id];
    if (!entry.lastDrawn) {
        // A surface over the decoded pixels, not a copy of them: the texture is made from it at once.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels->rgba.data()), pixels->width,
                                               pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface && cornerRadius > 0)
            surface =
                RoundCorners(surface, cornerRadius * static_cast<float>(std::min(surface->w, surface->h)));
        Fill(entry, surface);
    }
    return Keep(entry);
}

TTF_Font* Painter::Font(Engine& engine, int pixelSize) {
    if (!fontTried_) {
        fontTried_ = true;
        const std::string file = GameFontFile();
        font_ = TTF_OpenFont(file.c_str(), pixelSize);
        if (!font_) {
            const std::string why = TTF_GetError();
            // Until the whole font has come, its Latin part: the same glyphs for the game's own text.
            latinOnly_ = (font_ = TTF_OpenFont(LatinFontFile().c_str(), pixelSize)) != nullptr;
            if (!font_) engine.GetWorld().WriteLog("Cannot open the font " + file + ": " + why);
        }
        if (font_) TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    }
    return font_;
}

void Painter::FontArrived() {
    if (font_ && !latinOnly_) return;
    if (font_) TTF_CloseFont(std::exchange(font_, nullptr));
    fontTried_ = latinOnly_ = false;
    texts_.clear();
    fits_.clear();
}

const FittedLine& Painter::FitLine(Engine& engine, const std::string& text, int pixelSize, int minPixelSize,
                                   int maxWidth) {
    const auto key = std::make_tuple(text, pixelSize, minPixelSize, maxWidth);
    if (const auto it = fits_.find(key); it != fits_.end()) return it->second;
    FittedLine fit{text, pixelSize};
    if (TTF_Font* font = Font(engine, pixelSize))
        fit = engine::sdl::FitLine(text, pixelSize, minPixelSize, maxWidth,
                                   [font](const std::string& line, int size) {
                                       int w = 0, h = 0;
                                       TTF_SetFontSize(font, size);
                                       return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
                                   });
    return fits_.emplace(key, std::move(fit)).first->second;
}

SDL_Texture* Painter::TextTexture(Engine& engine, const std::string& text, int pixelSize) {
    if (!Font(engine, pixelSize)) return nullptr;
    Entry& entry = texts_[{text, pixelSize}];
    if (!entry.lastDrawn) {
        // Typeset in white: the widget's colour and opacity tint it when drawn.
        TTF_SetFontSize(font_, pixelSize);
        Fill(entry, TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    }
    return Keep(entry);
}

void Painter::Fill(Entry& entry, SDL_Surface* surface) {
    if (surface) entry.texture.reset(canvas_->MakeTexture(surface));
}

SDL_Texture* Painter::Keep(Entry& entry) {
    entry.lastDrawn = draws_;
    return entry.texture.get();
}

void Painter::Blit(SDL_Texture* texture, Vec2 centre, Vec2 size, float degrees, int flip, Color color,
                   const SDL_FRect& part, bool opaque) {
    const SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // An opaque picture drawn upright and whole covers what is under it: nothing to blend.
    const bool covers = opaque && degrees == 0 && flip == SDL_FLIP_NONE && color.a >= 1;
    const SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // A flip mirrors where the part lies in the rectangle, as it mirrors the part itself.
    const float left = flip & SDL_FLIP_HORIZONTAL ? 1 - part.x - part.w : part.x;
    const float top = flip & SDL_FLIP_VERTICAL ? 1 - part.y - part.h : part.y;
    const SDL_FRect dst{centre.x - size.x * 0.5f + left * size.x, centre.y - size.y * 0.5f + top * size.y,
                        part.w * size.x, part.h * size.y};
    if (degrees == 0) {
        BlitUpright(texture, dst, flip, tint, blend);
        return;
    }
    // Turned about the whole rectangle's centre, from the part's corner.
    const SDL_FPoint pivot{size.x * (0.5f - left), size.y * (0.5f - top)};
    // The game turns counter-clockwise with y up; SDL turns clockwise with y down.
    canvas_->CopyTurned(texture, nullptr, dst, -degrees, pivot, static_cast<SDL_RendererFlip>(flip), tint,
                        blend);
}

namespace {

// The texture's pixels [first, end) along one axis that show, and where they are drawn.
struct Shown {
    int first, end;
    float at, length;
};

// Of a texture `pixels` long drawn over `from..from+length`, the pixels whose place overlaps
// `0..limit`, a pixel more on each side for filtering; none if none does. `mirrored`: the
// texture's first pixel lies at the far end.
std::optional<Shown> ShownPixels(float from, float length, int pixels, float limit, bool mirrored) {
    const float perPixel = length / static_cast<float>(pixels);
    const float lo = (std::max(from, 0.0f) - from) / perPixel,
                hi = (std::min(from + length, limit) - from) / perPixel;
    if (!(hi > lo)) return std::nullopt;
    const int a = std::max(0, static_cast<int>(std::floor(lo)) - 1),
              b = std::min(pixels, static_cast<int>(std::ceil(hi)) + 1);
    const float at = from + static_cast<float>(a) * perPixel,
                shownLength = static_cast<float>(b - a) * perPixel;
    return mirrored ? Shown{pixels - b, pixels - a, at, shownLength} : Shown{a, b, at, shownLength};
}

}  // namespace

void Painter::BlitUpright(SDL_Texture* texture, const SDL_FRect& dst, int flip, SDL_Color tint,
                          SDL_BlendMode blend) {
    // Only the part inside the drawing area is drawn: SDL's software renderer would otherwise
    // scale the whole picture each frame, however little of it shows (a backdrop wider than the
    // screen, the sides).
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
    const auto across = ShownPixels(dst.x, dst.w, w, static_cast<float>(area_.w), flip & SDL_FLIP_HORIZONTAL);
    const auto down = ShownPixels(dst.y, dst.h, h, static_cast<float>(area_.h), flip & SDL_FLIP_VERTICAL);
    if (!across || !down) return;
    const SDL_Rect src{across->first, down->first, across->end - across->first, down->end - down->first};
    const SDL_FRect shown{across->at, down->at, across->length, down->length};
    // As SDL_RenderCopyExF's own default pivot: the middle of the rectangle.
    const SDL_FPoint middle{shown.w / 2.0f, shown.h / 2.0f};
    if (flip == SDL_FLIP_NONE)
        canvas_->Copy(texture, src, shown, tint, blend);
    else
        canvas_->CopyTurned(texture, &src, shown, 0, middle, static_cast<SDL_RendererFlip>(flip), tint,
                            blend);
}

void Painter::FillRect(Vec2 centre, Vec2 size, Color color) {
    if (color.a <= 0) return;
    const SDL_FRect rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    canvas_->Fill(rect, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}, SDL_BLENDMODE_BLEND);
}

void Painter::Forget() {
    const auto sweep = [this](auto& cache) {
        std::erase_if(cache, [this](const auto& kv) { return kv.second.lastDrawn + kKeepDraws < draws_; });
    };
    sweep(rawImages_);
    sweep(texts_);
}

}  // namespace engine::sdl
