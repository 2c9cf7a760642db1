/*
 * Saves the match state `g` to files in the user folder, lists the save slots, describes a slot
 * for the menu, and loads a save back into `g` to resume play. A file is a SaveGameHeader followed
 * by the image of `g`. A save made during a match adds the MatchSoundState at offset
 * SAVE_FILE_SIZE_FE, so the file's length tells the two kinds apart. Saving packs line-ups and
 * statistics into `g` first. Loading reads and checks header, state and sound before anything is
 * copied into `g`, then unpacks them and goes to the exhibition or competition screen.
 * SAVEGAMELIST is filled by GetEntryList, which sorts the entries and pads the rest with the
 * empty-slot name.
 */
#include "match/save_games.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "match/teams_file.h"
#include "match/user_folder.h"
#include "platform/paths.h"
#include "platform/win32_file.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// How long each save or load message stays on the menu, in seconds.
constexpr float SAVE_MESSAGE_SECONDS = 4.5f;
// Names given to saves made from a match, one for each slot; free_default_name hands out the first
// one not yet listed.
constexpr const char* DEFAULT_SLOT_NAMES[SAVE_SLOT_COUNT] = {"sg001", "sg002", "sg003", "sg004",
                                                             "sg005", "sg006", "sg007", "sg008",
                                                             "sg009", "sg010", "sg011", "sg012"};
// Slot text when the file has no full header; the next text is for a header whose mode is out of
// range.
constexpr char NO_INFORMATION[] = "Empty or No Information Available";
constexpr char NO_INFORMATION_MODE[] = "Empty or No Inormation Available";

// The last stage each competition mode has (single matches use none).
constexpr uint16_t STAGE_LAST[TMNT_SHARJAH + 1] = {4, 1, 3, 4, 2, 2};

// Accepts a real team index or the TEAM_NONE marker; used for every team byte read from a file.
bool team_or_none(const uint8_t team) { return team < TEAM_COUNT || team == TEAM_NONE; }

// Any index outside 0..TEAM_COUNT-1 prints as "---", so a bad header byte never indexes team_code.
const char* code_of(const int team) { return team >= 0 && team < TEAM_COUNT ? team_code[team] : "---"; }

// Builds a path only for a name save_name_is_safe accepts; on false, `out` must not be used.
bool path_for_slot(const char* const name, char* const out, const std::size_t size) {
  return save_name_is_safe(name) && user_file_path(name, SAVE_EXTENSION, out, size);
}

// The mode is checked before it indexes STAGE_LAST; the order of the two tests matters.
bool header_is_sane(const SaveGameHeader& h) {
  if (h.mode < 0 || h.mode > TMNT_SHARJAH) return false;
  if (h.stage < 0 || h.stage > STAGE_LAST[h.mode]) return false;
  return team_or_none(h.team_a) && team_or_none(h.team_b);
}

// Each name array must hold a terminator within its size, so later string reads stay inside it;
// the four volumes must lie in 0..5.
bool sound_state_is_sane(const MatchSoundState& s) {
  const auto terminated = [](const char* const text, const std::size_t size) {
    return std::memchr(text, '\0', size) != nullptr;
  };
  const auto volume = [](const int32_t v) { return v >= 0 && v <= 5; };
  return s.home_team_id >= 0 && s.home_team_id < TEAM_COUNT && s.away_team_id >= 0 &&
         s.away_team_id < TEAM_COUNT && s.sound_region <= 2 && s.crowd_loop_session >= -1 &&
         s.crowd_loop_session <= 2 && s.last_bowler_squad_index >= -1 &&
         s.last_bowler_squad_index < SQUAD_SIZE &&
         terminated(s.chat_stream_name, sizeof s.chat_stream_name) &&
         terminated(s.crowd_loop_name, sizeof s.crowd_loop_name) && volume(s.master_volume) &&
         volume(s.commentary_volume) && volume(s.sfx_volume) && volume(s.music_volume);
}

// The image of g with the line-up bytes and the packed statistics put in, as
// both kinds of save write them.
void prepare_g_for_save() {
  // The order is copy then pack(1); load_game_named undoes it with copy_team_headers_from_g then
  // pack_player_stats(0).
  copy_team_headers_to_g();
  pack_player_stats(1);
}

// The buffer is zero-filled, so any bytes between the image of `g` and the sound state are zero.
// The length chosen here is what read_save_file later uses to tell the kind of save. A result of 0
// is success, as the callers test.
int write_save(const char* const path, const SaveGameHeader& header, const MatchSoundState* const sound) {
  std::vector<uint8_t> bytes(sound != nullptr ? SAVE_FILE_SIZE_INGAME : SAVE_FILE_SIZE_FE, 0);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, &g, sizeof g);
  if (sound != nullptr) std::memcpy(bytes.data() + SAVE_FILE_SIZE_FE, sound, sizeof *sound);
  return write_user_file(path, bytes.data(), bytes.size());
}

