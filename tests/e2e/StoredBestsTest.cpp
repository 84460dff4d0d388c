// The best stars and score of each stage live in the settings file: a file an earlier release wrote,
// without them, loads with its progress and no stars; a clear writes them; a restart reads them back;
// a poorer clear leaves them as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/Binary.h"
#include "engine/io/FileStore.h"

namespace {

// A settings file as the store writes it, sealed with its checksum.
std::string SettingsFile(const std::string& values) {
    const std::string body = "vorrel-store 1\n" + values;
    char seal[32];
    std::snprintf(seal, sizeof seal, "crc32 %08x\n", static_cast<unsigned>(engine::Crc32(body)));
    return body + seal;
}

// The stage select as the program shows it from `store`: for stages 1 to 3, the full stars under
// the button ("-" where no stars show) and whether the cleared badge shows.
std::string StageSelectShows(const TempDir& tmp, const std::string& store) {
    const std::string dump = tmp.File("menu.json");
    const BinaryRun run = RunGame(
        {"--headless", "--scene", "MenuLayer", "--store", store, "--frames", "6", "--dump", "5:" + dump});
    if (run.status != 0) return "exit " + std::to_string(run.status) + ": " + run.err;
    const nlohmann::json menu = nlohmann::json::parse(ReadFile(dump));
    std::string shown;
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string button = "Btn" + std::to_string(stage);
        int full = 0;
        bool starsShown = false, badge = false;
        for (const auto& o : menu["objects"]) {
            const std::string name = o["name"];
            if (name.rfind(button + "Star", 0) == 0 && o["activeInHierarchy"]) {
                starsShown = true;
                full += o["picture"] == "star_full";
            }
            if (name == button + "Cleared") badge = o["activeInHierarchy"];
        }
        shown += button + ":" + (starsShown ? std::to_string(full) : "-") + (badge ? "+badge " : " ");
    }
    return shown;
}

nlohmann::json StageResult(const BinaryRun& run) {
    const auto results = run.Trace().Events("stage_result");
    return results.size() == 1 ? results[0] : nlohmann::json();
}

int StoredIn(const BinaryRun& run, const std::string& key) {
    int value = -1;
    for (const auto& e : run.Trace().Events("store"))
        if (e["key"] == key) value = e["value"];
    return value;
}

TEST(StoredBests, SurviveARestartAndAnEarlierReleasesFileAndAreOnlyRaised) {
    TempDir tmp;
    const std::string store = tmp.File("settings.store", SettingsFile("DB_HELP_DONE 1\nDB_MAX_STAGE_NO 3\n"));
    EXPECT_EQ(StageSelectShows(tmp, store), "Btn1:-+badge Btn2:-+badge Btn3:- ");

    const BinaryRun cleared = RunGame({"--headless", "--scene", "Stage2", "--autoplay", "--store", store,
                                       "--until-scene", "MenuLayer", "--trace", "-"});
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    const nlohmann::json result = StageResult(cleared);
    ASSERT_EQ(result["stars"], 3) << result.dump();
    const int best = result["score"];
    EXPECT_EQ(StoredIn(cleared, "DB_STARS_2"), 3);
    EXPECT_EQ(StoredIn(cleared, "DB_BEST_2"), best);
    EXPECT_EQ(StageSelectShows(tmp, store), "Btn1:-+badge Btn2:3 Btn3:- ");

    // Mashed: cleared, one star, a poorer score; the banner names the best kept.
    std::string mash;
    for (int frame = 1, turn = 0; frame <= 3000; frame += 7, ++turn)
        mash += std::to_string(frame) + " key " +
                (turn % 3 == 0   ? "left"
                 : turn % 3 == 1 ? "right"
                                 : "up") +
                "\n";
    const std::string dump = tmp.File("clear.json");
    const BinaryRun mashed =
        RunGame({"--headless", "--scene", "Stage2", "--store", store, "--script", tmp.File("mash.txt", mash),
                 "--until-scene", "MenuLayer", "--trace", "-", "--dump", "2400:" + dump});
    ASSERT_EQ(mashed.status, 0) << mashed.err;
    const nlohmann::json poorer = StageResult(mashed);
    ASSERT_EQ(poorer["cleared"], true) << poorer.dump();
    ASSERT_LT(poorer["frame"].get<int>(), 2400) << "the dump is of the clear banner";
    EXPECT_EQ(poorer["stars"], 1);
    EXPECT_LT(poorer["score"].get<int>(), best);
    EXPECT_EQ(StoredIn(mashed, "DB_STARS_2"), -1) << "nothing written";
    EXPECT_EQ(StoredIn(mashed, "DB_BEST_2"), -1);
    std::string bestShown;
    bool newBestShown = true;
    const nlohmann::json banner = nlohmann::json::parse(ReadFile(dump));
    for (const auto& o : banner["objects"]) {
        const std::string name = o["name"];
        if (name.rfind("ClearBestDigit", 0) == 0 && o["activeInHierarchy"])
            bestShown += o["picture"].get<std::string>().back();
        if (name == "ClearNewBest") newBestShown = o["activeInHierarchy"];
    }
    EXPECT_EQ(bestShown, std::to_string(best));
    EXPECT_FALSE(newBestShown);

    // Read back at the next launch.
    const BinaryRun relaunched =
        RunGame({"--headless", "--scene", "MenuLayer", "--store", store, "--frames", "2", "--trace", "-"});
    ASSERT_EQ(relaunched.status, 0) << relaunched.err;
    int loadedStars = -1, loadedBest = -1;
    for (const auto& e : relaunched.Trace().Events("loaded")) {
        if (e["key"] == "DB_STARS_2") loadedStars = e["value"];
        if (e["key"] == "DB_BEST_2") loadedBest = e["value"];
    }
    EXPECT_EQ(loadedStars, 3);
    EXPECT_EQ(loadedBest, best);
    EXPECT_EQ(StageSelectShows(tmp, store), "Btn1:-+badge Btn2:3 Btn3:- ");
}

}  // namespace
