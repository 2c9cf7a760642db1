// The data builder run again over a copy of the built data set: a whole set is
// left as it is, a damaged file is written again, and the player's own files
// are never touched.
#include "tests/support/build_variant.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace {

using test_support::read_host_file;
using test_support::ScratchFolder;
using test_support::write_host_file;

// Runs mkdata on the folder as the build runs it; its output, and the status.
std::string run_mkdata(const std::string& folder, int* const status) {
  std::string command = "'" WENDMOOR_MKDATA "' '" + folder + "'";
  std::stringstream sources(WENDMOOR_MKDATA_SOURCES);
  for (std::string source; std::getline(sources, source, '|');)
    if (!source.empty()) command += " '" + source + "'";
  command += " 2>&1";
  std::string output;
  std::FILE* const pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "(cannot start mkdata)";
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

// The copy's files are links to the built ones (the data set is large), so a
// file is only ever replaced, never changed where it lies: mkdata itself
// writes beside a file and renames.
void replace_file(const std::string& path, const std::string& bytes) {
  std::filesystem::remove(path);
  ASSERT_TRUE(write_host_file(path, bytes)) << path;
}

class DataManifest : public ::testing::Test {
protected:
  void SetUp() override {
    if (test_support::runs_normal_builds_tools()) GTEST_SKIP() << "the normal tests ran this data builder";
    std::error_code error;
    std::filesystem::copy(
        WENDMOOR_DATA_DIR, data,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, error);
    ASSERT_FALSE(error) << error.message();
    replace_file(data + "/user.ini", kUserIni);
    replace_file(data + "/Control.inf", kControlInf);
  }

  // The file as the build wrote it.
  static std::string original(const std::string& name) {
    return read_host_file(WENDMOOR_DATA_DIR "/" + name);
  }

  void expect_player_files_kept() const {
    EXPECT_EQ(read_host_file(data + "/user.ini"), kUserIni);
    EXPECT_EQ(read_host_file(data + "/Control.inf"), kControlInf);
  }

  static constexpr const char* kUserIni = "[Screen Mode]\nWindowed = 0\n\n[Sound]\nInstallLevel = 3\n\n";
  static constexpr const char* kControlInf = "[map]\nkey0 = 57\n";
  ScratchFolder scratch{"manifest"}; // beside the built data set: links need one file system
  const std::string data = scratch.at("data");
};

TEST_F(DataManifest, AWholeDataSetIsLeftAlone) {
  int status = -1;
  EXPECT_EQ(run_mkdata(data, &status), "");
  EXPECT_EQ(status, 0);
  expect_player_files_kept();
}

TEST_F(DataManifest, ADamagedFileIsWrittenAgainAndThePlayersFilesAreKept) {
  const struct {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"cut short", "db/AUS.ctm",
       [](const std::string& path) {
         const std::string bytes = read_host_file(path);
         replace_file(path, bytes.substr(0, bytes.size() / 2));
       }},
      {"missing", "data/cfemov.dat", [](const std::string& path) { std::filesystem::remove(path); }},
      {"changed, same size and a new time", "data/feg.dat",
       [](const std::string& path) {
         std::string bytes = read_host_file(path);
         bytes[bytes.size() / 2] ^= 0x5A;
         replace_file(path, bytes);
       }},
      {"emptied", "data/fe.tbl", [](const std::string& path) { replace_file(path, ""); }},
      // Speech is cached: the cache must not vouch for a damaged clip.
      {"a cached clip cut short", "SOUND/BANKS/EXP/EX1.BNK",
       [](const std::string& path) {
         const std::string bytes = read_host_file(path);
         replace_file(path, bytes.substr(0, bytes.size() - 100));
       }},
  };
  for (const auto& c : cases) {
    const std::string path = data + "/" + c.name;
    ASSERT_FALSE(original(c.name).empty()) << c.name;
    c.damage(path);
    ASSERT_NE(read_host_file(path), original(c.name)) << c.what;
    int status = -1;
    const std::string output = run_mkdata(data, &status);
    EXPECT_EQ(status, 0) << c.what << "\n" << output;
    EXPECT_NE(output.find(c.name), std::string::npos) << c.what << ": the reason names the file\n" << output;
    EXPECT_EQ(read_host_file(path), original(c.name)) << c.what;
    expect_player_files_kept();
    // The manifest vouches for the mended set: the next run does nothing.
    EXPECT_EQ(run_mkdata(data, &status), "") << c.what;
  }
}

// A manifest that does not parse vouches for nothing: the whole set is
// checked by writing it again, and a file it missed is found.
TEST_F(DataManifest, ADamagedManifestMeansTheWholeSetIsWritten) {
  replace_file(data + "/mkdata.manifest", "wendmoor data manifest 3\ngenerator zz\n");
  replace_file(data + "/db/ENG.ctm", read_host_file(data + "/db/ENG.ctm").substr(0, 10));
  int status = -1;
  const std::string output = run_mkdata(data, &status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("no readable manifest"), std::string::npos) << output;
  EXPECT_EQ(read_host_file(data + "/db/ENG.ctm"), original("db/ENG.ctm"));
  expect_player_files_kept();
  // Files a cache kept are vouched for again, so later damage to them is found.
  EXPECT_NE(read_host_file(data + "/mkdata.manifest").find(" SOUND/BANKS/EXP/EX1.BNK\n"), std::string::npos);
  EXPECT_EQ(run_mkdata(data, &status), "");
}

// user.ini written by the run itself (a fresh data folder) is still the
// player's: changing it later is no damage, and it is never written over.
TEST_F(DataManifest, APlayersFileWrittenByTheRunIsNeverVouchedFor) {
  std::filesystem::remove(data + "/user.ini");
  std::filesystem::remove(data + "/mkdata.manifest");
  int status = -1;
  run_mkdata(data, &status);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(read_host_file(data + "/user.ini").empty());
  EXPECT_EQ(read_host_file(data + "/mkdata.manifest").find(" user.ini\n"), std::string::npos);
  replace_file(data + "/user.ini", kUserIni);
  EXPECT_EQ(run_mkdata(data, &status), "");
  EXPECT_EQ(status, 0);
  expect_player_files_kept();
}

} // namespace
