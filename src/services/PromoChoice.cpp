/*
 * Picks a random app by weight among those not shown yet. ChooseUnshown gathers the candidates and
 * their total weight, UniformBelow draws a number below that total, and a walk over the candidates
 * finds whose share it falls in.
 */
#include "services/PromoChoice.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vorrel {

namespace {

constexpr int kChunkBits = 30;

// Uniform in [0, n), for totals of many large weights beyond one int draw.
uint64_t UniformBelow(engine::Random& random, uint64_t n) {
    // One draw is enough here. n must not be 0, which the caller rules out, since the remainder
    // below divides by it.
    if (n <= static_cast<uint64_t>(INT_MAX))
        return static_cast<uint64_t>(random.Range(0, static_cast<int>(n)));
    constexpr uint64_t span = uint64_t{1} << (2 * kChunkBits);
    // Draws at or above the largest multiple of n are thrown away: with a span of 16 and n = 6 the
    // limit is 12, so each remainder comes from exactly two draws.
    const uint64_t limit = span - span % n;  // below it every remainder is equally likely
    for (;;) {
        const auto high = static_cast<uint64_t>(random.Range(0, 1 << kChunkBits));
        const auto low = static_cast<uint64_t>(random.Range(0, 1 << kChunkBits));
        const uint64_t draw = (high << kChunkBits) | low;
        if (draw < limit) return draw % n;
    }
}

}  // namespace

std::optional<size_t> ChooseUnshown(const std::vector<WeightedApp>& apps,
                                    const std::vector<IconObject>& shown, engine::Random& random) {
    const auto isShown = [&](const WeightedApp& app) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const IconObject& s) { return s.GetAppId() == app.icon.GetAppId(); });
    };
    std::vector<size_t> open;
    uint64_t total = 0;
    for (size_t i = 0; i < apps.size(); ++i) {
        // A negative weight would become a huge number in the unsigned total.
        if (apps[i].weight < 1 || isShown(apps[i])) continue;
        open.push_back(i);
        total += static_cast<uint64_t>(apps[i].weight);
    }
    if (total == 0) return std::nullopt;
    uint64_t draw = UniformBelow(random, total);
    // Weights 2, 3 and 5 with a draw of 4: 4 is past the first, leaving 2, which is below 3, so
    // the second is chosen. The result indexes apps, not open.
    for (const size_t i : open) {
        const auto weight = static_cast<uint64_t>(apps[i].weight);
        if (draw < weight) return i;
        draw -= weight;
    }
    return std::nullopt;
}

}  // namespace vorrel
