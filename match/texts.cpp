/*
 * Builds the match's display strings into caller-supplied buffers: titles, innings captions,
 * dismissals, score and lead lines, HUD panels and result sentences. Most formatters empty the
 * buffer with start and then add text with the bounded append, so long text is cut short rather
 * than overrunning. Scores, wickets, innings and team indices come from g and the innings helpers.
 * next_hud_panel advances hud_panel, which format_run_rate_panel reads to choose what to show.
 * get_result_text and build_result_text both fill a ResultFigures for the shared result_sentence.
 */
#include "match/texts.h"

#include "match/results.h"
#include "match/teams.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* ORDINALS[9] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};

// Appends formatted text, never past the buffer's end.
void append(char* const buffer, const std::size_t size, const char* const format, ...)
    __attribute__((format(printf, 3, 4)));
// The buffer must already be zero-terminated, because text is added at its strlen. Once only the
// terminator fits, later calls add nothing, and vsnprintf cuts a long piece short.
void append(char* const buffer, const std::size_t size, const char* const format, ...) {
  if (buffer == nullptr || size == 0) return;
  const std::size_t used = std::strlen(buffer);
  if (used + 1 >= size) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer + used, size - used, format, args);
  va_end(args);
}

void start(char* const buffer, const std::size_t size) {
  if (buffer != nullptr && size > 0) buffer[0] = 0;
}

// Team indices come from saves: an index off the table names no one.
const char* name_of(const char* const* const table, const int team) {
  // Any index outside 0..TEAM_COUNT-1 gives the empty string instead of reading past the table.
  return team >= 0 && team < TEAM_COUNT ? table[team] : "";
}

// "A.B.Surname" -> "Surname", at most ten characters.
void surname(const char* const name, char* const out, const std::size_t size) {
  // At most 16 characters are copied, because a 16-byte name field need not be terminated.
  // "A.B.Smith" gives "Smith", and a name without a dot is used whole.
  char full[17];
  std::snprintf(full, sizeof full, "%.16s", name);
  const char* const dot = std::strrchr(full, '.');
  std::snprintf(out, size, "%.10s", dot != nullptr ? dot + 1 : full);
}

const char* bowling_card_name(const int innings, const int squad_index) {
  // The innings is masked to 0..3. The player is looked up on that innings' bowling card, which is
  // where fielders are found too, and the code expects the player to be on it.
  BowlingCardEntry* const e = find_card_entry_by_player(g.bowling_card[innings & 3], squad_index);
  return card_player(*e)->name;
}

// One innings of a team line: "%d", "/%d" for 1..9 wickets, " dec".
void append_innings(char* const buffer, const std::size_t size, const int runs, const int innings) {
  append(buffer, size, "%d", runs);
  const int w = innings_wickets(innings);
  if (w >= 1 && w <= 9) append(buffer, size, "/%d", w);
  if (g.declared[innings & 3]) append(buffer, size, " dec");
}

// Innings of a team in the match: its first (0 or 1) and second (2 or 3).
int first_innings_of(const int team) { return bat_teamnum(0) == team ? 0 : 1; }
int second_innings_of(const int team) { return bat_teamnum(2) == team ? 2 : 3; }

bool not_batted(const int innings) {
  // Compared as 16 bits so the not-batted marker matches whatever sign the stored score has.
  return static_cast<uint16_t>(g.game_score[innings & 3]) == SCORE_NOT_BATTED;
}

void plural_runs(char* const buffer, const std::size_t size, const int runs) {
  if (runs != 1) append(buffer, size, "s");
}

// s and w are the scores and wickets by innings index 0..3, and early holds the two sides' early
// scores. The names appear in most sentences, the codes only in the early-run-rate one.
struct ResultFigures {
  const char* first_name;
  const char* second_name;
  const char* first_code;
  const char* second_code;
  int s[4];
  int w[4];
  int follow_on;
  int early[2];
  bool finished;
};

