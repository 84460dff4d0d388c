#include "engine/backend/web/IdbStore.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace engine::web {

namespace {

// done(store, error, usable): usable 0 when the storage must not be written to at all.
using Done = void (*)(IdbStore*, const char*, int);

}  // namespace

// Mounts the folder and reads it from IndexedDB (fromDb), or writes it back; then calls
// done(store, error, usable): error 0, or the browser's message (freed again after the call). A
// browser without IndexedDB (where the file system would abort the program) and a read that has
// had no answer after `waitMs` (a later answer is ignored) leave the storage unusable.
EM_JS(void, vorrel_idb_sync, (int fromDb, const char* folder, IdbStore* store, Done done, int waitMs), {
    var report = function(error, unusable) {
        var text = error ? String(error.message || error) : "";
        var size = lengthBytesUTF8(text) + 1;
        var message = text ? _malloc(size) : 0;
        if (message) stringToUTF8(text, message, size);
        dynCall("viii", done, [ store, message, unusable ? 0 : 1 ]);
        if (message) _free(message);
    };
    if (!fromDb) {
        FS.syncfs(false, report);
        return;
    }
    var path = UTF8ToString(folder);
    if (!self.indexedDB) {
        report("this browser has no IndexedDB", true);
        return;
    }
    var answered = false;
    var once = function(error, unusable) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        report(error, unusable);
    };
    var timer = setTimeout(
        function() { once("no answer", true); }, waitMs);
    try {
        if (!FS.analyzePath(path).exists) FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, once);
    } catch (error) {
        once(error);
    }
});

// Tells the page, once, that the progress will not outlive the visit.
EM_JS(void, vorrel_tell_not_kept, (), {
    if (Module.vorrelNotKept) Module.vorrelNotKept();
});

IdbStore::IdbStore(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

void IdbStore::Load() {
    vorrel_idb_sync(1, folder_.c_str(), this, Loaded, kReadWaitMs);
}

void IdbStore::Loaded(IdbStore* store, const char* error, int usable) {
    if (error) {
        store->log_.Write("Store: the browser's storage (IndexedDB) cannot be read (" + std::string(error) +
                          "); starting empty");
        // Storage that never answered may still answer a save, with this visit's fresh values
        // over the player's progress; one that is missing would abort the program: nothing is
        // written to either.
        store->inMemory_ = !usable;
        store->TellNotKept();
    }
    store->file_.emplace(store->folder_ + "/settings.store", store->log_);
}

void IdbStore::TellNotKept() {
    if (std::exchange(toldNotKept_, true)) return;
    vorrel_tell_not_kept();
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
    if (inMemory_) return;
    saving_ = true;
    vorrel_idb_sync(0, nullptr, this, Saved, 0);
}

void IdbStore::Saved(IdbStore* store, const char* error, int) {
    store->saving_ = false;
    if (!error) {
        store->failureLogged_ = false;
    } else if (!store->failureLogged_) {
        store->failureLogged_ = true;
        store->log_.Write("Store: cannot save to the browser's storage (IndexedDB): " + std::string(error) +
                          "; the progress is kept while the page stays open");
        store->TellNotKept();
    }
    if (store->saveAgain_) {
        store->saveAgain_ = false;
        store->Save();
    }
}

}  // namespace engine::web
