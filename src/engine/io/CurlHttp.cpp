/*
 * Runs HTTP GETs through one libcurl multi handle, driven by the caller's calls to Pump or Settle.
 * Get puts a request in refused_ when it cannot begin, in waiting_ while libcurl loads on its own
 * thread, or through Start in transfers_. Perform moves the transfers on and hands ended ones to
 * Finish, which fills the response, frees the handle and completes the result. curl_ stays null
 * until TakeLibrary has taken the loader's answer, and refusals are completed by Pump or Settle,
 * not inside Get.
 */
#include "engine/io/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <tuple>

#include "engine/io/CurlLibrary.h"
#include "engine/io/Printable.h"
#include "engine/io/Url.h"

namespace engine {

// libcurl holds raw pointers to this object as write target, error buffer and private data, so it
// must keep its address and outlive its easy handle.
struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    Async<HttpResponse> result;
    HttpResponse response;
    size_t maxBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// libcurl's own size cap only looks at a declared length; a chunked or close-delimited body
// is cut off here instead, before it is stored.
size_t CurlHttp::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttp::Transfer*>(user);
    const size_t bytes = size * count;
    // The body never grows past maxBytes, so the subtraction cannot wrap. With a cap of 100 and 60
    // bytes stored, a chunk of 40 fits and one of 41 is refused.
    if (bytes > transfer->maxBytes - transfer->response.body.size()) {
        // libcurl reports the abort as a plain write error; this flag lets Finish name the size
        // instead.
        transfer->overCap = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

CurlHttp::CurlHttp(HttpLimits limits) : limits_(limits) {}

CurlHttp::~CurlHttp() {
    // A load cannot be cancelled, so it is waited for. Its answer is not taken: curl_ is then
    // still null and there are no handles to free.
    if (loading_.valid()) loading_.wait();
    if (!curl_) return;
    for (const auto& transfer : transfers_) {
        // libcurl wants each easy handle taken out of the multi handle before it is cleaned up,
        // and the multi handle cleaned up last.
        curl_->multi_remove_handle(Multi(multi_), transfer->easy);
        curl_->easy_cleanup(transfer->easy);
    }
    curl_->multi_cleanup(Multi(multi_));
}

Async<HttpResponse> CurlHttp::Get(const std::string& url) {
    Async<HttpResponse> result;
    if (!IsWebUrl(url)) {
        refused_.emplace_back(result, Failure("only http and https URLs are fetched: " + Quoted(url)));
        return result;
    }
    // Loading is tried once: afterwards either curl_ is set or failure_ holds the reason, and
    // later requests go straight to Start.
    if (!curl_ && failure_.empty() && !loading_.valid())
        loading_ = std::async(std::launch::async, [] {
            std::string why;
            const CurlLibrary* curl = CurlLibrary::Open(why);
            return std::make_pair(curl, why);
        });
    // A load that has finished but was not yet taken still counts as loading, so this request
    // stays behind the earlier ones.
    if (loading_.valid())
        waiting_.emplace_back(url, result);
    else
        Start(url, result);
    return result;
}

void CurlHttp::TakeLibrary(bool wait) {
    if (!loading_.valid() ||
        (!wait && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return;
    // get() leaves the future invalid, so later calls return at the check above.
    std::tie(curl_, failure_) = loading_.get();
    // Without a multi handle nothing can run, so this ends like a failed load: curl_ is null and
    // Start refuses with failure_.
    if (curl_ && !(multi_ = curl_->multi_init())) {
        curl_ = nullptr;
        failure_ = "HTTP client could not be set up";
    }
    for (auto& [url, result] : std::exchange(waiting_, {})) Start(url, result);
}

void CurlHttp::Start(const std::string& url, Async<HttpResponse> result) {
    CURL* easy = curl_ ? curl_->easy_init() : nullptr;
    if (!easy) {
        refused_.emplace_back(result, Failure(curl_ ? "HTTP client could not be set up" : failure_));
        return;
    }
    // Until the last line of this method the transfer is owned here, so an early return frees it.
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = easy;
    transfer->result = result;
    transfer->maxBytes = limits_.maxBytes;

    // A transfer that moves less than a byte a second for as long as a connection may take
    // is treated as dead, long before the total time-out on a big picture.
    const long stallSeconds = std::max(1L, (limits_.connectTimeoutMs + 999) / 1000);

    curl_->easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Get checks the scheme of the first URL alone; libcurl applies these limits to redirect
    // targets too.
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for its time-outs, which do not mix with several threads.
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up to whole seconds: 2500 ms gives (2500 + 999) / 1000 = 3. The floor of 1 matters
    // because 0 would turn the check off.
    curl_->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "vorrel");
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // The way back from an easy handle to its Transfer, read in Perform.
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    const CURLMcode added = curl_->multi_add_handle(Multi(multi_), easy);
    if (added != CURLM_OK) {
        curl_->easy_cleanup(easy);
        refused_.emplace_back(result, Failure(curl_->multi_strerror(added)));
        return;
    }
    transfers_.push_back(std::move(transfer));
}

void CurlHttp::DropAbandoned() {
    std::erase_if(waiting_, [](const auto& request) { return request.second.Abandoned(); });
    // The handle is released inside the predicate, before erase_if destroys the Transfer it points
    // to.
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->result.Abandoned()) return false;
        curl_->multi_remove_handle(Multi(multi_), transfer->easy);
        curl_->easy_cleanup(transfer->easy);
        return true;
    });
}

