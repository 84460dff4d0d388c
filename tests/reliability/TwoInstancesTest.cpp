// Several programs on one settings file. Headless runs share it: each saves through a temporary
// file of its own and renames it into place, so every reader sees one complete save (the last one
// finished wins), never an empty or mixed file. A second window is refused while the first plays,
// since each would save the progress it holds and undo the other's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Binary.h"
#include "engine/DesktopDisplay.h"
#include "engine/core/Log.h"
#include "engine/io/FileStore.h"

namespace fs = std::filesystem;

namespace {

const std::string kTestAssets = VORREL_SOURCE_DIR "/tests/assets";

// The built program started in the background, its output going to files of `dir`.
class Started {
  public:
    Started(const std::vector<std::string>& args, const fs::path& dir, const std::string& name)
        : out_(dir / (name + ".out")), err_(dir / (name + ".err")) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("VORREL_ASSETS", kTestAssets.c_str(), 1);
        if (!std::freopen(out_.c_str(), "w", stdout) || !std::freopen(err_.c_str(), "w", stderr))
            ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(VORREL_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VORREL_BINARY, argv.data());
        ::_exit(127);
    }
    ~Started() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    // The exit status; -1 when it was killed.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        done_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    bool Running() const { return !done_ && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

  private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    bool done_ = false;
};

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole store file as the store writes it: its first line, its lines, its checksum of them.
bool Complete(const std::string& bytes) {
    const size_t seal = bytes.rfind("crc32 ");
    if (!bytes.starts_with("vorrel-store 1\n") || seal == std::string::npos || !bytes.ends_with('\n'))
        return false;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(engine::Crc32(bytes.substr(0, seal))));
    return bytes.substr(seal + 6, 8) == hex && seal + 15 == bytes.size();
}

constexpr int kWriters = 4;
constexpr int kSavesEach = 300;

TEST(SharedSettings, EveryReadSeesOneCompleteSaveWhileSeveralProgramsSave) {
    const TempDir dir;
    const fs::path store = dir.path / "settings.store";
    std::vector<std::unique_ptr<Started>> writers;
    for (int w = 0; w < kWriters; ++w) {
        // Every preset is a save: the writer's own key counts up, the shared one changes hands.
        std::vector<std::string> args{"--headless", "--scene", "Mirror",      "--frames",
                                      "0",          "--store", store.string()};
        for (int i = 1; i <= kSavesEach; ++i) {
            args.insert(args.end(), {"--set", "W" + std::to_string(w) + "=" + std::to_string(i)});
            args.insert(args.end(), {"--set", "SHARED=" + std::to_string(w * 1000 + i)});
        }
        writers.push_back(std::make_unique<Started>(args, dir.path, "writer" + std::to_string(w)));
    }
    // Reads of the file from this process, and whole launches that read it, all while they save.
    int reads = 0, launches = 0;
    std::vector<std::string> badReads, badLaunches;
    const auto anyRunning = [&] {
        for (const auto& w : writers)
            if (w->Running()) return true;
        return false;
    };
    while (anyRunning()) {
        for (int i = 0; i < 20; ++i, ++reads) {
            const std::string bytes = Bytes(store);
            if (!(bytes.empty() && !fs::exists(store)) && !Complete(bytes)) badReads.push_back(bytes);
        }
        const BinaryRun reader =
            RunGame({"--headless", "--scene", "Mirror", "--frames", "0", "--store", store.string()},
                    "VORREL_ASSETS=" + kTestAssets);
        ++launches;
        if (reader.status != 0 || !reader.err.empty()) badLaunches.push_back(reader.err);
    }
    std::printf("reads: %d, launches reading: %d\n", reads, launches);
    EXPECT_TRUE(badReads.empty()) << badReads.size() << " reads of " << reads
                                  << " saw a damaged file, e.g. \"" << badReads[0] << "\"";
    EXPECT_TRUE(badLaunches.empty()) << badLaunches.size() << " launches of " << launches
                                     << " did not read a complete file, e.g. " << badLaunches[0];
    EXPECT_GT(launches, 1) << "the writers ended before a launch could read beside them";
    for (auto& w : writers) {
        EXPECT_EQ(w->Wait(), 0);
        const std::string err = w->Err();
        EXPECT_TRUE(err.empty()) << err.substr(0, err.find('\n'));
    }

    // The last save finished is the writer's own complete set: its key at its last value.
    engine::Log log;
    const engine::FileStore last(store, log);
    const int winner = last.GetInt("SHARED", 0) / 1000;
    EXPECT_EQ(last.GetInt("SHARED", 0), winner * 1000 + kSavesEach);
    EXPECT_EQ(last.GetInt("W" + std::to_string(winner), 0), kSavesEach);
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "settings.store" || name == "analytics.jsonl" || name.ends_with(".out") ||
                    name.ends_with(".err"))
            << name;
    }
}

// Waits until the file exists (the program has saved its presets), or the program has ended.
bool Saved(const Started& program, const fs::path& file) {
    for (int i = 0; i < 3000 && program.Running(); ++i) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// (Desktop: SDL loads D-Bus, whose blocks the leak checker reports.)
TEST(DesktopSecondWindow, IsRefusedWithOneLineWhileTheFirstPlays) {
    PrivateDisplay::Use();
    const TempDir dir;
    const std::string store = (dir.path / "settings.store").string();
    Started first({"--scene", "Mirror", "--store", store, "--set", "DB_AD_OFF=1"}, dir.path, "first");
    ASSERT_TRUE(Saved(first, store)) << first.Err();

    const std::vector<std::string> window{"--scene", "Mirror", "--frames", "10", "--store", store};
    const BinaryRun second = RunGame(window, "VORREL_ASSETS=" + kTestAssets + " timeout -k 5 60");
    EXPECT_EQ(second.status, 2) << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find(store), std::string::npos) << second.err;
    // A headless run shares the file.
    const BinaryRun headless = RunGame(
        {"--headless", "--scene", "Mirror", "--frames", "1", "--store", store, "--set", "DB_HELP_DONE=1"},
        "VORREL_ASSETS=" + kTestAssets);
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_TRUE(first.Running());

    // However the first one ends, the next window plays.
    first.Kill();
    EXPECT_EQ(first.Wait(), -1);
    const BinaryRun third = RunGame(window, "VORREL_ASSETS=" + kTestAssets + " timeout -k 5 60");
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.err, "");
}

}  // namespace
