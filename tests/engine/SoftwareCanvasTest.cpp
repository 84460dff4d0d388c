// The software canvas draws, frame after frame, exactly the pixels SDL's own software renderer
// draws for the same commands: pictures stretched, cut, tinted, turned and flipped, blended
// rectangles, an area narrower than the target; while it draws again only what changed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SoftwareCanvas.h"

namespace {

using engine::sdl::SoftwareCanvas;

// A picture with colours and opacity changing over it (and a transparent margin), in the layouts
// the game's pictures come in: SVG rasters are RGBA, typeset text ARGB.
SDL_Surface* Picture(int w, int h, Uint32 format, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool margin = !opaque && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
            // Inside the margin the opacity runs from 40 to 255, since the remainder is at most
            // 215: those pixels are faint to solid, but none of them vanishes.
            const Uint8 a = opaque ? 255 : margin ? 0 : static_cast<Uint8>(40 + (x * 7 + y * 3) % 216);
            // pitch is the length of a row in bytes, so a quarter of it is the step between rows
            // in 32-bit pixels, whatever padding a row may have.
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / w), static_cast<Uint8>(y * 255 / h),
                            static_cast<Uint8>((x * y) % 256), a);
        }
    return s;
}

// A picture of one colour, kept as a few pixels (the screen's filter).
SDL_Surface* OneColour() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 40, 200, 150));
    return s;
}

// The order matters: the test uses the value as an index into the textures, which it makes in this
// same order.
enum class Pic { Blended, Text, Opaque, Plain };

// One drawing command, replayed on both sides. Which fields count depends on the kind: Area reads
// only area, WholeArea none, and Fill takes dst, blend and tint, the last as its colour.
struct Op {
    enum Kind { Copy, Turned, Fill, Area, WholeArea } kind;
    Pic picture = Pic::Blended;
    SDL_Rect src{0, 0, 0, 0};  // empty: the whole picture
    SDL_FRect dst{0, 0, 0, 0};
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect area{0, 0, 0, 0};
};

Op CopyOf(Pic p, SDL_FRect dst, SDL_Color tint = {255, 255, 255, 255}, SDL_Rect src = {}) {
    Op op{Op::Copy};
    op.picture = p;
    op.dst = dst;
    op.tint = tint;
    op.src = src;
    // The picture without transparency is copied unblended, so plain overwriting is compared as
    // well as blending.
    if (p == Pic::Opaque) op.blend = SDL_BLENDMODE_NONE;
    return op;
}
Op TurnedOf(Pic p, SDL_FRect dst, double degrees, SDL_RendererFlip flip,
            SDL_Color tint = {255, 255, 255, 255}, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
    Op op{Op::Turned};
    op.picture = p;
    op.dst = dst;
    op.degrees = degrees;
    op.flip = flip;
    op.tint = tint;
    op.blend = blend;
    return op;
}
Op FillOf(SDL_FRect dst, SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
    Op op{Op::Fill};
    op.dst = dst;
    op.tint = color;
    op.blend = blend;
    return op;
}
Op AreaOf(SDL_Rect area) {
    Op op{Op::Area};
    op.area = area;
    return op;
}

using Frame = std::vector<Op>;

