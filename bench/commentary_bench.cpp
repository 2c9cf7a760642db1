// The commentary's work for one ball: the about-to-bowl comment, the hit,
// the boundary follow-up, the ball dead and the between-ball remarks, with
// the requests recorded instead of played (the sound layer's cost is the
// engine's own benchmark).
#include "app/game_object.h"
#include "commentary/commentary.h"
#include "commentary/output.h"
#include "match/game_state.h"
#include "match/match.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CommentaryPerBall(benchmark::State& state) {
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
  theGAME()->sound.home_team_id = g.team1;
  theGAME()->sound.away_team_id = g.team2;
  for (int32_t& v : primary_comment_specifics) v = 0;
  primary_comment_specifics[0] = 2;
  primary_comment_specifics[15] = 100;
  secondary_comment_specifics[0] = 2;
  CommentaryRecorder recorder;
  commentary_set_recorder(&recorder);
  int16_t runs = 0;
  for (auto _ : state) {
    recorder.requests.clear();
    commentary_ball_reset();
    MatchSoundState& s = theGAME()->sound;
    s.about_to_bowl_played = 0;
    s.expert_spoken_this_ball = 0;
    s.new_ball_sounds_enabled = 1;
    s.commentary_banks_loaded = 1;
    s.secondary_bowled_time = -1;
    bat[0].runs = runs = static_cast<int16_t>((runs + 4) % 300);
    commentary_ball.bat_contact = 1;
    commentary_ball.four_flag = 1;
    play_comment_primary_about_to_bowl();
    play_commentary_ball_hit();
    play_commentary_boundary_followup();
    play_commentary_ball_dead();
    check_for_milestones_after_ball();
    play_comment_match_situation();
    play_comment_team_milestone(1);
    play_comment_required_run_rate();
    benchmark::DoNotOptimize(recorder.requests.data());
  }
  commentary_set_recorder(nullptr);
}
BENCHMARK(BM_CommentaryPerBall);

} // namespace
