#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileStore.h"
#include "engine/io/Store.h"

namespace engine::web {

// The web build's store: the desktop's settings file, in a folder the browser keeps in
// IndexedDB. The folder is read back before the first screen; every change is saved to IndexedDB
// at once, one save at a time (changes made during a save go with the next one). A failed save
// is logged once and play goes on with the values in memory. Storage that cannot be read, or gives
// no answer within a few seconds, starts the game empty; the page is told once
// (Module.vorrelNotKept) when the progress will not be kept, for either reason.
class IdbStore : public Store {
  public:
    IdbStore(std::string folder, Log& log);
    // Reads the folder from IndexedDB; Ready() once it is in. When it cannot be read the store
    // starts empty, as on a first visit, with one log line.
    void Load();
    bool Ready() const { return file_.has_value(); }

    // Only once Ready().
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    const std::map<std::string, int32_t>& Values() const { return file_->Values(); }

  private:
    static void Loaded(IdbStore* store, const char* error, int usable);
    static void Saved(IdbStore* store, const char* error, int usable);
    void Save();
    void TellNotKept();

    // How long a read may go unanswered before the game starts without it.
    static constexpr int kReadWaitMs = 5000;

    std::string folder_;
    Log& log_;
    std::optional<FileStore> file_;
    bool saving_ = false;
    bool saveAgain_ = false;
    bool failureLogged_ = false;
    bool inMemory_ = false;  // missing, or it never answered: nothing is saved to it
    bool toldNotKept_ = false;
};

}  // namespace engine::web
