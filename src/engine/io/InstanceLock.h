#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One windowed game at a time on a settings file: a lock on a file beside it (FILE.lock), held while
// the program runs and let go by the system when it ends, however it ends. Two windows on one file
// would each save the progress they hold and undo the other's.
class InstanceLock {
  public:
    enum class State {
        Held,     // this program holds it
        Taken,    // another program holds it
        Unknown,  // the lock file cannot be made (a read-only folder): nobody can be kept out
    };

    explicit InstanceLock(const std::filesystem::path& settingsFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }
    const std::filesystem::path& LockFile() const { return lockFile_; }

  private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
    State state_ = State::Unknown;
};

}  // namespace engine
