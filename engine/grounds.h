// Grounds and match assets: which files make up the world and the fixed
// model and texture slots they load into, with the scene object of the same
// index bound to each.
#pragma once

#include <cstdint>

struct GameObject;
struct GroundLoaderState;

inline constexpr int GROUND_NETS = -99;
inline constexpr int GROUND_TABLE_COUNT = 22;
inline constexpr int PITCH_PRACTICE = 10;
inline constexpr int SKY_COUNT = 17;

struct GroundInfo {
  int code;           // 0..21, or GROUND_NETS
  const char* folder; // under models\stadiums\ (the nets: "nets")
  int type;           // stadium model type
  bool floodlights;   // and a night horizon
};

// The row of a ground code, or null.
const GroundInfo* ground_info(int code);
// The main model of a ground ("models\stadiums\Lords\lords.x").
void ground_model_path(const GroundInfo& ground, char* out, int size);

int load_stadium_models(GameObject* game, GroundLoaderState* loader,
                        int ground);                                          // 1; loader->done on success
int load_pitch_model(GameObject* game, GroundLoaderState* loader, int pitch); // 0, or -1 above 10
int stadium_load_sky(GameObject* game, GroundLoaderState* loader, int sky);   // 0
int stadium_default_view(GameObject* game, GroundLoaderState* loader);        // 1
int stadium_load_nothing(GameObject* game, GroundLoaderState* loader);        // 1
int engine_load_floodlights(GameObject* game);                                // 0, or -1 without a stadium
int LoadPitchWearTexture(GameObject* game, int type, int stage);              // 1
// Pitch wear stages of a pitch type 0..9 (0 for another).
int pitch_wear_stages(int type);
// floodlights_on: 1 while a night match is lit.
extern int32_t floodlights_on;
// The sky, ball, bats and stumps of the whole run and the players' appearance, at start-up.
void load_shared_models(GameObject* game);
