#include "tests/support/sound_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace sound_fixtures {
namespace {
void put32(std::vector<uint8_t>* const out, const uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void put16(std::vector<uint8_t>* const out, const uint16_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}
void put_tag(std::vector<uint8_t>* const out, const char* const tag) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> build(const std::string& name, const uint32_t data_bytes, const int sample_rate) {
  std::string text = name;
  text.push_back('\0');
  if (text.size() % 2 != 0) text.push_back('\0');
  const uint32_t list_bytes = 4 + 8 + static_cast<uint32_t>(text.size());
  std::vector<uint8_t> out;
  out.reserve(64 + text.size() + data_bytes);
  put_tag(&out, "RIFF");
  put32(&out, 4 + (8 + 16) + (8 + list_bytes) + (8 + data_bytes));
  put_tag(&out, "WAVE");
  put_tag(&out, "fmt ");
  put32(&out, 16);
  put16(&out, 1);
  put16(&out, 1);
  put32(&out, static_cast<uint32_t>(sample_rate));
  put32(&out, static_cast<uint32_t>(sample_rate) * 2);
  put16(&out, 2);
  put16(&out, 16);
  put_tag(&out, "LIST");
  put32(&out, list_bytes);
  put_tag(&out, "INFO");
  put_tag(&out, "INAM");
  put32(&out, static_cast<uint32_t>(text.size()));
  for (const char ch : text) out.push_back(static_cast<uint8_t>(ch));
  put_tag(&out, "data");
  put32(&out, data_bytes);
  // A quiet ramp: content is irrelevant, only the length matters.
  for (uint32_t i = 0; i < data_bytes / 2; ++i) put16(&out, static_cast<uint16_t>((i * 37) & 0x3FF));
  return out;
}
} // namespace

std::vector<uint8_t> make_wave(const std::string& name, const int milliseconds, const int sample_rate) {
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(sample_rate) * milliseconds / 1000);
  return build(name, frames * 2, sample_rate);
}

std::vector<uint8_t> make_wave_of_size(const std::string& name, const uint32_t total_size) {
  const std::vector<uint8_t> empty = build(name, 0, 22050);
  if (total_size < empty.size() + 2 || total_size % 2 != 0) throw std::invalid_argument("bad wave size");
  return build(name, total_size - static_cast<uint32_t>(empty.size()), 22050);
}

TempFolder::TempFolder() {
  char pattern[] = "/tmp/wendmoor-sound-XXXXXX";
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
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

} // namespace sound_fixtures
