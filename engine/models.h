// Loading and freeing model slots: skinned players from the program's own
// binary meshes (CUSTOMXFILE, SHADOWXFILE), static parts from text .x meshes
// completed by .bts geometry, the conversion from the authoring axes, the
// stumps' rigid parts and mirroring for a change of ends.  Every count and
// index of a file is checked before use; a damaged file is refused whole and
// the slot keeps nothing of it.
#pragma once

#include "engine/model.h"

#include <cstdint>

struct GameObject;

inline constexpr float PLAYER_MESH_SCALE = 0.26f; // player and bat files to world units
inline constexpr int PLAYER_BONE_REGISTERS = 72;  // 24 bones, three registers each

// Failure codes of the player loaders beyond those the slot operations give.
enum ModelLoadError : int {
  MODEL_ERROR_OPEN = -1,    // the file cannot be read
  MODEL_ERROR_MAGIC = -2,   // neither magic
  MODEL_ERROR_BUFFERS = -3, // the device refused a buffer
  MODEL_ERROR_DAMAGED = -4, // counts, indices, subsets, bones or texture ids out of range, or truncated
  MODEL_ERROR_NO_DEVICE = -5,
};

int LoadModel(cmodel* model, int type, const char* file); // 0, or the loader's error
int LoadSkinnedModel(cmodel* model, const char* file);    // a name without ".x" loads nothing: 0
int LoadD3DXPlayer(cmodel* model, const char* file);      // 0, or a ModelLoadError
// The rest of a player file (after the magic) from memory into the current level.
int LoadCustomXData(cmodel* model, const uint8_t* data, uint32_t size);
int LoadShadowXData(cmodel* model, const uint8_t* data, uint32_t size);
int LoadStaticModel(cmodel* model, const char* file); // 0, or -1
int AddModelPart(cmodel* model, const char* file);    // 0, or -1
void SetModelPartAlpha(ModelPartList* list, int part, int flag);
int LoadCXModel(ModelPart* part, const char* file, int type);              // 0, or -1
int LoadStadiumBTS(cmodel* model, const char* file);                       // 0, or -1 (nothing applied)
int LoadStadiumBTSData(cmodel* model, const uint8_t* data, uint32_t size); // 0, or -1
int UnloadModel(cmodel* model);
void FreeModelParts(ModelPartList* list);
void FreeSkinnedLevel(SkinnedLevel* level);
void InitStumpParts(cmodel* model);
void mirror_model(ModelPartList* list);

int engine_load_model(GameObject* game, int slot, int first_texture, const char* file, int type);
int engine_add_model_part(GameObject* game, int slot, const char* file);
// Levels 0..3: a skeleton entry and a mesh file each.
int engine_load_player_models(GameObject* game, int slot, int first_texture, const char* const skeletons[4],
                              const char* const meshes[4], int type);
int engine_free_player_model(GameObject* game, int slot);
int engine_unload_model(GameObject* game, int slot);
