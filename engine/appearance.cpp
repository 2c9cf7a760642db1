// Player appearance: kits, faces, numbers and skins, and the texture swap
// while a player is drawn.
#include "engine/appearance.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "engine/textures.h"
#include "match/game_state.h"
#include "match/teams.h"

#include <cstdio>

namespace {

// The 13 cache cells match the 13 drawn-player indices, 0 to 12, that drawn_player_of yields.
constexpr int kTeams = 20;
constexpr int kCacheCells = 13;
// A team sheet is read from one staging slot per squad position, so positions run from 0 to 19.
constexpr int kStagingSlots = 20;
constexpr int kBattingKitSet = 20;
constexpr int kFieldingKitSet = 40;
constexpr int kUmpireKitSet = 135;

// This table is indexed by team number, and kFaceSheets uses the same order.
const char* const kTeamFolders[kTeams] = {"australi", "bangldsh", "england", "india",    "kenya",
                                          "nzealand", "pakistan", "safrica", "scotland", "srilanka",
                                          "windies",  "zimbabwe", "allstar", "ATeng",    "ATaus",
                                          "ATnzl",    "ATsaf",    "alltime", "ATwin",    "tarrowby"};
const char* const kFaceSheets[kTeams] = {"Aus", "Ban", "Eng", "Ind", "Ken", "Nzl", "Pak",
                                         "Saf", "Sco", "Srl", "Win", "Zim", "ASS", "ATE",
                                         "ATA", "ANZ", "ASA", "AWD", "AWI", "TRB"};

// There is one cell per face or number texture slot. It records the player whose texture the slot
// holds (-1 for none) and whether the current update may reuse it.
struct CacheEntry {
  int32_t squad_position;
  int32_t team;
  int32_t free;
};

// Cell k stands for texture slot TEXTURE_SLOT_FACES + k or TEXTURE_SLOT_NUMBERS + k.
// Zero-initialised cells look like squad 0 of team 0, so ResetPlayerAppearance must run before the
// first update.
CacheEntry s_faces[kCacheCells];
CacheEntry s_numbers[kCacheCells];
PlayerTextureSlots s_slots[DRAWN_PLAYERS];
// This is the index into s_slots that RemapPlayerTextureId reads; SetDrawnPlayer sets it.
int s_drawn = 0;
// These are the teams last asked for, kept even when no set was loaded, and KitTeamsChanged
// compares against them. A set handle of -1 means no set.
int s_battingKitTeam = -1;
int s_fieldingKitTeam = -1;
int s_battingSet = -1;
int s_fieldingSet = -1;
int s_umpireSet = -1;

void free_set(int& handle) {
  texture_free_set(handle);
  handle = -1;
}

// The default team is tested before the range check. Callers treat a result above 0 as a loaded
// sheet.
int load_face_sheet(const int team) {
  char name[64];
  if (team == APPEARANCE_TEAM_DEFAULT) {
    std::snprintf(name, sizeof name, "gfx\\faces\\Default.tex");
  } else if (team >= 0 && team < kTeams) {
    std::snprintf(name, sizeof name, "gfx\\faces\\%sfaces.tex", kFaceSheets[team]);
  } else {
    trace("UNKNOWN TEAM %d\n ", team);
    return -1;
  }
  return texture_loadTEX(TEXTURE_SLOT_STAGING, name, texture_get_format_mode());
}

int load_number_sheet(const int team) {
  char name[64];
  if (team == APPEARANCE_TEAM_DEFAULT) {
    std::snprintf(name, sizeof name, "gfx\\uniforms\\practice\\numbers.tex");
  } else if (team >= 0 && team < kTeams) {
    std::snprintf(name, sizeof name, "gfx\\uniforms\\%s\\numbers.tex", kTeamFolders[team]);
  } else {
    trace("UNKNOWN TEAM %d\n ", team);
    return -1;
  }
  return texture_loadTEX(TEXTURE_SLOT_STAGING, name, texture_get_format_mode());
}

int copy_into(CacheEntry* const cache, const int first, const int squad_position, const int team,
              const int slot) {
  // Example: slot first + 3 and squad 7 copy staging slot 7 into that slot and record {7, team, in
  // use} in cell 3. A slot outside the 13 cells or a position outside 0..19 returns -1 and copies
  // nothing.
  if (slot < first || slot >= first + kCacheCells || squad_position < 0 || squad_position >= kStagingSlots)
    return -1;
  texture_copy(slot, TEXTURE_SLOT_STAGING + squad_position);
  cache[slot - first] = {squad_position, team, 0};
  return 0;
}

// Who a drawn player is: his squad position and team, and his skin slot.
struct DrawnPlayer {
  int squad_position; // -1: nobody
  int team;
  int skin;
};

DrawnPlayer batting_player(const BattingCardEntry* const card) {
  if (card == nullptr) return {-1, -1, -1};
  return {card->squad_index, batting_team, match_skin_slot(resolve_player_ref(card->player_ref)->skin_tone)};
}

DrawnPlayer fielding_player(const GameObject* const game, const int object) {
  // The first placement for this object that has a card decides; if there is none, the result is
  // nobody.
  for (const FieldPlacement& place : game->placements)
    if (place.object == object && place.card != nullptr)
      return {place.card->squad_index, bowling_team,
              match_skin_slot(resolve_player_ref(place.card->player_ref)->skin_tone)};
  return {-1, -1, -1};
}

// Finding a player's cell also claims it, so free_cell cannot hand it out again in the same
// update.
int find_cell(CacheEntry* const cache, const DrawnPlayer& who) {
  for (int k = 0; k < kCacheCells; ++k)
    if (cache[k].squad_position == who.squad_position && cache[k].team == who.team) {
      cache[k].free = 0;
      return k;
    }
  return -1;
}

int free_cell(const CacheEntry* const cache) {
  // The result is -1 when every cell is claimed, and that player then stays without the texture.
  for (int k = 0; k < kCacheCells; ++k)
    if (cache[k].free) return k;
  return -1;
}

// Looks every drawn player up in the caches; true when one of `first`..`last` lacks a face or number.
bool look_up(const DrawnPlayer* const who, const int first, const int last) {
  bool missing = false;
  for (int drawn = 0; drawn < DRAWN_PLAYERS; ++drawn) {
    PlayerTextureSlots& slots = s_slots[drawn];
    if (who[drawn].squad_position < 0) {
      slots = {-1, -1, -1};
      continue;
    }
    const int face = find_cell(s_faces, who[drawn]);
    const int number = find_cell(s_numbers, who[drawn]);
    slots = {face >= 0 ? TEXTURE_SLOT_FACES + face : -1, number >= 0 ? TEXTURE_SLOT_NUMBERS + number : -1,
             who[drawn].skin};
    // Every drawn player's slots are refreshed, but only players in first..last count as missing.
    if (drawn >= first && drawn <= last && (face < 0 || number < 0)) missing = true;
  }
  return missing;
}

// The missing faces and numbers of drawn players `first`..`last` (all of one team) from its sheets.
void fill_missing(const DrawnPlayer* const who, const int first, const int last, const int team) {
  // look_up must run first, because it fills s_slots and claims the cached cells. Faces are copied
  // out of staging before the number sheet is loaded into the same staging slot.
  if (load_face_sheet(team) > 0)
    for (int drawn = first; drawn <= last; ++drawn) {
      if (who[drawn].squad_position < 0 || s_slots[drawn].face >= 0) continue;
      const int cell = free_cell(s_faces);
      if (cell >= 0) copyface(who[drawn].squad_position, team, TEXTURE_SLOT_FACES + cell);
    }
  if (load_number_sheet(team) > 0)
    for (int drawn = first; drawn <= last; ++drawn) {
      if (who[drawn].squad_position < 0 || s_slots[drawn].number >= 0) continue;
      const int cell = free_cell(s_numbers);
      if (cell >= 0) copynumber(who[drawn].squad_position, team, TEXTURE_SLOT_NUMBERS + cell);
    }
}

} // namespace

