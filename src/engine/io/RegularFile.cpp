/*
 * Opens a path only when a regular file is there, looking with stat before the open and with fstat
 * after it, and keeps the reason when it stays closed. Reads and writes then use that descriptor
 * until Release or Close gives it up or the destructor closes it. They go on after short transfers
 * and after a signal's EINTR, and most failures come with a phrase to follow the path. FollowLinks
 * works on paths alone.
 */
#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the kernel does before it gives up with ELOOP.
constexpr int kMostLinks = 40;

// What stands at a path instead of a file, to follow the path in a log line.
std::string NotAFile(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : nullptr;
    return kind ? std::string("is ") + kind + ", not a file" : "is not a regular file";
}

}  // namespace

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

fs::path FollowLinks(fs::path path) {
    const fs::path given = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        std::error_code error;
        // Stops at the first path that is not a link, even one where nothing is, so a dangling
        // link yields its target.
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return given;
        // A relative target counts from the link's own folder: /a/b/link to ../c becomes
        // /a/b/../c.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return given;
}

bool WriteAll(int fd, std::string_view bytes, std::string& problem) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin on a descriptor that takes nothing.
        if (written <= 0) {
            problem = "cannot be written (" +
                      (written < 0 ? ErrorText(errno) : std::string("nothing was taken")) + ")";
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

RegularFile::RegularFile(const fs::path& path, int flags, mode_t mode) {
    struct stat info {};
    // stat follows links, so a link to a regular file passes here unless `flags` forbid it at the
    // open.
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            notRegular_ = true;
            problem_ = NotAFile(info.st_mode);
            return;
        }
    } else if (errno == ENOENT && !(flags & O_CREAT)) {
        // With O_CREAT a missing path goes on to the open, which makes the file.
        missing_ = true;
        problem_ = "does not exist";
        return;
    } else if (errno != ENOENT) {
        // What stands there cannot be told (a folder on the way cannot be searched, a link loops).
        notRegular_ = true;
        problem_ = "cannot be looked at (" + ErrorText(errno) + ")";
        return;
    }
    // Something other than a file may have taken its place since: never wait for it, and look again.
    fd_ = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd_ < 0) {
        const int error = errno;
        missing_ = error == ENOENT;
        // ENXIO comes from a FIFO without a reader, ELOOP from a link under O_NOFOLLOW, EISDIR
        // from a folder opened for writing.
        notRegular_ = error == ENXIO || error == ELOOP || error == EISDIR;
        problem_ = "cannot be opened (" + ErrorText(error) + ")";
        return;
    }
    // Asks the descriptor and not the path, which may have changed since the stat.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        notRegular_ = true;
        problem_ = NotAFile(info.st_mode);
        ::close(std::exchange(fd_, -1));
        return;
    }
    // A regular file never blocks anyway; reads and writes go on as for any other file.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::ReadExactly(void* into, size_t size) const {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd_, at, size);
        if (got < 0 && errno == EINTR) continue;
        // The end of the file gives 0, so a short file fails like a read error.
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool RegularFile::ReadAll(std::string& out, size_t limit, std::string& problem) const {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            problem = "cannot be read (" + ErrorText(errno) + ")";
            return false;
        }
        if (got == 0) return true;
        out.append(buffer, static_cast<size_t>(got));
        // Checked after appending: exactly `limit` bytes pass, and on failure `out` keeps what was
        // read. Anything it held before counts too.
        if (out.size() > limit) {
            problem = "is larger than " + std::to_string(limit) + " bytes";
            return false;
        }
    }
}

bool RegularFile::WriteAll(std::string_view bytes, std::string& problem) const {
    // Qualified because the plain name would find this member and not the free function.
    return engine::WriteAll(fd_, bytes, problem);
}

bool RegularFile::Sync(std::string& problem) const {
    if (::fsync(fd_) == 0) return true;
    problem = "cannot be written to the disk (" + ErrorText(errno) + ")";
    return false;
}

bool RegularFile::Close(std::string& problem) {
    if (fd_ < 0) return true;
    // Cleared before the outcome is known, so neither a second Close nor the destructor closes a
    // number that may by then belong to another file.
    if (::close(std::exchange(fd_, -1)) == 0) return true;
    problem = "cannot be written (" + ErrorText(errno) + ")";
    return false;
}

}  // namespace engine
