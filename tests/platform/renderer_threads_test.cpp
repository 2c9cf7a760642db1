#include "platform/renderer_threads.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <dirent.h>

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
// the caller's thread: llvmpipe names its threads "llvmpipe-N".
TEST_F(RendererThreads, ADeviceStartsNoRasteriserThreadWhenTheUserAskedForSome) {
  setenv("LP_NUM_THREADS", "2", 1);
  test_support::CTestDevice t;
  ASSERT_TRUE(t.Open(64, 64));
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff204080u, 1.f, 0), D3D_OK);
    ASSERT_EQ(t.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }
  EXPECT_EQ(t.Pixel(10, 10), 0xff204080u);
  EXPECT_TRUE(threads_named("llvmpipe-").empty()) << threads_named("llvmpipe-").front();
}

} // namespace
