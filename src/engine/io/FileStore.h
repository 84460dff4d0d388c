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
// Every change rewrites the whole file: a temporary file of this process's own beside it is written
// and fsynced, renamed over it, and the folder is fsynced, so the file on disk is always either the old
// or the new complete set, also while other processes save to it (the last complete save wins). A
// symbolic link at the path is followed: the file it leads to is the one read and replaced.
// A damaged or unreadable file is logged in one line and moved aside, never overwritten, and the store
// starts empty, so every read yields its default. Only a regular file is ever moved aside or replaced:
// anything else at the path (a device, a FIFO, a folder) is one line and the values stay in memory.
class FileStore : public Store {
  public:
    FileStore(std::filesystem::path path, Log& log);
    // Saves that failed after the first are counted, not logged one by one: the count is logged here.
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    // Several keys in one save: after a crash either all of them are stored or none.
    void SetInts(const std::map<std::string, int32_t>& values);

    const std::filesystem::path& Path() const { return path_; }
    // Nothing is saved: no settings file can be kept at the path, or a bad one could not be moved aside.
    bool InMemory() const { return inMemory_; }
    const std::map<std::string, int32_t>& Values() const { return values_; }

    // Keys are ASCII identifiers ([A-Za-z_][A-Za-z0-9_]*) of at most MaxKeyLength characters; a write
    // with any other key is logged and refused, so every key can stand unquoted in the file.
    static constexpr size_t MaxKeyLength = 128;
    static bool IsValidKey(std::string_view key);

  private:
    void Load();
    void SetAside(const std::string& problem);
    void KeepInMemory(const std::string& problem);
    bool Save();
    // The temporary files of writers that died in mid-save.
    void RemoveDeadWritersFiles() const;

    std::filesystem::path path_;
    std::filesystem::path file_;  // the path with its links followed
    Log& log_;
    std::map<std::string, int32_t> values_;
    // The last save failed: the next write saves even when its value is unchanged.
    bool unsaved_ = false;
    // Saving would destroy something that is not ours to replace, so changes stay in memory.
    bool inMemory_ = false;
    // Saves that failed in a row, and why the last one did.
    int failedSaves_ = 0;
    std::string lastFailure_;
};

}  // namespace engine
