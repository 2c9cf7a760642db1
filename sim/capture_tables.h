// The fielder and wicket-keeper capture tables: one CaptureAttr row per
// capture of the fielder bank (motions 200..293) and of the keeper bank
// (600..648).  The engine's motion-name lookup reads the file names; the
// fielding code reads the frames.
#pragma once

#include <cstdint>

struct CaptureAttr {
  int32_t gather;  // frame at which the ball is in the hands; -1 none
  int32_t release; // frame at which the ball leaves the hand; -1 none
  int32_t
      next; // a take: the motion that follows; a throw: 0 underarm, 1 overarm, 2 celebration toss; -1 none
  int32_t motion;   // fielders: the motion number; keeper: the row 0..48
  const char* name; // file below captures\fielder\ or captures\keeper\, with ".bin"
  int32_t zero;
};

inline constexpr int FIELDER_CAPTURE_COUNT = 94;
inline constexpr int FIELDER_CAPTURE_BASE = 200; // motion of row 0
inline constexpr int KEEPER_CAPTURE_COUNT = 49;
inline constexpr int KEEPER_CAPTURE_BASE = 600;

extern const CaptureAttr fielder_capture_table[FIELDER_CAPTURE_COUNT];
extern const CaptureAttr keeper_capture_table[KEEPER_CAPTURE_COUNT];
