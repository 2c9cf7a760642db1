// The moments of a ball at which the match asks the commentary to speak:
// each entry point decides which families of the three voices have something
// to say and calls their rules in a fixed order.
#include "app/trace.h"
#include "commentary/internal/mechanics.h"

void play_commentary_ball_hit() {
  MatchSoundState& s = snd();
  trace("SOUND:  Figuring out what commentary to play right after the batsman hit the ball.");
  // A skier takes priority over everything else. An edged four or six falls through to the plain
  // runs comment.
  if (s.hit_is_skier == 1) {
    play_comment_primary_skier();
    return;
  }
  if (ball().four_flag != 0 && s.hit_is_edge == 0) {
    // The first-four comment is used only when the loaded bank's seventh value is 30 and it has
    // not been said yet. After that, the flag keeps later fours on the ordinary comment.
    if (primary_comment_specifics[6] == 30 && s.first_four_said == 0) {
      play_comment_primary_runs_match_specific(2);
      s.first_four_said = 1;
    } else {
      play_comment_primary_four();
    }
    return;
  }
  if (ball().six_flag != 0 && s.hit_is_edge == 0) {
    // Only clean sixes are counted, and the count rises before the comment is chosen.
    ++s.sixes_this_over;
    if (primary_comment_specifics[6] == 31 && s.first_six_said == 0) {
      play_comment_primary_runs_match_specific(3);
      s.first_six_said = 1;
    } else {
      play_comment_primary_six();
    }
    return;
  }
  play_comment_primary_runs();
}

void play_commentary_ball_missed() {
  trace("SOUND:  Figuring out what commentary to play after the batsman missed the ball.");
  const int32_t kind = ball().bowler_kind;
  // Returns unless the aim is below 15, the bowler is fast or superfast, and a stroke was played.
  // Because the test is !(aim_z < 15), a NaN aim also returns here.
  if (!(ball().aim_z < 15.0f) || (kind != BOWL_FAST && kind != BOWL_SUPERFAST) || !has_stroke()) return;
  trace("SOUND:  Sight.vfPosition[2] is %f, seeing if should call bouncer comment.", ball().aim_z);
  if (snd().ball_hit_batsman_zone == 1 || stroke_is({SHOT_DUCK, SHOT_SWAY, SHOT_LEAVE}))
    play_comment_primary_bouncer();
}

void play_commentary_ball_caught() {
  MatchSoundState& s = snd();
  if (ball().bat_contact == 0) {
    trace("SOUND:  NOT playing any commentary for caught ball because it did not hit the bat first.");
    return;
  }
  trace("SOUND:  Figuring out what commentary to play after the ball was legally caught.");
  // The crowd sound comes before the voice. A diving catch gets the good-fielding sound; any other
  // catch gets fall-of-wicket sound 4.
  if (ball().dive_flag != 0)
    play_sfx_crowd_good_fielding();
  else
    play_sfx_fall_of_wicket(4);
  // An edge outranks a skier, so a skied edge gets the lead's edge comment rather than the second
  // commentator's skier comment.
  if (s.hit_is_skier == 1 && s.hit_is_edge == 0)
    play_comment_secondary_skier(1);
  else if (s.hit_is_edge == 1)
    play_comment_primary_edge(1);
  else
    play_comment_primary_caught();
  s.caught_comment_played = 1;
}

void play_commentary_boundary_followup() {
  MatchSoundState& s = snd();
  trace("SOUND:  In play_commentary_boundary_followup() as the ball just crossed the boundary.");
  // Only a ball still credited to the bowler counts; once a fielder has thrown it, reaching the
  // rope earns no follow-up.
  if (ball().ball_holder != BALL_HOLDER_BOWLER) {
    trace("SOUND:  NOT doing secondary boundary followup because the ball was thrown by the fielder and it's "
          "rolled to the boundary.");
    return;
  }
  if (ball().four_flag != 0 && hit_the_bat()) {
    play_comment_secondary_four();
    return;
  }
  // A ball with no bat contact and no six flag is extras. It is called leg byes if it hit the
  // batsman, otherwise byes.
  if (ball().six_flag == 0 && !hit_the_bat()) {
    play_comment_primary_extras(s.ball_hit_batsman_played == 1 ? EXTRAS_LEG_BYES : EXTRAS_BYES);
    return;
  }
  if (ball().six_flag != 0) play_comment_secondary_six();
}

