// Writes the game's sound effects as WAV files into the folder given on the command line.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "Recipes.h"
#include "Wav.h"

// Exits with 2 on wrong usage and 1 on the first failure, which leaves the files written before it
// in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // Creates missing parents too, and a folder that already exists is no error, so the tool can
    // be rerun; WriteWav then replaces files of the same name.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "synth: cannot create " << dir << ": " << error.message() << '\n';
        return 1;
    }
    for (const synth::Recipe& recipe : synth::Recipes()) {
        const std::filesystem::path path = dir / (std::string(recipe.name) + ".wav");
        if (!synth::WriteWav(path, synth::Render(recipe))) {
            std::cerr << "synth: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
