#include "platform/renderer_threads.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// LP_NUM_THREADS as the test found it, put back afterwards.
class RendererThreads : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* const value = std::getenv("LP_NUM_THREADS")) m_kept = value;
  }
  void TearDown() override {
    if (m_kept)
      setenv("LP_NUM_THREADS", m_kept->c_str(), 1);
    else
      unsetenv("LP_NUM_THREADS");
  }

private:
  std::optional<std::string> m_kept;
};

// The names of this process's threads whose name starts with the prefix.
std::vector<std::string> threads_named(const std::string& prefix) {
  std::vector<std::string> found;
  DIR* const tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return found;
  while (const dirent* const entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind(prefix, 0) == 0) found.push_back(name);
  }
  closedir(tasks);
  return found;
}

TEST_F(RendererThreads, NoneWhateverTheUserSet) {
  const char* const set[] = {nullptr, "0", "1", "8", "junk"};
  for (const char* const value : set) {
    if (value == nullptr)
      unsetenv("LP_NUM_THREADS");
    else
      setenv("LP_NUM_THREADS", value, 1);
    platform_choose_renderer_threads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "0") << (value ? value : "unset");
    EXPECT_EQ(platform_renderer_threads(), RENDERER_THREADS) << (value ? value : "unset");
  }
}

// A device made where the user asked for rasteriser threads still draws on
// the caller's thread: llvmpipe names its threads "llvmpipe-N".  In a process
// of its own, as the game starts: Mesa keeps the rasteriser of a process's
// first device, so a device made after another test's shows nothing.
TEST_F(RendererThreads, ADeviceStartsNoRasteriserThreadWhenTheUserAskedForSome) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("LP_NUM_THREADS", "2", 1);
        test_support::CTestDevice t;
        if (!t.Open(64, 64)) std::_Exit(2);
        for (int frame = 0; frame < 3; ++frame) {
          t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff204080u, 1.f, 0);
          t.device->Present(nullptr, nullptr, nullptr, nullptr);
        }
        if (t.Pixel(10, 10) != 0xff204080u) std::_Exit(3);
        for (const std::string& name : threads_named("llvmpipe-")) std::fprintf(stderr, "%s\n", name.c_str());
        std::_Exit(threads_named("llvmpipe-").empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "")
      << "exit 1: the rasteriser's threads are listed; 2: no device; 3: the frame was not drawn";
}

} // namespace
