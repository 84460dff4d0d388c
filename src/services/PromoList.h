#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/IconObject.h"

namespace vorrel {

// An app that may take a free slot, with its chances (at least 1).
struct WeightedApp {
    IconObject icon;
    int weight;
};

// The cross-promotion list file, read. Lines end at a line feed; fields are split at single
// spaces. A line of this game's own app, or with fewer than five fields, is not kept. The first
// kept line takes the first slot; every later one needs a sixth field, its weight, a decimal
// integer (white space around it allowed). A later line without a readable weight is skipped
// with a note and the rest of the list is still used.
struct PromoList {
    // The list is refused above this size.
    static constexpr size_t MAX_BYTES = 64 * 1024;
    // A display name is cut to this many characters: a slot's label shows some twenty, and a name
    // of thousands would only cost its fitting.
    static constexpr size_t MAX_NAME_CHARS = 64;

    std::optional<IconObject> first;
    std::vector<WeightedApp> weighted;  // weight 1 or more, in file order
    std::vector<std::string> skipped;   // one debug log line per skipped line
};

PromoList ParsePromoList(std::string_view text, std::string_view ownAppName);

// The line split into its fields: n spaces make n + 1 fields.
std::vector<std::string> SplitFields(std::string_view line);

}  // namespace vorrel
