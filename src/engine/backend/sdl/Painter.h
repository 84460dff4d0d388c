#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class Engine;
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

    void DrawSprites(Engine& engine);
    void DrawWidgets(Engine& engine);
    // The SVG of a picture, read once; null (logged once) when it is missing or has no size.
    const Svg* Source(Engine& engine, const std::string& name);
    // The picture rasterised for drawing `pixelScale` screen pixels per design pixel.
    SDL_Texture* PictureTexture(Engine& engine, const std::string& name, const Svg& svg, float pixelScale);
    void FillRect(Vec2 centre, Vec2 size, Color color);
    // Draws a picture with its centre at `centre`, stretched to `size` (screen pixels).
    void DrawPicture(Engine& engine, const std::string& name, const Svg& svg, Vec2 centre, Vec2 size,
                     float degrees, int flip, Color color);
    SDL_Texture* RawTexture(Engine& engine, const Texture& texture);
    SDL_Texture* TextTexture(Engine& engine, const std::string& text, int pixelSize);
    SDL_Texture* Keep(Entry& entry);
    // Takes the surface (null allowed) and makes the entry's texture from it.
    void Fill(Entry& entry, SDL_Surface* surface);
    void Blit(SDL_Texture* texture, Vec2 centre, Vec2 size, float degrees, int flip, Color color);
    void Forget();

    SDL_Renderer* renderer_;
    int maxTextureSize_ = 4096;
    long long draws_ = 0;
    TTF_Font* font_ = nullptr;
    bool fontTried_ = false;
    std::map<std::string, Svg> sources_;
    std::set<std::string> badPictures_;
    std::map<std::pair<std::string, int>, Entry> pictures_;  // (name, raster step)
    std::map<unsigned long long, Entry> rawImages_;           // by texture id
    std::map<std::pair<std::string, int>, Entry> texts_;      // (text, pixel size)
};

}  // namespace sdl
}  // namespace engine