struct Case {
    std::string name;
    int width, height;
    Uint32 format;  // the target's: ARGB8888 as screenshots, RGB888 as an X window
    std::vector<Frame> frames;
    bool still = false;  // every frame the same: nothing is drawn again after the first
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A scene of every kind of draw; `t` moves, turns and fades parts of it.
Frame Scene(float t, bool swapped = false) {
    // Fractional positions, negative starts and sizes beyond the target make rounding and clipping
    // part of the comparison.
    Frame f{CopyOf(Pic::Opaque, {-3.5f, -2.25f, 207.7f, 163.1f}),
            CopyOf(Pic::Blended, {20.4f + t * 3.3f, 30.8f, 61.3f, 47.9f}, {255, 255, 255, 180}),
            CopyOf(Pic::Blended, {120, 90, 40, 30}, {200, 255, 120, 255}),
            CopyOf(Pic::Text, {150.2f, 10.7f, 70.4f, 25.5f}, {255, 255, 255, 255}, {5, 3, 30, 20}),
            TurnedOf(Pic::Blended, {60, 100, 50, 30}, 30 + t * 10, SDL_FLIP_NONE, {255, 255, 255, 200}),
            TurnedOf(Pic::Blended, {140, 120, 36, 24}, 0, SDL_FLIP_HORIZONTAL),
            TurnedOf(Pic::Text, {10, 120, 40, 25}, 90, SDL_FLIP_VERTICAL, {255, 128, 255, 255}),
            TurnedOf(Pic::Opaque, {170, 60, 30, 30}, 45 + t, SDL_FLIP_NONE, {255, 255, 255, 255},
                     SDL_BLENDMODE_NONE),
            FillOf({5.5f, 5.5f, 60.2f + t, 20.8f}, {0, 0, 255, static_cast<Uint8>(100 + t * 20)}),
            CopyOf(Pic::Plain, {-400, -300.5f, 1000, 900}, {255, 255, 255, static_cast<Uint8>(60 + t * 40)}),
            CopyOf(Pic::Plain, {100.5f, 40, 30.5f + t, 20}, {200, 100, 255, 255})};
    // The two copies lie apart, so swapping them changes the order of the commands but not the
    // picture: at t = 2 the first ends near x = 88 and the second starts at 120.
    if (swapped) std::swap(f[1], f[2]);
    return f;
}

// The same inside an area narrower than the target, with pictures crossing its edges.
Frame InArea(float t) {
    // From here to WholeArea, positions count from the area's corner: x = 0 in a command is x = 30
    // on the target, and whatever passes the area's 150 by 160 pixels is cut off.
    Frame f{AreaOf({30, 0, 150, 160})};
    for (const Op& op : Scene(t)) f.push_back(op);
    f.push_back(CopyOf(Pic::Blended, {-10.3f + t, 50.6f, 40.2f, 35.1f}));
    f.push_back(CopyOf(Pic::Blended, {130.5f, 70.2f + t, 44.4f, 31.3f}));
    f.push_back(TurnedOf(Pic::Blended, {135, 20, 40, 30}, 20, SDL_FLIP_NONE));
    f.push_back(Op{Op::WholeArea});
    // Back in whole-target coordinates, this paints over the top 30 rows of the area, unblended
    // and in the colour the test clears with, so whatever was drawn there must disappear.
    f.push_back(FillOf({30, 0, 150, 30}, {30, 60, 90, 255}, SDL_BLENDMODE_NONE));
    f.push_back(CopyOf(Pic::Text, {2, 140, 25, 15}));
    return f;
}

class SoftwareCanvasDraws : public ::testing::TestWithParam<Case> {};

// Replays each frame on two surfaces of the same size and format, one through SDL and one through
// the canvas, and compares them pixel by pixel. The surfaces and the canvas live through all
// frames of a case, so a pixel wrongly kept from an earlier frame shows up as a difference.
TEST_P(SoftwareCanvasDraws, WhatSdlDrawsFrameAfterFrame) {
    const Case& c = GetParam();
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    SDL_Renderer* ours = SDL_CreateSoftwareRenderer(drawn);
    ASSERT_TRUE(sdl && ours) << SDL_GetError();
    SoftwareCanvas canvas(ours, drawn);
    const auto make = [](Pic p) {
        switch (p) {
            case Pic::Blended:
                return Picture(64, 48, SDL_PIXELFORMAT_RGBA32, false);
            case Pic::Text:
                return Picture(40, 26, SDL_PIXELFORMAT_ARGB8888, false);
            case Pic::Plain:
                return OneColour();
            case Pic::Opaque:
                break;
        }
        return Picture(96, 80, SDL_PIXELFORMAT_RGBA32, true);
    };
    struct Pair {
        SDL_Texture* sdl;
        SDL_Texture* ours;
    };
    std::vector<Pair> textures;
    for (Pic p : {Pic::Blended, Pic::Text, Pic::Opaque, Pic::Plain}) {
        SDL_Surface* s = make(p);
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
        // SDL scales to the nearest pixel by default; the expected pictures are the linearly
        // scaled ones.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back({t, canvas.MakeTexture(s)});
    }
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SDL_RenderSetViewport(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 30, 60, 90, 255);
        SDL_RenderClear(sdl);
        canvas.Begin({30, 60, 90, 255});
        for (const Op& op : c.frames[f]) {
            const Pair& t = textures[static_cast<size_t>(op.picture)];
            const SDL_Rect* src = op.src.w > 0 ? &op.src : nullptr;
            // The pivot lies above the middle, at 25, 10 for a 50x30 rectangle, so a turn about
            // the plain centre would give other pixels.
            const SDL_FPoint pivot{op.dst.w / 2, op.dst.h / 3};
            switch (op.kind) {
                case Op::Area:
                    SDL_RenderSetViewport(sdl, &op.area);
                    canvas.SetArea(&op.area);
                    break;
                case Op::WholeArea:
                    SDL_RenderSetViewport(sdl, nullptr);
                    canvas.SetArea(nullptr);
                    break;
                case Op::Fill:
                    SDL_SetRenderDrawBlendMode(sdl, op.blend);
                    SDL_SetRenderDrawColor(sdl, op.tint.r, op.tint.g, op.tint.b, op.tint.a);
                    SDL_RenderFillRectF(sdl, &op.dst);
                    canvas.Fill(op.dst, op.tint, op.blend);
                    break;
                case Op::Copy:
                case Op::Turned:
                    // SDL keeps tint, opacity and blending with the texture, and a frame uses the
                    // same texture several times, so they are set before each copy. The canvas is
                    // given them with the call instead.
                    SDL_SetTextureColorMod(t.sdl, op.tint.r, op.tint.g, op.tint.b);
                    SDL_SetTextureAlphaMod(t.sdl, op.tint.a);
                    SDL_SetTextureBlendMode(t.sdl, op.blend);
                    if (op.kind == Op::Copy) {
                        // Copy takes a real source rectangle, so an empty one is replaced by the
                        // picture's full size; CopyTurned accepts the null pointer, as SDL does.
                        int w = 0, h = 0;
                        SDL_QueryTexture(t.sdl, nullptr, nullptr, &w, &h);
                        SDL_RenderCopyF(sdl, t.sdl, src, &op.dst);
                        canvas.Copy(t.ours, src ? *src : SDL_Rect{0, 0, w, h}, op.dst, op.tint, op.blend);
                    } else {
                        SDL_RenderCopyExF(sdl, t.sdl, src, &op.dst, op.degrees, &pivot, op.flip);
                        canvas.CopyTurned(t.ours, src, op.dst, op.degrees, pivot, op.flip, op.tint, op.blend);
                    }
                    break;
            }
        }
        SDL_RenderSetViewport(sdl, nullptr);
        // SDL may still hold queued commands, which must be carried out before the surface's
        // pixels are read.
        SDL_RenderFlush(sdl);
        canvas.SetArea(nullptr);
        canvas.End();
        // An X window's surface has no alpha: its fourth byte is whatever the blits left there.
        const Uint32 shown = expected->format->Amask ? 0xffffffffu : 0x00ffffffu;
        long long differ = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Uint32 a = static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x] & shown;
                const Uint32 b = static_cast<Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x] & shown;
                if (a == b) continue;
                // The position of the first difference, in reading order, goes into the message. A
                // difference does not stop the test, so the later frames are still compared.
                if (differ++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        EXPECT_EQ(differ, 0) << "frame " << f << ": first at " << firstX << ", " << firstY;
        // The first frame is left out, as there is no earlier one whose pixels it could keep.
        if (f > 0 && c.still) {
            EXPECT_TRUE(canvas.Redrawn().empty()) << "frame " << f << " drew again what did not change";
        }
    }
    // Textures go before their renderers: destroying a renderer also frees the textures made with
    // it, and destroying one after that would touch freed memory.
    for (const Pair& t : textures) {
        SDL_DestroyTexture(t.sdl);
        engine::sdl::DestroyTexture(t.ours);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyRenderer(ours);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(drawn);
}

