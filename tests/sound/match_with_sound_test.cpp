// A match with sound: deliveries between two computer sides played through
// the game's own in-match loop, with the engine on the built data set, then
// the commentary heard out, the crowd loop alone and a crowd reaction over
// it.  On SDL's dummy driver the commentary and the crowd start and no fatal
// sound error comes; on the disk driver the written audio is not silence and
// grows louder when the crowd reacts.
#include "tests/sound/sound_test_support.h"
#include "tests/support/scratch_files.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point audio_start;
std::vector<double> reactions; // seconds after the audio opened when a crowd reaction was streamed
int commentary_requests = 0;

void watch(const char* what, int32_t, const char* path) {
  const std::string w = what, p = path;
  if (w == "stream" && (p.find("AWAYBAT") != std::string::npos || p.find("HOMEBAT") != std::string::npos ||
                        p.find("RUNIN") != std::string::npos))
    reactions.push_back(std::chrono::duration<double>(Clock::now() - audio_start).count());
  if (w == "primary" || w == "secondary" || w == "expert") ++commentary_requests;
}

constexpr int DELIVERIES = 3;

constexpr int RATE = 22050; // the engine's rate: 16-bit stereo frames

class MatchWithSound : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    // One file per process: the two drivers' cases run side by side.
    m_raw = std::string(::testing::TempDir()) + "match_with_sound_" + std::to_string(getpid()) + ".raw";
    std::remove(m_raw.c_str());
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    setenv("SDL_DISKAUDIOFILE", m_raw.c_str(), 1);
    reactions.clear();
    commentary_requests = 0;
  }
  void TearDown() override {
    sound_set_play_observer(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::remove(m_raw.c_str());
    g_UserIni.Clear();
  }

  // Plays the deliveries with sound; false when the data set is missing.
  bool play() {
    delivery::World world;
    if (!world.open(WENDMOOR_DATA_DIR, 11)) return false;
    sound_test::use_sound_root(WENDMOOR_DATA_DIR);
    sound_api_fatal_error = 0;
    sound_set_play_observer(watch);
    audio_test_clear_starts();
    sound_engine = new CCricketSoundEngine();
    audio_start = Clock::now();
    theGAME()->sound.new_ball_sounds_enabled = 0;
    {
      simulate::QuietStdout quiet;
      sound_start_of_game();
    }
    for (int d = 0; d < DELIVERIES; ++d) {
      if (d > 0) {
        simulate::QuietStdout quiet;
        do_sound_milling_commentary();
        sound_new_ball();
      }
      // The loop waits a thousand passes for the ball's sounds, which its
      // ticking clock runs through at once: the test waits as a 40 ms frame would.
      pump_for(std::chrono::seconds(30), [] { return sound_commentary_banks_ready(); });
      if (!sound_commentary_banks_ready()) {
        ADD_FAILURE() << "the sounds of delivery " << d << " never arrived";
        break;
      }
      world.bowl();
      EXPECT_EQ(0, sound_api_fatal_error) << "delivery " << d;
      EXPECT_EQ(0, sound_engine->is_fatal_error()) << "delivery " << d;
    }
    // Let the commentary queued during the deliveries be heard out, then
    // listen to the crowd loop alone and to a reaction over it.
    pump_for(std::chrono::seconds(30), [] { return audio_test_queue_length() == 0; });
    pump_for(std::chrono::seconds(9), [] { return false; }); // the longest reaction ends
    m_quiet_from = seconds_since_start() + 0.3;
    pump_for(std::chrono::milliseconds(2000), [] { return false; });
    m_reactions_in_play = reactions.size();
    m_reaction_at = seconds_since_start();
    play_sfx_crowd_boundary(1); // a six: the batting side's loudest applause
    pump_for(std::chrono::milliseconds(2500), [] { return false; });
    EXPECT_EQ(0, sound_engine->is_fatal_error());
    m_starts = sound_test::started();
    m_queued = sound_test::started_queued();
    delete sound_engine;
    sound_engine = nullptr;
    return true;
  }

  static double seconds_since_start() {
    return std::chrono::duration<double>(Clock::now() - audio_start).count();
  }
  template <typename Duration, typename Done> static void pump_for(const Duration limit, const Done done) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until && !done()) {
      sound_engine->dispatch();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::string m_raw;
  std::vector<std::string> m_starts, m_queued;
  double m_quiet_from = 0, m_reaction_at = 0;
  size_t m_reactions_in_play = 0;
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

TEST_P(MatchWithSound, CommentaryAndCrowdAreHeard) {
  if (!play()) GTEST_SKIP() << "no data set";
  EXPECT_GE(commentary_requests, 3 * DELIVERIES);
  EXPECT_FALSE(m_queued.empty()) << "no commentary reached the commentary path";
  EXPECT_GT(m_reactions_in_play, 0u) << "the crowd never reacted";
  if (std::string(GetParam()) != "disk") return;

  const std::vector<double> rms = window_rms(m_raw);
  ASSERT_GT(rms.size(), 20u) << "the disk driver wrote almost nothing";
  const double loudest = *std::max_element(rms.begin(), rms.end());
  EXPECT_GT(loudest, 500.0) << "the written audio is silence";
  // The crowd loop alone, then the applause over it.
  const auto mean = [&rms](const double from, const double to) {
    double sum = 0;
    int n = 0;
    for (size_t w = 0; w < rms.size(); ++w) {
      const double t = static_cast<double>(w) / 10.0;
      if (t >= from && t < to) sum += rms[w], ++n;
    }
    return n > 0 ? sum / n : 0.0;
  };
  const double quiet = mean(m_quiet_from, m_reaction_at - 0.1);
  const double cheering = mean(m_reaction_at + 0.3, m_reaction_at + 2.0);
  EXPECT_GT(quiet, 20.0) << "the crowd loop is not heard";
  EXPECT_GT(cheering, 1.5 * quiet) << "the applause is no louder than the loop";
}

INSTANTIATE_TEST_SUITE_P(Drivers, MatchWithSound, ::testing::Values("dummy", "disk"));

} // namespace
