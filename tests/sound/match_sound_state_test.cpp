// The match sound state: its resets.  (The layout is pinned by static_asserts.)
#include "app/game_object.h"
#include "match/game_state.h"
#include "platform/crt.h"
#include "sound/match_sound_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The match sound state in the global game object.
MatchSoundState& state() { return theGAME()->sound; }

TEST(MatchSoundState, ANewGameClearsAllButWhatItKeeps) {
  MatchSoundState& s = state();
  // Filling with 0x5A lets a kept field show the pattern while a cleared field reads 0.
  std::memset(&s, 0x5A, sizeof(s));
  std::strcpy(s.crowd_loop_name, "\\SOUND\\SFX\\ENG\\LOOP1.SGT");
  // The seed is fixed so the ambience interval's draw is known; the comment below traces it.
  crt_srand(1);
  sound_reset_variables_new_game();
  // Kept.
  EXPECT_EQ(0x5A5A5A5A, s.home_team_id);
  EXPECT_EQ(0x5A, s.commentary_off);
  EXPECT_STREQ("\\SOUND\\SFX\\ENG\\LOOP1.SGT", s.crowd_loop_name);
  EXPECT_EQ(0x5A, s.milling_comments_played[3]);
  // Cleared.
  EXPECT_EQ(0u, s.sound_clock);
  EXPECT_EQ(0, s.home_players[19].landmarks_said[12]);
  EXPECT_EQ(0, s.away_players[0].wickets_in_a_row);
  EXPECT_EQ(0, s.banks_requested);
  EXPECT_EQ(0u, s.crowd_after_hit_time);
  // Set.
  EXPECT_EQ(-1, s.crowd_loop_session);
  EXPECT_EQ(-1, s.last_bowler_squad_index);
  EXPECT_EQ(-1, s.last_over_ball_count);
  EXPECT_EQ(-1, s.secondary_runs_time);
  EXPECT_EQ(99999.0f, s.ball_pass_x);
  EXPECT_EQ(117.0f, s.striker_z);
  EXPECT_EQ(1, s.collapse_stage);
  EXPECT_EQ(254, s.field_change_code);
  // rand() after srand(1) is 41: 41 / 32767 + 1 = 1.0012512..., x 1,000,000 = 1001251, mod 300 = 151.
  EXPECT_EQ(450 + 151, s.crowd_ambience_interval);
  // Over repeated resets the interval stays 450 plus a value mod 300, so within 450 to 749.
  for (int i = 0; i < 50; ++i) {
    sound_reset_variables_new_game();
    EXPECT_GE(s.crowd_ambience_interval, 450);
    EXPECT_LE(s.crowd_ambience_interval, 749);
  }
}

TEST(MatchSoundState, TheLastOverCountRunsOnlyOnceALastOverIsKnown) {
  MatchSoundState& s = state();
  sound_reset_variables_new_game();
  // While no last over is known, new balls leave the count at -1.
  for (int ball = 0; ball < 10; ++ball) sound_reset_variables_new_ball();
  EXPECT_EQ(-1, s.last_over_ball_count);
  s.last_over_before_tea = 1;
  s.last_over_ball_count = 1; // the director recognised the last over
  // Once it is known, each new ball adds one: 1 plus 5 balls gives 6.
  for (int ball = 0; ball < 5; ++ball) sound_reset_variables_new_ball();
  EXPECT_EQ(6, s.last_over_ball_count);
}

TEST(MatchSoundState, ANewBallClearsItsOneShotBytesButNotTheAfterHitTime) {
  MatchSoundState& s = state();
  sound_reset_variables_new_game();
  s.sound_clock = 300;
  s.boundary_crossed = s.catch_dropped = s.six_comment_played = s.batsman_flag = 1;
  s.spare_ball_flags[2] = 1;
  s.crowd_after_hit_time = 77;
  s.ball_dead_time = 120;
  s.striker_z = 3.0f;
  s.about_to_bowl_bowler = 5;
  sound_reset_variables_new_ball();
  // The one-shot fields go back to zero and the striker's z to 117. The after-hit time and the
  // bowler about to bowl survive the new ball.
  EXPECT_EQ(0u, s.sound_clock);
  EXPECT_EQ(0, s.boundary_crossed + s.catch_dropped + s.six_comment_played + s.batsman_flag);
  EXPECT_EQ(0, s.spare_ball_flags[2]);
  EXPECT_EQ(77u, s.crowd_after_hit_time);
  EXPECT_EQ(-1, s.ball_dead_time);
  EXPECT_EQ(117.0f, s.striker_z);
  EXPECT_EQ(1, s.no_shot_played);
  EXPECT_EQ(5, s.about_to_bowl_bowler);
}

TEST(MatchSoundState, AnInningsSwitchForgetsEveryPlayersLandmarks) {
  MatchSoundState& s = state();
  sound_reset_variables_new_game();
  s.home_players[4].landmarks_said[7] = 1; // record offset 37
  s.away_players[9].has_bowled = 1;
  s.team_milestones_said[22] = 1;
  s.first_four_said = 1;
  sound_reset_variables_new_innings();
  EXPECT_EQ(0, s.home_players[4].landmarks_said[7]);
  EXPECT_EQ(0, s.away_players[9].has_bowled);
  EXPECT_EQ(0, s.team_milestones_said[22]);
  EXPECT_EQ(1, s.new_innings);
  EXPECT_EQ(-1, s.previous_striker_id);
}

} // namespace

namespace {

TEST(MatchSoundState, ANewOverNotesTheBatsmenAndTheScoreOfTheSideBatting) {
  MatchSoundState& s = theGAME()->sound;
  // g and the striker pointers are globals, saved here and restored at the end.
  const GameState saved = g;
  BattingCardEntry* const saved_striker = striker;
  BattingCardEntry* const saved_non_striker = non_striker;
  g = GameState{};
  g.team1 = 4;
  g.team2 = 11;
  g.bat_first = 0;   // team1 bats first
  // With bat_first 0 and game_inning 1, team2 (id 11, the away side) bats. So the runs go to
  // away_players by squad index, and the score and wickets are read from index 1.
  g.game_inning = 1; // so team2 bats now
  g.game_score[0] = 250;
  g.game_score[1] = 73;
  g.game_wickets[1] = 2;
  BattingCardEntry opener{};
  opener.squad_index = 7;
  opener.runs = 41;
  BattingCardEntry partner{};
  partner.squad_index = 2;
  partner.runs = 12;
  striker = &opener;
  non_striker = &partner;
  // The new-game reset keeps the team ids, but they are set after it so the side batting maps to
  // away.
  sound_reset_variables_new_game();
  s.home_team_id = 4;
  s.away_team_id = 11;
  s.runs_this_over = 9;
  s.milling_comments_played[1] = 1;
  sound_reset_variables_new_over();
  EXPECT_EQ(41, s.away_players[7].runs_at_start_of_over);
  EXPECT_EQ(12, s.away_players[2].runs_at_start_of_over);
  EXPECT_EQ(0, s.home_players[7].runs_at_start_of_over);
  EXPECT_EQ(73, s.score_at_start_of_over);
  EXPECT_EQ(2, s.wickets_at_start_of_over);
  EXPECT_EQ(0, s.runs_this_over);
  EXPECT_EQ(0, s.milling_comments_played[1]);
  g = saved;
  striker = saved_striker;
  non_striker = saved_non_striker;
}

} // namespace
