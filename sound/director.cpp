// The per-tick sound director: advances the sound clock, watches the pads
// for idleness and the time of day for the last over before a break, runs
// the pre-match commentary in steps, keeps the crowd ambience going, fires
// the comments at the stamps events left in the match sound state, and
// reacts to the umpire's signals and the players' motions it recognises.
// Also the event hooks the match and the simulation call directly.
#include "app/input.h"
#include "app/trace.h"
#include "commentary/commentary.h"
#include "engine/engine.h"
#include "engine/objects.h"
#include "sim/batsman.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/keeper.h"
#include "sim/sim.h"
#include "sound/internal/sound_engine.h"
#include "sound/internal/sound_rules.h"
#include "sound/player_sound_ids.h"

#include <cmath>
#include <cstring>

using namespace sound_rules;

// Lives outside the per-ball state and starts at 0, so the first ambience waits until the clock
// passes the interval.
uint32_t sound_rules::last_ambience_clock = 0;

namespace {

constexpr int UMPIRE_BOWLER_END = INDEX_UMPIRE_1;
constexpr int ANY_FRAME = -1;

// A signed view of the clock, for comparing with the int32 time fields that are cleared to -1.
int32_t clock_now() { return static_cast<int32_t>(snd().sound_clock); }

// True when object_motion_at_frame reports object in motion m at that frame.
bool motion(const int object, const int m, const int frame) {
  return object_motion_at_frame(theGAME(), object, m, frame) != 0;
}
// Either umpire's signal counts.
bool umpire_motion(const int m, const int frame) {
  return motion(INDEX_UMPIRE_1, m, frame) || motion(INDEX_UMPIRE_2, m, frame);
}
bool out_signal(const int frame) {
  return umpire_motion(UM_SIGNAL_OUT1, frame) || umpire_motion(UM_SIGNAL_OUT2, frame);
}

// The stage of the chase for the commentary: 0 while the chosen fielder comes
// to meet the ball, 4 once the ball has beaten the field, or has got past him
// after a drop and is being chased.
int fielding_stage(const FieldingState& f) {
  if (f.phase == FIELDING_PHASE_BEATS_FIELD) return 4;
  const FieldingControl* const control = GetFieldingControl();
  // The drop test needs a known intercept tick, with the ball already past it.
  if (control != nullptr && control->dropped && f.intercept_tick >= 0 && f.ticks_since_hit > f.intercept_tick)
    return 4;
  return 0;
}

// Pad activity on either side's controller, or a computer-controlled match.
bool pad_activity(GameObject* game) {
  // Any non-human mode counts as activity, so sound_update resets idle_ticks every tick and
  // idle_events never reaches its limit.
  if (play_mode != PLAY_HUMAN) return true;
  PadHolder* const pads = game->engine.pads;
  if (pads == nullptr) return false;
  for (const int pad :
       {game->side_controllers.batting_controller, game->side_controllers.bowling_controller}) {
    // A negative controller id means no pad serves that side.
    if (pad < 0) continue;
    for (int button = 0; button < 16; ++button)
      if (pad_button_held(pads, button, pad)) return true;
    // Axes 16..19 count only beyond ±50, so small stick drift does not reset the idle count.
    for (int axis = 16; axis < 20; ++axis) {
      const int v = pad_analog_value(pads, pad, axis);
      if (v > 50 || v < -50) return true;
    }
  }
  return false;
}

// The range is half-open: 17:50..18:01 covers 17:50 through 18:00.
bool time_between(const int from_h, const int from_m, const int to_h, const int to_m) {
  return g.time_of_day >= time_of_day_at(from_h, from_m) && g.time_of_day < time_of_day_at(to_h, to_m);
}

// What the commentary reads of the ball in play, taken from the simulation's records.
void read_ball_facts(GameObject* game) {
  CommentaryBallFacts& b = commentary_ball;
  const FieldingState& f = game->fielding;
  const BatsmanState& s = game->batsmen[0];
  b.four_flag = f.four;
  b.six_flag = f.six;
  // The catch flag is reported only while the ball is in the field phase.
  b.catch_flag = f.catchable != 0 && f.phase == FIELDING_PHASE_IN_FIELD ? 1 : 0;
  b.fielding_mode = f.phase;
  b.fielding_stage = fielding_stage(f);
  b.dive_flag = f.dive_action;
  b.fielding_player = f.chosen_object != 0 ? f.chosen_index : -1;
  b.fielding_point_x = f.gather_point.x;
  b.fielding_point_z = f.gather_point.z;
  b.landing_x = game->ball.pitch_point.x * 100.0f;
  b.landing_z = game->ball.pitch_point.z * 100.0f;
  b.bat_contact = ball_off_bat;
  b.has_stroke = s.state >= BAT_SHOT && s.shot_id >= 0 ? 1 : 0;
  // Edges and bat-pad shots report the outcome code in place of the shot id.
  b.shot_id = s.outcome == SHOT_EDGE || s.outcome == SHOT_BAT_PAD ? s.outcome : s.shot_id;
  b.swung = s.can_meet;
  b.bowler_kind = game->bowler.kind;
  b.delivery_variant = game->bowler.delivery_type;
  // Example: a marker at z 0 gives 35, the middle of the range.
  b.aim_z = (game->marker.pos.z + 117.0f) * 70.0f / 234.0f; // bowler's end 0, striker's 70
  b.ball_x = game->ball.pos.x;
  b.ball_z = game->ball.pos.z;
  b.ball_event_flags = game->ball.events;
  b.ball_held_latched = is_ball_held_latched(game);
  b.ball_holder = game->in_play.ball_holder;
  b.run_out_batsman = game->in_play.run_out_result;
  b.runs_completed = game->running.runs_completed;
  b.safe_at_stumps = game->in_play.run_out_safe;
  b.lbw_judged = game->umpire.lbw_judged;
  b.umpire_decision = game->umpire.lbw_decision;
  // Copies only as many placements as both arrays hold. Positions are scaled by 100 like the other
  // coordinates, and an empty card gives squad 0.
  for (int i = 0; i < FIELD_PLACEMENTS && i < COMMENTARY_PLACEMENTS; ++i) {
    const FieldPlacement& p = game->placements[i];
    b.placement_x[i] = p.position.x * 100.0f;
    b.placement_z[i] = p.position.z * 100.0f;
    b.placement_squad[i] = p.card != nullptr ? p.card->squad_index : 0;
  }
}

void prematch_step() {
  MatchSoundState& s = snd();
  // A pending stage is taken up only on ticks divisible by 10, which paces the pre-match lines.
  if (s.prematch_next_stage != 0 && s.sound_clock % 10 == 0) s.prematch_stage = s.prematch_next_stage;
  // A new batsman scene cancels the pre-match sequence and stops the commentary.
  if (s.new_batsman_scene) {
    s.prematch_stage = s.prematch_next_stage = 0;
    sound_stop_commentary();
  }
  // Index 0 means no step; the range check below never calls it.
  static void (*const STEPS[8])() = {nullptr,
                                     play_comment_match_introduction,
                                     play_comment_weather,
                                     play_comment_link,
                                     play_comment_second_greeting,
                                     play_comment_pitch_report,
                                     play_comment_pitch_followup,
                                     play_comment_second_extras};
  if (s.prematch_stage >= 1 && s.prematch_stage <= 7) {
    // The channel state is set to 65535 before each step runs.
    sound_channel_state = 65535;
    STEPS[s.prematch_stage]();
  }
}

void last_over_before_break() {
  MatchSoundState& s = snd();
  // A negative count means no last over is being tracked. The windows are tested in order, so
  // close of play takes precedence over lunch and tea.
  if (s.last_over_ball_count < 0) {
    if (time_between(17, 50, 18, 1) && !s.close_said)
      s.last_over_of_day = 1;
    else if (time_between(12, 50, 13, 0) && !s.lunch_said)
      s.last_over_before_lunch = 1;
    else if (time_between(15, 30, 15, 40) && !s.tea_said)
      s.last_over_before_tea = 1;
    // Counting starts at 1 here; this function never advances it.
    if (s.last_over_of_day || s.last_over_before_lunch || s.last_over_before_tea) s.last_over_ball_count = 1;
  }
  // At a count of 6, tracking stops and the clock jumps past the break, outside the window, so the
  // flag is not raised again. Example: a lunch over flagged at 12:55 sets the clock to 13:01.
  if (s.last_over_ball_count != 6) return;
  s.last_over_ball_count = -1;
  if (s.last_over_of_day) {
    g.time_of_day = time_of_day_at(18, 1);
    s.last_over_of_day = 0;
  } else if (s.last_over_before_lunch) {
    g.time_of_day = time_of_day_at(13, 1);
    s.last_over_before_lunch = 0;
  } else if (s.last_over_before_tea) {
    g.time_of_day = time_of_day_at(16, 1);
    s.last_over_before_tea = 0;
  }
}

void idle_events() {
  MatchSoundState& s = snd();
  // Whole units of 25 ticks are compared. The first idle event needs 180 units (4500 ticks); later
  // ones need 30 units (750 ticks).
  const uint32_t limit = s.first_idle_pending ? 179 : 29;
  if (s.idle_ticks / 25 <= limit) return;
  if (coin_first())
    play_stream_random_chat();
  else
    play_sfx_random_ambient();
  // Both the counter and the first-idle flag reset, whichever sound played.
  s.idle_ticks = 0;
  s.first_idle_pending = 0;
}

void batsman_in_trouble(GameObject* game) {
  MatchSoundState& s = snd();
  const FieldingState& f = game->fielding;
  // Acts only while a run has started with none queued, an intercept tick is known, and the ball
  // is no more than two ticks short of it. It plays at most once while the latch is set.
  if (f.intercept_tick < 0 || s.run_out_trouble_played || game->running.run_started != 1 ||
      game->running.runs_to_run > 0 || f.ticks_since_hit < f.intercept_tick - 2)
    return;
  // d is the gather point's distance from the origin, scaled by 100.
  const float d =
      std::sqrt(f.gather_point.x * f.gather_point.x + f.gather_point.z * f.gather_point.z) * 100.0f;
  const float stumps_z = 117.0f;
  // The striker is moving towards z 117 when he is closer to it than on the previous tick;
  // sound_update saves that position at its end.
  const bool towards = std::fabs(stumps_z - s.striker_z) < std::fabs(stumps_z - s.striker_z_previous);
  // Example: d = 140 gives a margin of 20, so 45 - 20 = 25. Running towards 117, the striker is in
  // trouble at z 25 or less; running away, at z -25 or more.
  const bool trouble = towards ? s.striker_z <= 45.0f - d / 7.0f : s.striker_z >= d / 7.0f - 45.0f;
  if (!trouble) return;
  s.run_out_trouble_played = 1;
  play_comment_primary_run_out(2); // might be out
}
} // namespace

