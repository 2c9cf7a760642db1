// The lead commentator on the delivery itself: about to bowl, four, six,
// runs, the first runs of a batsman, side or day, bowled, and the skier.
#include "commentary/internal/mechanics.h"

namespace {
// Whole overs are the part of balls_overs above its low four bits, so 0x35 gives 3; with no bowler
// in action the count is 0.
int bowler_overs() { return current_bowler != nullptr ? current_bowler->balls_overs >> 4 : 0; }
// Also true when no bowler is set, because bowler_overs() then returns 0.
bool bowler_has_no_over() { return bowler_overs() == 0; }
// Returns -1 when there is no player record, so the style tests below, including the 0 to
// STYLE_LEFT_ARM_CHINAMAN range in case 109, all fail.
int bowler_style() {
  const PlayerRecord* const p = bowler_player();
  return p != nullptr ? p->bowling_style : -1;
}
// Gives 0 with no striker, so the checks for a batsman's first runs treat a missing striker as one
// yet to score.
int striker_runs() { return striker != nullptr ? striker->runs : 0; }

// Bowler's name opens the line and the about-to-bowl clip follows.
void say_bowler_list() {
  commentary_list(
      CommentList().name(sound_id_bowler(), NAME_START).comment(VOICE_LEAD, PRIMARY_ABOUT_TO_BOWL));
}
// Same form as say_bowler_list, but opening with the batsman on strike.
void say_striker_list() {
  commentary_list(
      CommentList().name(sound_id_facing_batsman(), NAME_START).comment(VOICE_LEAD, PRIMARY_ABOUT_TO_BOWL));
}
// Plays a clip of the given category from the lead voice with no name joined to it.
void alone(const int32_t category) { commentary_bank(VOICE_LEAD, category); }

// Wickets in a row of the bowler in action, from his per-player record.
int32_t bowler_wickets_in_a_row() {
  // No bowler means no run of wickets, so the hat-trick test in cases 123 and 124 fails.
  if (current_bowler == nullptr) return 0;
  return player_record(bowling_side(), current_bowler->squad_index)->wickets_in_a_row;
}
} // namespace