// The first draws of the scene only.
Frame FirstOf(size_t count) {
    // count must stay within the scene's eleven draws; beyond that, resize would pad the frame
    // with empty Copy commands.
    Frame f = Scene(0);
    f.resize(count);
    return f;
}

std::vector<Frame> Moving(Frame (*scene)(float, bool)) {
    std::vector<Frame> frames;
    // i / 2 divides whole numbers, so t runs 0, 0, 1, 1, 2, 2: each position comes twice, a moved
    // frame and then a still one. Frame 4 also has two draws swapped, and frame 5 puts them back
    // with nothing else changed.
    for (int i = 0; i < 6; ++i) frames.push_back(scene(static_cast<float>(i / 2), i == 4));
    return frames;
}
Frame SceneOnly(float t, bool swapped) {
    return Scene(t, swapped);
}
// The swap is ignored here, so the last two frames of this sequence are the same.
Frame AreaOnly(float t, bool) {
    return InArea(t);
}

// The last case changes the number of commands from 11 to 3, back to 11, then to 18 and to 11
// again, so the canvas has to restore what lay under draws that are gone and cannot rely on frames
// matching command by command.
INSTANTIATE_TEST_SUITE_P(
    Frames, SoftwareCanvasDraws,
    ::testing::Values(Case{"MovingOnAPicture", 220, 170, SDL_PIXELFORMAT_ARGB8888, Moving(SceneOnly)},
                      Case{"MovingOnAWindow", 220, 170, SDL_PIXELFORMAT_RGB888, Moving(SceneOnly)},
                      Case{"InAnAreaOnAWindow", 220, 170, SDL_PIXELFORMAT_RGB888, Moving(AreaOnly)},
                      Case{"StillFramesDrawNothingAgain",
                           220,
                           170,
                           SDL_PIXELFORMAT_RGB888,
                           {Scene(0), Scene(0), Scene(0)},
                           true},
                      Case{"ThingsComeAndGo",
                           220,
                           170,
                           SDL_PIXELFORMAT_ARGB8888,
                           {Scene(0), FirstOf(3), Scene(1), InArea(2), Scene(2)}}),
    [](const auto& test) { return test.param.name; });

}  // namespace