void sound_update() {
  GameObject* const game = theGAME();
  MatchSoundState& s = game->sound;
  // The fatal status is recorded before the started test, so it is set even before sound starts.
  if (sound_engine == nullptr || sound_engine->is_fatal_error()) sound_api_fatal_error = SOUND_API_FATAL;
  if (!s.sound_started) return;
  // The commentary facts are refreshed each tick, before any rule below reads commentary_ball.
  read_ball_facts(game);

  ++s.sound_clock;
  ++s.idle_ticks;
  if (ball_wide) s.wide_ball = 1;
  // Pad use resets the idle count, and a zero count stops any idle chat stream at once.
  if (pad_activity(game)) s.idle_ticks = 0;
  if (s.idle_ticks == 0 && s.chat_stream_name[0] != '\0') {
    sound_stop_stream(s.chat_stream_name);
    s.chat_stream_name[0] = '\0';
  }
  // Every 50 ticks, a chat stream whose status is not 2 has its name cleared.
  if (s.chat_stream_name[0] != '\0' && s.sound_clock % 50 == 0 && sound_engine != nullptr &&
      sound_engine->get_stream_status(s.chat_stream_name) != 2)
    s.chat_stream_name[0] = '\0';
  idle_events();
  last_over_before_break();

  // The batting camera is up from the run-up until the release.
  if (!s.about_to_bowl_played && s.ball_in_play_phase && delivery_phase < DELIVERY_PHASE_RELEASED &&
      game->bowler.state > 0) {
    play_comment_primary_about_to_bowl();
    // On ball 1 of an over in the second innings (game_inning 1) of a limited match, the required
    // rate is also said.
    if (s.balls_this_over == 1 && !unlimited() && g.game_inning == 1) play_comment_required_run_rate();
  }
  prematch_step();

  const BallState& ball = game->ball;
  const float speed = std::sqrt(ball.vel.x * ball.vel.x + ball.vel.y * ball.vel.y + ball.vel.z * ball.vel.z);
  // The ball counts as stopped when it is slower than 3, almost on the ground, not held, and off
  // the bat; play_sfx_crowd_after_hit reads this.
  if (speed < 3.0f && ball.pos.y < 0.05f && (ball.state & 0xF) != BALL_HELD && ball_off_bat)
    s.ball_stopped = 1;

  // The clock restarts with every ball while the last start is kept, so the
  // unsigned difference wraps and a new ball starts an ambience at once.
  if (s.sound_clock - last_ambience_clock > static_cast<uint32_t>(s.crowd_ambience_interval) &&
      s.prematch_next_stage == 0 && !s.sound_paused && (!s.first_ball_of_day || s.about_to_bowl_played)) {
    // Each ambience sets the next interval to 450 plus pick(300) ticks.
    s.crowd_ambience_interval = 450 + pick(300);
    if (unlimited())
      play_sfx_crowd_ambience_unlimited();
    else
      play_sfx_crowd_ambience_limited();
    last_ambience_clock = s.sound_clock;
  }
  // The nets ambience shares the clock and the interval but picks no new interval.
  if (theGAME()->flow.nets &&
      s.sound_clock - last_ambience_clock > static_cast<uint32_t>(s.crowd_ambience_interval) &&
      !s.sound_paused) {
    play_sfx_practice_ambient();
    last_ambience_clock = s.sound_clock;
  }

  // Scheduled times fire only on the exact tick they equal. A value of 0 means nothing is
  // scheduled, and each is cleared once fired.
  if (s.ball_hit_comment_time != 0 && s.ball_hit_comment_time == s.sound_clock) {
    play_commentary_ball_hit();
    s.ball_hit_comment_time = 0;
  }
  // sound_schedule_comment_times sets this 25 ticks ahead, five ticks before the hit commentary.
  if (s.crowd_after_hit_time != 0 && s.crowd_after_hit_time == s.sound_clock) {
    play_sfx_crowd_after_hit();
    s.crowd_after_hit_time = 0;
  }
  // Checked every tick; do_sound_boundary_cross latches, so only the first tick reacts.
  if (s.boundary_crossed) do_sound_boundary_cross();
  batsman_in_trouble(game);

  const FieldingState& f = game->fielding;
  // Three ticks after the intercept, for a ball off the bat that is not a boundary, once per
  // latch.
  if (f.intercept_tick != -1 && f.ticks_since_hit == f.intercept_tick + 3 && !s.caught_comment_played &&
      ball_off_bat && !f.four && !f.six && !s.fielder_stops_comment_played) {
    play_comment_primary_fielder_stops_ball();
    s.fielder_stops_comment_played = 1;
  }
  // play_sfx_crowd_boundary sets this time 50 ticks after the boundary.
  if (clock_now() == s.ball_dead_time) do_sound_ball_dead();

  const float stumps_x = 0.0f;
  // Recomputed every tick from the recorded pass point. Past x -20 counts as beating outside off,
  // and within 7 of the stumps as passing over them; both apply only at height 90 or lower.
  s.ball_beat_outside_off = s.ball_pass_x > stumps_x - 20.0f && s.ball_pass_height <= 90.0f ? 1 : 0;
  s.ball_passed_over_stumps =
      std::fabs(stumps_x - s.ball_pass_x) < 7.0f && s.ball_pass_height <= 90.0f ? 1 : 0;
  // keeper_take codes 15..19 count as diving takes.
  s.keeper_dive_take = keeper_take >= 15 && keeper_take <= 19 ? 1 : 0;
  // Fires only on the tick exactly three after the take.
  if (s.keeper_take_time != 0 && s.sound_clock - s.keeper_take_time == 3 && s.keeper_dive_take &&
      !s.bouncer_comment_played) {
    play_sfx_crowd_good_fielding();
    play_comment_primary_keeper_dive();
  }
  if (s.secondary_bowled_time == clock_now()) {
    play_comment_secondary_bowled();
    // Clearing to -1 stops it matching a later tick.
    s.secondary_bowled_time = -1;
  }
  // The wide is recognised at frame 5 of either wide signal, is latched by wide_called, and is
  // recorded as extras kind 1.
  if ((motion(UMPIRE_BOWLER_END, UM_SIGNAL_WIDE, 5) || motion(UMPIRE_BOWLER_END, UM_SIGNAL_WIDE2, 5)) &&
      !s.wide_called) {
    play_comment_primary_extras(1); // wide
    s.extras_kind = 1;
    s.wide_called = 1;
  }
  // A no-ball signal at any frame is called once. no_ball_called also blocks the stumping reaction
  // and the well-bowled comments for this ball.
  if (motion(UMPIRE_BOWLER_END, UM_SIGNAL_NO_BALL, ANY_FRAME) && !s.no_ball_called) {
    play_sfx_umpire_noball();
    play_comment_primary_extras(4); // no ball
    s.extras_kind = 4;
    s.no_ball_called = 1;
  }
  // A run out with no LBW appeal reacts at frame 1 of an out signal; play_sfx_fall_of_wicket's own
  // latch stops repeats.
  if (!s.lbw_appeal_made && game->in_play.run_out_result != 0 && out_signal(1)) play_sfx_fall_of_wicket(7);
  if (umpire_motion(UM_SIGNAL_THIRD_UMPIRE, 20)) {
    s.third_umpire_called = 1;
    play_comment_primary_third_umpire();
  }
  // LBW decisions are read at frame 30 of the out or head-shake signal, once per appeal.
  if (s.lbw_appeal_made && !s.lbw_decision_played) {
    if (out_signal(30)) {
      play_sfx_fall_of_wicket(5);
      play_comment_primary_lbw_decision(1);
      s.lbw_decision_played = 1;
    } else if (umpire_motion(UM_SIGNAL_NOT_OUT_SHAKE_HEAD, 30)) {
      play_comment_primary_lbw_decision(0);
      s.lbw_decision_played = 1;
    }
  }
  const int runs = game->running.runs_completed;
  // Milestones are checked once per ball, after the first completed run.
  if (runs != 0 && !s.milestones_after_ball_checked) {
    check_for_milestones_after_ball();
    s.milestones_after_ball_checked = 1;
  }
  // At the turn for another run, the runs completed choose the comment: 1 means a second run is
  // on, 2 a third.
  if (motion(INDEX_BATSMAN_1, BM_RUNNING_TURN_FOR_NEXT_RUN_PT2, ANY_FRAME)) {
    if (runs == 1) play_comment_primary_second_run();
    if (runs == 2) play_comment_primary_third_run();
  }
  if (s.secondary_edge_time == clock_now()) play_comment_secondary_edge();
  if (motion(INDEX_BATSMAN_1, BM_RUNNING_DECIDE_NOT_TO_RUN, ANY_FRAME)) s.striker_motion_a_seen = 1;
  if (motion(INDEX_BATSMAN_1, BM_RUNNING_START_RUN_FROM_SHOT, ANY_FRAME)) s.striker_motion_b_seen = 1;
  if (s.secondary_run_out_time == clock_now() && s.run_out_call != 0) play_comment_secondary_run_out_chance();
  if (clock_now() == s.secondary_runs_time) play_comment_secondary_runs();
  if (s.edge_result_time == clock_now()) {
    if (!s.catch_dropped) {
      play_sfx_crowd_dropped();
      play_comment_primary_edge(2);
    } else {
      play_comment_primary_edge(3);
    }
  }
  // Stage 4 comes from fielding_stage: the ball has beaten the field, or got past the fielder
  // after a drop.
  if (commentary_ball.fielding_stage >= 4) play_comment_primary_fielder_chasing();
  // Any of the three keeper stumping motions triggers the appeal, the wicket reaction as event 6
  // and the comment, unless a no-ball was called.
  if ((motion(INDEX_KEEPER, KM_STUMPING_LOW, ANY_FRAME) ||
       motion(INDEX_KEEPER, KM_STUMPING_WAIST, ANY_FRAME) ||
       motion(INDEX_KEEPER, KM_STUMPING_CHEST, ANY_FRAME)) &&
      !s.stumped_comment_played && !s.no_ball_called) {
    play_sfx_crowd_appeal();
    play_sfx_fall_of_wicket(6);
    play_comment_primary_stumped();
  }
  // The old position is saved before the new read, for batsman_in_trouble's direction test on the
  // next tick. A missing striker object leaves striker_z as it was.
  s.striker_z_previous = s.striker_z;
  if (const CObject* const striker_object = cobject_raw(INDEX_BATSMAN_1))
    s.striker_z = striker_object->position.z;
}