void result_sentence(char* const buffer, const std::size_t size, const ResultFigures& f) {
  start(buffer, size);
  // four is true as soon as either innings 2 or innings 3 is not marked not-batted.
  const bool four = !(static_cast<uint16_t>(f.s[2]) == SCORE_NOT_BATTED &&
                      static_cast<uint16_t>(f.s[3]) == SCORE_NOT_BATTED);
  int d = f.s[0] - f.s[1];
  bool favoured_first = true;
  if (four) {
    if (!f.follow_on) {
      d += f.s[2] - f.s[3];
    } else {
      // With the follow-on, d becomes (s1+s2) − (s0+s3), the second side's total minus the first
      // side's. For example, 400, 150, 300 and 60 give d = −10, so the first side wins by wickets.
      d = (f.s[2] - f.s[3]) - d;
      favoured_first = false;
    }
  }
  const char* const favoured = favoured_first ? f.first_name : f.second_name;
  const char* const other = favoured_first ? f.second_name : f.first_name;
  if (!f.finished) {
    const int lead = d > 0 ? d : -d;
    // When d is 0 the sentence names the other side as leading by 0 runs.
    append(buffer, size, "%s lead by %d run", d > 0 ? favoured : other, lead);
    plural_runs(buffer, size, lead);
    return;
  }
  if (d == 0) {
    if (four) {
      append(buffer, size, "Match Tied");
    } else if (f.w[0] == f.w[1]) {
      // Level scores and equal wickets in a two-innings match go to the higher early score:
      // early[0] < early[1] names the second side.
      append(buffer, size, "%s won by a higher early run rate",
             f.early[0] < f.early[1] ? f.second_code : f.first_code);
    } else {
      append(buffer, size, "%s won by losing fewer wickets", f.w[1] < f.w[0] ? f.second_name : f.first_name);
    }
    return;
  }
  if (d > 0) {
    append(buffer, size, "%s won by %d run", favoured, d);
    plural_runs(buffer, size, d);
    return;
  }
  // A 0 in the fourth innings score turns a loss on runs into an innings win for the other side,
  // e.g. "won by an innings & 12 runs".
  if (four && f.s[3] == 0) {
    append(buffer, size, "%s won by an innings & %d run", other, -d);
    plural_runs(buffer, size, -d);
    return;
  }
  // Wickets in hand come from the last innings batted: with w[3] = 6 the result reads "won by 4
  // wickets".
  const int left = 10 - (four ? f.w[3] : f.w[1]);
  if (left == 1)
    append(buffer, size, "%s won by 1 wicket", other);
  else
    append(buffer, size, "%s won by %d wickets", other, left);
}

} // namespace

// Out-of-range indices clamp, so −1 gives "1st" and 12 gives "9th".
const char* ordinal_text(const int index) { return ORDINALS[std::clamp(index, 0, 8)]; }

void runs_text(const int value, char* const buffer, const std::size_t size) {
  start(buffer, size);
  // Bit 15 is the not-out flag, and the low 15 bits are capped at 999: 0x8000 | 57 prints "57*".
  append(buffer, size, "%d", std::min(value & 0x7FFF, 999));
  if (value & 0x8000) append(buffer, size, "*");
}

void format_match_title(char* const buffer, const std::size_t size) {
  start(buffer, size);
  switch (g.tmnt_mode) {
  case TMNT_TESTSERIES:
    // g.match counts from 0 and feeds ordinal_text, while the day is printed as g.day + 1; only
    // this title ends with a newline.
    append(buffer, size, "%s TEST, DAY %d\n", ordinal_text(g.match), g.day + 1);
    break;
  case TMNT_KNOCKOUT:
    append(buffer, size, "KNOCKOUT TOURNAMENT");
    break;
  case TMNT_WORLDCUP:
    append(buffer, size, "WORLD CUP");
    break;
  case TMNT_WORLDSERIES:
    append(buffer, size, "WORLD SERIES");
    break;
  case TMNT_SHARJAH:
    append(buffer, size, "SHARJAH TOURNAMENT");
    break;
  default:
    append(buffer, size, "EXHIBITION MATCH");
    break;
  }
}

