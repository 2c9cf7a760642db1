// Simulated matches played ball by ball through the in-match loop in ticks
// instead of the statistical model: the match driver stays the game's own
// (play mode 2, the same cards and texts), and each of its balls is bowled,
// batted, fielded and umpired by the on-field simulation without drawing and
// without waiting between ticks.  Used by the simulate tool (--ticks), its
// test and the benchmarks.
#pragma once

#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/flow/scenes.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/headless.h"
#include "sim/sim.h"
#include "sound/match_sound_state.h"
#include "sound/sound.h"
#include "tools/simulate_match.h"

#include <algorithm>
#include <cstdio>

namespace ticks {

// A delivery that has not ended after this many ticks is ended by force
// (counted in forced_ends): the loop's own limits end every ball well before.
inline constexpr int TICKS_PER_BALL_LIMIT = 8000;
// A ball that goes on this long (a minute and more of play) is counted apart.
inline constexpr int LONG_BALL_TICKS = 1500;

// What the balls of the matches played so far did.
struct Tally {
  long deliveries = 0;
  long ticks = 0;
  int max_ticks = 0;
  long forced_ends = 0;
  long long_balls = 0; // balls of more than LONG_BALL_TICKS
  long fours = 0, sixes = 0;
  long bowled = 0, caught_fielder = 0, caught_keeper = 0, lbw = 0, run_out = 0, stumped = 0;
  long wides = 0, no_balls = 0;
  // Legal balls by the runs they brought: 0 .. 6, 7 for more; dots split
  // into balls the bat never sent away and hits that were fielded.
  long legal_by_runs[8] = {};
  long dots_not_hit = 0;
  // The first innings of the matches played (runs, wickets, balls).
  long first_innings = 0;
  long first_runs = 0, first_wickets = 0, first_balls = 0;
};
inline Tally g_tally;
inline long g_clock = 0;
inline int g_ball_ticks = 0;
inline int g_innings = -1;

inline long ticking_clock() {
  g_clock += 40;
  return g_clock;
}

inline void observe(GameObject*) {
  if (++g_ball_ticks > TICKS_PER_BALL_LIMIT && theGAME()->flow.phase != 10) {
    theGAME()->flow.phase = 10;
    ++g_tally.forced_ends;
  }
}

inline void count_ball(const GameObject* game) {
  Tally& t = g_tally;
  ++t.deliveries;
  t.ticks += g_ball_ticks;
  t.max_ticks = std::max(t.max_ticks, g_ball_ticks);
  t.long_balls += g_ball_ticks > LONG_BALL_TICKS;
  t.fours += ball_boundary == 4;
  t.sixes += ball_boundary == 6;
  t.wides += ball_wide != 0;
  t.no_balls += ball_no_ball != 0;
  if (ball_wide == 0 && ball_no_ball == 0) {
    ++t.legal_by_runs[std::clamp<int>(ball_runs, 0, 7)];
    t.dots_not_hit += ball_runs == 0 && ball_off_bat == 0;
  }
  switch (ball_how_out) {
  case HOW_OUT_BOWLED:
    ++t.bowled;
    break;
  case HOW_OUT_CAUGHT: {
    const bool by_keeper =
        game->placements[9].card != nullptr && ball_fielder == game->placements[9].card->squad_index;
    ++(by_keeper ? t.caught_keeper : t.caught_fielder);
    break;
  }
  case HOW_OUT_LBW:
    ++t.lbw;
    break;
  case HOW_OUT_RUN_OUT:
    ++t.run_out;
    break;
  case HOW_OUT_STUMPED:
    ++t.stumped;
    break;
  default:
    break;
  }
}

// After each match: its first innings into the per-format figures.
inline void count_match() {
  if (!simulate::innings_batted(0)) return;
  Tally& t = g_tally;
  ++t.first_innings;
  t.first_runs += g.game_score[0];
  t.first_wickets += innings_wickets(0);
  t.first_balls += simulate::balls_bowled(0);
}

// One ball of the match driver through the loop.
inline void bowl_in_ticks() {
  GameObject* const game = theGAME();
  if (g.game_inning != g_innings) {
    g_innings = g.game_inning;
    on_innings_start();
    set_pitch_condition();
  }
  clear_ball_outcome();
  set_side_controllers();
  reset_for_next_ball(game);
  theGAME()->flow.phase = 2;
  g_ball_ticks = 0;
  match_frame_loop(game, 2);
  count_ball(game);
}

// The headless world the balls are played in; open() in the data folder.
class World {
public:
  // False when the engine or the players' skeletons could not be made.
  bool open() {
    GameObject* const game = theGAME();
    game_type = GAME_TYPE_MATCH;
    replay_headless = 1; // nothing is drawn, so nothing is recorded or replayed
    pose_headless = 1;   // and only the joints the simulation reads are posed
    {
      simulate::QuietStdout quiet;
      LoadConfigs();
      ball_put_at_rest(&game->ball); // as start-up leaves it
      engine_init(game);
      if (headless_match_models(game) != 0) return false;
      LoadMiscModels(game, 1); // as the match's scene is built: the rope and markers, the first end
    }
    SetAppActive(1);     // no window: the loop must not wait for one
    scenes_headless = 1; // a wicket or a landmark costs no ticks and no random draws
    match_loop_clock = ticking_clock;
    match_tick_observer = observe;
    simulated_ball_hook = bowl_in_ticks;
    m_open = true;
    return true;
  }

