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

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Object;
struct Texture;

namespace sdl {

// Draws the engine's current frame with one SDL renderer (the window's, or a software one for
// screenshots): the camera's background, the world's sprites, then the UI canvas. What it
// rasterises, decodes and typesets is kept for later frames, never redone per frame.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Draw(Engine& engine);

  private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;  // null: could not be made
        long long lastDrawn = 0;
    };
    struct Svg {
        std::string bytes;
        Vec2 size;  // design pixels
    };

    // Rasterises every picture the scenes' objects may show (hidden ones and animation frames too)
    // at the size the window needs, when a scene has loaded or the window changed size, and lets
    // go of pictures no longer shown.
    struct Wanted {
        std::string name;
        const Svg* svg;
        int step;
    };
    struct Raster {
        SDL_Surface* surface = nullptr;
        std::string error;  // why there is no surface
    };
    void Prepare(Engine& engine);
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
    SDL_Texture* PictureTexture(Engine& engine, const std::string& name, const Svg& svg, Vec2 size);
    // The quarter octave to rasterise at for that size; none when it is too small to draw.
    std::optional<int> RasterStep(Engine& engine, const Svg& svg, Vec2 size) const;
    // The raster made before that serves this step, or null.
    Entry* Made(const std::string& name, int step);
    // Safe on any thread: it only reads the SVG and makes a surface.
    static Raster Rasterise(const Svg& svg, int step);
    SDL_Texture* AddRaster(Engine& engine, const std::string& name, int step, Raster raster);
    void FillRect(Vec2 centre, Vec2 size, Color color);
    // Draws a picture with its centre at `centre`, stretched to `size` (screen pixels).
    void DrawPicture(Engine& engine, const std::string& name, const Svg& svg, Vec2 centre, Vec2 size,
                     float degrees, int flip, Color color);
    // A downloaded picture, decoded once, its corners rounded off by `cornerRadius` of its shorter side.
    SDL_Texture* RawTexture(Engine& engine, const Texture& texture, float cornerRadius);
    SDL_Texture* TextTexture(Engine& engine, const std::string& text, int pixelSize);
    // The font, opened at the first text (logged once when it cannot be).
    TTF_Font* Font(Engine& engine, int pixelSize);
    struct Fitted {
        std::string text;
        int pixelSize;
    };
    // A line within `maxWidth` pixels: set smaller down to `minPixelSize`, then cut with "…".
    const Fitted& FitLine(Engine& engine, const std::string& text, int pixelSize, int minPixelSize,
                          int maxWidth);
    SDL_Texture* Keep(Entry& entry);
    // Takes the surface (null allowed) and makes the entry's texture from it.
    void Fill(Entry& entry, SDL_Surface* surface);
    void Blit(SDL_Texture* texture, Vec2 centre, Vec2 size, float degrees, int flip, Color color);
    void Forget();

    SDL_Renderer* renderer_;
    int maxTextureSize_ = 4096;
    long long draws_ = 0;
    size_t preparedLoads_ = 0;
    int preparedWidth_ = 0, preparedHeight_ = 0;
    TTF_Font* font_ = nullptr;
    bool fontTried_ = false;
    std::map<std::string, Svg> sources_;
    std::set<std::string> badPictures_;
    std::map<std::pair<std::string, int>, Entry> pictures_;          // (name, raster step)
    std::map<unsigned long long, Entry> rawImages_;                  // by texture id
    std::map<std::pair<std::string, int>, Entry> texts_;             // (text, pixel size)
    std::map<std::tuple<std::string, int, int, int>, Fitted> fits_;  // (text, sizes, width)
};

}  // namespace sdl
}  // namespace engine
