/*
 * Keeps integer settings in a map and mirrors them to one sealed text file. The constructor loads
 * the file and then clears away temporary files of dead processes; reads afterwards touch the map
 * alone. A write changes the map first, then Save formats all of it and replaces the file by
 * rename. A failed save leaves the new values in the map and sets unsaved_, so the next write
 * tries again, while inMemory_ stops saving for the life of the object. Nothing here locks, so
 * calls on one store must not overlap between threads.
 */
#include "engine/io/FileStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/io/Printable.h"
#include "engine/io/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Magic = "vorrel-store 1\n";
constexpr std::string_view SealPrefix = "crc32 ";
constexpr size_t SealHexDigits = 8;
// Nine keys take a few hundred bytes; anything this large is not a file this game wrote.
constexpr size_t MaxFileSize = 16 * 1024 * 1024;

// Each entry is the checksum step for one byte value, worked out bit by bit at compile time. Entry
// 0 is 0; entry 128 shifts down to 1 in seven steps and becomes 0xEDB88320 in the eighth.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

// The key as it may appear in a log line: printable ASCII only, and short.
std::string PrintableKey(std::string_view key) {
    constexpr size_t shown = 64;
    return Printable(key, shown, "\"") + (key.size() > shown ? "..." : "");
}

// Each process saves through a temporary file of its own, so two never write into one.
fs::path TempFile(const fs::path& file, pid_t pid) {
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(pid);
    return temp;
}

// The rename is durable only once the folder that holds the name is on disk.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close may change errno, and Save reports the error of the fsync.
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

std::string Format(const std::map<std::string, int32_t>& values) {
    std::string text(Magic);
    // The map is sorted, so equal values give the same text whatever order they were set in.
    for (const auto& [key, value] : values) text += key + ' ' + std::to_string(value) + '\n';
    char hex[SealHexDigits + 1];
    // Padded to the fixed width Parse demands: 0x1a2b is written as 00001a2b. The seal covers the
    // first line as well.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Crc32(text)));
    return text + std::string(SealPrefix) + hex + '\n';
}

// from_chars would also take capitals, which Format never writes.
bool IsLowerHex(std::string_view text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Fills values from the text of a store file; an empty string on success, else what is wrong with it.
std::string Parse(std::string_view text, std::map<std::string, int32_t>& values) {
    if (!text.starts_with(Magic)) return "is not a store file";
    if (!text.ends_with('\n')) return "is cut short";
    // The search begins before the final newline and so finds the start of the last line. With the
    // first line alone there is no earlier newline: npos + 1 is 0, the body is empty and the check
    // below refuses the text.
    size_t sealStart = text.rfind('\n', text.size() - 2) + 1;
    std::string_view body = text.substr(0, sealStart);
    std::string_view seal = text.substr(sealStart);
    // The min keeps substr from throwing when the last line is shorter than the prefix.
    std::string_view hex = seal.substr(std::min(seal.size(), SealPrefix.size()));
    hex.remove_suffix(hex.empty() ? 0 : 1);
    uint32_t stated = 0;
    if (body.size() < Magic.size() || !seal.starts_with(SealPrefix) || hex.size() != SealHexDigits ||
        !IsLowerHex(hex)) {
        return "is cut short or has no checksum";
    }
    std::from_chars(hex.data(), hex.data() + hex.size(), stated, 16);
    // Checked before any line is read, so a malformed line further down comes from a file whose
    // seal fits its contents.
    if (stated != Crc32(body)) return "is damaged (its checksum does not match)";

    body.remove_prefix(Magic.size());
    // Counting starts at 2 because the first line has been removed.
    for (int lineNo = 2; !body.empty(); ++lineNo) {
        std::string_view line = body.substr(0, body.find('\n'));
        // The body ends just after a newline, so each line has one and the extra 1 stays in range.
        body.remove_prefix(line.size() + 1);
        size_t space = line.find(' ');
        std::string_view key = line.substr(0, space);
        std::string_view number =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        int32_t value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // Refuses a number with anything after it (12x), a second space before it, a value outside
        // 32 bits such as 3000000000, and a key seen twice. Lines before the bad one are already
        // in values, which Load clears.
        if (!FileStore::IsValidKey(key) || number.empty() || error != std::errc{} ||
            end != number.data() + number.size() || !values.emplace(key, value).second) {
            return "has a malformed line " + std::to_string(lineNo);
        }
    }
    return {};
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    // The low byte picks the table entry and the remaining bits move down. Empty input gives 0;
    // "123456789" gives cbf43926.
    for (unsigned char b : bytes) crc = CrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool FileStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > MaxKeyLength) return false;
    // Plain ranges, so the locale has no say in what counts as a letter.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(key[0])) return false;
    for (char c : key) {
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

FileStore::FileStore(fs::path path, Log& log) : path_(std::move(path)), file_(FollowLinks(path_)), log_(log) {
    // Load comes first because it decides inMemory_; a store that does not save leaves the folder
    // alone.
    Load();
    if (!inMemory_) RemoveDeadWritersFiles();
}

FileStore::~FileStore() {
    // A single failure has already been logged in full by Save.
    if (failedSaves_ > 1)
        log_.Write("Store: " + std::to_string(failedSaves_) + " saves of " + path_.string() +
                   " failed in a row, the last: " + lastFailure_);
}

int32_t FileStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool FileStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void FileStore::SetInt(const std::string& key, int32_t value) {
    SetInts({{key, value}});
}

void FileStore::SetInts(const std::map<std::string, int32_t>& values) {
    // Every key is checked before a value changes, so one bad key refuses the whole set.
    for (const auto& entry : values) {
        if (!IsValidKey(entry.first)) {
            log_.Write("Store: refused the key \"" + PrintableKey(entry.first) +
                       "\": keys are ASCII identifiers of at most " + std::to_string(MaxKeyLength) +
                       " characters");
            return;
        }
    }
    // Starts from the last save's outcome, so values that failed to reach the disk are retried
    // even when this write changes nothing.
    bool changed = unsaved_;
    for (const auto& [key, value] : values) {
        auto [it, added] = values_.try_emplace(key, value);
        if (added || it->second != value) {
            it->second = value;
            changed = true;
        }
    }
    if (changed && !inMemory_) unsaved_ = !Save();
}

void FileStore::Load() {
    RegularFile file(file_, O_RDONLY);
    // No file yet is the fresh install: every key has its default, nothing to report.
    if (file.Missing()) return;
    // Not moved aside: a device or folder at the path stays where it is.
    if (file.NotRegular()) {
        KeepInMemory(file.Problem());
        return;
    }
    std::string text;
    // A file that could not be opened brings its problem along, skips the read and ends in
    // SetAside like a damaged one.
    std::string problem = file.Problem();
    if (problem.empty() && file.ReadAll(text, MaxFileSize, problem)) problem = Parse(text, values_);
    if (problem.empty()) return;
    // Parse may have stored some lines before it failed, and a partial set must not be used.
    values_.clear();
    SetAside(problem);
}

void FileStore::KeepInMemory(const std::string& problem) {
    inMemory_ = true;
    log_.Write("Store: " + path_.string() + " " + problem +
               "; the settings are kept in memory until the game ends");
}

void FileStore::SetAside(const std::string& problem) {
    std::string line = "Store: " + path_.string() + " " + problem;
    fs::path aside;
    std::error_code ignored;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        // Takes the first free number, so earlier copies are kept. symlink_status does not follow
        // links, so a dangling link also counts as taken.
        if (!fs::exists(fs::symlink_status(aside, ignored))) break;
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        // The bad file is still at the path, and a later save would replace it.
        inMemory_ = true;
        log_.Write(line + "; it cannot be moved aside (" + ErrorText(errno) +
                   "), so it is left as it is and nothing is saved until the next start");
        return;
    }
    log_.Write(line + "; kept as " + aside.string() + "; starting empty");
}

void FileStore::RemoveDeadWritersFiles() const {
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, bad] = std::from_chars(digits, name.data() + name.size(), pid);
        // The rest of the name must be a positive number and nothing else: ".tmp-12a" is left
        // alone.
        if (bad != std::errc{} || end != name.data() + name.size() || pid <= 0) continue;
        // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for
        // another user's process, means it may be alive and still writing.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        fs::remove(entry.path(), error);
    }
}

