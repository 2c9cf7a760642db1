// The lead commentator on a side's progress through an innings: team
// milestones once per innings, the arithmetic of a chase, and the innings to
// come when one ends.
#include "commentary/internal/mechanics.h"

namespace {
// Tracks and speaks a batting side's milestones. play_comment_team_milestone tests conditions in a
// fixed order and takes the first whose slot in team_milestones_said is clear. It marks that slot
// and, when asked, speaks it through say_milestone or a streamed clip, followed by crowd sound.
// play_comment_general_team_milestone voices what is left in a chase: runs and overs or balls in
// limited overs, and wickets in a long match. play_comment_new_innings introduces the coming
// innings with the target, lead or deficit. A chase is innings index 1 in limited overs and 3
// otherwise.
constexpr const char* TEAMMILE = "\\SOUND\\CORVAN\\DURINGPL\\TEAMMILE\\";
constexpr const char* BEGIN = "\\SOUND\\CORVAN\\BEGIN\\";

void stream(const int n) { commentary_stream(std::string(TEAMMILE) + std::to_string(n) + ".WAV"); }
bool in_chase() { return limited_overs() ? innings() == 1 : innings() == 3; }

// Says milestone number `order` (1..18 in the order of the tests).
void say_milestone(const int order, const int bat, const int bowl_total, const int s, const int lead) {
  const char* const bat_start = lead_team_start(batting_side());
  const char* const bat_end = lead_team_end(batting_side());
  const int o = overs_of(innings());
  Sentence sentence;
  switch (order) {
  case 1:
    // The follow-on milestone reads the bowling side's total minus the current score.
    sentence.piece(bat_start).clip(TEAMMILE, "2A").number(bowl_total - s).clip(TEAMMILE, "2B");
    break;
  case 2:
    if (commentary_coin_below())
      sentence.clip(TEAMMILE, "3A").piece("NUMBER50").clip(TEAMMILE, "3B").piece(bat_end);
    else
      sentence.clip(TEAMMILE, 4).piece(bat_end);
    break;
  case 3:
    sentence.clip(TEAMMILE, 5).piece(bat_end);
    break;
  case 4:
  case 5:
  case 6:
  case 7:
    // Orders 4 to 7 hand over to the current-score line, which stays silent if that score has
    // already been said.
    play_comment_current_score();
    return;
  case 9:
    stream(commentary_coin_below() ? 10 : 11);
    return;
  case 10:
    // Clip 24 replaces 13 once a limited-overs chase is into its final over.
    sentence.piece(bat_start).clip(TEAMMILE, limited_overs() && o == g.tmnt_overs ? 24 : 13);
    break;
  case 11:
    sentence.piece(bat_start).clip(TEAMMILE, 15);
    break;
  case 12:
    // Clip 25 needs the last over with six balls bowled; any other case streams clip 12.
    if (limited_overs() && o == g.tmnt_overs && snd().balls_this_over == 6)
      sentence.piece(bat_start).clip(TEAMMILE, 25);
    else {
      stream(12);
      return;
    }
    break;
  case 13:
    sentence.piece(bat_start).clip(TEAMMILE, 14);
    break;
  case 14:
    sentence.piece(bat_start).clip(TEAMMILE, 16);
    break;
  case 15:
    stream(17);
    return;
  case 16:
    sentence.piece(bat_start).clip(TEAMMILE, 21).number(lead);
    break;
  case 17:
    // Clip 33, 34 or 35, naming the bowling side.
    sentence.piece(lead_team_start(bowling_side())).clip(TEAMMILE, 33 + commentary_pick(3));
    break;
  case 18:
    if (commentary_coin_below())
      sentence.piece(lead_team_start(bowling_side())).clip(TEAMMILE, 38);
    else
      sentence.clip(TEAMMILE, 39).piece(bat_end);
    break;
  default:
    break;
  }
  (void)bat;
  commentary_sentence(sentence);
}
} // namespace