// The first default name not used by the listed saves, leaving out one entry
// (the slot about to be replaced, whose file goes once the new one is written).
const char* free_default_name(const char* const leaving_out) {
  // Counts the files already in the folder, so the number of slots in use is known before a name
  // is picked.
  SAVEGAMELIST list;
  list.GetEntryList(user_folder, "*.gam");
  int used = list.count;
  // The file about to be replaced is not counted, since it is deleted once the new file is
  // written. Example: 12 saves, one of them "mine" left out, gives 11 used, so a name can still be
  // found.
  if (leaving_out != nullptr && list.HasEntry(leaving_out)) --used;
  // All slots are full: "" tells the caller no name is free.
  if (used >= SAVE_SLOT_COUNT) return "";
  for (const char* const name : DEFAULT_SLOT_NAMES) {
    // The left-out name counts as free even when it is a default name.
    const bool taken = list.HasEntry(name) && (leaving_out == nullptr || std::strcmp(name, leaving_out) != 0);
    if (!taken) return name;
  }
  return "";
}

// The highlighted menu item's text is the slot's friendly name; null when there is no active
// screen or no highlighted item.
const char* highlighted_slot_name() {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  CMenuItem* const item = page != nullptr ? page->GetHighlightedItem() : nullptr;
  return item != nullptr ? item->GetButtonText() : nullptr;
}

// Maps a competition mode and stage to its menu screen. Single matches and stages without a page
// give null, and load_game_named then stays where it is.
const char* competition_screen(const int mode, const int stage) {
  switch (mode) {
  case TMNT_TESTSERIES:
    return "TESTSERIES";
  case TMNT_KNOCKOUT:
    return "KNOCKOUT";
  case TMNT_WORLDCUP: {
    static const char* const pages[] = {"WORLDCUP", "WORLDCUPSUPER6", "WORLDCUPSEMIFINAL", "WORLDCUPFINAL"};
    return stage >= 0 && stage < 4 ? pages[stage] : nullptr;
  }
  case TMNT_WORLDSERIES:
    return stage == 0 ? "WORLDSERIES" : stage == 1 ? "WORLDSERIESFINAL" : nullptr;
  case TMNT_SHARJAH:
    return stage == 0 ? "SHARJAH" : stage == 1 ? "SHARJAHFINAL" : nullptr;
  default:
    return nullptr;
  }
}

// tactics by the overs of a loaded game; any length the game does not play
// becomes ten overs.
void normalise_overs(int16_t* const overs, int32_t* const overs_tactics) {
  // Compared as uint16_t, as match_is_unlimited does. Example: a 40-over save is rewritten to 10
  // overs with tactics 2; 50 overs keeps its length and gets tactics 5.
  switch (static_cast<uint16_t>(*overs)) {
  case 10:
    *overs_tactics = 2;
    break;
  case 20:
    *overs_tactics = 3;
    break;
  case 50:
    *overs_tactics = 5;
    break;
  case OVERS_UNLIMITED:
    *overs_tactics = 0;
    break;
  default:
    *overs = 10;
    *overs_tactics = 2;
    break;
  }
}

} // namespace

// ---- The slot list ------------------------------------------------------------------------------

void SAVEGAMELIST::GetEntryList(const char* const folder, const char* const pattern) {
  // The search is "folder\pattern"; a null folder or pattern becomes an empty part.
  char search[USER_FOLDER_SIZE + 16];
  std::snprintf(search, sizeof search, "%s\\%s", folder != nullptr ? folder : "",
                pattern != nullptr ? pattern : "");
  trace("GetEntryList : searchPath : %s\n", search);
  // count restarts at zero; only entries[0..count) are written by this scan.
  count = 0;
  WIN32_FIND_DATAA found{};
  // With no folder, no search is made and the list ends up all empty slots.
  const HANDLE find =
      folder != nullptr && folder[0] != '\0' ? FindFirstFileA(search, &found) : INVALID_HANDLE_VALUE;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // Directories matching the pattern are skipped.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::size_t length = ::strnlen(found.cFileName, sizeof found.cFileName);
      // The name needs more than its 4-character extension and must fit with its terminator.
      // Example: "mine.gam" (8 characters) gives the friendly name "mine".
      if (length <= 4 || length >= SAVE_NAME_SIZE) continue;
      Entry& entry = entries[count];
      std::memcpy(entry.file_name, found.cFileName, length);
      entry.file_name[length] = '\0';
      std::memcpy(entry.friendly_name, found.cFileName, length - 4);
      entry.friendly_name[length - 4] = '\0';
      // A name that a slot cannot show whole, or that cannot be a save name,
      // would make the slot load or delete some other file: it is not listed.
      if (!save_name_is_safe(entry.friendly_name)) {
        // The rejected entry is cleared, so no half-copied name stays in the slot.
        entry = Entry{};
        continue;
      }
      ++count;
    } while (count < SAVE_SLOT_COUNT && FindNextFileA(find, &found));
    FindClose(find);
  }
  trace("iEntryCount : %d\n", count);
  // Sorted before padding, so the saves come first in name order and the empty slots follow.
  Sort();
  FillEmpty();
}

