// Grounds and match assets: the tables of files that make up the world and
// their loaders into the fixed model and texture slots.
#include "engine/grounds.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/trace.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/lights.h"
#include "engine/manual_camera.h"
#include "engine/model.h"
#include "engine/models.h"
#include "engine/render_camera.h"
#include "engine/textures.h"
#include "match/fe_settings.h"
#include "match/game_state.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

// Set by load_stadium_models from the global sky after a successful load, and read by the ground
// view to hide the sky and draw the towers.
int32_t floodlights_on = 0;

namespace {

// Looked up by code in ground_info, not by position; the nets entry carries GROUND_NETS as its
// code.
const GroundInfo kGrounds[] = {
    {0, "Melbourn", 42550, true},   {1, "Sydney", 42546, true},          {2, "Perth", 42551, true},
    {3, "Adelaide", 42548, true},   {4, "Brisbane", 42549, true},        {5, "Dhaka", 42567, true},
    {6, "Lords", 42547, false},     {7, "Oval", 42553, false},           {8, "Nottham", 42554, false},
    {9, "Leeds", 42552, false},     {10, "Calcutta", 42557, true},       {11, "Bombay", 42556, true},
    {12, "Auckland", 42555, true},  {13, "Wellingt", 42566, true},       {14, "Lahore", 42562, true},
    {15, "Capetown", 42558, true},  {16, "Johannes", 42561, true},       {17, "Colombo", 42559, false},
    {18, "Barbados", 42545, false}, {19, "Trinidad", 42565, false},      {20, "Harare", 42560, false},
    {21, "Sharjah", 42564, true},   {GROUND_NETS, "nets", 42563, false},
};
// Adding a ground without raising GROUND_TABLE_COUNT, or the other way round, stops the build.
static_assert(sizeof kGrounds / sizeof kGrounds[0] == GROUND_TABLE_COUNT + 1, "22 grounds and the nets");

// Indexed by pitch type 0..9. Type 9 takes its textures from the folder "normal2" rather than its
// own name.
const char* const kPitchNames[] = {"damp",   "green", "normal", "hard", "dusty",
                                   "hardwi", "dry",   "drywi",  "wet",  "norm2"};
// The number of wear stages of each pitch type, on the same indices as kPitchNames.
// LoadPitchWearTexture accepts stages 1 up to this count; for example, type 1 allows stages 1 to
// 4.
const int kWearStages[] = {13, 4, 7, 13, 13, 13, 7, 7, 7, 7};
// Indexed by sky 0..SKY_COUNT-1 in LoadSkyTextures.
const char* const kSkies[SKY_COUNT] = {"cloudy_1", "cloudy_2", "cloudy_3", "Night_1",  "Night_2", "Grey_1",
                                       "Grey_2",   "Ovrcst1",  "Ovrcst2",  "Ovrcst3",  "Blue_1",  "Blue_2",
                                       "Blue_3",   "sunset_1", "sunset_2", "sunset_3", "sunset_4"};

constexpr int kVideoScreenMode = MMODE_VIDEO_SCREEN;
constexpr int kStaticBoard = 8192;

// Handles of the loaded texture sets (-1 none).
struct SetHandles {
  // Each texture-set handle starts at -1. Each loader frees its old handle through free_handle
  // before storing a new one.
  int stadium = -1, video = -1, horizon = -1, pitch = -1, floodlights = -1, misc = -1, sky = -1, board = -1;
};
SetHandles s_sets;
// The code of the last stadium loaded, or -1 before any. load_horizon_model and
// engine_load_floodlights look the ground up through it, so it is set before their calls.
int s_ground = -1;

struct ModelDesc {
  // Used both as the model slot and as the object index that gets bound to that slot.
  int slot;
  int set_id;
  int first_texture;
  const char* model;
  const char* textures; // null: none
  int type;
};

// The handle is reset to -1 after texture_free_set, so the slot never keeps a freed handle.
void free_handle(int& handle) {
  texture_free_set(handle);
  handle = -1;
}

// The slot is unloaded first, so a reload replaces the old model. A failed model load only sets
// -1; the textures, binding and transform still go ahead. A failed bind returns -3 and a failed
// transform returns -4, and either overrides that -1.
int load_model_desc(GameObject* const game, const ModelDesc& desc, int* const handle) {
  engine_unload_model(game, desc.slot);
  int result = 0;
  if (engine_load_model(game, desc.slot, desc.first_texture, desc.model, desc.type) != 0) {
    trace("load_model_desc: failed to load %s", desc.model);
    result = -1;
  }
  // Textures load only when both a file and a handle are given. Descriptors passed with a null
  // handle draw from a set loaded elsewhere.
  if (desc.textures != nullptr && handle != nullptr) {
    free_handle(*handle);
    *handle = texture_load_set(desc.set_id, 0, desc.first_texture, desc.textures);
  }
  if (engine_bind_object(game, desc.slot, desc.slot) != 0) return -3;
  if (engine_set_object_transform(game, desc.slot, 0, 0, 0, 0, 0, 0) != 0) return -4;
  return result;
}

std::string lower(const char* const text) {
  std::string out = text;
  // Each character is converted through unsigned char, as std::tolower requires for values outside
  // the signed range.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string stadium_path(const GroundInfo& ground, const char* const file) {
  // For example, folder "Perth" and "video.x" give models\stadiums\Perth\video.x.
  return std::string("models\\stadiums\\") + ground.folder + "\\" + file;
}

// Sets only x and z; height and angles stay 0.
void place(GameObject* const game, const int object, const float x, const float z) {
  engine_set_object_transform(game, object, x, 0, z, 0, 0, 0);
}

int load_horizon(GameObject* const game, const GroundInfo& ground, const int night) {
  // The night files are chosen only at night on a ground with floodlights. Grounds 15 and 21 then
  // take night.bts as the model.
  const bool lit = night && ground.floodlights;
  std::string model = stadium_path(ground, lit ? "night.x" : "horizon.x");
  if (lit && (ground.code == 15 || ground.code == 21)) model = stadium_path(ground, "night.bts");
  const std::string textures = stadium_path(ground, lit ? "night.tex" : "horizon.tex");
  // The nets always take horizon.x. The nets entry has no floodlights, so its textures are the
  // daytime ones as well.
  if (ground.code == GROUND_NETS) model = stadium_path(ground, "horizon.x");
  const ModelDesc desc{INDEX_HORIZON,    18,           TEXTURE_SLOT_HORIZON, model.c_str(),
                       textures.c_str(), MMODE_HORIZON};
  return load_model_desc(game, desc, &s_sets.horizon);
}

} // namespace