// Slot 15 of primary_comment_specifics picks one variant, and each case plays it only when the
// match state fits; the guards before the switch make sure at most one about-to-bowl line is tried
// until about_to_bowl_played is cleared.
void play_comment_primary_about_to_bowl() {
  MatchSoundState& s = snd();
  const int32_t p = primary_comment_specifics[15];
  // Recorded before any early return, so the bowler is noted even when nothing is said.
  s.about_to_bowl_bowler = current_bowler != nullptr ? current_bowler->squad_index : 0;
  // A pending field change speaks instead, except on the first ball of the day, and it uses up
  // this delivery's about-to-bowl slot.
  if (s.field_change_code != SOUND_NO_FIELD_CHANGE && s.first_ball_of_day == 0) {
    play_comment_change_of_field();
    s.about_to_bowl_played = 1;
    return;
  }
  // Once about_to_bowl_played is 1, later calls stay silent; sounds or banks being off also stop
  // it here, before the flag is set.
  if (s.about_to_bowl_played == 1 || s.new_ball_sounds_enabled == 0 || s.commentary_banks_loaded == 0) return;
  s.about_to_bowl_played = 1;
  // An introduction already given for the bowler takes the slot: the flag is cleared and this
  // delivery gets no line.
  if (s.bowler_introduced == 1) {
    s.bowler_introduced = 0;
    return;
  }
  // With bank group B the only line is the bowler's name at the start of a new spell, whatever
  // slot 15 holds.
  if (s.primary_bank_group_b == 1) {
    if (s.new_spell == 1) say_bowler_list();
    return;
  }
  const int inn = innings();
  // The start3 bank speaks only on the first ball of the match: first innings, first ball of the
  // over, no overs yet in innings 0.
  if (s.primary_bank_is_start3 == 1 && (g.game_inning != 0 || s.balls_this_over != 1 || g.game_overs[0] != 0))
    return;
  // These four variants are also held back on a coin toss, so they are heard on roughly half the
  // deliveries that qualify.
  if ((p == 98 || p == 99 || p == 100 || p == 125) && commentary_coin_below()) return;

  const int style = bowler_style();
  // Overs of the innings now in play, indexed by innings(), not by g.game_inning.
  const int overs_now = g.game_overs[inn];
  const bool last_over_marked = s.last_over_ball_count == 1;
  switch (p) {
  case 98:
    // Clearing ball_result_flag keeps case 98 from firing again on the next ball unless the flag
    // is set anew.
    if (s.ball_result_flag == 1 || s.balls_this_over == 1) {
      s.ball_result_flag = 0;
      say_striker_list();
    }
    break;
  case 99:
    if (!bowler_has_no_over()) say_bowler_list();
    break;
  case 100:
    commentary_list(CommentList()
                        .name(sound_id_bowler(), NAME_START)
                        .comment(VOICE_LEAD, PRIMARY_ABOUT_TO_BOWL)
                        .name(sound_id_facing_batsman(), NAME_END));
    break;
  case 101:
    if (style == STYLE_LEG_SPIN) say_bowler_list();
    break;
  case 102:
    if (style == STYLE_LEFT_ARM_CHINAMAN) say_bowler_list();
    break;
  case 103:
    if (style == STYLE_OFF_SPIN) say_bowler_list();
    break;
  case 104:
  case 105: {
    // Variant 104 looks only at game_inning 0 or 1, so it never fits in a later innings; 105 uses
    // the current innings. For example game_inning 1, game_overs[1] 0 and a bowler with
    // balls_overs 0x04 (0 overs) fits 104.
    const bool fits = p == 104 ? ((g.game_inning == 0 && g.game_overs[0] == 0 && bowler_has_no_over()) ||
                                  (g.game_inning == 1 && g.game_overs[1] == 0 && bowler_has_no_over()))
                               : (overs_now == 0 && bowler_has_no_over());
    if (fits)
      commentary_list(CommentList()
                          .name(sound_id_bowler(), NAME_START)
                          .comment(VOICE_LEAD, PRIMARY_ABOUT_TO_BOWL)
                          .team(VOICE_LEAD, team_choice(bowling_side(), true)));
    break;
  }
  case 106:
  case 119:
    if (s.last_over_before_lunch == 1 && last_over_marked) say_bowler_list();
    break;
  case 107:
  case 112:
    // The striker's first ball, on the first ball of an over, in the innings' first over.
    if (striker != nullptr && striker->balls_faced == 0 && s.balls_this_over == 1 && overs_now == 0)
      say_striker_list();
    break;
  case 108:
  case 110:
    if (s.first_ball_of_day == 1 && overs_now == 0 && bowler_has_no_over()) say_bowler_list();
    break;
  case 109:
    // A bowler with no record gives -1 and so never counts here.
    if (style >= 0 && style <= STYLE_LEFT_ARM_CHINAMAN) say_striker_list(); // a spinner
    break;
  case 111:
    if (overs_now == 0) say_bowler_list();
    break;
  case 113:
    if (s.first_ball_of_day == 1 || s.new_innings == 1) alone(PRIMARY_ABOUT_TO_BOWL);
    break;
  case 114:
    if (s.new_over == 1 && s.balls_this_over == 1) say_bowler_list();
    break;
  case 115:
    if (s.new_over == 1 && s.new_spell == 1) say_bowler_list();
    break;
  case 116:
    if (s.new_over == 1 && bowler_has_no_over()) say_bowler_list();
    break;
  case 117:
    // Integer division: with g.tmnt_overs 50 it fires when the bowler has 9 overs, with 20 overs
    // at 3.
    if (bowler_overs() == g.tmnt_overs / 5 - 1) say_bowler_list();
    break;
  case 118:
    // Only the last over of a limited-overs innings, at delivery index 5; with 20 tournament overs
    // that is overs_now 19.
    if (limited_overs() && overs_now == g.tmnt_overs - 1 && over_delivery == 5) say_bowler_list();
    break;
  case 120:
    if ((s.last_over_before_lunch == 1 || s.last_over_before_tea == 1 || s.last_over_of_day == 1) &&
        last_over_marked)
      say_bowler_list();
    break;
  case 121:
    if (s.last_over_before_tea == 1 && last_over_marked) say_bowler_list();
    break;
  case 122:
    if (s.last_over_of_day == 1 && last_over_marked) say_bowler_list();
    break;
  case 123:
  case 124: {
    // Two wickets in a row for this bowler, at least two down in the innings and ball_result_mark
    // 2; variant 124 further needs the bowler to have exactly two wickets in all.
    const bool hat_trick = bowler_wickets_in_a_row() == 2 && wickets_of(inn) >= 2 && s.ball_result_mark == 2;
    if (!hat_trick) break;
    if (p == 123)
      say_striker_list();
    else if (current_bowler != nullptr && current_bowler->wickets == 2)
      say_bowler_list();
    break;
  }
  case 125:
    // A new batsman on strike, not at the very start of an innings.
    if (s.new_batsman_is_striker == 1 && wickets_of(inn) != 0) say_striker_list();
    break;
  case 126:
    // A new batsman who is at the non-striker's end.
    if (s.new_batsman_is_striker == 0 && s.new_batsman == 1 && wickets_of(inn) != 0)
      alone(PRIMARY_ABOUT_TO_BOWL);
    break;
  case 127:
    if (s.first_ball_of_day == 1)
      commentary_list(
          CommentList().comment(VOICE_LEAD, PRIMARY_ABOUT_TO_BOWL).name(sound_id_bowler(), NAME_END));
    break;
  default:
    break;
  }
}

