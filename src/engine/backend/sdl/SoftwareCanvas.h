#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/Canvas.h"

namespace engine::sdl {

// A texture's pixels as a surface the canvas blits itself (kept as the texture's user data).
struct CanvasImage {
    SDL_Surface* pixels = nullptr;  // over the texture's own pixels, not a copy
    uint64_t id = 0;                // never used again for another picture
    ~CanvasImage() { SDL_FreeSurface(pixels); }
};

// Draws for SDL's software renderer exactly what it would draw, pixel for pixel, for much less:
// SDL stretches (and turns) a picture into scratch surfaces each time it is drawn at another size
// than its own (the most of a frame's time, and large allocations); here each picture is stretched
// or turned once per size and angle and kept while it is drawn, then blitted as SDL blits its
// scratch surface. A frame is drawn again only where it differs from the one before (each change's
// old and new place), and a window is given only that part. Blended rectangles, and turned
// pictures not blended, still go through the renderer: it draws them only inside the part drawn
// again, which changes no pixel inside it.
class SoftwareCanvas : public Canvas {
  public:
    // `target`: the surface the renderer draws into; null for a window's, found anew each frame
    // (the window's surface changes with its size).
    SoftwareCanvas(SDL_Renderer* renderer, SDL_Surface* target);
    ~SoftwareCanvas() override;
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Texture* MakeTexture(SDL_Surface* surface) override;
    void Begin(SDL_Color background) override;
    void SetArea(const SDL_Rect* area) override;
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
              SDL_BlendMode blend) override;
    void CopyTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                    const SDL_FPoint& pivot, SDL_RendererFlip flip, SDL_Color tint,
                    SDL_BlendMode blend) override;
    void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) override;
    void End() override;
    void Present() override;
    void Uncovered() override { uncovered_ = true; }

    // What the last frame drew again, in target pixels.
    const std::vector<SDL_Rect>& Redrawn() const { return redrawn_; }

  private:
    struct Item {
        enum class Kind : Uint8 { Clear, Blit, Turned, Fill };
        Kind kind = Kind::Clear;
        SDL_Rect area{};    // where it is drawn and cut to (the renderer's viewport), target pixels
        SDL_Rect bounds{};  // the pixels it may change, inside the area
        SDL_Color color{};  // the tint (the colour of a clear or a fill)
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        uint64_t image = 0;
        // Blit: `from` of the image stretched to `size` (its own size: not stretched), placed at
        // `at` of the target. Turned: `from` of the texture over `dst`, turned, and when blended,
        // made once into `source`, placed at `at`. Fill: `dst`.
        SDL_Rect from{};
        SDL_Point size{};
        SDL_Point at{};
        SDL_FRect dst{};
        double degrees = 0;
        SDL_FPoint pivot{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Surface* source = nullptr;  // what is blitted: the image's pixels, or made from them
        SDL_Rect sourceRect{};          // the part of it
        bool uniform = false;           // `source` is of one colour, blitted down `bounds` as tiles
        SDL_Texture* texture = nullptr;

        bool Stretched() const { return size.x != from.w || size.y != from.h; }
        bool operator==(const Item& o) const;
    };
    using StretchKey = std::tuple<uint64_t, int, int, int, int, int, int>;  // image, from, size
    // image, from, size of the turned rectangle, angle, pivot, flip
    using TurnedKey = std::tuple<uint64_t, int, int, int, int, int, int, double, float, float, int>;
    struct Made {
        SDL_Surface* surface;  // none while seen only once
        SDL_Point offset;      // of its corner from the corner of the rectangle it was made for
        long long lastUsed;
        bool uniform = false;  // one colour: a few rows of it, as wide as the target
    };

    SDL_Surface* Target() const;
    // The area cut to the target, as SDL cuts a surface's clip; false when nothing is left.
    bool AreaClip(const SDL_Surface& target, SDL_Rect& clip) const;
    // A blit of `from` of the image stretched to `size` at `at`, as SDL's software renderer does.
    void AddBlit(const CanvasImage& image, const SDL_Rect& from, SDL_Point size, SDL_Point at, SDL_Color tint,
                 SDL_BlendMode blend);
    const Made* StretchedSurface(const Item& item);
    // The picture SDL turns before it blits it (its scratch surface), made once through the renderer
    // when it is drawn a second time alike; null: drawn through the renderer.
    const Made* TurnedSurface(const Item& item, const CanvasImage& image);
    // The parts of the target that differ from what it shows: a few rectangles.
    void FindChanges(const SDL_Rect& whole);
    void Draw(const Item& item, const SDL_Rect& part);

    SDL_Renderer* renderer_;
    SDL_Surface* picture_;
    SDL_Window* window_;
    uint64_t nextImage_ = 1;
    long long frame_ = 0;
    SDL_Rect area_{};
    std::vector<Item> items_;  // this frame's
    std::vector<Item> shown_;  // the last frame's, which the target holds
    SDL_Surface* shownTarget_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool uncovered_ = true;
    std::vector<SDL_Rect> redrawn_;
    std::vector<SDL_Rect> unpresented_;  // drawn again since the last present
    std::vector<bool> matched_;
    std::map<StretchKey, Made> stretched_;
    std::map<TurnedKey, Made> turned_;
};

}  // namespace engine::sdl
