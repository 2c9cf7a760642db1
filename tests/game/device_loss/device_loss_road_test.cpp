// A watched match whose device is lost again and again, as a full-screen
// game's is each time the player switches away.  The first loss comes in
// the first end-of-over menu and every later menu has one; between them a
// loss comes every GAP_TICKS ticks, every fourth held long, through many
// readings of the queue, during which the match waits without a tick.  After
// each the pump resets the device: the match goes on (balls bowled, runs scored), the first
// frame after each reset is a picture of the ground again, and a reset with
// no tick during its loss leaves the device holding as many objects as
// before it (the match itself loads and frees some as it goes).  Then the
// player closes the window in the middle of the match and the program ends.
//
// The soak is run by hand, under the sanitizers for the leaks, in a process
// of its own: WENDMOOR_SOAK_DEVICE_LOSSES (default 100) losses; it prints
// its figures.
#include "app/game_object.h"
#include "app/global.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32.h"
#include "platform/win32_window.h"
#include "tests/game/match_road.h"
#include "tests/support/program_road.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

using test_support::click_on;
using test_support::RoadStep;
using test_support::wait_until;

constexpr int GAP_TICKS = 40;            // match ticks from a reset to the next loss
constexpr int SHORT_HOLD = 30;           // readings of the queue a loss is held for...
constexpr int LONG_HOLD = 2500;          // ...or long, while the match waits
constexpr int MENU_LOSS_AFTER = 60;      // readings into an end-of-over menu before its loss
constexpr size_t MIN_COLOURS = 24;       // a picture of the ground, not a cleared screen...
constexpr int MOST_BLACK_PERCENT = 33;   // ...nor the HUD alone over black
constexpr int WIDTH = 160, HEIGHT = 120; // small: every tick's drawing costs by the pixel

struct Counts {
  size_t resources = 0; // the device's live textures, surfaces and buffers
  size_t shaders = 0;
  size_t programs = 0;
};

struct Soak {
  int wanted = 0;
  int losses = 0;
  int losses_in_menus = 0;
  int long_losses = 0;
  int resets = 0;   // the device usable again after a loss
  int pictures = 0; // first frames after a reset that show the ground
  int blank = 0;    // ...that do not
  size_t fewest_colours = SIZE_MAX;
  int most_black_percent = 0; // of the pixels of a first frame after a reset
  bool held = false;
  int held_readings = 0;
  int ticks_while_lost = 0;
  int hold_for = 0;
  bool awaiting_reset = false;
  bool awaiting_picture = false;
  uint64_t presents_at_reset = 0;
  int ticks_since_reset = 0;
  bool menu_open = false;
  bool menu_lost = false; // this menu has had its loss
  int menu_readings = 0;
  int deliveries = 0; // entries into the ball in play from the first loss on
  int last_phase = -1;
  int balls_at_start = 0, balls_at_end = 0; // legal balls of the match so far
  int runs_at_start = 0, runs_at_end = 0;
  int balls_after_last_reset = -1;
  Counts before, after, most;
  size_t resources_at_loss = 0;
  int resets_that_changed_resources = 0; // of those held too briefly for a tick: the reset's own doing
  long peak_kb_before = 0, peak_kb_after = 0;
  long rss_kb_before = 0, rss_kb_after = 0;
  bool done = false;
};
Soak s_soak;

long peak_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

IDirect3DDevice8* device() { return Global::GetSafeDevice(); }

Counts counts() {
  IDirect3DDevice8* const d = device();
  return {d3d8_resource_count(d), d3d8_vertex_shader_count(d), d3d8_program_count(d)};
}

int legal_balls() {
  int balls = 0;
  for (int i = 0; i <= g.game_inning && i < 4; ++i) balls += g.game_overs[i] * 6;
  return balls + over_delivery;
}

int runs() {
  int total = 0;
  for (int i = 0; i <= g.game_inning && i < 4; ++i)
    if (static_cast<uint16_t>(g.game_score[i]) != SCORE_NOT_BATTED) total += g.game_score[i];
  return total;
}

bool in_menu() {
  const InGameMenuState* const state = theGAME()->options.menu_state;
  return state != nullptr && state->menu != nullptr && menu_pad != MENU_PAD_NONE;
}

