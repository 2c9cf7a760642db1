// The expert summariser's advice at the end of an over to the captain of the
// side a user plays: batting, fielding or bowling advice.
#include "commentary/internal/mechanics.h"

namespace {
constexpr const char* BATTING = "\\SOUND\\EXPERT\\ADVICE\\BATTING\\";
constexpr const char* BOWLING = "\\SOUND\\EXPERT\\ADVICE\\BOWLING\\";

void clip(const char* const folder, const int n) {
  commentary_stream(std::string(folder) + std::to_string(n) + ".WAV");
}
// The batting side's name, as the expert says it, comes first, then the numbered clip.
void team_clip(const int n) {
  commentary_sentence(Sentence().piece(expert_team_start(batting_side())).clip(BATTING, n));
}
// Only two values of the masked field word count as attacking. When it is attacking,
// fielding_advice says nothing.
bool attacking_field() {
  const int32_t w = field_setting_word();
  return w == 0x28 || w == 0x30;
}
// Styles 0 and 3 map to leg spin, 1 and 2 to off spin, 4 and 5 to swing, 6 and 7 to fast, and 8
// and 9 to superfast. An out-of-range style gives 0, which matches none of those kinds.
int kind_of(const BowlingCardEntry& e) {
  const int style = card_player(e)->bowling_style;
  static const int16_t kinds[STYLE_COUNT] = {BOWL_LEG_SPIN,  BOWL_OFF_SPIN, BOWL_OFF_SPIN, BOWL_LEG_SPIN,
                                             BOWL_SWING,     BOWL_SWING,    BOWL_FAST,     BOWL_FAST,
                                             BOWL_SUPERFAST, BOWL_SUPERFAST};
  return style >= 0 && style < STYLE_COUNT ? kinds[style] : 0;
}
int bowling_average(const BowlingCardEntry& e) {
  const PlayerRecord* const p = card_player(e);
  return limited_overs() ? p->odi_bowl_average : p->test_bowl_average;
}

void batting_advice() {
  const int inn = innings();
  const int o = overs_of(inn);
  if (limited_overs()) {
    // 10-over matches count their first 2 overs as the start; 20- and 50-over matches count their
    // first 4. Any other length gives -1, so the start advice never applies.
    const int start_overs = g.tmnt_overs == 10 ? 2 : (g.tmnt_overs == 20 || g.tmnt_overs == 50) ? 4 : -1;
    if (o < start_overs) {
      // k of 0 and 4 use the team-name form (clips 1 and 5); k of 1 to 3 stream clips 2 to 4
      // alone.
      const int k = commentary_pick(5);
      if (k == 0)
        team_clip(1);
      else if (k == 4)
        team_clip(5);
      else
        clip(BATTING, k + 1);
      return;
    }
    if (inn == 1 && sound_calculate_run_rate() < 4.0) {
      // n runs from 6 to 22. The listed numbers are streamed alone; every other n is preceded by
      // the batting side's name.
      const int n = 6 + commentary_pick(17);
      if (n == 8 || n == 11 || n == 13 || n == 14 || n == 15 || n == 18 || n == 22)
        clip(BATTING, n);
      else
        team_clip(n);
    }
    return;
  }
  // Positive when the batting side trails. Example: 480 against 200 gives 280, which passes the
  // 250 test on the next line.
  const int deficit = current_score(bowling_side()) - current_score(batting_side());
  // A deficit of exactly 250 meets neither branch, so it says nothing.
  if (((g.follow_on != 0 && inn == 2) || inn == 3) && deficit > 250 && wickets_of(inn) >= 4) {
    if (commentary_coin_below())
      clip(BATTING, 23);
    else
      team_clip(24);
  } else if (g.day == 4 && deficit < 250) {
    if (commentary_coin_below())
      team_clip(25);
    else
      clip(BATTING, 26);
  }
}

bool fielding_advice() {
  const int inn = innings();
  if (attacking_field()) return false;
  // The opening 5 overs pick clip 21 on a lead of 400 or more, otherwise one of 18 to 20. After
  // that, a new striker on 6 balls or fewer gets 22 to 25, and a striker on 40 or more gets 26 or
  // 27.
  if (overs_of(inn) < 5 && batting_team_lead() >= 400) {
    clip(BOWLING, 21);
    return true;
  }
  if (overs_of(inn) < 5) {
    clip(BOWLING, 18 + commentary_pick(3));
    return true;
  }
  if (striker != nullptr && striker->balls_faced <= 6) {
    clip(BOWLING, 22 + commentary_pick(4));
    return true;
  }
  if (striker != nullptr && striker->runs >= 40) {
    clip(BOWLING, commentary_coin_below() ? 26 : 27);
    return true;
  }
  return false;
}

void bowling_advice() {
  const int inn = innings();
  const int o = overs_of(inn);
  bool spinner_bowled = false;
  bool swing_bowled = false;
  const BowlingCardEntry* const card = current_bowling_card;
  // Any row with a nonzero balls_overs counts as having bowled. Kinds 2 or 3 mark a spinner, and
  // kind 4 marks swing.
  if (card != nullptr)
    for (int i = 0; i < CARD_ROWS; ++i) {
      if (card[i].balls_overs == 0) continue;
      const int k = kind_of(card[i]);
      spinner_bowled = spinner_bowled || k == 2 || k == 3;
      swing_bowled = swing_bowled || k == 4;
    }
  if (limited_overs()) {
    // The best and second-best averages are taken over all card rows, including rows that have not
    // bowled yet.
    if (card != nullptr && o < 0.75 * g.tmnt_overs) {
      int best = -1, second = -1;
      for (int i = 0; i < CARD_ROWS; ++i)
        if (best < 0 || bowling_average(card[i]) < bowling_average(card[best])) best = i;
      for (int i = 0; i < CARD_ROWS; ++i)
        if (i != best && (second < 0 || bowling_average(card[i]) < bowling_average(card[second]))) second = i;
      // The integer division comes first. For 50 overs, 50 / 5 = 10 and the limit is 7.5, so a
      // value of 8 above the low four bits of balls_overs triggers clips 1 to 3.
      const double limit = 0.75 * (g.tmnt_overs / 5);
      if ((card[best].balls_overs >> 4) > limit || (second >= 0 && (card[second].balls_overs >> 4) > limit)) {
        clip(BOWLING, 1 + commentary_pick(3));
        return;
      }
    }
    // From a fifth of the overs on, with no spinner used and pitch 0, 3 or 4, one of clips 4 to 6
    // is played.
    if (o >= 0.2 * g.tmnt_overs && !spinner_bowled && (g.pitch == 0 || g.pitch == 3 || g.pitch == 4))
      clip(BOWLING, 4 + commentary_pick(3));
    return;
  }
  const int32_t kind = ball().bowler_kind;
  const bool spinner_on = kind == BOWL_LEG_SPIN || kind == BOWL_OFF_SPIN;
  // Rules are tried in order and only the first that holds speaks. With more than 40 overs, pitch
  // 0, 2, 3 or 4 and no spinner used, one of clips 7 to 9 is played. Pitch 4 with a spinner used
  // but not bowling now gives 10 or 11. A spinner bowling on pitch 1 gives 15. Sky 2 or 3 with no
  // swing after 20 overs gives 16 or 17.
  if (o > 40 && !spinner_bowled && (g.pitch == 0 || g.pitch == 2 || g.pitch == 3 || g.pitch == 4))
    clip(BOWLING, 7 + commentary_pick(3));
  else if (g.pitch == 4 && spinner_bowled && !spinner_on)
    clip(BOWLING, commentary_coin_below() ? 10 : 11);
  else if (spinner_on && g.pitch == 1)
    clip(BOWLING, 15);
  else if ((g.sky == 2 || g.sky == 3) && !swing_bowled && o >= 20)
    clip(BOWLING, commentary_coin_below() ? 16 : 17);
}
} // namespace

// The low three bits are cleared, so 0x2B and 0x28 give the same word.
int32_t field_setting_word() { return ball().fielding_situation & ~7; }

void play_comment_expert_advice() {
  const bool user_bats = !cpu_batting_side();
  const bool user_bowls = !cpu_bowling_side();
  bool batting;
  // If a user plays only one side, advice goes to that side. If users play both sides or neither,
  // a coin decides.
  if (user_bats && !user_bowls)
    batting = true;
  else if (user_bowls && !user_bats)
    batting = false;
  else
    batting = commentary_coin_below();
  if (batting) {
    batting_advice();
    return;
  }
  // In limited overs a bowling side always gets bowling advice. Otherwise a coin chooses between
  // fielding and bowling, and if fielding_advice finds nothing to say, no bowling advice follows.
  if (!commentary_coin_below() && !limited_overs()) {
    fielding_advice();
    return;
  }
  bowling_advice();
}
