/*
 * Keeps the integer settings in a file whose folder Emscripten's IDBFS copies to and from
 * IndexedDB. Load mounts and reads the folder, and its callback creates the FileStore behind the
 * getters and SetInt, so those must wait for Ready(). A SetInt that changes something starts a
 * write-back, whose callback starts another if more changes came in meanwhile.
 */
#include "engine/backend/web/IdbStore.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

using Done = void (*)(IdbStore*, const char*);

}  // namespace

// Mounts the folder and reads it from IndexedDB (fromDb), or writes it back; then calls
// done(store, error): error 0, or the browser's message (freed again after the call).
EM_JS(void, vorrel_idb_sync, (int fromDb, const char* folder, IdbStore* store, Done done), {
    var report = function(error) {
        var text = error ? String(error.message || error) : "";
        var size = lengthBytesUTF8(text) + 1;
        var message = text ? _malloc(size) : 0;
        if (message) stringToUTF8(text, message, size);
        // "vii" is the signature of done: no result, two pointers.
        dynCall("vii", done, [ store, message ]);
        if (message) _free(message);
    };
    if (fromDb) {
        var path = UTF8ToString(folder);
        try {
            // FS.mkdir throws on a path that exists already.
            if (!FS.analyzePath(path).exists) FS.mkdir(path);
            FS.mount(IDBFS, {}, path);
        } catch (error) {
            report(error);
            return;
        }
    }
    FS.syncfs(!!fromDb, report);
});

IdbStore::IdbStore(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

void IdbStore::Load() {
    vorrel_idb_sync(1, folder_.c_str(), this, Loaded);
}

void IdbStore::Loaded(IdbStore* store, const char* error) {
    if (error)
        store->log_.Write("Store: the browser's storage (IndexedDB) cannot be read (" + std::string(error) +
                          "); starting empty");
    // Created after an error too, so Ready() turns true either way.
    store->file_.emplace(store->folder_ + "/settings.store", store->log_);
}

int32_t IdbStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return file_->GetInt(key, defaultValue);
}

bool IdbStore::HasKey(const std::string& key) const {
    return file_->HasKey(key);
}

void IdbStore::SetInt(const std::string& key, int32_t value) {
    // HasKey is asked as well because a missing key reads as 0 here: a first SetInt(key, 0) must
    // still be saved.
    const bool unchanged = file_->HasKey(key) && file_->GetInt(key, 0) == value;
    file_->SetInt(key, value);
    if (!unchanged) Save();
}

void IdbStore::Save() {
    if (saving_) {
        saveAgain_ = true;
        return;
    }
    saving_ = true;
    vorrel_idb_sync(0, nullptr, this, Saved);
}

void IdbStore::Saved(IdbStore* store, const char* error) {
    // Cleared before the Save below, which would otherwise only set saveAgain_ and start nothing.
    store->saving_ = false;
    if (!error) {
        // A success re-arms the log line for the next failure.
        store->failureLogged_ = false;
    } else if (!store->failureLogged_) {
        store->failureLogged_ = true;
        store->log_.Write("Store: cannot save to the browser's storage (IndexedDB): " + std::string(error) +
                          "; the progress is kept while the page stays open");
    }
    if (store->saveAgain_) {
        store->saveAgain_ = false;
        store->Save();
    }
}

}  // namespace engine::web