// last keeps which kind of four line was said before (10 length or shot, 20 run of fours, 30 ball
// stopped, 40 aerial, 50 plain), so the same special line is not used for two fours in a row.
void play_comment_primary_four() {
  MatchSoundState& s = snd();
  uint8_t& last = commentary_kinds.primary_four;
  const int32_t p0 = primary_comment_specifics[0];
  const int32_t p1 = primary_comment_specifics[1];
  const int32_t p2 = primary_comment_specifics[2];
  // Fours that did not come off the bat get no line here.
  if (!hit_the_bat()) return;
  // Counted before any other test, so fours passed on to the runs or skier line still count.
  ++s.fours_this_over;
  // Half-hit strokes near a fielder leave the player in doubt whether it reaches the rope.
  if (stroke_is({SHOT_BLEG, SHOT_BONDRIVE, SHOT_BSDRIVE, SHOT_BSTEER, SHOT_LATECUT, SHOT_LEG, SHOT_ONDRIVE,
                 SHOT_SDRIVE, SHOT_SWPADDLE}) &&
      commentary_random() < 1.31f && s.distance_between_fielder_and_ball_at_boundary < 80.0f) {
    play_comment_primary_runs();
    return;
  }
  // Variant 9 in slot 2 is for a ball stopped at the rope.
  if (s.ball_stopped == 1 && last != 30 && p2 == 9) {
    alone(PRIMARY_FOUR_SPECIFIC2);
    last = 30;
    return;
  }
  // An aerial four with variant 10 picks the special line or the skier line on a coin toss; any
  // other aerial four gets the skier line.
  if (s.hit_in_air == 1) {
    if (last != 40 && p2 == 10) {
      if (commentary_coin_below())
        alone(PRIMARY_FOUR_SPECIFIC2);
      else
        play_comment_primary_skier();
      last = 40;
      return;
    }
    play_comment_primary_skier();
    return;
  }
  // Short balls other than late cuts, back-foot leg shots and steers; variant 5 needs no shot
  // test, variant 6 needs a square cut and adds the batsman's name.
  if (s.pitched_short == 1 && last != 10 && !stroke_is({SHOT_LATECUT, SHOT_BLEG, SHOT_BSTEER})) {
    if (p1 == 5) {
      alone(PRIMARY_FOUR_SPECIFIC1);
      last = 10;
      return;
    }
    if (p1 == 6 && stroke_is({SHOT_SQCUT})) {
      commentary_list(CommentList()
                          .comment(VOICE_LEAD, PRIMARY_FOUR_SPECIFIC1)
                          .name(sound_id_facing_batsman(), NAME_END));
      last = 10;
      return;
    }
  }
  // An overpitched ball driven or cut away, with variant 4 in slot 1.
  if (s.overpitched == 1 && p1 == 4 && last != 10 &&
      stroke_is({SHOT_LATECUT, SHOT_COVER, SHOT_ONDRIVE, SHOT_ONDRIVE6, SHOT_REVSWEEP, SHOT_SQDRIVE,
                 SHOT_SDRIVE, SHOT_SDRIVE6, SHOT_SWPADDLE, SHOT_LEG6})) {
    alone(PRIMARY_FOUR_SPECIFIC1);
    last = 10;
    return;
  }
  if (striker != nullptr) {
    // Fours now less fours at the start of the over, plus one; 5 and 4 give 2, and 3 and 3 give 1,
    // which already passes the test below.
    const int in_over =
        striker->fours - player_record(batting_side(), striker->squad_index)->fours_at_start_of_over + 1;
    if (in_over >= 1 && last != 20 && p2 == 7) {
      alone(PRIMARY_FOUR_SPECIFIC2);
      last = 20;
      return;
    }
  }
  // Plain fallback from slot 0; a value other than 1, 2 or 3 says nothing but still records kind
  // 50.
  if (p0 == 1)
    alone(PRIMARY_FOUR);
  else if (p0 == 2)
    commentary_list(
        CommentList().comment(VOICE_LEAD, PRIMARY_FOUR).name(sound_id_facing_batsman(), NAME_END));
  else if (p0 == 3)
    commentary_list(CommentList().name(sound_id_fielder(), NAME_START).comment(VOICE_LEAD, PRIMARY_FOUR));
  last = 50;
}

