#pragma once

#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace vorrel {

// Where the title screen's list of the maker's other apps comes from, when not from the
// platform's own list URL. One for each engine, provided by the game's set-up.
class CrossPromotion {
  public:
    // Used on every platform instead (--promo-url); empty: the platform's own.
    explicit CrossPromotion(std::string listUrl) : listUrl_(std::move(listUrl)) {}
    const std::string& ListUrl() const { return listUrl_; }

    // The engine's list URL override; empty when none was given.
    static const std::string& ListUrlOf(const engine::Engine& engine);

  private:
    std::string listUrl_;
};

}  // namespace vorrel
