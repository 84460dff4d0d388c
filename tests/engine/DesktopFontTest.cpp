// The font the game's text is drawn with: the one made at build time, with a glyph for every
// character the game's screens write and for the kinds of characters downloaded names use.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"

namespace {

// Opens the font afresh for each test, so a missing or unreadable font file fails in SetUp before
// any glyph is asked for.
class GameFont : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font = TTF_OpenFont(engine::GameFontFile().c_str(), 24);
        ASSERT_NE(font, nullptr) << engine::GameFontFile() << ": " << TTF_GetError();
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when font may still be null. An
        // open font has to be closed before TTF_Quit shuts the library down.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    // Keeps the order and repeats of the input; an empty result means the font covers the whole
    // text.
    std::u32string Missing(const std::u32string& text) const {
        std::u32string missing;
        for (char32_t c : text)
            if (!TTF_GlyphIsProvided32(font, c)) missing += c;
        return missing;
    }
    TTF_Font* font = nullptr;
};

// Expects well-formed UTF-8, since the lead byte alone decides how many bytes are read.
std::u32string FromUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the lead byte's payload bits. For "あ", bytes E3 81 82, the length is 3
        // and the mask 0x0F, giving 3; the next two bytes add six bits each: 0xC1, then 0x3042.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

std::string Hex(const std::u32string& text) {
    std::string out;
    // Room for " U+", up to eight hex digits and the terminator.
    char code[16];
    for (char32_t c : text) {
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
        out += code;
    }
    return out;
}

TEST_F(GameFont, IsTheJapaneseFaceAndKeepsWhatNamesAreWrittenIn) {
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Noto Sans CJK JP");
    const struct {
        const char* kind;
        std::u32string text;
    } kept[] = {
        {"ASCII", U" AZaz09!~@"},
        {"Latin-1", U"éÑßüÀ©"},
        {"punctuation and currency", U"—…‘’“”€"},
        {"hiragana and katakana", U"あをんアヲンーゃ"},
        {"full-width forms", U"ＡＺ０！～ｱ"},
        {"JIS X 0208 symbols", U"〒※→♪「」・"},
        {"level-1 kanji, first to last", U"亜唖腕山田太郎矢斬弓刀"},
    };
    for (const auto& k : kept) EXPECT_EQ(Hex(Missing(k.text)), "") << k.kind;
    EXPECT_EQ(Missing(U"한"), U"한") << "a subset: Korean is left out";
}

// Every "text" field of a scene, however deep.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
    if (node.is_object() && node.contains("text") && node["text"].is_string()) texts.push_back(node["text"]);
    // Iterating an object yields its values, so objects and arrays descend alike; strings and
    // numbers end the recursion.
    if (node.is_structured())
        for (const auto& child : node) CollectTexts(child, texts);
}

TEST_F(GameFont, HasEveryCharacterTheScreensWrite) {
    std::vector<std::string> texts;
    for (const auto& file : std::filesystem::directory_iterator(engine::DataFolder() + "/assets/scenes")) {
        std::ifstream in(file.path());
        CollectTexts(nlohmann::json::parse(in), texts);
    }
    // Without this, finding no texts would let the loop below pass having checked nothing.
    EXPECT_GT(texts.size(), 10u);
    for (const auto& text : texts) EXPECT_EQ(Hex(Missing(FromUtf8(text))), "") << text;
}

}  // namespace
