#pragma once

#include <SDL.h>

#include <memory>

namespace engine::sdl {

// What the painter asks of a renderer to draw a frame, in order, and to show it.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // A texture of the surface's pixels, stretched with linear filtering; takes the surface. Let go
    // of it with DestroyTexture.
    virtual SDL_Texture* MakeTexture(SDL_Surface* surface) = 0;
    // A frame begins: the whole target cleared to the colour.
    virtual void Begin(SDL_Color background) = 0;
    // Where the draws that follow go, and are cut to; null for the whole target.
    virtual void SetArea(const SDL_Rect* area) = 0;
    // The part `src` of the texture stretched over `dst` (pixels of the area), tinted.
    virtual void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                      SDL_BlendMode blend) = 0;
    // The same turned clockwise by `degrees` about `pivot` (from the corner of `dst`), and flipped;
    // null `src`: the whole texture.
    virtual void CopyTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                            const SDL_FPoint& pivot, SDL_RendererFlip flip, SDL_Color tint,
                            SDL_BlendMode blend) = 0;
    // A rectangle of the colour, blended over what is there or (SDL_BLENDMODE_NONE) in its place.
    virtual void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) = 0;
    // The frame is complete: everything asked for is in the target.
    virtual void End() = 0;
    // Shows the frame in the window (nothing when drawing into a picture).
    virtual void Present() = 0;
    // The window lost what it showed (it was uncovered): the next present shows all of it.
    virtual void Uncovered() {}
};

// SDL's software renderer gets the software canvas (SoftwareCanvas.h); any other one is drawn
// through as it is. `picture`: the surface a software renderer made for a picture draws into
// (null for a window's renderer).
std::unique_ptr<Canvas> MakeCanvas(SDL_Renderer* renderer, SDL_Surface* picture);

// Lets go of a texture made by a canvas.
void DestroyTexture(SDL_Texture* texture);

}  // namespace engine::sdl
