// Runs a test in its own working folder, so that files the game writes there
// (Control.inf, user.ini) do not meet those of tests running beside it.
#pragma once

#include <string>

namespace test_support {

class ScopedWorkingFolder {
public:
  // Changes into the folder (an absolute host path) until the object goes.
  explicit ScopedWorkingFolder(const std::string& folder);
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
  std::string m_previous;
};

} // namespace test_support
