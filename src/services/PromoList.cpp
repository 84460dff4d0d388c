/*
 * Turns the text of the cross-promotion list into a first icon, a weighted pool and notes on
 * skipped lines. ParsePromoList takes the text a line at a time, splits it with SplitFields,
 * shortens the name and only then looks at the weight, so a bad weight costs one line and not the
 * list.
 */
#include "services/PromoList.h"

#include <charconv>

#include "engine/io/Printable.h"

namespace vorrel {

namespace {

constexpr size_t kNameField = 3;
constexpr size_t kWeightField = 5;
// How much of a skipped line's key its log line quotes.
constexpr size_t kQuotedKey = 32;

// The carriage return counts, so a weight at the end of a CRLF line still parses.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A decimal integer with an optional sign and white space around it; false when out of range.
bool ParseWeight(std::string_view text, int& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must reach the end of the text: "12a" stops at the "a" and is refused.
    return error == std::errc() && end == text.data() + text.size();
}

// The text cut after its first `most` characters (UTF-8: never inside one).
void CutAfterCharacters(std::string& text, size_t most) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. With `most` 2,
        // three characters of three bytes each are cut at i = 6, the third one's first byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == most) {
            text.resize(i);
            return;
        }
    }
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    for (;;) {
        const size_t space = line.find(' ');
        fields.emplace_back(line.substr(0, space));
        if (space == std::string_view::npos) return fields;
        line.remove_prefix(space + 1);
    }
}

PromoList ParsePromoList(std::string_view text, std::string_view ownAppName) {
    PromoList list;
    size_t lineNo = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before a line can be dropped, so the number in a note is the line's place in the
        // file.
        ++lineNo;

        std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 5 || fields[0] == ownAppName) continue;
        CutAfterCharacters(fields[kNameField], PromoList::MAX_NAME_CHARS);
        // Taken before the weight is read: the first kept line may have none, or an unreadable
        // one.
        if (!list.first) {
            list.first.emplace(fields);
            continue;
        }
        int weight = 0;
        const char* problem = fields.size() <= kWeightField                ? "重みがありません"
                              : !ParseWeight(fields[kWeightField], weight) ? "重みが整数ではありません"
                                                                           : nullptr;
        if (problem) {
            list.skipped.push_back("Iconリスト " + std::to_string(lineNo) + "行目 (" +
                                   engine::Printable(fields[0], kQuotedKey) + ") を読み飛ばし : " + problem);
            continue;
        }
        // A weight of zero or below leaves the app out without a note.
        if (weight >= 1) list.weighted.push_back({IconObject(fields), weight});
    }
    return list;
}

}  // namespace vorrel
