// The title screen's icons of the maker's other apps, downloaded from a loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "GameFixture.h"
#include "LoopbackServer.h"
#include "engine/core/Scheduler.h"
#include "engine/io/CurlHttp.h"
#include "engine/render/Ui.h"

namespace {

using namespace loopback;

// Serves app lists and pictures from a loopback server and lets the title screen fetch them
// through the real curl client. A test routes its list first, then OpenTitle boots the title and
// runs frames until no routine is live, so the checks after it see the slots in their final state.
// What was logged and which pages were opened is read from the events the base fixture gathers.
// Routes set in SetUp can be replaced by a test that needs a picture to fail.
class CrossPromotion : public GameFixture {
  protected:
    engine::CurlHttp http;

    void SetUp() override {
        // A proxy named in the environment would take the requests meant for the loopback server.
        // Both spellings are set because libcurl reads either one.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        for (const char* app : {"koi", "cat", "dog", "emu", "zero", "own"})
            server.Route(std::string("/") + app + ".png", Reply(200, "image/png", png));
        server.Route("/missing.txt", Reply(404, "text/html", "<p>no such list</p>"));
        server.Route("/silent.txt", Silent());
        downloads = &http;
        GameFixture::SetUp();
    }

    // A list line of an app served by the loopback server.
    std::string Line(const std::string& key, const std::string& name, const std::string& weight) const {
        // The fields are split by spaces: key, picture address, store page, name, a 0, then the
        // weight. Line("cat", "ねこ", "1") ends in "ねこ 0 1"; with an empty weight the row ends at
        // the 0, with no trailing space.
        return key + " " + server.Url("/" + key + ".png") + " https://store.example.org/" + key + " " + name +
               " 0" + (weight.empty() ? "" : " " + weight);
    }

    // Opens the title screen with the list at `path` and waits until its downloads are over.
    void OpenTitle(const std::string& path, engine::Platform platform = engine::Platform::Desktop) {
        engine::Options o;
        o.promoUrl = server.Url(path);
        o.platform = platform;
        // With the stored switch on, the advert service logs nothing of its own, so tests can
        // compare the whole log with the icons' lines.
        Reset({{"DB_AD_OFF", 1}}, o);
        ASSERT_TRUE(Boot("TitleLayer"));
        ASSERT_TRUE(AwaitDownloads());
    }

