#include "match/teams.h"

#include "app/file_load.h"
#include "app/trace.h"
#include "match/results.h"
#include "match/teams_file.h"
#include "platform/crt.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Indexed by team number, in the same order as every name table below.
TeamRecord team_table[TEAM_COUNT];
TeamRecord practice_team;

// The code also names the team's file: team 0 loads db\AUS.ctm.
const char* const team_code[] = {"AUS", "BAN", "ENG", "IND", "KEN", "NZL", "PAK", "SAF", "SCO", "SRL",
                                 "WIN", "ZIM", "AST", "ATE", "ATA", "ANZ", "ASA", "AWD", "AWI", "TRB"};
static_assert(std::size(team_code) == TEAM_COUNT, "a code for every team");

// The four name tables share the team order; the static_asserts keep each one at TEAM_COUNT names.
const char* const team_name_mixed[] = {"Australia",       "Bangladesh",  "England",        "India",
                                       "Kenya",           "New Zealand", "Pakistan",       "South Africa",
                                       "Scotland",        "Sri Lanka",   "West Indies",    "Zimbabwe",
                                       "All Star Squad",  "AT England",  "AT Australia",   "AT New Zealand",
                                       "AT South Africa", "AT World",    "AT West Indies", "Tarrowby"};
static_assert(std::size(team_name_mixed) == TEAM_COUNT, "a name for every team");

const char* const team_name_caps[] = {"AUSTRALIA",
                                      "BANGLADESH",
                                      "ENGLAND",
                                      "INDIA",
                                      "KENYA",
                                      "NEW ZEALAND",
                                      "PAKISTAN",
                                      "SOUTH AFRICA",
                                      "SCOTLAND",
                                      "SRI LANKA",
                                      "WEST INDIES",
                                      "ZIMBABWE",
                                      "ALL STAR SQUAD",
                                      "ALL TIME ENGLAND",
                                      "ALL TIME AUSTRALIA",
                                      "ALL TIME NEW ZEALAND",
                                      "ALL TIME SOUTH AFRICA",
                                      "ALL TIME WORLD",
                                      "ALL TIME WEST INDIES",
                                      "TEAM TARROWBY"};
static_assert(std::size(team_name_caps) == TEAM_COUNT, "a name for every team");

const char* const team_name_short[] = {
    "AUSTRALIA",    "BANGLADESH",   "ENGLAND",     "INDIA",    "KENYA",       "N ZEALAND", "PAKISTAN",
    "S AFRICA",     "SCOTLAND",     "SRI LANKA",   "W INDIES", "ZIMBABWE",    "ALL STARS", "AT ENGLAND",
    "AT AUSTRALIA", "AT N ZEALAND", "AT S AFRICA", "AT WORLD", "AT W INDIES", "TARROWBY"};
static_assert(std::size(team_name_short) == TEAM_COUNT, "a name for every team");

const char* const team_name_short_mixed[] = {
    "Australia",    "Bangladesh",   "England",     "India",    "Kenya",       "N Zealand", "Pakistan",
    "S Africa",     "Scotland",     "Sri Lanka",   "W Indies", "Zimbabwe",    "All Star",  "AT England",
    "AT Australia", "AT N Zealand", "AT S Africa", "AT World", "AT W Indies", "Tarrowby"};
static_assert(std::size(team_name_short_mixed) == TEAM_COUNT, "a name for every team");

// Indexed by ground number; the static_assert keeps it at GROUND_COUNT names.
const char* const ground_name[] = {
    "Melbourne",    "Sydney",  "Perth",    "Adelaide", "Brisbane", "Dhaka",      "Lords",  "The Oval",
    "Nottingham",   "Leeds",   "Calcutta", "Bombay",   "Auckland", "Wellington", "Lahore", "Cape Town",
    "Johannesburg", "Colombo", "Barbados", "Trinidad", "Harare",   "Sharjah"};
static_assert(std::size(ground_name) == GROUND_COUNT, "a name for every ground");

