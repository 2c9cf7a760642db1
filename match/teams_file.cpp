/*
 * Moves team data between teams.tem in the user folder, the team table and the saved-game state g.
 * Loading checks all twenty records with parse_team_file before copying any into team_table, and
 * saving writes the table followed by a zero tail. Restoring reloads each shipped team file and
 * then deletes teams.tem. Career statistics are bit-packed through one shared cursor, g_bits:
 * pack_player_stats resets it, and each pack_bits call moves it on, so reading and writing must
 * visit the fields in the same order and widths.
 */
#include "match/teams_file.h"

#include "app/trace.h"
#include "frontend/menu_manager.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "match/user_folder.h"
#include "platform/paths.h"

#include <cstring>
#include <type_traits>
#include <vector>

// Twenty records of 1,410 bytes make 28,200 bytes, and the 88-byte tail brings the file to 28,288.
static_assert(TEAMS_FILE_SIZE == sizeof(team_table) + TEAMS_FILE_TAIL,
              "teams.tem is the team table and 88 zero bytes: resync the layout");

namespace {

constexpr float TEAMS_SAVED_SECONDS = 4.0f;

bool teams_file_path(char* const out, const std::size_t size) {
  return user_file_path("teams.tem", "", out, size);
}

// The bit stream over g.packed_stats: a byte and a bit position 7..0.
struct BitCursor {
  std::size_t byte = 0;
  int bit = 7;
};
// Shared by every pack_bits call; only pack_player_stats puts it back to the first byte.
BitCursor g_bits;

} // namespace

void load_teams_file() {
  char path[USER_FOLDER_SIZE + 16];
  std::vector<uint8_t> data(TEAMS_FILE_SIZE + 1);
  // got is negative both when no user folder path can be built and when the read fails.
  const long got =
      teams_file_path(path, sizeof path) ? read_user_file(path, data.data(), TEAMS_FILE_SIZE) : -1;
  if (got < 0) {
    trace("Error, could not open teams file\n");
    return;
  }
  if (static_cast<std::size_t>(got) != TEAMS_FILE_SIZE) {
    trace("teams.tem is %ld bytes, not %zu: the shipped teams stay\n", got, TEAMS_FILE_SIZE);
    return;
  }
  // Every record is checked before any is taken: the table is never half replaced.
  static TeamRecord read[TEAM_COUNT];
  for (int team = 0; team < TEAM_COUNT; ++team) {
    // Record n starts at n × 1,410 bytes, so record 3 starts at byte 4,230.
    if (parse_team_file(data.data() + team * sizeof(TeamRecord), sizeof(TeamRecord), &read[team]) != 0) {
      trace("teams.tem record %d is damaged: the shipped teams stay\n", team);
      return;
    }
  }
  std::memcpy(team_table, read, sizeof team_table);
}

void save_teams_file(const uint8_t show_message) {
  char path[USER_FOLDER_SIZE + 16];
  // Without a user folder nothing can be written: the file image is not built.
  bool saved = teams_file_path(path, sizeof path);
  if (saved) {
    // Zero-filled so that the 88 tail bytes after the table are written as zeros.
    std::vector<uint8_t> data(TEAMS_FILE_SIZE, 0);
    std::memcpy(data.data(), team_table, sizeof team_table);
    saved = write_user_file(path, data.data(), data.size()) == 0;
  }
  if (!saved) {
    trace("Error, could not open teams file\n");
    if (show_message) MenuMgr()->ShowMessage(TEAMS_SAVED_SECONDS, "Save Failed", 0);
    return;
  }
  if (show_message) MenuMgr()->ShowMessage(TEAMS_SAVED_SECONDS, "Teams Saved", 0);
}

void restore_default_teams() {
  // load_team_file reloads each side's shipped file; removing teams.tem afterwards stops the next
  // start-up from replacing them again.
  for (int team = 0; team < TEAM_COUNT; ++team) load_team_file(team);
  char path[USER_FOLDER_SIZE + 16];
  if (teams_file_path(path, sizeof path)) path_remove(path);
}

void copy_team_headers_to_g() {
  for (int team = 0; team < TEAM_COUNT; ++team) {
    const TeamRecord& t = team_table[team];
    g.team_presets[team] = t.preset_in_use;
    std::memcpy(g.team_batting_order[team], t.batting_order, XI_SIZE);
    std::memcpy(g.team_bowlers[team], t.bowlers, BOWLERS_CHOSEN);
  }
}

void copy_team_headers_from_g() {
  for (int team = 0; team < TEAM_COUNT; ++team) {
    TeamRecord& t = team_table[team];
    t.preset_in_use = g.team_presets[team];
    std::memcpy(t.batting_order, g.team_batting_order[team], XI_SIZE);
    std::memcpy(t.bowlers, g.team_bowlers[team], BOWLERS_CHOSEN);
  }
}

// A write shifts each value bit into the low end of the current byte, so a byte holds its first
// bit in the top position only after eight shifts. A read takes bit g_bits.bit. Writing width 3
// with value 5 stores the bits 1, 0, 1 in that order.
uint32_t pack_bits(const uint32_t value, const int width, const int mode) {
  uint32_t result = 0;
  for (int bit = width - 1; bit >= 0; --bit) {
    if (g_bits.byte < sizeof g.packed_stats) {
      uint8_t& byte = g.packed_stats[g_bits.byte];
      if (mode) {
        byte = static_cast<uint8_t>(byte << 1 | (value >> bit & 1));
      } else {
        result = result * 2 + (byte >> g_bits.bit & 1);
      }
    } else if (!mode) {
      // Past the end a read still shifts, so each missing bit reads as 0.
      result *= 2;
    }
    if (--g_bits.bit < 0) {
      ++g_bits.byte;
      g_bits.bit = 7;
    }
  }
  return mode ? value : result;
}

void pack_player_stats(const int mode) {
  g_bits = BitCursor{};
  // Reads give unsigned values the width of the field; writes take the field's low bits.
  const auto field = [mode](auto& value, const int width) {
    using T = std::remove_reference_t<decltype(value)>;
    const uint32_t got = pack_bits(static_cast<uint32_t>(value), width, mode);
    if (!mode) value = static_cast<T>(got);
  };
  // 6+6+14+1+9+6+6+6+8+14+14+9+4+6+6+6+9 gives 130 bits for each player, in this fixed order.
  for (auto& team : player_stats) {
    for (PlayerCareerStats& s : team) {
      field(s.innings, 6);
      field(s.not_outs, 6);
      field(s.runs, 14);
      // The highest score goes as a 1-bit not-out flag followed by its low 9 bits, so scores above
      // 511 lose their high bits.
      const uint32_t not_out = pack_bits(s.highest_score >> 15 & 1, 1, mode);
      const uint32_t high = pack_bits(s.highest_score & 0x1FF, 9, mode);
      if (!mode) s.highest_score = static_cast<uint16_t>(high | (not_out ? BEST_SCORE_NOT_OUT : 0));
      field(s.fifties, 6);
      field(s.hundreds, 6);
      field(s.matches, 6);
      field(s.wickets, 8);
      field(s.runs_conceded, 14);
      field(s.balls_bowled, 14);
      field(s.best_bowling_runs, 9);
      field(s.best_bowling_wickets, 4);
      field(s.five_wicket_innings, 6);
      field(s.ten_wicket_matches, 6);
      field(s.fielding_innings, 6);
      field(s.catches, 9);
    }
  }
  // The rest of a partly used byte: zero bits when packing, skipped when unpacking.
  if (g_bits.bit != 7) pack_bits(0, g_bits.bit + 1, mode);
}
