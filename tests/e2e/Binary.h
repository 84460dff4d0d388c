#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TraceReader.h"

// Runs the built game program and reads what it left behind.
struct BinaryRun {
    int status = -1;
    std::string out, err;

    std::vector<nlohmann::json> TraceLines() const { return TraceReader::ParseLines(out); }
    // The trace the run wrote to stdout (--trace -).
    TraceReader Trace() const {
        TraceReader reader;
        reader.trace = TraceLines();
        return reader;
    }
};

// A scratch folder for one test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char pattern[] = "/tmp/vorrel-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name, const std::string& content = "") const {
        const auto p = path / name;
        if (!content.empty()) std::ofstream(p) << content;
        return p.string();
    }
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The lines of a text that hold `part`.
inline std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `PROGRAM ARGS` (with the environment prefix `env`, e.g. "VORREL_ASSETS=..."), capturing
// stdout and stderr; in the folder `cwd` when one is given. Unless `env` says otherwise, a window's
// settings go to a folder of the run's own: never the player's, never another test's window's
// (which would refuse a second window on them).
inline BinaryRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& env = "", const std::string& cwd = "") {
    TempDir tmp;
    const std::string outPath = tmp.File("stdout"), errPath = tmp.File("stderr");
    std::string command = (cwd.empty() ? "" : "cd " + Quote(cwd) + " && ") +
                          "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + Quote((tmp.path / "data").string()) + " " +
                          env + " " + Quote(program);
    for (const auto& a : args) command += " " + Quote(a);
    command += " >" + Quote(outPath) + " 2>" + Quote(errPath) + " </dev/null";
    BinaryRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

// The built game program. Unless the test serves its own list of other apps, the title screen asks a
// closed port on 127.0.0.1 for it, so a test run looks nothing up and sends nothing out.
inline BinaryRun RunGame(std::vector<std::string> args, const std::string& env = "",
                         const std::string& cwd = "") {
    if (std::find(args.begin(), args.end(), "--promo-url") == args.end())
        args.insert(args.end(), {"--promo-url", "http://127.0.0.1:9/none"});
    return RunProgram(VORREL_BINARY, args, env, cwd);
}
