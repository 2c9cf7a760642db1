// Scratch folders, environment overrides and whole-file helpers for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A fresh folder, removed with everything in it when the object goes.  By
// default it lies in the working folder (so game paths can name it relatively);
// with absolute = true it lies under the system's temporary folder.
class ScratchFolder {
public:
  explicit ScratchFolder(const char* tag, bool absolute = false);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder as given to the host (relative to the working folder, or absolute).
  const std::string& path() const { return m_path; }
  // path() + "/" + name.
  std::string at(const std::string& name) const;

private:
  std::string m_path;
};

// Sets (or with null, unsets) an environment variable until the object goes.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string m_name;
  std::string m_old;
  bool m_bHadOld;
};

// An uncompressed 32-bit TGA of one colour (B, G, R, A bytes), rows bottom-up.
std::string solid_tga(int width, int height, uint32_t argb);
// Writes bytes to a host path, creating its folders; false on failure.
bool write_host_file(const std::string& path, const std::string& bytes);
// The whole file at a host path, or nullopt-like empty with ok = false.
std::string read_host_file(const std::string& path, bool* ok = nullptr);
// The whole file at a host path as bytes, read in one go (a byte-by-byte
// stream read is slow in the unoptimised tests); empty with ok = false when
// it cannot be read.
std::vector<uint8_t> read_host_bytes(const std::string& path, bool* ok = nullptr);
// Names in a host folder, sorted.
std::vector<std::string> list_host_folder(const std::string& path);

} // namespace test_support
