#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Http.h"

struct emscripten_fetch_t;

namespace engine::web {

// HttpClient on the browser's requests (emscripten_fetch), with the desktop's rules: http and
// https only, a time-out for the connection and one for the whole transfer, a transfer dead once
// no byte has come for as long as a connection may take, and the size cap stopping the download
// as soon as it is passed. Results complete in Pump, once per frame, as on the desktop.
class FetchHttp : public HttpClient {
  public:
    explicit FetchHttp(HttpLimits limits = {});
    // Requests still running are stopped; their results never complete.
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    Async<HttpResponse> Get(const std::string& url) override;
    void Pump() override;
    // The browser answers only between turns of its own loop, so nothing can be waited for here:
    // what has finished completes, as in Pump. (The page runs windowed, never headless.)
    void Settle() override;

  private:
    struct Transfer;
    // The transfer of an answer the browser gives, unless the transfer was over already.
    static Transfer* Answered(emscripten_fetch_t* fetch);
    static void Succeeded(emscripten_fetch_t* fetch);
    static void Failed(emscripten_fetch_t* fetch);
    static void Progressed(emscripten_fetch_t* fetch);
    // Stops the request and leaves `error` as its result.
    static void Stop(Transfer& transfer, std::string error);
    // The request is over: the browser forgets it.
    static void Close(Transfer& transfer);
    // The request's time-outs, checked once a frame.
    void CheckTimes(Transfer& transfer, double now) const;

    HttpLimits limits_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Async<HttpResponse>, HttpResponse>> finished_;
};

}  // namespace engine::web