namespace {

bool team_in_range(const int team) { return team >= 0 && team < TEAM_COUNT; }

// Squad indices come from files and from the user's edits.  Out-of-range or
// repeated players in the current eleven are replaced by the lowest squad
// indices not yet picked; out-of-range bowlers by players of the eleven, from
// its tail, who are not yet listed and preferably do not keep wicket.
void repair_current_lineup(const int team) {
  // For example, a batting order that holds squad 3 at positions 1 and 4 keeps it at 1; position 4
  // is marked bad and then gets the lowest squad index no other position uses.
  TeamRecord& t = team_table[team];
  bool used[SQUAD_SIZE] = {};
  bool bad[XI_SIZE] = {};
  bool repaired = false;
  for (int i = 0; i < XI_SIZE; ++i) {
    const uint8_t s = t.batting_order[i];
    // The first occurrence of an index keeps it; each later repeat is bad.
    if (s >= SQUAD_SIZE || used[s]) {
      bad[i] = true;
      repaired = true;
    } else {
      used[s] = true;
    }
  }
  // Runs only after every good entry is marked used, so a replacement can never repeat an index
  // that a later good entry holds.
  for (int i = 0; i < XI_SIZE; ++i) {
    if (!bad[i]) continue;
    int s = 0;
    while (used[s]) ++s;
    used[s] = true;
    t.batting_order[i] = static_cast<uint8_t>(s);
  }
  // Bowlers are checked only for range, not for repeats or for membership of the eleven.
  for (int b = 0; b < BOWLERS_CHOSEN; ++b) {
    if (t.bowlers[b] < SQUAD_SIZE) continue;
    repaired = true;
    // The fallback stays when neither pass finds an unlisted player.
    t.bowlers[b] = t.batting_order[XI_SIZE - 1];
    // Prefer a player who does not keep wicket.
    for (const bool allow_keeper : {false, true}) {
      int i = XI_SIZE - 1;
      // The scan starts at number eleven, so the lowest-order batters are chosen first.
      for (; i >= 0; --i) {
        const uint8_t s = t.batting_order[i];
        bool listed = false;
        // The check covers slot b too, which now holds the fallback, so the last batter already
        // counts as listed and the scan moves on.
        for (int k = 0; k < BOWLERS_CHOSEN; ++k) listed = listed || t.bowlers[k] == s;
        if (!listed && (allow_keeper || t.players[s].field_position != FIELD_KEEPER)) break;
      }
      if (i >= 0) {
        t.bowlers[b] = t.batting_order[i];
        break;
      }
    }
  }
  if (repaired)
    trace("[MATCH] : team %s had squad indices out of range or repeated; line-up repaired\n",
          team_name_mixed[team]);
}

// The repair runs first, so every squad index used below to index players is in range; each
// player's batting_position is written back to its record.
template <class Entry> void fill_card(const int team, Entry* const card) {
  repair_current_lineup(team);
  TeamRecord& t = team_table[team];
  for (int i = 0; i < XI_SIZE; ++i) {
    const uint8_t squad = t.batting_order[i];
    card[i].player_ref = make_player_ref(team, squad);
    card[i].squad_index = squad;
    t.players[squad].batting_position = static_cast<uint8_t>(i);
    // The precision keeps the print inside the 16-byte name even if it is not terminated.
    trace("player name %.15s\n", t.players[squad].name);
  }
}

// Bytes 16 and 17 of every entry are 255 ("none") when a card is filled; the
// bowling card has the same bytes, reserved.
void mark_card_bytes_unset(BattingCardEntry& e) {
  e.bowler_num = 255;
  e.fielder_num = 255;
}
void mark_card_bytes_unset(BowlingCardEntry& e) {
  e.reserved_16[0] = 255;
  e.reserved_16[1] = 255;
}

// Keeps a captain already in the eleven; otherwise the first star in batting order; otherwise the
// best Test batting average, the earliest player winning a tie because the comparison is strict.
void ensure_captain(const int team) {
  TeamRecord& t = team_table[team];
  for (const uint8_t s : t.batting_order)
    if (t.players[s].captaincy & PLAYER_CAPTAIN) return;
  for (const uint8_t s : t.batting_order) {
    if (t.players[s].captaincy & PLAYER_STAR) {
      t.players[s].captaincy |= PLAYER_CAPTAIN;
      return;
    }
  }
  uint8_t best = t.batting_order[0];
  for (const uint8_t s : t.batting_order)
    if (t.players[s].test_bat_average > t.players[best].test_bat_average) best = s;
  t.players[best].captaincy |= PLAYER_CAPTAIN;
}

template <class Entry> void choose_lineups_into(const int team, Entry* const card) {
  // Returns without touching the card or any team.
  if (!team_in_range(team) || card == nullptr) {
    trace("[MATCH] : (choose_lineups) : no team %d or no card\n", team);
    return;
  }
  // Resets the preset of every team, not only this one.
  clear_team_lineups();
  std::memset(card, 0, sizeof(Entry) * CARD_ROWS);
  TeamRecord& t = team_table[team];
  // Every later innings keeps the eleven chosen for the match's first: a
  // fresh preset draw would change a side's players in the middle of a Test.
  if (g.game_inning == 0) {
    // A controller below 0 is the computer, which always gets a fresh draw in the first innings.
    if (team_controller_of(team) < 0) {
      choose_a_preset_bestXI(team);
    } else if (t.lineup_chosen == 1) {
      trace("%s is human controlled - lineup chosen\n", team_name_mixed[team]);
    } else {
      trace("%s is human controlled - choose lineup\n", team_name_mixed[team]);
      choose_a_preset_bestXI(team);
    }
  }
  fill_card(team, card);
  // Every one of the CARD_ROWS rows is marked, after fill_card has written them.
  for (int i = 0; i < CARD_ROWS; ++i) mark_card_bytes_unset(card[i]);
  ensure_captain(team);
}

// Each chosen bowler maps to the first card row with that squad index; one missing from the eleven
// maps to the last row, so every slot points into the card after a call with a card.
void rebuild_bowler_list() {
  if (!team_in_range(bowling_team) || current_bowling_card == nullptr) return;
  const TeamRecord& t = team_table[bowling_team];
  for (int b = 0; b < BOWLERS_CHOSEN; ++b) {
    int row = 0;
    while (row < CARD_ROWS && current_bowling_card[row].squad_index != t.bowlers[b]) ++row;
    if (row == CARD_ROWS) {
      trace("[MATCH] : bowler %d of %s is not in the eleven; using the last card entry\n", t.bowlers[b],
            team_name_mixed[bowling_team]);
      row = CARD_ROWS - 1;
    }
    bowler_list[b] = &current_bowling_card[row];
  }
}

} // namespace

