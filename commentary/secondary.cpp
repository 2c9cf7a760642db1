// The second commentator's follow-ups to the lead: four, six, runs, a close
// run-out chance, an LBW turned down, an edge caught, a skier and a bowled
// batsman.  Most first let the batsman milestone check speak instead.
#include "commentary/internal/mechanics.h"

namespace {
// Queues the second commentator's follow-up after the lead has called an event, as a bare bank
// comment, a comment followed by a name, or a name followed by a comment. Each handler reads its
// own index in secondary_comment_specifics and the ball facts in MatchSoundState to choose which
// form plays. Most handlers first let check_for_batsman_milestones speak and stay silent if it
// did. The LBW, edge, skier and bowled handlers stay silent under no_ball_rule. Several push
// ball_dead_time ahead of sound_clock, and the four handler keeps its last kind of comment in
// commentary_kinds.secondary_four so that kind is not used twice running.
void alone(const int32_t category) { commentary_bank(VOICE_SECOND, category); }
void then_name(const int32_t category, const int32_t id) {
  commentary_list(CommentList().comment(VOICE_SECOND, category).name(id, NAME_END));
}
void name_then(const int32_t id, const int32_t category) {
  commentary_list(CommentList().name(id, NAME_START).comment(VOICE_SECOND, category));
}
// A nonzero return from the milestone check means it spoke, and the follow-up gives way.
bool milestone_spoke() { return check_for_batsman_milestones(1) != 0; }
bool advanced() { return ball().batting_input_state != 0; }
// Gives a sound_clock time the given number of ticks ahead, used for ball_dead_time.
int32_t clock_plus(const int ticks) { return static_cast<int32_t>(snd().sound_clock) + ticks; }
} // namespace

void play_comment_secondary_four() {
  MatchSoundState& s = snd();
  // last holds 10, 20, 30 or 40 for the branch that spoke last, and each branch is skipped while
  // last equals its own code.
  int32_t& last = commentary_kinds.secondary_four;
  if (milestone_spoke()) return;
  const int32_t s1 = secondary_comment_specifics[1];
  const int32_t s2 = secondary_comment_specifics[2];
  const int32_t striker_id = sound_id_facing_batsman();
  // A wide ball counts when s1 is 12, or when s1 is 13 and the stroke is a leg-side shot.
  if (last != 30 && s.wide_ball == 1 &&
      (s1 == 12 || (s1 == 13 && stroke_is({SHOT_BLEG, SHOT_LEG, SHOT_LEG6})))) {
    alone(SECONDARY_FOUR_SPECIFIC1);
    last = 30;
    return;
  }
  if (last != 40) {
    // Each s2 code from 14 to 32 names a stroke or ball fact it requires. NAME_AFTER adds the
    // striker's name after the comment; codes without a case fall through to the tests below.
    enum { NONE, ALONE, NAME_AFTER } form = NONE;
    switch (s2) {
    case 14:
      form = advanced() ? ALONE : NONE;
      break;
    case 15:
      form = stroke_is({SHOT_SWEEP}) ? ALONE : NONE;
      break;
    case 16:
      form = stroke_is({SHOT_COVER}) ? ALONE : NONE;
      break;
    case 17:
      form = stroke_is({SHOT_HOOK, SHOT_HOOK6}) ? ALONE : NONE;
      break;
    case 18:
      form = stroke_is({SHOT_PULL}) ? ALONE : NONE;
      break;
    case 19:
      form = stroke_is({SHOT_PULL}) ? NAME_AFTER : NONE;
      break;
    case 20:
      form = stroke_is({SHOT_LATECUT, SHOT_REVSWEEP}) ? ALONE : NONE;
      break;
    case 21:
      form = stroke_is({SHOT_LATECUT}) ? ALONE : NONE;
      break;
    case 22:
      form = stroke_is({SHOT_SQDRIVE}) ? ALONE : NONE;
      break;
    case 23:
      form = stroke_is({SHOT_SQCUT}) ? ALONE : NONE;
      break;
    case 24:
      form = stroke_is({SHOT_SQCUT}) ? NAME_AFTER : NONE;
      break;
    case 25:
      form = stroke_is({SHOT_LEG, SHOT_BLEG, SHOT_LEG6}) ? ALONE : NONE;
      break;
    case 26:
      form = stroke_is({SHOT_SDRIVE, SHOT_SDRIVE6}) ? ALONE : NONE;
      break;
    case 27:
      form = stroke_is({SHOT_ONDRIVE, SHOT_ONDRIVE6}) ? ALONE : NONE;
      break;
    case 28:
      form = stroke_is({SHOT_BONDRIVE, SHOT_BSDRIVE}) ? ALONE : NONE;
      break;
    case 29:
      form = stroke_is({SHOT_ONDRIVE, SHOT_ONDRIVE6, SHOT_SDRIVE, SHOT_SDRIVE6}) ? NAME_AFTER : NONE;
      break;
    case 30:
      form = s.ball_stopped == 0 ? ALONE : NONE;
      break;
    case 32:
      form = s.hit_in_air == 1 ? ALONE : NONE;
      break;
    default:
      break;
    }
    if (form != NONE) {
      if (form == ALONE)
        alone(SECONDARY_FOUR_SPECIFIC2);
      else
        then_name(SECONDARY_FOUR_SPECIFIC2, striker_id);
      last = 40;
      return;
    }
  }
  // An overpitched ball with s1 from 5 to 8 picks one of four orders of comment and striker or
  // bowler name.
  if (last != 10 && s.overpitched == 1 && s1 >= 5 && s1 <= 8) {
    if (s1 == 5)
      then_name(SECONDARY_FOUR_SPECIFIC1, striker_id);
    else if (s1 == 6)
      name_then(sound_id_bowler(), SECONDARY_FOUR_SPECIFIC1);
    else if (s1 == 7)
      name_then(striker_id, SECONDARY_FOUR_SPECIFIC1);
    else
      then_name(SECONDARY_FOUR_SPECIFIC1, sound_id_bowler());
    last = 10;
    return;
  }
  if (last != 20 && s.pitched_short == 1) {
    // said stays false for an s1 that fits no pitched-short form, letting the ball reach the
    // general four.
    bool said = true;
    if (s1 == 9)
      alone(SECONDARY_FOUR_SPECIFIC1);
    else if (s1 == 10 && stroke_is({SHOT_BSTEER, SHOT_BLEG, SHOT_BCOVER, SHOT_BONDRIVE, SHOT_BSDRIVE,
                                    SHOT_HOOK, SHOT_SQCUT}))
      alone(SECONDARY_FOUR_SPECIFIC1);
    else if (s1 == 11)
      name_then(striker_id, SECONDARY_FOUR_SPECIFIC1);
    else
      said = false;
    if (said) {
      last = 20;
      return;
    }
  }
  // last is set to 30 before the switch, so an unmatched specific still records 30. The next four
  // then skips the wide-ball branch, which shares that code.
  last = 30;
  switch (secondary_comment_specifics[0]) {
  case 1:
    alone(SECONDARY_FOUR);
    break;
  case 2:
    then_name(SECONDARY_FOUR, striker_id);
    break;
  case 3:
    name_then(sound_id_bowler(), SECONDARY_FOUR);
    break;
  case 4:
    name_then(striker_id, SECONDARY_FOUR);
    break;
  default:
    break;
  }
}

