/*
 * Helpers for files on the host: a scratch folder that lasts as long as its object, an environment
 * variable set for a scope and then restored, a one-colour TGA image built in memory, and calls
 * that read, write and list whole files. Filesystem errors become false or empty results, or are
 * ignored, and are not thrown.
 */
#include "tests/support/scratch_files.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace test_support {
namespace {
std::atomic<int> g_counter{0};
}

ScratchFolder::ScratchFolder(const char* const tag, const bool absolute) {
  // The process id and a per-process atomic counter keep names apart across parallel test
  // processes and across folders made in one process, e.g. scratch_<tag>_4211_0 and then
  // scratch_<tag>_4211_1.
  const std::string name =
      std::string("scratch_") + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++);
  m_path = absolute ? (std::filesystem::temp_directory_path() / name).string() : name;
  std::error_code error;
  // Anything left under the name by an earlier run is removed first; errors are ignored, so the
  // folder may still be missing afterwards.
  std::filesystem::remove_all(m_path, error);
  std::filesystem::create_directories(m_path, error);
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

std::string ScratchFolder::at(const std::string& name) const { return m_path + "/" + name; }

ScopedEnv::ScopedEnv(const char* const name, const char* const value) : m_name(name) {
  const char* const old = std::getenv(name);
  m_bHadOld = old != nullptr;
  // The old value is copied now, because later setenv calls may change the string that getenv
  // returned.
  if (m_bHadOld) m_old = old;
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (m_bHadOld) {
    ::setenv(m_name.c_str(), m_old.c_str(), 1);
  } else {
    ::unsetenv(m_name.c_str());
  }
}

std::string solid_tga(const int width, const int height, const uint32_t argb) {
  std::string bytes(18, '\0');
  // Header type 2 is uncompressed true-colour; bytes 16 and 17 give 32 bits a pixel with 8 of them
  // alpha, and the cleared origin bit puts rows bottom-up.
  bytes[2] = 2;
  bytes[12] = static_cast<char>(width & 255);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 255);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 8;
  // Each pixel is argb's four bytes in host order, which is B, G, R, A on a little-endian machine.
  for (int i = 0; i < width * height; ++i) bytes.append(reinterpret_cast<const char*>(&argb), 4);
  return bytes;
}

bool write_host_file(const std::string& path, const std::string& bytes) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string read_host_file(const std::string& path, bool* const ok) {
  std::ifstream in(path, std::ios::binary);
  if (ok != nullptr) *ok = static_cast<bool>(in);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<uint8_t> read_host_bytes(const std::string& path, bool* const ok) {
  std::vector<uint8_t> bytes;
  // Opening at the end makes tellg return the file's size, so the whole file is read in one call
  // after seeking back.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  bool read = static_cast<bool>(in);
  if (read) {
    const std::streamoff size = in.tellg();
    read = size >= 0;
    if (read) {
      bytes.resize(static_cast<size_t>(size));
      in.seekg(0);
      read = static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
    }
  }
  // Any failure leaves no partial bytes behind.
  if (!read) bytes.clear();
  if (ok != nullptr) *ok = read;
  return bytes;
}

std::vector<std::string> list_host_folder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace test_support
