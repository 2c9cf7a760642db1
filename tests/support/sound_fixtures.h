// Sound test helpers: WAVE clips made in memory, and a sound root folder
// on disk that the engine's load thread reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_fixtures {

// A 16-bit mono PCM RIFF WAVE of the given length, named by a LIST INFO INAM
// chunk (which the DirectMusic stand-in reports for each segment start).
std::vector<uint8_t> make_wave(const std::string& name, int milliseconds, int sample_rate = 22050);

// A WAVE of exactly total_size bytes (even, at least 80), named as above.
std::vector<uint8_t> make_wave_of_size(const std::string& name, uint32_t total_size);

// A fresh temporary folder (removed by the destructor).
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return m_path; } // ends without '/'
  // Writes bytes to a path below the folder (forward slashes), making folders.
  void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
  std::string m_path;
};

} // namespace sound_fixtures
