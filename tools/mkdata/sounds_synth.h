// Sound synthesis for the data builder: short generated clips (tones, clicks,
// knocks, noise bursts and swells) as 16-bit mono RIFF WAVE data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkdata {

inline constexpr int SYNTH_RATE = 22050; // frames per second of every generated clip

// Samples in -1..1, mixed into by the generators below.
class Clip {
public:
  explicit Clip(int frames) : m_samples(static_cast<size_t>(frames), 0.0f) {}
  int frames() const { return static_cast<int>(m_samples.size()); }
  float& at(int frame) { return m_samples[static_cast<size_t>(frame)]; }

  // A sine tone gliding from one frequency to another, with an attack and an exponential decay.
  void tone(double start_s, double length_s, double from_hz, double to_hz, double level, double decay_per_s);
  // A sum of harmonics of a gliding pitch, shaped by a vowel-like band: a voiced call.
  void voice(double start_s, double length_s, double from_hz, double to_hz, double level, double brightness);
  // Noise: low-passed by smoothing (0 none .. 0.99 dull), attack then hold then release.
  void noise(double start_s, double attack_s, double hold_s, double release_s, double level, double smoothing,
             uint32_t seed);
  // A knock: a decaying low thump and a short bright click, as wood on leather.
  void knock(double start_s, double pitch_hz, double level, double decay_per_s, uint32_t seed);
  // Scales the whole clip down, if need be, so that no sample lies above `peak`.
  void limit_peak(double peak);

  // 16-bit mono RIFF WAVE, named by a LIST INFO INAM chunk.  When total_size
  // is given the clip is cut or padded with silence so the file has exactly
  // that many bytes (even, and at least the header).
  std::vector<uint8_t> wave(const std::string& name, uint32_t total_size = 0) const;

  // Bytes of a clip's WAVE wrapping apart from its samples.
  static uint32_t overhead(const std::string& name);

private:
  std::vector<float> m_samples;
};

// Frames of a clip whose WAVE file is exactly total_size bytes.
int frames_for_size(const std::string& name, uint32_t total_size);

} // namespace mkdata
