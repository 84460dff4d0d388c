#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Http.h"

namespace engine {

// HttpClient on libcurl's multi interface. Get only queues a transfer; Pump moves every
// transfer on without waiting and completes the finished ones, so a slow or silent server
// never holds up a frame or another download. A transfer whose result nobody waits for any more
// (its routine ended with its screen) is dropped, its connection closed. libcurl itself loads on a thread of
// its own at the first request, so that neither a run that never downloads nor the frame that asks first
// waits for it; the requests made meanwhile begin once it has loaded.
class CurlHttp : public HttpClient {
  public:
    explicit CurlHttp(HttpLimits limits = {});
    // Transfers still running are dropped; their results never complete.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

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
    // Drops the requests and transfers nobody waits for.
    void DropAbandoned();

    // Once libcurl has loaded (waited for when `wait`): begins the requests made meanwhile.
    void TakeLibrary(bool wait);
    // Begins the transfer, or refuses it when libcurl could not be loaded.
    void Start(const std::string& url, Async<HttpResponse> result);

    HttpLimits limits_;
    std::future<std::pair<const struct CurlLibrary*, std::string>> loading_;
    std::vector<std::pair<std::string, Async<HttpResponse>>> waiting_;
    std::string failure_;  // why libcurl could not be loaded
    const struct CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;  // CURLM*, kept out of this header so users need no libcurl headers
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Requests refused before any transfer began; they complete on the next Pump.
    std::vector<std::pair<Async<HttpResponse>, HttpResponse>> refused_;
};

}  // namespace engine