// A linear scan that returns null for a code not in the table, such as the -1 held before any
// stadium is loaded.
const GroundInfo* ground_info(const int code) {
  for (const GroundInfo& ground : kGrounds)
    if (ground.code == code) return &ground;
  return nullptr;
}

void ground_model_path(const GroundInfo& ground, char* const out, const int size) {
  // Ground 21 takes sharjah_shape2.x; any other takes its folder name lower-cased plus ".x". For
  // example, "Perth" gives models\stadiums\Perth\perth.x. The output is truncated to size.
  const std::string name = ground.code == 21 ? std::string("sharjah_shape2.x") : lower(ground.folder) + ".x";
  std::snprintf(out, static_cast<size_t>(size), "%s", stadium_path(ground, name.c_str()).c_str());
}

// Returns 0 for a type outside 0..9.
int pitch_wear_stages(const int type) { return type >= 0 && type < 10 ? kWearStages[type] : 0; }

int load_stadium_models(GameObject* const game, GroundLoaderState* const loader, const int code) {
  // done is cleared first, so an unknown code or a failed video-screen load leaves it 0. The
  // function returns 1 either way, and success is reported only through done.
  if (loader != nullptr) loader->done = 0;
  const GroundInfo* const ground = ground_info(code);
  if (ground == nullptr) return 1;
  int result;
  if (code == GROUND_NETS) {
    const ModelDesc main{
        INDEX_STADIUM, 0, 0, "models\\stadiums\\nets\\new\\netsb.x", "models\\stadiums\\nets\\nets.tex",
        ground->type};
    const ModelDesc second{INDEX_VIDEO_SCREEN,
                           0,
                           2950,
                           "models\\stadiums\\nets\\new\\netsa.x",
                           "models\\stadiums\\nets\\mesh.tex",
                           ground->type};
    // The stadium's own result is not kept; only the video-screen load decides success.
    load_model_desc(game, main, &s_sets.stadium);
    s_ground = code;
    load_horizon(game, *ground, 0);
    result = load_model_desc(game, second, &s_sets.video);
    // The alpha meshes are added after both main models have loaded, as extra parts of those
    // slots.
    engine_add_model_part(game, INDEX_STADIUM, "models\\stadiums\\nets\\new\\netsb_alpha.x");
    engine_add_model_part(game, INDEX_VIDEO_SCREEN, "models\\stadiums\\nets\\new\\netsa_alpha.x");
    Engine& engine = game->engine;
    SetModelPartAlpha(&engine.models[INDEX_STADIUM].parts, 0, 0);
    SetModelPartAlpha(&engine.models[INDEX_VIDEO_SCREEN].parts, 1, 0);
  } else {
    const std::string dir = ground->folder;
    const std::string low = lower(ground->folder);
    char model[160];
    ground_model_path(*ground, model, sizeof model);
    const std::string textures = stadium_path(*ground, (low + ".tex").c_str());
    const ModelDesc main{INDEX_STADIUM, 0, 0, model, textures.c_str(), ground->type};
    load_model_desc(game, main, &s_sets.stadium);
    s_ground = code;
    load_horizon(game, *ground, 0);
    const std::string alpha = stadium_path(*ground, (low + "_alpha.x").c_str());
    // Ground 9 gets its alpha part before the video screen loads, while other grounds get theirs
    // after. Ground 21 instead takes two further shape meshes and no alpha part.
    if (code == 9) engine_add_model_part(game, INDEX_STADIUM, alpha.c_str());
    std::string video = stadium_path(*ground, "video.x");
    // Ground 19 borrows the Lords video mesh; grounds 17 and 12 use video.bts.
    if (code == 19) video = "models\\stadiums\\Lords\\video.x";
    if (code == 17 || code == 12) video = stadium_path(*ground, "video.bts");
    const ModelDesc screen{
        INDEX_VIDEO_SCREEN, 0, TEXTURE_SLOT_VIDEO_SCREEN, video.c_str(), "models\\stadiums\\video.tex",
        kVideoScreenMode};
    result = load_model_desc(game, screen, &s_sets.video);
    if (code == 21) {
      engine_add_model_part(game, INDEX_STADIUM, stadium_path(*ground, "sharjah_shape1.x").c_str());
      engine_add_model_part(game, INDEX_STADIUM, stadium_path(*ground, "sharjah_shape3.x").c_str());
    } else if (code != 9) {
      engine_add_model_part(game, INDEX_STADIUM, alpha.c_str());
    }
    LoadStadiumBTS(&game->engine.models[INDEX_STADIUM],
                   stadium_path(*ground, (low + ".bts").c_str()).c_str());
  }
  // Only after a successful load are the floodlights reloaded and the light mode set from the
  // global sky.
  if (result == 0) {
    if (loader != nullptr) {
      loader->ground = code;
      loader->done = 1;
    }
    engine_load_floodlights(game);
    floodlights_on = g.sky == SKY_NIGHT ? 1 : 0;
    game->engine.lights.light_mode = floodlights_on;
  }
  return 1;
}

