// Scene and prefab files of any bytes: what cannot be built is logged and refused, what can is
// loaded and runs a few frames, and nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "support/BareEngine.h"

namespace {

// An asset folder of our own holding the input as both the scene and the prefab "Fuzz".
class FuzzAssets {
  public:
    FuzzAssets()
        : dir_(std::filesystem::temp_directory_path() / ("vorrel-fuzz-scene-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
    }
    ~FuzzAssets() { std::filesystem::remove_all(dir_); }

    void Write(const uint8_t* data, size_t size) const {
        for (const char* file : {"scenes/Fuzz.json", "prefabs/Fuzz.json"})
            std::ofstream(dir_ / file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    }
    std::string Dir() const { return dir_.string(); }

  private:
    std::filesystem::path dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzAssets assets;
    assets.Write(data, size);

    engine::BareEngine bare(assets.Dir());
    engine::Engine& game = bare.Get();
    if (!game.Boot("Fuzz")) return 0;
    game.GetWorld().Instantiate("Fuzz", {0.5f, -0.5f, 0}, 30);
    for (int frame = 0; frame < 3; ++frame) game.RunFrame({});
    return 0;
}
