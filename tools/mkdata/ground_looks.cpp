// The twenty-two grounds' looks, from their facts: the bigger the crowd a
// ground holds, the higher and deeper its stands; floodlit grounds have
// towers; the ends are what their names say (the Pavilion End, the Hill,
// the Sea End, the Gasworks End ...), and the horizon what the country
// shows beyond the stands.
#include "tools/mkdata/ground_looks.h"

#include "engine/grounds.h"

#include <algorithm>
#include <array>

namespace mkdata {
namespace {

constexpr Rgba kBlueSky = rgba(70, 140, 220), kPaleSky = rgba(170, 210, 240);
constexpr Rgba kGreySky = rgba(128, 138, 150), kLightGrey = rgba(196, 202, 208);
constexpr Rgba kDusk = rgba(60, 50, 110), kDuskGlow = rgba(240, 150, 90);
constexpr Rgba kHaze = rgba(200, 190, 160);
constexpr Rgba kTurf = rgba(210, 190, 130), kDust = rgba(226, 196, 140), kGreenish = rgba(176, 180, 120);

constexpr float kFar = 0.0f, kNear = 3.14159265f;

// clang-format off
const GroundLook kLooks[GROUND_LOOKS] = {
    // Melbourne: a vast three-tier bowl; the Members' stand at the Members End.
    {"mel", "MELBOURNE", kBlueSky, kPaleSky, BACKDROP_CITY, rgba(110, 130, 160), 3, rgba(150, 160, 176),
     ROOF_BOWL, PAVILION_MODERN, kTurf, 1, 97, {END_PAVILION, END_STAND}, rgba(46, 84, 160),
     SCOREBOARD_ELECTRONIC, kFar, 2.3f, 3.9f, 6},
    // Sydney: the Hill at one end, the harbour stands at the other.
    {"syd", "SYDNEY", rgba(60, 130, 215), kPaleSky, BACKDROP_CITY, rgba(130, 140, 170), 2, rgba(230, 226, 214),
     ROOF_CANOPIES, PAVILION_GABLES, kTurf, 2, 40, {END_HILL, END_STAND}, rgba(40, 120, 70),
     SCOREBOARD_CLASSIC, 1.75f, 1.1f, 4.7f, 6},
    // Perth: the members' stand and an open river end.
    {"per", "PERTH", rgba(40, 120, 230), rgba(150, 205, 245), BACKDROP_RIVER, rgba(70, 120, 170), 1,
     rgba(200, 196, 186), ROOF_FLAT, PAVILION_NONE, kDust, 0, 28, {END_GRANDSTAND, END_OPEN}, rgba(60, 90, 160),
     SCOREBOARD_ELECTRONIC, 0.0f, 2.0f, 4.3f, 4},
    // Adelaide: the old scoreboard under its clock at the Cathedral End, spires beyond.
    {"ade", "ADELAIDE", kBlueSky, kPaleSky, BACKDROP_SPIRES, rgba(190, 170, 140), 1, rgba(214, 204, 190),
     ROOF_CANOPIES, PAVILION_CLOCK_TOWER, kTurf, 1, 50, {END_SCOREBOARD, END_STAND}, rgba(50, 110, 60),
     SCOREBOARD_CLASSIC, 1.9f, kFar, 4.3f, 4},
    // Brisbane: a closed bowl under one roof.
    {"bri", "BRISBANE", rgba(50, 120, 210), kPaleSky, BACKDROP_HILLS, rgba(90, 130, 90), 2, rgba(240, 240, 240),
     ROOF_BOWL, PAVILION_NONE, kTurf, 3, 38, {END_STAND, END_GRANDSTAND}, rgba(120, 30, 50),
     SCOREBOARD_ELECTRONIC, 0.0f, 2.6f, 3.8f, 6},
    {"dha", "DHAKA", rgba(150, 170, 190), kHaze, BACKDROP_CITY, rgba(160, 150, 140), 2, rgba(190, 180, 170),
     ROOF_FLAT, PAVILION_NONE, kDust, 1, 36, {END_STAND, END_STAND}, rgba(20, 110, 80),
     SCOREBOARD_ELECTRONIC, 0.0f, 1.9f, 4.4f, 4},
    // Lord's: the brick pavilion with its towers, the grandstand opposite, trees beyond.
    {"lor", "LORDS", rgba(100, 150, 210), kPaleSky, BACKDROP_TREES, rgba(70, 110, 60), 2, rgba(226, 216, 196),
     ROOF_CANOPIES, PAVILION_TWIN_TOWERS, kGreenish, 3, 30, {END_PAVILION, END_GRANDSTAND},
     rgba(225, 222, 210), SCOREBOARD_CLASSIC, kFar, 1.9f, 4.6f, 0},
    // The Oval: the pavilion, and the gasholder over the open Gasworks End.
    {"ova", "THE OVAL", kGreySky, kLightGrey, BACKDROP_GASHOLDER, rgba(100, 90, 80), 2, rgba(200, 190, 176),
     ROOF_FLAT, PAVILION_GABLES, kGreenish, 4, 17, {END_PAVILION, END_OPEN}, rgba(40, 60, 120),
     SCOREBOARD_CLASSIC, kFar, 2.5f, 4.0f, 0},
    {"not", "NOTTINGHAM", rgba(110, 150, 200), kPaleSky, BACKDROP_TREES, rgba(80, 120, 70), 1, rgba(180, 90, 70),
     ROOF_CANOPIES, PAVILION_GABLES, kGreenish, 2, 15, {END_PAVILION, END_STAND}, rgba(40, 90, 150),
     SCOREBOARD_CLASSIC, kFar, 1.4f, 4.9f, 0},
    // Leeds: open terracing at one end, the football stand at the other.
    {"lee", "LEEDS", kGreySky, kLightGrey, BACKDROP_TERRACES, rgba(150, 110, 90), 2, rgba(170, 170, 176),
     ROOF_FLAT, PAVILION_NONE, kGreenish, 4, 16, {END_TERRACE, END_GRANDSTAND}, rgba(200, 40, 40),
     SCOREBOARD_CLASSIC, 0.0f, 1.0f, 3.6f, 0},
    // Calcutta: a hundred thousand in a three-tier bowl.
    {"cal", "CALCUTTA", rgba(90, 70, 130), rgba(240, 170, 110), BACKDROP_CITY, rgba(120, 100, 110), 3,
     rgba(200, 180, 150), ROOF_BOWL, PAVILION_NONE, kDust, 0, 100, {END_STAND, END_STAND}, rgba(200, 160, 50),
     SCOREBOARD_ELECTRONIC, 0.0f, 2.2f, 4.0f, 6},
    // Bombay: the pavilion, and the Sea End open to the water.
    {"bom", "BOMBAY", rgba(70, 140, 210), rgba(190, 210, 220), BACKDROP_SEA, rgba(60, 110, 160), 2,
     rgba(220, 210, 190), ROOF_CANOPIES, PAVILION_GABLES, kDust, 1, 45, {END_PAVILION, END_OPEN},
     rgba(30, 90, 170), SCOREBOARD_ELECTRONIC, kFar, 1.3f, 4.8f, 6},
    {"auc", "AUCKLAND", rgba(80, 140, 210), kPaleSky, BACKDROP_VOLCANO, rgba(90, 120, 80), 2, rgba(60, 60, 70),
     ROOF_FLAT, PAVILION_NONE, kTurf, 3, 40, {END_GRANDSTAND, END_STAND}, rgba(40, 44, 52),
     SCOREBOARD_ELECTRONIC, 0.0f, 2.7f, 3.7f, 4},
    // Wellington: grass banks all round, the stands along the sides.
    {"wel", "WELLINGTON", rgba(90, 130, 190), rgba(190, 210, 225), BACKDROP_HILLS, rgba(60, 100, 60), 1,
     rgba(230, 232, 236), ROOF_BOWL, PAVILION_NONE, kGreenish, 4, 13, {END_HILL, END_HILL}, rgba(200, 200, 205),
     SCOREBOARD_CLASSIC, 0.0f, 1.6f, 4.4f, 6},
    {"lah", "LAHORE", rgba(170, 180, 190), kHaze, BACKDROP_DOMES, rgba(200, 170, 130), 2, rgba(210, 190, 160),
     ROOF_FLAT, PAVILION_MODERN, kDust, 0, 60, {END_PAVILION, END_STAND}, rgba(30, 120, 70),
     SCOREBOARD_ELECTRONIC, kFar, 2.0f, 4.2f, 4},
    // Cape Town: the mountain over the open end, the pavilion square of the wicket.
    {"cap", "CAPE TOWN", rgba(40, 110, 210), kPaleSky, BACKDROP_MOUNTAIN, rgba(90, 100, 110), 1,
     rgba(230, 226, 220), ROOF_CANOPIES, PAVILION_GABLES, kTurf, 1, 45, {END_OPEN, END_STAND}, rgba(40, 90, 60),
     SCOREBOARD_CLASSIC, 4.5f, 2.4f, 1.4f, 4},
    // Johannesburg: the city end, the golf course's trees at the other.
    {"joh", "JOHANNESBURG", rgba(30, 100, 200), rgba(140, 190, 240), BACKDROP_CITY, rgba(120, 120, 140), 2,
     rgba(200, 40, 40), ROOF_FLAT, PAVILION_NONE, kTurf, 0, 27, {END_STAND, END_OPEN}, rgba(210, 60, 50),
     SCOREBOARD_ELECTRONIC, 0.0f, 1.2f, 5.0f, 6},
    // Colombo: the pavilion, the scoreboard at the Scoreboard End, palms beyond.
    {"col", "COLOMBO", rgba(60, 140, 210), rgba(200, 225, 230), BACKDROP_PALMS, rgba(40, 110, 50), 1,
     rgba(230, 220, 190), ROOF_CANOPIES, PAVILION_GABLES, kDust, 2, 30, {END_PAVILION, END_SCOREBOARD},
     rgba(40, 110, 170), SCOREBOARD_CLASSIC, kFar, kNear, 4.5f, 0},
    // Barbados: the beach end open to the sea, the pavilion at the other.
    {"bar", "BARBADOS", rgba(30, 150, 220), rgba(160, 225, 240), BACKDROP_SEA, rgba(30, 170, 190), 1,
     rgba(240, 240, 230), ROOF_FLAT, PAVILION_GABLES, kTurf, 1, 20, {END_OPEN, END_PAVILION}, rgba(40, 120, 190),
     SCOREBOARD_CLASSIC, kNear, 2.1f, 4.3f, 0},
    {"tri", "TRINIDAD", rgba(50, 140, 210), rgba(180, 220, 235), BACKDROP_HILLS, rgba(40, 100, 50), 1,
     rgba(230, 190, 60), ROOF_CANOPIES, PAVILION_GABLES, kTurf, 2, 25, {END_MEDIA, END_PAVILION},
     rgba(220, 170, 40), SCOREBOARD_CLASSIC, kNear, 1.8f, 4.6f, 0},
    // Harare: a small ground of grass banks under the trees.
    {"har", "HARARE", rgba(60, 130, 210), kPaleSky, BACKDROP_TREES, rgba(130, 90, 170), 1, rgba(220, 214, 200),
     ROOF_CANOPIES, PAVILION_GABLES, kTurf, 1, 10, {END_PAVILION, END_HILL}, rgba(60, 120, 60),
     SCOREBOARD_CLASSIC, kFar, 2.3f, 4.0f, 0},
    // Sharjah: the desert beyond one end, the tower over the other.
    {"sha", "SHARJAH", kDusk, kDuskGlow, BACKDROP_DUNES, rgba(200, 150, 90), 2, rgba(200, 196, 210), ROOF_FLAT,
     PAVILION_MODERN, kDust, 0, 20, {END_PAVILION, END_OPEN}, rgba(40, 120, 100), SCOREBOARD_ELECTRONIC, kFar,
     1.5f, 4.4f, 6},
};
// clang-format on

// The towers follow the ground's facts: none where it has no floodlights.
std::array<GroundLook, GROUND_LOOKS> checked() {
  std::array<GroundLook, GROUND_LOOKS> looks;
  for (int code = 0; code < GROUND_LOOKS; ++code) {
    looks[static_cast<size_t>(code)] = kLooks[code];
    const GroundInfo* const info = ground_info(code);
    if (info == nullptr || !info->floodlights)
      looks[static_cast<size_t>(code)].towers = 0;
    else if (looks[static_cast<size_t>(code)].towers == 0)
      looks[static_cast<size_t>(code)].towers = 4;
  }
  return looks;
}

} // namespace

const GroundLook& ground_look(const int code) {
  static const std::array<GroundLook, GROUND_LOOKS> looks = checked();
  return looks[static_cast<size_t>(std::clamp(code, 0, GROUND_LOOKS - 1))];
}

} // namespace mkdata
