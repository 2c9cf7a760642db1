// The program itself, run as a player would start it where it cannot start:
// it must leave by itself, with a failing status and one line saying why.
#include "tests/support/build_variant.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using test_support::EnvChanges;
using test_support::ProgramRun;
using test_support::ScratchFolder;
using test_support::write_host_file;

// Runs the game in a folder; see test_support::run_program.
ProgramRun run_program(const std::string& folder, const EnvChanges& changes,
                       const char* const until = nullptr) {
  return test_support::run_program({test_support::game_program()}, folder, changes, until);
}

int count_lines(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

TEST(StartUpFailures, NoWindowOrNoDataFolderEndsWithOneLineWhy) {
  ScratchFolder empty("no_data", true);
  ScratchFolder runtime("runtime", true); // no display server listens here
  const std::string data = WENDMOOR_DATA_DIR;
  const struct {
    const char* what;
    std::string folder;
    std::map<std::string, const char*> env;
    std::string line;
  } cases[] = {
      {"a driver that cannot open",
       data,
       {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", nullptr}},
       "Wendmoor: could not open a window: no video: x11 not available\n"},
      {"a driver that does not exist",
       data,
       {{"SDL_VIDEODRIVER", "nosuchdriver"}},
       "Wendmoor: could not open a window: no video: nosuchdriver not available\n"},
      {"no display and no driver asked for",
       data,
       {{"SDL_VIDEODRIVER", nullptr},
        {"DISPLAY", nullptr},
        {"WAYLAND_DISPLAY", nullptr},
        {"XDG_RUNTIME_DIR", runtime.path().c_str()}},
       "Wendmoor: could not open a window: no display to show it on (DISPLAY and WAYLAND_DISPLAY are not "
       "set; "
       "SDL_VIDEODRIVER=offscreen runs without one)\n"},
      {"started outside the data folder",
       empty.path(),
       {},
       "Wendmoor: data\\cfemov.dat not found in " + empty.path() +
           ": the game starts in its data folder (tools/play starts it there)\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(c.folder, c.env);
    ASSERT_TRUE(run.exited) << c.what << ": killed by a signal\n" << run.output;
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.output, c.line) << c.what;
    EXPECT_EQ(count_lines(run.output), 1) << c.what;
  }
}

// A damaged start-up picture does not stop the game, but the player is told
// which file it is and that it is damaged, not missing.
TEST(StartUpFailures, ADamagedTitlePictureIsNamed) {
  ScratchFolder data("damaged_title", true);
  ScratchFolder home("home", true);
  ASSERT_TRUE(write_host_file(data.at("data/cfemov.dat"), "x"));
  ASSERT_TRUE(
      write_host_file(data.at("feg/title.tga"), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x80\2\xe0\1", 16)));
  const char* const title_line =
      "Wendmoor: picture feg\\title.tga is not a picture the game reads (corrupt or cut short)\n";
  const ProgramRun run = run_program(
      data.path(),
      {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", home.path().c_str()}},
      title_line);
  EXPECT_NE(run.output.find("Wendmoor: front-end pack data\\feg.dat is missing"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(title_line), std::string::npos) << run.output;
}

} // namespace