// Only non-empty entries are ever swapped forward. Because GetEntryList fills from index 0, the
// empty entries stay at the end.
void SAVEGAMELIST::Sort() {
  for (int i = 0; i < SAVE_SLOT_COUNT; ++i)
    for (int j = i; j < SAVE_SLOT_COUNT; ++j)
      if (entries[j].file_name[0] != '\0' && std::strcmp(entries[j].file_name, entries[i].file_name) < 0)
        std::swap(entries[i], entries[j]);
}

// Empty entries get SAVE_EMPTY_NAME in both names; the menu shows that name, and save and load
// treat it as "no file".
void SAVEGAMELIST::FillEmpty() {
  for (Entry& entry : entries) {
    if (entry.file_name[0] != '\0') continue;
    std::snprintf(entry.file_name, sizeof entry.file_name, "%s", SAVE_EMPTY_NAME);
    std::snprintf(entry.friendly_name, sizeof entry.friendly_name, "%s", SAVE_EMPTY_NAME);
  }
}

// Compares friendly names across all entries, padded ones included, so HasEntry(SAVE_EMPTY_NAME)
// is true while any slot is free.
bool SAVEGAMELIST::HasEntry(const char* const name) const {
  if (name == nullptr) return false;
  return std::any_of(std::begin(entries), std::end(entries),
                     [name](const Entry& e) { return std::strcmp(e.friendly_name, name) == 0; });
}

// Traces every slot's friendly name, empty ones included.
void SAVEGAMELIST::PrintList() const {
  trace("SAVEGAMELIST::PrintList----------\n");
  for (int i = 0; i < SAVE_SLOT_COUNT; ++i) trace("Entry[%d] : %s\n", i, entries[i].friendly_name);
}

// Keeps a name to a single file directly in the user folder.
bool save_name_is_safe(const char* const name) {
  if (name == nullptr) return false;
  // strnlen is bounded at SAVE_NAME_MAX + 1, so an unterminated buffer is read no further than
  // needed to reject it.
  const std::size_t length = ::strnlen(name, SAVE_NAME_MAX + 1);
  if (length == 0 || length > SAVE_NAME_MAX) return false;
  // "." and ".." would name folders, not files.
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // Rejects control characters, DEL, both path separators, the drive colon, the pipe and the
    // wildcards.
    if (c < 32 || c == 127 || c == '\\' || c == '/' || c == ':' || c == '|' || c == '*' || c == '?')
      return false;
  }
  return true;
}

// Only an exact match with one of the twelve default names counts.
bool is_default_slot_name(const char* const name) {
  return name != nullptr && std::any_of(std::begin(DEFAULT_SLOT_NAMES), std::end(DEFAULT_SLOT_NAMES),
                                        [name](const char* d) { return std::strcmp(d, name) == 0; });
}

// The first free default name, with nothing left out; "" once every slot is in use.
const char* next_default_slot_name() { return free_default_name(nullptr); }

// ---- Saving -------------------------------------------------------------------------------------

void build_save_header_ingame(SaveGameHeader* const header) {
  *header = SaveGameHeader{};
  // The innings index is clamped, so a bad game_inning cannot index outside game_overs.
  const int inn = current_innings_index();
  const bool team1_bats = bat_teamnum(inn) == g.team1;
  header->team_a = g.team1;
  header->team_b = g.team2;
  // Whatever the batting side, team_a ends up as the batting side and team_b as the bowling side.
  // team_b_ahead is 1 when runs_in_lead is zero or more, and 0 when it is negative. Example: team2
  // batting with runs_in_lead -30 gives team_a = team2, team_b = team1, team_b_ahead = 0 and
  // margin 30.
  int32_t margin = runs_in_lead();
  header->team_b_ahead = team1_bats ? 1 : 0;
  if (margin < 0) {
    header->team_b_ahead ^= 1;
    margin = -margin;
  }
  if (!team1_bats) {
    std::swap(header->team_a, header->team_b);
    header->team_b_ahead ^= 1;
  }
  // Stored as a magnitude; the side that leads is carried by team_b_ahead.
  header->margin = margin;
  header->overs = g.game_overs[inn];
  header->innings = g.game_inning;
  header->stage = g.tmnt_stage;
  header->match = g.match;
  header->mode = g.tmnt_mode;
}

