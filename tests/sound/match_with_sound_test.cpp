// A whole match with sound: a ten-over match between two computer sides,
// every ball played through the game's own in-match loop in ticks (nothing
// drawn, no waiting between ticks), with the engine on the built data set.
// Before each ball the test does what the driver does for a shown match: the
// first ball starts the match's sounds, later ones hear the milling
// commentary, the end of an over or an innings, and load the ball's banks,
// waited for as the loop's loading hold waits.  On SDL's dummy driver the
// commentary and the crowd are heard and no fatal sound error comes; on the
// disk driver (which writes in real time, so over the part of the match the
// wall clock covers) the written audio is not silence and is louder after the
// crowd's reactions than the crowd loop alone.
//
// The sound director draws its choices (comments, crowd ambience) from the
// game's own generator, as in the game: a seed's match is the match played
// with these sound calls, not the one a silent run of the seed gives.  What
// the director asks for follows the match, not the audio driver, so both
// drivers play the same match from the seed.
#include "app/file_load.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "platform/crt.h"
#include "sound/internal/sound_engine.h"
#include "sound/internal/sound_rules.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"
#include "tools/simulate_match.h"
#include "tools/simulate_ticks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RATE = 22050; // the engine's rate: 16-bit stereo frames

// What one ball did and what the sound side made of it.
struct Ball {
  int innings = 0;
  int boundary = 0; // 4 or 6 off the bat
  int how_out = 0;
  int banks_requested = 0;
  int commentary = 0; // comments, command lists and spoken streams asked for
  bool banks_ready = false;
  bool wicket_reaction = false;  // the crowd's wicket reaction was chosen
  bool boundary_handled = false; // the director handled the ball crossing the rope
  bool caught_comment = false;
  bool passed_the_bat = false;        // the director was told where the ball passed the batsman
  bool keeper_took = false;           // ... and when the keeper began his take
  std::vector<std::string> streams;   // effects streamed during the ball
  std::vector<double> reaction_times; // boundary and wicket reactions: seconds into the written sound
};

std::vector<Ball> balls;
Ball current;
int last_innings = -1;
std::string raw_file; // the disk driver's output