int load_horizon_model(const int night) {
  // With no stadium loaded this returns 0 without loading anything.
  const GroundInfo* const ground = ground_info(s_ground);
  if (ground == nullptr) return 0;
  return load_horizon(theGAME(), *ground, night);
}

int engine_load_floodlights(GameObject* const game) {
  free_handle(s_sets.floodlights);
  Engine& engine = game->engine;
  // The tower object's model is cleared first, so a ground without floodlights, or a failed load,
  // draws no towers.
  if (CObject* const towers = cobject_raw(INDEX_FLOODLIGHTS)) towers->model = nullptr;
  CObject* const stadium = cobject_raw(INDEX_STADIUM);
  if (stadium == nullptr || stadium->model == nullptr) {
    trace("#################################################################\n"
          "Error: engine->cobject[INDEX_STADIUM].model=NULL!\n");
    return -1;
  }
  const GroundInfo* const ground = ground_info(s_ground);
  // Returns 0 both when the ground has no floodlights and after loading; only a missing stadium
  // gives -1.
  if (ground == nullptr || !ground->floodlights || engine.model_count <= INDEX_FLOODLIGHTS) return 0;
  const std::string model = stadium_path(*ground, "lights.x");
  const ModelDesc desc{
      INDEX_FLOODLIGHTS, 250, TEXTURE_SLOT_FLOODLIGHTS, model.c_str(), "models\\stadiums\\lights.tex",
      MMODE_FLOODLIGHTS};
  load_model_desc(game, desc, &s_sets.floodlights);
  return 0;
}

