/*
 * Keeps integers in a map, or passes writes to an inner store and traces them.
 */
#include "engine/io/Store.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace engine {

int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    // The default is not stored, so HasKey stays false.
    return it == values_.end() ? defaultValue : it->second;
}

void TracedStore::SetInt(const std::string& key, int32_t value) {
    inner_.SetInt(key, value);
    trace_.Event("store", {{"key", key}, {"value", value}});
}

}  // namespace engine
