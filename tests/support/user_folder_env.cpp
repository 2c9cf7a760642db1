#include "tests/support/user_folder_env.h"

#include "frontend/menu_manager.h"
#include "match/user_folder.h"

#include <sys/resource.h>

#include <csignal>

namespace test_support {

ScopedUserFolder::ScopedUserFolder()
    : m_home("user_home", true), m_homeEnv("HOME", m_home.path().c_str()),
      m_xdg("XDG_DOCUMENTS_DIR", nullptr) {
  init_user_folder();
  m_host = m_home.path() + "/Documents/Calvenor/Wendmoor/User/";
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
