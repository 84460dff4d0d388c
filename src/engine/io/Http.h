#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace engine {

struct HttpResponse {
    bool ok = false;    // a 2xx answer, completely received
    long status = 0;    // HTTP status, 0 when no answer came
    std::string error;  // why it failed: the transfer's error text or the status line
    std::string body;   // the bytes received (text, or a PNG/JPEG picture)
};

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxBytes = 4 * 1024 * 1024;
};

// HTTP GET, pumped once per frame on the main thread; results complete awaiting routines.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Only http:// and https:// URLs; anything else completes at once with an error.
    virtual Async<HttpResponse> Get(const std::string& url) = 0;
    // Moves transfers on without blocking and completes the finished ones.
    virtual void Pump() = 0;
    // Blocks until every transfer sent so far has finished (by its answer or its time-outs) and
    // completes them: a run without a display keeps its frames in step with its downloads.
    virtual void Settle() = 0;
};

}  // namespace engine