// ---- Hooks ------------------------------------------------------------------------------------------------

void do_sound_team_switch() {
  sound_reset_variables_new_innings();
  // In limited overs, this stores the batting side's total divided by the tournament overs; a zero
  // overs count is skipped to avoid dividing by zero.
  if (!unlimited() && g.tmnt_overs != 0)
    snd().required_rate_said =
        static_cast<float>(team_runs(bat_teamnum(innings()))) / static_cast<float>(g.tmnt_overs);
}

void do_sound_boundary_cross() {
  MatchSoundState& s = snd();
  // Latched per ball, because sound_update calls this on every tick while boundary_crossed is set.
  if (s.boundary_cross_handled) return;
  const FieldingState& f = theGAME()->fielding;
  // A crossing with neither the four nor the six flag is treated as four byes.
  if (f.four)
    play_sfx_crowd_boundary(0);
  else if (f.six)
    play_sfx_crowd_boundary(1);
  else
    play_sfx_crowd_four_byes();
  play_commentary_boundary_followup();
  s.boundary_cross_handled = 1;
}

void sound_schedule_comment_times() {
  MatchSoundState& s = snd();
  // The crowd reaction falls due in 25 ticks and the hit commentary in 30; sound_update fires each
  // when the clock equals it.
  s.crowd_after_hit_time = s.sound_clock + 25;
  s.ball_hit_comment_time = s.sound_clock + 30;
}

