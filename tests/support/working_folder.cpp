/*
 * Changes the working folder while the object lives; a bad folder throws from the constructor,
 * while restoring ignores errors.
 */
#include "tests/support/working_folder.h"

#include <filesystem>

namespace test_support {

ScopedWorkingFolder::ScopedWorkingFolder(const std::string& folder)
    : m_previous(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
  std::error_code error;
  std::filesystem::current_path(m_previous, error);
}

} // namespace test_support
