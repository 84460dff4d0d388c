/*
 * Opens, writes and closes in one call, turning a failure into text for the caller.
 */
#include "engine/io/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/io/RegularFile.h"

namespace engine {

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& problem) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot be made (" + ErrorText(errno) + ")";
        return false;
    }
    const bool written = WriteAll(fd, bytes, problem);
    // A failed close is reported only after a good write, so the write's own reason is not
    // overwritten.
    if (::close(fd) != 0 && written) {
        problem = "cannot be written (" + ErrorText(errno) + ")";
        return false;
    }
    return written;
}

}  // namespace engine
