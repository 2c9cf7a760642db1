// Lights, kits and pitch wear by the match's conditions, and the clean-up of
// a match's scene objects.
#include "match/conditions.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/lights.h"
#include "engine/render_models.h"
#include "engine/textures.h"
#include "match/game_state.h"
#include "match/match.h"

namespace {

// Values 0..2 are column indices of kRegionFiles; the negative values are never indices:
// CLASS_NONE leaves the lights as they are, and CLASS_DAY_NIGHT loads a file on innings 0 only.
enum LightClass {
  CLASS_MORNING = 0,
  CLASS_AFTERNOON = 1,
  CLASS_LUNCH = 2,
  CLASS_NONE = -1,
  CLASS_DAY_NIGHT = -2
};

constexpr int kGrounds = 22;
// Times are 16.16 minutes since midnight, so these are points in the day: before 13:40 is morning
// light, from 13:40 to 15:40 lunch light, and from 15:40 on afternoon light.
constexpr int32_t kLunchLightEnd = time_of_day_at(13, 40);
constexpr int32_t kTeaLight = time_of_day_at(15, 40);
// The wear sessions share the 15:40 boundary with the lights: before 13:00 is class 0, from 13:00
// to 15:40 class 1, and after that class 2.
constexpr int32_t kWearLunch = time_of_day_at(13, 0);

// The light files by region (aus, eng, wi, ind) and class (morning, afternoon, lunch).
const char* const kRegionFiles[4][3] = {
    {"configs\\lights\\aus_morn.opt", "configs\\lights\\aus_aftn.opt", "configs\\lights\\aus_lnch.opt"},
    {"configs\\lights\\eng_morn.opt", "configs\\lights\\eng_aftn.opt", "configs\\lights\\eng_lnch.opt"},
    {"configs\\lights\\wi_morn.opt", "configs\\lights\\wi_aftn.opt", "configs\\lights\\wi_lnch.opt"},
    {"configs\\lights\\ind_morn.opt", "configs\\lights\\ind_aftn.opt", "configs\\lights\\ind_lnch.opt"},
};
const char* const kRegionWords[4] = {"aus", "eng", "wi", "ind"};
constexpr char kOvercast[] = "configs\\lights\\overcast.opt";
constexpr char kNight[] = "configs\\lights\\night.opt";
constexpr char kEvening[] = "configs\\lights\\evening.opt";

// Region 0 aus, 1 eng, 2 wi, 3 ind of each ground.
constexpr int8_t kGroundRegion[kGrounds] = {0, 0, 0, 0, 0, 3, 1, 1, 1, 1, 3, 3, 1, 1, 3, 0, 0, 3, 2, 2, 0, 3};

// A ground outside 0..21 counts as region 3 ("ind"), so a bad ground id never reads past
// kGroundRegion.
int region_of(const int ground) { return ground >= 0 && ground < kGrounds ? kGroundRegion[ground] : 3; }

int class_by_time(const int32_t time) {
  if (time < kLunchLightEnd) return CLASS_MORNING;
  if (time < kTeaLight) return CLASS_LUNCH;
  return CLASS_AFTERNOON;
}

// Pitch-wear stages, index (variant x 5 + day) x 3 + time class; table A
// serves kinds 0, 3, 4, 5, table B kind 1, table C kinds 2, 6, 7, 8, 9.
constexpr int N = PITCH_WEAR_NONE;
// Each table holds 3 variants x 5 days x 3 time classes. For example, variant 1, day 2 and time
// class 1 give (1 x 5 + 2) x 3 + 1 = 22, which is 8 in kWearA.
constexpr int kWearSize = PITCH_WEAR_VARIANTS * PITCH_WEAR_DAYS * 3;
constexpr int kWearA[kWearSize] = {
    1, N, 2, 3, N, 4,  5,  N, 6, 7,  N,  8,  9,  N, 10, // variant 0
    1, 2, 3, 4, 5, 6,  7,  8, 9, 10, 11, 12, 13, N, N,  // variant 1
    1, 3, 5, 7, 9, 11, 13, N, N, N,  N,  N,  N,  N, N,  // variant 2
};
constexpr int kWearB[kWearSize] = {
    1, N, N, 2, N, 3, N, 4, N, 5, N, 6, N, 7, N, // variant 0
    1, 2, 3, 4, 5, 6, 7, N, N, N, N, N, N, N, N, // variant 1
    N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, // variant 2
};
constexpr int kWearC[kWearSize] = {
    1, N, N, 2, N, N, 3, N, N, 4, N, N, N, N, N, // variant 0
    N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, // variant 1
    N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, // variant 2
};
// The table of each pitch kind 0..9.
const int* const kWearTables[PITCH_COUNT] = {kWearA, kWearB, kWearC, kWearA, kWearA,
                                             kWearA, kWearC, kWearC, kWearC, kWearC};

// Gives the 0..2 column used by pitch_wear_entry, so its table index stays in range whatever the
// time.
int wear_time_class(const int32_t time) {
  if (time < kWearLunch) return 0;
  if (time < kTeaLight) return 1;
  return 2;
}

} // namespace

