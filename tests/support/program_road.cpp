#include "tests/support/program_road.h"

#include "app/global.h"
#include "app/input.h"
#include "app/winmain.h"
#include "frontend/fe_actions.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "platform/crt.h"
#include "platform/win32_time.h"
#include "platform/win32_window.h"
#include "platform/window_internal.h"
#include "tests/support/d3d_device.h"
#include "tests/support/fe_test_env.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace test_support {

namespace {

ProgramRoad* g_road = nullptr;
// The program's start-up and shutdown run once a process, as they do for the
// real program: a second road in the same process would find the front end
// stuck in the first one's leavings.
bool g_driven = false;

constexpr DWORD READING_MS = 10;     // the clock moves this much at each reading
constexpr DWORD QUEUE_MS = 1;        // the script moves this much at each reading of the queue
constexpr DWORD SETTLE_MS = 2500;    // the loading picture holds the program before the frame loop starts
constexpr DWORD AFTER_STEP_MS = 100; // a pause after each step's inputs

CMenuItem* find_item(CMenuScreen* const page, const char* const action, const int index,
                     const RoadPart part) {
  if (part == RoadPart::DialogYes) return MenuMgr()->GetDialogButton(0);
  if (action == nullptr) return page->GetButton(index);
  const FEHandler handler = FindFECallback(action).handler;
  for (int i = 0; i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return page->GetButton(i);
  return nullptr;
}

RoadStep click(const char* const page, const char* const action, const int index, const RoadPart part,
               std::function<void()> check) {
  RoadStep step;
  step.what =
      std::string("click ") + (action != nullptr ? action : "item " + std::to_string(index)) + " on " + page;
  step.ready = [page, part] { return page_settled(page, part == RoadPart::DialogYes); };
  step.input = [action, index, part, check](std::vector<RoadInput>* const inputs) {
    if (check) check();
    CMenuItem* const item = find_item(MenuMgr()->GetActiveScreen(), action, index, part);
    if (item == nullptr) return false;
    // An arrow answers where its picture and its item's hit area meet.
    RECT rect = item->GetHitRect();
    if (part == RoadPart::LeftArrow || part == RoadPart::RightArrow) {
      const RECT arrow = part == RoadPart::LeftArrow ? item->GetLeftArrowRect() : item->GetRightArrowRect();
      rect = RECT{std::max(rect.left, arrow.left), std::max(rect.top, arrow.top),
                  std::min(rect.right, arrow.right), std::min(rect.bottom, arrow.bottom)};
      if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    }
    inputs->push_back(
        {RoadInput::MOVE, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, false, 60});
    inputs->push_back({RoadInput::BUTTON, 0, 0, true, 40});
    inputs->push_back({RoadInput::BUTTON, 0, 0, false, AFTER_STEP_MS});
    return true;
  };
  return step;
}

// A step that puts the keys' inputs in the queue once ready holds.
RoadStep key_step(const std::string& what, std::function<bool()> ready, const DWORD patience,
                  const std::vector<RoadInput>& keys) {
  RoadStep step;
  step.what = what;
  step.ready = std::move(ready);
  step.patience = patience;
  step.input = [keys](std::vector<RoadInput>* const inputs) {
    inputs->insert(inputs->end(), keys.begin(), keys.end());
    return true;
  };
  return step;
}

} // namespace

bool page_settled(const char* const page, const bool dialog) {
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsActive() || fe->IsTransitionRunning()) return false;
  CMenuScreen* const active = fe->GetActiveScreen();
  if (active == nullptr || std::string(active->GetName()) != page) return false;
  return (fe->GetDialogMode() != FE_DIALOG_NONE) == dialog;
}

void expect_passes_in_own_process(const std::string& test, const EnvChanges& changes) {
  EnvChanges env = changes;
  // A shard's share is the parent's business: the child runs its one test.
  env["GTEST_TOTAL_SHARDS"] = nullptr;
  env["GTEST_SHARD_INDEX"] = nullptr;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const ProgramRun run = run_program({self, "--gtest_also_run_disabled_tests", "--gtest_filter=" + test},
                                     std::filesystem::current_path().string(), env);
  const bool passed =
      run.exited && run.status == 0 && run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
  EXPECT_TRUE(passed) << test
                      << (run.exited ? " failed, exit status " + std::to_string(run.status)
                                     : " was killed by a signal")
                      << ":\n"
                      << run.output;
}

