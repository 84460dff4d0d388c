#pragma once

// Runs a program of the build tree to its end and reads the kernel's account of it: the benchmarks
// that time or weigh the whole game program from outside.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline std::filesystem::path BenchFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The game program of the same build tree (build/bench/X -> build/src/vorrel).
inline std::string GameProgram() {
    return (BenchFolder().parent_path() / "src" / "vorrel").string();
}

// The bare SDL window of the same build tree (bench/BareWindow.cpp), with the renderer named.
inline std::vector<std::string> BareWindow(const std::string& renderer, bool picture = false) {
    std::vector<std::string> args{(BenchFolder() / "BareWindow").string(), renderer};
    if (picture) args.push_back("picture");
    return args;
}

struct Finished {
    bool ok = false;     // started, and exited with status 0
    double seconds = 0;  // from the spawn to the exit
    long peakKiB = 0;    // largest resident size
};

// What the program prints is dropped: the figures are the benchmark's to print. `setting`, when
// given, is one NAME=VALUE added to its environment.
inline Finished RunToEnd(std::vector<std::string> args, std::string setting = "") {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    if (!setting.empty()) env.insert(env.begin(), setting.data());
    env.push_back(nullptr);
    Finished out;
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return out;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return out;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.peakKiB = usage.ru_maxrss;
    return out;
}

// The middle value: a machine shared with other work makes a few runs slow.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