// The sound written so far, in seconds: a sound started now lands there in the
// file, however far the mixer's thread lags behind the wall clock on a loaded
// machine.  0 with the dummy driver, which writes nothing.
double seconds_written() {
  struct stat info;
  return stat(raw_file.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / (RATE * 4) : 0.0;
}

bool is_reaction(const std::string& path) {
  return path.find("FOUR") != std::string::npos || path.find("\\OUT") != std::string::npos ||
         path.find("\\LBW") != std::string::npos || path.find("CLAP") != std::string::npos;
}

void watch(const char* what, const int32_t number, const char* path) {
  const std::string w = what, p = path;
  if (w == "primary" || w == "secondary" || w == "expert") ++current.banks_requested;
  if (w == "comment" || w == "batch" || (w == "stream" && number != 0)) ++current.commentary;
  if (w != "stream") return;
  current.streams.push_back(p);
  if (is_reaction(p)) current.reaction_times.push_back(seconds_written());
}

// Runs dispatch until the ball's sounds have arrived; false after a minute.
bool wait_for_banks() {
  const auto limit = Clock::now() + std::chrono::minutes(1);
  while (!sound_commentary_banks_ready()) {
    if (Clock::now() > limit || sound_engine->is_fatal_error()) return false;
    sound_engine->dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The driver's ball, with the sound calls of a shown match around it.
void ball_with_sound() {
  GameObject* const game = theGAME();
  const int innings = g.game_inning;
  current = Ball{};
  current.innings = innings;
  if (balls.empty()) {
    sound_start_of_game();
  } else {
    do_sound_milling_commentary();
    if (innings != last_innings)
      do_sound_team_switch();
    else if (over_delivery == 0)
      do_sound_end_of_over();
    sound_new_ball();
  }
  last_innings = innings;
  current.banks_ready = wait_for_banks();
  ticks::bowl_in_ticks();
  sound_engine->dispatch();
  current.boundary = ball_off_bat ? ball_boundary : 0;
  current.how_out = ball_how_out;
  current.wicket_reaction = game->sound.wicket_reaction_played != 0;
  current.boundary_handled = game->sound.boundary_cross_handled != 0;
  current.caught_comment = game->sound.caught_comment_played != 0;
  current.passed_the_bat = game->sound.ball_pass_x != SOUND_NO_BALL_PASS;
  current.keeper_took = game->sound.keeper_take_time != 0;
  balls.push_back(current);
}

class MatchWithSound : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    // One file per process: the two drivers' cases may run side by side.
    raw_file = std::string(::testing::TempDir()) + "match_with_sound_" + std::to_string(getpid()) + ".raw";
    std::remove(raw_file.c_str());
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    setenv("SDL_DISKAUDIOFILE", raw_file.c_str(), 1);
    balls.clear();
    last_innings = -1;
  }
  void TearDown() override {
    sound_set_play_observer(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::remove(raw_file.c_str());
    g_UserIni.Clear();
  }

  // Plays the match with sound; false when the data set is missing.
  bool play() {
    if (!simulate::load_shipped_teams(WENDMOOR_DATA_DIR)) return false;
    test_support::ScopedWorkingFolder folder(WENDMOOR_DATA_DIR);
    std::snprintf(RootPath, sizeof RootPath, ".\\");
    ticks::World world;
    if (!world.open()) return false;
    simulated_ball_hook = ball_with_sound;
    sound_test::use_sound_root(WENDMOOR_DATA_DIR);
    sound_api_fatal_error = 0;
    sound_set_play_observer(watch);
    audio_test_clear_starts();
    sound_engine = new CCricketSoundEngine();
    {
      simulate::QuietStdout quiet;
      ticks::World::new_match();
      // The director's ambience clock as a fresh run of the game has it: the
      // tests before this one leave it where their balls ended.
      sound_rules::last_ambience_clock = 0;
      crt_srand(138); // a match with boundaries, catches and a run out
      simulate::setup_match(simulate::Kind::Ten, 0, 2);
      // The crowd loop alone before the first ball.
      sound_play_crowd_loop("\\SOUND\\SFX\\ENG\\LOOP1.SGT");
      m_quiet_from = seconds_written() + 0.5;
      pump_sound(2.0);
      m_quiet_to = seconds_written();
      m_played = play_game();
    }
    m_fatal = sound_api_fatal_error;
    m_engine_fatal = sound_engine->is_fatal_error();
    // The last reactions are written out.
    pump_sound(2.0);
    m_starts = sound_test::started();
    m_queued = sound_test::started_queued();
    delete sound_engine;
    sound_engine = nullptr;
    return true;
  }

  // Dispatches until the disk driver has written that many more seconds of
  // sound (for a minute at the most), or with the dummy driver for that long.
  static void pump_sound(const double seconds) {
    const bool disk = std::string(GetParam()) == "disk";
    const double until = seconds_written() + seconds;
    const auto wall = Clock::now() + std::chrono::duration<double>(seconds);
    const auto limit = Clock::now() + std::chrono::minutes(1);
    while (disk ? seconds_written() < until && Clock::now() < limit : Clock::now() < wall) {
      sound_engine->dispatch();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::vector<std::string> m_starts, m_queued;
  double m_quiet_from = 0, m_quiet_to = 0;
  int m_played = 0;
  int32_t m_fatal = 0, m_engine_fatal = 0;
};

// Loudness of 16-bit stereo in windows of 100 ms.
std::vector<double> window_rms(const std::string& path) {
  const std::vector<uint8_t> bytes = test_support::read_host_bytes(path);
  const size_t samples = bytes.size() / 2;
  const size_t window = RATE / 10 * 2;
  std::vector<double> out;
  for (size_t start = 0; start + window <= samples; start += window) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i) {
      int16_t v;
      std::memcpy(&v, &bytes[i * 2], 2);
      sum += static_cast<double>(v) * v;
    }
    out.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  return out;
}

TEST_P(MatchWithSound, AWholeMatchIsHeardFromStartToResult) {
  if (!play()) GTEST_SKIP() << "no data set";
  ASSERT_EQ(1, m_played);
  MatchResult result;
  who_won_the_match(&result);
  EXPECT_TRUE(result.match_result == MATCH_WON || result.match_result == MATCH_TIED)
      << simulate::summary_line();
  EXPECT_EQ(0, m_fatal) << "sound was given up";
  EXPECT_EQ(0, m_engine_fatal);
  ASSERT_GT(balls.size(), 60u);

  // Every ball had its banks asked for and loaded; the wickets and the
  // boundaries got the crowd's reaction and the director's handling.
  int boundaries = 0, caught = 0, run_outs = 0, passed = 0, taken = 0;
  for (size_t i = 0; i < balls.size(); ++i) {
    const Ball& b = balls[i];
    SCOPED_TRACE("ball " + std::to_string(i) + " of innings " + std::to_string(b.innings));
    EXPECT_TRUE(b.banks_ready);
    EXPECT_GE(b.banks_requested, 3);
    if (b.boundary != 0) {
      ++boundaries;
      EXPECT_TRUE(b.boundary_handled);
      EXPECT_FALSE(b.reaction_times.empty()) << "no cheer for a boundary";
    }
    // The leg-before's reaction waits for the umpire's finger in the dismissal scene.
    if (b.how_out != 0 && b.how_out != HOW_OUT_LBW) {
      EXPECT_TRUE(b.wicket_reaction) << "how out " << b.how_out;
      EXPECT_FALSE(b.reaction_times.empty()) << "no reaction to a wicket, how out " << b.how_out;
    }
    if (b.how_out == HOW_OUT_CAUGHT) {
      ++caught;
      EXPECT_TRUE(b.caught_comment);
    }
    run_outs += b.how_out == HOW_OUT_RUN_OUT;
    passed += b.passed_the_bat;
    taken += b.keeper_took;
  }
  // The match must hold each kind the reactions are checked for: when the
  // simulation changes and it no longer does, choose another seed.
  EXPECT_GT(boundaries, 0);
  EXPECT_GT(caught, 0);
  EXPECT_GT(run_outs, 0);
  EXPECT_GT(passed, 0) << "the ball never passed the bat";
  EXPECT_GT(taken, 0) << "the keeper never took the ball";
  // Commentary across the match, not only at its start.
  int commentary[2] = {0, 0};
  for (const Ball& b : balls) commentary[b.innings == 0 ? 0 : 1] += b.commentary;
  EXPECT_GT(commentary[0], 0);
  EXPECT_GT(commentary[1], 0);
  EXPECT_FALSE(m_queued.empty()) << "no commentary reached the commentary path";

  if (std::string(GetParam()) != "disk") return;
  const std::vector<double> rms = window_rms(raw_file);
  ASSERT_GT(rms.size(), 30u) << "the disk driver wrote almost nothing";
  const double loudest = *std::max_element(rms.begin(), rms.end());
  EXPECT_GT(loudest, 500.0) << "the written audio is silence";
  const auto mean = [&rms](const double from, const double to) {
    double sum = 0;
    int n = 0;
    for (size_t w = 0; w < rms.size(); ++w) {
      const double t = static_cast<double>(w) / 10.0;
      if (t >= from && t < to) sum += rms[w], ++n;
    }
    return n > 0 ? sum / n : 0.0;
  };
  const double quiet = mean(m_quiet_from, m_quiet_to);
  EXPECT_GT(quiet, 20.0) << "the crowd loop is not heard";
  // The second after each reaction that the written audio covers.
  double after = 0;
  int heard = 0;
  const double written = static_cast<double>(rms.size()) / 10.0;
  for (const Ball& b : balls)
    for (const double t : b.reaction_times)
      if (t + 1.5 < written) after += mean(t + 0.3, t + 1.5), ++heard;
  ASSERT_GT(heard, 0) << "no reaction within the written audio";
  EXPECT_GT(after / heard, 1.5 * quiet) << "the reactions are no louder than the loop";
}

INSTANTIATE_TEST_SUITE_P(Drivers, MatchWithSound, ::testing::Values("dummy", "disk"));

} // namespace
