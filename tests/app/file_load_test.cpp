/*
 * Tests the loader that reads whole files under a root taken from user.ini into one shared
 * LoadedFile, with reads that stop at the end and a flag that stays set after an overrun. It also
 * covers the loading bar step each load takes and entries read out of pack archives, where a loose
 * file on disk wins. The fixture restores the root, user.ini and the loading-bar globals around
 * each test, which runs in its own scratch folder.
 */
#include "app/file_load.h"
#include "app/ini_file.h"
#include "app/pack_archive.h"
#include "match/game_state.h"
#include "match/match.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// Each test starts from the default root and an empty user.ini.
class FileLoadFixture : public ::testing::Test {
protected:
  void SetUp() override {
    std::strcpy(RootPath, ".\\");
    g_UserIni.Clear();
  }
  void TearDown() override {
    std::strcpy(RootPath, ".\\");
    g_UserIni.Clear();
    // One test turns the loading bar on and moves it; resetting here keeps later tests from
    // counting on from there.
    load_bar_active = 0;
    load_bar_pos = 0;
  }
  // A full path into the scratch folder, for loads that do not go through the root.
  std::string Name(const char* name) const { return m_scratch.path() + "\\" + name; }
  void Write(const char* name, const std::string& bytes) {
    ASSERT_TRUE(write_host_file(m_scratch.at(name), bytes));
  }

  ScratchFolder m_scratch{"load"};
};

TEST_F(FileLoadFixture, RootPathAlwaysEndsWithABackslash) {
  struct RootCase {
    const char* value; // null: no key
    const char* root;
  };
  const RootCase cases[] = {
      {nullptr, ".\\"}, {"D:\\data", "D:\\data\\"}, {"D:\\data\\", "D:\\data\\"}, {"assets", "assets\\"},
      {"", ".\\"},
  };
  for (const RootCase& c : cases) {
    g_UserIni.Clear();
    if (c.value != nullptr) g_UserIni.SetKeyValue("[System]", "RootPath", c.value);
    read_root_path();
    EXPECT_STREQ(get_root_path(), c.root) << (c.value != nullptr ? c.value : "(none)");
  }
}

TEST_F(FileLoadFixture, LoadsWholeFilesUnderTheRoot) {
  Write("Configs/Light.opt", "light data");
  g_UserIni.SetKeyValue("[System]", "RootPath", m_scratch.path().c_str());
  read_root_path();
  const int loads = g_iOpenLoads;
  // The file was written as Configs/Light.opt, so the lookup matches despite differences in letter
  // case and slash direction.
  LoadedFile* const file = file_load("configs\\LIGHT.OPT");
  // Each load hands back the same global LoadedFile; the count of open loads goes up by one per
  // load and down by one per close.
  ASSERT_EQ(file, &g_LoadedFile);
  EXPECT_EQ(file->size, 10u);
  EXPECT_EQ(file->cursor, 0u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->data), file->size), "light data");
  EXPECT_EQ(file->data[file->size], 0); // a zero byte always follows the data
  EXPECT_EQ(g_iOpenLoads, loads + 1);
  file_close(file);
  EXPECT_EQ(g_iOpenLoads, loads);
  // Closing null is allowed and leaves the count as it was.
  file_close(nullptr);

  testing::internal::CaptureStdout();
  EXPECT_EQ(file_load("configs\\missing.opt"), nullptr);
  EXPECT_EQ(file_load("..\\configs\\light.opt"), nullptr);
  EXPECT_EQ(ps2_network_load_file("configs"), nullptr); // a folder is not a file
  // A failed file_load prints two lines, the inner loader's message and its own, while
  // ps2_network_load_file on its own prints only the first.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[ps2_network_load_file] Failed to open file configs\\missing.opt.\n"
            "Cannot load file configs\\missing.opt\n"
            "[ps2_network_load_file] Failed to open file ..\\configs\\light.opt.\n"
            "Cannot load file ..\\configs\\light.opt\n"
            "[ps2_network_load_file] Failed to open file configs.\n");
}

TEST_F(FileLoadFixture, EachLoadAdvancesTheLoadingBarWhileItIsUp) {
  Write("a.bin", "a");
  load_bar_active = 0;
  load_bar_pos = 0;
  LoadedFile* file = file_load(Name("a.bin").c_str());
  ASSERT_NE(file, nullptr);
  file_close(file);
  EXPECT_EQ(load_bar_pos, 0);
  load_bar_active = 1;
  file = file_load(Name("a.bin").c_str());
  ASSERT_NE(file, nullptr);
  file_close(file);
  testing::internal::CaptureStdout();
  EXPECT_EQ(file_load(Name("b.bin").c_str()), nullptr); // a failed load still counts a step
  testing::internal::GetCapturedStdout();
  // Only loads made while the bar is up count: one success and one failure give 2, and the first
  // load, made before the bar was on, adds nothing.
  EXPECT_EQ(load_bar_pos, 2);
}