const char* kit_team_folder(const int team) {
  return team >= 0 && team < kTeams ? kTeamFolders[team] : nullptr;
}

const char* kit_style_folder(const int style) {
  switch (style) {
  case KIT_WHITES:
    return "gfx\\white";
  case KIT_UNIFORMS:
    return "gfx\\uniforms";
  case KIT_SWEATERS:
    return "gfx\\sweater";
  default:
    return nullptr;
  }
}

int LoadBattingKitTexture(GameObject*, const int team, const int style) {
  s_battingKitTeam = team;
  // The old set is freed before style and team are checked, so an unknown one leaves no batting
  // kit; the result is 0 either way.
  free_set(s_battingSet);
  const char* const folder = kit_style_folder(style);
  if (folder == nullptr || kit_team_folder(team) == nullptr) return 0;
  char name[96];
  std::snprintf(name, sizeof name, "%s\\%s\\batsman.tex", folder, kit_team_folder(team));
  s_battingSet = texture_load_set(kBattingKitSet, 0, TEXTURE_SLOT_BATTING_KIT, name);
  return 0;
}

int LoadFieldingKitTexture(GameObject*, const int team, const int set_id, const int first_slot,
                           const int style) {
  s_fieldingKitTeam = team;
  free_set(s_fieldingSet);
  const char* const folder = kit_style_folder(style);
  if (folder == nullptr || kit_team_folder(team) == nullptr) return 0;
  char name[96];
  std::snprintf(name, sizeof name, "%s\\%s\\bowler.tex", folder, kit_team_folder(team));
  s_fieldingSet = texture_load_set(set_id, 0, first_slot, name);
  return 0;
}

