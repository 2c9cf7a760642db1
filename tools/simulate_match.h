// Setting up and describing a simulated match between two computer sides, for
// the simulate tool, the match tests and the benchmarks.  The match itself is
// the game's own: play_game in play mode 2 over g and the team table.
#pragma once

#include "app/file_load.h"
#include "frontend/frontend.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace simulate {

enum class Kind { Test, Fifty, Twenty, Ten };

// "test", "50", "20" or "10"; false for anything else.
inline bool parse_kind(const char* const text, Kind* const kind) {
  if (std::strcmp(text, "test") == 0)
    *kind = Kind::Test;
  else if (std::strcmp(text, "50") == 0)
    *kind = Kind::Fifty;
  else if (std::strcmp(text, "20") == 0)
    *kind = Kind::Twenty;
  else if (std::strcmp(text, "10") == 0)
    *kind = Kind::Ten;
  else
    return false;
  return true;
}

// Team index of a three-letter code (any case), or -1.
inline int team_by_code(const char* const code) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    bool same = std::strlen(code) == 3;
    for (int i = 0; same && i < 3; ++i)
      same = std::toupper(static_cast<unsigned char>(code[i])) == team_code[t][i];
    if (same) return t;
  }
  return -1;
}

// The driver writes its walk-off lines to the standard output; they are not
// part of a report.  Sends the standard output to /dev/null for its lifetime.
class QuietStdout {
public:
  QuietStdout() {
    std::fflush(stdout);
    m_iSaved = dup(STDOUT_FILENO);
    std::FILE* const sink = std::freopen("/dev/null", "w", stdout);
    (void)sink;
  }
  ~QuietStdout() {
    std::fflush(stdout);
    if (m_iSaved >= 0) {
      dup2(m_iSaved, STDOUT_FILENO);
      close(m_iSaved);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

private:
  int m_iSaved;
};

// Loads the twenty team files of a built data set into the team table (data
// paths are relative to the data folder); false when any is missing.
inline bool load_shipped_teams(const char* const data_folder) {
  char old[4096];
  if (getcwd(old, sizeof old) == nullptr || chdir(data_folder) != 0) return false;
  std::snprintf(RootPath, sizeof RootPath, ".\\");
  {
    QuietStdout quiet;
    init_game_defaults();
  }
  if (chdir(old) != 0) return false;
  for (const TeamRecord& t : team_table)
    if (t.players[0].name[0] == 0) return false;
  return true;
}

// g for a fresh single match between two computer sides at team1's home
// ground (the first one; Melbourne when it has none), neither side watched,
// on a Normal pitch in fixed conditions (the single match's defaults); the
// toss as the game's own (bit 3 of a draw).  Call after crt_srand.
inline void setup_match(const Kind kind, const int team1, const int team2) {
  fe_write_startup_defaults(); // as start-up leaves them before any match
  g.tmnt_mode = TMNT_SINGLE;
  g.resume_state = RESUME_FRESH;
  g.demo_mode = 0;
  g.team1 = static_cast<uint8_t>(team1);
  g.team2 = static_cast<uint8_t>(team2);
  g.team_controller[0] = CONTROLLER_CPU;
  g.team_controller[1] = CONTROLLER_CPU;
  g.view_cpu_matches = 0;
  if (kind == Kind::Test) {
    g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
    g.match_days = 5;
    g.num_innings = 4;
    g.kit_style = 0;
    tactics = 0;
  } else {
    const int overs = kind == Kind::Fifty ? 50 : kind == Kind::Twenty ? 20 : 10;
    g.tmnt_overs = static_cast<int16_t>(overs);
    g.match_days = 1;
    g.num_innings = 2;
    g.kit_style = KIT_COLOURED;
    tactics = overs == 50 ? 5 : overs == 20 ? 3 : 2;
  }
  int ground = 0;
  for (int gr = 0; gr < GROUND_COUNT; ++gr)
    if (is_home_ground(team1, gr)) {
      ground = gr;
      break;
    }
  g.ground = static_cast<int16_t>(ground);
  g.country = static_cast<int8_t>(team1);
  g.pitch = PITCH_NORMAL;
  g.sky = SKY_SUNNY;
  g.rain = RAIN_NONE;
  g.temperature = TEMP_WARM;
  g.vary_conditions = 0;
  g.conditions_set = 1;
  g.game_inning = 0;
  g.day = 0;
  g.follow_on = 0;
  g.bat_first = (crt_rand() & 8) ? -1 : 0;
  play_mode = PLAY_SIMULATED;
}

// The pitch and weather drawn for the ground and the host as a competition
// fixture draws them.
inline void draw_conditions_by_ground() {
  const uint16_t mode = g.tmnt_mode;
  g.tmnt_mode = TMNT_TESTSERIES;
  calc_pitch_type();
  calc_weather();
  g.tmnt_mode = mode;
}

// Balls bowled in an innings, from its bowling card.
inline int balls_bowled(const int innings) {
  int balls = 0;
  for (const BowlingCardEntry& e : g.bowling_card[innings])
    balls += (e.balls_overs >> 4) * 6 + (e.balls_overs & 0xF);
  return balls;
}

// Innings that were batted in the match just played.
inline bool innings_batted(const int innings) {
  return innings <= g.game_inning && static_cast<uint16_t>(g.game_score[innings]) != SCORE_NOT_BATTED;
}

// "runs/wickets (overs.balls)" of an innings.
inline std::string innings_total(const int innings) {
  char text[48];
  const int balls = balls_bowled(innings);
  std::snprintf(text, sizeof text, "%d/%d (%d.%d)", g.game_score[innings], innings_wickets(innings),
                balls / 6, balls % 6);
  return text;
}

// One line: each side's innings totals, how the batsmen were out in counts,
// and the result sentence.
inline std::string summary_line() {
  std::string line;
  for (const int team : {static_cast<int>(bat_teamnum(0)), static_cast<int>(bowl_teamnum(0))}) {
    if (!line.empty()) line += "; ";
    line += team_code[team];
    for (int i = 0; i < INNINGS_MAX; ++i)
      if (innings_batted(i) && bat_teamnum(i) == team) line += " " + innings_total(i);
  }
  int how[8] = {};
  for (int i = 0; i < INNINGS_MAX; ++i)
    if (innings_batted(i))
      for (const BattingCardEntry& e : g.batting_card[i]) ++how[std::min<int>(e.role, 7)];
  char counts[160];
  std::snprintf(counts, sizeof counts, " | b %d c %d lbw %d ro %d st %d no %d | ", how[HOW_OUT_BOWLED],
                how[HOW_OUT_CAUGHT], how[HOW_OUT_LBW], how[HOW_OUT_RUN_OUT], how[HOW_OUT_STUMPED],
                how[BAT_STRIKER] + how[BAT_NON_STRIKER]);
  char result[128];
  get_result_text(result, sizeof result);
  return line + counts + result;
}

} // namespace simulate
