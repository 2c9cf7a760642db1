// What each of the twenty-two grounds looks like, from its facts (its
// country, its capacity, whether it has floodlights, what stands at its two
// ends): one description that both the 3D stadium and the front end's
// pictures of the ground are drawn from, so that the loading picture and
// the ground a match is played in are the same place.
#pragma once

#include "tools/mkdata/canvas.h"

#include <cstdint>

namespace mkdata {

// What rises beyond the stands.
enum Backdrop {
  BACKDROP_CITY,
  BACKDROP_MOUNTAIN,
  BACKDROP_HILLS,
  BACKDROP_SEA,
  BACKDROP_SPIRES,
  BACKDROP_GASHOLDER,
  BACKDROP_TERRACES,
  BACKDROP_TREES,
  BACKDROP_VOLCANO,
  BACKDROP_DOMES,
  BACKDROP_DUNES,
  BACKDROP_PALMS,
  BACKDROP_RIVER
};
enum RoofKind { ROOF_NONE, ROOF_FLAT, ROOF_CANOPIES, ROOF_BOWL };
enum PavilionKind {
  PAVILION_NONE,
  PAVILION_TWIN_TOWERS,
  PAVILION_GABLES,
  PAVILION_CLOCK_TOWER,
  PAVILION_MODERN
};
// What stands behind a bowling end, past its sight screen.
enum EndKind {
  END_STAND,      // stands as along the sides
  END_GRANDSTAND, // a taller stand, always roofed
  END_PAVILION,   // the pavilion (members seated in front of it)
  END_HILL,       // a grass bank where the crowd sits on the grass
  END_TERRACE,    // open concrete terracing, standing room
  END_OPEN,       // a low wall, trees and the view beyond
  END_SCOREBOARD, // a low stand under the big scoreboard
  END_MEDIA,      // a stand with the glass media centre on top
};
enum ScoreboardKind { SCOREBOARD_CLASSIC, SCOREBOARD_ELECTRONIC };

struct GroundLook {
  const char* code; // the pictures' short name
  const char* name; // as the loading picture writes it
  Rgba sky_top, sky_bottom;
  Backdrop backdrop;
  Rgba backdrop_colour;
  int tiers; // 1..3 tiers of seating
  Rgba stand_colour;
  RoofKind roof;
  PavilionKind pavilion;
  Rgba pitch;           // the pitch's colour in the pictures
  int clouds;           // 0..4
  int capacity;         // thousands of seats
  EndKind ends[2];      // behind the far end (+z, beyond the striker from the bowler's end), the near end
  Rgba seats;           // the seats' colour
  ScoreboardKind board; // the scoreboard
  float pavilion_at;    // radians round from the far end (+z towards +x) where the pavilion stands
  float scoreboard_at;  // the scoreboard
  float screen_at;      // the big screen
  int towers;           // floodlight towers (4 or 6), 0 where the ground has no floodlights
};

inline constexpr int GROUND_LOOKS = 22;
// The look of ground 0..21 (clamped into the table).
const GroundLook& ground_look(int code);

// The grounds' seeded variety (lit windows, filled seats, clouds, the ball's
// mesh jitter): a 32-bit integer hash, the same for the same seed on every run.
constexpr uint32_t ground_hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

} // namespace mkdata
