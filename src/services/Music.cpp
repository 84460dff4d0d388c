#include "services/Music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "services/SoundClips.h"

namespace vorrel {

namespace {

// One instrument's line: a token an eighth note, bars split by "|" for the reader. A note is its
// name and octave ("F#4", "Bb3"); a drum hits at "x", harder at "X"; "." rests.
struct Part {
    const char* clip;
    int base;  // the MIDI note the clip sounds; 0 for a drum
    float gain;
    std::string line;
};

struct Track {
    const char* name;
    double bpm;
    std::vector<Part> parts;
};

constexpr int A4 = 69, A2 = 45;
constexpr float ACCENT = 1.0f, TAP = 0.6f;

std::string Twice(const std::string& bars) {
    return bars + " | " + bars;
}

// The MIDI note of "C#5"; -1 when the token is none.
int MidiOf(const std::string& token) {
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
    int note = steps[token[0] - 'A'];
    std::size_t at = 1;
    if (token[at] == '#')
        ++note, ++at;
    else if (token[at] == 'b')
        --note, ++at;
    if (at >= token.size()) return -1;
    return 12 * (std::stoi(token.substr(at)) + 1) + note;
}

const std::vector<Track>& Tracks() {
    static const std::vector<Track> tracks = {
        // Morning: D major pentatonic, unhurried; a koto rippling, a flute above it.
        {"morning",
         92,
         {{CLIP_KOTO, A4, 0.34f,
           Twice("D4 A4 D5 E5 F#5 E5 D5 A4 | B3 F#4 B4 D5 E5 D5 B4 F#4 | G3 D4 G4 A4 B4 A4 G4 D4 | "
                 "A3 E4 A4 B4 C#5 B4 A4 E4")},
          {CLIP_FLUTE, A4, 0.3f,
           "F#5 . . . . . E5 . | D5 . . . . . . . | B4 . . . D5 . . . | E5 . . . . . . . | "
           "A5 . . . F#5 . . . | E5 . D5 . B4 . . . | D5 . . . E5 . . . | A4 . . . . . . ."},
          {CLIP_BASS, A2, 0.45f,
           Twice("D2 . . . A2 . . . | B1 . . . F#2 . . . | G1 . . . D2 . . . | A1 . . . E2 . . .")},
          {CLIP_BLOCK, 0, 0.16f,
           Twice(". . x . . . x . | . . x . . . x . | . . x . . . x . | . . x . . . x X")}}},
        // Day: A major pentatonic, driving, with drums.
        {"day",
         116,
         {{CLIP_KOTO, A4, 0.3f,
           Twice("A4 C#5 E5 A5 E5 C#5 E5 C#5 | F#4 A4 C#5 F#5 C#5 A4 C#5 A4 | D4 F#4 A4 D5 A4 F#4 A4 F#4 | "
                 "E4 G#4 B4 E5 B4 G#4 B4 G#4")},
          {CLIP_FLUTE, A4, 0.28f,
           "A5 . . . B5 . C#6 . | F#5 . . . . . E5 . | F#5 . E5 . C#5 . B4 . | E5 . . . . . . . | "
           "A5 . . . E6 . C#6 . | B5 . A5 . F#5 . . . | A5 . F#5 . E5 . C#5 . | B4 . . . E5 . . ."},
          {CLIP_BASS, A2, 0.45f,
           Twice(
               "A1 . A2 . A1 . E2 . | F#1 . F#2 . F#1 . C#2 . | D2 . D2 . D2 . A1 . | E2 . E2 . E2 . B1 .")},
          {CLIP_TAIKO, 0, 0.42f,
           Twice("X . . . x . . . | X . . . x . x . | X . . . x . . . | X . . . x . X x")},
          {CLIP_BLOCK, 0, 0.14f,
           Twice(". . x . . . x x | . . x . . . x x | . . x . . . x x | . . x . . x x x")}}},
        // Sunset: the in scale on E, slow and warm; the flute leads.
        {"sunset",
         80,
         {{CLIP_KOTO, A4, 0.28f,
           Twice("A3 E4 A4 B4 C5 B4 A4 E4 | F3 C4 F4 A4 C5 A4 F4 C4 | D4 A4 D5 E5 F5 E5 D5 A4 | "
                 "E3 B3 E4 F4 B4 F4 E4 B3")},
          {CLIP_FLUTE, A4, 0.34f,
           "E5 . . . . . F5 . | E5 . . . C5 . . . | D5 . . . . . E5 . | B4 . . . . . . . | "
           "A5 . . . . . F5 . | E5 . . . C5 . B4 . | A4 . . . . . B4 . | E4 . . . . . . ."},
          {CLIP_BASS, A2, 0.45f,
           Twice("A1 . . . E2 . . . | F1 . . . C2 . . . | D2 . . . A1 . . . | E2 . . . B1 . . .")},
          {CLIP_TAIKO, 0, 0.3f,
           Twice("x . . . . . . . | x . . . . . . . | x . . . . . . . | x . . . x . . .")}}},
        // Night: the in scale on D, sparse, over a drum like a heartbeat.
        {"night",
         70,
         {{CLIP_KOTO, A4, 0.32f,
           "D4 . A4 . Bb4 . A4 . | D5 . . . Eb5 . D5 . | G4 . . D4 . . Bb4 A4 | A4 . . . . . . . | "
           "D4 . A4 . Bb4 . A4 . | G4 . Bb4 . D5 . Eb5 . | D5 . . Bb4 . . A4 . | D4 . . . . . . ."},
          {CLIP_FLUTE, A4, 0.26f,
           "A4 . . . . . . . | Bb4 . . . . . A4 . | G4 . . . . . . . | . . . . . . . . | "
           "D5 . . . . . Eb5 . | D5 . . . Bb4 . . . | A4 . . . . . . . | . . . . . . . ."},
          {CLIP_BASS, A2, 0.45f,
           Twice("D2 . . . . . . . | D2 . . . . . A1 . | Bb1 . . . . . . . | A1 . . . . . . .")},
          {CLIP_TAIKO, 0, 0.4f,
           Twice("X . x . . . . . | X . x . . . . . | X . x . . . . . | X . x . . . . .")}}},
    };
    return tracks;
}

}  // namespace

engine::MusicLoop MusicLoopOf(const std::string& track) {
    engine::MusicLoop loop;
    loop.name = track;
    const auto& tracks = Tracks();
    const auto it =
        std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.name == track; });
    if (it == tracks.end()) return loop;
    const double eighth = 30 / it->bpm;
    long long steps = 0;
    for (const Part& part : it->parts) {
        std::istringstream tokens(part.line);
        long long step = 0;
        for (std::string token; tokens >> token;) {
            if (token == "|") continue;
            const double at = eighth * static_cast<double>(step++);
            if (token == "x" || token == "X") {
                loop.notes.push_back({at, part.clip, 1, part.gain * (token == "X" ? ACCENT : TAP)});
            } else if (const int midi = MidiOf(token); midi >= 0) {
                const auto pitch = static_cast<float>(std::exp2((midi - part.base) / 12.0));
                loop.notes.push_back({at, part.clip, pitch, part.gain});
            }
        }
        steps = std::max(steps, step);
    }
    loop.length = eighth * static_cast<double>(steps);
    return loop;
}

}  // namespace vorrel
