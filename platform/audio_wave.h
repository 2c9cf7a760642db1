// RIFF WAVE data held in memory: the checks the DirectMusic stand-in makes
// before it accepts bytes as a segment.  Every size and offset is checked
// against the data; anything odd is refused rather than read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct WaveInfo {
  int channels;       // 1 or 2
  int sample_rate;    // frames per second
  int bits;           // 8 or 16
  size_t data_offset; // first byte of the sample data
  size_t data_size;   // bytes of sample data
  std::string name;   // the LIST INFO INAM text, or empty
  double seconds() const { return static_cast<double>(data_size) / (channels * (bits / 8)) / sample_rate; }
};

// True when the bytes are a PCM RIFF WAVE the mixer can play; fills *info.
bool wave_parse(const uint8_t* data, size_t size, WaveInfo* info);