void play_comment_primary_six() {
  MatchSoundState& s = snd();
  // Only one six line until six_comment_played is cleared; the six count below also moves only on
  // that first call.
  if (s.six_comment_played == 1) return;
  s.six_comment_played = 1;
  ++s.sixes_this_over_b;
  // Half the time the skier comment tempts the player to run.
  if (!commentary_coin_below()) {
    play_comment_primary_skier();
    return;
  }
  // Slot 3 value 11 plays the clip alone; any other value adds the bowler's name after it.
  if (primary_comment_specifics[3] == 11)
    alone(PRIMARY_SIX);
  else
    commentary_list(CommentList().comment(VOICE_LEAD, PRIMARY_SIX).name(sound_id_bowler(), NAME_END));
}

// A line for runs taken; last holds 10 for a shot line, 20 for a field-region line and 30 for the
// plain line, so the first two are not repeated on consecutive calls.
void play_comment_primary_runs() {
  MatchSoundState& s = snd();
  int32_t& last = commentary_kinds.primary_runs;
  const bool four = ball().four_flag != 0;
  const int32_t p4 = primary_comment_specifics[4];
  const int32_t p5 = primary_comment_specifics[5];
  // Edges are left to the edge line unless they went for four, and catches get no runs line.
  if ((s.hit_is_edge == 1 && !four) || ball().catch_flag != 0) return;
  if (ball().runs_available == 0 && !four) return;
  if (sound_ball_close_to_pitch()) return;
  if (!four) {
    // A share of ordinary runs is skipped whenever commentary_percent(10) holds, so not every run
    // is called.
    if (commentary_percent(10)) return;
    if (striker_runs() == 0) return; // his first runs have their own comment
    if (s.hit_in_air == 1) {
      play_comment_primary_skier();
      return;
    }
  }
  // Without a stroke, or when no special line fits, the plain runs line plays at the end.
  if (has_stroke()) {
    if (last != 10) {
      const int32_t sh = stroke();
      // Slot 4 names one shot; for example 14 with a sweep, or 18 with either back-foot straight
      // drive, plays the shot line.
      const bool fits = (p4 == 13 && (sh == SHOT_LEG || sh == SHOT_LEG6)) || (p4 == 14 && sh == SHOT_SWEEP) ||
                        (p4 == 15 && sh == SHOT_SWPADDLE) || (p4 == 16 && sh == SHOT_LATECUT) ||
                        (p4 == 17 && sh == SHOT_SQCUT) ||
                        (p4 == 18 && (sh == SHOT_BSDRIVE || sh == SHOT_BSDRIVE6)) ||
                        (p4 == 19 && sh == SHOT_BLEG) || (p4 == 20 && sh == SHOT_COVER) ||
                        (p4 == 21 && sh == SHOT_REVSWEEP);
      if (fits) {
        alone(PRIMARY_RUNS_SHOT);
        last = 10;
        return;
      }
    }
    // Square cuts never get a region line; region 2 with variant 25 also excludes hooks and pulls,
    // and region 3 puts the batsman's name first.
    if (last != 20 && stroke() != SHOT_SQCUT) {
      const int32_t region = sound_ball_field_region();
      bool said = true;
      if (region == 1 && p5 == 26)
        alone(PRIMARY_RUNS_REGION);
      else if (region == 2 && p5 == 25 && !stroke_is({SHOT_HOOK, SHOT_HOOK6, SHOT_PULL}))
        alone(PRIMARY_RUNS_REGION);
      else if (region == 3 && p5 == 24)
        commentary_list(CommentList()
                            .name(sound_id_facing_batsman(), NAME_START)
                            .comment(VOICE_LEAD, PRIMARY_RUNS_REGION));
      else if (region == 6 && p5 == 23)
        alone(PRIMARY_RUNS_REGION);
      else
        said = false;
      if (said) {
        last = 20;
        return;
      }
    }
  }
  last = 30;
  alone(PRIMARY_RUNS);
}