void lose_device(const bool in_a_menu) {
  Soak& s = s_soak;
  if (s.losses == 0) {
    s.before = counts();
    s.most = s.before;
    s.peak_kb_before = peak_kb();
    s.rss_kb_before = resident_kb();
    s.balls_at_start = legal_balls();
    s.runs_at_start = runs();
  }
  ++s.losses;
  s.resources_at_loss = d3d8_resource_count(device());
  s.losses_in_menus += in_a_menu ? 1 : 0;
  s.hold_for = !in_a_menu && s.losses % 4 == 0 ? LONG_HOLD : SHORT_HOLD;
  s.long_losses += s.hold_for == LONG_HOLD ? 1 : 0;
  s.held = true;
  s.held_readings = 0;
  d3d8_hold_device_lost(device(), true);
}

// At every reading of the clock and the queue: the losses start and end.
void watch_device() {
  Soak& s = s_soak;
  if (s.done || world_loaded != 1 || device() == nullptr) return;
  if (s.held) {
    if (++s.held_readings < s.hold_for) return;
    d3d8_hold_device_lost(device(), false);
    s.held = false;
    s.awaiting_reset = true;
    return;
  }
  if (s.awaiting_reset) {
    // The pump resets it; a reading between the release and the reset finds it waiting.
    if (device()->TestCooperativeLevel() != D3D_OK) return;
    s.awaiting_reset = false;
    ++s.resets;
    if (s.hold_for == SHORT_HOLD && d3d8_resource_count(device()) != s.resources_at_loss)
      ++s.resets_that_changed_resources;
    s.awaiting_picture = true;
    s.presents_at_reset = d3d8_present_count();
    s.ticks_since_reset = 0;
    return;
  }
  if (s.awaiting_picture || s.losses >= s.wanted) return;
  const bool menu = in_menu();
  if (menu != s.menu_open) {
    s.menu_open = menu;
    s.menu_lost = false;
    s.menu_readings = 0;
  }
  if (menu && !s.menu_lost && ++s.menu_readings >= MENU_LOSS_AFTER) {
    s.menu_lost = true;
    lose_device(true);
  } else if (!menu && s.losses > 0 && s.ticks_since_reset >= GAP_TICKS) {
    lose_device(false);
  }
}

// At the end of every tick: the first frame drawn after a reset is read back.
void watch_tick(GameObject*) {
  Soak& s = s_soak;
  if (theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY && s.last_phase != MATCH_PHASE_BALL_IN_PLAY &&
      s.losses > 0)
    ++s.deliveries;
  s.last_phase = theGAME()->flow.phase;
  ++s.ticks_since_reset;
  if (s.held) ++s.ticks_while_lost;
  if (!s.awaiting_picture || d3d8_present_count() == s.presents_at_reset) return;
  s.awaiting_picture = false;
  std::vector<uint32_t> pixels;
  UINT width = 0, height = 0;
  std::set<uint32_t> colours;
  size_t black = 0;
  if (d3d8_read_render_target(device(), pixels, width, height) == 0)
    for (const uint32_t pixel : pixels) {
      colours.insert(pixel & 0xFFFFFFu);
      black += (pixel & 0xFFFFFFu) == 0 ? 1 : 0;
    }
  const int black_percent = pixels.empty() ? 100 : static_cast<int>(black * 100 / pixels.size());
  s.fewest_colours = std::min(s.fewest_colours, colours.size());
  s.most_black_percent = std::max(s.most_black_percent, black_percent);
  if (colours.size() >= MIN_COLOURS && black_percent <= MOST_BLACK_PERCENT)
    ++s.pictures;
  else
    ++s.blank;
  const Counts now = counts();
  s.most = {std::max(s.most.resources, now.resources), std::max(s.most.shaders, now.shaders),
            std::max(s.most.programs, now.programs)};
  if (s.resets == s.wanted) s.balls_after_last_reset = legal_balls();
}

// Every loss has come back and a ball more has been bowled since the last.
bool soaked() {
  Soak& s = s_soak;
  if (s.done) return true;
  if (s.resets < s.wanted || s.awaiting_picture || s.balls_after_last_reset < 0 ||
      legal_balls() <= s.balls_after_last_reset)
    return false;
  s.after = counts();
  s.peak_kb_after = peak_kb();
  s.rss_kb_after = resident_kb();
  s.balls_at_end = legal_balls();
  s.runs_at_end = runs();
  s.done = true;
  return true;
}

