// A painter whose pictures are made elsewhere and come on a later frame (the browser page's
// rasteriser): it never waits for them, draws nothing while any is missing, so the frame before
// stays shown, and once they are in draws the frame a painter with its own queue draws.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/RasterSource.h"
#include "engine/backend/sdl/SvgRaster.h"
#include "support/BareEngine.h"
#include "support/CountedPresents.h"

namespace {

using engine::sdl::Raster;
using engine::sdl::RasterSource;

// Makes the pictures asked of it only when told to, as a page does between animation frames.
class LaterSource : public RasterSource {
  public:
    void Later(std::vector<Job> jobs) override { later.insert(later.end(), jobs.begin(), jobs.end()); }
    void Soon(const std::vector<Job>& jobs) override {
        for (const Job& job : jobs)
            if (std::none_of(soon.begin(), soon.end(), [&](const Job& j) { return j.key == job.key; }))
                soon.push_back(job);
    }
    bool CanWait() const override { return false; }
    std::vector<Raster> Now(const std::vector<Job>& jobs) override {
        ADD_FAILURE() << "a source that cannot wait was asked to";
        return std::vector<Raster>(jobs.size());
    }
    std::vector<std::pair<Key, Raster>> Finished() override { return std::exchange(made, {}); }

    // Rasterises what was asked for Soon, handed in by the next Finished.
    void MakeAsked() {
        for (const Job& job : std::exchange(soon, {}))
            made.push_back({job.key, engine::sdl::Rasterise(*job.svg, job.key.second)});
    }
    std::vector<std::string> AskedNames() const {
        std::vector<std::string> names;
        for (const Job& job : soon) names.push_back(job.key.first);
        return names;
    }

    std::vector<Job> soon, later;
    std::vector<std::pair<Key, Raster>> made;
};

// A software renderer drawing into a picture of the window's size, first all of one colour.
class Target {
  public:
    Target(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(surface_, nullptr, kUntouched);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    SDL_Renderer* Renderer() { return renderer_; }
    // What has been drawn (the renderer's queued draws done first).
    std::vector<Uint32> Pixels() {
        std::vector<Uint32> pixels(static_cast<size_t>(surface_->w) * surface_->h);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface_->w * 4);
        return pixels;
    }

    static constexpr Uint32 kUntouched = 0xffff00ff;

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_ = nullptr;
};

// A window's painter whose pictures come from SOURCE, made for it.
std::unique_ptr<engine::sdl::Painter> LaterPainter(SDL_Renderer* renderer, LaterSource*& source) {
    return std::make_unique<engine::sdl::Painter>(renderer, false,
                                                  [&source](const engine::sdl::RasterCache&) {
                                                      auto made = std::make_unique<LaterSource>();
                                                      source = made.get();
                                                      return made;
                                                  });
}

TEST(PainterWait, DrawsNothingUntilThePicturesComeThenWhatItsOwnQueueDraws) {
    engine::BareEngine bare(VORREL_SOURCE_DIR "/tests/assets");
    engine::Engine& game = bare.Get();
    // Wider than a tablet: the side pictures are asked for with the game's.
    game.SetWindowSize(1600, 900);
    game.SetSidePictures("desktop_side", "desktop_side_far");
    ASSERT_TRUE(game.Boot("DesktopPlain"));
    game.RunFrame({});
    const int width = game.GetScreen().WholeWidth(), height = game.GetScreen().height;

    Target held(width, height);
    LaterSource* source = nullptr;
    const std::unique_ptr<engine::sdl::Painter> waiting = LaterPainter(held.Renderer(), source);
    engine::sdl::Painter& painter = *waiting;
    ASSERT_TRUE(source);
    painter.Draw(game);
    EXPECT_TRUE(painter.Waiting());
    const std::vector<Uint32> untouched(static_cast<size_t>(width) * height, Target::kUntouched);
    EXPECT_TRUE(held.Pixels() == untouched) << "drawn before its pictures came";
    std::vector<std::string> asked = source->AskedNames();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"desktop_flag", "desktop_side", "desktop_side_far"}));
    EXPECT_FALSE(painter.Ready(game)) << "ready with nothing made";

    source->MakeAsked();
    EXPECT_TRUE(painter.Ready(game));
    EXPECT_FALSE(painter.Waiting());
    painter.Draw(game);

    Target own(width, height);
    engine::sdl::Painter reference(own.Renderer());
    reference.Draw(game);
    EXPECT_TRUE(held.Pixels() == own.Pixels()) << "the frame differs from the one its own queue draws";
}

// OpenGL shows whatever its back buffer holds at a present: a frame that drew nothing must not be
// presented, so that the one before stays shown. (A desktop test: it opens a window, which the
// sanitizer build runs without its leak check, as the display's libraries leak.)
TEST(DesktopPainterWait, AFrameThatWaitsForItsPicturesIsNotPresented) {
    engine::BareEngine bare(VORREL_SOURCE_DIR "/tests/assets");
    engine::Engine& game = bare.Get();
    game.SetWindowSize(200, 300);
    ASSERT_TRUE(game.Boot("DesktopPlain"));
    game.RunFrame({});
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("waiting", 0, 0, 200, 300, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer) {
        LaterSource* source = nullptr;
        const std::unique_ptr<engine::sdl::Painter> painter = LaterPainter(renderer, source);
        ASSERT_TRUE(source);
        support::ResetPresents();
        painter->Draw(game);
        painter->Present();
        EXPECT_EQ(support::Presents(), 0) << "a frame without its pictures was shown";
        source->MakeAsked();
        painter->Draw(game);
        painter->Present();
        EXPECT_EQ(support::Presents(), 1);
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!renderer) GTEST_SKIP() << "no OpenGL renderer here";
}

}  // namespace