void play_commentary_ball_dead() {
  MatchSoundState& s = snd();
  trace("SOUND:  Figuring out what commentary to play once the ball is dead.");
  // A landmark claims the whole turn. Kinds 1 and 3 to 6 get the expert's landmark comment; any
  // other nonzero kind still returns without a word.
  if (s.landmark_played != 0) {
    const int32_t l = s.landmark_played;
    if (l == 1 || (l >= 3 && l <= 6)) play_comment_expert_batsman_milestones(l);
    return;
  }
  // The checks below are independent ifs, so several expert rules can be called for a single dead
  // ball.
  if (s.stumped_comment_played == 1) play_comment_expert_stumped();
  if (ball().four_flag != 0 && hit_the_bat()) play_comment_expert_four();
  if (ball().six_flag != 0 && hit_the_bat()) play_comment_expert_six();
  // The early-wicket comment takes the place of the first catch or bowled of an innings.
  const auto wicket = [&s](void (*const otherwise)()) {
    if (s.early_wicket_said == 0 && g.game_overs[innings()] < 2) {
      play_comment_expert_early_wicket();
      s.early_wicket_said = 1;
    } else {
      otherwise();
    }
  };
  // A catch counts only with bat contact and a fielding mode other than 6.
  if (ball().catch_flag != 0 && ball().fielding_mode != 6 && ball().bat_contact != 0) {
    wicket(play_comment_expert_caught);
  } else {
    trace("SOUND:  NOT playing expert caught comment:  goodCatchF %d, fielding.mode %d, iBatBallContactFrame "
          "%d.",
          ball().catch_flag, ball().fielding_mode, ball().bat_contact);
  }
  if (s.catch_dropped == 1) play_comment_expert_dropped();
  if (s.stumps_bowled == 1) wicket(play_comment_expert_bowled);
  if (s.extras_kind != 0) play_comment_expert_extras(s.extras_kind);
  // A run-out sent to the third umpire gets no expert run-out comment here.
  if (ball().run_out_batsman != 0 && s.third_umpire_called == 0) play_comment_expert_run_out();
  if (s.keeper_catch_after_runs == 1) play_comment_expert_good_running();
  if (ball().lbw_judged != 0 && ball().umpire_decision == 0) play_comment_expert_lbw();
}

void play_commentary_keeper_catch() {
  MatchSoundState& s = snd();
  // With no runs completed nothing changes. With 3 or more runs the good-running flag is set, and
  // any run count schedules the second commentator 80 ticks of the sound clock ahead.
  if (ball().runs_completed == 0) return;
  if (ball().runs_completed >= 3) s.keeper_catch_after_runs = 1;
  s.secondary_runs_time = static_cast<int32_t>(s.sound_clock) + 80;
}

void play_commentary_lbw_appeal() {
  // The crowd's appeal sound and the appeal flag are set before the lead's comment is chosen.
  play_sfx_crowd_appeal();
  snd().lbw_appeal_made = 1;
  play_comment_primary_lbw_appeal();
}

void play_commentary_stumps_broken() {
  trace(
      "SOUND:  Figuring out what commentary to play when the stumps were smashed and batsmen were running.");
  // A batsman safe at the stumps gets the going-to-be-safe call only when no landmark was played.
  // Otherwise the call falls through to the run-out check.
  if (ball().safe_at_stumps != 0 && snd().landmark_played == 0) {
    play_comment_primary_run_out(SOUND_RUNOUT_GOINGTOBESAFE);
    return;
  }
  if (ball().run_out_batsman != 0) play_comment_primary_run_out(SOUND_RUNOUT_GOINGTOBEOUT);
}