TEST_F(FileLoadFixture, FileReadNeverPassesTheEnd) {
  Write("six.bin", std::string("\x01\x02\x03\x04\x05\x06", 6));
  LoadedFile* const file = file_load(Name("six.bin").c_str());
  ASSERT_NE(file, nullptr);
  uint8_t four[4];
  // 0 means all 4 bytes were read, leaving the cursor at 4 with 2 bytes to go.
  EXPECT_EQ(file_read(file, four, 4), 0);
  EXPECT_EQ(four[3], 4);
  EXPECT_EQ(file->cursor, 4u);
  std::memset(four, 0xEE, sizeof(four));
  // A read that would pass the end fails without moving the cursor; the bytes it was to fill come
  // back as zero, overwriting the 0xEE fill, and overrun is raised.
  EXPECT_EQ(file_read(file, four, 4), -1); // only two bytes remain
  EXPECT_EQ(file->cursor, 4u);
  EXPECT_EQ(four[0], 0);
  EXPECT_EQ(four[3], 0);
  EXPECT_EQ(file->overrun, 1);
  EXPECT_EQ(file_read(file, four, 2), -1); // the flag stays set
  // While overrun is set, even a zero-length read into null fails; the test clears it by hand to
  // read the last two bytes.
  EXPECT_EQ(file_read(file, nullptr, 0), -1);
  file->overrun = 0;
  EXPECT_EQ(file_read(file, four, 2), 0);
  EXPECT_EQ(four[1], 6);
  EXPECT_EQ(file_read(file, four, 0), 0);
  file->cursor = 0xFFFFFFF0u; // a cursor far past the end must not wrap round into the data
  uint8_t wide[0x20];
  EXPECT_EQ(file_read(file, wide, sizeof(wide)), -1);
  file_close(file);
}

TEST_F(FileLoadFixture, LoadsEntriesOutOfAPackOrTheLooseFileInItsPlace) {
  const std::string text = "skeleton data";
  const PackSource sources[] = {
      {"models\\players\\bones.txt", reinterpret_cast<const uint8_t*>(text.data()),
       static_cast<uint32_t>(text.size())},
      {"empty.txt", nullptr, 0},
  };
  std::vector<uint8_t> pack;
  std::vector<uint8_t> table;
  // Builds an archive holding one entry with data and one empty entry.
  ASSERT_EQ(pack_build(sources, 2, 1, &pack, &table), 0);
  Write("skeletons.dat", std::string(pack.begin(), pack.end()));
  // The copy is 3 bytes short, so an entry's recorded data runs past the end of the file.
  Write("broken.dat", std::string(pack.begin(), pack.end() - 3));
  // Sets the root directly with its trailing backslash, skipping read_root_path.
  std::strcpy(RootPath, (m_scratch.path() + "\\").c_str());

  // Both the pack name and the entry name are matched whatever their letter case.
  LoadedFile* file = ps2_file_load_pack("SKELETONS.DAT", "Models\\Players\\Bones.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->data), file->size), text);
  file_close(file);
  file = ps2_file_load_pack("skeletons.dat", "empty.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size, 0u);
  file_close(file);

  testing::internal::CaptureStdout();
  EXPECT_EQ(ps2_file_load_pack("skeletons.dat", "absent.txt"), nullptr);
  EXPECT_EQ(ps2_file_load_pack("nothere.dat", "empty.txt"), nullptr);
  EXPECT_EQ(ps2_file_load_pack("broken.dat", "empty.txt"), nullptr); // its data runs past the end
  // A missing archive and a missing or damaged entry each give their own message naming the pack.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ps2_file_load_pack() failed on trying file absent.txt inside packfile skeletons.dat\n"
            "ps2_file_load_pack() failed on LoadArchive for packfile nothere.dat\n"
            "ps2_file_load_pack() failed on trying file empty.txt inside packfile broken.dat\n");

  // The loose file is looked for in the working folder, by the entry's name.
  const std::string loose_name = Name("override.txt");
  // The entry is named by a full path into the scratch folder, so that is where the loose file is
  // looked for.
  const PackSource with_override[] = {
      {loose_name.c_str(), reinterpret_cast<const uint8_t*>("packed"), 6},
  };
  ASSERT_EQ(pack_build(with_override, 1, 1, &pack, &table), 0);
  Write("override.dat", std::string(pack.begin(), pack.end()));
  file = ps2_file_load_pack("override.dat", loose_name.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->data), file->size), "packed");
  file_close(file);
  Write("override.txt", "loose!");
  // Once override.txt exists, its bytes come back in place of the packed ones.
  file = ps2_file_load_pack("override.dat", loose_name.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->data), file->size), "loose!");
  file_close(file);
}

} // namespace
