/*
 * Checks how the path layer turns game-style paths into host paths. path_to_host is fed a table of
 * spellings built below a scratch folder, path_is_confined is judged on strings alone, and
 * path_fopen and path_remove are run against files on disk. Files are written before each check,
 * because case-insensitive matching and the choice between case twins depend on what exists.
 * Absolute paths pass only below the documents folder derived from HOME or XDG_DOCUMENTS_DIR, or
 * below a root added with path_allow_root. A refusal is expected to return -1 and leave the output
 * string empty.
 */
#include "platform/paths.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

using test_support::ScopedEnv;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// One row of the table: both strings are templates in which every '~' is replaced by the scratch
// folder's path before use.
struct PathCase {
  const char* given;    // below the scratch folder, "~" standing for it
  const char* expected; // host path below the scratch folder, or null when refused
};

// Copies text with every '~' replaced by root, so "~\\a" with root "/tmp/s" becomes "/tmp/s\\a";
// text without '~' comes back unchanged, which keeps the relative and drive rows as given.
std::string expand(const std::string& text, const std::string& root) {
  std::string out;
  for (const char c : text) {
    if (c == '~') {
      out += root;
    } else {
      out += c;
    }
  }
  return out;
}

TEST(PathRules, RelativePathsTable) {
  const ScratchFolder scratch("paths");
  // The files are written first, since the expected results use the spelling on disk, not the one
  // given.
  ASSERT_TRUE(write_host_file(scratch.at("Data/Feg/Title.TGA"), "t"));
  ASSERT_TRUE(write_host_file(scratch.at("Data/readme.txt"), "r"));
  // Two names that differ only in case in one folder, which the case-twin rows need; the host file
  // system must keep them apart.
  ASSERT_TRUE(write_host_file(scratch.at("twins/a.txt"), "lower"));
  ASSERT_TRUE(write_host_file(scratch.at("twins/A.TXT"), "upper"));

  // Besides the table's own notes, the row starting ".\\~" becomes ".\\" followed by the absolute
  // scratch path and is still expected to resolve below it, so leading "." components are dropped
  // before the rest is judged.
  const PathCase cases[] = {
      // backslashes become slashes; the exact spelling is used when it exists
      {"~\\Data\\Feg\\Title.TGA", "~/Data/Feg/Title.TGA"},
      {"~/Data/Feg/Title.TGA", "~/Data/Feg/Title.TGA"},
      // each component matched without regard to case
      {"~\\data\\FEG\\title.tga", "~/Data/Feg/Title.TGA"},
      {"~\\DATA\\README.TXT", "~/Data/readme.txt"},
      // a missing component is kept as given, below the part that was found
      {"~\\data\\feg\\New.tga", "~/Data/Feg/New.tga"},
      {"~\\data\\Missing\\deeper.bin", "~/Data/Missing/deeper.bin"},
      // "." and empty components are dropped
      {".\\~\\.\\Data\\\\Feg\\", "~/Data/Feg"},
      // an exact match wins over a case twin; otherwise the first in byte order
      {"~\\twins\\a.txt", "~/twins/a.txt"},
      {"~\\twins\\A.TXT", "~/twins/A.TXT"},
      {"~\\twins\\a.TXT", "~/twins/A.TXT"},
      // ".." never passes, wherever it stands
      {"..\\secret.txt", nullptr},
      {"~\\Data\\..\\Data\\readme.txt", nullptr},
      {"~/Data/../../x", nullptr},
      {"~\\Data\\..", nullptr},
      // absolute paths outside the trusted roots, drive paths, and nothing at all
      {"\\etc\\passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"C:\\WINDOWS\\win.ini", nullptr},
      {"d:data", nullptr},
      {"", nullptr},
      {".\\", nullptr},
  };
  // Each row is expanded against the scratch path, and the expanded given string goes into every
  // failure message so a failing row can be found.
  for (const PathCase& c : cases) {
    const std::string given = expand(c.given, scratch.path());
    std::string host;
    const int result = path_to_host(given.c_str(), &host);
    // A null expected value marks a refusal: -1 and a host string left empty; host is declared
    // inside the loop, so each row starts from an empty string.
    if (c.expected == nullptr) {
      EXPECT_EQ(result, -1) << given;
      EXPECT_TRUE(host.empty()) << given;
    } else {
      EXPECT_EQ(result, 0) << given;
      EXPECT_EQ(host, expand(c.expected, scratch.path())) << given;
    }
  }
}

// No files are written here. Dots inside a name, as in "a..b", pass. A ".." component, a leading
// slash or backslash, a drive letter, an empty or null string, or a string of PATH_HOST_MAX
// characters is refused.
TEST(PathRules, ConfinementCheckWithoutTheDisk) {
  EXPECT_TRUE(path_is_confined("feg\\title.tga"));
  EXPECT_TRUE(path_is_confined("a..b\\c...d"));
  EXPECT_FALSE(path_is_confined("feg\\..\\..\\title.tga"));
  EXPECT_FALSE(path_is_confined("\\feg\\title.tga"));
  EXPECT_FALSE(path_is_confined("/feg/title.tga"));
  EXPECT_FALSE(path_is_confined("Z:\\feg"));
  EXPECT_FALSE(path_is_confined(""));
  EXPECT_FALSE(path_is_confined(nullptr));
  EXPECT_FALSE(path_is_confined(std::string(PATH_HOST_MAX, 'a').c_str()));
}

// With XDG_DOCUMENTS_DIR removed, the documents folder is expected to be HOME plus "/Documents".
TEST(PathRules, AbsolutePathsOnlyInsideTheDocumentsFolderOrAnAllowedRoot) {
  const ScratchFolder home("home", true);
  const ScopedEnv set_home("HOME", home.path().c_str());
  const ScopedEnv no_xdg("XDG_DOCUMENTS_DIR", nullptr);
  ASSERT_TRUE(write_host_file(home.at("Documents/Calvenor/Saves.gam"), "g"));
  ASSERT_TRUE(write_host_file(home.at("elsewhere/x.txt"), "x"));

  std::string host;
  // Mixed separators and the wrong case below the documents folder still resolve to the file's
  // real spelling.
  const std::string inside = home.path() + "/Documents\\calvenor\\SAVES.GAM";
  EXPECT_EQ(path_to_host(inside.c_str(), &host), 0);
  EXPECT_EQ(host, home.at("Documents/Calvenor/Saves.gam"));

  const std::string outside = home.path() + "/elsewhere/x.txt";
  EXPECT_EQ(path_to_host(outside.c_str(), &host), -1);
  // A path that starts inside the documents folder is refused once it holds "..", wherever it
  // would end up.
  const std::string escaping = home.path() + "/Documents/../elsewhere/x.txt";
  EXPECT_EQ(path_to_host(escaping.c_str(), &host), -1);

  // Once elsewhere is added as a root, the same path passes and comes back unchanged, since its
  // spelling already matches the disk.
  path_allow_root(home.at("elsewhere").c_str());
  EXPECT_EQ(path_to_host(outside.c_str(), &host), 0);
  EXPECT_EQ(host, outside);
}

// Setting the documents folder to "/" and adding "/" as a root still leaves "/etc/passwd" refused,
// so neither source can open the whole file system.
TEST(PathRules, TheFileSystemRootIsNeverATrustedRoot) {
  const ScopedEnv xdg("XDG_DOCUMENTS_DIR", "/");
  path_allow_root("/");
  std::string host;
  EXPECT_EQ(path_to_host("/etc/passwd", &host), -1);
  EXPECT_TRUE(host.empty());
}

// path_fopen resolves its argument with the same rules before opening, so the lower-case spelling
// opens Sub/File.BIN.
TEST(PathRules, FopenAndRemoveFollowTheRules) {
  const ScratchFolder scratch("fopen");
  ASSERT_TRUE(write_host_file(scratch.at("Sub/File.BIN"), "abc"));
  FILE* const file = path_fopen((scratch.path() + "\\sub\\file.bin").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char buffer[4] = {};
  EXPECT_EQ(std::fread(buffer, 1, 3, file), 3u);
  std::fclose(file);
  EXPECT_STREQ(buffer, "abc");

  // A ".." path gives null, and so does a path that resolves to a folder.
  EXPECT_EQ(path_fopen((scratch.path() + "\\..\\sub\\file.bin").c_str(), "rb"), nullptr);
  EXPECT_EQ(path_fopen((scratch.path() + "\\sub").c_str(), "rb"), nullptr); // a folder is not a file
  EXPECT_EQ(path_remove((scratch.path() + "\\SUB\\FILE.bin").c_str()), 0);
  // The second removal returns -1 because the file is already gone.
  EXPECT_EQ(path_remove((scratch.path() + "\\SUB\\FILE.bin").c_str()), -1);
}

} // namespace
