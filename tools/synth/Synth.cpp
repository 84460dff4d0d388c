/*
 * Turns a recipe into samples by rendering each copy of each voice alone and summing the copies
 * into one buffer. That buffer then gets the recipe's overall envelope and its final peak. One
 * random generator, seeded from the recipe's name, serves the whole clip, so the order of draws is
 * part of the sound: an added or moved draw changes the random values that follow it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kPi = std::numbers::pi;

std::uint64_t SeedOf(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: each clip gets noise of its own
    for (unsigned char c : name) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

double RaisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0));
}

// `span` is the time of the last sample, so a clip's first and last samples are exactly silent.
double EnvelopeAt(const Envelope& env, double t, double span) {
    double level = env.attack > 0 ? RaisedCosine(t / env.attack) : 1;
    // The decay counts from the end of the attack: with a decay of 0.1, the level 0.1 s later is
    // 1/e, about 0.37.
    if (env.decay > 0 && t > env.attack) {
        level *= std::exp(-(t - env.attack) / env.decay);
    }
    if (env.release > 0) {
        level *= RaisedCosine((span - t) / env.release);
    }
    return level;
}

double GlideAt(const Glide& glide, double t, double length) {
    // Equal times give equal ratios: from 400 to 100 Hz passes 200 Hz halfway. Neither end may be
    // 0.
    return glide.from * std::pow(glide.to / glide.from, t / length);
}

double Wave(Source source, double phase) {
    if (source == Source::Triangle) {
        // The arcsine folds the phase into straight ramps within ±pi/2, and 2/pi scales them to
        // ±1; phase pi/4 gives 0.5.
        return 2 / kPi * std::asin(std::sin(phase));
    }
    return std::sin(phase);
}

// Band-pass with 0 dB peak gain (RBJ cookbook); the coefficients follow a moving centre every sample.
class BandPass {
  public:
    double Process(double x, double centre, double q, int rate) {
        // The cap keeps the centre below half the rate when a glide or jitter pushes it up: 19845
        // Hz at 44100.
        double w0 = 2 * kPi * std::min(centre, 0.45 * rate) / rate;
        double alpha = std::sin(w0) / (2 * q);
        double a0 = 1 + alpha;
        double y = (alpha * x - alpha * x2_ + 2 * std::cos(w0) * y1_ - (1 - alpha) * y2_) / a0;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void ScaleToPeak(std::vector<double>& samples, double peak) {
    double highest = 0;
    for (double s : samples) {
        highest = std::max(highest, std::abs(s));
    }
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (highest > 0) {
        for (double& s : samples) {
            s *= peak / highest;
        }
    }
}

int SamplesOf(double seconds, int rate) {
    return static_cast<int>(std::lround(seconds * rate));
}

// One copy of a voice, its peak scaled to 1.
std::vector<double> RenderVoice(const Voice& voice, double pitchScale, Rng& rng, int rate) {
    std::vector<double> out(SamplesOf(voice.length, rate));
    double span = static_cast<double>(out.size() - 1) / rate;
    double phase = 0;
    double modPhase = 0;
    BandPass band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double hz = GlideAt(voice.pitch, t, voice.length) * pitchScale;
        double x;
        if (voice.source == Source::Noise) {
            x = voice.q > 0 ? band.Process(rng.Bipolar(), hz, voice.q, rate) : rng.Bipolar();
        } else {
            x = Wave(voice.source, phase + voice.fmIndex * std::sin(modPhase));
            // Phase is summed step by step because the pitch moves; computing it from the current
            // hz and t would bend the glide.
            phase += 2 * kPi * hz / rate;
            modPhase += 2 * kPi * hz * voice.fmRatio / rate;
        }
        out[i] = x * EnvelopeAt(voice.env, t, span);
    }
    ScaleToPeak(out, 1);
    return out;
}

double EndOf(const Voice& voice) {
    // Counts the whole spread, so the clip's length does not depend on the random starts.
    return voice.start + voice.scatter.spread + voice.length;
}

}  // namespace

double Rng::Uniform() {
    // splitmix64: tiny, and its output does not depend on the standard library's distributions.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53 and
    // never 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::vector<double> Render(const Recipe& recipe) {
    double length = 0;
    for (const Voice& voice : recipe.voices) {
        length = std::max(length, EndOf(voice));
    }
    const int rate = recipe.rate;
    std::vector<double> mix(SamplesOf(length, rate));
    Rng rng(SeedOf(recipe.name));
    for (const Voice& voice : recipe.voices) {
        for (int copy = 0; copy < voice.scatter.count; ++copy) {
            double start = voice.start + voice.scatter.spread * rng.Uniform();
            double pitchScale = 1 + voice.scatter.pitchJitter * rng.Bipolar();
            double gain = voice.gain * (1 - voice.scatter.gainJitter * rng.Uniform());
            std::vector<double> part = RenderVoice(voice, pitchScale, rng, rate);
            std::size_t offset = SamplesOf(start, rate);
            // Start and length are rounded separately, so a copy can overrun by a sample: 1.5 +
            // 1.5 samples round to 2 + 2, but the mix holds 3.
            for (std::size_t i = 0; i < part.size() && offset + i < mix.size(); ++i) {
                mix[offset + i] += gain * part[i];
            }
        }
    }
    double span = static_cast<double>(mix.size() - 1) / rate;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] *= EnvelopeAt(recipe.shape, static_cast<double>(i) / rate, span);
    }
    // Comes after the shape, which may lower the peak; voice gains therefore only set the balance
    // between voices.
    ScaleToPeak(mix, kPeak);
    return mix;
}

}  // namespace synth
