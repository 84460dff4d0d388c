#pragma once

#include <string>
#include <utility>

namespace vorrel {

// Where the title screen's list of the maker's other apps comes from, when not from the
// platform's own list URL.
class CrossPromotion {
  public:
    CrossPromotion() = delete;

    // Used on every platform instead (--promo-url); empty: the platform's own.
    static void SetListUrl(std::string url) { listUrl_ = std::move(url); }
    static const std::string& ListUrl() { return listUrl_; }

  private:
    static inline std::string listUrl_;
};

}  // namespace vorrel