int LoadFieldingKit(GameObject* const game, const int team, const int style) {
  return LoadFieldingKitTexture(game, team, kFieldingKitSet, TEXTURE_SLOT_FIELDING_KIT, style);
}

int LoadUmpireKitTexture(GameObject*, const int style) {
  free_set(s_umpireSet);
  // Whites and sweaters share the white umpire kit; other styles load none.
  const char* name = style == KIT_UNIFORMS                          ? "gfx\\uniforms\\umpire\\umpire.tex"
                     : style == KIT_WHITES || style == KIT_SWEATERS ? "gfx\\white\\umpire\\umpire.tex"
                                                                    : nullptr;
  if (name != nullptr) s_umpireSet = texture_load_set(kUmpireKitSet, 0, TEXTURE_SLOT_UMPIRE_KIT, name);
  return 0;
}

void ReleaseKitTextures(GameObject*) {
  free_set(s_battingSet);
  free_set(s_fieldingSet);
  free_set(s_umpireSet);
}

void ResetPlayerAppearance() {
  for (int i = 0; i < kCacheCells; ++i) {
    s_faces[i] = {-1, -1, 1};
    s_numbers[i] = {-1, -1, 1};
  }
  for (PlayerTextureSlots& slots : s_slots) slots = {-1, -1, -1};
  // The skin sheet's first three staging textures become the three skin slots.
  if (texture_loadTEX(TEXTURE_SLOT_STAGING, "gfx\\player\\skin.tex", texture_get_format_mode()) > 0)
    for (int i = 0; i < 3; ++i) texture_copy(TEXTURE_SLOT_SKINS + i, TEXTURE_SLOT_STAGING + i);
}

int drawn_player_of(const int object) {
  // Objects 3, 4, 5 and 15 map to drawn players 0, 1, 2 and 3, and objects 6..14 map to 4..12. Any
  // other object gives -1.
  if (object == 3) return 0;
  if (object == 4) return 1;
  if (object == 5) return 2;
  if (object == 15) return 3;
  if (object >= 6 && object <= 14) return object - 2;
  return -1;
}

void SetDrawnPlayer(const int object) {
  // An unknown object keeps the previous drawn player.
  if (const int drawn = drawn_player_of(object); drawn >= 0) s_drawn = drawn;
}

PlayerTextureSlots* player_texture_slots(const int drawn) {
  return drawn >= 0 && drawn < DRAWN_PLAYERS ? &s_slots[drawn] : nullptr;
}

int RemapPlayerTextureId(const int slot) {
  // s_drawn must be set first. Example: with drawn player 4, slot 400 returns s_slots[4].face,
  // which may be -1. The number is swapped in only for coloured kits.
  const PlayerTextureSlots& entry = s_slots[s_drawn];
  if (slot == 300 || slot == 400) return entry.face;
  if (slot == 301 || slot == 401) return g.kit_style == KIT_COLOURED ? entry.number : slot;
  if (slot == 302 || slot == 402) return entry.skin;
  return slot;
}

