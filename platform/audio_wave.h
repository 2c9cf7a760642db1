// RIFF WAVE data held in memory: the checks the DirectMusic stand-in makes
// before it accepts bytes as a segment.  Every size and offset is checked
// against the data; anything odd is refused rather than read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// A 16-bit mono PCM RIFF WAVE named by a LIST INFO INAM chunk, the form the
// data set's clips take (the name is what the stand-in reports for a start).
std::vector<uint8_t> wave_build(const std::string& name, int sample_rate, const int16_t* samples,
                                size_t count);
// The bytes such a wave holds besides its samples.
uint32_t wave_overhead(const std::string& name);
