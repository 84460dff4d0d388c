/*
 * Turns drawing requests straight into SDL render calls, unless MakeCanvas finds SDL's software
 * renderer and hands it to SoftwareCanvas instead. The direct canvas keeps only the renderer
 * pointer, so each draw first sets the tint or colour and the blend mode it needs. Textures end in
 * DestroyTexture, which also frees a CanvasImage attached as their user data.
 */
#include "engine/backend/sdl/Canvas.h"

#include <cstring>

#include "engine/backend/sdl/SoftwareCanvas.h"

namespace engine::sdl {

namespace {

// Everything through the renderer as asked (OpenGL draws the whole frame anyway).
class RendererCanvas : public Canvas {
  public:
    explicit RendererCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Texture* MakeTexture(SDL_Surface* surface) override {
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // The surface is freed whether or not a texture came of it; the caller gets null on
        // failure and has nothing to release.
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }
    void Begin(SDL_Color background) override {
        // SDL's clear ignores the viewport; the reset puts draws made before the first SetArea in
        // whole-target coordinates.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
    }
    void SetArea(const SDL_Rect* area) override { SDL_RenderSetViewport(renderer_, area); }
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
              SDL_BlendMode blend) override {
        Tint(texture, tint, blend);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    }
    void CopyTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                    const SDL_FPoint& pivot, SDL_RendererFlip flip, SDL_Color tint,
                    SDL_BlendMode blend) override {
        Tint(texture, tint, blend);
        SDL_RenderCopyExF(renderer_, texture, src, &dst, degrees, &pivot, flip);
    }
    void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) override {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
    }
    // A read-back with a null rectangle covers just the current viewport, so an area left set
    // would crop a picture taken of the frame.
    void End() override { SDL_RenderSetViewport(renderer_, nullptr); }
    void Present() override { SDL_RenderPresent(renderer_); }

  private:
    // SDL keeps these on the texture between draws, so every copy sets all three. A channel of 255
    // leaves the pixels as they are; 128 about halves it.
    static void Tint(SDL_Texture* texture, SDL_Color tint, SDL_BlendMode blend) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, blend);
    }
    SDL_Renderer* renderer_;
};

}  // namespace

std::unique_ptr<Canvas> MakeCanvas(SDL_Renderer* renderer, SDL_Surface* picture) {
    SDL_RendererInfo info;
    // A failed query also ends in the direct canvas, which has no use for `picture`.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0)
        return std::make_unique<SoftwareCanvas>(renderer, picture);
    return std::make_unique<RendererCanvas>(renderer);
}

void DestroyTexture(SDL_Texture* texture) {
    if (!texture) return;
    // Read before the texture goes, as SDL does not free user data; it is null for RendererCanvas
    // textures, and deleting null does nothing.
    delete static_cast<CanvasImage*>(SDL_GetTextureUserData(texture));
    SDL_DestroyTexture(texture);
}

}  // namespace engine::sdl