    // Frames a millisecond apart until no routine of the screen waits for a download any more.
    bool AwaitDownloads(int maxMs = 10000) {
        // The limit counts rounds of one frame and a sleep of at least 1 ms, so the real wait can
        // be longer than maxMs. The sleep gives the transfers real time, which headless frames
        // alone would not.
        for (int ms = 0; ms < maxMs; ++ms) {
            Frame();
            if (world->GetScheduler().LiveRoutines() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Reads the object's own switch, not that of its parents. The object has to exist in the
    // current scene.
    bool Shown(const std::string& object) const { return world->Find(object)->ActiveSelf(); }
    std::string Name(int slot) const { return Find<engine::UiText>("IconName" + std::to_string(slot))->text; }
    // A line starting with `start` was logged.
    bool LoggedStart(const std::string& start) const {
        for (const std::string& line : Values("log", "text"))
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> OpenedAfterClick(const std::string& button) {
        // Pages opened before the click are skipped by their count, so the result holds just those
        // this click opened.
        const size_t before = Events("url").size();
        Click(button);
        std::vector<std::string> out;
        const auto urls = Events("url");
        for (size_t i = before; i < urls.size(); ++i) out.push_back(urls[i]["url"]);
        return out;
    }

    const std::string png = MakePng();
    LoopbackServer server;
};

TEST_F(CrossPromotion, TheListFillsTheSlotsByWeightWithTheFirstAppMarkedNew) {
    // The list mixes both kinds of line end and has blank lines, a row with the key "vorrel", a
    // weight of 0 and a second row for cat. That leaves koi, cat, dog and emu for the four slots.
    const std::string list = Line("vorrel", "ボレル", "50") + "\n" + Line("koi", "こいすくい", "") +
                             "\r\n\n" + Line("cat", "ねこ", "1") + "\r\n" + Line("zero", "ゼロ", "0") + "\n" +
                             Line("dog", "いぬ", "1") + "\n" + Line("cat", "ねこ2", "5") + "\n" +
                             Line("emu", "エミュー", "98") + "\n\n";
    server.Route("/list.txt", Reply(200, "text/plain", list));
    OpenTitle("/list.txt");

    // The vorrel row stands first but takes no slot, so koi is the first app used. It has no
    // weight because the first app does not compete for its place.
    EXPECT_EQ(Name(1), "こいすくい");
    EXPECT_TRUE(Shown("IconNew"));
    // Which of the three apps lands in which of slots 2 to 4 is left open, so the names are
    // compared as a set. Three different names from three slots also rule out a repeat, and "ねこ2"
    // from the second cat row must not appear.
    std::set<std::string> others;
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Shown("BtnIcon" + std::to_string(slot)));
        const auto* image = Find<engine::UiRawImage>("BtnIcon" + std::to_string(slot));
        ASSERT_TRUE(image->texture.pixels);
        EXPECT_TRUE(image->texture.pixels->rgba == PngPixels()) << "the served picture, decoded";
        if (slot > 1) others.insert(Name(slot));
    }
    // Weights 1, 1 and 98 for three free slots: every one of them shows, each once.
    EXPECT_EQ(others, (std::set<std::string>{"ねこ", "いぬ", "エミュー"}));
    EXPECT_FALSE(server.Requested("/own.png"));
    // An app of weight 0 is dropped before its picture is asked for, not merely left unshown.
    EXPECT_FALSE(server.Requested("/zero.png"));
    EXPECT_EQ(OpenedAfterClick("BtnIcon1"), std::vector<std::string>{"https://store.example.org/koi"});
    // The logged index counts from 0, so BtnIcon1 gives 0. As this is the whole log, the rows
    // passed over above were dropped without a line.
    EXPECT_EQ(Values("log", "text"), (std::vector<std::string>{"BtnIcon : 0"}));
}

TEST_F(CrossPromotion, APictureThatFailsLeavesOnlyItsSlotHidden) {
    server.Route("/dog.png", Reply(404, "text/html", "gone"));
    // The status is 200 here, so this failure comes from decoding the body, while dog fails by its
    // status. Each has its own log line below.
    server.Route("/cat.png", Reply(200, "text/html", "<html>not a picture</html>"));
    // The first app's picture fails: its badge stays hidden with it.
    server.Route("/list.txt",
                 Reply(200, "text/plain",
                       Line("dog", "いぬ", "") + "\n" + Line("koi", "こい", "1") + "\n" +
                           Line("cat", "ねこ", "1") + "\n" + Line("emu", "エミュー", "1") + "\n"));
    OpenTitle("/list.txt");
    EXPECT_EQ(Name(1), "いぬ");
    EXPECT_FALSE(Shown("BtnIcon1"));
    EXPECT_FALSE(Shown("IconNew"));
    // The slot that cat gets is not fixed, so the check goes by name: a slot keeps its name even
    // when its picture fails, and just the one named "ねこ" is hidden.
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_EQ(Shown("BtnIcon" + std::to_string(slot)), Name(slot) != "ねこ");
    EXPECT_TRUE(LoggedStart("Icon画像取得エラー : HTTP 404"));
    EXPECT_TRUE(LoggedStart("Icon画像取得エラー : not a PNG or JPEG picture"));
}

TEST_F(CrossPromotion, ABadLineIsSkippedWithOneLogLineAndTheRestIsUsed) {
    // Leaving out the weight is accepted for koi, the first app, but not for dog further down. The
    // weight of emu is large but still fits a 32-bit int, so that row is used.
    server.Route("/list.txt",
                 Reply(200, "text/plain",
                       Line("koi", "こい", "") + "\n" + Line("cat", "ねこ", "many") + "\n" +
                           Line("dog", "いぬ", "") + "\n" + Line("emu", "エミュー", "2000000000") + "\n"));
    OpenTitle("/list.txt");
    EXPECT_EQ(Name(1), "こい");
    EXPECT_EQ(Name(2), "エミュー");
    EXPECT_FALSE(Shown("BtnIcon3")) << "no third app can be had";
    EXPECT_FALSE(Shown("BtnIcon4"));
    // Rows are numbered from 1 in the log: cat is row 2 and dog row 3. Comparing the whole log
    // shows that koi and emu caused no line.
    EXPECT_EQ(Values("log", "text"),
              (std::vector<std::string>{"Iconリスト 2行目 (cat) を読み飛ばし : 重みが整数ではありません",
                                        "Iconリスト 3行目 (dog) を読み飛ばし : 重みがありません"}));
}

TEST_F(CrossPromotion, AStoreOrPictureUrlThatIsNotWebIsNeverOpened) {
    // Each row has one bad address. The picture of koi is fine, so its icon shows and the refusal
    // comes at the click; the picture of cat cannot be fetched, so its slot stays hidden.
    server.Route("/list.txt", Reply(200, "text/plain",
                                    "koi " + server.Url("/koi.png") + " javascript:alert(1) こい 0\n" +
                                        "cat file:///etc/passwd https://store.example.org/cat ねこ 0 1\n"));
    OpenTitle("/list.txt");
    EXPECT_TRUE(Shown("BtnIcon1"));
    EXPECT_FALSE(Shown("BtnIcon2"));
    EXPECT_TRUE(OpenedAfterClick("BtnIcon1").empty());
    EXPECT_TRUE(LoggedStart("Refused to open a page that is not http or https"));
    EXPECT_TRUE(LoggedStart("Icon画像取得エラー : "));
}

struct FallbackCase {
    const char* name;
    engine::Platform platform;
    std::string storePage2;  // the page of the second built-in app
};

TEST_F(CrossPromotion, AListThatCannotBeHadGivesTheBuiltInIconsWithoutTheBadge) {
    // Column 0 of a SIBLINGS row goes into the iOS store page, column 1 into the Android one, and
    // column 2 is the name shown under the icon.
    const std::string sibling2id = build_settings::SIBLINGS[1][0],
                      sibling2key = build_settings::SIBLINGS[1][1];
    const FallbackCase cases[] = {
        {"ios", engine::Platform::Ios,
         std::string("https://") + build_settings::APP_STORE_HOST + "/app/apple-store/id" + sibling2id +
             "?pt=" + build_settings::PROVIDER_TOKEN + "&ct=ic&mt=8"},
        {"android", engine::Platform::Android,
         std::string("https://") + build_settings::ANDROID_STORE_HOST + "/store/apps/details?id=jp.morvik." +
             sibling2key},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTitle("/missing.txt", c.platform);
        EXPECT_TRUE(LoggedStart("Iconテキスト取得エラー : HTTP 404"));
        // An equality, so it also checks that the line is absent on iOS.
        EXPECT_EQ(LoggedStart("----- Android です"), c.platform == engine::Platform::Android);
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_TRUE(Shown("BtnIcon" + std::to_string(slot)));
            // The built-in icons are named pictures in a UiImage, unlike the downloaded ones,
            // which are textures in a UiRawImage. Slots count from 1 and the table from 0, so slot
            // 2 shows SIBLINGS[1].
            EXPECT_EQ(Find<engine::UiImage>("BtnIcon" + std::to_string(slot))->picture.name,
                      "icon_app_" + std::to_string(slot));
            EXPECT_EQ(Name(slot), build_settings::SIBLINGS[slot - 1][2]);
        }
        EXPECT_FALSE(Shown("IconNew"));
        EXPECT_EQ(OpenedAfterClick("BtnIcon2"), std::vector<std::string>{c.storePage2});
    }
}

TEST_F(CrossPromotion, AServerThatNeverAnswersEndsInTheBuiltInIcons) {
    // The total limit of 400 ms ends the silent request long before AwaitDownloads gives up after
    // its 10000 rounds.
    engine::CurlHttp quick(engine::HttpLimits{.connectTimeoutMs = 200, .totalTimeoutMs = 400});
    downloads = &quick;
    OpenTitle("/silent.txt");
    // Both texts are libcurl's wording for a time-out, so either one is accepted.
    EXPECT_TRUE(LoggedStart("Iconテキスト取得エラー : Timeout was reached") ||
                LoggedStart("Iconテキスト取得エラー : Operation timed out"))
        << testing::PrintToString(Values("log", "text"));
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(Shown("BtnIcon" + std::to_string(slot)));
    // The game uses the local client through a pointer, so it has to end before `quick` goes out
    // of scope.
    EndGame();
}

TEST_F(CrossPromotion, EveryVisitOfTheTitleDownloadsTheListAgain) {
    // Atomic because the route's handler counts on the server's side while the test thread reads
    // the number.
    std::atomic<int> lists{0};
    const auto reply = Reply(200, "text/plain", Line("koi", "こい", "") + "\n");
    server.Route("/list.txt", [&](int fd, const std::atomic<bool>& stopping) {
        ++lists;
        return reply(fd, stopping);
    });
    OpenTitle("/list.txt");
    EXPECT_EQ(lists, 1);
    Click("BtnStart");
    ASSERT_TRUE(RunUntilScene("MenuLayer"));
    Click("BtnBack");
    ASSERT_TRUE(RunUntilScene("TitleLayer"));
    // Checked as soon as the scene is back and before waiting for downloads, as the icons would
    // fill the slots again.
    EXPECT_FALSE(Shown("BtnIcon1")) << "the slots start hidden again";
    ASSERT_TRUE(AwaitDownloads());
    EXPECT_EQ(lists, 2);
    EXPECT_TRUE(Shown("BtnIcon1"));
}

// The downloads a visit of the title starts end with it: a server that never answers holds no
// connection of the game once the player has left (a hundred visits held eighty sockets).
TEST_F(CrossPromotion, TheDownloadsOfAVisitEndWithTheTitle) {
    // OpenTitle cannot be used here: it waits for the downloads to finish, and these pictures are
    // never answered.
    engine::Options o;
    o.promoUrl = server.Url("/list.txt");
    Reset({{"DB_AD_OFF", 1}}, o);
    ASSERT_TRUE(Boot("TitleLayer"));
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        std::vector<std::string> held;
        std::string list;
        for (const char* app : {"koi", "cat", "dog", "emu"}) {
            // The visit number in the path, as in /koi2.png, keeps requests and results of an
            // earlier visit from satisfying the checks of this one.
            held.push_back("/" + std::string(app) + std::to_string(visit) + ".png");
            server.Route(held.back(), Silent());
            // Four rows for four slots: no app is left out by the draw, so the wait for all four
            // requests below can be met.
            list += std::string(app) + " " + server.Url(held.back()) + " https://store.example.org/x " + app +
                    " 0 1\n";
        }
        server.Route("/list.txt", Reply(200, "text/plain", list));
        const auto all = [&](auto done) {
            return std::all_of(held.begin(), held.end(), [&](const std::string& path) { return done(path); });
        };
        // The player may leave only once all four requests have reached the server. Otherwise
        // there might be no open connection to end and the test would prove nothing.
        ASSERT_TRUE(RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return all([&](const std::string& path) { return server.Requested(path); });
            },
            5000));
        Click("BtnStart");
        ASSERT_TRUE(RunUntilScene("MenuLayer"));
        // Well within the downloads' own time-out (30 s): they end with the screen, not by it.
        EXPECT_TRUE(RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return all([&](const std::string& path) { return server.Result(path).has_value(); });
            },
            3000))
            << "a connection of the title stays open";
        for (const std::string& path : held) {
            const auto served = server.Result(path);
            // It is not enough that the connection is over: it must have been closed from the
            // game's side.
            EXPECT_TRUE(served && served->peerClosed) << path;
        }
        Click("BtnBack");
        ASSERT_TRUE(RunUntilScene("TitleLayer"));
    }
}

}  // namespace
