#pragma once

#include <string>
#include <vector>

#include "engine/io/Http.h"

namespace engine {

// A run that downloads nothing: every request fails, at the next frame's turn as a real one would,
// without anything being looked up or sent.
class NoDownloads : public HttpClient {
  public:
    Async<HttpResponse> Get(const std::string& url) override;
    void Pump() override;
    void Settle() override { Pump(); }

  private:
    std::vector<Async<HttpResponse>> refused_;
};

}  // namespace engine
