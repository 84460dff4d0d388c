// Reading the list of the maker's other apps and choosing the apps of the free slots.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/PromoChoice.h"
#include "services/PromoList.h"

namespace {

using vorrel::IconObject;
using vorrel::ParsePromoList;
using vorrel::PromoList;
using vorrel::WeightedApp;

// Flattens the kept apps to strings such as "cat=3" in list order, so one comparison checks keys,
// weights and order together.
std::vector<std::string> Keys(const PromoList& list) {
    std::vector<std::string> keys;
    for (const WeightedApp& app : list.weighted)
        keys.push_back(app.icon.GetAppId() + "=" + std::to_string(app.weight));
    return keys;
}

// One input text with what must come out of it; the name only labels a failure through
// SCOPED_TRACE.
struct ListCase {
    const char* name;
    std::string text;
    std::string first;                  // key of the first slot's app; empty: none
    std::vector<std::string> weighted;  // key=weight, in file order
    // Counts only the lines reported in `skipped`. The own entry, apps of weight 0 or below and
    // lines too short before the first app are dropped without a report, so their cases expect 0.
    size_t skipped;
};

TEST(PromoList, LinesAreKeptSkippedAndWeighedAsTheFileSays) {
    // The first usable line takes the first slot whatever its weight, and only later lines need
    // one. In the case of four bad lines, "x", a missing weight, "3.5" and a number too large for
    // an int are reported, while "f" after them is still read with weight 2.
    const std::vector<ListCase> cases = {
        {"own entry first", "vorrel i s n 0 5\nkoi i s n 1 5\ncat i s n 0 3\n", "koi", {"cat=3"}, 0},
        {"trailing and empty lines", "\nkoi i s n 1\n\n\ncat i s n 0 3\n\n", "koi", {"cat=3"}, 0},
        {"carriage returns",
         "koi i s n 1\r\ncat i s n 0 3\r\ndog i s n 0 4\r\n",
         "koi",
         {"cat=3", "dog=4"},
         0},
        {"weight 0 and below never chosen",
         "koi i s n 1\ncat i s n 0 0\ndog i s n 0 -2\nemu i s n 0 1\n",
         "koi",
         {"emu=1"},
         0},
        {"first line may lack a weight", "koi i s n 1\n", "koi", {}, 0},
        {"short lines are not kept", "koi i s\nkoi i s n\ncat i s n 1 2 extra\n", "cat", {}, 0},
        {"white space and sign around a weight",
         "a i s n 1\nb i s n 0 +7\t\r\nc i s n 0 \n",
         "a",
         {"b=7"},
         1},
        {"a huge weight", "a i s n 1\nb i s n 0 2000000000\nc i s n 0 1\n", "a", {"b=2000000000", "c=1"}, 0},
        {"bad lines after the first are skipped, the rest used",
         "a i s n 1\nb i s n 0 x\nc i s n 0\nd i s n 0 3.5\ne i s n 0 99999999999\nf i s n 0 2\n",
         "a",
         {"f=2"},
         4},
        {"own entry compared exactly", "Vorrel i s n 1\nvorrel2 i s n 0 1\n", "Vorrel", {"vorrel2=1"}, 0},
        {"empty text", "", "", {}, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PromoList list = ParsePromoList(c.text, "vorrel");
        // An absent first app is compared as an empty key, which is how the table writes "none".
        EXPECT_EQ(list.first ? list.first->GetAppId() : "", c.first);
        EXPECT_EQ(Keys(list), c.weighted);
        EXPECT_EQ(list.skipped.size(), c.skipped);
    }
}

TEST(PromoList, FieldsKeepTheirOrderAndASkippedLineIsNamed) {
    // Two spaces make an empty field; the carriage return stays on the last field.
    const PromoList list = ParsePromoList(
        "koi https://x/koi.png https://x/koi こいすくい new\r\ncat  https://x/cat 猫 0 4\n"
        "bad https://x/b.png https://x/b b 0 ten\n",
        "vorrel");
    ASSERT_TRUE(list.first.has_value());
    EXPECT_EQ(list.first->GetImgUrl(), "https://x/koi.png");
    EXPECT_EQ(list.first->GetStoreUrl(), "https://x/koi");
    EXPECT_EQ(list.first->GetName(), "こいすくい");
    EXPECT_EQ(list.first->GetNew(), "new\r");
    // Asserted rather than expected, because the lines below index element 0.
    ASSERT_EQ(list.weighted.size(), 1u);
    EXPECT_EQ(list.weighted[0].icon.GetImgUrl(), "");
    EXPECT_EQ(list.weighted[0].icon.GetStoreUrl(), "https://x/cat");
    ASSERT_EQ(list.skipped.size(), 1u);
    // Lines are numbered from 1 and kept ones count too, so the bad line after "koi" and "cat" is
    // the third.
    EXPECT_NE(list.skipped[0].find("3行目"), std::string::npos) << list.skipped[0];
    EXPECT_NE(list.skipped[0].find("bad"), std::string::npos) << list.skipped[0];
}

// A name of any length is cut where the list is read, after whole characters.
TEST(PromoList, ANameIsCutToTheLongestThatCanShow) {
    // Each name is paired with what must remain of it; both the limit itself and lengths far
    // beyond it are tried.
    const struct {
        const char* what;
        std::string name;
        std::string kept;
    } cases[] = {
        {"short", "ほし", "ほし"},
        {"the longest kept", std::string(PromoList::MAX_NAME_CHARS, 'n'),
         std::string(PromoList::MAX_NAME_CHARS, 'n')},
        {"30,000 characters", std::string(30000, 'n'), std::string(PromoList::MAX_NAME_CHARS, 'n')},
        {"of three bytes each",
         [] {
             // This character takes three bytes in UTF-8, so a limit counted in bytes would keep
             // only a third of the expected name or split a character.
             std::string name;
             for (int i = 0; i < 10000; ++i) name += "名";
             return name;
         }(),
         [] {
             std::string name;
             for (size_t i = 0; i < PromoList::MAX_NAME_CHARS; ++i) name += "名";
             return name;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name goes into the first app and a weighted one, so both paths through the
        // reader must cut it.
        const PromoList list =
            ParsePromoList("koi i s " + c.name + " 0\ncat i s " + c.name + " 0 1\n", "vorrel");
        ASSERT_TRUE(list.first && list.weighted.size() == 1);
        EXPECT_EQ(list.first->GetName(), c.kept);
        EXPECT_EQ(list.weighted[0].icon.GetName(), c.kept);
    }
}

// Feeds 3000 random texts from a fixed seed and checks rules that hold for whatever was read,
// since no exact result can be known beforehand.
TEST(PromoList, HostileTextIsReadWithoutHarm) {
    engine::Random random(7);
    // Mixes separators, signs, digits and bytes that are not valid UTF-8 alone. The null is
    // appended separately because building from a literal stops at the first one.
    const std::string alphabet = std::string("ab01 -+\r\n\t\x80\xff") + '\0';
    for (int round = 0; round < 3000; ++round) {
        std::string text(static_cast<size_t>(random.Range(0, 400)), ' ');
        for (char& c : text)
            c = alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
        const PromoList list = ParsePromoList(text, "vorrel");
        for (const WeightedApp& app : list.weighted) {
            EXPECT_GE(app.weight, 1);
            EXPECT_NE(app.icon.GetAppId(), "vorrel");
        }
        for (const std::string& line : list.skipped) EXPECT_EQ(line.find('\n'), std::string::npos);
        // Weighted apps without a first app would mean a later line was kept before the first slot
        // was filled.
        EXPECT_EQ(list.first.has_value() || list.weighted.empty(), true);
    }
    // Very long lines and very many fields.
    const PromoList wide = ParsePromoList(std::string(64 * 1024, ' '), "vorrel");
    // Every space ends a field, so this line has plenty of empty ones and still counts as a first
    // app, unlike empty text.
    EXPECT_TRUE(wide.first.has_value());
    EXPECT_TRUE(wide.weighted.empty());
}

// --- choosing the apps of the free slots ---

std::vector<WeightedApp> Apps(const std::vector<std::pair<std::string, int>>& weights) {
    std::vector<WeightedApp> apps;
    // The order is kept, so an index from ChooseUnshown fits the table the caller wrote.
    for (const auto& [key, weight] : weights) apps.push_back({IconObject({key, "i", "s", key, "0"}), weight});
    return apps;
}

// Fills the free slots as the title screen does.
std::vector<std::string> Fill(const std::vector<WeightedApp>& apps, std::vector<IconObject> shown,
                              engine::Random& random) {
    // Each pick joins `shown` before the next draw, which is what keeps it from being picked
    // again. Starting from one app, at most three draws succeed.
    while (shown.size() < 4) {
        const auto idx = vorrel::ChooseUnshown(apps, shown, random);
        // Without an app left to choose `shown` stops growing, so the loop would never end.
        if (!idx) break;
        shown.push_back(apps[*idx].icon);
    }
    std::vector<std::string> keys;
    for (const IconObject& icon : shown) keys.push_back(icon.GetAppId());
    return keys;
}

TEST(PromoChoice, EveryFreeSlotTakesADifferentAppAndTheFillStopsWhenNoneIsLeft) {
    const IconObject first({"koi", "i", "s", "koi", "1"});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        // Weights 1, 1 and 98: all three still show.
        const auto three = Fill(Apps({{"a", 1}, {"b", 1}, {"c", 98}}), {first}, random);
        // Compared as sets, because the order of the picks depends on the seed.
        EXPECT_EQ(std::set<std::string>(three.begin(), three.end()),
                  (std::set<std::string>{"koi", "a", "b", "c"}));
        // The same key twice, and the first slot's key again: each app at most once.
        const auto dup = Fill(Apps({{"a", 5}, {"a", 5}, {"koi", 9}, {"b", 1}}), {first}, random);
        EXPECT_EQ(dup.size(), 3u);
        EXPECT_EQ(std::set<std::string>(dup.begin(), dup.end()).size(), dup.size());
        // Fewer apps than slots, or none at all: the fill ends with what there is.
        EXPECT_EQ(Fill(Apps({{"a", 3}}), {first}, random), (std::vector<std::string>{"koi", "a"}));
        EXPECT_EQ(Fill({}, {}, random), std::vector<std::string>{});
        // An app of weight 0 stays out even when it is the only one left.
        EXPECT_EQ(Fill(Apps({{"a", 0}}), {first}, random), std::vector<std::string>{"koi"});
    }
}

TEST(PromoChoice, ChancesFollowTheWeightsEvenForHugeWeights) {
    struct Case {
        std::vector<std::pair<std::string, int>> weights;
        std::map<std::string, double> share;
    };
    // The second case adds up to 5,000,000,000, beyond a 32-bit int, so a narrow sum would spoil
    // the shares; 2,000,000,000 of it is 0.4.
    const std::vector<Case> cases = {
        {{{"a", 1}, {"b", 3}}, {{"a", 0.25}, {"b", 0.75}}},
        {{{"a", 2000000000}, {"b", 2000000000}, {"c", 1000000000}}, {{"a", 0.4}, {"b", 0.4}, {"c", 0.2}}},
    };
    for (const Case& c : cases) {
        const auto apps = Apps(c.weights);
        engine::Random random(99);
        std::map<std::string, int> seen;
        const int draws = 20000;
        // Nothing is passed as shown, so every draw chooses among all the apps. The result is
        // dereferenced unchecked, which needs at least one positive weight in each case.
        for (int i = 0; i < draws; ++i)
            ++seen[apps[*vorrel::ChooseUnshown(apps, {}, random)].icon.GetAppId()];
        // With 20000 draws a share of 0.4 has a standard deviation of about 0.0035, so 0.015
        // leaves over four of them.
        for (const auto& [key, share] : c.share) EXPECT_NEAR(seen[key] / double(draws), share, 0.015) << key;
    }
}

}  // namespace
