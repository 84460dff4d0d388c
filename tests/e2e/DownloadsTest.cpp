// The title screen's downloads seen through the built program run headless: in step with the
// frames whatever the network's speed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "e2e/Binary.h"
#include "services/PromoList.h"

namespace {

using namespace loopback;

class Downloads : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        server.Route("/icon.png", Reply(200, "image/png", MakePng()));
    }

    // A list of four apps; the first, whose icon is at `firstIcon`, is shown in slot 1.
    std::string List(const std::string& firstIcon = "/icon.png") const {
        std::string list;
        for (const std::string app : {"koi", "cat", "dog", "emu"})
            list += app + " " + server.Url(app == "koi" ? firstIcon : "/icon.png") +
                    " https://store.example.org/" + app + " " + app + " 0 1\n";
        return list;
    }

    // The title screen's first `frames` frames with the list at /list.txt; the scene as it stands
    // at their end goes to `dump`.
    BinaryRun Title(int frames, const std::string& dump) {
        const std::string last = std::to_string(frames);
        return RunGame({"--headless", "--scene", "TitleLayer", "--frames", last, "--set", "DB_AD_OFF=1",
                        "--promo-url", server.Url("/list.txt"), "--trace", "-", "--dump", last + ":" + dump});
    }

    // The objects of a dump by name.
    static std::map<std::string, nlohmann::json> Objects(const std::string& dump) {
        const nlohmann::json scene = nlohmann::json::parse(ReadFile(dump));
        std::map<std::string, nlohmann::json> out;
        for (const auto& o : scene["objects"]) out[o["name"].get<std::string>()] = o;
        return out;
    }

    TempDir dir;
    LoopbackServer server;
};

TEST_F(Downloads, ASlowAndAQuickServerGiveTheSameTrace) {
    // Four frames: the list is asked for in the first, it has come by the second, the icons asked
    // for then have come by the third.
    server.Route("/list.txt", Reply(200, "text/plain", List()));
    const BinaryRun quick = Title(4, dir.File("quick.json"));
    server.Route("/list.txt", Late(300, Reply(200, "text/plain", List())));
    server.Route("/icon.png", Late(100, Reply(200, "image/png", MakePng())));
    const BinaryRun slow = Title(4, dir.File("slow.json"));
    ASSERT_EQ(quick.status, 0) << quick.err;
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_EQ(quick.out, slow.out);
    EXPECT_EQ(ReadFile(dir.File("quick.json")), ReadFile(dir.File("slow.json")));
    auto objects = Objects(dir.File("slow.json"));
    for (const char* slot : {"BtnIcon1", "BtnIcon2", "BtnIcon3", "BtnIcon4", "IconNew"})
        EXPECT_TRUE(objects[slot]["active"]) << slot;
    EXPECT_EQ(objects["IconName1"]["text"], "koi");
}

struct OutsidePicture {
    std::string name;
    std::string bytes;
    std::string logged;  // the start of the one line that refuses it
};

TEST_F(Downloads, AnIconTooLargeOrBrokenIsRefusedWithOneLineAndItsSlotStaysHidden) {
    std::string broken = MakePng();
    broken.replace(broken.size() - 40, 20, std::string(20, '\x7f'));  // the deflated pixels damaged
    const OutsidePicture cases[] = {
        {"20000 x 20000", MakeBlankPng(20000),
         "Icon画像取得エラー : 20000 x 20000 pixels, more than an icon's 1024 x 1024"},
        {"1025 wide", MakeBlankPng(1025), "Icon画像取得エラー : 1025 x 1025 pixels"},
        {"damaged", broken, "Icon画像取得エラー : PNG: "},
    };
    for (const OutsidePicture& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), 200u * 1024) << "small on the wire";
        server.Route("/big.png", Reply(200, "image/png", c.bytes));
        server.Route("/list.txt", Reply(200, "text/plain", List("/big.png")));
        const BinaryRun run = Title(4, dir.File("refused.json"));
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lines;
        for (const auto& line : run.TraceLines())
            if (line["event"] == "log") lines.push_back(line["text"]);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
        auto objects = Objects(dir.File("refused.json"));
        EXPECT_FALSE(objects["BtnIcon1"]["active"]);
        for (const char* slot : {"BtnIcon2", "BtnIcon3", "BtnIcon4"})
            EXPECT_TRUE(objects[slot]["active"]) << slot;
    }
}

// A display name from the list, whatever its bytes or length: the title shows it and the dump of the
// scene writes it, its bytes that are not UTF-8 replaced as in the trace, cut to what can show.
TEST_F(Downloads, ANameFromTheListIsShownAndDumpedWhateverItsBytes) {
    const struct {
        const char* what;
        std::string name;
        std::string dumped;
    } cases[] = {
        {"not UTF-8", "\xff\xfe\x80名", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd名"},
        {"30,000 characters", std::string(30000, 'n'), std::string(vorrel::PromoList::MAX_NAME_CHARS, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Route(
            "/list.txt",
            Reply(200, "text/plain", "koi " + server.Url("/icon.png") + " https://x/koi " + c.name + " 0\n"));
        const BinaryRun run = Title(4, dir.File("name.json"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Objects(dir.File("name.json"))["IconName1"]["text"], c.dumped);
    }
}

// URLs of the list that are refused are logged quoted as the trace quotes them: their control bytes
// (a terminal's escapes, a bell) never reach the log raw.
TEST_F(Downloads, ARefusedUrlIsLoggedWithItsControlBytesEscaped) {
    server.Route("/list.txt",
                 Reply(200, "text/plain",
                       "koi " + server.Url("/icon.png") + " javascript:\x07\x1b[2Jalert koi 0\n" +
                           "cat ftp://x/\x1b[31m\x08red s cat 0 1\n"));
    const std::string script = dir.File("tap.txt", "5 click BtnIcon1\n");
    const BinaryRun run =
        RunGame({"--headless", "--scene", "TitleLayer", "--set", "DB_AD_OFF=1", "--promo-url",
                 server.Url("/list.txt"), "--script", script, "--frames", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char c : run.err) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
    EXPECT_NE(run.err.find(
                  "Refused to open a page that is not http or https: \"javascript:\\u0007\\u001b[2Jalert\""),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("only http and https URLs are fetched: \"ftp://x/\\u001b[31m\\bred\""),
              std::string::npos)
        << run.err;
}

TEST_F(Downloads, AnIconAtTheLargestSizeTakenIsShown) {
    server.Route("/big.png", Reply(200, "image/png", MakeBlankPng(1024)));
    server.Route("/list.txt", Reply(200, "text/plain", List("/big.png")));
    const BinaryRun run = Title(4, dir.File("largest.json"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("\"log\""), std::string::npos) << run.out;
    EXPECT_TRUE(Objects(dir.File("largest.json"))["BtnIcon1"]["active"]);
}

}  // namespace
