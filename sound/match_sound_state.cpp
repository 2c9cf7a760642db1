// The four resets of the match sound state: game, innings, over and ball.
#include "sound/match_sound_state.h"

#include "app/game_object.h"
#include "app/services.h"
#include "match/game_state.h"
#include "match/results.h"

#include <cstring>
#include <initializer_list>

namespace {
// Every reset here works on this one record inside the game object, so all four functions and the
// rest of the sound code see the same fields.
MatchSoundState& state() { return theGAME()->sound; }

// A pick of n: (int)(vu0_random x 1,000,000) mod n.
int pick(const int n) { return static_cast<int>(static_cast<double>(vu0_random()) * 1000000.0) % n; }
} // namespace

// Zeroes the whole record with memset and then copies back the fields a new game keeps. A field
// added to MatchSoundState is therefore zeroed here unless it joins the restore list. The memset
// also needs the record to stay a plain type with no constructors or owning members.
void sound_reset_variables_new_game() {
  MatchSoundState& s = state();
  // Everything becomes 0 except the fields a new game leaves alone.
  const MatchSoundState kept = s;
  std::memset(&s, 0, sizeof(s));
  s.sound_region = kept.sound_region;
  s.home_team_id = kept.home_team_id;
  s.away_team_id = kept.away_team_id;
  s.new_batsman_team_score = kept.new_batsman_team_score;
  s.score_at_start_of_over = kept.score_at_start_of_over;
  s.wickets_at_start_of_over = kept.wickets_at_start_of_over;
  s.catching_fielder_index = kept.catching_fielder_index;
  s.about_to_bowl_bowler_id = kept.about_to_bowl_bowler_id;
  s.master_volume = kept.master_volume;
  s.commentary_volume = kept.commentary_volume;
  s.sfx_volume = kept.sfx_volume;
  s.music_volume = kept.music_volume;
  // Arrays cannot be assigned, so the crowd loop name and the milling flags are copied byte for
  // byte.
  std::memcpy(s.crowd_loop_name, kept.crowd_loop_name, sizeof(s.crowd_loop_name));
  s.next_batsman_id = kept.next_batsman_id;
  s.lbw_decision = kept.lbw_decision;
  s.about_to_bowl_bowler = kept.about_to_bowl_bowler;
  s.why_are_the_players_walking_off = kept.why_are_the_players_walking_off;
  s.distance_between_fielder_and_ball_at_boundary = kept.distance_between_fielder_and_ball_at_boundary;
  s.sound_started = kept.sound_started;
  s.new_innings = kept.new_innings;
  s.commentary_banks_loaded = kept.commentary_banks_loaded;
  s.front_end_music_playing = kept.front_end_music_playing;
  s.commentary_off = kept.commentary_off;
  s.effects_off = kept.effects_off;
  s.music_off = kept.music_off;
  s.fe_sound_flag_a = kept.fe_sound_flag_a;
  s.fe_transition_sound_played = kept.fe_transition_sound_played;
  s.fe_sound_flag_c = kept.fe_sound_flag_c;
  s.fe_sound_flag_d = kept.fe_sound_flag_d;
  s.in_front_end = kept.in_front_end;
  s.spare_retry_byte = kept.spare_retry_byte;
  s.expert_bank_group_a = kept.expert_bank_group_a;
  s.expert_bank_group_b = kept.expert_bank_group_b;
  s.primary_bank_group_a = kept.primary_bank_group_a;
  s.primary_bank_group_b = kept.primary_bank_group_b;
  s.expert_bank_lacks_run_out = kept.expert_bank_lacks_run_out;
  s.new_over = kept.new_over;
  s.new_batsman_is_striker = kept.new_batsman_is_striker;
  s.new_batsman = kept.new_batsman;
  std::memcpy(s.milling_comments_played, kept.milling_comments_played, sizeof(s.milling_comments_played));
  s.ball_in_play_phase = kept.ball_in_play_phase;
  s.catch_dropped = kept.catch_dropped;

  // -1 lies outside the sessions 0 to 2 that switch_crowd_loop computes, so a check made with this
  // value restarts the loop. sound_start_of_game overwrites it with 0 right after this reset,
  // because it plays LOOP1 itself.
  s.crowd_loop_session = -1;
  s.previous_striker_id = s.previous_non_striker_id = s.previous_next_batsman_id = -1;
  s.last_day = s.last_new_over_bowler = s.new_batsman_over = s.spare_minus_one = -1;
  // The ball reset puts the same six times back to -1. last_over_ball_count also starts at -1, so
  // the first ball of a last over brings it to 0.
  s.ball_dead_time = s.secondary_bowled_time = s.secondary_edge_time = s.secondary_run_out_time = -1;
  s.edge_result_time = s.last_over_ball_count = s.secondary_runs_time = -1;
  // sound_new_ball takes bowler squad indices modulo 20, and for a non-negative index that gives 0
  // to 19. -1 matches none of them, so the first bowler after a new game counts as a change for
  // the spell and new-over checks.
  s.last_bowler_squad_index = -1;
  // If pick(300) returns 120, the interval is 570. For pick values 0 to 299 it ranges from 450 to
  // 749.
  s.crowd_ambience_interval = 450 + pick(300);
  s.ball_pass_x = s.ball_pass_height = SOUND_NO_BALL_PASS;
  s.striker_z_previous = s.striker_z = SOUND_STRIKER_AT_REST;
  // These four start at 1 rather than 0. The ball reset sets no_shot_played back to 1, and the
  // innings reset does the same for collapse_stage.
  s.first_ball_of_day = s.no_shot_played = s.first_idle_pending = s.collapse_stage = 1;
  s.field_change_code = SOUND_NO_FIELD_CHANGE;
  theGAME()->fielding.dive_action = 0;
}