// kind 2 or 3 always plays the clip; kind 1 is for first runs and the variant in slot 6 chooses
// whose first runs are meant. At most one line per runs_match_specific_played reset.
void play_comment_primary_runs_match_specific(const int32_t kind) {
  MatchSoundState& s = snd();
  const int32_t p6 = primary_comment_specifics[6];
  if (s.runs_match_specific_played == 1) return;
  // Boundaries do not count as first runs for kind 1.
  if (kind == 1 && (ball().four_flag != 0 || ball().six_flag != 0)) return;
  if (ball().catch_flag != 0 || ball().run_out_batsman != 0 || s.run_out_trouble_played == 1 ||
      !hit_the_bat())
    return;
  bool said = false;
  if (kind == 2 || kind == 3) {
    alone(PRIMARY_RUNS_MATCH_SPECIFIC);
    said = true;
  } else if (kind == 1) {
    if (p6 == 27 && striker_runs() == 0) {
      commentary_list(CommentList()
                          .name(sound_id_facing_batsman(), NAME_START)
                          .comment(VOICE_LEAD, PRIMARY_RUNS_MATCH_SPECIFIC));
      said = true;
    } else if (p6 == 36 && striker_runs() == 0) {
      commentary_list(CommentList()
                          .comment(VOICE_LEAD, PRIMARY_RUNS_MATCH_SPECIFIC)
                          .name(sound_id_facing_batsman(), NAME_END));
      said = true;
    } else if (p6 == 28 &&
               ((g.game_inning == 0 && score_of(0) == 0) || (g.game_inning == 1 && score_of(1) == 0))) {
      commentary_list(CommentList()
                          .comment(VOICE_LEAD, PRIMARY_RUNS_MATCH_SPECIFIC)
                          .team(VOICE_LEAD, team_choice(batting_side(), true)));
      said = true;
    } else if (p6 == 29 && g.game_inning == 0 && score_of(0) == 0) {
      alone(PRIMARY_RUNS_MATCH_SPECIFIC);
      said = true;
    }
  }
  // Set only when a line was queued, so a call that matched nothing leaves the next one free to
  // speak.
  if (said) s.runs_match_specific_played = 1;
}

void play_comment_primary_bowled() {
  MatchSoundState& s = snd();
  // Only when the ball is with the bowler and the delivery was legal.
  if (ball().ball_holder != BALL_HOLDER_BOWLER || no_ball_rule()) return;
  // The last wicket of the match gets the summary instead of a bowled line.
  if (is_last_wicket_of_match()) {
    play_comment_match_summary();
    return;
  }
  const int32_t p22 = primary_comment_specifics[22];
  // Variant 169 is for a batsman bowled before facing any ball.
  if (p22 == 168)
    alone(PRIMARY_BOWLED);
  else if (p22 == 169 && striker != nullptr && striker->balls_faced == 0)
    alone(PRIMARY_BOWLED);
  else if (p22 == 170)
    commentary_list(CommentList().name(sound_id_bowler(), NAME_START).comment(VOICE_LEAD, PRIMARY_BOWLED));
  // A deadline 80 ticks ahead; the edge and caught lines stay silent while secondary_bowled_time
  // is anything but -1.
  s.secondary_bowled_time = static_cast<int32_t>(s.sound_clock) + 80;
}

void play_comment_primary_skier() {
  // In 10-over games the skier line is dropped on a coin toss.
  if (g.tmnt_overs == 10 && commentary_coin_below()) return;
  alone(PRIMARY_SKIER);
}
