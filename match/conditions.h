// The look of a match by its conditions: the light file for the sky, the
// ground's region, the innings, the kind of match and the time of day; the
// kit textures by kit style and temperature; the pitch wear stage by pitch
// kind, day and time of day; and the clean-up of a match's scene objects.
// The game-facing calls (select_lights, select_kit_textures,
// release_match_objects, update_pitch_wear) are declared in match/match_loop.h.
#pragma once

#include <cstdint>

struct GameObject;

inline constexpr int PITCH_WEAR_NONE = -99; // no change of stage
inline constexpr int PITCH_WEAR_VARIANTS = 3;
inline constexpr int PITCH_WEAR_DAYS = 5;

// What the light choice reads of the saved game (and the ground shown).
struct LightConditions {
  int sky;             // g.sky: 0 sunny .. 4 night
  int ground;          // the ground shown, 0..21 (another counts as "ind")
  int innings;         // g.game_inning
  int mode;            // g.tmnt_mode
  int overs;           // g.tmnt_overs as stored (65535 or -1 unlimited)
  int floodlit;        // g.floodlit
  int32_t time_of_day; // 16.16 minutes since midnight
};

// The light file for the conditions ("configs\lights\eng_morn.opt" ...), or
// null when the lights stay as they are.
const char* light_file_for(const LightConditions& conditions);
// The light region word of a ground: "aus", "eng", "wi" or "ind".
const char* light_region(int ground);

// The wear stage of the tables for a pitch kind, variant, day and time of
// day, or PITCH_WEAR_NONE; kinds, variants and days outside the tables (a
// damaged save) give PITCH_WEAR_NONE too.
int pitch_wear_entry(int pitch_kind, int variant, int day, int32_t time_of_day);
// The same for the current match: venue pitch kind and variant, g.day and g.time_of_day.
int select_pitch_wear_stage(GameObject* game);

// The kit styles (KIT_WHITES, KIT_UNIFORMS, KIT_SWEATERS; 0 none) of the
// fielding side, the batsmen and the umpires for g.kit_style and g.temperature.
struct KitChoice {
  int fielding;
  int batting;
  int umpire;
};
KitChoice kit_choice(int kit_style, int temperature);

// Pitch wear: the wear texture of the stage for the day and session, when it changed.
void update_pitch_wear(GameObject* game);
// Lighting and the kits by conditions.
void select_lights(GameObject* game);
void select_kit_textures(GameObject* game);
void release_match_objects(GameObject* game);

// The fourteen kit and face texture handles forgotten (-1).
void reset_kit_textures(GameObject* game);
