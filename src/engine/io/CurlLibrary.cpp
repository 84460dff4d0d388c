#include "engine/io/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The library's soname: the ABI of libcurl 7 and 8.
constexpr const char* kCurl = "libcurl.so.4";

template <class F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& why) {
    static CurlLibrary api;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen(kCurl, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = std::string("cannot load ") + kCurl + ": " + dlerror();
            return;
        }
        const bool found = Find(library, "curl_global_init", api.global_init) &&
                           Find(library, "curl_multi_init", api.multi_init) &&
                           Find(library, "curl_multi_cleanup", api.multi_cleanup) &&
                           Find(library, "curl_multi_add_handle", api.multi_add_handle) &&
                           Find(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                           Find(library, "curl_multi_perform", api.multi_perform) &&
                           Find(library, "curl_multi_poll", api.multi_poll) &&
                           Find(library, "curl_multi_info_read", api.multi_info_read) &&
                           Find(library, "curl_multi_strerror", api.multi_strerror) &&
                           Find(library, "curl_easy_init", api.easy_init) &&
                           Find(library, "curl_easy_cleanup", api.easy_cleanup) &&
                           Find(library, "curl_easy_setopt", api.easy_setopt) &&
                           Find(library, "curl_easy_getinfo", api.easy_getinfo) &&
                           Find(library, "curl_easy_strerror", api.easy_strerror);
        if (!found) {
            failure = std::string(kCurl) + " lacks a function the game needs";
        } else if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl could not be set up";
        } else {
            loaded = true;
        }
    });
    if (!loaded) why = failure;
    return loaded ? &api : nullptr;
}

}  // namespace engine
