// The analytics events: JSON lines in a file beside the store, and the launch event of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Binary.h"
#include "engine/core/Log.h"
#include "engine/sdk/FileAnalytics.h"

namespace {

// Four threads log 50 events each and the main thread adds one, so 4 x 50 + 1 = 201 lines must
// come back. Events interleaved within a line would fail the parse or the count.
TEST(AnalyticsFile, EveryEventIsOneWholeJsonLineEvenFromSeveralThreads) {
    TempDir tmp;
    const std::string path = tmp.File("analytics.jsonl");
    engine::Log log;
    {
        engine::sdk::FileAnalytics analytics(path, log);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&analytics, t] {
                for (int i = 0; i < 50; ++i)
                    analytics.LogEvent("vorrel_clear_" + std::to_string(t), "Awake", 1.0);
            });
        // Joining before the last event makes it the last line of the file, which the checks on
        // lines.back() rely on.
        for (auto& thread : threads) thread.join();
        analytics.LogEvent("名前 \"quoted\"\n", "Awake", 0.5);
    }
    const auto lines = TraceReader::ParseLines(ReadFile(path));
    ASSERT_EQ(lines.size(), 201u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.size(), 3u) << line;
        EXPECT_EQ(line["param"], "Awake");
        // The value has to be written with its fraction: a bare 1 would parse as an integer and
        // fail here.
        EXPECT_TRUE(line["value"].is_number_float());
    }
    // Quotes and a line break in a name must be escaped, or this one event would spread over two
    // lines.
    EXPECT_EQ(lines.back()["name"], "名前 \"quoted\"\n");
    EXPECT_EQ(lines.back()["value"], 0.5);
}

TEST(AnalyticsFile, TheGameWritesItsLaunchEventBesideItsStore) {
    TempDir tmp;
    const std::string store = tmp.File("settings.store");
    for (int launch = 1; launch <= 2; ++launch) {
        const BinaryRun run =
            RunGame({"--headless", "--store", store, "--frames", "3", "--platform", "ios", "--trace", "-"});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const auto lines = TraceReader::ParseLines(ReadFile((tmp.path / "analytics.jsonl").string()));
    const nlohmann::json launch{{"name", "vorrel_iOS"}, {"param", "Awake"}, {"value", 1.0}};
    // Two launches on one store leave two equal lines: the second run appends and does not replace
    // the file.
    EXPECT_EQ(lines, (std::vector<nlohmann::json>{launch, launch}));

    // Off by the stored switch: no event, no file.
    TempDir off;
    const BinaryRun run = RunGame({"--headless", "--store", off.File("settings.store"), "--set",
                                   "DB_AD_OFF=1", "--frames", "3", "--platform", "ios"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The store lies in its own fresh directory, so a file here could only come from this run.
    EXPECT_FALSE(std::filesystem::exists(off.path / "analytics.jsonl"));
}

}  // namespace
