// Runs a program (the game itself, a server it needs) as a player or a
// script would start it, with its output captured.
#pragma once

#include <sys/types.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace test_support {

// Environment changes: a null value unsets the variable.
using EnvChanges = std::map<std::string, const char*>;

// No time limit: a wait lasts as long as the program runs.  How long a run
// takes is the machine's business; a program that hangs is the test runner's
// to stop (tools/test stops a shard after 15 minutes of CPU or an hour).
inline constexpr double UNTIL_IT_ENDS = std::numeric_limits<double>::infinity();

struct ProgramRun {
  bool exited = false; // false: still running when the wait ended, and killed
  int status = -1;     // exit status when exited
  std::string output;  // standard output and error together
};

// A program started in the background; killed (and reaped) when the object goes.
class Child {
public:
  // Starts argv[0] in the folder with the environment changed; its standard
  // output and error go to a pipe that output() reads.
  Child(const std::vector<std::string>& argv, const std::string& folder, const EnvChanges& changes);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return m_pid > 0; }
  pid_t pid() const { return m_pid; }
  // Reads what the program wrote until `until` appears, the output closes or
  // the seconds pass; everything read so far.
  const std::string& read(const char* until, double seconds);
  // Waits up to the seconds for the program to end; the run as it stands
  // (the program is killed if it did not end).
  ProgramRun finish(double seconds);

private:
  pid_t m_pid = -1;
  int m_output = -1;
  bool m_bClosed = false;
  std::string m_text;
};

// Runs the program in a folder until it exits, until `until` appears in its
// output, or until the limit; whatever still runs then is killed.
ProgramRun run_program(const std::vector<std::string>& argv, const std::string& folder,
                       const EnvChanges& changes, const char* until = nullptr,
                       double limit_seconds = UNTIL_IT_ENDS);

} // namespace test_support