RoadStep click_on(const char* const page, const char* const action, const RoadPart part,
                  std::function<void()> check) {
  return click(page, action, 0, part, std::move(check));
}

RoadStep click_item(const char* const page, const int item, const RoadPart part,
                    std::function<void()> check) {
  return click(page, nullptr, item, part, std::move(check));
}

RoadStep press_key(const std::string& what, std::function<bool()> ready, const int virtual_key,
                   const DWORD hold, const DWORD patience) {
  return key_step(
      what, std::move(ready), patience,
      {{RoadInput::KEY, virtual_key, 0, true, hold}, {RoadInput::KEY, virtual_key, 0, false, AFTER_STEP_MS}});
}

RoadStep hold_key(const std::string& what, std::function<bool()> ready, const int virtual_key,
                  const DWORD patience) {
  // The step after may be a release that must come quickly.
  return key_step(what, std::move(ready), patience, {{RoadInput::KEY, virtual_key, 0, true, 1}});
}

RoadStep release_key(const std::string& what, std::function<bool()> ready, const int virtual_key,
                     const DWORD patience) {
  return key_step(what, std::move(ready), patience, {{RoadInput::KEY, virtual_key, 0, false, AFTER_STEP_MS}});
}

RoadStep wait_until(const std::string& what, std::function<bool()> ready, const DWORD patience,
                    std::function<void()> check) {
  RoadStep step;
  step.what = what;
  step.ready = std::move(ready);
  step.patience = patience;
  step.input = [check](std::vector<RoadInput>*) {
    if (check) check();
    return true;
  };
  return step;
}

void ProgramRoad::SetUp() {
  // The program makes its own window, device and pages: the page tests' set-up
  // steps aside, or its window keeps the activation and the input never reaches the program.
  fe_test::hand_over();
  platform_reset_input();
  m_folder = std::make_unique<ScratchFolder>("program_road", true);
  for (const auto& entry : std::filesystem::directory_iterator(WENDMOOR_DATA_DIR)) {
    if (entry.path().filename() == "user.ini") continue;
    std::filesystem::create_symlink(entry.path(),
                                    std::filesystem::path(m_folder->path()) / entry.path().filename());
  }
  m_cwd = std::make_unique<ScopedWorkingFolder>(m_folder->path());
  ASSERT_TRUE(write_host_file("user.ini", "[Front End]\nPlayMovies = 0\n\n"));
  g_road = this;
  m_bTrace = std::getenv("WENDMOOR_ROAD_TRACE") != nullptr;
  win32_time_set_source(clock_reading);
  platform_set_queue_observer(queue_reading);
  // The match's ticks come from the same clock: no waiting for them.
  match_loop_clock = [] { return static_cast<long>(clock_reading()); };
}

void ProgramRoad::TearDown() {
  // The program leaves its window when a quit ends it: a process would end
  // with it, but here it would keep the activation from the next program.
  if (g_hWnd != nullptr && IsWindow(g_hWnd)) close_test_window(g_hWnd);
  Global::SetHwnd(nullptr);
  win32_time_set_source(nullptr);
  platform_set_queue_observer(nullptr);
  match_loop_clock = nullptr;
  g_road = nullptr;
  m_cwd.reset();
  m_folder.reset();
  platform_reset_input();
}

int ProgramRoad::drive(std::vector<RoadStep> steps) {
  m_steps = std::move(steps);
  if (g_driven) {
    m_bGaveUp = true;
    m_stuck = "a program was driven before in this process: run each road in a process of its own";
    return -1;
  }
  g_driven = true;
  return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
}

void ProgramRoad::drive_whole(std::vector<RoadStep> steps) {
  const size_t count = steps.size();
  const int result = drive(std::move(steps));
  EXPECT_FALSE(gave_up()) << stuck();
  EXPECT_EQ(steps_begun(), count);
  EXPECT_EQ(result, 0);
}

DWORD ProgramRoad::clock_reading() {
  if (g_road == nullptr) return 0;
  g_road->m_now += READING_MS;
  g_road->script(READING_MS);
  return g_road->m_now;
}

