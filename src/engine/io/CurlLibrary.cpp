/*
 * Loads libcurl at run time and fills a table of function pointers from it, once for the whole
 * program. The outcome, good or bad, is kept in statics, so later calls return the same table or
 * the same reason without another try.
 */
#include "engine/io/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The library's soname: the ABI of libcurl 7 and 8.
constexpr const char* kCurl = "libcurl.so.4";

// Where each function the game needs goes, by its name in the library.
struct Symbol {
    const char* name;
    void** slot;
};

// dlsym returns a void*, so each typed function pointer is filled through its address seen as a
// void**. The names and slots in the table must match, as the compiler cannot check them.
template <class F>
void** Slot(F& function) {
    return reinterpret_cast<void**>(&function);
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& why) {
    static CurlLibrary api;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves the library's symbols here, so a missing dependency shows up as a load
        // failure and not in the middle of a download. The handle stays open, since the pointers
        // in `api` lead into the library.
        void* library = dlopen(kCurl, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = std::string("cannot load ") + kCurl + ": " + dlerror();
            return;
        }
        const Symbol symbols[] = {
            {"curl_global_init", Slot(api.global_init)},
            {"curl_multi_init", Slot(api.multi_init)},
            {"curl_multi_cleanup", Slot(api.multi_cleanup)},
            {"curl_multi_add_handle", Slot(api.multi_add_handle)},
            {"curl_multi_remove_handle", Slot(api.multi_remove_handle)},
            {"curl_multi_perform", Slot(api.multi_perform)},
            {"curl_multi_poll", Slot(api.multi_poll)},
            {"curl_multi_info_read", Slot(api.multi_info_read)},
            {"curl_multi_strerror", Slot(api.multi_strerror)},
            {"curl_easy_init", Slot(api.easy_init)},
            {"curl_easy_cleanup", Slot(api.easy_cleanup)},
            {"curl_easy_setopt", Slot(api.easy_setopt)},
            {"curl_easy_getinfo", Slot(api.easy_getinfo)},
            {"curl_easy_strerror", Slot(api.easy_strerror)},
        };
        bool found = true;
        // The && stops the lookups at the first missing function and leaves the later slots
        // unfilled; `loaded` then stays false and the table is not handed out.
        for (const Symbol& symbol : symbols)
            found = found && (*symbol.slot = dlsym(library, symbol.name)) != nullptr;
        if (!found) {
            failure = std::string(kCurl) + " lacks a function the game needs";
        } else if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl could not be set up";
        } else {
            loaded = true;
        }
    });
    // `why` is written only on failure; on success the caller's string keeps its content.
    if (!loaded) why = failure;
    return loaded ? &api : nullptr;
}

}  // namespace engine
