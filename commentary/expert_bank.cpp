// The expert summariser's view once the ball is dead: at most one bank
// comment per ball (expert_spoken_this_ball).
#include "commentary/internal/mechanics.h"

namespace {
void say(const int32_t category) { commentary_bank(VOICE_EXPERT, category); }

// The spoken guard: false when the expert has already spoken on this ball; else marks him spoken.
bool take_turn() {
  MatchSoundState& s = snd();
  if (s.expert_spoken_this_ball == 1) return false;
  s.expert_spoken_this_ball = 1;
  return true;
}
// Clears the spoken flag after a turn was taken but no variant suited, so a later expert comment
// on the same ball can still speak.
void give_back_turn() { snd().expert_spoken_this_ball = 0; }

// Shared by the four rule's case 6 and the well-bowled rule's case 41.
bool front_foot_stroke() {
  return stroke_is({SHOT_LATECUT, SHOT_COVER, SHOT_LEG, SHOT_ONDRIVE, SHOT_ONDRIVE6, SHOT_REVSWEEP,
                    SHOT_SQDRIVE, SHOT_SDRIVE, SHOT_SDRIVE6, SHOT_SWEEP, SHOT_SWPADDLE, SHOT_LEG6});
}

// Queues the team piece chosen by team_choice and then the category comment as one list, so the
// name comes first.
void team_then(const int team, const int32_t category) {
  commentary_list(CommentList().team(VOICE_EXPERT, team_choice(team, false)).comment(VOICE_EXPERT, category));
}
} // namespace

void play_comment_expert_four() {
  MatchSoundState& s = snd();
  // last holds the variant told on the previous four: 10 keeps specific1 and 20 keeps specific2
  // from being told twice running, while the general comment (30) blocks neither.
  int32_t& last = commentary_kinds.expert_four;
  if (!take_turn()) return;
  // Set once the turn is taken and before any variant is chosen, so it records a four comment
  // whichever variant follows.
  s.expert_four_played = 1;
  if (last != 10) {
    bool fits = false;
    switch (expert_comment_specifics[0]) {
    case 1:
      fits = s.pitched_short == 1;
      break;
    case 2:
      fits = s.wide_ball == 1;
      break;
    case 3:
      // Case 3 fires at most once per player record: it needs the striker's early-innings remark
      // said and slot 11 of landmarks_said clear, then sets that slot.
      if (striker != nullptr) {
        SoundPlayerRecord* const r = player_record(batting_side(), striker->squad_index);
        if (r->expert_early_innings_said == 1 && r->landmarks_said[11] == 0) {
          r->landmarks_said[11] = 1;
          fits = true;
        }
      }
      break;
    case 4:
      fits = s.hit_in_air == 1;
      break;
    case 5:
      fits = s.wide_ball == 1 && limited_overs();
      break;
    default:
      break;
    }
    if (fits) {
      say(ES_FOUR_SPECIFIC1);
      last = 10;
      return;
    }
  }
  // Specific2 also needs a stroke; with no stroke, no matching case, or specific2 told last time,
  // control falls to the general four.
  if (last != 20 && has_stroke()) {
    bool fits = false;
    switch (expert_comment_specifics[1]) {
    case 6:
      fits = front_foot_stroke();
      break;
    case 7:
      fits = stroke_is({SHOT_LATECUT});
      break;
    case 8:
      fits = stroke_is({SHOT_SQCUT});
      break;
    case 9:
      fits = stroke_is({SHOT_PULL});
      break;
    case 10:
      fits = stroke_is({SHOT_LEG, SHOT_LEG6});
      break;
    case 11:
      fits = stroke_is({SHOT_HOOK, SHOT_HOOK6});
      break;
    case 12:
      fits = stroke_is({SHOT_SWEEP});
      break;
    case 13:
      fits = stroke_is({SHOT_ONDRIVE, SHOT_ONDRIVE6});
      break;
    case 14:
      fits = stroke_is({SHOT_SDRIVE, SHOT_SDRIVE6});
      break;
    case 15:
      fits = stroke_is({SHOT_COVER});
      break;
    case 16:
      fits = stroke_is({SHOT_REVSWEEP});
      break;
    case 17:
      fits = stroke_is({SHOT_SQDRIVE});
      break;
    default:
      break;
    }
    if (fits) {
      say(ES_FOUR_SPECIFIC2);
      last = 20;
      return;
    }
  }
  say(ES_FOUR);
  last = 30;
}

