/*
 * Sounds are made by mixing into a Clip's float samples. tone, voice and noise each add an
 * enveloped signal from a start frame and stop at the clip's end, and knock layers two tones and a
 * noise burst. After mixing, limit_peak scales the whole clip, and wave turns it into 16-bit
 * samples wrapped by wave_build, cut or padded to an exact file size when one is given. Noise
 * comes from a seeded generator, so each seed always gives the same sound.
 */
#include "tools/mkdata/sounds_synth.h"

#include "platform/audio_wave.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {
constexpr double PI = 3.14159265358979323846;

// A small deterministic noise source (the data set must come out the same every build).
struct NoiseSource {
  uint32_t state;
  float next() {
    // Linear congruential step. Bits 8..23 of the state (0..65535) map to -1.0 up to just under
    // 1.0, since they are divided by 32768 and then 1 is taken away.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 32768.0f - 1.0f;
  }
};

// Rounds to the nearest frame: 0.004 s at 22050 Hz is 88.2, so 88 frames.
int frame_of(const double seconds) { return static_cast<int>(std::lround(seconds * SYNTH_RATE)); }
} // namespace

void Clip::tone(const double start_s, const double length_s, const double from_hz, const double to_hz,
                const double level, const double decay_per_s) {
  const int first = frame_of(start_s);
  const int count = frame_of(length_s);
  const double attack = 0.004;
  double phase = 0.0;
  // The bound cuts a tone that would run past the clip's end instead of writing beyond the buffer.
  for (int i = 0; i < count && first + i < frames(); ++i) {
    const double t = static_cast<double>(i) / SYNTH_RATE;
    // Linear glide over count frames: a 500 to 1000 Hz tone is at 750 Hz halfway through.
    const double hz = from_hz + (to_hz - from_hz) * (static_cast<double>(i) / count);
    phase += 2.0 * PI * hz / SYNTH_RATE;
    // A linear 4 ms attack, an exponential decay, and a linear fade over the last 10 ms (220.5
    // frames) so the tone ends without a click.
    const double envelope = std::min(1.0, t / attack) * std::exp(-decay_per_s * t) *
                            std::min(1.0, static_cast<double>(count - i) / (0.01 * SYNTH_RATE));
    at(first + i) += static_cast<float>(level * envelope * std::sin(phase));
  }
}

void Clip::voice(const double start_s, const double length_s, const double from_hz, const double to_hz,
                 const double level, const double brightness) {
  const int first = frame_of(start_s);
  const int count = frame_of(length_s);
  double phase = 0.0;
  for (int i = 0; i < count && first + i < frames(); ++i) {
    const double position = static_cast<double>(i) / count;
    const double hz = from_hz + (to_hz - from_hz) * position;
    phase += 2.0 * PI * hz / SYNTH_RATE;
    double sample = 0.0;
    for (int harmonic = 1; harmonic <= 12; ++harmonic) {
      // A band around the vowel's formant gives the buzz a spoken colour.
      const double formant = 700.0 + 900.0 * brightness;
      // Gaussian weight 600 Hz wide around the formant. Brightness 0.2 puts the formant at 880 Hz,
      // so a harmonic at 880 Hz keeps full weight and one at 1480 Hz keeps e^-1. The 1/harmonic
      // factor then tilts the spectrum down.
      const double distance = (harmonic * hz - formant) / 600.0;
      sample += std::sin(harmonic * phase) * std::exp(-distance * distance) / harmonic;
    }
    // A half-sine over the whole call, with a ±20% tremolo of five cycles per call, whatever its
    // length.
    const double envelope = std::sin(PI * position) * (0.8 + 0.2 * std::sin(2.0 * PI * 5.0 * position));
    at(first + i) += static_cast<float>(level * envelope * sample);
  }
}

void Clip::noise(const double start_s, const double attack_s, const double hold_s, const double release_s,
                 const double level, const double smoothing, const uint32_t seed) {
  NoiseSource source{seed};
  const int first = frame_of(start_s);
  // At least one frame each, so the divisions in the loop below never divide by zero.
  const int attack = std::max(1, frame_of(attack_s));
  const int hold = frame_of(hold_s);
  const int release = std::max(1, frame_of(release_s));
  float smoothed = 0.0f;
  for (int i = 0; i < attack + hold + release && first + i < frames(); ++i) {
    double envelope = 1.0;
    if (i < attack)
      envelope = static_cast<double>(i) / attack;
    else if (i >= attack + hold)
      envelope = 1.0 - static_cast<double>(i - attack - hold) / release;
    // One-pole low-pass. Smoothing 0 passes the noise unchanged. The (1 + 2·smoothing) factor
    // makes up some of the lost level, for example ×2.8 at smoothing 0.9.
    smoothed = static_cast<float>(smoothing * smoothed + (1.0 - smoothing) * source.next());
    at(first + i) += static_cast<float>(level * envelope * smoothed * (1.0 + 2.0 * smoothing));
  }
}

void Clip::knock(const double start_s, const double pitch_hz, const double level, const double decay_per_s,
                 const uint32_t seed) {
  // Parts scaled so that a knock at level 1 stays below full scale.
  tone(start_s, 0.25, pitch_hz * 1.4, pitch_hz, level * 0.55, decay_per_s);
  tone(start_s, 0.12, pitch_hz * 3.1, pitch_hz * 2.9, level * 0.18, decay_per_s * 2.0);
  noise(start_s, 0.0005, 0.002, 0.012, level * 0.25, 0.2, seed);
}

void Clip::limit_peak(const double peak) {
  float highest = 0.0f;
  for (const float v : m_samples) highest = std::max(highest, std::fabs(v));
  // Only ever scales down, so a quiet clip keeps its level.
  if (highest <= peak) return;
  const float gain = static_cast<float>(peak) / highest;
  for (float& v : m_samples) v *= gain;
}

uint32_t Clip::overhead(const std::string& name) { return wave_overhead(name); }

int frames_for_size(const std::string& name, const uint32_t total_size) {
  // Two bytes per 16-bit mono frame, and integer division drops an odd leftover byte.
  return static_cast<int>((total_size - Clip::overhead(name)) / 2);
}

std::vector<uint8_t> Clip::wave(const std::string& name, const uint32_t total_size) const {
  const uint32_t frames_out =
      total_size == 0 ? static_cast<uint32_t>(frames()) : (total_size - overhead(name)) / 2;
  std::vector<int16_t> samples(frames_out);
  for (uint32_t i = 0; i < frames_out; ++i) {
    const float sample = i < static_cast<uint32_t>(frames()) ? m_samples[i] : 0.0f;
    // Clamped to ±1, then scaled to ±32000.
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32000.0f));
  }
  return wave_build(name, SYNTH_RATE, samples.data(), samples.size());
}

} // namespace mkdata