// sound_new_ball runs this after it has chosen the ball's banks and saved the previous batsman
// ids. The bank flags it sets afterwards would be cleared if that order were reversed.
void sound_reset_variables_new_ball() {
  MatchSoundState& s = state();
  s.sound_clock = 0;
  s.ball_hit_comment_time = 0;
  s.keeper_take_time = 0;
  s.extras_kind = s.run_out_call = s.milestone_runs_adjust = s.landmark_played = 0;
  s.spare_ball_word_a = s.spare_ball_word_b = 0;
  // sound_new_ball reads new_innings while choosing the primary bank, before it calls this reset.
  // A flag set by the innings reset therefore lasts only until the next sound_new_ball that gets
  // past its enabled check.
  s.new_innings = 0;
  // The LBW reasons belong to the delivery: kept, an earlier ball's reason would
  // be given for a later appeal.
  s.lbw_decision = 0;
  // The one-shot bytes of the ball.
  uint8_t* const bytes[] = {
      &s.ball_beat_outside_off,
      &s.ball_passed_over_stumps,
      &s.boundary_crossed,
      &s.ball_stopped,
      &s.crowd_chase_reaction_played,
      &s.bat_sound_kind,
      &s.crowd_four_reaction_played,
      &s.hit_is_skier,
      &s.hit_is_edge,
      &s.fielding_flag_a,
      &s.fielding_flag_b,
      &s.stumps_bowled,
      &s.wait_call_played,
      &s.stumps_hit,
      &s.crowd_runin_played,
      &s.boundary_cross_handled,
      &s.crowd_runs_played,
      &s.bounce_sound_played,
      &s.bounce_reaction_state,
      &s.hit_in_air,
      &s.wicket_reaction_played,
      &s.no_call_played,
      &s.stumps_sound_end1,
      &s.stumps_sound_end2,
      &s.yes_call_played,
      &s.about_to_bowl_played,
      &s.pitched_short,
      &s.overpitched,
      &s.wide_ball,
      &s.run_out_trouble_played,
      &s.ball_hit_batsman_zone,
      &s.dropped_in_slips,
      &s.keeper_dive_take,
      &s.ball_event_flag,
      &s.striker_motion_b_seen,
      &s.striker_motion_a_seen,
      &s.direct_hit_or_stumping,
      &s.stumped_comment_played,
      &s.run_out_chance_played,
      &s.caught_comment_played,
      &s.expert_spoken_this_ball,
      &s.edge_comment_played,
      &s.skier_comment_played,
      &s.new_spell,
      &s.bouncer_comment_played,
      &s.no_ball_called,
      &s.ball_hit_batsman_played,
      &s.third_umpire_called,
      &s.runs_match_specific_played,
      &s.lbw_appeal_made,
      &s.lbw_close_call,
      &s.lbw_decision_played,
      &s.wide_called,
      &s.fielder_stops_comment_played,
      &s.expert_batsman_leaving_played,
      &s.third_umpire_comment_played,
      &s.bowler_milestone_played,
      &s.required_rate_played,
      &s.second_run_comment_played,
      &s.third_run_comment_played,
      &s.keeper_catch_after_runs,
      &s.fielder_chasing_played,
      &s.milestones_after_ball_checked,
      &s.catch_dropped,
      &s.primary_bank_is_start3,
      &s.primary_bank_is_start6_or_start7,
      &s.six_comment_played,
      &s.batsman_flag,
  };
  // Every listed field must be a uint8_t, since the table holds uint8_t pointers. A per-ball byte
  // left off this list keeps its value from ball to ball.
  for (uint8_t* const byte : bytes) *byte = 0;
  std::memset(s.spare_ball_flags, 0, sizeof(s.spare_ball_flags));
  s.ball_dead_time = s.secondary_bowled_time = s.secondary_edge_time = -1;
  s.secondary_run_out_time = s.edge_result_time = s.secondary_runs_time = -1;
  s.ball_pass_x = s.ball_pass_height = SOUND_NO_BALL_PASS;
  s.striker_z_previous = s.striker_z = SOUND_STRIKER_AT_REST;
  s.no_shot_played = 1;
  // The counter moves only on balls where a last-over flag is set, and this reset never clears it.
  if (s.last_over_before_lunch || s.last_over_before_tea || s.last_over_of_day) ++s.last_over_ball_count;
  theGAME()->fielding.dive_action = 0;
  theGAME()->applause_level = 0;
}