class DeviceLossRoad : public test_support::ProgramRoad {
protected:
  // Plays a watched match through `wanted` losses, then closes the window.
  void play(const int wanted) {
    s_soak = Soak{};
    s_soak.wanted = wanted;
    m_watch = watch_device;
    match_tick_observer = watch_tick;
    RoadStep soak = match_road::skip_scenes(soaked);
    soak.what = "every loss come back and a ball bowled after, the scenes skipped";
    std::vector<RoadStep> road;
    match_road::watch_computer_matches(road);
    road.push_back(click_on("MAINMENU", "PlayNow"));
    road.push_back(click_on("EXHIBITION", "ExhibitionStartMatch"));
    road.push_back(match_road::conditions_on_small_screen("MATCHCONDITIONS", WIDTH, HEIGHT));
    road.push_back(soak);
    road.push_back(wait_until("the window closed in the match", nullptr, 0,
                              [] { platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE); }));
    const int result = drive(road);
    m_watch = nullptr;
    match_tick_observer = nullptr;
    EXPECT_FALSE(gave_up()) << stuck();
    EXPECT_EQ(steps_begun(), road.size());
    EXPECT_EQ(result, 0);
  }

  void expect_soaked() {
    const Soak& s = s_soak;
    EXPECT_EQ(s.losses, s.wanted);
    EXPECT_GT(s.losses_in_menus, 0);
    EXPECT_GT(s.long_losses, 0);
    EXPECT_EQ(s.ticks_while_lost, 0) << "the match waits while its device is lost";
    EXPECT_EQ(s.resets, s.wanted);
    EXPECT_EQ(s.pictures, s.wanted) << "fewest colours in a frame after a reset " << s.fewest_colours
                                    << ", most black " << s.most_black_percent << "%";
    EXPECT_GT(s.balls_at_end, s.balls_at_start) << "the match went on";
    EXPECT_GE(s.runs_at_end, s.runs_at_start);
    EXPECT_EQ(s.resets_that_changed_resources, 0) << "no device object left behind or lost by a reset";
    EXPECT_EQ(s.after.shaders, s.before.shaders);
    EXPECT_EQ(g.match_finished, 0) << "the match was closed where it stood";
  }
};

TEST_F(DeviceLossRoad, AMatchGoesOnThroughLostDevicesAndEndsWithTheWindow) {
  play(5);
  expect_soaked();
}

TEST_F(DeviceLossRoad, DISABLED_SoakDeviceLossesInAWatchedMatch) {
  const char* const count_text = std::getenv("WENDMOOR_SOAK_DEVICE_LOSSES");
  const int wanted = count_text != nullptr ? std::atoi(count_text) : 100;
  ASSERT_GT(wanted, 0);
  const auto start = std::chrono::steady_clock::now();
  play(wanted);
  const Soak& s = s_soak;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("device losses %d (%d in end-of-over menus, %d held past the pump's patience), resets %d\n",
              s.losses, s.losses_in_menus, s.long_losses, s.resets);
  std::printf("first frames after a reset: %d pictures, %d blank (fewest colours %zu, most black %d%%)\n",
              s.pictures, s.blank, s.fewest_colours, s.most_black_percent);
  std::printf("from the first loss: %d deliveries, legal balls %d -> %d, runs %d -> %d\n", s.deliveries,
              s.balls_at_start, s.balls_at_end, s.runs_at_start, s.runs_at_end);
  std::printf("device objects %zu -> %zu (most %zu; %d resets changed them), vertex shaders %zu -> %zu, GL "
              "programs %zu -> %zu\n",
              s.before.resources, s.after.resources, s.most.resources, s.resets_that_changed_resources,
              s.before.shaders, s.after.shaders, s.before.programs, s.after.programs);
  std::printf("peak memory %.1f -> %.1f MB, resident %.1f -> %.1f MB; %.0f s\n", s.peak_kb_before / 1024.0,
              s.peak_kb_after / 1024.0, s.rss_kb_before / 1024.0, s.rss_kb_after / 1024.0, seconds);
  expect_soaked();
}

} // namespace
