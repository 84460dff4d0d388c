/*
 * Turns a CSV text into the arrow scripts of the stages, refusing anything that strays from the
 * expected form. LoadStageTable goes line by line, has LineReader convert the columns and files
 * each record under the newest stage; the first fault throws a StageTableError, so a caller gets a
 * full table or none. GameStageTable loads the table once and leaves it with the engine's world,
 * and StageScript picks one stage out of a table.
 */
#include "play/StageTable.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/core/FloatFromChars.h"
#include "engine/io/DataFolder.h"

namespace vorrel {

namespace {

constexpr std::string_view HEADER = "stage,x,y,angle,speed,next";
constexpr int COLUMN_COUNT = 6;

// The views point into the text behind `line`, which must outlive them. Empty columns are kept:
// "1,,3" gives three, and a blank line gives one, so it later fails the column count.
std::vector<std::string_view> SplitColumns(std::string_view line) {
    std::vector<std::string_view> columns;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // After the last comma `comma` is npos, and substr cuts the huge length down to what is
        // left.
        columns.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return columns;
        }
        start = comma + 1;
    }
}

// Reads one table line into stage number and record, all of the text of each column or nothing.
class LineReader {
  public:
    // Keeps a reference to the file name, so the name must outlive the reader.
    LineReader(const std::string& file, int line) : file_(file), line_(line) {}

    [[noreturn]] void Fail(const std::string& what) const { throw StageTableError(file_, line_, what); }

    int Stage(std::string_view text) const {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Checking `end` refuses trailing text: "3x" parses as 3 but stops before the x. A number
        // too big for int arrives as an error.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            Fail("stage \"" + std::string(text) + "\" is not a whole number");
        }
        return value;
    }

    float Number(std::string_view text, std::string_view column) const {
        float value = 0;
        const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
        // Infinity and NaN are refused even if they parse.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(value)) {
            Fail(std::string(column) + " \"" + std::string(text) + "\" is not a number");
        }
        return value;
    }

  private:
    const std::string& file_;
    int line_;
};

// The launcher stops and the stage clears on the record with a negative next, so every script needs one.
void RequireLastRecord(const std::string& path, int line, const StageTable& table) {
    if (table.back().back().next >= 0) {
        throw StageTableError(
            path, line,
            "stage " + std::to_string(table.size()) + " ends without a last record (negative next)");
    }
}

}  // namespace

StageTableError::StageTableError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file_(file), line_(line) {}

StageTable LoadStageTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw StageTableError(path, 0, "cannot open the stage table");
    }
    StageTable table;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        std::string_view line(text);
        // Windows line ends can leave a carriage return after getline, which would break the
        // header match and the last column.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const LineReader reader(path, lineNo);
        if (lineNo == 1) {
            if (line != HEADER) {
                reader.Fail("the header must be \"" + std::string(HEADER) + "\"");
            }
            continue;
        }
        const std::vector<std::string_view> columns = SplitColumns(line);
        if (static_cast<int>(columns.size()) != COLUMN_COUNT) {
            reader.Fail("expected " + std::to_string(COLUMN_COUNT) + " columns, found " +
                        std::to_string(columns.size()));
        }
        const int stage = reader.Stage(columns[0]);
        const ArrowRecord record{reader.Number(columns[1], "x"), reader.Number(columns[2], "y"),
                                 reader.Number(columns[3], "angle"), reader.Number(columns[4], "speed"),
                                 reader.Number(columns[5], "next")};
        // Stages begun so far, which is also the number of the newest one.
        const int current = static_cast<int>(table.size());
        // The test for 0 sends a first record numbered 0 to the failure below; without it, that
        // record would reach table.back() on an empty table.
        if (stage != current || current == 0) {
            if (stage != current + 1 || stage > Util::MAX_STAGE) {
                reader.Fail(
                    current == 0
                        ? "stage " + std::to_string(stage) + " where the table must start with stage 1"
                        : "stage " + std::to_string(stage) + " after stage " + std::to_string(current) +
                              " (stages run 1 to " + std::to_string(Util::MAX_STAGE) + " in order)");
            }
            // A new stage closes the one before it, whose last record stood on the previous line,
            // since blank lines are refused.
            if (current > 0) {
                RequireLastRecord(path, lineNo - 1, table);
            }
            table.emplace_back();
        } else if (table.back().back().next < 0) {
            reader.Fail("record after the last record of stage " + std::to_string(stage));
        }
        if (!(record.speed > 0)) {
            reader.Fail("speed must be above 0");
        }
        table.back().push_back(record);
    }
    if (lineNo == 0) {
        throw StageTableError(path, 1, "the header must be \"" + std::string(HEADER) + "\"");
    }
    // Tested before RequireLastRecord, which calls back() on the table and so needs at least one
    // stage; a file with only the header stops here.
    if (table.size() != Util::MAX_STAGE) {
        throw StageTableError(path, lineNo + 1,
                              "the table ends after stage " + std::to_string(table.size()) + " of " +
                                  std::to_string(Util::MAX_STAGE));
    }
    RequireLastRecord(path, lineNo, table);
    return table;
}

std::string DefaultStageTablePath() {
    // Tests and tools point the game at another table, as VORREL_ASSETS does for the assets.
    if (const char* table = std::getenv("VORREL_STAGE_TABLE")) return table;
    return engine::DataFolder() + "/data/stages.csv";
}

const StageTable& GameStageTable(engine::Engine& engine) {
    if (const StageTable* table = engine.GetWorld().Service<StageTable>()) return *table;
    // A failed load throws before Keep is called, so nothing is stored and the next call reads the
    // file again.
    return engine.GetWorld().Keep(std::make_unique<StageTable>(LoadStageTable(DefaultStageTablePath())));
}

const std::vector<ArrowRecord>& StageScript(const StageTable& table, int stageNo) {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<ArrowRecord> none;
    if (stageNo < 1 || stageNo > static_cast<int>(table.size())) {
        return none;
    }
    return table[stageNo - 1];
}

}  // namespace vorrel
