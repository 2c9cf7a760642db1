/*
 * Starts a program as a child process in a chosen folder with a changed environment, and collects
 * its standard output and error through one pipe. Child owns the process id and the pipe's read
 * end. read fills the text buffer until a marker appears, the output ends or a deadline passes,
 * and finish then reaps the process if it has ended. run_program chains these, giving finish what
 * is left of one limit; a process not reaped by then is killed by the destructor.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>

extern char** environ;

namespace test_support {

Child::Child(const std::vector<std::string>& argv, const std::string& folder, const EnvChanges& changes) {
  // Every inherited variable named in changes is dropped, and only the ones with a value are added
  // back, so a null value unsets it.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value != nullptr) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  // envp and argp point into the strings of env and args, which must stay alive until the exec
  // call.
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (std::string& arg : args) argp.push_back(arg.data());
  argp.push_back(nullptr);
  // An empty argv leaves the child unstarted, with m_pid still -1.
  if (argp.size() < 2) return;

  int out[2];
  // With O_CLOEXEC the pipe's own ends close at exec; only the dup2 copies on standard output and
  // error stay open in the program.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    if (chdir(folder.c_str()) == 0) {
      execve(argp[0], argp.data(), envp.data());
      // execve runs argv[0] as a path; if that fails, execvpe looks the name up in PATH.
      execvpe(argp[0], argp.data(), envp.data());
    }
    _exit(127);
  }
  // The parent drops its write end so that read sees the end of output once the program's copies
  // close.
  close(out[1]);
  if (child < 0) {
    close(out[0]);
    return;
  }
  m_pid = child;
  m_output = out[0];
}

Child::~Child() {
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  if (m_output >= 0) close(m_output);
}

namespace {

using Clock = std::chrono::steady_clock;

// The moment a wait of the seconds ends; none for UNTIL_IT_ENDS.
std::optional<Clock::time_point> deadline_after(const double seconds) {
  if (seconds == UNTIL_IT_ENDS) return std::nullopt;
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool passed(const std::optional<Clock::time_point>& deadline) {
  return deadline.has_value() && Clock::now() >= *deadline;
}

} // namespace

const std::string& Child::read(const char* const until, const double seconds) {
  const auto deadline = deadline_after(seconds);
  while (!m_bClosed && m_output >= 0) {
    if (until != nullptr && m_text.find(until) != std::string::npos) break;
    int wait_ms = -1;
    if (deadline.has_value()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
      if (left.count() <= 0) break;
      wait_ms = static_cast<int>(left.count());
    }
    pollfd wait_for = {m_output, POLLIN, 0};
    // A timeout or an interrupted poll loops back, where the deadline check ends the wait.
    if (poll(&wait_for, 1, wait_ms) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(m_output, buffer, sizeof buffer);
    if (got <= 0) {
      m_bClosed = true;
      break;
    }
    m_text.append(buffer, static_cast<size_t>(got));
  }
  return m_text;
}

ProgramRun Child::finish(const double seconds) {
  ProgramRun run;
  const auto deadline = deadline_after(seconds);
  read(nullptr, seconds);
  // The output closes as the program ends; it is reaped once it has.
  int status = 0;
  pid_t reaped = m_pid > 0 ? waitpid(m_pid, &status, WNOHANG) : -1;
  // The wait loops only once the output has closed; if the deadline passed with the output still
  // open, the child is left unreaped for the destructor to kill.
  while (reaped == 0 && m_bClosed && !passed(deadline)) {
    usleep(10000);
    reaped = waitpid(m_pid, &status, WNOHANG);
  }
  if (reaped == m_pid && m_pid > 0) {
    run.exited = WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = -1;
  }
  run.output = m_text;
  return run;
}

ProgramRun run_program(const std::vector<std::string>& argv, const std::string& folder,
                       const EnvChanges& changes, const char* const until, const double limit_seconds) {
  Child child(argv, folder, changes);
  if (!child.started()) return {};
  const auto start = Clock::now();
  const std::string& output = child.read(until, limit_seconds);
  // finish(0.0) reaps the program only if it has already ended.
  if (until != nullptr && output.find(until) != std::string::npos) return child.finish(0.0);
  if (limit_seconds == UNTIL_IT_ENDS) return child.finish(UNTIL_IT_ENDS);
  const double spent = std::chrono::duration<double>(Clock::now() - start).count();
  // The rest of the limit goes to finish: a 10 s limit with 3 s spent reading leaves 7 s.
  return child.finish(limit_seconds > spent ? limit_seconds - spent : 0.0);
}

} // namespace test_support
