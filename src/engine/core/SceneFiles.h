#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Log;

// The scene and prefab files of the asset folder: scenes/NAME.json and prefabs/NAME.json, read as
// JSON objects. Prefabs are read once and kept.
class SceneFiles {
  public:
    SceneFiles(std::string assetDir, Log& log) : assetDir_(std::move(assetDir)), log_(log) {}

    const std::string& AssetDir() const { return assetDir_; }
    // Screens that share one scene file ("Stage7" -> "Stage").
    void AddSceneAlias(const std::string& sceneName, const std::string& fileName);
    bool SceneExists(const std::string& name) const;
    // False, with a log line, when the file cannot be read or is not a JSON object.
    bool ReadScene(const std::string& name, nlohmann::json& out) const;
    // Null, with a log line, when there is no such prefab or it cannot be read.
    const nlohmann::json* Prefab(const std::string& name);

  private:
    std::string ScenePath(const std::string& name) const;
    bool ReadJson(const std::string& path, nlohmann::json& out) const;

    std::string assetDir_;
    Log& log_;
    std::map<std::string, std::string> sceneAliases_;
    std::map<std::string, nlohmann::json> prefabs_;
};

}  // namespace engine
