// The expert summariser's sentences: the batsman walking off, the end of an
// over, the end of an innings, a bowler's good spell, an LBW turned down and
// good running.
#include "commentary/internal/mechanics.h"

namespace {
constexpr const char* EXPERT = "\\SOUND\\EXPERT\\";

// Example: clip_path("ENDOVER", "12") gives \SOUND\EXPERT\ENDOVER\12.WAV; the name is a string so
// lettered clips such as 28A fit.
std::string clip_path(const char* const folder, const std::string& name) {
  return std::string(EXPERT) + folder + "\\" + name + ".WAV";
}
void stream(const char* const folder, const int n) {
  commentary_stream(clip_path(folder, std::to_string(n)));
}
// Clip k of a run first..first+n-1 picked at random.
void stream_pick(const char* const folder, const int first, const int n) {
  stream(folder, first + commentary_pick(n));
}

int bat() { return batting_side(); }
int bowl() { return bowling_side(); }
// A sentence of a team piece then a clip, or a clip then a team piece.
void team_then(const char* const piece, const char* const folder, const int n) {
  commentary_sentence(Sentence().piece(piece).file(clip_path(folder, std::to_string(n))));
}
void clip_then(const char* const folder, const int n, const char* const piece) {
  commentary_sentence(Sentence().file(clip_path(folder, std::to_string(n))).piece(piece));
}

// Both end-of-innings sentences stay silent after the last innings.
bool last_innings_over() {
  const int inn = innings();
  if (limited_overs()) return inn == 1;
  if (inn == 3) return true;
  return g.follow_on != 0 && score_of(1) + score_of(2) < score_of(0);
}

enum Total { MIDDLING, HIGH, LOW };
// Thresholds depend on tournament overs; with 20 overs, 220 or more is HIGH and under 110 LOW.
// Other limited-overs lengths and innings index 3 of a long match get no thresholds and read
// MIDDLING.
Total innings_total() {
  const int inn = innings();
  const int s = score_of(inn);
  int high = -1, low = -1;
  switch (g.tmnt_overs) {
  case 10:
    high = 140, low = 70;
    break;
  case 20:
    high = 220, low = 110;
    break;
  case 50:
    high = 250, low = 180;
    break;
  default:
    if (!limited_overs()) {
      if (inn == 0)
        high = 390, low = 230;
      else if (inn == 1)
        high = 390, low = 250;
      else if (inn == 2)
        high = 400, low = 250;
    }
    break;
  }
  if (high < 0) return MIDDLING;
  if (s >= high) return HIGH;
  if (s < low) return LOW;
  return MIDDLING;
}
} // namespace

void play_comment_expert_batsman_leaving() {
  MatchSoundState& s = snd();
  // The flag is set before the null check, so this remark is tried at most once while the flag
  // stays set.
  if (s.expert_batsman_leaving_played != 0) return;
  s.expert_batsman_leaving_played = 1;
  // A run-out of the non-striker (run_out_batsman 2) describes the non-striker; every other case
  // the striker.
  const bool non_striker_out = ball().run_out_batsman == 2;
  const BattingCardEntry* const out = non_striker_out ? non_striker : striker;
  if (out == nullptr) return;
  const int r = out->runs;
  // balls_faced is read as unsigned 16 bits.
  const int b = static_cast<uint16_t>(out->balls_faced);
  const int w = wickets_of(innings());
  constexpr const char* F = "BATLEAVE";
  // Branches are tried in order and the first match picks the clip run: 9 down with 25 runs takes
  // 26..31 before any score band. Scores that reach none of the branches, such as 6 to 19, say
  // nothing.
  if (w >= 8 && r >= 20)
    stream_pick(F, 26, 6);
  else if (w >= 8 && r >= 1 && r <= 5)
    stream_pick(F, 40, 3);
  else if (r == 0 && b == 0 && !non_striker_out)
    stream_pick(F, 48, 5);
  else if (r == 0)
    stream_pick(F, 43, 5);
  else if (w == 6)
    stream_pick(F, 53, 5);
  else if (s.lbw_decision_played != 0)
    stream_pick(F, 58, 5);
  else if (r <= 5)
    stream_pick(F, 36, 4);
  else if (r >= 80 && r <= 100)
    stream_pick(F, 32, 4);
  else if (r >= 50 && r <= 79)
    stream_pick(F, 1, 12);
  else if (r >= 20 && r <= 49)
    stream_pick(F, 13, 13);
}

