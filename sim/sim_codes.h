// Codes of the simulation that other subsystems read: bowler kinds and the
// batting shot ids (the data builder writes the strokes' captures by them too).
#pragma once

#include <cstdint>

// Bowler kinds, from the bowler's bowling style.
enum BowlerKind : int32_t {
  BOWL_FAST = 1, // medium fast
  BOWL_LEG_SPIN = 2,
  BOWL_OFF_SPIN = 3,
  BOWL_SWING = 4,
  BOWL_SUPERFAST = 5,
};

// Shot ids: motion slots 300 + id (bat 350 + id).
enum ShotId : int32_t {
  SHOT_STANCE,
  SHOT_BCOVER,
  SHOT_BDEF,
  SHOT_BDEFHIGH,
  SHOT_BDEFSPIN,
  SHOT_BLEAVE,
  SHOT_BLEG,
  SHOT_BONDRIVE,
  SHOT_BSDRIVE,
  SHOT_BSDRIVE6,
  SHOT_BSTEER,
  SHOT_COVER,
  SHOT_DUCK,
  SHOT_FDEF,
  SHOT_HOOK,
  SHOT_HOOK6,
  SHOT_LATECUT,
  SHOT_LEAVE,
  SHOT_LEG,
  SHOT_LEG6,
  SHOT_ONDRIVE,
  SHOT_ONDRIVE6,
  SHOT_PULL,
  SHOT_SDRIVE,
  SHOT_SDRIVE6,
  SHOT_SQCUT,
  SHOT_SQDRIVE,
  SHOT_SWAY,
  SHOT_SWEEP,
  SHOT_SWPADDLE,
  SHOT_ADVANCE,
  SHOT_ID_COUNT, // 31 strokes; records 31 and 32 are the edge and bat-pad outcomes
  SHOT_RECORD_EDGES = 31,
  SHOT_RECORD_BATPAD = 32,
};
