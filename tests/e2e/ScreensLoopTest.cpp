// The whole loop of screens through the built program on a fresh store: title, stage select,
// how to play, stage 1 cleared by the bot, stage 2 unlocked; then, with no bot, stage 2 missed,
// the result screen and the retry. The trace shows each screen, click and stored value in order.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/Binary.h"

namespace {

// The screens, the button clicks and the stored values of a trace, one short line each.
std::vector<std::string> Story(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> story;
    // Events of other kinds and sounds other than cursor27 are dropped and the rest keep the
    // trace's order, so a whole visit compares as one list and arrow hits or swings don't disturb
    // it.
    for (const auto& e : trace) {
        if (e["event"] == "scene") story.push_back("scene " + e["name"].get<std::string>());
        if (e["event"] == "sound" && e["clip"] == "cursor27") story.push_back("click");
        // The value must be numeric: get<int>() throws on a string, which fails the test.
        if (e["event"] == "store")
            story.push_back("store " + e["key"].get<std::string>() + "=" +
                            std::to_string(e["value"].get<int>()));
    }
    return story;
}

// A later entry into the scene overwrites an earlier one; -1 means that the trace never enters it,
// which callers must check before doing sums with the frame.
long long LastSceneFrame(const std::vector<nlohmann::json>& trace, const std::string& name) {
    long long frame = -1;
    for (const auto& e : trace)
        if (e["event"] == "scene" && e["name"] == name) frame = e["frame"];
    return frame;
}

// The result points into `dump`, so the caller has to keep that document alive in a variable; a
// temporary would leave the pointer dangling. Null when no object has the name.
const nlohmann::json* DumpedObject(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Three runs of the program share one settings file, so what one run stores is what the next one
// starts from.
TEST(ScreensLoop, TitleToAClearedFirstStageThenAMissAndARetryOfTheSecond) {
    TempDir tmp;
    const std::string store = tmp.File("settings.store");
    // Btn1 leads to the how-to-play screen here because the store does not yet hold DB_HELP_DONE;
    // BtnNext then goes on to stage 1.
    const std::string firstSitting =
        tmp.File("first.txt", "30 click BtnStart\n60 click Btn1\n100 click BtnNext\n");
    const BinaryRun first = RunGame({"--headless", "--autoplay", "--store", store, "--script", firstSitting,
                                     "--frames", "20000", "--trace", "-"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The lists must match exactly, so an extra, absent or reordered line fails. This one ends at
    // the menu, since the script presses nothing after frame 100.
    EXPECT_EQ(Story(first.TraceLines()), (std::vector<std::string>{
                                             "scene TitleLayer",
                                             "click",
                                             "scene MenuLayer",
                                             "store DB_MENU_PAGE=0",
                                             "store DB_HELP_FROM=0",
                                             "store DB_HELP_DONE=1",
                                             "click",
                                             "scene HelpLayer",
                                             "store DB_MENU_PAGE=0",
                                             "click",
                                             "scene Stage1",
                                             "store DB_STAGE_SELECT=1",
                                             "store DB_MAX_STAGE_NO=2",
                                             "store DB_STARS_1=3",
                                             "store DB_BEST_1=8700",
                                             "scene MenuLayer",
                                         }));

    // Back on the stage select, stage 2 is the newest; without the bot it is missed.
    const std::string afterFirst = tmp.File("after-first.store");
    // Kept so that the retry run can begin from the same progress as the run that finds the frame
    // of the miss.
    std::filesystem::copy_file(store, afterFirst);
    const std::string dump = tmp.File("menu.json");
    const std::string toStage2 = tmp.File("second.txt", "10 click Btn2\n");
    // The dump is taken at frame 5, before the click at frame 10 leaves the menu.
    const BinaryRun missed =
        RunGame({"--headless", "--scene", "MenuLayer", "--store", store, "--script", toStage2, "--dump",
                 "5:" + dump, "--until-scene", "ResultLayer", "--frames", "20000", "--trace", "-"});
    ASSERT_EQ(missed.status, 0) << missed.err;
    const auto menu = nlohmann::json::parse(ReadFile(dump));
    const nlohmann::json* btn2 = DumpedObject(menu, "Btn2");
    const nlohmann::json* btn3 = DumpedObject(menu, "Btn3");
    // Both pointers are checked before they are dereferenced below.
    ASSERT_TRUE(btn2 && btn3);
    // DB_MAX_STAGE_NO=2 from the first run makes stage 2 the newest and leaves stage 3 locked.
    EXPECT_EQ((*btn2)["picture"], "stage_btn_newest");
    EXPECT_EQ((*btn3)["picture"], "stage_btn_locked");
    // The miss's frame is measured, not written down as a constant, and times the retry click
    // below.
    const long long result = LastSceneFrame(missed.TraceLines(), "ResultLayer");
    ASSERT_GT(result, 0) << "stage 2 was never missed";

    // The same sitting again, now pressing retry on the result screen.
    std::filesystem::copy_file(afterFirst, store, std::filesystem::copy_options::overwrite_existing);
    // The same store and the same click on frame 10 bring the result screen at the same frame
    // again. Were it 1500, retry would be pressed on 1520 and the run would end on 1540.
    const std::string withRetry =
        tmp.File("retry.txt", "10 click Btn2\n" + std::to_string(result + 20) + " click BtnRetry\n");
    // Bounded by frames alone: stopping at ResultLayer would end the run before the retry click.
    const BinaryRun retried = RunGame({"--headless", "--scene", "MenuLayer", "--store", store, "--script",
                                       withRetry, "--frames", std::to_string(result + 40), "--trace", "-"});
    ASSERT_EQ(retried.status, 0) << retried.err;
    // A miss stores no stars, best score or newly opened stage; the retry enters Stage2 directly,
    // without passing through the menu.
    EXPECT_EQ(Story(retried.TraceLines()), (std::vector<std::string>{
                                               "scene MenuLayer",
                                               "store DB_MENU_PAGE=0",
                                               "click",
                                               "scene Stage2",
                                               "store DB_STAGE_SELECT=2",
                                               "scene ResultLayer",
                                               "store DB_MENU_PAGE=0",
                                               "click",
                                               "scene Stage2",
                                               "store DB_STAGE_SELECT=2",
                                           }));
}

}  // namespace