bool FileStore::Save() {
    const std::string text = Format(values_);
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    const fs::path temp = TempFile(file_, ::getpid());

    std::string failure;
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    struct stat there {};
    bool made = false;
    if (folderError) {
        // Looked at again for each save, since the path may have changed since Load. lstat does
        // not follow links, so a link put there meanwhile is not replaced.
        failure = "cannot create " + folder.string() + " (" + folderError.message() + ")";
    } else if (::lstat(file_.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
        failure = file_.string() + " is no longer a regular file";
    } else if (RegularFile out(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW); !out.IsOpen()) {
        failure = temp.string() + " " + out.Problem();
    } else {
        // From here the temporary file is this save's own and is removed on failure; one that
        // could not be opened is not touched.
        made = true;
        std::string problem;
        // The data must be on disk before the rename, or a crash could leave the real name on an
        // incomplete file.
        if (!out.WriteAll(text, problem) || !out.Sync(problem) || !out.Close(problem)) {
            failure = temp.string() + " " + problem;
        } else if (::rename(temp.c_str(), file_.c_str()) != 0) {
            // At this point the new file is already in place, but the save counts as failed
            // because the rename may not outlast a crash; the next write repeats it.
            failure = "cannot replace it (" + ErrorText(errno) + ")";
        } else if (!SyncFolder(folder)) {
            failure = "cannot flush " + folder.string() + " (" + ErrorText(errno) + ")";
        }
    }
    if (made && !failure.empty()) ::unlink(temp.c_str());
    if (failure.empty()) {
        if (failedSaves_ > 1)
            log_.Write("Store: " + path_.string() + " saved again after " + std::to_string(failedSaves_) +
                       " failed saves");
        failedSaves_ = 0;
        return true;
    }
    // A full disk fails every save: the first is logged, the rest counted.
    if (failedSaves_++ == 0)
        log_.Write("Store: could not save " + path_.string() + ": " + failure +
                   " (later failures are counted, not logged)");
    // Kept for the destructor, which names only the latest reason.
    lastFailure_ = failure;
    return false;
}

}  // namespace engine