int play_comment_team_milestone(const uint8_t say) {
  MatchSoundState& s = snd();
  uint8_t* const said = s.team_milestones_said;
  const int inn = innings();
  const int score = score_of(inn);
  const int bat = current_score(batting_side());
  const int bowl = current_score(bowling_side());
  // need is the deficit plus one: bowl 200 and bat 195 give 6.
  const int need = bowl - bat + 1;
  const bool test = !limited_overs();
  const int o = overs_of(inn);
  int order = 0;
  int element = -1;
  uint8_t value = 1;
  const auto test_one = [&](const int ord, const int el, const bool condition) {
    // The first condition that holds with a clear slot wins, and every later test is ignored.
    if (order != 0 || !condition || said[el] != 0) return;
    order = ord;
    element = el;
  };
  test_one(1, 0, g.follow_on != 0 && test);
  test_one(2, 1, score >= 50 && score <= 59);
  test_one(3, 2, score >= 100 && score <= 109);
  test_one(4, 3, score >= 150 && score <= 159);
  // The 200 and 250 marks share slot 4 with values 1 and 2. At 205, slot 4 becomes 1; at 252 it is
  // not yet 2, so 250 still fires. Once 250 is said, 200 cannot follow.
  if (order == 0 && score >= 200 && score <= 209 && said[4] == 0) order = 5, element = 4, value = 1;
  if (order == 0 && score >= 250 && score <= 259 && said[4] != 2) order = 6, element = 4, value = 2;
  // The 300 to 600 marks use slots 5 to 8, each within the first nine runs past the hundred.
  for (int h = 3; h <= 6 && order == 0; ++h) test_one(7, 2 + h, score >= h * 100 && score <= h * 100 + 9);
  int thousands_clip = 0;
  for (int h = 7; h <= 10 && order == 0; ++h) {
    test_one(8, 2 + h, score >= h * 100 && score <= h * 100 + 9);
    // The 700 to 1000 marks use slots 9 to 12 and stream clips 6 to 9; for example, 700 streams
    // TEAMMILE\6.
    if (order == 8) thousands_clip = h - 1;
  }
  // Slot 13 is reached when the batting side draws level or goes ahead in the second or third
  // innings of a long match.
  test_one(9, 13, bat >= bowl && test && (inn == 1 || inn == 2));
  // Slots 16 to 19 mark 2, 3, 4 and 6 runs needed in a chase.
  test_one(10, 16, in_chase() && need == 2);
  test_one(11, 17, in_chase() && need == 3);
  test_one(12, 18, in_chase() && need == 4);
  test_one(13, 19, in_chase() && need == 6);
  test_one(14, 22, test && inn == 1 && bowl - bat < 199 && bowl > 200);
  test_one(15, 14, bat - bowl >= 100 && test && inn != 0);
  test_one(16, 15, bat - bowl >= 200 && test && inn != 0);
  // Value 0 clears slot 20 as it is spoken, so this comment plays once for each time the slot is
  // set.
  if (order == 0 && said[20] != 0) order = 17, element = 20, value = 0; // the new-ball request is spent
  if (order == 0) {
    const TeamRecord& team = team_table[batting_side() % 20];
    const auto opener = [&team](const BattingCardEntry* const e) {
      return e != nullptr &&
             (e->squad_index == team.batting_order[0] || e->squad_index == team.batting_order[1]);
    };
    // Slot 21 applies when neither batsman at the crease is one of the team's first two in the
    // batting order, inside the first two overs.
    test_one(18, 21, !opener(striker) && !opener(non_striker) && o < 2);
  }
  if (order == 0) return 0;
  // The slot is marked even when say is 0, so a silent call uses up the milestone and still
  // returns 1.
  said[element] = value;
  if (say == 0) return 1;
  if (order == 8)
    stream(thousands_clip);
  else
    say_milestone(order, bat, bowl, score, bat - bowl);
  play_sfx_crowd_team_milestone();
  return 1;
}