void clear_team_lineups() {
  for (TeamRecord& t : team_table) t.preset_in_use = PRESET_NONE;
}

// The preset is 0 or 1 from the low bit of crt_rand, forced to 2 for unlimited overs on a dry or
// dusty pitch; lineup_chosen is cleared, so a human side must choose again.
void choose_a_preset_bestXI(const int team) {
  if (!team_in_range(team)) return;
  TeamRecord& t = team_table[team];
  t.lineup_chosen = 0;
  // The overs are compared in 16 bits with OVERS_UNLIMITED.
  const bool unlimited = static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED;
  int preset = crt_rand() & 1;
  if (unlimited && (g.pitch == PITCH_DRY || g.pitch == PITCH_DUSTY)) preset = 2;
  t.preset_in_use = static_cast<uint8_t>(preset);
  trace("(choose_a_preset_bestXI(%s)) : preset %d : %s\n", team_name_mixed[team], preset,
        unlimited ? "UNLIMITED" : "LIMITED");
  if (unlimited) {
    std::memcpy(t.batting_order, t.unlimited_xi[preset], XI_SIZE);
    std::memcpy(t.bowlers, t.unlimited_bowlers[preset], BOWLERS_CHOSEN);
  } else {
    std::memcpy(t.batting_order, t.limited_xi[preset], XI_SIZE);
    std::memcpy(t.bowlers, t.limited_bowlers[preset], BOWLERS_CHOSEN);
  }
}

void choose_lineups(const int team, BattingCardEntry* const card) { choose_lineups_into(team, card); }
void choose_lineups(const int team, BowlingCardEntry* const card) { choose_lineups_into(team, card); }

// Unlike choose_lineups these draw nothing, clear no presets and set no captain: the eleven
// already in the team record fills the card.
void fill_card_from_xi(const int team, BattingCardEntry* const card) {
  if (team_in_range(team) && card != nullptr) fill_card(team, card);
}
void fill_card_from_xi(const int team, BowlingCardEntry* const card) {
  if (team_in_range(team) && card != nullptr) fill_card(team, card);
}

void check_keepers() {
  if (!team_in_range(batting_team) || !team_in_range(bowling_team) || current_batting_card == nullptr ||
      current_bowling_card == nullptr) {
    trace("[MATCH] : (check_keepers) : the innings has no teams or cards\n");
    return;
  }
  choose_lineups(batting_team, current_batting_card);
  choose_lineups(bowling_team, current_bowling_card);
  rebuild_bowler_list();
  const TeamRecord& t = team_table[bowling_team];
  // Only the first keeper row is marked; a keeper among the chosen bowlers is reported but left in
  // the bowler list.
  for (int i = 0; i < CARD_ROWS; ++i) {
    BowlingCardEntry& e = current_bowling_card[i];
    if (e.squad_index >= SQUAD_SIZE || t.players[e.squad_index].field_position != FIELD_KEEPER) continue;
    e.role = BOWL_KEEPER;
    for (const uint8_t b : t.bowlers)
      if (b == e.squad_index) {
        std::printf("ERROR! Keeper is a bowler!\n");
        break;
      }
    break;
  }
  save_teams_file(0);
}

// Used on resume, so the saved elevens are kept rather than drawn again.
void fill_cards_for_resume() {
  fill_card_from_xi(batting_team, current_batting_card);
  fill_card_from_xi(bowling_team, current_bowling_card);
  rebuild_bowler_list();
}

