#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/Http.h"

namespace engine {

// HttpClient on libcurl's multi interface. Get only queues a transfer; Pump moves every
// transfer on without waiting and completes the finished ones, so a slow or silent server
// never holds up a frame or another download.
class CurlHttp : public HttpClient {
  public:
    explicit CurlHttp(HttpLimits limits = {});
    // Transfers still running are dropped; their results never complete.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Begins loading libcurl on a thread of its own, for a run that downloads soon (the window's
    // title screen) and should not wait for it in its first frame.
    void LoadAhead();
    Async<HttpResponse> Get(const std::string& url) override;
    void Pump() override;
    void Settle() override;

  private:
    struct Transfer;
    // libcurl's write callback for one transfer's body.
    static size_t WriteBody(char* data, size_t size, size_t count, void* transfer);
    void Finish(Transfer* transfer, int result);
    // One non-blocking round: moves every transfer on and completes the finished ones.
    void Perform();

    // Loads libcurl at the first request; false, with the reason, when it cannot.
    bool Open(std::string& why);

    HttpLimits limits_;
    std::thread loading_;
    const struct CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;  // CURLM*, kept out of this header so users need no libcurl headers
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Requests refused before any transfer began; they complete on the next Pump.
    std::vector<std::pair<Async<HttpResponse>, HttpResponse>> refused_;
};

}  // namespace engine
