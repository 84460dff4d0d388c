/*
 * Get queues a pending result, which Pump later completes with an error.
 */
#include "engine/io/NoDownloads.h"

#include <utility>

namespace engine {

Async<HttpResponse> NoDownloads::Get(const std::string&) {
    refused_.emplace_back();
    return refused_.back();
}

void NoDownloads::Pump() {
    // Taken out first, so a Get made during Complete joins the next Pump's list.
    for (Async<HttpResponse>& result : std::exchange(refused_, {})) {
        HttpResponse response;
        response.error = "downloads are off in this run";
        result.Complete(std::move(response));
    }
}

}  // namespace engine
