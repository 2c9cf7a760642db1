/*
 * Tables and small lookups that the match set-up pages share. The pitch, sky, temperature and rain
 * tables turn a game value into an icon and caption, or null when the value is out of range. The
 * overs table converts an option to overs and tactics and back again. The side-pair table converts
 * two controller icon positions to the two teams' controllers and back again, and step_side moves
 * one icon while keeping it off the other icon's side.
 */
#include "frontend/match_setup.h"

#include "match/match.h"

// Zero is SIDE_CENTRE, so both icons start in the centre, with neither pad playing.
int32_t controller1pos = 0;
int32_t controller2pos = 0;
int32_t g_lineupTeam = 0;
int32_t g_statisticsTeam = 0;
int32_t g_fixturesPage = 0;

namespace {

// Indexed by g.pitch. Pitches 5, 7 and 9 borrow the hard, dry and normal icons and have no
// caption, matching the conditions pitch_condition_of gives them.
constexpr ConditionShow PITCHES[] = {
    {"feg\\mc_pdamp.tga", "Damp"},  {"feg\\mc_pgren.tga", "Green"}, {"feg\\mc_pnorm.tga", "Normal"},
    {"feg\\mc_phard.tga", "Hard"},  {"feg\\mc_pdsty.tga", "Dusty"}, {"feg\\mc_phard.tga", nullptr},
    {"feg\\mc_pdry.tga", "Dry"},    {"feg\\mc_pdry.tga", nullptr},  {"feg\\mc_pwet.tga", "Wet"},
    {"feg\\mc_pnorm.tga", nullptr},
};
constexpr ConditionShow SKIES[] = {
    {"feg\\mc_wsun.tga", "Sunny"}, {"feg\\mc_wcldy.tga", "Cloudy"}, {"feg\\mc_wovct.tga", "Overcast"},
    {"feg\\mc_wgrey.tga", "Grey"}, {"feg\\mc_wnite.tga", "Night"},
};
constexpr ConditionShow TEMPERATURES[] = {
    {"feg\\mc_thot.tga", "Hot"},         {"feg\\mc_ththm.tga", "Hot Humid"}, {"feg\\mc_twarm.tga", "Warm"},
    {"feg\\mc_twarm.tga", "Warm Humid"}, {"feg\\mc_tmild.tga", "Mild"},
};
constexpr ConditionShow RAINS[] = {
    {"feg\\mc_rnone.tga", "None"},
    {"feg\\mc_rlow.tga", "Low"},
    {"feg\\mc_ravrg.tga", "Medium"},
    {"feg\\mc_rlhi.tga", "High"},
};

// Bounds check shared by the four show lookups; N is the table's length, so a negative or
// too-large value gives null instead of reading past the table (sky 5 gives null because SKIES has
// 5 rows).
template <int N> const ConditionShow* row(const ConditionShow (&table)[N], const int value) {
  return value >= 0 && value < N ? &table[value] : nullptr;
}

struct OversChoice {
  int16_t overs;
  int32_t tactics;
};
// The row index is the option number; option_for_overs(20, &t) returns 1 with t = 3.
constexpr OversChoice OVERS[] = {{10, 2}, {20, 3}, {50, 5}, {-1, 0}}; // -1: 65535, unlimited

// Icon sides and the controllers they give (team 1, team 2).
struct SidePair {
  int side1, side2;
  int8_t team1, team2;
};
// Six of the nine side pairs are listed; the three with both icons on the same side are absent.
// The icon on the left picks team 1's pad: (LEFT, RIGHT) gives {0, 1} and (RIGHT, LEFT) gives {1,
// 0}.
constexpr SidePair SIDE_PAIRS[] = {
    {SIDE_LEFT, SIDE_CENTRE, 0, -1},  {SIDE_LEFT, SIDE_RIGHT, 0, 1},    {SIDE_CENTRE, SIDE_LEFT, 1, -1},
    {SIDE_CENTRE, SIDE_RIGHT, -1, 1}, {SIDE_RIGHT, SIDE_CENTRE, -1, 0}, {SIDE_RIGHT, SIDE_LEFT, 1, 0},
};

} // namespace