int match_skin_slot(const int skin_tone) {
  // Tone 0 maps to the first skin slot, tone 1 to the third and tone 2 to the second; any other
  // tone gives -1.
  switch (skin_tone) {
  case 0:
    return TEXTURE_SLOT_SKINS;
  case 1:
    return TEXTURE_SLOT_SKINS + 2;
  case 2:
    return TEXTURE_SLOT_SKINS + 1;
  default:
    return -1;
  }
}

int copyface(const int squad_position, const int team, const int face_slot) {
  if (copy_into(s_faces, TEXTURE_SLOT_FACES, squad_position, team, face_slot) != 0) {
    trace("ERROR - copyface(%p,%d,%d)\n", static_cast<void*>(nullptr), squad_position, face_slot);
    return -1;
  }
  return 0;
}

int copynumber(const int squad_position, const int team, const int number_slot) {
  return copy_into(s_numbers, TEXTURE_SLOT_NUMBERS, squad_position, team, number_slot);
}

int BuildPlayerFace(const int object, const int team, const int face, const int number, const int skin_tone) {
  const int skin = skin_tone >= 0 && skin_tone <= 2 ? TEXTURE_SLOT_SKINS + skin_tone : -1;
  // Faces below 20 come from the team's sheet and the rest from the default sheet, so face 23 is
  // default position 3.
  if (face < 20) {
    // Both copies go into cell 0 of their cache, replacing the owner recorded there.
    if (load_face_sheet(team) > 0) copyface(face, team, TEXTURE_SLOT_FACES);
  } else if (load_face_sheet(APPEARANCE_TEAM_DEFAULT) > 0) {
    copyface(face - 20, APPEARANCE_TEAM_DEFAULT, TEXTURE_SLOT_FACES);
  }
  if (load_number_sheet(team) > 0) copynumber(number, team, TEXTURE_SLOT_NUMBERS);
  texture_release_slots(TEXTURE_SLOT_STAGING, kStagingSlots);
  // The drawn player's entry points at cell 0 even if a copy failed, and the skin changes only for
  // tones 0 to 2.
  if (PlayerTextureSlots* const entry = player_texture_slots(drawn_player_of(object))) {
    entry->face = TEXTURE_SLOT_FACES;
    entry->number = TEXTURE_SLOT_NUMBERS;
    if (skin >= 0) entry->skin = skin;
  }
  return 0;
}

int KitTeamsChanged() {
  // The result is 1 when either side's team differs from the team its kit was last loaded for.
  return batting_team != s_battingKitTeam || bowling_team != s_fieldingKitTeam ? 1 : 0;
}

void UpdatePlayerKits(GameObject* const game, const int innings_start) {
  BattingCardEntry* const kept_striker = striker;
  // At the start of an innings, the first card entry stands in as striker for this update; the
  // real striker is restored at the end.
  if (innings_start && current_batting_card != nullptr) striker = &current_batting_card[0];
  // Every cell starts reusable. look_up claims again the cells of players drawn now, and the rest
  // may be overwritten.
  for (int k = 0; k < kCacheCells; ++k) s_faces[k].free = s_numbers[k].free = 1;
  DrawnPlayer who[DRAWN_PLAYERS];
  who[0] = batting_player(striker);
  who[1] = batting_player(non_striker);
  who[2] = fielding_player(game, 5);
  who[3] = fielding_player(game, 15);
  // The order matches drawn_player_of: objects 5 and 15, then objects 6..14 at indices 4..12.
  for (int object = 6; object <= 14; ++object) who[object - 2] = fielding_player(game, object);
  // Each side's sheets are read only when one of its players is not cached.
  bool rebuilt = false;
  // This look-up claims the cached cells of every drawn player, fielders too, so the batting fill
  // cannot overwrite them.
  if (look_up(who, 0, 1)) {
    fill_missing(who, 0, 1, batting_team);
    rebuilt = true;
  }
  // Cells just filled for the batters are marked in use by copy_into, so the fielders' fill cannot
  // take them.
  if (look_up(who, 2, DRAWN_PLAYERS - 1)) {
    fill_missing(who, 2, DRAWN_PLAYERS - 1, bowling_team);
    rebuilt = true;
  }
  // A final pass points s_slots at the newly copied cells.
  if (rebuilt) look_up(who, 0, DRAWN_PLAYERS - 1);
  texture_release_slots(TEXTURE_SLOT_STAGING, kStagingSlots);
  striker = kept_striker;
}