int load_pitch_model(GameObject* const game, GroundLoaderState*, const int pitch) {
  // Pitch types run 0..PITCH_PRACTICE; the loader argument is unused.
  if (pitch < 0 || pitch > PITCH_PRACTICE) return -1;
  std::string model, textures;
  if (pitch == PITCH_PRACTICE) {
    model = "models\\pitch\\practice\\pitch.x";
    textures = "gfx\\pitch\\matting.tex";
  } else {
    // For example, pitch 2 gives models\pitch\normal\pitchlo.x with gfx\pitch\normal\normal01.tex,
    // and pitch 9 gives gfx\pitch\normal2\norm201.tex.
    const std::string name = kPitchNames[pitch];
    const std::string folder = pitch == 9 ? "normal2" : name;
    model = "models\\pitch\\" + name + "\\pitchlo.x";
    textures = "gfx\\pitch\\" + folder + "\\" + name + "01.tex";
  }
  const ModelDesc desc{INDEX_PITCH, 8, TEXTURE_SLOT_PITCH, model.c_str(), textures.c_str(), MMODE_PITCH};
  return load_model_desc(game, desc, &s_sets.pitch) == 0 ? 0 : -1;
}

int LoadPitchWearTexture(GameObject* const game, const int type, const int stage) {
  // A stage past the type's count names a file that does not exist.
  if (type < 0 || type >= 10 || stage < 1 || stage > kWearStages[type]) return 1;
  const std::string name = kPitchNames[type];
  const std::string folder = type == 9 ? "normal2" : name;
  char file[96];
  // For example, type 1 at stage 3 gives gfx\pitch\green\green03.tex, which replaces the pitch set
  // in place of the stage-1 textures.
  std::snprintf(file, sizeof file, "gfx\\pitch\\%s\\%s%02d.tex", folder.c_str(), name.c_str(), stage);
  free_handle(s_sets.pitch);
  s_sets.pitch = texture_load_set(8, 0, TEXTURE_SLOT_PITCH, file);
  game->venue.pitch_wear_stage = stage;
  // Returns 1 whether the arguments were rejected or the set was loaded.
  return 1;
}

int LoadSkyTextures(GameObject* const game, const int sky) {
  if (sky < 0 || sky >= SKY_COUNT) {
    trace("[GAME] Attempted load of invalid sky #%d.\n", sky);
    return -1;
  }
  free_handle(s_sets.sky);
  char file[64];
  std::snprintf(file, sizeof file, "models\\sky\\%s.tex", kSkies[sky]);
  // The sky index is recorded only after a valid load; an invalid sky leaves the previous set in
  // place.
  s_sets.sky = texture_load_set(16, 0, TEXTURE_SLOT_SKY, file);
  game->venue.sky_index = sky;
  return 0;
}

int stadium_load_sky(GameObject* const game, GroundLoaderState*, const int sky) {
  // Returns 0 even when the sky was rejected.
  LoadSkyTextures(game, sky);
  return 0;
}

int stadium_default_view(GameObject* const game, GroundLoaderState* const loader) {
  if (CEngineCamera* const camera = game->engine.camera) {
    camera->SetPosition(0, 100, 0);
    camera->SetAngles(0, -0.04f, 0);
  }
  // The light preset is flagged and then applied once, before the loader is marked done.
  PresetRequest& light = game->camera_view.light_preset;
  light.requested = 1;
  ApplyLightPresetOnce(&light);
  if (loader != nullptr) loader->done = 1;
  return 1;
}

int stadium_load_nothing(GameObject*, GroundLoaderState*) { return 1; }

int LoadStumpModels(GameObject* const game) {
  // Detail setting 2 selects the lighter "l" stump meshes.
  const bool light = FE_SETTINGS.resdetail == 2;
  for (const int slot : {INDEX_STUMPS_NEAR, INDEX_STUMPS_FAR}) {
    engine_unload_model(game, slot);
    engine_load_model(game, slot, TEXTURE_SLOT_MISC,
                      light ? "models\\stumps\\lstumps1.x" : "models\\stumps\\stumps1.x", MMODE_STUMPS);
    // Each stump slot gets stumps1 as its model and parts 2 to 5 added to it, five meshes in all.
    for (int part = 2; part <= 5; ++part) {
      char file[48];
      std::snprintf(file, sizeof file, "models\\stumps\\%sstumps%d.x", light ? "l" : "", part);
      engine_add_model_part(game, slot, file);
    }
    engine_bind_object(game, slot, slot);
    InitStumpParts(&game->engine.models[slot]);
  }
  // The two sets stand at z = 117 and z = -117 on the centre line.
  place(game, INDEX_STUMPS_NEAR, 0, 117.0f);
  place(game, INDEX_STUMPS_FAR, 0, -117.0f);
  return 0;
}

