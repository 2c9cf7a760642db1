// The whole program played as a person plays it: WinMain runs on the
// offscreen device in a folder of its own, and a script lives in the clock
// and the message queue.  Every reading of the time or of the queue is a
// moment at which the script may look at the game and put its next input (a
// pointer move, a click, a key) in the queue.  The program's clock moves
// 10 ms a reading, so the match's 40 ms ticks come without any waiting and a
// run costs only the work the program does; the script's own time moves at
// both kinds of reading, so it acts inside loops that read no clock (the
// in-match menus) as well.  With WENDMOOR_ROAD_TRACE set, each step taken is
// written to the standard error.  The game's random state after start-up is
// written there too, and WENDMOOR_ROAD_RANDOM sets it, to play a match again.
#pragma once

#include "platform/win32.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_files.h"
#include "tests/support/user_folder_env.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Where a front-end click lands on its item.
enum class RoadPart { Body, LeftArrow, RightArrow, DialogYes };

// One input put in the queue, then `after` ms of the script's time before the next.
struct RoadInput {
  enum Kind { MOVE, BUTTON, KEY } kind;
  int a = 0; // MOVE: x; KEY: the virtual key
  int b = 0; // MOVE: y
  bool down = false;
  DWORD after = 40;
};

// One thing the player does, once it can be done.
struct RoadStep {
  std::string what;
  std::function<bool()> ready; // null: at once
  // Taken when ready (it may look at the game first): false when the player
  // cannot do it (no such item), which ends the road.
  std::function<bool(std::vector<RoadInput>*)> input;
  DWORD patience = 600000; // ms of the script's time to wait for ready
  // Optional: while the step waits, it is passed over when skip holds; with
  // until, it is taken again and again until until holds.
  std::function<bool()> skip;
  std::function<bool()> until;
};

// A click on the item of a front-end page that carries the named action (or,
// with a null action, the item at that index), once the page is up and
// settled; check looks at the page first.
RoadStep click_on(const char* page, const char* action, RoadPart part = RoadPart::Body,
                  std::function<void()> check = {});
RoadStep click_item(const char* page, int item, RoadPart part, std::function<void()> check = {});
// A key pressed and held for `hold` ms once ready holds.
RoadStep press_key(const std::string& what, std::function<bool()> ready, int virtual_key, DWORD hold = 80,
                   DWORD patience = 600000);
// A key put down once ready holds, and left down until a release_key step.
RoadStep hold_key(const std::string& what, std::function<bool()> ready, int virtual_key,
                  DWORD patience = 600000);
RoadStep release_key(const std::string& what, std::function<bool()> ready, int virtual_key,
                     DWORD patience = 600000);
// Nothing done: the script waits until ready holds (then runs check).
RoadStep wait_until(const std::string& what, std::function<bool()> ready, DWORD patience,
                    std::function<void()> check = {});

// The front end is up, settled on the named page and shows no dialog.
bool page_settled(const char* page, bool dialog = false);

// Runs one test of this program (a disabled road: only its parent runs it) in
// a process of its own with the environment changed, and expects it to pass,
// however long it takes.
void expect_passes_in_own_process(const std::string& test, const EnvChanges& changes);

// The program's folder (the data set linked in, a user.ini without the
// start-up movies), the player's own documents folder, the clock and the
// message queue's observer.
class ProgramRoad : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs WinMain with the steps: its result.  Every step must have been
  // taken (gave_up() false) for the road to have been driven.
  int drive(std::vector<RoadStep> steps);
  // drive, expecting every step taken and the program ended with 0.
  void drive_whole(std::vector<RoadStep> steps);

  bool gave_up() const { return m_bGaveUp; }
  const std::string& stuck() const { return m_stuck; }
  size_t steps_taken() const { return m_step; }
  // Steps whose inputs began (a last step that ends the program is not taken to its end).
  size_t steps_begun() const { return m_step + (m_bTaking ? 1 : 0); }
  const std::vector<std::string>& pages() const { return m_pages; } // each page seen, in order
  DWORD now() const { return m_now; }
  DWORD script_time() const { return m_script; }
  const ScopedUserFolder& user() const { return m_user; }

  // Called each time the script looks in, once the frame loop takes input.
  std::function<void()> m_watch;

private:
  static DWORD clock_reading();
  static void queue_reading();
  void script(DWORD elapsed);
  void give_up(const std::string& why);
  // Once start-up is over: the game's random state, written to the standard
  // error, or the one WENDMOOR_ROAD_RANDOM gives.
  void take_random_state();

  std::vector<RoadStep> m_steps;
  std::vector<RoadInput> m_inputs; // the current step's inputs still to go
  size_t m_step = 0;
  size_t m_input = 0;
  bool m_bTaking = false; // the current step is ready and its inputs are going
  DWORD m_now = 0;        // the program's clock
  DWORD m_script = 0;     // the script's: every delay and patience is counted in it
  DWORD m_nextAt = 0;
  DWORD m_startedAt = 0;
  DWORD m_waitingSince = 0;
  bool m_bGaveUp = false;
  bool m_bTrace = false; // WENDMOOR_ROAD_TRACE set: each step taken is written to the standard error
  std::string m_stuck;
  std::vector<std::string> m_pages;

  ScopedUserFolder m_user{std::getenv("WENDMOOR_ROAD_HOME")};
  std::unique_ptr<ScratchFolder> m_folder;
  std::unique_ptr<ScopedWorkingFolder> m_cwd;
};

} // namespace test_support