const char* light_region(const int ground) { return kRegionWords[region_of(ground)]; }

// Overcast and grey skies always give the overcast file, night always gives the night file, and an
// unknown sky keeps the lights; only sunny and cloudy skies go on to the innings, mode and time
// rules.
const char* light_file_for(const LightConditions& conditions) {
  switch (conditions.sky) {
  case SKY_OVERCAST:
  case SKY_GREY:
    return kOvercast;
  case SKY_NIGHT:
    return kNight;
  case SKY_SUNNY:
  case SKY_CLOUDY:
    break;
  default:
    return nullptr;
  }
  const int inn = conditions.innings;
  const int mode = conditions.mode;
  const bool lit = conditions.floodlit != 0;
  const uint16_t overs = static_cast<uint16_t>(conditions.overs);
  int light_class;
  // A floodlit 10- or 20-over match in any mode but a single match is a day-night match.
  if ((overs == 10 || overs == 20) && lit && mode != TMNT_SINGLE) {
    light_class = CLASS_DAY_NIGHT;
  } else if (inn == 1 && mode == TMNT_SINGLE) {
    light_class = lit ? CLASS_NONE : class_by_time(conditions.time_of_day);
  } else {
    if (mode == TMNT_WORLDSERIES)
      light_class = CLASS_DAY_NIGHT;
    else if (lit && static_cast<int16_t>(overs) >= 1)
      light_class = inn > 0 ? CLASS_AFTERNOON : CLASS_LUNCH;
    else
      light_class = class_by_time(conditions.time_of_day);
    // This later step overrides the class above: in a single match, a floodlit limited match
    // before innings 1 gets the afternoon light.
    if (mode == TMNT_SINGLE && inn <= 0 && lit && overs < OVERS_UNLIMITED) light_class = CLASS_AFTERNOON;
  }
  if (light_class == CLASS_NONE) return nullptr;
  // Only innings 0 loads a file; later innings keep it. World Series takes the Australian
  // afternoon file and other day-night matches the evening file.
  if (light_class == CLASS_DAY_NIGHT) {
    if (inn != 0) return nullptr;
    return mode == TMNT_WORLDSERIES ? kRegionFiles[0][CLASS_AFTERNOON] : kEvening;
  }
  // For example, a sunny, unlit innings 0 at ground 6 at 14:00 has class lunch and region eng,
  // which gives "configs\lights\eng_lnch.opt".
  return kRegionFiles[region_of(conditions.ground)][light_class];
}

