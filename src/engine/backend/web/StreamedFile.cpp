/*
 * Downloads one file with the browser's fetch, writes it into the page's file system and reports
 * the outcome through a callback. The callback lives on the heap, because StreamFile returns long
 * before the answer comes.
 */
#include "engine/backend/web/StreamedFile.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

namespace engine::web {

namespace {

using Done = std::function<void(const std::string&)>;
using Callback = void (*)(Done*, const char*);

// Takes ownership of the heap copy StreamFile made, so it is freed once the call returns.
void Arrived(Done* done, const char* error) {
    const std::unique_ptr<Done> owned(done);
    (*owned)(error ? error : "");
}

}  // namespace

// locateFile finds the file where vorrel.js came from, as it finds vorrel.data.
EM_JS(void, vorrel_stream_file, (const char* fileName, const char* filePath, Done* done, Callback callback), {
    var name = UTF8ToString(fileName);
    var path = UTF8ToString(filePath);
    var report = function(error) {
        var text = error ? String(error.message || error) : "";
        var size = lengthBytesUTF8(text) + 1;
        var message = text ? _malloc(size) : 0;
        if (message) stringToUTF8(text, message, size);
        dynCall("vii", callback, [ done, message ]);
        if (message) _free(message);
    };
    fetch(locateFile(name), {credentials : "same-origin"})
        .then(function(response) {
            // fetch also resolves for answers such as 404, so a bad status is turned into an error
            // here.
            if (!response.ok) throw new Error(name + ": " + response.status);
            return response.arrayBuffer();
        })
        .then(function(bytes) {
            // Written before the report, so that the callback can already open the file.
            FS.writeFile(path, new Uint8Array(bytes));
            report(null);
        })
        .catch(report);
});

void StreamFile(const std::string& name, const std::string& path, Done done) {
    vorrel_stream_file(name.c_str(), path.c_str(), new Done(std::move(done)), Arrived);
}

}  // namespace engine::web