void format_innings_caption(char* const buffer, const std::size_t size) {
  start(buffer, size);
  // The clamped index picks the batting side, while the day part compares the unclamped
  // current_innings with g.game_inning.
  const int inn = std::clamp<int>(current_innings, 0, INNINGS_MAX - 1);
  append(buffer, size, "%s", name_of(team_name_caps, bat_teamnum(inn)));
  if (g.num_innings > 2) append(buffer, size, " - %s Innings", inn >= 2 ? "2nd" : "1st");
  if (g.match_days >= 2 && current_innings == g.game_inning)
    append(buffer, size, " - %s Day", ordinal_text(g.day));
  append(buffer, size, "\n");
}

void format_dismissal(const int how_out, const int bowler_squad_index, const int fielder_byte,
                      const int innings, char* const buffer, const std::size_t size) {
  // Only the low five bits give the fielder's squad index.
  const int fielder = fielder_byte & 0x1F;
  switch (how_out) {
  case BAT_STRIKER:
  case BAT_NON_STRIKER:
    start(buffer, size);
    append(buffer, size, "Not Out");
    break;
  case HOW_OUT_BOWLED:
    start(buffer, size);
    append(buffer, size, "b %.16s", bowling_card_name(innings, bowler_squad_index));
    break;
  case HOW_OUT_CAUGHT:
    start(buffer, size);
    // Caught and bowled is chosen only when the whole fielder byte equals the bowler's index, not
    // just its low five bits.
    if (fielder_byte == bowler_squad_index)
      append(buffer, size, "c & b %.16s", bowling_card_name(innings, bowler_squad_index));
    else
      append(buffer, size, "c %.16s   b %.16s", bowling_card_name(innings, fielder),
             bowling_card_name(innings, bowler_squad_index));
    break;
  case HOW_OUT_RUN_OUT:
    start(buffer, size);
    append(buffer, size, "run out");
    break;
  case HOW_OUT_LBW:
    start(buffer, size);
    append(buffer, size, "lbw  b %.16s", bowling_card_name(innings, bowler_squad_index));
    break;
  case HOW_OUT_STUMPED:
    start(buffer, size);
    append(buffer, size, "st %.16s   b %.16s", bowling_card_name(innings, fielder),
           bowling_card_name(innings, bowler_squad_index));
    break;
  // Any other how_out value leaves the buffer exactly as it was.
  default:
    break;
  }
}

void format_runs_required(char* const buffer, const std::size_t size) {
  start(buffer, size);
  const int lead = runs_in_lead();
  const int inn = current_innings_index();
  if (lead == 0) {
    append(buffer, size, "Teams are tied");
    return;
  }
  // A positive runs_in_lead names the batting side and a negative one the bowling side. Either
  // needs the magnitude plus one: 23 or −23 prints "req 24 runs".
  const int team = lead > 0 ? bat_teamnum(inn) : bowl_teamnum(inn);
  append(buffer, size, "%s req %d runs to win", name_of(team_name_short, team), std::abs(lead) + 1);
}

void format_innings_score(char* const buffer, const std::size_t size) {
  start(buffer, size);
  const int inn = current_innings_index();
  const char* const name = name_of(team_name_short, bat_teamnum(inn));
  const int runs = g.game_score[inn];
  const int overs = g.game_overs[inn];
  const int w = innings_wickets(inn);
  // At ten or more wickets the wicket count is dropped, and exactly one over is written in the
  // singular.
  if (w >= 10)
    append(buffer, size, "%s are %d off ", name, runs);
  else
    append(buffer, size, "%s are %d/%d off ", name, runs, w);
  if (overs == 1)
    append(buffer, size, "1 over");
  else
    append(buffer, size, "%d overs", overs);
}