void mirror_stadium(GameObject*) {
  // Half a turn about the vertical: the stands, the screens and the
  // floodlight towers (when the ground has them) face the other end, and the
  // boxes of their runs of faces with them.
  for (const int object : {INDEX_STADIUM, INDEX_VIDEO_SCREEN, INDEX_FLOODLIGHTS}) {
    CObject* const record = cobject_raw(object);
    // Only objects with a loaded model are turned, so a ground without towers skips that slot.
    if (record != nullptr && record->model != nullptr && record->model->mmode != 0)
      mirror_model(&record->model->parts);
  }
}

void start_at_first_end(GameObject* const game) {
  game->venue.end_request = 0;
  game->match_display.ends_swapped = 0;
  LightRig& lights = game->engine.lights;
  lights.ends = LIGHT_ENDS_UNCHANGED;
  lights_rebuild(&lights);
  // The pitch, the horizon and the rope load unturned; the sky stays loaded.
  engine_set_object_transform(game, INDEX_SKY, 0, 0, 0, 0, 0, 0);
}

int LoadMiscModels(GameObject* const game, const int marking) {
  // The marking must be 0..2; it selects one of the three misc texture sets.
  if (marking < 0 || marking > 2) {
    trace("[GAME] Attempted load of invalid misc #%d.\n", marking);
    return -1;
  }
  const ModelDesc models[] = {
      {INDEX_CURSOR_2, 0, TEXTURE_SLOT_MISC, "models\\Cursor\\cursor.x", nullptr, MMODE_CURSOR},
      {INDEX_CURSOR_3, 0, TEXTURE_SLOT_MISC, "models\\Cursor\\cursor.x", nullptr, MMODE_CURSOR},
      {INDEX_ROPE, 0, TEXTURE_SLOT_MISC, "models\\rope\\rope.x", nullptr, MMODE_ROPE},
      {INDEX_BRACKET, 0, TEXTURE_SLOT_MISC, "models\\Cursor\\bracket.x", nullptr, MMODE_CURSOR},
      {INDEX_ARROW, 0, TEXTURE_SLOT_MISC, "models\\Cursor\\arrow.x", nullptr, MMODE_CURSOR},
  };
  // These models carry no textures of their own. They draw from the misc set, which is reloaded
  // just after.
  for (const ModelDesc& desc : models) load_model_desc(game, desc, nullptr);
  start_at_first_end(game);
  static const char* const kSets[3] = {"models\\02\\tex02.tex", "models\\02a\\tex02a.tex",
                                       "models\\02b\\tex02b.tex"};
  free_handle(s_sets.misc);
  s_sets.misc = texture_load_set(17, 0, TEXTURE_SLOT_MISC, kSets[marking]);
  return 0;
}

void UnloadMiscModels(GameObject* const game) {
  free_handle(s_sets.misc);
  for (const int slot : {INDEX_CURSOR_2, INDEX_CURSOR_3, INDEX_ROPE, INDEX_BRACKET, INDEX_ARROW})
    engine_unload_model(game, slot);
}

int LoadThirdUmpireBoard(GameObject* const game, const int state) {
  const char* textures = nullptr;
  int set = 0, first = 0;
  // Only states 30, 31 and 32 are accepted. Any other returns -1 before anything loads.
  switch (state) {
  case 30:
    set = 167, first = TEXTURE_SLOT_LAMP_OFF, textures = "models\\thirdump\\UmpOff\\off.tex";
    break;
  case 31:
    set = 166, first = TEXTURE_SLOT_LAMP_RED, textures = "models\\thirdump\\UmpRed\\red.tex";
    break;
  case 32:
    set = 168, first = TEXTURE_SLOT_LAMP_GREEN, textures = "models\\thirdump\\UmpGreen\\green.tex";
    break;
  default:
    return -1;
  }
  const ModelDesc desc{INDEX_THIRD_UMPIRE, 0, TEXTURE_SLOT_LAMP_OFF, "models\\thirdump\\thirdump.x", nullptr,
                       kStaticBoard};
  // The board takes TEXTURE_SLOT_LAMP_OFF as its first texture whatever the state, and is set at x
  // = 36.8.
  load_model_desc(game, desc, nullptr);
  engine_set_object_transform(game, INDEX_THIRD_UMPIRE, 36.8f, 0, 0, 0, 0, 0);
  // The handle of this set is not kept in s_sets.
  texture_load_set(set, 0, first, textures);
  return 0;
}