void play_comment_secondary_six() {
  MatchSoundState& s = snd();
  if (milestone_spoke()) return;
  switch (secondary_comment_specifics[3]) {
  case 33:
    alone(SECONDARY_SIX);
    break;
  case 34:
    name_then(sound_id_bowler(), SECONDARY_SIX);
    break;
  case 35:
    name_then(sound_id_facing_batsman(), SECONDARY_SIX);
    break;
  case 36:
    // When the striker has not advanced, the second voice gives way to the lead's PRIMARY_SIX for
    // a ball hit in the air, unless the lead's six comment has already played.
    if (advanced())
      name_then(sound_id_facing_batsman(), SECONDARY_SIX);
    else if (s.hit_in_air == 1 && s.six_comment_played == 0)
      commentary_bank(VOICE_LEAD, PRIMARY_SIX);
    break;
  case 37:
    if (advanced())
      alone(SECONDARY_SIX);
    else if (s.hit_is_skier == 1 && s.six_comment_played == 0)
      commentary_bank(VOICE_LEAD, PRIMARY_SIX);
    break;
  case 38:
    // Six sixes in the over bring the bare six comment; otherwise a skier may pass to the lead as
    // in the two cases above.
    if (s.sixes_this_over == 6)
      alone(SECONDARY_SIX);
    else if (s.hit_is_skier == 1 && s.six_comment_played == 0)
      commentary_bank(VOICE_LEAD, PRIMARY_SIX);
    break;
  default:
    break;
  }
}

void play_comment_secondary_runs() {
  MatchSoundState& s = snd();
  // Silent once the match-specific runs comment has played, or for any extras.
  if (s.runs_match_specific_played == 1 || s.extras_kind != 0) return;
  if (milestone_spoke()) return;
  // A catch or run-out silences the comment on a legal ball but not on a no-ball.
  if ((ball().catch_flag != 0 || ball().run_out_batsman != 0) && s.no_ball_called == 0) return;
  if (!hit_the_bat()) return;
  const int32_t r = ball().runs_completed;
  const int32_t s4 = secondary_comment_specifics[4];
  const int32_t striker_id = sound_id_facing_batsman();
  // Three or more runs use the 3SCORED bank. It is named only for exactly 3 runs with code 43 and
  // a striker who already has runs, so 4 or more runs always play alone.
  if (r >= 3) {
    if (s4 == 43 && r == 3 && striker != nullptr && striker->runs != 0)
      then_name(SECONDARY_RUNS_3SCORED, striker_id);
    else
      alone(SECONDARY_RUNS_3SCORED);
  } else if (r == 1) {
    if (s4 == 39)
      alone(SECONDARY_RUNS);
    else if (s4 == 40)
      then_name(SECONDARY_RUNS, striker_id);
  } else if (r == 2) {
    if (s4 == 41)
      alone(SECONDARY_RUNS);
    else if (s4 == 42)
      then_name(SECONDARY_RUNS, striker_id);
  }
}

