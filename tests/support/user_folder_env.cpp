/*
 * Points HOME at a fresh or given folder while a ScopedUserFolder lives, and builds the game's
 * user folder there. It also initialises the menu manager once per process, and caps file size to
 * act as a full disk.
 */
#include "tests/support/user_folder_env.h"

#include "frontend/menu_manager.h"
#include "match/user_folder.h"

#include <sys/resource.h>

#include <csignal>

namespace test_support {

namespace {
// The given home, or a fresh one made in scratch.
std::string home_folder(std::optional<ScratchFolder>& scratch, const char* const home) {
  // m_scratch is declared before m_homePath, so it is already constructed when this call fills it.
  if (home != nullptr) return home;
  scratch.emplace("user_home", true);
  return scratch->path();
}
} // namespace

ScopedUserFolder::ScopedUserFolder(const char* const home)
    : m_homePath(home_folder(m_scratch, home)), m_homeEnv("HOME", m_homePath.c_str()),
      m_xdg("XDG_DOCUMENTS_DIR", nullptr) {
  // This runs only after the two ScopedEnv members have set HOME and unset XDG_DOCUMENTS_DIR.
  init_user_folder();
  m_host = m_homePath + "/Documents/Calvenor/Wendmoor/User/";
}

ScopedUserFolder::~ScopedUserFolder() { user_folder[0] = '\0'; }

void front_end_messages_ready() {
  static const bool ready = [] {
    MenuMgr()->Init();
    return true;
  }();
  (void)ready;
}

ScopedFileSizeLimit::ScopedFileSizeLimit(const std::size_t bytes) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  m_soft = saved.rlim_cur;
  m_hard = saved.rlim_max;
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit saved{};
  saved.rlim_cur = m_soft;
  saved.rlim_max = m_hard;
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace test_support