int format_team_first_innings(const int team, char* const buffer, const std::size_t size) {
  const int first = first_innings_of(team);
  // Returns 0 and leaves the buffer untouched until play has passed this side's first innings;
  // returns 1 once the line is written.
  if (g.game_inning <= first) return 0;
  start(buffer, size);
  append(buffer, size, "%s ", name_of(team_name_short, team));
  append_innings(buffer, size, g.game_score[first], first);
  const int second = second_innings_of(team);
  if (g.num_innings > 2 && second < g.game_inning && !not_batted(second)) {
    append(buffer, size, " and ");
    append_innings(buffer, size, g.game_score[second], second);
  }
  return 1;
}

void format_team_match_total(const int team, char* const buffer, const std::size_t size) {
  const int second = second_innings_of(team);
  // Nothing is written, not even the emptied buffer, in a two-innings match or while the second
  // innings is marked not batted.
  if (not_batted(second) || g.num_innings <= 2) return;
  start(buffer, size);
  const int first = first_innings_of(team);
  // A first innings marked not batted shows g.abandoned_score instead.
  const int first_runs = not_batted(first) ? g.abandoned_score : g.game_score[first];
  append(buffer, size, "%s ", name_of(team_name_short, team));
  append_innings(buffer, size, first_runs, first);
  // Unlike format_team_first_innings, the second innings shows while it is in progress (second
  // equal to g.game_inning).
  if (second <= g.game_inning) {
    append(buffer, size, " and ");
    append_innings(buffer, size, g.game_score[second], second);
  }
}