void build_save_header_fe(SaveGameHeader* const header) {
  *header = SaveGameHeader{};
  // A single match has no fixtures: its teams are the match's own.
  if (g.tmnt_mode == TMNT_SINGLE || g.match >= sizeof g.fixture_teams / sizeof g.fixture_teams[0]) {
    // Also taken when g.match is past the fixture table, so a bad index never reads outside it.
    header->team_a = g.team1;
    header->team_b = g.team2;
  } else {
    header->team_a = g.fixture_teams[g.match][0];
    header->team_b = g.fixture_teams[g.match][1];
  }
  // Completed overs of the current innings, read through the clamped index.
  header->overs = g.game_overs[current_innings_index()];
  header->innings = g.game_inning;
  header->stage = g.tmnt_stage;
  header->match = g.match;
  header->mode = g.tmnt_mode;
}

// Returns 0 on success, 4 on any failure, and 5 when a named slot is given without overwrite.
int save_game_from_ingame(const char* const slot_name, uint8_t overwrite) {
  trace("[FE] : (save_game_from_ingame)\n");
  char path[USER_FOLDER_SIZE + 32];
  // A user-named slot is never written over. The save goes to a free default name, and the old
  // file is deleted only after that write succeeds, so a failed save keeps it.
  const char* replaced = nullptr; // a slot of the user's own name, removed once the new file is written
  const char* name = slot_name;
  // An empty slot, or no slot at all, always gets a fresh default name.
  if (slot_name == nullptr || std::strcmp(slot_name, SAVE_EMPTY_NAME) == 0) {
    overwrite = 0;
    name = nullptr;
  } else {
    if (!path_for_slot(slot_name, path, sizeof path)) return 4;
    trace("[MEMCARD] : (save_game_from_ingame) : save file : %s\n", path);
    if (!overwrite) return 5;
    if (!is_default_slot_name(slot_name)) replaced = slot_name;
  }
  // Only a default-named slot with overwrite set is written in place; every other case looks for a
  // free name, leaving out the slot being replaced.
  if (name == nullptr || !is_default_slot_name(name) || !overwrite) {
    name = free_default_name(replaced);
    if (name[0] == '\0') {
      trace("(strcmp(tempfriendlyname, ) == 0)\n");
      return 4;
    }
  }
  if (!path_for_slot(name, path, sizeof path)) return 4;
  trace("[FE] : (save_game_from_ingame) : filename : %s\n", path);

  SaveGameHeader header;
  build_save_header_ingame(&header);
  GameObject& game_object = *theGAME();
  prepare_g_for_save();
  // Stored three lower in unlimited-overs matches; load_game_named puts it back into skill_level
  // unchanged.
  g.saved_skill_level = static_cast<uint8_t>(match_is_unlimited() ? skill_level - 3 : skill_level);
  // The venue's sky, pitch and wear are copied into `g`, so a resumed match can rebuild the ground
  // from the image alone.
  g.resume_sky = static_cast<int16_t>(game_object.venue.sky_index);
  g.pitch = static_cast<int16_t>(game_object.venue.pitch_kind);
  g.resume_wear_stage = static_cast<uint8_t>(game_object.venue.pitch_wear_stage);
  g.resume_wear_variant = static_cast<uint8_t>(game_object.venue.pitch_wear_variant);
  // RESUME_IN_MATCH is set only while the image is written, then reset. read_save_file accepts
  // this state only in a file of the in-match length.
  g.resume_state = RESUME_IN_MATCH;
  const int written = write_save(path, header, &game_object.sound);
  g.resume_state = RESUME_FRESH;
  if (written != 0) {
    trace("output failed ot open file : %s\n", path);
    return 4;
  }
  // The path buffer is reused for the replaced slot's file, which is deleted only after the new
  // save was written.
  if (replaced != nullptr && path_for_slot(replaced, path, sizeof path)) delete_save_file(path);
  return 0;
}