// The snapshots taken here are what sound_new_ball subtracts from. For example, a score of 120
// here and 126 on the third ball gives runs_this_over 6.
void sound_reset_variables_new_over() {
  MatchSoundState& s = state();
  s.balls_this_over = s.fours_this_over = s.sixes_this_over_b = s.sixes_this_over = s.runs_this_over = 0;
  std::memset(s.milling_comments_played, 0, sizeof(s.milling_comments_played));
  const int batting = bat_teamnum(g.game_inning);
  // Any batting team other than away_team_id is treated as the home side.
  SoundPlayerRecord* const players = batting == s.away_team_id ? s.away_players : s.home_players;
  // A missing batsman, or one whose squad index is 20 or more, gets no runs snapshot.
  for (const BattingCardEntry* const batsman : {striker, non_striker})
    if (batsman != nullptr && batsman->squad_index < 20)
      players[batsman->squad_index].runs_at_start_of_over = batsman->runs;
  s.score_at_start_of_over = team_runs(batting);
  // Only innings 0 to 3 index game_wickets; any other value records 0 wickets.
  s.wickets_at_start_of_over = g.game_inning >= 0 && g.game_inning < 4 ? g.game_wickets[g.game_inning] : 0;
}

// Both player tables are zeroed, so has_batted, has_bowled and the hat-trick counters restart for
// both sides. new_innings is read by the next ball if that ball opens an over.
void sound_reset_variables_new_innings() {
  MatchSoundState& s = state();
  s.last_bowler_squad_index = -1;
  s.previous_striker_id = s.previous_non_striker_id = s.previous_next_batsman_id = -1;
  s.last_new_over_bowler = s.new_batsman_over = -1;
  std::memset(s.partnership_fifties, 0, sizeof(s.partnership_fifties));
  s.good_partnership_said = s.early_wicket_said = 0;
  // sound_new_ball increments balls_this_over before reading it, so the first ball of the innings
  // reads 1.
  s.partnership_start_score = s.balls_this_over = s.score_said = 0;
  std::memset(s.team_milestones_said, 0, sizeof(s.team_milestones_said));
  s.match_situation_said = 0;
  // These two flags are cleared only when innings index 2 begins, so they carry over from innings
  // 0 into innings 1.
  if (g.game_inning == 2) s.first_four_said = s.first_six_said = 0;
  s.new_innings = 1;
  s.collapse_stage = 1;
  std::memset(s.home_players, 0, sizeof(s.home_players));
  std::memset(s.away_players, 0, sizeof(s.away_players));
}