// The in-match loop ends the ball by its own rules, so nothing here shortens it.
void do_sound_ball_dead() { play_commentary_ball_dead(); }

void do_sound_ball_hits_batsman(const int32_t zone) {
  play_sfx_ball_hits_batsman(zone);
  snd().ball_hit_batsman_zone = 1;
  // Zones 1, 2, 5 and 6 get only the impact sound.
  if (zone == 1 || zone == 2 || zone == 5 || zone == 6) return;
  sound_play_comment_primary(22);
  const int kind = theGAME()->bowler.kind;
  // The facts are refreshed so that aim_z and has_stroke describe the current ball. An aim_z under
  // 15 lies at the bowler's end of the 0..70 range.
  read_ball_facts(theGAME());
  if (commentary_ball.aim_z < 15.0f && (kind == BOWL_FAST || kind == BOWL_SUPERFAST) &&
      commentary_ball.has_stroke)
    play_comment_expert_bouncer();
}

void do_sound_stumps_bowled() {
  MatchSoundState& s = snd();
  GameObject* const game = theGAME();
  // After a no-ball the stumps still sound, but the crowd plays a near miss instead of a wicket.
  if (s.no_ball_called) {
    play_sfx_stumps_direct_throw();
    play_sfx_crowd_near();
    return;
  }
  // Stumps broken while the bowler is not the ball holder sound as a direct throw.
  if (game->in_play.ball_holder != BALL_HOLDER_BOWLER) {
    play_sfx_stumps_direct_throw();
    return;
  }
  // With the bowler as holder, a ball at z 0 or more counts as bowled. Behind that, only event bit
  // 8 gives a throw sound; otherwise nothing plays.
  if (game->ball.pos.z >= 0.0f) {
    play_sfx_stumps_bowler();
    s.stumps_bowled = 1;
    play_sfx_fall_of_wicket(1);
    play_comment_primary_bowled();
  } else if (game->ball.events & 8) {
    play_sfx_stumps_direct_throw();
  }
}