// Writes a short, front-end save to the full path given; returns 0 or -1, and shows the outcome on
// the menu.
int save_game_from_fe(const char* const path) {
  trace("save_game_from_fe : %s\n", path != nullptr ? path : "");
  CMenuManager* const fe = MenuMgr();
  // Marks the image as the front-end kind, which matches a file written without a sound state.
  g.resume_state = RESUME_FRESH;
  prepare_g_for_save();
  fe->ShowMessage(SAVE_MESSAGE_SECONDS, "Saving...", 0);
  fe->DrawDialogFrame();
  g.saved_skill_level = static_cast<uint8_t>(skill_level);
  SaveGameHeader header;
  build_save_header_fe(&header);
  // Only a path in the user folder naming a proper save is written.
  const std::size_t folder_length = std::strlen(user_folder);
  const bool in_folder =
      path != nullptr && folder_length > 0 && std::strncmp(path, user_folder, folder_length) == 0;
  // Stays all zero unless the path is inside the folder and ends in SAVE_EXTENSION. An empty name
  // fails save_name_is_safe, so such a path is never written.
  char name[SAVE_NAME_MAX + 8] = {};
  if (in_folder) {
    const char* const rest = path + folder_length;
    const std::size_t length = std::strlen(rest);
    // sizeof counts the terminator, so one is taken off. Example: rest "mine" plus the extension
    // leaves "mine" in `name`.
    const std::size_t ext = sizeof SAVE_EXTENSION - 1;
    if (length > ext && length - ext <= SAVE_NAME_MAX &&
        std::strcmp(rest + length - ext, SAVE_EXTENSION) == 0)
      std::memcpy(name, rest, length - ext);
  }
  // Because of short-circuit evaluation, the file is written only after the name check passes.
  if (!save_name_is_safe(name) || write_save(path, header, nullptr) != 0) {
    fe->ShowMessage(SAVE_MESSAGE_SECONDS, "Save Failed", 0);
    return -1;
  }
  fe->ShowMessage(SAVE_MESSAGE_SECONDS, "Game Saved", 0);
  return 0;
}

// ---- Reading ------------------------------------------------------------------------------------

bool game_state_is_sane(const GameState& s) {
  const auto all = [](const auto& array, const auto& ok) {
    return std::all_of(std::begin(array), std::end(array), ok);
  };
  const auto team_ok = [](const uint8_t t) { return team_or_none(t); };
  // tmnt_mode is checked before it indexes STAGE_LAST.
  if (s.tmnt_mode > TMNT_SHARJAH || s.tmnt_stage > STAGE_LAST[s.tmnt_mode]) return false;
  if (s.resume_state != RESUME_FRESH && s.resume_state != RESUME_IN_MATCH) return false;
  if (s.team1 >= TEAM_COUNT || s.team2 >= TEAM_COUNT) return false;
  if (!all(s.team_controller, [](const int8_t c) { return c >= -1 && c <= 1; })) return false;
  if (s.match > 32 || s.fixture_count > 32 || s.group_size > sizeof s.qualifiers || s.num_tests > 9)
    return false;
  if (s.ts_teams[0] >= TEAM_COUNT || s.ts_teams[1] >= TEAM_COUNT || s.ts_host > 1) return false;
  if (s.match_days < 0 || s.match_days > 5 || s.num_innings < 0 || s.num_innings > INNINGS_MAX) return false;
  if (s.day < 0 || s.day > 5 || s.game_inning < 0 || s.game_inning >= INNINGS_MAX) return false;
  if (s.ground < 0 || s.ground >= GROUND_COUNT || s.pitch < 0 || s.pitch >= PITCH_COUNT) return false;
  if (s.sky < SKY_SUNNY || s.sky > SKY_NIGHT || s.rain < RAIN_NONE || s.rain > RAIN_HIGH) return false;
  if (s.temperature < TEMP_HOT || s.temperature > TEMP_MILD) return false;
  if (s.bat_first != 0 && s.bat_first != -1) return false;
  // -11..-1 are the complemented counts that innings_wickets undoes: ~10 is -11, and ~0 is -1.
  if (!all(s.game_wickets, [](const int16_t w) { return w >= -11 && w <= 10; })) return false;
  // -1 is the "not batted" score; anything lower is rejected.
  if (!all(s.game_score, [](const int16_t r) { return r >= -1; })) return false;
  for (int v : {s.commentary_level, s.sfx_level, s.music_level})
    if (v < 0 || v > 5) return false;
  if (!all(s.team_presets, [](const uint8_t p) { return p <= 2 || p == PRESET_NONE; })) return false;
  // A batting order may not name any player twice or name one outside the squad.
  for (const auto& order : s.team_batting_order) {
    bool seen[SQUAD_SIZE] = {};
    for (const uint8_t player : order) {
      if (player >= SQUAD_SIZE || seen[player]) return false;
      seen[player] = true;
    }
  }
  for (const auto& bowlers : s.team_bowlers)
    if (!all(bowlers, [](const uint8_t b) { return b < SQUAD_SIZE; })) return false;
  for (const auto& card : s.batting_card)
    if (!all(card, [](const BattingCardEntry& e) {
          return e.squad_index < SQUAD_SIZE && e.role <= HOW_OUT_STUMPED;
        }))
      return false;
  for (const auto& card : s.bowling_card)
    if (!all(card, [](const BowlingCardEntry& e) {
          return e.squad_index < SQUAD_SIZE && (e.role <= BOWL_OTHER_END || e.role == BOWL_KEEPER);
        }))
      return false;
  if (!all(s.competition_teams, team_ok) || !all(s.qualifiers, team_ok)) return false;
  if (!all(s.fixture_kind, [](const uint8_t k) { return k <= TMNT_SHARJAH; })) return false;
  if (!all(s.fixture_ground, [](const uint8_t gr) { return gr < GROUND_COUNT; })) return false;
  // A winner may also be the value 100, besides a team or TEAM_NONE.
  if (!all(s.fixture_winner, [](const uint8_t w) { return team_or_none(w) || w == 100; })) return false;
  for (const auto& pair : s.fixture_teams)
    if (!all(pair, team_ok)) return false;
  for (const auto& team : s.over_bowler)
    for (const auto& pair : team)
      if (!all(pair, [](const uint8_t b) { return b < CARD_ROWS || b == 255; })) return false;
  for (const auto& team : s.wagon_wheel)
    for (const auto& pair : team)
      if (!all(pair, [](const WagonWheelBlock& b) { return b.count <= WAGON_POINTS_MAX; })) return false;
  for (const auto& team : s.partnership_batsmen)
    for (const auto& pair : team)
      for (const auto& batsmen : pair)
        if (!all(batsmen, [](const uint8_t row) { return row < CARD_ROWS; })) return false;
  if (!all(s.knockout_quarter_finalists, team_ok) || !all(s.knockout_semi_finalists, team_ok) ||
      !all(s.knockout_finalists, team_ok))
    return false;
  if (!all(s.sharjah_table, [](const SharjahRow& r) { return team_or_none(r.team); })) return false;
  if (s.saved_skill_level > 2 || s.resume_sky < 0 || s.resume_sky > 16) return false;
  return s.resume_wear_stage <= 13 && s.resume_wear_variant <= 2;
}