void play_comment_secondary_run_out_chance() {
  MatchSoundState& s = snd();
  // One comment per chance: skipped for an actual run-out, and the flag is set before any form is
  // chosen.
  if (ball().run_out_batsman != 0 || s.run_out_chance_played == 1) return;
  s.run_out_chance_played = 1;
  const int32_t s6 = secondary_comment_specifics[6];
  // A might-be-out call gets the close comment whatever the specific or landmark state.
  if (s.run_out_call == SOUND_RUNOUT_MIGHTBEOUT) {
    alone(SECONDARY_RUN_OUT_CHANCE_CLOSE);
    return;
  }
  if (s.run_out_call != SOUND_RUNOUT_GOINGTOBESAFE || s.landmark_played != 0) return;
  // Code 50 speaks only after a direct hit or stumping and never reaches the striker-motion test.
  if (s6 == 50) {
    if (s.direct_hit_or_stumping == 1) alone(SECONDARY_RUN_OUT_CHANCE_COMFORTABLY_HOME);
    return;
  }
  if (s.striker_motion_a_seen != 1) return;
  if (s6 == 47)
    alone(SECONDARY_RUN_OUT_CHANCE_COMFORTABLY_HOME);
  else if (s6 == 48)
    name_then(sound_id_facing_batsman(), SECONDARY_RUN_OUT_CHANCE_COMFORTABLY_HOME);
  else if (s6 == 49)
    then_name(SECONDARY_RUN_OUT_CHANCE_COMFORTABLY_HOME, sound_id_facing_batsman());
}

void play_comment_secondary_lbw() {
  MatchSoundState& s = snd();
  if (no_ball_rule()) return;
  alone(s.lbw_close_call == 1 ? SECONDARY_LBW_NOT_OUT_CLOSE : SECONDARY_LBW_NOT_OUT);
  // The dead-ball time is set 50 ticks after the comment is queued.
  s.ball_dead_time = clock_plus(50);
}

void play_comment_secondary_edge() {
  MatchSoundState& s = snd();
  if (no_ball_rule() || s.secondary_bowled_time != -1) return;
  // The 100-tick dead-ball time is set before the milestone check, so it holds even when the
  // milestone speaks instead.
  s.ball_dead_time = clock_plus(100);
  if (milestone_spoke()) return;
  const int slot = s.catching_fielder_index;
  // Speaks for code 51, or when the catching fielder's slot is 3, 4 or 5.
  if (secondary_comment_specifics[7] == 51 || (slot >= 3 && slot <= 5)) alone(SECONDARY_EDGE);
}

void play_comment_secondary_skier(const int32_t caught) {
  MatchSoundState& s = snd();
  if (s.skier_comment_played == 1) return;
  // The flag is set before the no-ball test, so a skier on a no-ball also uses up the comment.
  s.skier_comment_played = 1;
  if (no_ball_rule()) return;
  const int32_t fielder = sound_id_fielder();
  if (caught != 0) {
    s.ball_dead_time = clock_plus(100);
    if (milestone_spoke()) return;
    const int32_t s8 = secondary_comment_specifics[8];
    if (s8 == 53)
      alone(SECONDARY_SKIER_OUT);
    else if (s8 == 54)
      name_then(fielder, SECONDARY_SKIER_OUT);
    else if (s8 == 55)
      then_name(SECONDARY_SKIER_OUT, fielder);
    return;
  }
  // An uncaught skier says nothing if it went for six or the catch was dropped.
  if (ball().six_flag != 0 || s.catch_dropped == 1) return;
  const int32_t s9 = secondary_comment_specifics[9];
  if (s9 == 56)
    alone(SECONDARY_SKIER_NOT_OUT);
  else if (s9 == 57)
    name_then(fielder, SECONDARY_SKIER_NOT_OUT);
}

void play_comment_secondary_bowled() {
  if (no_ball_rule()) return;
  if (milestone_spoke()) return;
  switch (secondary_comment_specifics[10]) {
  case 58:
    alone(SECONDARY_BOWLED);
    break;
  case 59:
    name_then(sound_id_facing_batsman(), SECONDARY_BOWLED);
    break;
  case 60:
    name_then(sound_id_bowler(), SECONDARY_BOWLED);
    break;
  case 61:
    // Code 61 adds the bowling side's team piece in the lead voice after the bowler's name and
    // comment.
    commentary_list(CommentList()
                        .name(sound_id_bowler(), NAME_START)
                        .comment(VOICE_SECOND, SECONDARY_BOWLED)
                        .team(VOICE_LEAD, team_choice(bowling_side(), true)));
    break;
  default:
    break;
  }
}
