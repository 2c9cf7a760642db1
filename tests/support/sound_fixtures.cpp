/*
 * Builds WAVE clips of a chosen length or byte size for sound tests, and a temporary folder on
 * disk that holds them until its object goes.
 */
#include "tests/support/sound_fixtures.h"

#include "platform/audio_wave.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace sound_fixtures {
namespace {
// A quiet ramp: content is irrelevant, only the length matters.
std::vector<uint8_t> build(const std::string& name, const uint32_t data_bytes, const int sample_rate) {
  // An odd data_bytes loses its last byte: 5 bytes make 2 samples.
  std::vector<int16_t> samples(data_bytes / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 37) & 0x3FF);
  return wave_build(name, sample_rate, samples.data(), samples.size());
}
} // namespace

std::vector<uint8_t> make_wave(const std::string& name, const int milliseconds, const int sample_rate) {
  // The product is taken in 64 bits before dividing: 22050 Hz for 500 ms gives 11025 frames, which
  // is 22050 data bytes.
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(sample_rate) * milliseconds / 1000);
  return build(name, frames * 2, sample_rate);
}

std::vector<uint8_t> make_wave_of_size(const std::string& name, const uint32_t total_size) {
  const uint32_t overhead = wave_overhead(name);
  // The size must be even and leave at least one sample after the name's fixed overhead, so the
  // data is a whole, non-empty count of 16-bit samples.
  if (total_size < overhead + 2 || total_size % 2 != 0) throw std::invalid_argument("bad wave size");
  return build(name, total_size - overhead, 22050);
}

TempFolder::TempFolder() {
  char pattern[] = "/tmp/wendmoor-sound-XXXXXX";
  // mkdtemp replaces the XXXXXX in place and creates the folder.
  const char* const made = mkdtemp(pattern);
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = made;
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

void TempFolder::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path full = std::filesystem::path(m_path) / relative;
  std::filesystem::create_directories(full.parent_path());
  FILE* const file = std::fopen(full.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + full.string());
  // An empty byte vector still leaves an empty file.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

} // namespace sound_fixtures
