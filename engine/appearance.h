// Player appearance: the kit texture sets of the two sides and the umpires,
// the face and number caches, the three skin tones, and the swap of a
// model's reserved texture ids (300/400 face, 301/401 number, 302/402 skin)
// for the drawn player's own slots.  Static for the run; reset at start-up
// and before each match.
#pragma once

#include <cstdint>

struct GameObject;

inline constexpr int KIT_WHITES = 1;
inline constexpr int KIT_UNIFORMS = 2;
inline constexpr int KIT_SWEATERS = 3;
inline constexpr int DRAWN_PLAYERS = 13;
inline constexpr int APPEARANCE_TEAM_DEFAULT = 1000; // the default face sheet and practice numbers

struct PlayerTextureSlots {
  int32_t face;   // -1 none
  int32_t number; // -1 none
  int32_t skin;   // -1 none
};

// The kit folders by team index 0..19, and the folder of a style ("gfx\white" ...; null for another).
const char* kit_team_folder(int team);
const char* kit_style_folder(int style);

int LoadBattingKitTexture(GameObject* game, int team, int style);                              // 0
int LoadFieldingKitTexture(GameObject* game, int team, int set_id, int first_slot, int style); // 0
int LoadFieldingKit(GameObject* game, int team, int style);
int LoadUmpireKitTexture(GameObject* game, int style);
void ReleaseKitTextures(GameObject* game);
void ResetPlayerAppearance();
void SetDrawnPlayer(int object);
int RemapPlayerTextureId(int slot);
int copyface(int squad_position, int team, int face_slot);
int copynumber(int squad_position, int team, int number_slot);
// 1 when the current innings' batting or bowling team is not the one whose kit is loaded.
int KitTeamsChanged();
// Faces, numbers and skins of the thirteen drawn players (the batsmen at the
// crease, the bowler, the keeper and the fielders of the game's placements)
// from the caches, copying the missing ones from their sides' sheets; at an
// innings start the first batsman of the card stands in for the striker.
void UpdatePlayerKits(GameObject* game, int innings_start);
// The drawn-player index of an object (3 gives 0, 4 gives 1, 5 gives 2, 15
// gives 3, 6..14 give 4..12), or -1.
int drawn_player_of(int object);
// The entry of a drawn player 0..12 (null outside), for the match and its tools.
PlayerTextureSlots* player_texture_slots(int drawn);
// Skin slot of a match player's skin-tone byte: 0 gives 2246, 1 2248, 2 2247, else -1.
int match_skin_slot(int skin_tone);
