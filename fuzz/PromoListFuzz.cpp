// Cross-promotion lists of any bytes, as a server might send them: read line by line, then the
// title screen's four slots filled by weight. Every chosen app is one of the list, none twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/io/Random.h"
#include "services/PromoChoice.h"
#include "services/PromoList.h"

namespace {
constexpr size_t kSlots = 4;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vorrel::PromoList list = vorrel::ParsePromoList(text, "vorrel");
    std::vector<vorrel::IconObject> shown;
    if (list.first) shown.push_back(*list.first);
    engine::Random random(size);
    while (shown.size() < kSlots) {
        const auto chosen = vorrel::ChooseUnshown(list.weighted, shown, random);
        if (!chosen) break;
        if (*chosen >= list.weighted.size()) std::abort();
        const vorrel::IconObject& icon = list.weighted[*chosen].icon;
        for (const vorrel::IconObject& s : shown)
            if (s.GetAppId() == icon.GetAppId()) std::abort();
        shown.push_back(icon);
    }
    return 0;
}