void play_comment_expert_six() {
  MatchSoundState& s = snd();
  int32_t& last = commentary_kinds.expert_six;
  if (!take_turn()) return;
  s.expert_six_played = 1;
  const int32_t e2 = expert_comment_specifics[2];
  // e2 of 18 needs a hook and 19 needs a nonzero batting_input_state; otherwise, or straight after
  // a specific six, the general six (20) is said.
  if (last != 10 &&
      ((e2 == 18 && stroke_is({SHOT_HOOK, SHOT_HOOK6})) || (e2 == 19 && ball().batting_input_state != 0))) {
    say(ES_SIX_SPECIFIC);
    last = 10;
    return;
  }
  say(ES_SIX);
  last = 20;
}

void play_comment_expert_batsman_milestones(const int32_t kind) {
  const int32_t e3 = expert_comment_specifics[3];
  bool fits = false;
  // Fit is settled before take_turn so an unsuitable milestone spends no turn. Example: a century
  // speaks when e3 is 21 or 23, a double century only when e3 is 23, and kinds not listed never
  // speak.
  if (kind == SOUND_LANDMARK_HALFCENTURY)
    fits = e3 == 20;
  else if (kind == SOUND_LANDMARK_CENTURY)
    fits = e3 == 21 || e3 == 23;
  else if (kind == SOUND_LANDMARK_DOUBLECENTURY || kind == SOUND_LANDMARK_TRIPLECENTURY ||
           kind == SOUND_LANDMARK_BEATWORLDRECORD)
    fits = e3 == 23;
  if (!fits || !take_turn()) return;
  say(ES_BATSMAN_MILESTONES);
}

void play_comment_expert_run_out() {
  // Tests the flag itself rather than take_turn's result, then takes the turn;
  // expert_bank_lacks_run_out must also be zero.
  if (snd().expert_spoken_this_ball == 1 || snd().expert_bank_lacks_run_out != 0) return;
  take_turn();
  say(ES_RUN_OUT);
}

void play_comment_expert_well_bowled() {
  MatchSoundState& s = snd();
  int32_t& last = commentary_kinds.expert_well_bowled;
  // Only a legal delivery with a stroke other than a leave and a nonzero swung can be praised.
  if (s.wide_ball == 1 || no_ball_rule() || ball_wide != 0) return;
  if (!has_stroke() || stroke_is({SHOT_LEAVE, SHOT_BLEAVE}) || ball().swung == 0) return;
  if (!take_turn()) return;
  if (last != 10) {
    bool fits = false;
    switch (expert_comment_specifics[7]) {
    case 40:
      fits = s.ball_beat_outside_off == 1;
      break;
    case 41:
      fits = s.ball_beat_outside_off == 1 && front_foot_stroke();
      break;
    case 42:
      fits = ball().bowler_kind == BOWL_LEG_SPIN || ball().bowler_kind == BOWL_OFF_SPIN;
      break;
    case 43:
      fits = s.ball_passed_over_stumps == 1;
      break;
    case 45:
      fits = ball().delivery_variant == 0;
      break;
    default:
      break;
    }
    if (fits) {
      say(ES_WELL_BOWLED_SPECIFIC);
      last = 10;
      return;
    }
  }
  // Only an economical bowler is praised in general terms.
  const BowlingCardEntry* const b = bowler_entry();
  // balls_overs is read through its value shifted right by four; below 16 that is zero and the
  // rule stays silent. Example: balls_overs 80 gives 5; 19 runs gives 19/5 = 3 in integer division
  // and is praised, 20 runs gives 4 and hands the turn back.
  if (b == nullptr || b->balls_overs < 16 || b->runs / (b->balls_overs >> 4) > 3) {
    give_back_turn();
    return;
  }
  say(ES_WELL_BOWLED);
  last = 20;
}

void play_comment_expert_bouncer() {
  MatchSoundState& s = snd();
  // The turn is taken before the group checks and the silent returns keep it, so no other expert
  // bank comment follows on this ball.
  if (!take_turn()) return;
  // Group a speaks only when the ball reached the batsman zone; else group b with a stroke speaks
  // only after a duck or sway; every other case speaks.
  if (s.expert_bank_group_a == 1) {
    if (s.ball_hit_batsman_zone != 1) return;
  } else if (s.expert_bank_group_b == 1 && has_stroke()) {
    if (!stroke_is({SHOT_DUCK, SHOT_SWAY})) return;
  }
  say(ES_BOUNCER);
}

