#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A file of the player's or of the game's (settings, analytics, kept rasters, scripts) opened only
// when a regular file stands at its path. Anything else is never opened: a FIFO would wait forever
// for its other end, and opening some devices does something. The open itself never blocks.
class RegularFile {
  public:
    // open(2) of `path` with `flags` (O_CREAT makes the file when nothing is there).
    RegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0644);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The descriptor, now the caller's to close.
    int Release() { return std::exchange(fd_, -1); }
    // Nothing is at the path (and nothing was made).
    bool Missing() const { return missing_; }
    // Something other than a regular file is at the path (or cannot be told apart from one).
    bool NotRegular() const { return notRegular_; }
    // Why it is not open, to follow the path in a log line: "is a FIFO, not a file",
    // "cannot be opened (Permission denied)".
    const std::string& Problem() const { return problem_; }

    // Exactly `size` bytes from where it stands; false when the file ends before or cannot be read.
    bool ReadExactly(void* into, size_t size) const;
    // The whole file, read from where it stands; false (with a problem) when it cannot be read or
    // holds more than `limit` bytes.
    bool ReadAll(std::string& out, size_t limit, std::string& problem) const;
    // All of `bytes`; false (with a problem) when they could not all be written.
    bool WriteAll(std::string_view bytes, std::string& problem) const;
    // What was written, on the disk; false (with a problem) when it could not be.
    bool Sync(std::string& problem) const;
    // Closes it; false (with a problem) when what was written may not have reached the file.
    bool Close(std::string& problem);

  private:
    int fd_ = -1;
    bool missing_ = false;
    bool notRegular_ = false;
    std::string problem_;
};

// The path with its symbolic links followed to the file they lead to, made or not yet made (a link
// pointing nowhere leads to the file it names); the path itself when its links go round in circles.
std::filesystem::path FollowLinks(std::filesystem::path path);

// The text of an errno value.
std::string ErrorText(int error);

// All of `bytes` to the descriptor; false (with a problem) when they could not all be written.
bool WriteAll(int fd, std::string_view bytes, std::string& problem);

}  // namespace engine