void CurlHttp::Pump() {
    // Abandoned requests go first so that TakeLibrary does not start them. Refusals come after it
    // because Start may add some.
    DropAbandoned();
    TakeLibrary(false);
    // The list is emptied before the loop, so a Get made while a result completes adds to a fresh
    // list and not to the one being walked.
    for (auto& [result, response] : std::exchange(refused_, {})) result.Complete(std::move(response));
    if (!transfers_.empty()) Perform();
}

void CurlHttp::Settle() {
    DropAbandoned();
    TakeLibrary(true);
    for (auto& [result, response] : std::exchange(refused_, {})) result.Complete(std::move(response));
    // Waits in libcurl's own poll, which wakes for the sockets and for its time-outs.
    constexpr int kPollMs = 100;
    while (!transfers_.empty()) {
        Perform();
        // Perform may have finished the last transfer, and then there is nothing to wait for.
        if (!transfers_.empty()) curl_->multi_poll(Multi(multi_), nullptr, 0, kPollMs, nullptr);
    }
}

void CurlHttp::Perform() {
    int running = 0;
    curl_->multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_->multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result code is passed by value because Finish removes the handle, after which
        // libcurl's message must not be read.
        Finish(transfer, message->data.result);
    }
}

void CurlHttp::Finish(Transfer* transfer, int result) {
    HttpResponse& response = transfer->response;
    curl_->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    const auto code = static_cast<CURLcode>(result);
    // Size comes first: it covers both the cut in WriteBody and libcurl's refusal of a declared
    // length.
    if (transfer->overCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(transfer->maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = curl_->easy_strerror(code);
        if (transfer->errorText[0] != '\0') response.error += std::string(": ") + transfer->errorText;
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP " + std::to_string(response.status);
    } else {
        response.ok = true;
    }

    curl_->multi_remove_handle(Multi(multi_), transfer->easy);
    curl_->easy_cleanup(transfer->easy);
    // Result and response are taken out before the erase destroys the transfer. Complete comes
    // last, when transfers_ is settled and a new Get may add to it.
    Async<HttpResponse> done = transfer->result;
    HttpResponse finished = std::move(response);
    std::erase_if(transfers_, [&](const auto& t) { return t.get() == transfer; });
    done.Complete(std::move(finished));
}

}  // namespace engine
