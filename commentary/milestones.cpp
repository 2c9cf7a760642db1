// Which landmark a ball or a wicket has brought: a batsman's runs windows,
// first boundary, duck, partnership and team fifties, and a bowler's wickets.
// A landmark is told (applause and sentence) or, with speak 0, only marked,
// and never told twice.
#include "app/trace.h"
#include "commentary/internal/mechanics.h"

namespace {
// Decides, after a ball, whether it brought the striker a landmark and, after a wicket, whether it
// brought the bowler one. check_for_batsman_milestones adds the ball's runs to the striker's card,
// then tests in turn the runs windows in WINDOWS, the first boundary, a duck, a new partnership
// fifty and a new team fifty. A batsman landmark is marked in the player's landmarks_said record
// so it is never told again, and told only when speak is 1. check_for_bowler_milestones picks a
// bowler landmark kind and passes it to play_comment_primary_bowler_milestone.
struct RunsWindow {
  int flag;         // index into landmarks_said
  int low, high;    // runs window R
  int32_t kind;     // landmark kind told
  int32_t applause; // crowd landmark kind, 0 none
  bool needs_no_six;
};
// Tested in this order.
const RunsWindow WINDOWS[] = {
    {1, 1, 3, SOUND_LANDMARK_FIRSTRUNS, 0, true},
    {2, 10, 14, SOUND_LANDMARK_DOUBLEFIGURES, 0, true},
    {7, 20, 28, SOUND_LANDMARK_TWENTIES, 0, true},
    {3, 50, 64, SOUND_LANDMARK_HALFCENTURY, 1, false},
    {4, 90, 99, SOUND_LANDMARK_NINETIES, 0, true},
    {5, 100, 114, SOUND_LANDMARK_CENTURY, 3, false},
    {6, 200, 214, SOUND_LANDMARK_DOUBLECENTURY, 4, false},
    {8, 300, 314, SOUND_LANDMARK_TRIPLECENTURY, 5, false},
    {9, 360, 370, SOUND_LANDMARK_NEARWORLDREC, 0, false},
    {10, 375, 389, SOUND_LANDMARK_BEATWORLDRECORD, 6, false},
};

// Logs the result so each exit of the batsman check is traced.
int32_t finish(const int32_t result) {
  trace("SOUND:  In check_for_batsman_milestones() and returning %d", result);
  return result;
}

// The caller has already set the landmark flag, so a four or a run-out here marks first runs as
// said without speaking.
void tell_first_runs() {
  const MatchSoundState& s = snd();
  if (ball().four_flag != 0 || s.run_out_call == 1 || s.run_out_call == 2 || ball().run_out_batsman != 0)
    return;
  // primary_comment_specifics[6] swaps in a match-specific runs comment: 27 or 36 always, 28 while
  // the team score is 0, 29 on the first ball of the day.
  const int32_t p6 = primary_comment_specifics[6];
  if (p6 == 27 || p6 == 36 || (p6 == 28 && current_score(batting_side()) == 0) ||
      (p6 == 29 && s.first_ball_of_day == 1))
    play_comment_primary_runs_match_specific(1);
  else
    play_comment_primary_batsman_milestone(SOUND_LANDMARK_FIRSTRUNS);
}
} // namespace

void check_for_milestones_after_ball() {
  // Only balls with no run-out, four or six are checked here, and with speak 1.
  if (ball().run_out_batsman == 0 && ball().four_flag == 0 && ball().six_flag == 0)
    check_for_batsman_milestones(1);
  // Cleared after every ball, checked or not.
  snd().yes_call_played = 0;
}

