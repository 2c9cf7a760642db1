// A user folder of the test's own: HOME points at a fresh temporary folder
// (with no XDG documents folder set), init_user_folder has built the folder
// under its Documents, and the object leaves no user folder behind.  Given a
// home folder instead, it uses that one and leaves it as it is (a player's
// folder that another run of the program made).
#pragma once

#include "tests/support/scratch_files.h"

#include <cstddef>
#include <optional>
#include <string>

namespace test_support {

class ScopedUserFolder {
public:
  explicit ScopedUserFolder(const char* home = nullptr);
  ~ScopedUserFolder();
  ScopedUserFolder(const ScopedUserFolder&) = delete;
  ScopedUserFolder& operator=(const ScopedUserFolder&) = delete;

  const std::string& home() const { return m_homePath; }
  // The user folder as a host path ending with '/'.
  const std::string& host() const { return m_host; }
  std::string at(const std::string& name) const { return m_host + name; }

private:
  std::optional<ScratchFolder> m_scratch; // the fresh home, when none was given
  std::string m_homePath;
  ScopedEnv m_homeEnv;
  ScopedEnv m_xdg;
  std::string m_host;
};

// The menu manager made and initialised once, so that its timed messages
// (what the save code tells the player) can be read back.
void front_end_messages_ready();

// Makes every file write of this process larger than the limit fail part
// way, as a full disk would, until the object goes.
class ScopedFileSizeLimit {
public:
  explicit ScopedFileSizeLimit(std::size_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
  unsigned long long m_soft = 0, m_hard = 0;
  void (*m_oldHandler)(int) = nullptr;
};

} // namespace test_support