void play_comment_expert_extras(const int32_t kind) {
  int32_t& countdown = commentary_kinds.expert_extras_countdown;
  if (!take_turn()) return;
  // Each call that gets a turn counts down; after a many-extras comment sets 5, the fifth later
  // call reaches 0 and allows it again.
  if (countdown > 0) --countdown;
  const int i = innings();
  // All four kinds of extras of the current innings are added; 21 or more in limited overs with
  // the countdown at zero lets e6 of 33 or 34 speak.
  const int extras = g.wides[i] + g.no_balls[i] + g.byes[i] + g.leg_byes[i];
  const int32_t e6 = expert_comment_specifics[6];
  if (extras >= 21 && limited_overs() && countdown == 0) {
    if (e6 == 33) {
      say(ES_EXTRAS);
      countdown = 5;
      return;
    }
    if (e6 == 34) {
      team_then(bowling_side(), ES_EXTRAS);
      countdown = 5;
      return;
    }
  }
  bool fits = false;
  bool team_first = false;
  if (kind == EXTRAS_WIDE) {
    fits = (e6 == 29 && ball().four_flag != 0) || e6 == 30 || (e6 == 35 && g.wides[i] != 0) ||
           (e6 == 37 && limited_overs());
    // e6 of 36 needs at least one wide this innings and puts the bowling side's name first.
    if (e6 == 36 && g.wides[i] != 0) fits = team_first = true;
  } else if (kind == EXTRAS_BYES || kind == EXTRAS_LEG_BYES) {
    fits = e6 == 31;
  } else if (kind == EXTRAS_NO_BALL) {
    fits = e6 == 32 || (e6 == 38 && limited_overs()) || (e6 == 39 && g.no_balls[i] != 0);
  }
  // With no matching case the turn is handed back for another expert comment on this ball.
  if (!fits) {
    give_back_turn();
    return;
  }
  if (team_first)
    team_then(bowling_side(), ES_EXTRAS);
  else
    say(ES_EXTRAS);
}

void play_comment_expert_caught() {
  MatchSoundState& s = snd();
  // Speaks only for a catch off the bat, outside the no-ball rule, while secondary_bowled_time is
  // still -1.
  if (no_ball_rule() || !hit_the_bat() || s.secondary_bowled_time != -1) return;
  if (!take_turn()) return;
  // A diving catch takes specific1 when e4 is 24; otherwise a skier takes specific2; each falls
  // back to the general catch.
  if (ball().dive_flag != 0)
    say(expert_comment_specifics[4] == 24 ? ES_CAUGHT_SPECIFIC1 : ES_CAUGHT);
  else
    say(s.hit_is_skier == 1 ? ES_CAUGHT_SPECIFIC2 : ES_CAUGHT);
}

void play_comment_expert_dropped() {
  MatchSoundState& s = snd();
  int32_t& last = commentary_kinds.expert_dropped;
  if (no_ball_rule() || s.stumps_bowled == 1) return;
  if (!take_turn()) return;
  // The skier variant is not told twice running; after it, the next skier drop gets the general
  // comment and last becomes 30.
  if (s.hit_is_skier == 1 && last != 10) {
    say(ES_DROPPED_SKIER);
    last = 10;
    return;
  }
  say(ES_DROPPED);
  last = 30;
}

void play_comment_expert_bowled() {
  MatchSoundState& s = snd();
  int32_t& last = commentary_kinds.expert_bowled;
  if (no_ball_rule()) return;
  if (!take_turn()) return;
  // Needs no shot played, swung zero and a different variant last time.
  if (s.no_shot_played == 1 && last != 10 && ball().swung == 0) {
    say(ES_BOWLED_NO_SHOT_PLAYED);
    last = 10;
    return;
  }
  say(ES_BOWLED);
  last = 20;
}

void play_comment_expert_stumped() {
  // Silent when the stumps were bowled or bit 0x2 of ball_event_flags is set.
  if (snd().stumps_bowled == 1 || (ball().ball_event_flags & 2u) != 0) return;
  if (!take_turn()) return;
  say(ES_STUMPED);
}

void play_comment_expert_early_wicket() {
  if (!take_turn()) return;
  // Values other than 26 to 28 say nothing but keep the turn; 28 says the clip before the batting
  // side's team piece.
  switch (expert_comment_specifics[5]) {
  case 26:
    team_then(bowling_side(), ES_EARLYWICKET);
    break;
  case 27:
    say(ES_EARLYWICKET);
    break;
  case 28:
    commentary_list(CommentList()
                        .comment(VOICE_EXPERT, ES_EARLYWICKET)
                        .team(VOICE_EXPERT, team_choice(batting_side(), true)));
    break;
  default:
    break;
  }
}
