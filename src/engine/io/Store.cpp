#include "engine/io/Store.h"

namespace engine {

int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

}  // namespace engine
