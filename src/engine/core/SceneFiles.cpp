/*
 * Turns scene and prefab names into paths under the asset folder and reads them as JSON objects.
 * Scene names pass through the alias table first and are read anew each time, while prefabs are
 * kept in a map after the first successful read.
 */
#include "engine/core/SceneFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Scene and prefab names are plain identifiers; anything else cannot name a file of ours.
bool PlainName(const std::string& name) {
    // With no dots or slashes allowed, a name like "../x" cannot lead out of the folder.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

void SceneFiles::AddSceneAlias(const std::string& sceneName, const std::string& fileName) {
    sceneAliases_[sceneName] = fileName;
}

std::string SceneFiles::ScenePath(const std::string& name) const {
    const auto alias = sceneAliases_.find(name);
    const std::string& file = alias == sceneAliases_.end() ? name : alias->second;
    // Checked after the alias is applied, so alias targets obey the same rule. An empty path means
    // the name was refused.
    if (!PlainName(file)) return {};
    return assetDir_ + "/scenes/" + file + ".json";
}

bool SceneFiles::SceneExists(const std::string& name) const {
    const std::string path = ScenePath(name);
    return !path.empty() && std::ifstream(path).good();
}

bool SceneFiles::ReadScene(const std::string& name, nlohmann::json& out) const {
    return ReadJson(ScenePath(name), out);
}

bool SceneFiles::ReadJson(const std::string& path, nlohmann::json& out) const {
    std::ifstream in(path);
    if (!in) {
        log_.Write("Cannot read " + path);
        return false;
    }
    // Exceptions are turned off, so bad input gives a discarded value. On failure `out` has
    // already been overwritten.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        log_.Write("Malformed JSON in " + path);
        return false;
    }
    return true;
}

const nlohmann::json* SceneFiles::Prefab(const std::string& name) {
    if (const auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    nlohmann::json file;
    if (!PlainName(name) || !ReadJson(assetDir_ + "/prefabs/" + name + ".json", file)) return nullptr;
    // Map entries do not move when others are added, so returned pointers stay valid. Failures are
    // not kept, and the next request tries the file again.
    return &(prefabs_[name] = std::move(file));
}

}  // namespace engine
