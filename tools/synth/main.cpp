// Writes the game's sound clips as WAV files into the folder given on the command line: one for
// each clip the game names, from the recipe of that name, and nothing else.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "Recipes.h"
#include "Wav.h"
#include "services/SoundClips.h"

namespace {

const synth::Recipe* RecipeOf(std::string_view name) {
    const auto& recipes = synth::Recipes();
    const auto it =
        std::find_if(recipes.begin(), recipes.end(), [&](const synth::Recipe& r) { return r.name == name; });
    return it == recipes.end() ? nullptr : &*it;
}

bool Listed(std::string_view name) {
    return std::find(std::begin(vorrel::SOUND_CLIPS), std::end(vorrel::SOUND_CLIPS), name) !=
           std::end(vorrel::SOUND_CLIPS);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth OUTPUT_DIR\n";
        return 2;
    }
    for (const synth::Recipe& recipe : synth::Recipes()) {
        if (!Listed(recipe.name)) {
            std::cerr << "synth: the recipe " << recipe.name
                      << " is no clip of the game (services/SoundClips.h)\n";
            return 1;
        }
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "synth: cannot create " << dir << ": " << error.message() << '\n';
        return 1;
    }
    // The game loads every clip of the folder: one left from an older list would be loaded too.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.path().extension() == ".wav" && !Listed(entry.path().stem().string()))
            std::filesystem::remove(entry.path(), error);
    for (const char* name : vorrel::SOUND_CLIPS) {
        const synth::Recipe* recipe = RecipeOf(name);
        if (!recipe) {
            std::cerr << "synth: no recipe for the clip " << name << '\n';
            return 1;
        }
        const std::filesystem::path path = dir / (std::string(name) + ".wav");
        if (!synth::WriteWav(path, synth::Render(*recipe), recipe->rate)) {
            std::cerr << "synth: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