// Fills header, state and sound from a file and returns a SAVE_ code. The outputs may be partly
// written on failure, and *in_match is set only on success.
int read_save_file(const char* const path, SaveGameHeader* const header, GameState* const state,
                   MatchSoundState* const sound, bool* const in_match) {
  std::vector<uint8_t> bytes(SAVE_FILE_SIZE_INGAME + 1);
  const long got = read_user_file(path, bytes.data(), SAVE_FILE_SIZE_INGAME);
  if (got < 0) return SAVE_MISSING;
  // The length alone decides the kind: SAVE_FILE_SIZE_INGAME is a save made in a match,
  // SAVE_FILE_SIZE_FE one made from the menus, and any other length is rejected.
  const bool in_match_size = static_cast<std::size_t>(got) == SAVE_FILE_SIZE_INGAME;
  if (!in_match_size && static_cast<std::size_t>(got) != SAVE_FILE_SIZE_FE) return SAVE_BAD_SIZE;
  std::memcpy(header, bytes.data(), sizeof *header);
  // The header is checked before the state is copied, so a bad file stops at the first part that
  // fails.
  if (!header_is_sane(*header)) return SAVE_BAD_HEADER;
  std::memcpy(state, bytes.data() + sizeof *header, sizeof *state);
  // The kind of save in the image must match the file's length.
  if (!game_state_is_sane(*state) || (state->resume_state == RESUME_IN_MATCH) != in_match_size)
    return SAVE_BAD_STATE;
  if (in_match_size) {
    // The sound state is read only from an in-match file, at the offset write_save used.
    std::memcpy(sound, bytes.data() + SAVE_FILE_SIZE_FE, sizeof *sound);
    if (!sound_state_is_sane(*sound)) return SAVE_BAD_SOUND;
  }
  *in_match = in_match_size;
  return SAVE_OK;
}

