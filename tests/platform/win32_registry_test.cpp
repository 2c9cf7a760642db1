/*
 * Checks the registry layer, which answers only the Shell Folders key under HKEY_CURRENT_USER and
 * its "Personal" value. The value comes from XDG_DOCUMENTS_DIR when that is absolute, else HOME
 * plus "/Documents". Each test sets those variables with ScopedEnv, then opens the key, queries or
 * sets the value, and closes it. Other keys, roots and values are reported missing, and a write
 * succeeds only when it repeats the folder already derived.
 */
#include "platform/win32.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <string>

using test_support::ScopedEnv;
using test_support::ScratchFolder;

namespace {

// The one key path the layer answers; any other gives ERROR_FILE_NOT_FOUND.
const char SHELL_FOLDERS[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Reads "Personal" the way the game does: open, query into a fixed buffer, close.
bool read_personal(std::string* const value) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[MAX_PATH] = {};
  DWORD size = sizeof(buffer);
  DWORD type = REG_NONE;
  const LONG result =
      RegQueryValueExA(key, "Personal", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  RegCloseKey(key);
  // The returned size must count the terminating zero, so "/h/Documents" (12 characters) gives 13;
  // the type must be REG_SZ.
  if (result != ERROR_SUCCESS || type != REG_SZ || size != std::strlen(buffer) + 1) return false;
  *value = buffer;
  return true;
}

TEST(Registry, PersonalFolderFollowsTheEnvironment) {
  const ScratchFolder home("reg_home", true);
  const ScratchFolder docs("reg_docs", true);
  std::string value;
  {
    // A trailing slash on HOME is not doubled: the value is the folder without it plus
    // "/Documents".
    const ScopedEnv set_home("HOME", (home.path() + "/").c_str());
    const ScopedEnv no_xdg("XDG_DOCUMENTS_DIR", nullptr);
    ASSERT_TRUE(read_personal(&value));
    EXPECT_EQ(value, home.path() + "/Documents");
  }
  {
    const ScopedEnv set_home("HOME", home.path().c_str());
    // An absolute XDG_DOCUMENTS_DIR is used as given, ahead of HOME.
    const ScopedEnv xdg("XDG_DOCUMENTS_DIR", docs.path().c_str());
    ASSERT_TRUE(read_personal(&value));
    EXPECT_EQ(value, docs.path());
  }
  {
    // A relative XDG value is not a folder: fall back to HOME.
    const ScopedEnv set_home("HOME", home.path().c_str());
    const ScopedEnv xdg("XDG_DOCUMENTS_DIR", "Documents");
    ASSERT_TRUE(read_personal(&value));
    EXPECT_EQ(value, home.path() + "/Documents");
  }
  {
    // With neither variable set there is no folder to report, so read_personal returns false.
    const ScopedEnv no_home("HOME", nullptr);
    const ScopedEnv no_xdg("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_FALSE(read_personal(&value));
  }
}

TEST(Registry, OnlyTheShellFoldersKeyAndItsPersonalValue) {
  const ScratchFolder home("reg_only", true);
  const ScopedEnv set_home("HOME", home.path().c_str());
  const ScopedEnv no_xdg("XDG_DOCUMENTS_DIR", nullptr);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Other", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // A root handle other than HKEY_CURRENT_USER gives ERROR_FILE_NOT_FOUND, even for the right key
  // path.
  EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)), SHELL_FOLDERS, 0,
                          KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS, 0, KEY_READ, &key), ERROR_SUCCESS);

  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "AppData", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // sizeof("/Documents") is 11 with its terminator, so needed is the folder's length plus one.
  const DWORD needed = static_cast<DWORD>(home.path().size() + sizeof("/Documents"));
  EXPECT_EQ(RegQueryValueExA(key, "Personal", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, needed);
  char small[4] = {'k', 'e', 'e', 'p'};
  size = sizeof(small);
  // A 4-byte buffer is too small: the call returns ERROR_MORE_DATA and sets size to the full
  // length needed.
  EXPECT_EQ(RegQueryValueExA(key, "Personal", nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, needed);
  EXPECT_EQ(small[0], 'k'); // nothing written into a buffer that is too small

  // A key opened for reading cannot be written.
  const std::string folder = home.path() + "/Documents";
  // The set is refused even though the value equals the current one, because the key was opened
  // with KEY_READ.
  EXPECT_EQ(RegSetValueExA(key, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           static_cast<DWORD>(folder.size() + 1)),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(Registry, SettingPersonalNeverMovesTheDocumentsFolder) {
  const ScratchFolder home("reg_set", true);
  const ScopedEnv set_home("HOME", home.path().c_str());
  const ScopedEnv no_xdg("XDG_DOCUMENTS_DIR", nullptr);
  HKEY key = nullptr;
  // Opened with KEY_WRITE, so a set that repeats the derived folder succeeds.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS, 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const std::string same = home.path() + "/Documents";
  EXPECT_EQ(RegSetValueExA(key, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(same.c_str()),
                           static_cast<DWORD>(same.size() + 1)),
            ERROR_SUCCESS);
  // A different folder is refused with ERROR_ACCESS_DENIED, and the value read back afterwards is
  // unchanged.
  const char other[] = "C:\\My Documents";
  EXPECT_EQ(RegSetValueExA(key, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof(other)),
            ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  std::string value;
  ASSERT_TRUE(read_personal(&value));
  EXPECT_EQ(value, same);
}

} // namespace
