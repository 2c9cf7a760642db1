// What the match set-up actions and pages share: the pad sides of the
// exhibition page, the hand-over globals of the set-up pages, the pictures and
// captions of the match conditions, the overs choices, and the rules that
// turn two controller icons into the two sides' controllers.
#pragma once

#include <cstdint>

// Controller icons of the exhibition page: -100 on team 1's side (left), 0 in
// the centre (not playing), +100 on team 2's side (right).  Zero at start-up;
// "PlayNow" and "GoToExhibition" put both in the centre.
inline constexpr int SIDE_LEFT = -100;
inline constexpr int SIDE_CENTRE = 0;
inline constexpr int SIDE_RIGHT = 100;
extern int32_t controller1pos; // icon 1 (pad 0)
extern int32_t controller2pos; // icon 2 (pad 1)

// Page hand-over globals: the team the line-up and statistics pages show, and
// the half of the fixtures list shown.
extern int32_t g_lineupTeam;
extern int32_t g_statisticsTeam;
extern int32_t g_fixturesPage;

// ---- Match conditions -------------------------------------------------------------------------

// A condition's icon and caption; the caption is null where the set-up pages
// show no caption of their own for the value (pitches 5, 7 and 9).
struct ConditionShow {
  const char* icon;
  const char* caption;
};
// Null for a value outside the table.
const ConditionShow* pitch_show(int pitch);             // g.pitch 0..9
const ConditionShow* sky_show(int sky);                 // g.sky 0..4
const ConditionShow* temperature_show(int temperature); // g.temperature 0..4
const ConditionShow* rain_show(int rain);               // g.rain 0..3
// game.venue.pitch_condition of a pitch: 0 wet, 1 green, 2 normal, 3 hard, 4 dry.
int pitch_condition_of(int pitch);
// A sky texture set drawn for a sky as the exhibition page draws it.
int draw_sky_index(int sky);

// ---- Overs --------------------------------------------------------------------------------------

// An overs item's option: 0 ten overs, 1 twenty, 2 fifty, 3 unlimited (a
// Test).  False, writing nothing, for any other option.
bool overs_for_option(int option, int16_t* overs, int32_t* tactics);
// The option showing the overs, and their tactics; -1 for a length the game
// does not play.
int option_for_overs(int16_t overs, int32_t* tactics);

// ---- Controller icons --------------------------------------------------------------------------

// The two sides' controllers (0 pad 0, 1 pad 1, -1 the computer) of two icon
// sides; any pair not in the table gives two computer sides.
void controllers_for_sides(int side1, int side2, int8_t controllers[2]);
// The inverse: the icon sides of two controllers (both centre outside the table).
void sides_for_controllers(const int8_t controllers[2], int* side1, int* side2);
// Steps an icon one place left (direction 0) or right (1): never onto the other
// icon's side (it goes back to the centre instead) and never past the ends.
// Returns true when the icon moved or was sent back, false when it stayed at an end.
bool step_side(int32_t* side, int32_t other, int direction);
