#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/backend/sdl/Canvas.h"
#include "engine/backend/sdl/LineFit.h"
#include "engine/backend/sdl/RasterSource.h"
#include "engine/backend/sdl/SvgRaster.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class Object;
struct Texture;

namespace sdl {

// Draws the engine's current frame with one SDL renderer (the window's, or a software one for
// screenshots): the camera's background, the world's sprites, then the UI canvas. A picture is
// rasterised when it is first drawn, at the size it is drawn; what it rasterises, decodes and
// typesets is kept for later frames, never redone per frame, and let go with its screen.
class Painter {
  public:
    // `window`: the window's painter, drawing frame after frame: it rasterises in the background
    // the pictures a screen may show later, so that showing them does not hold up a frame, and
    // keeps rasters on disk between launches (RasterCache::UserFolder). `rasters`: where it has
    // its pictures rasterised, if not on threads of its own (RasterQueue).
    explicit Painter(SDL_Renderer* renderer, bool window = false, const RasterSourceMaker& rasters = {})
        : Painter(renderer, window, nullptr, rasters) {}
    // Draws into a picture: `picture` is the surface the software renderer was made on.
    Painter(SDL_Renderer* renderer, SDL_Surface* picture) : Painter(renderer, false, picture, {}) {}
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws nothing while Waiting: the frame before stays shown.
    void Draw(Engine& engine);
    // Shows what the last Draw drew (in the window); after one that drew nothing (Waiting) the frame
    // before stays shown.
    void Present() {
        if (!waiting_) canvas_->Present();
    }
    // The window lost what it showed: the next present shows all of it.
    void Uncovered() { canvas_->Uncovered(); }
    // Asks for the pictures the next frame draws that are not made yet; true once none is missing.
    // With a source that cannot wait (a browser page's) their rasters come on a later call: its
    // host calls this until true before the game goes on.
    bool Ready(Engine& engine);
    // The last Draw or Ready found pictures missing that are being made.
    bool Waiting() const { return waiting_; }
    // The whole font is in its place now: texts set in its Latin part alone are set again.
    void FontArrived();

  private:
    Painter(SDL_Renderer* renderer, bool window, SDL_Surface* picture, const RasterSourceMaker& rasters);
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { DestroyTexture(t); }
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;  // null: could not be made
        // The part of the drawn rectangle the texture covers, in fractions of it: a picture's
        // raster is cut down to the part of it that is not transparent.
        SDL_FRect part{0, 0, 1, 1};
        bool opaque = false;  // every pixel: drawn without blending where it is drawn whole
        long long lastDrawn = 0;
    };
    using Svg = SvgSource;
    struct Wanted {
        std::string name;
        const Svg* svg;
        int step;
    };
    // When a scene has loaded or the window changed size: lets go of the pictures the scenes'
    // objects cannot show, and queues those they may show (hidden ones and animation frames too)
    // for the background.
    void Prepare(Engine& engine);
    void PrepareIfChanged(Engine& engine);
    // The pictures this frame draws that are not made yet, each once at its largest size.
    std::vector<Wanted> Missing(Engine& engine);
    // Rasterises, on a few threads, the pictures this frame draws that are not made yet; false
    // when the source cannot wait and has only been asked for them.
    bool RasteriseMissing(Engine& engine);
    // Makes textures of the rasters the source has finished.
    void TakeFinished(Engine& engine);
    void PrepareObject(Engine& engine, const Object& object, float pixelsPerDesignPixel,
                       std::vector<Wanted>& wanted);
    // The side picture in the margins left and right of the game's area, `side` pixels each.
    void DrawSides(Engine& engine, int side);
    void DrawSprites(Engine& engine);
    void DrawWidgets(Engine& engine);
    // The SVG of a picture, read once; null (logged once) when it is missing or has no size.
    const Svg* Source(Engine& engine, const std::string& name);
    // The picture rasterised for drawing it stretched to `size` screen pixels: at the nearest
    // quarter octave at or above that, or a raster up to twice as large made before.
    Entry* Picture(Engine& engine, const std::string& name, const Svg& svg, Vec2 size);
    // The quarter octave to rasterise at for that size; none when it is too small to draw.
    std::optional<int> RasterStep(Engine& engine, const Svg& svg, Vec2 size) const;
    // The raster made before that serves this step, or null.
    Entry* Made(const std::string& name, int step);
    Entry& AddRaster(Engine& engine, const std::string& name, int step, Raster raster);
    void FillRect(Vec2 centre, Vec2 size, Color color);
    // Draws a picture with its centre at `centre`, stretched to `size` (screen pixels).
    void DrawPicture(Engine& engine, const std::string& name, const Svg& svg, Vec2 centre, Vec2 size,
                     float degrees, int flip, Color color);
    // A downloaded picture, decoded once, its corners rounded off by `cornerRadius` of its shorter side.
    SDL_Texture* RawTexture(const Texture& texture, float cornerRadius);
    SDL_Texture* TextTexture(Engine& engine, const std::string& text, int pixelSize);
    // The font, opened at the first text (logged once when it cannot be).
    TTF_Font* Font(Engine& engine, int pixelSize);
    // A line within `maxWidth` pixels (LineFit.h), fitted once.
    const FittedLine& FitLine(Engine& engine, const std::string& text, int pixelSize, int minPixelSize,
                              int maxWidth);
    SDL_Texture* Keep(Entry& entry);
    // Takes the surface (null allowed) and makes the entry's texture from it.
    void Fill(Entry& entry, SDL_Surface* surface);
    // Draws the texture over `part` of the rectangle centred at `centre`, `size` screen pixels, as
    // that whole rectangle is turned and flipped.
    void Blit(SDL_Texture* texture, Vec2 centre, Vec2 size, float degrees, int flip, Color color,
              const SDL_FRect& part = {0, 0, 1, 1}, bool opaque = false);
    // Not turned: only what lies in the drawing area.
    void BlitUpright(SDL_Texture* texture, const SDL_FRect& dst, int flip, SDL_Color tint,
                     SDL_BlendMode blend);
    void Forget();

    SDL_Renderer* renderer_;
    std::unique_ptr<Canvas> canvas_;  // before the textures it makes
    SDL_Rect area_{};                 // where sprites and widgets are drawn: the game's area
    bool ahead_;
    RasterCache cache_;
    bool surveying_ = false;       // a pass over the frame that only lists the pictures it lacks
    std::vector<Wanted> missing_;  // what that pass found
    bool waiting_ = false;

    int maxTextureSize_ = 4096;
    long long draws_ = 0;
    size_t preparedLoads_ = 0;
    int preparedWidth_ = 0, preparedHeight_ = 0;
    TTF_Font* font_ = nullptr;
    bool fontTried_ = false;
    bool latinOnly_ = false;  // the font is LatinFontFile's
    std::map<std::string, Svg> sources_;
    std::set<std::string> badPictures_;
    std::map<std::pair<std::string, int>, Entry> pictures_;              // (name, raster step)
    std::map<unsigned long long, Entry> rawImages_;                      // by texture id
    std::map<std::pair<std::string, int>, Entry> texts_;                 // (text, pixel size)
    std::map<std::tuple<std::string, int, int, int>, FittedLine> fits_;  // (text, sizes, width)
    std::unique_ptr<RasterSource> queue_;  // last: its threads read sources_ until they are stopped
};

}  // namespace sdl
}  // namespace engine
