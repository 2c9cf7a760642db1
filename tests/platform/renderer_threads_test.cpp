#include "platform/renderer_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

TEST_F(RendererThreads, TheDefaultAppliesOnlyWhereTheUserChoseNone) {
  unsetenv("LP_NUM_THREADS");
  platform_choose_renderer_threads();
  ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
  EXPECT_EQ(platform_renderer_threads(), RENDERER_DEFAULT_THREADS);

  const char* const chosen[] = {"0", "3", "16"};
  for (const char* const value : chosen) {
    setenv("LP_NUM_THREADS", value, 1);
    platform_choose_renderer_threads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), value);
    EXPECT_EQ(platform_renderer_threads(), std::atoi(value)) << value;
  }
}

} // namespace
