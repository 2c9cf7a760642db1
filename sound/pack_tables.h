// The sound files the engine reads, and the clip tables of the packs that have
// no index of their own.  The game and the data builder share these
// definitions, so packs written by one always match what the other reads.
#pragma once

#include <cstdint>

// Packs without an index: clip i starts at TABLE[i]; tables ascend from 0.
inline constexpr int SOUND_EFFECT_CLIPS = 88;  // clip i = effect id i
inline constexpr int SOUND_NAME_CLIPS = 800;   // clip 40 x team + squad (start form); + 20 the end form
inline constexpr int SOUND_NUMBER_CLIPS = 651; // clip n = the spoken number n
extern const uint32_t SOUND_EFFECTS_OFFSETS[SOUND_EFFECT_CLIPS];
extern const uint32_t SOUND_NAMES_OFFSETS[SOUND_NAME_CLIPS];
extern const uint32_t SOUND_NUMBERS_OFFSETS[SOUND_NUMBER_CLIPS];
inline constexpr uint32_t SOUND_NAMES_PACK_SIZE = 6755920; // end of the last name clip
inline constexpr uint32_t SOUND_LAST_NUMBER_SIZE = 13914;  // bytes of the clip of 650

inline constexpr const char* SOUND_NAMES_PACK = "\\SOUND\\LISTS\\NAMES\\NAMES.PAK";
inline constexpr const char* SOUND_NUMBERS_PACK = "\\SOUND\\LISTS\\NUMBERS\\NUMBERS.PAK";
inline constexpr const char* SOUND_EFFECTS_BANK = "\\SOUND\\BANKS\\INGAME\\PCM.BNK";

// Offset and size of a clip of the names or numbers pack; false for an index
// outside the table.
bool sound_name_clip(int clip, uint32_t* offset, uint32_t* size);
bool sound_number_clip(int number, uint32_t* offset, uint32_t* size);

// Team-name files by 2 x team index: entry 2t the end-of-sentence form, 2t + 1 the start form.
inline constexpr int SOUND_PRIMARY_TEAM_FILES = 40;       // teams 0..19
inline constexpr int SOUND_EXPERT_TEAM_FILES = 38;        // teams 0..18 (callers name team 2 for team 19)
extern const char* const SOUND_PRIMARY_TEAM_NAME_FILES[]; // SOUND_PRIMARY_TEAM_FILES entries
extern const char* const SOUND_EXPERT_TEAM_NAME_FILES[];  // SOUND_EXPERT_TEAM_FILES entries

// Position words, said for a player the user edited: batsman, fielder,
// bowler, keeper, captain, each start form then end form (items 0x4C..0x55).
inline constexpr int SOUND_POSITION_FILES = 10;
extern const char* const SOUND_POSITION_WORD_FILES[]; // SOUND_POSITION_FILES entries

// Front-end sounds (items 0x40..0x46), then the main and the mellow music (0x47, 0x48).
inline constexpr int SOUND_FRONT_END_FILES = 9;
extern const char* const SOUND_FRONT_END_SOUND_FILES[]; // SOUND_FRONT_END_FILES entries
inline constexpr const char* SOUND_SILENCE_FILE = "\\SOUND\\MISC\\SILENCE.WAV";
