// Replay history of scene objects: each replayed object keeps a ring of 450
// frames of its pose, written once per drawn frame while the replay control
// records and read back between two frames while it plays.  The layout of
// an object's buffer depends on its model type:
//   skinned player  450 roots, then 450 x 24 joint quaternions (frame-major)
//   ball            450 held flags, from the next 4-byte boundary 450
//                   positions and 450 quaternions
//   bat             450 positions, 450 quaternions of the bat part
//   stumps          450 parts-state words, 450 x 5 part positions,
//                   450 x 5 part quaternions
// Positions are 4 floats (world units, w = 1), quaternions (x, y, z, w).
// Main thread only.
#pragma once

#include "engine/objects.h"

#include <cstddef>
#include <cstdint>

inline constexpr int REPLAY_FRAMES = 450;
inline constexpr int REPLAY_STUMPS_PARTS = 5;

// Byte offsets inside the buffers.
inline constexpr size_t REPLAY_VECTOR_BYTES = 16;
inline constexpr size_t REPLAY_PLAYER_QUATS = REPLAY_FRAMES * REPLAY_VECTOR_BYTES;
inline constexpr size_t REPLAY_BALL_POSITIONS = (REPLAY_FRAMES + 3) / 4 * 4;
inline constexpr size_t REPLAY_BALL_QUATS = REPLAY_BALL_POSITIONS + REPLAY_FRAMES * REPLAY_VECTOR_BYTES;
inline constexpr size_t REPLAY_BAT_QUATS = REPLAY_FRAMES * REPLAY_VECTOR_BYTES;
inline constexpr size_t REPLAY_STUMPS_POSITIONS = REPLAY_FRAMES * 4;
inline constexpr size_t REPLAY_STUMPS_QUATS =
    REPLAY_STUMPS_POSITIONS + REPLAY_FRAMES * REPLAY_STUMPS_PARTS * REPLAY_VECTOR_BYTES;

static_assert(REPLAY_PLAYER_QUATS + REPLAY_FRAMES * 24 * REPLAY_VECTOR_BYTES == REPLAY_BYTES_PLAYER,
              "player history: 450 roots and 450 x 24 quaternions");
static_assert(REPLAY_BALL_QUATS + REPLAY_FRAMES * REPLAY_VECTOR_BYTES == REPLAY_BYTES_BALL,
              "ball history: flags, padding, positions and quaternions");
static_assert(REPLAY_BAT_QUATS + REPLAY_FRAMES * REPLAY_VECTOR_BYTES == REPLAY_BYTES_BAT,
              "bat history: positions and quaternions");
static_assert(REPLAY_STUMPS_QUATS + REPLAY_FRAMES * REPLAY_STUMPS_PARTS * REPLAY_VECTOR_BYTES ==
                  REPLAY_BYTES_STUMPS,
              "stumps history: state words, part positions and part quaternions");

// Every frame of the object's buffer set to a still pose (identity turns at
// the origin, stumps at rest): frames never recorded play as that pose.
void replay_history_clear(CObject* object);
// The current pose into the frame the replay control's frame count names;
// nothing when the match state is above 12, without buffers or control, when
// the control does not record, or when the frame lies outside the ring.
void replay_record(CObject* object);
// The object set from frames a and b of its control with blend f (the weight
// of b); nothing when a frame lies outside the ring.
void replay_play(CObject* object);
// Every stored quaternion of the object normalised.
void replay_normalize(CObject* object);
// While a replay plays: the held flag of the ball's last played frame a;
// otherwise whether the live ball is held (0 or 1).
int ball_held_flag();