// Builds the menu text for one slot from its header alone and returns `text`. With size 0 nothing
// is written.
const char* describe_save_slot_named(const char* const slot_name, char* const text, const std::size_t size) {
  if (size == 0) return text;
  if (slot_name == nullptr || std::strcmp(slot_name, SAVE_EMPTY_NAME) == 0) {
    // An empty slot shows a single space.
    std::snprintf(text, size, " ");
    return text;
  }
  char path[USER_FOLDER_SIZE + 32];
  SaveGameHeader h{};
  const long got = path_for_slot(slot_name, path, sizeof path) ? read_user_file(path, &h, sizeof h) : -1;
  // A save is longer than its header: only a shorter file has none.
  if (got < static_cast<long>(sizeof h)) {
    std::snprintf(text, size, "%s", NO_INFORMATION);
    return text;
  }
  // Two equal teams in the header select the "ended" text.
  const bool ended = h.team_a == h.team_b;
  const char* const a = code_of(h.team_a);
  const char* const b = code_of(h.team_b);
  struct Text {
    int mode, stage; // stage -1: any
    const char* running;
    const char* ended;
  };
  // The first row that matches is used, so row order matters. For World Series, stage 0 hits its
  // own row and every other stage falls to the -1 row. "Ended" texts without %s ignore both team
  // codes.
  static const Text TEXTS[] = {
      {0, -1, "Exhibition Match \n%s vs %s", "Exhibition Match \n%s vs %s"},
      {1, -1, "Test Series \n%s vs %s", "Test Series | Series Finished\n%s vs %s |"},
      {2, 0, "Knockout | Preliminaries \n%s vs %s", "Knockout | End of Preliminaries"},
      {2, 1, "Knockout | Semi-Finals \n%s vs %s", "Knockout | End of Semi-Finals"},
      {2, 2, "Knockout | Finals \n%s vs %s", "Knockout | End of Finals"},
      {3, 0, "World Cup | First Round \n%s vs %s", "World Cup | End of 1st Round"},
      {3, 1, "World Cup | Super 6 Stage \n%s vs %s", "World Cup | End of Super6 Stage"},
      {3, 2, "World Cup | Semi-Finals \n%s vs %s", "World Cup | End of Semi-Finals"},
      {3, 3, "World Cup | Final \n%s vs %s", "World Cup | End of Final"},
      {4, 0, "World Series | 1st Round \n%s vs %s", "World Series | End of 1st Round"},
      {4, -1, "World Series | Finals \n%s vs %s", "World Series | End of Finals"},
      {5, 0, "Sharjah | 1st Round \n%s vs %s", "Sharjah | End of First Round"},
      {5, 1, "Sharjah | Finals \n%s vs %s", "Sharjah | End of Finals"},
  };
  if (h.mode < 0 || h.mode > TMNT_SHARJAH) {
    std::snprintf(text, size, "%s", NO_INFORMATION_MODE);
    return text;
  }
  for (const Text& t : TEXTS) {
    if (t.mode != h.mode || (t.stage != -1 && t.stage != h.stage)) continue;
    // Example: mode 3, stage 1, running: "World Cup | Super 6 Stage", a line break, then the two
    // team codes joined by "vs".
    std::snprintf(text, size, ended ? t.ended : t.running, a, b);
    return text;
  }
  return text; // a competition stage without a text leaves the caller's text
}

// Describes the slot highlighted on the active menu screen.
const char* describe_save_slot(char* const text, const std::size_t size) {
  return describe_save_slot_named(highlighted_slot_name(), text, size);
}

// ---- Loading ------------------------------------------------------------------------------------

int load_game_named(const char* const slot_name) {
  trace("load_game_from_fe()\n");
  if (slot_name == nullptr || std::strcmp(slot_name, SAVE_EMPTY_NAME) == 0) return SAVE_OK;
  CMenuManager* const fe = MenuMgr();
  char path[USER_FOLDER_SIZE + 32];
  // Static buffers, overwritten on every call.
  static SaveGameHeader header;
  static GameState state;
  static MatchSoundState sound;
  bool in_match = false;
  const int check = path_for_slot(slot_name, path, sizeof path)
                        ? read_save_file(path, &header, &state, &sound, &in_match)
                        : static_cast<int>(SAVE_MISSING);
  if (check != SAVE_OK) {
    trace("Failed to Open : %s (%d)\n", path, check);
    fe->ShowMessage(SAVE_MESSAGE_SECONDS, "Load Failed", 0);
    return check;
  }
  // The overs the game plays, as the load sets them below: a match saved in
  // play must be one the driver can go on with, or nothing is taken.
  int32_t loaded_tactics = 0;
  // Normalised before resume_problem runs, so its overs check sees a length the game plays.
  normalise_overs(&state.tmnt_overs, &loaded_tactics);
  if (in_match) {
    if (const char* const problem = resume_problem(state)) {
      trace("Failed to Open : %s (%s)\n", path, problem);
      fe->ShowMessage(SAVE_MESSAGE_SECONDS, "Load Failed", 0);
      return SAVE_BAD_STATE;
    }
  }
  // Whether computer matches are watched is the player's option, kept in
  // settings.sgs: a save made under the other choice must not change it (the
  // next settings write would store the save's choice).
  const int16_t view_cpu_matches = g.view_cpu_matches;
  // The whole of `g` is replaced; only view_cpu_matches is carried over from before.
  g = state;
  g.view_cpu_matches = view_cpu_matches;
  GameObject& game_object = *theGAME();
  // In limited-overs matches, ball_age becomes the completed overs of the current innings;
  // unlimited matches keep the saved value.
  if (!match_is_unlimited()) g.ball_age = g.game_overs[current_innings_index()];
  trace("load_game : g.ball_age : %d\n", g.ball_age);
  if (in_match) {
    // The player's current sound switches win over the saved ones.
    MatchSoundState& live = game_object.sound;
    const uint8_t commentary_off = live.commentary_off;
    const uint8_t effects_off = live.effects_off;
    const uint8_t music_off = live.music_off;
    live = sound;
    live.commentary_off = commentary_off;
    live.effects_off = effects_off;
    live.music_off = music_off;
    // Applied after the three switches are restored, so the player's current on/off choices take
    // effect.
    sound_apply_switches();
    game_object.venue.pitch_kind = g.pitch;
    game_object.venue.sky_index = g.resume_sky;
    game_object.venue.pitch_wear_stage = static_cast<int8_t>(g.resume_wear_stage);
    game_object.venue.pitch_wear_variant = static_cast<int8_t>(g.resume_wear_variant);
  }
  fe->ShowMessage(SAVE_MESSAGE_SECONDS, "Game Loaded", 0);
  // Unpacks in the reverse order of prepare_g_for_save.
  copy_team_headers_from_g();
  pack_player_stats(0);
  // Tactics come from normalise_overs, not from the file.
  tactics = loaded_tactics;
  skill_level = static_cast<int8_t>(g.saved_skill_level);

  // An exhibition goes straight into play_game, which returns only when that match is left.
  if (g.tmnt_mode == TMNT_SINGLE) {
    trace("case EXHIBITION\n");
    fe->ResetToExhibition();
    game_object.match_display.resumed_from_save = 1;
    play_game();
    trace("returning from play_game\n");
    return SAVE_OK;
  }
  const char* const screen = competition_screen(g.tmnt_mode, g.tmnt_stage);
  // A mode or stage with no screen leaves the loaded state in `g` and stays on the current menu.
  if (screen == nullptr) return SAVE_OK;
  fe->GoToScreen(screen, 0);
  // A save made in a match opens its competition screen already settled, then plays the next
  // match. A front-end save only goes to the screen.
  if (g.resume_state == RESUME_IN_MATCH) {
    const int index = fe->FindScreen(screen);
    fe->ActivateScreen(index);
    fe->SetTransitionPhase(FE_PHASE_SETTLED);
    game_object.match_display.resumed_from_save = 1;
    play_next_match();
  }
  return SAVE_OK;
}

