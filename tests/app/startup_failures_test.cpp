// The program itself, run as a player would start it where it cannot start:
// it must leave soon, with a failing status and one line saying why.
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using test_support::ScratchFolder;
using test_support::write_host_file;

struct ProgramRun {
  bool exited = false; // false: still running when the wait ended, and killed
  int status = -1;     // exit status when exited
  std::string output;  // standard output and error together
};

// Runs the program in a folder with the environment changed (a null value
// unsets the variable) until it exits, until `until` appears in its output,
// or until the limit; whatever still runs then is killed.
ProgramRun run_program(const std::string& folder, const std::map<std::string, const char*>& changes,
                       const char* const until = nullptr, const int limit_seconds = 60) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value != nullptr) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = WENDMOOR_PROGRAM;
  char* const argv[] = {program.data(), nullptr};

  ProgramRun run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    if (chdir(folder.c_str()) == 0) execve(argv[0], argv, envp.data());
    _exit(127);
  }
  close(out[1]);
  bool closed = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (until != nullptr && run.output.find(until) != std::string::npos)) break;
    pollfd wait_for = {out[0], POLLIN, 0};
    if (poll(&wait_for, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) {
      closed = true;
      break;
    }
    run.output.append(buffer, static_cast<size_t>(got));
  }
  // The output closes as the program ends; it is reaped once it has.
  int status = 0;
  pid_t reaped = waitpid(child, &status, WNOHANG);
  while (reaped == 0 && closed && std::chrono::steady_clock::now() < deadline) {
    usleep(10000);
    reaped = waitpid(child, &status, WNOHANG);
  }
  if (reaped == child) {
    run.exited = WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(out[0]);
  return run;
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
    ASSERT_TRUE(run.exited) << c.what << ": still running, or killed by a signal\n" << run.output;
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