void do_sound_end_of_over() {
  play_sfx_crowd_good_over();
  if (unlimited()) return;
  // balls_overs >> 4 is compared with tournament overs / 5 - 2, which is 8 for 50 overs; with no
  // bowler the value is -1. Only a mismatch gets an overs comment.
  const int spell = current_bowler != nullptr ? current_bowler->balls_overs >> 4 : -1;
  if (spell != g.tmnt_overs / 5 - 2) {
    const int o = overs();
    // Overs that are multiples of 5, from 5 to 45, always get the overs-gone comment; other overs
    // choose by coin.
    if (o % 5 == 0 && o >= 5 && o <= 45)
      play_comment_overs_gone();
    else if (coin_first())
      play_comment_during_over(5);
    else
      play_comment_overs_gone();
  }
  // Every limited-overs end of over plays one expert comment, chosen by coin.
  if (coin_first())
    play_comment_expert_end_of_over();
  else
    play_comment_expert_advice();
}

void sound_resync_after_generate() {
  MatchSoundState& s = snd();
  // -1 marks these batsmen and bowlers as not yet seen.
  s.previous_striker_id = s.previous_non_striker_id = s.previous_next_batsman_id = -1;
  s.last_new_over_bowler = -1;
  s.last_bowler_squad_index = -1;
  // The over counters are rebuilt: the ball count from over_delivery, and the boundary and run
  // tallies zeroed.
  s.balls_this_over = over_delivery;
  s.fours_this_over = s.sixes_this_over_b = s.runs_this_over = 0;
  s.last_over_number = overs();
  s.last_over_ball_count = -1;
  s.last_over_before_lunch = s.last_over_before_tea = s.last_over_of_day = 0;
  s.first_ball_of_day = 0;
  // Both baselines take the current score, so the good-over and partnership differences start from
  // zero.
  s.score_at_start_of_over = s.partnership_start_score = team_runs(bat_teamnum(innings()));
  // A new day clears the close, lunch and tea flags that last_over_before_break reads.
  if (g.day != s.last_day) s.close_said = s.lunch_said = s.tea_said = 0;
  s.last_day = g.day;
}