void play_comment_expert_end_of_over() {
  const int inn = innings();
  // No remark in ten-over tournaments or once the innings has lost a wicket.
  if (g.tmnt_overs == 10 || wickets_of(inn) != 0) return;
  constexpr const char* F = "ENDOVER";
  const int s = score_of(inn);
  const int o = overs_of(inn);
  // A fast start: limited overs, first innings, within the first fifth of the overs, more than
  // five runs per over. Example: 50 overs, 4 gone, 31 runs: 4 < 10 and 31/5 = 6 > 5.
  if (limited_overs() && inn == 0 && o < 0.2 * g.tmnt_overs && s / (o + 1) > 5) {
    switch (commentary_pick(7)) {
    case 0:
      team_then(expert_team_start(bat()), F, 22);
      break;
    case 1:
      clip_then(F, 23, expert_team_end(bat()));
      break;
    case 2:
      stream(F, 24);
      break;
    case 3:
      team_then(expert_team_start(bat()), F, 25);
      break;
    default:
      stream(F, 26 + commentary_pick(3));
      break;
    }
    return;
  }
  const int runs = s - snd().score_at_start_of_over;
  // Over runs from 1 to 10 outside the chasing case say nothing.
  if (runs > 10) {
    // k 0 gives clip 12 then the bowling side's name, 1..7 give clips 13..19, 8 and 9 give clips
    // 20 and 21 after the name.
    const int k = commentary_pick(10);
    if (k == 0)
      clip_then(F, 12, expert_team_end(bowl()));
    else if (k <= 7)
      stream(F, 12 + k);
    else
      team_then(expert_team_start(bowl()), F, k == 8 ? 20 : 21);
  } else if (runs == 0) {
    // A maiden: k plays clip k+1, so 1..11, with clip 8 followed by the bowling side's name.
    const int k = commentary_pick(11);
    if (k <= 6)
      stream(F, k + 1);
    else if (k == 7)
      clip_then(F, 8, expert_team_end(bowl()));
    else
      stream(F, k + 1);
  } else if (limited_overs() && inn == 1 && o < 0.2 * g.tmnt_overs &&
             sound_calculate_required_run_rate() < static_cast<double>(runs)) {
    // An early chase scoring faster than the required rate: k 0..6 gives clips 29..35, with 31..33
    // and 35 after the batting side's name.
    const int k = commentary_pick(7);
    if (k <= 1)
      stream(F, 29 + k);
    else if (k <= 4)
      team_then(expert_team_start(bat()), F, 29 + k);
    else if (k == 5)
      stream(F, 34);
    else
      team_then(expert_team_start(bat()), F, 35);
  }
}

void play_comment_expert_end_of_innings() {
  if (last_innings_over()) return;
  constexpr const char* F = "ENDINNS";
  const Total t = innings_total();
  if (t == HIGH) {
    const int k = commentary_pick(16);
    // Every k plays clip k+1; each table holds 0 where the other branch serves that k. Example: k
    // 5 is clip 6 then the batting side's name, k 11 the bowling side's name then clip 12.
    if (k == 0 || k == 5 || k == 6 || (k >= 8 && k <= 10) || k == 13 || k == 14) {
      static const int clip_for[16] = {1, 0, 0, 0, 0, 6, 7, 0, 9, 10, 11, 0, 0, 14, 15, 0};
      clip_then(F, clip_for[k], expert_team_end(bat()));
    } else if (k == 3 || k == 4) {
      stream(F, k + 1);
    } else if (k == 11) {
      team_then(expert_team_start(bowl()), F, 12);
    } else {
      static const int clip_for[16] = {0, 2, 3, 0, 0, 0, 0, 8, 0, 0, 0, 0, 13, 0, 0, 16};
      team_then(expert_team_start(bat()), F, clip_for[k]);
    }
  } else if (t == LOW) {
    // A low total picks clips 17..27 with a team piece, or the split clip 28A, batting side name,
    // 28B; a MIDDLING total says nothing here.
    switch (commentary_pick(12)) {
    case 0:
      clip_then(F, 17, expert_team_end(bat()));
      break;
    case 1:
      clip_then(F, 18, expert_team_end(bowl()));
      break;
    case 2:
      clip_then(F, 19, expert_team_end(bat()));
      break;
    case 3:
      team_then(expert_team_start(bowl()), F, 20);
      break;
    case 4:
      team_then(expert_team_start(bowl()), F, 21);
      break;
    case 5:
      team_then(expert_team_start(bat()), F, 22);
      break;
    case 6:
      team_then(expert_team_start(bowl()), F, 23);
      break;
    case 7:
      clip_then(F, 24, expert_team_end(bowl()));
      break;
    case 8:
      team_then(expert_team_start(bowl()), F, 25);
      break;
    case 9:
      team_then(expert_team_start(bat()), F, 26);
      break;
    case 10:
      team_then(expert_team_start(bowl()), F, 27);
      break;
    default:
      commentary_sentence(
          Sentence().file(clip_path(F, "28A")).piece(expert_team_start(bat())).file(clip_path(F, "28B")));
      break;
    }
  }
}

