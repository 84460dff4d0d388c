#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "services/Util.h"

namespace engine {
class Engine;
}

namespace vorrel {

// One launch of a stage script: where the arrow starts, where it flies, how fast, and the wait before the
// next launch (negative on the last record of a script).
struct ArrowRecord {
    float x, y, angle, speed, next;
};

// Scripts of stages 1..Util::MAX_STAGE; index 0 holds stage 1.
using StageTable = std::vector<std::vector<ArrowRecord>>;

// A malformed stage table: the message names the file and the line.
class StageTableError : public std::runtime_error {
  public:
    StageTableError(const std::string& file, int line, const std::string& what);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }

  private:
    std::string file_;
    int line_;
};

// Reads a stage table in the form `stage,x,y,angle,speed,next`, one record a line, stages 1..20 in order,
// each ending on its one record with a negative next. Throws StageTableError on anything else.
StageTable LoadStageTable(const std::string& path);

// The table the game ships with, data/stages.csv (VORREL_STAGE_TABLE names another).
std::string DefaultStageTablePath();

// The shipped table, read on the engine's first use and kept by it; a malformed file throws
// StageTableError at that first use.
const StageTable& GameStageTable(engine::Engine& engine);

// The script of stage `stageNo`; empty for a number outside 1..Util::MAX_STAGE.
const std::vector<ArrowRecord>& StageScript(const StageTable& table, int stageNo);

}  // namespace vorrel