void ProgramRoad::queue_reading() {
  if (g_road != nullptr) g_road->script(QUEUE_MS);
}

void ProgramRoad::take_random_state() {
  // The program seeds its generator from the time of day, so every road plays
  // another match: the state is put in the log, which is shown when a run
  // fails (or ends the process), and WENDMOOR_ROAD_RANDOM plays that match again.
  if (const char* const given = std::getenv("WENDMOOR_ROAD_RANDOM"); given != nullptr && given[0] != '\0')
    crt_set_rand_state(static_cast<uint32_t>(std::strtoul(given, nullptr, 10)));
  std::fprintf(stderr, "road: WENDMOOR_ROAD_RANDOM=%lu plays this road's matches again\n",
               static_cast<unsigned long>(crt_rand_state()));
}

void ProgramRoad::give_up(const std::string& why) {
  m_bGaveUp = true;
  m_stuck = why;
  if (platform_active_window() != g_hWnd) m_stuck += " (the program's window is not in front)";
  if (CMenuScreen* const page = MenuMgr()->GetActiveScreen(); page != nullptr)
    m_stuck += std::string(" (on ") + page->GetName() + (MenuMgr()->IsActive() ? "" : ", inactive") +
               (MenuMgr()->IsTransitionRunning() ? ", moving" : "") +
               (MenuMgr()->GetDialogMode() != FE_DIALOG_NONE ? ", a dialog up" : "") + ")";
  // A quit inside a match ends the process where it stands: the road stops
  // there loudly rather than as a quiet exit that reads as a pass.
  if (world_loaded != 0) {
    std::fprintf(stderr, "the road gave up inside a match: %s\n", m_stuck.c_str());
    std::abort();
  }
  platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE);
}

void ProgramRoad::script(const DWORD elapsed) {
  m_script += elapsed;
  if (m_bGaveUp || m_step >= m_steps.size() || g_hWnd == nullptr || !IsWindow(g_hWnd)) return;
  if (CMenuScreen* const page = MenuMgr()->GetActiveScreen(); page != nullptr && g_bStartupComplete)
    if (m_pages.empty() || m_pages.back() != page->GetName()) m_pages.emplace_back(page->GetName());
  if (!g_bStartupComplete) return;
  if (m_startedAt == 0) {
    m_startedAt = m_script + SETTLE_MS;
    take_random_state();
  }
  if (m_script < m_startedAt) return;
  if (m_watch) m_watch();
  if (m_script < m_nextAt) return;

  const RoadStep& step = m_steps[m_step];
  if (!m_bTaking) {
    if (m_waitingSince == 0) m_waitingSince = m_script;
    if ((step.skip && step.skip()) || (step.until && step.until())) {
      if (m_bTrace) std::fprintf(stderr, "road: step %zu passed: %s\n", m_step, step.what.c_str());
      m_waitingSince = 0;
      ++m_step;
      return;
    }
    if (step.ready && !step.ready()) {
      if (m_script - m_waitingSince > step.patience)
        give_up("step " + std::to_string(m_step) + ": " + step.what);
      return;
    }
    m_inputs.clear();
    m_input = 0;
    if (step.input && !step.input(&m_inputs)) {
      give_up("step " + std::to_string(m_step) + " could not be done: " + step.what);
      return;
    }
    m_bTaking = true;
  }
  if (m_input < m_inputs.size()) {
    const RoadInput& in = m_inputs[m_input++];
    switch (in.kind) {
    case RoadInput::MOVE:
      platform_push_mouse_motion(g_hWnd, in.a, in.b - 3, in.a - GetPointerX(), in.b - GetPointerY());
      break;
    case RoadInput::BUTTON:
      platform_push_mouse_button(g_hWnd, 0, in.down, 0, 0);
      break;
    case RoadInput::KEY:
      platform_push_key(g_hWnd, in.a, in.down);
      break;
    }
    m_nextAt = m_script + in.after;
    if (m_input < m_inputs.size()) return;
  }
  m_bTaking = false;
  m_waitingSince = 0;
  if (m_bTrace)
    std::fprintf(stderr, "road: step %zu at %lu ms: %s\n", m_step, static_cast<unsigned long>(m_script),
                 step.what.c_str());
  if (!step.until) ++m_step;
}

} // namespace test_support
