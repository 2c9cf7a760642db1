// Saved games: .gam files in the user folder, listed as twelve slots.
//
// A .gam file is a 64-byte SaveGameHeader, the image of g, and for a save made
// during a match a 4,096-byte block whose first 2,308 bytes are the game
// object's sound member.  Files are written atomically and checked whole
// before g takes anything from them.
#pragma once

#include "match/game_state.h"
#include "match/match.h"

#include <cstddef>
#include <cstdint>

struct MatchSoundState;

inline constexpr int SAVE_SLOT_COUNT = 12;
inline constexpr int SAVE_NAME_SIZE = 256;
inline constexpr char SAVE_EMPTY_NAME[] = "- Empty -";
inline constexpr char SAVE_EXTENSION[] = ".gam";
inline constexpr std::size_t SAVE_SOUND_BLOCK_SIZE = 4096;
// The longest save name a slot item can show whole (an option text holds 23
// characters); longer names are not listed, so a slot's text always names its file.
inline constexpr std::size_t SAVE_NAME_MAX = 23;

// The summary at the start of a .gam file, read without loading the game.
struct SaveGameHeader {
  uint8_t team_a;       // 0: in-match the batting side; between matches the fixture's first team
  uint8_t team_b;       // 1: the fielding side, or the fixture's second team
  uint8_t reserved_2;   // 2: not written
  uint8_t team_b_ahead; // 3: in-match, 1 when runs_in_lead >= 0
  int32_t margin;       // 4: in-match, |runs_in_lead|
  int32_t overs;        // 8: g.game_overs of g.game_inning
  int32_t innings;      // 12: g.game_inning
  int32_t stage;        // 16: g.tmnt_stage
  int32_t match;        // 20: g.match
  int32_t mode;         // 24: g.tmnt_mode
  uint8_t reserved_28[36];
};
static_assert(sizeof(SaveGameHeader) == 64, "the .gam header is 64 bytes: resync the layout");
static_assert(offsetof(SaveGameHeader, margin) == 4 && offsetof(SaveGameHeader, overs) == 8 &&
                  offsetof(SaveGameHeader, mode) == 24,
              "the .gam header offsets are a file format: resync the layout");

inline constexpr std::size_t SAVE_FILE_SIZE_FE = sizeof(SaveGameHeader) + sizeof(GameState);    // 46,932
inline constexpr std::size_t SAVE_FILE_SIZE_INGAME = SAVE_FILE_SIZE_FE + SAVE_SOUND_BLOCK_SIZE; // 51,028
static_assert(SAVE_FILE_SIZE_FE == 46932 && SAVE_FILE_SIZE_INGAME == 51028, ".gam sizes are a file format");

struct SAVEGAMELIST {
  struct Entry {
    char file_name[SAVE_NAME_SIZE];
    char friendly_name[SAVE_NAME_SIZE]; // the file name without ".gam"
  };
  int32_t count = 0; // files found, at most 12
  Entry entries[SAVE_SLOT_COUNT] = {};

  // Fills the list with the first twelve files of the folder matching the
  // pattern ("*.gam"), sorted by name; unused entries read "- Empty -".
  void GetEntryList(const char* folder, const char* pattern);
  void Sort();
  void FillEmpty();
  bool HasEntry(const char* name) const;
  void PrintList() const;
};

// save_name_is_safe (in match/match.h): 1..23 characters, none of them a path
// separator, a control character, '|' or '*', and not "." or "..".
bool is_default_slot_name(const char* name); // "sg001" .. "sg012"
// The first default name no save uses, or "" when the slots are full.
const char* next_default_slot_name();

// In-match save into the slot of that friendly name: 0 saved; 4 not saved
// (no free default name, or the file could not be written); 5 the slot holds
// a game and overwrite was not given.  The game goes on unchanged either way.
int save_game_from_ingame(const char* slot_name, uint8_t overwrite);
// Between-matches save into the given path (user_folder + name + ".gam"):
// "Saving..." then "Game Saved", or "Save Failed".  0, or -1.
int save_game_from_fe(const char* path);
void build_save_header_ingame(SaveGameHeader* header);
void build_save_header_fe(SaveGameHeader* header);

// The description of a save for the save and load pages (at least 128
// characters): " " for no slot or an empty one.
const char* describe_save_slot_named(const char* slot_name, char* text, std::size_t size);
// The same for the slot highlighted on the active page.
const char* describe_save_slot(char* text, std::size_t size = 128);

// Result of reading a save file before anything is taken from it.
enum SaveCheck {
  SAVE_OK = 0,
  SAVE_MISSING = -1,    // cannot be opened
  SAVE_BAD_SIZE = -2,   // neither of the two sizes
  SAVE_BAD_HEADER = -3, // mode, stage or teams the game does not know
  SAVE_BAD_STATE = -4,  // the image of g holds values out of range
  SAVE_BAD_SOUND = -5,  // the in-match sound block is damaged
};
// Reads and checks a whole save; on SAVE_OK fills the three parts (sound
// only for an in-match save, *in_match says which).  Nothing global changes.
int read_save_file(const char* path, SaveGameHeader* header, GameState* state, MatchSoundState* sound,
                   bool* in_match);
// Checks an image of g for every count, index and code the game uses it for.
bool game_state_is_sane(const GameState& state);

// Loads the named slot and carries on where the save stood; "Load Failed"
// and g untouched when the file is missing or damaged.  0, or the SaveCheck.
int load_game_named(const char* slot_name);
// load_game_from_fe (the slot highlighted on the active page) and
// delete_save_file are in match/match.h.

// Why a match saved in play could not be resumed from this image of g (a
// one-line reason), or null when it can be.
struct GameState;
const char* resume_problem(const GameState& state);