// Loads the slot highlighted on the active menu screen.
void load_game_from_fe() { load_game_named(highlighted_slot_name()); }

// Returns path_remove's result unchanged.
int delete_save_file(const char* const path) { return path_remove(path); }

// Returns a text naming the first reason the state cannot be resumed, or nullptr if it can. The
// text lives in one static buffer that each call overwrites.
const char* resume_problem(const GameState& state) {
  static char text[96];
  const auto problem = [](const char* const format, const auto... values) {
    std::snprintf(text, sizeof text, format, values...);
    return text;
  };
  const bool unlimited = static_cast<uint16_t>(state.tmnt_overs) == OVERS_UNLIMITED;
  // Unlimited matches have four innings; limited-overs matches have two.
  const int innings = unlimited ? 4 : 2;
  if (state.team1 >= TEAM_COUNT || state.team2 >= TEAM_COUNT)
    return problem("teams %d and %d", state.team1, state.team2);
  if (state.team1 == state.team2) return problem("team %d plays itself", state.team1);
  if (!unlimited && state.tmnt_overs != 10 && state.tmnt_overs != 20 && state.tmnt_overs != 50)
    return problem("%d-over innings", state.tmnt_overs);
  if (state.num_innings != innings)
    return problem("%d innings in a %d-innings match", state.num_innings, innings);
  if (state.game_inning < 0 || state.game_inning >= innings)
    return problem("innings %d of a %d-innings match", state.game_inning, innings);
  if (state.match_days < 1 || state.match_days > 5) return problem("%d match days", state.match_days);
  if (state.day < 0 || state.day >= state.match_days)
    return problem("day %d of %d", state.day, state.match_days);
  // time_of_day is minutes shifted left by 16; it must be below 24 * 60 << 16 and is shifted back
  // for the message.
  if (state.time_of_day < 0 || state.time_of_day >= (24 * 60 << 16))
    return problem("time of day %d minutes", state.time_of_day >> 16);
  for (int inn = 0; inn < innings; ++inn) {
    const bool current = inn == state.game_inning;
    // The current innings may hold at most one over fewer than the limit. Example: a 20-over
    // innings in play allows 0..19 completed overs, while any other innings allows 0..20.
    const int overs_limit = unlimited ? INT16_MAX : state.tmnt_overs - (current ? 1 : 0);
    if (state.game_overs[inn] < 0 || state.game_overs[inn] > overs_limit)
      return problem("%d completed overs in innings %d", state.game_overs[inn], inn + 1);
    // Complemented (negative) wicket counts are rejected here. The current innings allows at most
    // 9 wickets; the others allow up to 10.
    if (state.game_wickets[inn] < 0 || state.game_wickets[inn] > (current ? 9 : 10))
      return problem("%d wickets in innings %d", state.game_wickets[inn], inn + 1);
    // Every innings of the match, played or not, must hold a score of 0 or more.
    if (state.game_score[inn] < 0)
      return problem("a score of %d in innings %d", state.game_score[inn], inn + 1);
  }
  return nullptr;
}
