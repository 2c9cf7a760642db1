// The module's resources: found by number and type, sized, and missing ones
// (or names that are not numbers) not found.
#include "platform/win32_module.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
const char TEXT[] = "vs.1.1\n";
const ResourceRegistration REGISTERED(10, 4001, TEXT, sizeof TEXT - 1);
} // namespace

TEST(Win32Module, ResourcesAreFoundByNumberAndType) {
  const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(4001), RT_RCDATA);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, found), sizeof TEXT - 1);
  const void* const data = LockResource(LoadResource(nullptr, found));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(data, TEXT, sizeof TEXT - 1), 0);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(4002), RT_RCDATA), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(4001), MAKEINTRESOURCE(3)), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "SHADER", RT_RCDATA), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}
