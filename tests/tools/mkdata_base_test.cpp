/*
 * Checks the built data set under WENDMOOR_DATA_DIR: a marker file reads back non-empty, and the
 * front-end pack matches the loose files under feg. The second test gathers those loose files as
 * sorted names relative to the data folder, then opens the pack with use_table 1 and then 0. Each
 * time it expects the same entry count, the same names in that order, and the same bytes for every
 * entry.
 */
#include "app/pack_archive.h"
#include "platform/paths.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using test_support::read_host_file;

namespace {

const std::string DATA = WENDMOOR_DATA_DIR;

TEST(DataSetStartUp, MarkerFileIsThere) {
  bool ok = false;
  EXPECT_FALSE(read_host_file(DATA + "/data/cfemov.dat", &ok).empty());
  EXPECT_TRUE(ok);
}

// The front-end pack holds every front-end file of the data set, byte for
// byte, and its table file finds the same entries as a scan of the pack.
TEST(DataSetStartUp, FrontEndPackHoldsTheFrontEndFiles) {
  std::vector<std::string> loose;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DATA + "/feg")) {
    if (!entry.is_regular_file()) continue;
    std::string name = std::filesystem::relative(entry.path(), DATA).generic_string();
    // Pack entry names use backslashes, so host separators are swapped before comparing with
    // GetEntry names.
    std::replace(name.begin(), name.end(), '/', '\\');
    loose.push_back(name);
  }
  // Entry i is compared with loose[i], so the pack must list its entries in this same sorted
  // order.
  std::sort(loose.begin(), loose.end());

  path_allow_root(DATA.c_str());
  for (const int use_table : {1, 0}) {
    DTArchive archive;
    ASSERT_EQ(
        archive.Open((DATA + "/data\\feg.dat").c_str(), "rb", 0, use_table, (DATA + "/data\\fe.tbl").c_str()),
        0);
    ASSERT_EQ(archive.GetEntryCount(), loose.size());
    for (size_t i = 0; i < loose.size(); ++i) {
      EXPECT_EQ(archive.GetEntry(i).name, loose[i]);
      DTArchiveFile file;
      ASSERT_EQ(archive.OpenFile(loose[i].c_str(), &file), 0) << loose[i];
      std::string packed(file.size, '\0');
      EXPECT_EQ(archive.ReadFile(packed.data(), 1, packed.size(), &file), packed.size());
      archive.CloseFile(&file);
      std::string host = loose[i];
      // Turns the entry name back into a host path to read the loose copy.
      std::replace(host.begin(), host.end(), '\\', '/');
      EXPECT_EQ(packed, read_host_file(DATA + "/" + host)) << loose[i];
    }
  }
}

} // namespace
