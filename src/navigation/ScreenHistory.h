#pragma once

#include <string>

namespace engine {
class World;
}

namespace vorrel {

// The screens the player came through, as their controllers tell them when they open: where the
// desktop's Escape goes back to, and whether the screen now shown is a play screen.
class ScreenHistory {
  public:
    struct Visit {
        std::string name;
        bool play = false;
    };

    // The history of the world's run, begun at its first use.
    static ScreenHistory& Of(engine::World& world);

    void Opened(std::string name, bool play);
    const Visit& Current() const { return _current; }
    // The screen shown before the current one (no name for the first).
    const Visit& Previous() const { return _previous; }

  private:
    Visit _current;
    Visit _previous;
};

}  // namespace vorrel