void format_over_ordinal(char* const buffer, const std::size_t size) {
  start(buffer, size);
  const int n = g.game_overs[current_innings_index()] + 1;
  const int last = n % 10;
  const int hundred = n % 100;
  const char* suffix = "th";
  // 11 to 13, in any hundred, take "th": 21 gives "21st", while 112 gives "112th".
  if (hundred < 11 || hundred > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  append(buffer, size, "%d%s Over", n, suffix);
}

void format_time_of_day(char* const buffer, const std::size_t size) {
  start(buffer, size);
  // The high 16 bits count minutes from midnight: 810 is 13:30, printed "1:30 pm".
  const int minutes = g.time_of_day >> 16;
  const int h = minutes / 60;
  const int m = minutes % 60;
  if (h < 12)
    append(buffer, size, "%d:%02d am", h, m);
  else if (h == 12)
    append(buffer, size, "%d:%02d pm", 12, m);
  else
    append(buffer, size, "%d:%02d pm", h - 12, m);
}

void format_lead_text(char* const buffer, const std::size_t size) {
  start(buffer, size);
  const int lead = runs_in_lead();
  const char* const name = name_of(team_name_short, bat_teamnum(current_innings_index()));
  // Uses the same sign as format_runs_required: zero or negative means the batting side is ahead,
  // so 0 reads "leads by 0".
  if (lead < 1)
    append(buffer, size, "%s leads by %d", name, -lead);
  else
    append(buffer, size, "%s are %d behind", name, lead);
}

void format_score_pair(const int runs, const int wickets, char* const buffer, const std::size_t size) {
  start(buffer, size);
  append(buffer, size, "%d/%d", runs, wickets);
}

namespace {

enum PanelKind {
  PANEL_TARGET,
  PANEL_REQUIRED_RATE,
  PANEL_CURRENT_RATE,
  PANEL_SCORES,
  PANEL_OVERS,
  PANEL_BATSMEN,
  PANEL_TO_WIN
};

// hud_panel indexes these arrays, and limited_panel_applies uses the same numbering as
// LIMITED_PANELS.
constexpr PanelKind LIMITED_PANELS[7] = {PANEL_TARGET, PANEL_REQUIRED_RATE, PANEL_CURRENT_RATE, PANEL_SCORES,
                                         PANEL_OVERS,  PANEL_BATSMEN,       PANEL_TO_WIN};
constexpr PanelKind UNLIMITED_PANELS[5] = {PANEL_TARGET, PANEL_SCORES, PANEL_OVERS, PANEL_BATSMEN,
                                           PANEL_TO_WIN};

// Target, scores and to-win need a second innings, and the required rate needs it before the final
// over. The current rate needs one completed over, and overs and batsmen always apply.
bool limited_panel_applies(const int panel) {
  const int inn = g.game_inning;
  switch (panel) {
  case 0:
    return inn >= 1;
  case 1:
    return inn == 1 && g.game_overs[1] < g.tmnt_overs - 1;
  case 2:
    return g.game_overs[current_innings_index()] >= 1;
  case 3:
  case 6:
    return inn == 1;
  default:
    return true;
  }
}

bool last_innings() { return g.game_inning + 1 >= g.num_innings; }

int target_runs() {
  const int inn = current_innings_index();
  // With the follow-on, the side batting last needs (s1 + s2) − s0 + 1.
  if (g.follow_on) return innings_score(2) - innings_score(0) + innings_score(1) + 1;
  const int batting = bat_teamnum(inn);
  int other = 0;
  for (int i = 0; i < inn; ++i)
    if (bat_teamnum(i) != batting) other += std::max(0, innings_score(i));
  // Otherwise the target adds the other side's earlier innings, with negative scores counted as 0.
  // Unlimited matches then subtract innings 1. When the sides alternate, 300, 250 and 200 give 300
  // + 200 − 250 + 1 = 251 for innings 3.
  if (match_is_unlimited()) other -= std::max(0, innings_score(1));
  return other + 1;
}

void team_scores_line(const int team, char* const line, const std::size_t size) {
  start(line, size);
  const int first = first_innings_of(team);
  // Scores below zero, such as a not-batted marker, show as 0 here.
  append(line, size, "%s %d", name_of(team_code, team), std::max(0, innings_score(first)));
  const int second = second_innings_of(team);
  if (g.num_innings > 2 && second < g.game_inning && !not_batted(second))
    append(line, size, " & %d", innings_score(second));
}

void batsman_line(const BattingCardEntry* const e, const bool on_strike, char* const line,
                  const std::size_t size) {
  start(line, size);
  if (e == nullptr) return;
  char name[11];
  surname(card_player(*e)->name, name, sizeof name);
  // A leading "* " marks the striker, and the name is the surname cut to ten characters.
  append(line, size, on_strike ? "* %s %d" : "%s %d", name, e->runs);
}

} // namespace

void next_hud_panel() {
  if (!match_is_unlimited()) {
    int panel = hud_panel;
    // Starting from an out-of-range value resets to panel 0. At most seven steps are tried, and
    // panels 4 and 5 always apply, so the loop always settles.
    for (int step = 0; step < 7; ++step) {
      panel = panel >= 6 || panel < 0 ? 0 : panel + 1;
      if (limited_panel_applies(panel)) break;
    }
    hud_panel = static_cast<int16_t>(panel);
    return;
  }
  int panel = hud_panel >= 4 || hud_panel < 0 ? 0 : hud_panel + 1;
  // Unlimited panels cycle 0..4. To-win shows only in the last innings, the first innings skips
  // target and scores and lands on overs, and innings 3 skips scores.
  if (panel == 4 && !last_innings()) panel = 0;
  if (g.game_inning == 0 && (panel == 0 || panel == 1)) panel = 2;
  if (g.game_inning == 3 && panel == 1) panel = 2;
  hud_panel = static_cast<int16_t>(panel);
}

void format_run_rate_panel(char* const line1, const std::size_t size1, char* const line2,
                           const std::size_t size2) {
  start(line1, size1);
  start(line2, size2);
  const int inn = current_innings_index();
  // At the start of an over the ordinal (limited) or the time of day (unlimited) replaces the
  // chosen panel.
  if (over_delivery == 0) {
    if (!match_is_unlimited())
      format_over_ordinal(line1, size1);
    else
      format_time_of_day(line1, size1);
    return;
  }
  const PanelKind kind = !match_is_unlimited() ? LIMITED_PANELS[std::clamp<int>(hud_panel, 0, 6)]
                                               : UNLIMITED_PANELS[std::clamp<int>(hud_panel, 0, 4)];
  switch (kind) {
  case PANEL_TARGET:
    if (last_innings()) {
      append(line1, size1, "Target %d", target_runs());
    } else {
      const int lead = batting_team_lead();
      if (lead >= 0)
        append(line1, size1, "Lead %d", lead);
      else
        append(line1, size1, "%d behind", -lead);
    }
    break;
  case PANEL_REQUIRED_RATE: {
    // Fifty overs with 40 done and 3 balls into the next leave 57 balls, so needing 60 gives 60 ×
    // 6 / 57 ≈ 6.3. With no balls left the lead itself is shown.
    const int balls_left = (g.tmnt_overs - g.game_overs[inn]) * 6 - over_delivery;
    const int lead = runs_in_lead();
    append(line1, size1, "Run Rate");
    append(line2, size2, "Required: %.1f",
           balls_left > 0 ? lead * 6.0 / balls_left : static_cast<double>(lead));
    break;
  }
  case PANEL_CURRENT_RATE: {
    const int runs = std::max(0, innings_score(inn));
    const int overs = g.game_overs[inn];
    append(line1, size1, "Run Rate");
    // Runs per completed over, or the plain runs before the first over ends.
    append(line2, size2, "Current: %.1f",
           overs > 0 ? static_cast<double>(runs) / overs : static_cast<double>(runs));
    break;
  }
  case PANEL_SCORES:
    team_scores_line(bat_teamnum(0), line1, size1);
    team_scores_line(bowl_teamnum(0), line2, size2);
    break;
  case PANEL_OVERS:
    append(line1, size1, "%d.%d overs", g.game_overs[inn], over_delivery);
    break;
  case PANEL_BATSMEN:
    batsman_line(striker, true, line1, size1);
    batsman_line(non_striker, false, line2, size2);
    break;
  case PANEL_TO_WIN:
    append(line1, size1, "%d to win", std::abs(runs_in_lead()) + 1);
    break;
  }
}

void get_result_text(char* const buffer, const std::size_t size) {
  start(buffer, size);
  // A negative first-innings wicket count marks a draw, and a negative first-innings score or
  // match_abort == 1 marks an abandonment.
  if (g.game_wickets[0] < 0) {
    append(buffer, size, "Match Drawn");
    return;
  }
  if (g.game_score[0] < 0 || match_abort == 1) {
    append(buffer, size, "Match Abandoned");
    return;
  }
  // bat_first 0 means team1 batted first, and the other side is second.
  const int first = g.bat_first == 0 ? g.team1 : g.team2;
  const int second = first == g.team1 ? g.team2 : g.team1;
  ResultFigures f{name_of(team_name_short, first),
                  name_of(team_name_short, second),
                  name_of(team_code, first),
                  name_of(team_code, second),
                  {},
                  {},
                  g.follow_on,
                  {g.early_score[0], g.early_score[1]},
                  g.match_finished != 0};
  for (int i = 0; i < 4; ++i) {
    f.s[i] = g.game_score[i];
    f.w[i] = g.game_wickets[i];
  }
  result_sentence(buffer, size, f);
}

// Works like get_result_text on the figures it is given, but it names sides by code throughout and
// still reads g.match_finished. Any null array leaves the buffer empty.
void build_result_text(char* const buffer, const std::size_t size, const int first_team,
                       const int second_team, const int16_t scores[4], const int16_t wickets[4],
                       const int follow_on, const int16_t early_scores[2]) {
  start(buffer, size);
  if (scores == nullptr || wickets == nullptr || early_scores == nullptr) return;
  if (wickets[0] < 0) {
    append(buffer, size, "Match Drawn");
    return;
  }
  if (scores[0] < 0) {
    append(buffer, size, "Match Abandoned");
    return;
  }
  const char* const first = name_of(team_code, first_team);
  const char* const second = name_of(team_code, second_team);
  ResultFigures f{first,
                  second,
                  first,
                  second,
                  {},
                  {},
                  follow_on,
                  {early_scores[0], early_scores[1]},
                  g.match_finished != 0};
  for (int i = 0; i < 4; ++i) {
    f.s[i] = scores[i];
    f.w[i] = wickets[i];
  }
  result_sentence(buffer, size, f);
}