  // Before each match: a new game for the sound director (it draws from the
  // same generator) and a fresh innings count.
  static void new_match() {
    sound_reset_variables_new_game();
    g_innings = -1;
    theGAME()->flow.phase = 2;
  }

  // A fresh scene for the next match, as the game loads one for every
  // match: nothing of the objects' state carries over from the match before.
  bool reopen() {
    close();
    return open();
  }

  void close() {
    if (!m_open) return;
    simulated_ball_hook = nullptr;
    match_loop_clock = nullptr;
    scenes_headless = 0;
    match_tick_observer = nullptr;
    free_shot_tables();
    GameObject* const game = theGAME();
    simulate::QuietStdout quiet;
    headless_release_models(game);
    engine_close(game);
    pose_headless = 0;
    replay_headless = 0;
    m_open = false;
  }

  ~World() { close(); }

private:
  bool m_open = false;
};

// The tally as report lines.
inline void print_tally(std::FILE* out) {
  const Tally& t = g_tally;
  std::fprintf(out, "deliveries %ld, ticks %ld (mean %.1f, max %d per delivery), forced ends %ld\n",
               t.deliveries, t.ticks,
               t.deliveries > 0 ? static_cast<double>(t.ticks) / static_cast<double>(t.deliveries) : 0.0,
               t.max_ticks, t.forced_ends);
  std::fprintf(out, "balls of more than %d ticks %ld\n", LONG_BALL_TICKS, t.long_balls);
  std::fprintf(out, "fours %ld, sixes %ld, wides %ld, no balls %ld\n", t.fours, t.sixes, t.wides, t.no_balls);
  std::fprintf(
      out,
      "bowled %ld, caught by fielders %ld, caught by the keeper %ld, lbw %ld, run out %ld, stumped %ld\n",
      t.bowled, t.caught_fielder, t.caught_keeper, t.lbw, t.run_out, t.stumped);
  long legal = 0;
  for (const long n : t.legal_by_runs) legal += n;
  const auto pct = [legal](const long n) {
    return legal > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(legal) : 0.0;
  };
  const long* const r = t.legal_by_runs;
  std::fprintf(out,
               "legal balls %ld: 0 runs %.1f%% (not hit %.1f%%, hit %.1f%%), 1 %.1f%%, 2 %.1f%%, 3 %.1f%%, "
               "4 %.1f%%, 5 %.1f%%, 6 %.1f%%, more %.1f%%\n",
               legal, pct(r[0]), pct(t.dots_not_hit), pct(r[0] - t.dots_not_hit), pct(r[1]), pct(r[2]),
               pct(r[3]), pct(r[4]), pct(r[5]), pct(r[6]), pct(r[7]));
  const auto per = [](const long a, const long b) {
    return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
  };
  const long n = t.first_innings;
  std::fprintf(
      out,
      "first innings %ld: mean total %.1f for %.1f wickets in %.1f overs, %.2f an over, %.1f balls a "
      "wicket\n",
      n, per(t.first_runs, n), per(t.first_wickets, n), per(t.first_balls, n * 6),
      per(t.first_runs * 6, t.first_balls), per(t.first_balls, t.first_wickets));
  const long out_count = t.bowled + t.caught_fielder + t.caught_keeper + t.lbw + t.run_out + t.stumped;
  std::fprintf(
      out, "dismissals %ld: bowled %.0f%%, caught %.0f%%, lbw %.0f%%, run out %.0f%%, stumped %.0f%%\n",
      out_count, 100.0 * per(t.bowled, out_count), 100.0 * per(t.caught_fielder + t.caught_keeper, out_count),
      100.0 * per(t.lbw, out_count), 100.0 * per(t.run_out, out_count), 100.0 * per(t.stumped, out_count));
}

} // namespace ticks