void sound_start_practice() {
  sound_load_ingame_bank("\\SOUND\\BANKS\\INGAME\\PCM.BNK");
  snd().practice_mode = 1;
  // The running crowd loop is stopped before the practice loop starts.
  sound_stop_crowd_loop();
  sound_play_crowd_loop("\\SOUND\\SFX\\AMB\\PLOOP.SGT");
}

bool sound_commentary_banks_ready() {
  // Returns false until the engine exists and reports its sounds ready; the flags below are set
  // only on success.
  if (sound_engine == nullptr || !sound_engine->sounds_ready()) return false;
  // Banks never asked for leave nothing to copy: no possibility is left over from an earlier ball.
  if (!sound_engine->copy_possibility_values(primary_comment_specifics, secondary_comment_specifics,
                                             expert_comment_specifics)) {
    std::memset(primary_comment_specifics, 0, sizeof primary_comment_specifics);
    std::memset(secondary_comment_specifics, 0, sizeof secondary_comment_specifics);
    std::memset(expert_comment_specifics, 0, sizeof expert_comment_specifics);
  }
  MatchSoundState& s = snd();
  s.commentary_banks_loaded = 1;
  s.new_ball_sounds_enabled = 1;
  return true;
}

// ---- Between balls ----------------------------------------------------------------------------------------