int parse_team_file(const uint8_t* const data, const std::size_t size, TeamRecord* const out) {
  // Only a file of exactly TEAM_FILE_SIZE bytes is parsed.
  if (data == nullptr || out == nullptr || size != TEAM_FILE_SIZE) return -1;
  // Parsed into a local copy, so *out changes only when the whole record passes.
  TeamRecord t;
  std::memcpy(&t, data, TEAM_FILE_SIZE);
  const uint8_t* const lists[] = {&t.unlimited_xi[0][0], &t.unlimited_bowlers[0][0], &t.limited_xi[0][0],
                                  t.batting_order,       &t.limited_bowlers[0][0],   t.bowlers};
  const std::size_t lengths[] = {sizeof t.unlimited_xi,  sizeof t.unlimited_bowlers, sizeof t.limited_xi,
                                 sizeof t.batting_order, sizeof t.limited_bowlers,   sizeof t.bowlers};
  // Every one of the six index lists is checked; a single index at or above SQUAD_SIZE rejects the
  // whole file.
  for (std::size_t l = 0; l < std::size(lists); ++l)
    for (std::size_t i = 0; i < lengths[l]; ++i)
      if (lists[l][i] >= SQUAD_SIZE) return -1;
  // Names are printed as text everywhere: a name filling all 16 bytes loses
  // its last character rather than running into the next field.
  for (PlayerRecord& p : t.players) p.name[sizeof p.name - 1] = 0;
  *out = t;
  return 0;
}

int write_team_file(const char* const path, const TeamRecord& team) {
  std::FILE* const f = std::fopen(path, "wb");
  if (f == nullptr) return -1;
  // The file is closed even after a short write; -1 when the open, the write or the close fails.
  const bool written = std::fwrite(&team, 1, TEAM_FILE_SIZE, f) == TEAM_FILE_SIZE;
  const bool closed = std::fclose(f) == 0;
  return written && closed ? 0 : -1;
}

namespace {
// Each text is cut by snprintf to 63 characters.
char s_teamFileProblem[TEAM_COUNT][64]; // why each team's last load failed; "" when it did not
} // namespace

// An out-of-range team gets the same text as a team whose last load had no problem.
const char* team_file_problem(const int team) { return team_in_range(team) ? s_teamFileProblem[team] : ""; }

// Returns 1 when the team was loaded, otherwise 0; an out-of-range team returns 0 without setting
// any text.
int load_team_file(const int team) {
  if (!team_in_range(team)) return 0;
  char name[32];
  std::snprintf(name, sizeof name, "%s%s.ctm", "db\\", team_code[team]);
  char* const problem = s_teamFileProblem[team];
  // Cleared first, so a successful load wipes the text of an earlier failure.
  problem[0] = '\0';
  LoadedFile* const file = file_load(name);
  if (file == nullptr) {
    trace("Could not open file : %s\n", name);
    std::snprintf(problem, sizeof s_teamFileProblem[0], "is missing or cannot be read");
    return 0;
  }
  trace("Opened file : %s\n", name);
  // The size is kept because the file is closed before the problem text is built.
  const uint32_t size = file->size;
  const int parsed = parse_team_file(file->data, size, &team_table[team]);
  file_close(file);
  // team_table[team] is unchanged here because parse_team_file writes only on success; a file of
  // 100 bytes, for example, is reported as too short.
  if (parsed != 0) {
    // A damaged file is told apart from a missing one: the cure differs.
    if (size != TEAM_FILE_SIZE)
      std::snprintf(problem, sizeof s_teamFileProblem[0], "is too %s (%u bytes, not %u)",
                    size < TEAM_FILE_SIZE ? "short" : "long", static_cast<unsigned>(size),
                    static_cast<unsigned>(TEAM_FILE_SIZE));
    else
      std::snprintf(problem, sizeof s_teamFileProblem[0], "is corrupt (a squad index out of range)");
    std::printf("Team file %s %s; not used\n", name, problem);
    return 0;
  }
  // A loaded team always starts with a freshly drawn preset eleven that no human has chosen.
  team_table[team].lineup_chosen = 0;
  choose_a_preset_bestXI(team);
  return 1;
}

// Team 0 against team 2 (Australia against England in the tables above), over 3 Tests; a team
// whose file fails keeps its earlier record and a problem text.
void init_game_defaults() {
  g.team1 = 0;
  g.team2 = 2;
  g.ts_teams[0] = 0;
  g.ts_teams[1] = 2;
  g.reserved_160[0] = 0;
  g.reserved_160[1] = 2;
  g.ts_human[0] = 1;
  g.ts_human[1] = 0;
  g.num_tests = 3;
  for (int team = 0; team < TEAM_COUNT; ++team) load_team_file(team);
}