void play_comment_general_team_milestone() {
  const int inn = innings();
  const int o = overs_of(inn);
  const int need = current_score(bowling_side()) - current_score(batting_side()) + 1;
  // At the first ball of a limited-overs chase, o and over_delivery are 0, so balls is the full
  // quota: 50 overs give 300.
  if (o == 0 && g.game_inning == 1 && limited_overs() && over_delivery == 0) {
    const int balls = (g.tmnt_overs - o) * 6 - over_delivery;
    if (commentary_coin_below())
      commentary_sentence(Sentence().number(need).clip(TEAMMILE, 28));
    else
      commentary_sentence(Sentence()
                              .clip(TEAMMILE, "31A")
                              .number(need)
                              .clip(TEAMMILE, "31B")
                              .number(balls)
                              .clip("\\SOUND\\CORVAN\\MISC\\", "BALLS"));
    return;
  }
  if (!in_chase()) return;
  if (limited_overs()) {
    const int left = g.tmnt_overs - o;
    // Needs outside 1 to 650 are not voiced.
    if (need < 1 || need > 650) return;
    if (over_delivery == 0) {
      if (left <= 0) return;
      commentary_sentence(Sentence().clip(TEAMMILE, "30A").number(left).clip(TEAMMILE, "30B").number(need));
      return;
    }
    switch (commentary_pick(3)) {
    case 0:
      if (need >= 5 && need <= 7)
        commentary_sentence(Sentence().piece(lead_team_start(batting_side())).clip(TEAMMILE, 27));
      break;
    case 1:
      commentary_sentence(Sentence().number(need).clip(TEAMMILE, 28));
      break;
    default:
      // Balls left exclude the current delivery. In a 20-over chase at over 18 with over_delivery
      // 2, this gives 2 * 6 - 2 - 1 = 9.
      if (left > 0)
        commentary_sentence(Sentence()
                                .clip(TEAMMILE, "31A")
                                .number(need)
                                .clip(TEAMMILE, "31B")
                                .number(left * 6 - over_delivery - 1)
                                .clip("\\SOUND\\CORVAN\\MISC\\", "BALLS"));
      break;
    }
    return;
  }
  const int w = wickets_of(inn);
  // In a long-match chase, wickets in hand (10 - w) are voiced only after the first wicket has
  // fallen.
  if (w == 0) return;
  const bool first = commentary_coin_below();
  commentary_sentence(
      Sentence().clip(TEAMMILE, first ? "29A" : "32A").number(10 - w).clip(TEAMMILE, first ? "29B" : "32B"));
}

void play_comment_new_innings() {
  const int f = innings();
  const int bat_team = bat_teamnum(f);
  const int bowl_team = bowl_teamnum(f);
  const int batf = current_score(bat_team);
  const int bowlf = current_score(bowl_team);
  // Every line here opens with the start piece of the side about to bat, which is the side bowling
  // in innings f.
  const char* const t = lead_team_start(bowl_team);
  Sentence sentence;
  const auto target = [&] {
    sentence.clip(BEGIN, "6A").piece(t).clip(BEGIN, "6B").number(batf - bowlf + 1).clip(BEGIN, "6C");
  };
  if (limited_overs()) {
    if (f != 0) return;
    target();
  } else if (f == 0) {
    // After a long match's first innings, the first total is read.
    sentence.piece(t).clip(BEGIN, 1).number(batf).clip(BEGIN, "4B");
  } else if (f == 1) {
    // After the second innings, the first side's lead is read; if the totals are level, clip 7
    // plays; otherwise the deficit is read with clip 5.
    if (batf > bowlf)
      sentence.piece(t).clip(BEGIN, "4A").number(batf - bowlf).clip(BEGIN, "4B");
    else if (batf == bowlf)
      sentence.piece(t).clip(BEGIN, 7);
    else
      sentence.piece(t).clip(BEGIN, 5).number(bowlf - batf);
  } else if (f == 2) {
    target();
  } else {
    return;
  }
  commentary_sentence(sentence);
}
