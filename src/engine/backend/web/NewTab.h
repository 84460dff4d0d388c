#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/io/Url.h"

namespace engine::web {

// Outside pages open in a new tab of the browser; anything but http and https is refused with a
// log line.
class NewTabOpener : public UrlOpener {
  public:
    explicit NewTabOpener(Log& log) : log_(log) {}
    void Open(const std::string& url) override;

  private:
    Log& log_;
};

}  // namespace engine::web