int32_t check_for_batsman_milestones(const int32_t speak) {
  MatchSoundState& s = snd();
  // Extras kinds 1..3 never bring a batsman landmark.
  if (s.extras_kind >= 1 && s.extras_kind <= 3) {
    trace("SOUND:  NOT playing any primary batsman milestones because it was wide, a bye or leg bye.");
    return 0;
  }
  if (striker == nullptr) return 0;
  // A catch counts as out only when no no-ball was called.
  const bool out = (ball().catch_flag != 0 && s.no_ball_called == 0) || ball().run_out_batsman != 0;
  const bool six = ball().six_flag != 0;
  const bool four = ball().four_flag != 0;
  bool ran = false;
  int sixes = striker->sixes;
  int fours = striker->fours;
  // milestone_runs_adjust holds this ball's runs (6, 4 or the runs completed) and is read again by
  // play_comment_primary_batsman_milestone; e.g. 47 on the card and a four give r = 51.
  if (six) {
    s.milestone_runs_adjust = 6;
    ++sixes;
  } else if (four) {
    s.milestone_runs_adjust = 4;
    ++fours;
  } else if (ball().runs_completed != 0) {
    s.milestone_runs_adjust = ball().runs_completed;
    ran = true;
  }
  const int r = striker->runs + s.milestone_runs_adjust;
  const int total = current_score(batting_side()) + s.milestone_runs_adjust;
  const int partnership = total - s.partnership_start_score;
  trace("SOUND:  In check_for_batsman_milestones() and batsman_runs is %d, batting_team_score is %d", r,
        total);
  trace("        Also, fours_wickets is %d, sixes_maidens is %d", fours, sixes);
  // A ball the batsman neither hit nor got out on brings nothing.
  if (!out && ball().bat_contact == 0) return 0;

  SoundPlayerRecord* const rec = player_record(batting_side(), striker->squad_index);
  for (const RunsWindow& w : WINDOWS) {
    // A window applies when r is inside it, the batsman is not out and, for windows needing no
    // six, the ball was not a six; e.g. 47 + 4 = 51 fits 50..64 (flag 3, applause 1), while 88 + 6
    // = 94 skips 90..99.
    if (r < w.low || r > w.high || out || (w.needs_no_six && six)) continue;
    // A landmark already told ends the check: nothing new on this ball.
    if (rec->landmarks_said[w.flag] != 0) return finish(0);
    rec->landmarks_said[w.flag] = 1;
    if (speak == 1) {
      if (w.kind == SOUND_LANDMARK_FIRSTRUNS) {
        tell_first_runs();
      } else {
        if (w.applause != 0) play_sfx_crowd_landmark(w.applause);
        play_comment_primary_batsman_milestone(w.kind);
      }
    }
    return finish(1);
  }
  // First boundary: this four makes the count 1 and slot 0 is unset.
  if (fours == 1 && rec->landmarks_said[0] == 0 && four && !out) {
    rec->landmarks_said[0] = 1;
    if (speak == 1) play_comment_primary_batsman_milestone(SOUND_LANDMARK_FIRSTBOUNDARY);
    return finish(1);
  }
  // Slot 12 holds the duck.
  if (sound_wicket_fell() && r == 0 && rec->landmarks_said[12] == 0) {
    rec->landmarks_said[12] = 1;
    if (speak == 1) play_comment_primary_batsman_milestone(SOUND_LANDMARK_DUCK);
    return finish(1);
  }
  // One partnership-fifty count is kept per wickets-down value, modulo 10.
  const int w = wickets_of(innings()) % 10;
  // Told within the first 9 runs of each new fifty; e.g. 103 gives 103 % 50 = 3 and 103 / 50 = 2,
  // told if the stored count is not 2; 109 is too late.
  if (partnership % 50 < 9 && partnership / 50 >= 1 && partnership / 50 != s.partnership_fifties[w]) {
    s.partnership_fifties[w] = static_cast<uint8_t>(partnership / 50);
    if (speak == 1) {
      play_sfx_crowd_landmark(7);
      play_comment_primary_batsman_milestone(SOUND_LANDMARK_PARTNERSHIPSCORE);
    }
    return finish(1);
  }
  // A ball with runs run ends here, so team fifties are counted only on boundaries or balls with
  // no runs.
  if (ran) return finish(0);
  int32_t& fifties = is_away(batting_side()) ? s.away_score_fifties : s.home_score_fifties;
  // Counts up by one per call; e.g. a stored 1 and a total of 104 give 2 with applause, yet the
  // check still returns 0.
  if (total / 50 > fifties) {
    ++fifties;
    if (speak == 1) play_sfx_crowd_landmark(7);
  }
  return finish(0);
}

int32_t check_for_bowler_milestones() {
  if (ball().run_out_batsman != 0 || current_bowler == nullptr) return 0;
  SoundPlayerRecord* const rec = player_record(bowling_side(), current_bowler->squad_index);
  // Both counts add one to what the cards and innings show; e.g. 2 on the card gives wickets 3.
  const int wickets = current_bowler->wickets + 1;
  const int team_wickets = wickets_of(innings()) + 1;
  // Grows on every call, run-outs and missing bowler excepted.
  ++rec->wickets_in_a_row;
  int32_t kind = 0;
  // Priority: three in a row, then the innings' first wicket, then ten for the bowler, then an 80%
  // chance of the count landmark (1 → 42, 2 → 43, 3..9 → 23..29).
  if (rec->wickets_in_a_row == 3)
    kind = 22;
  else if (team_wickets == 1)
    kind = innings() == 0 ? 20 : 21;
  else if (wickets == 10)
    kind = 30;
  else if (commentary_percent(80)) {
    if (wickets == 1)
      kind = 42;
    else if (wickets == 2)
      kind = 43;
    else if (wickets >= 3 && wickets <= 9)
      kind = 20 + wickets;
  }
  // 1 whenever a kind was chosen, even if the bowler's once-only flag keeps it silent.
  const int32_t result = kind != 0 ? 1 : 0;
  if (kind != 0) play_comment_primary_bowler_milestone(kind);
  trace("SOUND:  Returning %d from check_for_bowler_milestones().", result);
  return result;
}
