// How long the player waits for the first picture: the game program from its start to the first
// present of its first screen (and its clean exit), against a bare SDL program that opens the same
// window, presents one frame and exits (bench/BareWindow.cpp), and against the same drawing one
// picture first. Like with like first: the bare window on the renderer the game draws with (SDL's
// software renderer where no graphics device draws OpenGL); then both on OpenGL, which the bare
// window gets when it asks for an accelerated renderer. All run in turn so that all see the same
// machine. Needs a display:
//   xvfb-run -a build/bench/StartupBench
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Spawn.h"
#include "engine/backend/sdl/WindowRenderer.h"

namespace {

constexpr int kRounds = 20;
constexpr const char* kOpenGl = "SDL_RENDER_DRIVER=opengl";

struct Runner {
    const char* what;
    std::vector<std::string> args;
    const char* setting;
    std::vector<double> seconds{};
};

}  // namespace

int main() {
    // Sound is part of the start-up; a machine without a sound card still measures it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    const std::string renderer = chosen && *chosen                      ? chosen
                                 : engine::sdl::ReachesGraphicsDevice() ? "opengl"
                                                                        : "software";
    // --frames 1: the title screen loads, its first frame runs and is drawn and presented, as in
    // an ordinary start, and the program ends.
    const std::vector<std::string> game = {bench::GameProgram(), "--frames", "1"};
    std::vector<Runner> runs{{"game", game, ""},
                             {"bare", bench::BareWindow(renderer), ""},
                             {"bare + picture", bench::BareWindow(renderer, true), ""},
                             {"game on OpenGL", game, kOpenGl},
                             {"bare on OpenGL", bench::BareWindow("opengl"), ""},
                             {"bare on OpenGL + picture", bench::BareWindow("opengl", true), ""}};
    std::vector<std::vector<double>> ratios(runs.size());
    for (int i = 0; i < kRounds; ++i) {
        for (Runner& r : runs) {
            const bench::Finished f = bench::RunToEnd(r.args, r.setting);
            if (!f.ok) {
                std::printf("%s did not start and end well (no display? run under xvfb-run -a)\n", r.what);
                return 1;
            }
            r.seconds.push_back(f.seconds);
        }
        // Pair by pair, so that a comparison holds while the machine's speed drifts.
        for (size_t k = 0; k < runs.size(); ++k)
            ratios[k].push_back(runs[k < 3 ? 0 : 3].seconds.back() / runs[k].seconds.back());
    }
    const auto ms = [](const Runner& r) { return bench::Median(r.seconds) * 1e3; };
    std::printf("start-up to the title's first present, medians of %d runs each, in turn\n", kRounds);
    std::printf(
        "the game draws with %s: %.0f ms against %.0f ms for a bare SDL window on %s: %.2f x; "
        "%.0f ms for it drawing a picture: %.2f x\n",
        renderer.c_str(), ms(runs[0]), ms(runs[1]), renderer.c_str(), bench::Median(ratios[1]), ms(runs[2]),
        bench::Median(ratios[2]));
    std::printf(
        "on OpenGL (%s): the game %.0f ms against %.0f ms for the bare window: %.2f x; %.0f ms for it "
        "drawing a picture: %.2f x\n",
        kOpenGl, ms(runs[3]), ms(runs[4]), bench::Median(ratios[4]), ms(runs[5]), bench::Median(ratios[5]));
    return 0;
}
