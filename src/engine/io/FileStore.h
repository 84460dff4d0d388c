#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Store.h"

namespace engine {

// CRC-32 (the IEEE polynomial of zip and PNG): the seal at the end of a store file.
uint32_t Crc32(std::string_view bytes);

// The store kept in one small text file that survives the process or the machine dying at any moment:
//
//     vorrel-store 1
//     KEY VALUE          one line per key, keys in byte order
//     crc32 xxxxxxxx     of every byte above, so a torn or damaged file is noticed
//
// Every change rewrites the whole file: a temporary file beside it is written and fsynced, renamed over
// it, and the folder is fsynced, so the file on disk is always either the old or the new complete set.
// A damaged or unreadable file is logged in one line and moved aside, never overwritten, and the store
// starts empty, so every read yields its default.
class FileStore : public Store {
  public:
    FileStore(std::filesystem::path path, Log& log);

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    // Several keys in one save: after a crash either all of them are stored or none.
    void SetInts(const std::map<std::string, int32_t>& values);

    const std::filesystem::path& Path() const { return path_; }
    const std::map<std::string, int32_t>& Values() const { return values_; }

    // Keys are ASCII identifiers ([A-Za-z_][A-Za-z0-9_]*) of at most MaxKeyLength characters; a write
    // with any other key is logged and refused, so every key can stand unquoted in the file.
    static constexpr size_t MaxKeyLength = 128;
    static bool IsValidKey(std::string_view key);

  private:
    void Load();
    void SetAside(const std::string& problem);
    bool Save();

    std::filesystem::path path_;
    Log& log_;
    std::map<std::string, int32_t> values_;
    // The last save failed: the next write saves even when its value is unchanged.
    bool unsaved_ = false;
    // A bad file could not be moved aside: saving would destroy it, so changes stay in memory.
    bool readOnly_ = false;
};

}  // namespace engine
