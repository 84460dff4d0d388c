#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/io/Random.h"
#include "services/IconObject.h"
#include "services/PromoList.h"

namespace vorrel {

// An app of the list whose key no shown icon has, chosen with chances in proportion to its
// weight (as if each app stood in the list once per unit of weight); none when every app of the
// list is shown already.
std::optional<size_t> ChooseUnshown(const std::vector<WeightedApp>& apps,
                                    const std::vector<IconObject>& shown, engine::Random& random);

}  // namespace vorrel
