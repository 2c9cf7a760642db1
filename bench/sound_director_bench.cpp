// The sound director's tick during a delivery with commentary: a hit, the
// comment and crowd stamps, a four crossing the rope and the ball dead, over
// 150 ticks.  The commentary's requests are recorded (the engine runs on the
// dummy driver, so sound is not given up); items/s are ticks.
#include "app/game_object.h"
#include "app/ini_file.h"
#include "commentary/commentary.h"
#include "commentary/output.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/paths.h"
#include "sound/internal/sound_engine.h"
#include "sound/sound.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int TICKS = 150;

void BM_DirectorTicksDuringADelivery(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  g_UserIni.Clear();
  g_UserIni.SetKeyValueI("[Sound]", "InstallLevel", 3);
  g_UserIni.SetKeyValue("[Sound]", "NetworkRootPath", WENDMOOR_DATA_DIR);
  path_allow_root(WENDMOOR_DATA_DIR);
  sound_engine = new CCricketSoundEngine();
  sound_api_fatal_error = 0;
  static BattingCardEntry bat[2]{};
  static BowlingCardEntry bowl{};
  striker = &bat[0];
  non_striker = &bat[1];
  current_bowler = &bowl;
  g.tmnt_overs = 50;
  g.game_inning = 1;
  g.game_score[0] = 250;
  g.game_score[1] = 120;
  g.game_overs[1] = 25;
  MatchSoundState& s = theGAME()->sound;
  sound_reset_variables_new_game();
  s.home_team_id = g.team1;
  s.away_team_id = g.team2;
  s.sound_started = 1;
  primary_comment_specifics[0] = 2;
  CommentaryRecorder recorder;
  commentary_set_recorder(&recorder);
  for (auto _ : state) {
    recorder.requests.clear();
    sound_reset_variables_new_ball();
    commentary_ball_reset();
    ball_off_bat = 1;
    for (int t = 0; t < TICKS; ++t) {
      if (t == 20) sound_schedule_comment_times();
      if (t == 70) {
        theGAME()->fielding.four = 1;
        s.boundary_crossed = 1;
      }
      sound_update();
    }
    theGAME()->fielding.four = 0;
    benchmark::DoNotOptimize(recorder.requests.data());
  }
  state.SetItemsProcessed(state.iterations() * TICKS);
  commentary_set_recorder(nullptr);
  delete sound_engine;
  sound_engine = nullptr;
  g_UserIni.Clear();
  if (sound_api_fatal_error != 0) state.SkipWithError("sound was given up");
}
BENCHMARK(BM_DirectorTicksDuringADelivery)->Unit(benchmark::kMicrosecond);

} // namespace