namespace {
void during_over_rules() {
  MatchSoundState& s = snd();
  uint8_t* const m = s.milling_comments_played;
  // stop holds while three fours or two sixes in the over have not yet had their comment; the
  // run-count branches then return without a comment.
  const bool stop = (s.fours_this_over >= 3 && !m[2]) || (s.sixes_this_over_b >= 2 && !m[3]);
  if (s.runs_this_over >= 9 && !m[0]) {
    if (stop) return;
    play_comment_during_over(2);
    play_comment_during_over(4);
    m[0] = 1;
  } else if (s.runs_this_over >= 15 && !m[1]) {
    if (stop) return;
    play_comment_during_over(2);
    m[1] = 1;
  } else if (s.fours_this_over >= 3 && !m[2]) {
    play_comment_during_over(1);
    play_comment_during_over(3);
    m[2] = 1;
  } else if (s.sixes_this_over_b >= 2 && !m[3]) {
    play_comment_during_over(1);
    play_comment_during_over(3);
    m[3] = 1;
  }
}
} // namespace

void do_sound_milling_commentary() {
  MatchSoundState& s = snd();
  const int inn = innings();
  // A bowler record exists only for a squad index below 20.
  SoundPlayerRecord* bowler_rec = nullptr;
  if (current_bowler != nullptr && current_bowler->squad_index < 20) {
    const int team = bowl_teamnum(inn);
    bowler_rec = &(team == s.away_team_id ? s.away_players : s.home_players)[current_bowler->squad_index];
  }
  // Apply the ball just played for the comments, then put everything back.
  const int32_t in_a_row = bowler_rec != nullptr ? bowler_rec->wickets_in_a_row : 0;
  const int16_t wickets = g.game_wickets[inn], overs_now = g.game_overs[inn], score = g.game_score[inn];
  const int16_t bowler_wickets = current_bowler != nullptr ? current_bowler->wickets : 0;
  const int32_t runs_over = s.runs_this_over;
  const int16_t runs = striker != nullptr ? striker->runs : 0;
  const int16_t fours = striker != nullptr ? striker->fours : 0;
  const int16_t sixes = striker != nullptr ? striker->sixes : 0;

  // The ball's runs go to the score and the over, and, when off the bat, to the striker. Example:
  // ball_runs 4 with ball_boundary set adds 4 runs and one four.
  g.game_score[inn] = static_cast<int16_t>(g.game_score[inn] + ball_runs);
  s.runs_this_over += ball_runs;
  if (ball_off_bat && striker != nullptr) {
    striker->runs = static_cast<int16_t>(striker->runs + ball_runs);
    if (ball_boundary != 0 && ball_runs == 4) ++striker->fours;
    if (ball_boundary != 0 && ball_runs == 6) ++striker->sixes;
  }
  if (ball_how_out != 0) {
    ++g.game_wickets[inn];
    // A run out adds the wicket to the team only; other dismissals also credit the bowler and his
    // run of wickets.
    if (ball_how_out != HOW_OUT_RUN_OUT) {
      if (current_bowler != nullptr) ++current_bowler->wickets;
      if (bowler_rec != nullptr) ++bowler_rec->wickets_in_a_row;
    }
  }

  // Only when both calls return 0 does pick(3) choose: 0 gives the score, 2 the general milestone,
  // and 1 the during-over rules.
  if (play_comment_match_situation() == 0 && play_comment_team_milestone(1) == 0) {
    switch (pick(3)) {
    case 0:
      play_comment_current_score();
      break;
    case 2:
      play_comment_general_team_milestone();
      break;
    default:
      during_over_rules();
      break;
    }
  }
  if (s.bowler_milestone_played) play_comment_expert_bowler_milestone();

  // Every value changed above is put back, so the comments saw the ball applied but the match
  // records keep their values.
  if (bowler_rec != nullptr) bowler_rec->wickets_in_a_row = in_a_row;
  g.game_wickets[inn] = wickets;
  g.game_overs[inn] = overs_now;
  g.game_score[inn] = score;
  if (current_bowler != nullptr) current_bowler->wickets = bowler_wickets;
  s.runs_this_over = runs_over;
  if (striker != nullptr) {
    striker->runs = runs;
    striker->fours = fours;
    striker->sixes = sixes;
  }
}

// ---- Hit classification
// -------------------------------------------------------------------------------------

void sound_classify_hit(const float speed, const float ground_speed) {
  MatchSoundState& s = snd();
  // Zero speeds would divide by zero below. Only hit_is_skier is cleared; hit_in_air keeps its
  // previous value.
  if (speed == 0.0f || ground_speed == 0.0f) {
    s.hit_is_skier = 0;
    return;
  }
  // Clamped to [-1, 1] so that acos stays in its domain.
  const double ratio = std::fmin(1.0, std::fmax(-1.0, static_cast<double>(ground_speed) / speed));
  // The angle between the hit and its ground component, in degrees. Example: a ground speed of 0.6
  // of the speed gives acos(0.6), about 53 degrees, which is a skier and in the air; 0.8 gives
  // about 37 degrees, in the air only. Both flags need a speed of 2.5 or more.
  const double angle = std::acos(ratio) * 180.0 / 3.14159265358979323846;
  s.hit_is_skier = speed >= 2.5f && angle >= 48.0 ? 1 : 0;
  s.hit_in_air = speed >= 2.5f && angle >= 26.0 ? 1 : 0;
}