void play_comment_expert_end_of_innings_2() {
  if (last_innings_over()) return;
  constexpr const char* F = "ENDINNS";
  const Total t = innings_total();
  if (t == HIGH) {
    // k 0..11 gives clips 29..40; only k 1 adds the bowling side's name after clip 30.
    const int k = commentary_pick(12);
    if (k == 1)
      clip_then(F, 30, expert_team_end(bowl()));
    else
      stream(F, 29 + k);
  } else if (t == MIDDLING) {
    stream_pick(F, 41, 4);
  } else {
    stream_pick(F, 45, 5);
  }
}

void play_comment_expert_bowler_milestone() {
  const BowlingCardEntry* const b = bowler_entry();
  // Needs a bowler with at least two wickets and under three runs conceded this over.
  if (b == nullptr || snd().runs_this_over >= 3 || b->wickets < 2) return;
  constexpr const char* F = "BOWLMILE";
  if (commentary_random() < 1.3f) {
    stream_pick(F, 1, 10);
    return;
  }
  const int32_t kind = ball().bowler_kind;
  // Bowler kinds other than fast, spin and swing say nothing.
  if (kind == BOWL_FAST || kind == BOWL_SUPERFAST)
    stream_pick(F, 11, 8);
  else if (kind == BOWL_LEG_SPIN || kind == BOWL_OFF_SPIN)
    stream_pick(F, 19, 5);
  else if (kind == BOWL_SWING)
    stream_pick(F, 24, 3);
}

void play_comment_expert_lbw() {
  MatchSoundState& s = snd();
  // The expert is marked spoken before the no-ball and umpire checks, so those silent returns also
  // keep him quiet for the rest of the ball.
  if (s.expert_spoken_this_ball != 0) return;
  s.expert_spoken_this_ball = 1;
  if (no_ball_rule() || ball().umpire_decision != 0) return;
  constexpr const char* F = "LBW";
  const uint8_t bits = s.lbw_decision;
  std::string first, second;
  const auto reason = [](const int n) { return std::to_string(n); };
  // Bit 0x10 pairs reason 15..24 with a closing clip: 18..21 take 40 or 41A, the others 37..39.
  // Bit 0x20 pairs 25..33 with 42.
  if (commentary_random() < 1.3f && (bits & 0x10) != 0) {
    static const int clips[10] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const int c = clips[commentary_pick(10)];
    first = reason(c);
    if (c >= 18 && c <= 21)
      second = commentary_coin_below() ? "40" : "41A";
    else
      second = reason(37 + commentary_pick(3));
  } else if (commentary_random() < 1.3f && (bits & 0x20) != 0) {
    first = reason(25 + commentary_pick(9));
    second = "42";
  } else {
    // Otherwise the bits are tried in the order 0x01, 0x02, 0x08, 0x04, each closed by 34..36;
    // none set means silence.
    if ((bits & 0x01) != 0)
      first = reason(1 + commentary_pick(4));
    else if ((bits & 0x02) != 0)
      first = reason(5 + commentary_pick(5));
    else if ((bits & 0x08) != 0)
      first = reason(10 + commentary_pick(3));
    else if ((bits & 0x04) != 0)
      first = reason(commentary_coin_below() ? 13 : 14);
    else
      return;
    second = reason(34 + commentary_pick(3));
  }
  commentary_sentence(Sentence().file(clip_path(F, first)).file(clip_path(F, second)));
}

void play_comment_expert_good_running() { stream_pick("GOODRUN", 1, 8); }