// The shadow alpha is set from the lights' shadow darkness even when no file is loaded, so it
// follows whichever lights are current.
void select_lights(GameObject* const game) {
  if (play_mode == PLAY_SIMULATED) return;
  floodlights_on = g.sky == SKY_NIGHT ? 1 : 0;
  // The ground shown: in a competition the fixture's, which g.ground need not be.
  const int venue = game->venue.venue_index;
  const LightConditions c{g.sky,         venue >= 0 && venue < kGrounds ? venue : g.ground,
                          g.game_inning, g.tmnt_mode,
                          g.tmnt_overs,  g.floodlit,
                          g.time_of_day};
  if (const char* const file = light_file_for(c)) lights_load(&game->engine.lights, file);
  shadow_quad_set_alpha(game->engine.lights.shadow_darkness);
}

// Coloured kit puts all three in uniforms. Any other non-zero style gives all zeros, which
// select_kit_textures takes as nothing to load. Style 0 gives whites, or sweaters for the field
// and the batsmen on mild days, and the umpires always wear whites.
KitChoice kit_choice(const int kit_style, const int temperature) {
  if (kit_style == KIT_COLOURED) return {KIT_UNIFORMS, KIT_UNIFORMS, KIT_UNIFORMS};
  if (kit_style != 0) return {0, 0, 0};
  // Mild days bring out the sweaters, in the field and at the crease.
  const int style = temperature == TEMP_MILD ? KIT_SWEATERS : KIT_WHITES;
  return {style, style, KIT_WHITES};
}

// The fielding kit goes to the bowling team of the current innings and the batting kit to its
// batting team.
void select_kit_textures(GameObject* const game) {
  if (play_mode == PLAY_SIMULATED) return;
  const KitChoice kits = kit_choice(g.kit_style, g.temperature);
  if (kits.fielding == 0) return;
  LoadFieldingKit(game, bowl_teamnum(g.game_inning), kits.fielding);
  LoadBattingKitTexture(game, bat_teamnum(g.game_inning), kits.batting);
  LoadUmpireKitTexture(game, kits.umpire);
}

int pitch_wear_entry(const int pitch_kind, const int variant, const int day, const int32_t time_of_day) {
  // Every index can come from a save: each is bounded before the tables are read.
  if (pitch_kind < 0 || pitch_kind >= PITCH_COUNT || variant < 0 || variant >= PITCH_WEAR_VARIANTS ||
      day < 0 || day >= PITCH_WEAR_DAYS)
    return PITCH_WEAR_NONE;
  return kWearTables[pitch_kind][(variant * PITCH_WEAR_DAYS + day) * 3 + wear_time_class(time_of_day)];
}

int select_pitch_wear_stage(GameObject* const game) {
  return pitch_wear_entry(game->venue.pitch_kind, game->venue.pitch_wear_variant, g.day, g.time_of_day);
}

// Wear changes only in unlimited-overs matches outside the nets. A stage below 1, including
// PITCH_WEAR_NONE, and a repeat of the stage already held leave the texture alone.
void update_pitch_wear(GameObject* const game) {
  if (theGAME()->flow.nets != 0 || g.tmnt_overs != static_cast<int16_t>(OVERS_UNLIMITED)) return;
  const int stage = select_pitch_wear_stage(game);
  if (stage < 1 || stage == game->venue.pitch_wear_stage) return;
  // Without a device (a headless world) there is no texture to show: the stage is only remembered.
  if (*Global::GetDevicePtr() == nullptr)
    game->venue.pitch_wear_stage = stage;
  else
    LoadPitchWearTexture(game, game->venue.pitch_kind, stage);
}

void reset_kit_textures(GameObject* const game) { ReleaseKitTextures(game); }

// Motions and textures are released first, then kits. Each object's ac is freed and set to null,
// so a second call skips it; a null cobject array frees nothing.
void release_match_objects(GameObject* const game) {
  engine_free_all_motions(game);
  texture_release_all();
  reset_kit_textures(game);
  Engine& engine = game->engine;
  for (int i = 0; i < engine.object_count && engine.cobject != nullptr; ++i) {
    CObject& object = engine.cobject[i];
    if (object.ac == nullptr) continue;
    ac_free_items(object.ac);
    mem_free(object.ac);
    object.ac = nullptr;
  }
}