void UnloadThirdUmpireBoard(GameObject* const game) { engine_unload_model(game, INDEX_THIRD_UMPIRE); }

int LoadPlayerModels(GameObject* const game, const int object) {
  struct Row {
    int object;
    const char* prefix;
    int type;
    int first_texture;
    const char* skeleton;
  };
  static const Row kRows[] = {
      {3, "bm", MMODE_BATSMAN, TEXTURE_SLOT_BATTING_KIT, "skeletons\\skeleton.bvh"},
      {5, "bl", MMODE_BOWLER, TEXTURE_SLOT_FIELDING_KIT, "skeletons\\skeleton.bvh"},
      {6, "fd", MMODE_FIELDER, TEXTURE_SLOT_FIELDING_KIT, "skeletons\\skeleton.bvh"},
      {15, "kp", MMODE_KEEPER, TEXTURE_SLOT_FIELDING_KIT, "skeletons\\skeleton.bvh"},
      {24, "um", MMODE_UMPIRE, TEXTURE_SLOT_UMPIRE_KIT, "skeletons\\skeleton_x.bvh"},
  };
  static const char* const kSizes[3][4] = {
      {"8k", "4k", "2k", "1k"}, {"4k", "2k", "1k", "1k"}, {"1k", "1k", "1k", "1k"}};
  int shared = -1;
  // Object 4 shares model slot 3, objects 7 to 14 share slot 6, and object 25 shares slot 24. They
  // are only bound and placed, and no meshes load for them.
  if (object == 4) shared = 3;
  if (object >= 7 && object <= 14) shared = 6;
  if (object == 25) shared = 24;
  if (shared >= 0) {
    engine_bind_object(game, object, shared);
    return engine_set_object_transform(game, object, 0, 0, 0, 0, 0, 0) == 0 ? 0 : -1;
  }
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (r.object == object) row = &r;
  // Only objects 3, 5, 6, 15 and 24 have rows of their own; any other unshared object gives -1.
  if (row == nullptr) {
    trace("[GAME] Attempted load of invalid player #%d.\n", object);
    return -1;
  }
  const int detail = FE_SETTINGS.resdetail;
  // A detail setting above 2 loads no meshes, but the object is still bound below. For example,
  // detail 1 for the bowler loads bl4k, bl2k, bl1k and bl1k as the four levels.
  if (detail <= 2) {
    char files[4][48];
    const char* meshes[4];
    const char* skeletons[4];
    for (int l = 0; l < 4; ++l) {
      std::snprintf(files[l], sizeof files[l], "models\\players\\%s%s.x", row->prefix, kSizes[detail][l]);
      meshes[l] = files[l];
      skeletons[l] = row->skeleton;
    }
    engine_load_player_models(game, object, row->first_texture, skeletons, meshes, row->type);
  }
  if (object == 3) LoadBattingKitTexture(game, 6, KIT_UNIFORMS);
  // Loading the bowler also loads the fielding kit and the cursor model.
  if (object == 5) {
    LoadFieldingKit(game, 10, KIT_UNIFORMS);
    const ModelDesc cursor{INDEX_CURSOR, 0,           TEXTURE_SLOT_MISC, "models\\Cursor\\cursor.x",
                           nullptr,      MMODE_CURSOR};
    load_model_desc(game, cursor, nullptr);
  }
  engine_bind_object(game, object, object);
  engine_set_object_transform(game, object, 0, 0, 0, 0, 0, 0);
  return 0;
}

// The shared models of the whole run, after the engine starts.
void load_shared_models(GameObject* const game) {
  const ModelDesc models[] = {
      {INDEX_SKY, 0, TEXTURE_SLOT_SKY, "models\\sky\\sky.x", nullptr, MMODE_SKY},
      {INDEX_BALL, 0, TEXTURE_SLOT_MISC, "models\\ball\\ball.x", nullptr, MMODE_BALL},
      {INDEX_BAT_1, 0, TEXTURE_SLOT_MISC, "models\\bat\\bat.x", nullptr, MMODE_BAT},
      {INDEX_BAT_2, 0, TEXTURE_SLOT_MISC, "models\\bat\\bat.x", nullptr, MMODE_BAT},
  };
  // Sky, ball and both bats load before the stumps, and ResetPlayerAppearance comes last.
  for (const ModelDesc& desc : models) load_model_desc(game, desc, nullptr);
  engine_set_object_transform(game, INDEX_BALL, 0, 0.00463f, 0, 0, 0, 0);
  LoadStumpModels(game);
  ResetPlayerAppearance();
}
