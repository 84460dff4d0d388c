/*
 * Takes an exclusive flock on a sibling file in the constructor and keeps its descriptor open,
 * since closing it, as the destructor does, lets the lock go.
 */
#include "engine/io/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/io/RegularFile.h"

namespace engine {

InstanceLock::InstanceLock(const std::filesystem::path& settingsFile) : lockFile_(settingsFile) {
    lockFile_ += ".lock";
    std::error_code ignored;
    if (lockFile_.has_parent_path()) std::filesystem::create_directories(lockFile_.parent_path(), ignored);
    RegularFile file(lockFile_, O_RDWR | O_CREAT | O_NOFOLLOW);
    if (!file.IsOpen()) return;
    // Taken over from `file`, whose destructor would otherwise close the descriptor and drop the
    // lock.
    fd_ = file.Release();
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        state_ = State::Held;
    else if (errno == EWOULDBLOCK)
        state_ = State::Taken;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