const ConditionShow* pitch_show(const int pitch) { return row(PITCHES, pitch); }
const ConditionShow* sky_show(const int sky) { return row(SKIES, sky); }
const ConditionShow* temperature_show(const int temperature) { return row(TEMPERATURES, temperature); }
const ConditionShow* rain_show(const int rain) { return row(RAINS, rain); }

// Pitches 0 and 8 give 0, 1 gives 1, 3 and 5 give 3, and 4, 6 and 7 give 4; every other value,
// including 2, 9 and out-of-range values, falls to 2.
int pitch_condition_of(const int pitch) {
  switch (pitch) {
  case 0:
  case 8:
    return 0;
  case 1:
    return 1;
  case 3:
  case 5:
    return 3;
  case 4:
  case 6:
  case 7:
    return 4;
  default:
    return 2;
  }
}

// Each sky draws from its own run of indices; for example sky 2 gives 7 plus rand_mod(2). Sky 4
// and any unknown sky give -1.
int draw_sky_index(const int sky) {
  switch (sky) {
  case 0:
    return 10 + rand_mod(3);
  case 1:
    return rand_mod(3);
  case 2:
    return 7 + rand_mod(2);
  case 3:
    return 5 + rand_mod(3);
  default:
    return -1;
  }
}

bool overs_for_option(const int option, int16_t* const overs, int32_t* const tactics) {
  // The range check comes first, so on failure neither output is written.
  if (option < 0 || option >= static_cast<int>(sizeof OVERS / sizeof OVERS[0])) return false;
  *overs = OVERS[option].overs;
  *tactics = OVERS[option].tactics;
  return true;
}

int option_for_overs(const int16_t overs, int32_t* const tactics) {
  for (int i = 0; i < static_cast<int>(sizeof OVERS / sizeof OVERS[0]); ++i) {
    // The first matching row wins; tactics is written only on a match, so on -1 the caller's value
    // stays as it was.
    if (OVERS[i].overs != overs) continue;
    *tactics = OVERS[i].tactics;
    return i;
  }
  return -1;
}

void controllers_for_sides(const int side1, const int side2, int8_t controllers[2]) {
  // Both controllers are set to the computer first, so an unmatched pair, such as both icons in
  // the centre, leaves {-1, -1}.
  controllers[0] = controllers[1] = -1;
  for (const SidePair& p : SIDE_PAIRS) {
    if (p.side1 != side1 || p.side2 != side2) continue;
    controllers[0] = p.team1;
    controllers[1] = p.team2;
    return;
  }
}

void sides_for_controllers(const int8_t controllers[2], int* const side1, int* const side2) {
  *side1 = *side2 = SIDE_CENTRE;
  for (const SidePair& p : SIDE_PAIRS) {
    if (p.team1 != controllers[0] || p.team2 != controllers[1]) continue;
    *side1 = p.side1;
    *side2 = p.side2;
    return;
  }
}

bool step_side(int32_t* const side, const int32_t other, const int direction) {
  // Direction 0 subtracts 100, and any other direction adds 100.
  int32_t next = *side + (direction == 0 ? -100 : 100);
  // An icon already at an end that steps outward is clamped back: for example -100 stepping left
  // gives -200, the icon stays at -100 and the call returns false.
  if (next < SIDE_LEFT || next > SIDE_RIGHT) {
    *side = next < SIDE_LEFT ? SIDE_LEFT : SIDE_RIGHT;
    return false;
  }
  // Stepping onto the other icon's side sends the icon back to the centre; for example 0 stepping
  // right into an icon at 100 stays at 0, and the call still returns true. The centre is exempt
  // because both icons may rest there.
  if (next != SIDE_CENTRE && next == other) next = SIDE_CENTRE;
  *side = next;
  return true;
}
