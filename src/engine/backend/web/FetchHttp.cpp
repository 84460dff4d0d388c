#include "engine/backend/web/FetchHttp.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Printable.h"
#include "engine/io/Url.h"

namespace engine::web {

struct FetchHttp::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    Async<HttpResponse> result;
    HttpResponse response;
    size_t maxBytes = 0;
    double started = 0;    // milliseconds of emscripten_get_now
    double headersAt = 0;  // when the answer's headers were first seen; 0 before
    double lastByte = 0;   // when the body last grew; 0 before its first byte
    uint64_t received = 0;
    bool done = false;
};

namespace {

// XMLHttpRequest's readyState once the answer's status and headers are in.
constexpr unsigned short kHeadersReceived = 2;

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string TooLarge(size_t maxBytes) {
    return "response larger than " + std::to_string(maxBytes) + " bytes";
}

std::string Ms(long ms) {
    return std::to_string(ms) + " ms";
}

}  // namespace

// emscripten_fetch_close only forgets the browser's request; the request itself would go on and
// write its answer into the freed record. Aborting it first ends it at once.
EM_JS(void, vorrel_abort_fetch, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (request) request.abort();
});

FetchHttp::FetchHttp(HttpLimits limits) : limits_(limits) {}

FetchHttp::~FetchHttp() {
    for (const auto& transfer : transfers_)
        if (!transfer->done) Stop(*transfer, "stopped");
}

Async<HttpResponse> FetchHttp::Get(const std::string& url) {
    Async<HttpResponse> result;
    if (!IsWebUrl(url)) {
        finished_.emplace_back(result, Failure("only http and https URLs are fetched: " + Quoted(url)));
        return result;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->result = result;
    transfer->maxBytes = limits_.maxBytes;
    transfer->started = emscripten_get_now();

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // REPLACE: straight to the network, without emscripten's IndexedDB copy of earlier answers
    // (a look-up there leaves a made-up finished 404 in the request until the network answers).
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutMs);
    attr.userData = transfer.get();
    attr.onsuccess = Succeeded;
    attr.onerror = Failed;
    attr.onprogress = Progressed;
    // A request the browser refuses at once has already finished (and been closed) here.
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!transfer->done) {
        transfer->fetch = fetch;
        if (!fetch) {
            transfer->done = true;
            transfer->response.error = "the browser refused the request";
        }
    }
    transfers_.push_back(std::move(transfer));
    return result;
}

FetchHttp::Transfer* FetchHttp::Answered(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->done) return nullptr;
    transfer->fetch = fetch;  // also when the browser answers inside emscripten_fetch
    transfer->response.status = fetch->status;
    return transfer;
}

void FetchHttp::Succeeded(emscripten_fetch_t* fetch) {
    Transfer* answered = Answered(fetch);
    if (!answered) return;
    Transfer& transfer = *answered;
    HttpResponse& response = transfer.response;
    if (fetch->numBytes > transfer.maxBytes) {
        response.error = TooLarge(transfer.maxBytes);
    } else {
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        response.ok = true;
    }
    transfer.done = true;
    Close(transfer);
}

void FetchHttp::Failed(emscripten_fetch_t* fetch) {
    Transfer* answered = Answered(fetch);
    if (!answered) return;
    Transfer& transfer = *answered;
    HttpResponse& response = transfer.response;
    if (fetch->status != 0) {
        response.error = "HTTP " + std::to_string(fetch->status);
        if (fetch->data && fetch->numBytes <= transfer.maxBytes)
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        // A page learns no more than that: offline, refused, timed out or not allowed by the server.
        response.error = "no answer from the server";
    }
    transfer.done = true;
    Close(transfer);
}

// The browser counts the bytes as they come; a declared or a received length over the cap ends
// the download there, before the rest is fetched.
void FetchHttp::Progressed(emscripten_fetch_t* fetch) {
    Transfer& transfer = *static_cast<Transfer*>(fetch->userData);
    if (transfer.done) return;
    const uint64_t received = fetch->dataOffset + fetch->numBytes;
    if (received > transfer.received) {
        transfer.received = received;
        transfer.lastByte = emscripten_get_now();
    }
    if (received > transfer.maxBytes || fetch->totalBytes > transfer.maxBytes) {
        transfer.response.status = fetch->status;
        Stop(transfer, TooLarge(transfer.maxBytes));
    }
}

void FetchHttp::Stop(Transfer& transfer, std::string error) {
    transfer.done = true;
    transfer.response.ok = false;
    transfer.response.error = std::move(error);
    transfer.response.body.clear();
    if (transfer.fetch) vorrel_abort_fetch(transfer.fetch->id);
    Close(transfer);
}

void FetchHttp::Close(Transfer& transfer) {
    if (transfer.fetch) emscripten_fetch_close(std::exchange(transfer.fetch, nullptr));
}

void FetchHttp::CheckTimes(Transfer& transfer, double now) const {
    if (!transfer.fetch) return;
    if (transfer.headersAt == 0 && transfer.fetch->readyState >= kHeadersReceived) transfer.headersAt = now;
    // As on the desktop, a transfer that moves nothing for as long as a connection may take is dead.
    const double stallMs = static_cast<double>(std::max(1000L, limits_.connectTimeoutMs));
    if (now - transfer.started > limits_.totalTimeoutMs) {
        Stop(transfer, "no complete answer within " + Ms(limits_.totalTimeoutMs));
    } else if (transfer.headersAt == 0) {
        if (now - transfer.started > limits_.connectTimeoutMs)
            Stop(transfer, "no connection within " + Ms(limits_.connectTimeoutMs));
    } else if (now - std::max(transfer.headersAt, transfer.lastByte) > stallMs) {
        Stop(transfer, "no data for " + Ms(static_cast<long>(stallMs)));
    }
}

void FetchHttp::Pump() {
    const double now = emscripten_get_now();
    for (const auto& transfer : transfers_) {
        if (!transfer->done) CheckTimes(*transfer, now);
        if (transfer->done) finished_.emplace_back(transfer->result, std::move(transfer->response));
    }
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->done; });
    for (auto& [result, response] : std::exchange(finished_, {})) result.Complete(std::move(response));
}

void FetchHttp::Settle() {
    Pump();
}

}  // namespace engine::web
