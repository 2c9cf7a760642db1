// The field-setting files under Editor\Test\ and Editor\1day\: for each
// bowler folder the fields a captain would set, from attacking (a slip
// cordon and close catchers) to defensive (sweepers on the rope), nine
// position indices each, through the game's own table, path and offer rules.
//
// One-day fields keep the circle rules the editor enforces (OPEN: at most two
// outside the circle for the powerplay overs; the rest at most five), and
// every field at most two behind square on the leg side; the writer refuses a
// table that breaks them.
#include "sim/field_settings.h"
#include "tools/mkdata/mkdata.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Position indices of the built table, checked against their names below.
enum Pos : int8_t {
  LO = 1,    // long off
  MO = 8,    // mid-off, wide enough of the bowler to leave the straight drive a way through
  MOC = 5,   // mid-off, saving one
  XCS = 12,  // extra cover, straighter
  DEC = 13,  // deep extra cover
  XC = 14,   // extra cover
  DCS = 17,  // deep extra cover, square: the sweeper
  DP = 19,   // deep point
  CP = 20,   // cover point
  BP = 28,   // backward point
  TM = 35,   // third man
  FL = 39,   // fine leg
  BSQ = 49,  // backward square leg, in front of square
  DSQ = 57,  // deep square leg
  SQ = 58,   // square leg
  DMW = 61,  // deep mid wicket
  MW = 62,   // mid wicket
  MWS = 66,  // mid wicket, straighter
  MONC = 73, // mid-on, saving one
  LON = 75,  // long on
  MON = 70,  // mid-on, as wide on the leg side
  SMON = 78, // silly mid-on
  SP = 79,   // silly point
  SL = 80,   // short leg
  SXC = 81,  // short extra cover
  SMW = 82,  // short mid wicket
  S1 = 83,   // first slip
  S2 = 84,
  S3 = 85,
  LS = 86, // leg slip
  G = 88,  // gully
  G2 = 89, // wide gully
};

struct Expect {
  int8_t position;
  int name;
};
constexpr Expect kExpected[] = {{LO, 1},    {MO, 12},  {MOC, 12}, {XCS, 13}, {DEC, 2},   {XC, 13},  {DCS, 2},
                                {DP, 3},    {CP, 14},  {BP, 15},  {TM, 5},   {FL, 7},    {BSQ, 19}, {DSQ, 9},
                                {SQ, 20},   {DMW, 10}, {MW, 21},  {MWS, 21}, {MONC, 22}, {LON, 11}, {MON, 22},
                                {SMON, 27}, {SP, 23},  {SL, 24},  {SXC, 25}, {SMW, 28},  {S1, 30},  {S2, 31},
                                {S3, 32},   {LS, 35},  {G, 33},   {G2, 34}};

using Field = int8_t[FIELD_SETTING_FIELDERS];

// Tests, by preset: AGGRESSIVE 1-3, ATTACK 1-3, STANDARD 1-3, TIGHT 1-2, DEFEND 1-2, RETREAT 1-2.
constexpr Field kTestFast[FIELD_NAMED_PRESETS] = {
    {S1, S2, S3, G, SL, LS, MO, CP, FL},     {S1, S2, S3, G, G2, SL, SP, MON, FL},
    {S1, S2, S3, G, LS, SL, SP, MO, FL},     {S1, S2, S3, G, CP, MO, MON, SQ, FL},
    {S1, S2, G, SL, CP, MO, MON, MW, FL},    {S1, S2, S3, G, XC, MO, MON, BSQ, TM},
    {S1, S2, G, CP, XC, MO, MON, SQ, FL},    {S1, S2, G, CP, MO, MON, MW, FL, TM},
    {S1, G, CP, XC, MO, MON, MW, BSQ, FL},   {S1, G, CP, XC, MO, MON, MW, SQ, FL},
    {S1, CP, XC, MO, MON, MW, SQ, FL, TM},   {S1, BP, CP, XC, MO, MON, MW, DSQ, FL},
    {CP, XC, MO, MON, MW, SQ, DP, FL, TM},   {CP, MO, MON, MW, DP, DEC, DSQ, FL, TM},
    {CP, LO, LON, DP, DEC, DMW, DSQ, FL, TM}};
// Off spin: catchers round the bat on the leg side; AGGRESSIVE 2 and 3 are not offered.
constexpr Field kTestOff[FIELD_NAMED_PRESETS] = {{S1, SP, SL, LS, SMON, MO, MON, MW, DSQ},
                                                 {},
                                                 {},
                                                 {S1, SP, SL, LS, MO, MON, MW, CP, DMW},
                                                 {S1, SL, SP, MO, MON, MW, CP, SQ, LON},
                                                 {S1, SL, MO, MON, MW, CP, XC, SQ, DMW},
                                                 {S1, SL, MO, MON, MW, CP, XC, BSQ, LON},
                                                 {S1, MO, MON, MW, CP, XC, SQ, LON, DMW},
                                                 {SL, MO, MON, MW, CP, XC, SQ, LO, DMW},
                                                 {S1, MOC, MONC, MW, CP, XC, SQ, SMW, FL},
                                                 {MOC, MONC, MW, MWS, CP, XC, SQ, SXC, FL},
                                                 {MO, MON, MW, CP, XC, SQ, LON, DMW, FL},
                                                 {MO, MON, CP, XC, SQ, LON, DMW, LO, FL},
                                                 {MO, MON, CP, MW, LON, LO, DMW, DSQ, DEC},
                                                 {CP, MW, LON, LO, DMW, DSQ, DEC, DP, FL}};
// Leg spin: slip, gully and silly point; the off side covered deeper.
constexpr Field kTestLeg[FIELD_NAMED_PRESETS] = {{S1, G, SP, SL, SXC, MO, MON, CP, DMW},
                                                 {},
                                                 {},
                                                 {S1, G, SP, SL, MO, MON, CP, MW, DMW},
                                                 {S1, SP, MO, MON, CP, XC, MW, LO, DMW},
                                                 {S1, G, MO, MON, CP, XC, MW, DSQ, LON},
                                                 {S1, MO, MON, CP, XC, MW, SQ, LON, DEC},
                                                 {S1, MO, MON, CP, XC, BP, MW, LO, DMW},
                                                 {MO, MON, CP, XC, BP, MW, SQ, LO, DMW},
                                                 {MOC, MONC, CP, XC, BP, MW, SQ, DEC, FL},
                                                 {MOC, MONC, CP, XC, BP, MW, SQ, DCS, LON},
                                                 {MO, MON, CP, XC, MW, LO, LON, DEC, DMW},
                                                 {MO, MON, CP, MW, LO, LON, DEC, DMW, DSQ},
                                                 {CP, MW, LO, LON, DEC, DMW, DSQ, DP, TM},
                                                 {LO, LON, DEC, DMW, DSQ, DP, TM, FL, CP}};
// Swing: a long cordon for the outswinger; offered AGGRESSIVE 1, ATTACK 1,
// STANDARD 1, TIGHT, DEFEND and RETREAT.
constexpr Field kTestSwing[FIELD_NAMED_PRESETS] = {{S1, S2, S3, G, G2, CP, MO, MON, FL},
                                                   {},
                                                   {},
                                                   {S1, S2, S3, G, CP, XC, MO, MON, FL},
                                                   {},
                                                   {},
                                                   {S1, S2, G, CP, XC, MO, MON, MW, FL},
                                                   {},
                                                   {},
                                                   {S1, G, CP, XC, MO, MON, MW, SQ, FL},
                                                   {S1, CP, XC, MO, MON, MW, SQ, TM, FL},
                                                   {S1, CP, XC, MO, MON, MW, DSQ, TM, FL},
                                                   {CP, XC, MO, MON, MW, DP, DSQ, TM, FL},
                                                   {CP, MO, MON, MW, DP, DEC, DSQ, TM, FL},
                                                   {LO, LON, DP, DEC, DMW, DSQ, TM, FL, CP}};

// One-day matches, by preset: OPEN 1-5 (powerplay), NORMAL 1-5, DEFEND 1-5.
constexpr Field kDayPace[FIELD_NAMED_PRESETS] = {
    {S1, S2, G, CP, XC, MO, MON, FL, TM},     {S1, G, CP, XC, MO, MON, MW, FL, TM},
    {S1, G, CP, XC, MO, MON, MW, SQ, FL},     {S1, BP, CP, XC, MO, MON, MW, DSQ, TM},
    {S1, CP, XC, MO, MON, MW, SQ, FL, DCS},   {S1, CP, XC, MO, MON, MW, FL, TM, DSQ},
    {S1, CP, XC, MO, MON, MW, FL, TM, DMW},   {BP, CP, XC, MO, MON, MW, FL, TM, DSQ},
    {CP, XC, MO, MON, MW, FL, TM, DSQ, LON},  {CP, XC, MO, MON, MW, FL, DP, DSQ, LO},
    {CP, XC, MO, MON, FL, TM, DSQ, DMW, DCS}, {CP, MO, MON, MW, FL, DP, DSQ, LON, LO},
    {CP, XC, MO, MW, FL, TM, DMW, LON, DCS},  {CP, XC, MON, MW, LO, LON, DMW, DCS, FL},
    {CP, XC, MO, MON, LO, LON, DMW, DCS, DSQ}};
constexpr Field kDaySwing[FIELD_NAMED_PRESETS] = {
    {S1, S2, S3, G, CP, MO, MON, FL, TM},     {S1, S2, G, CP, XC, MO, MON, FL, TM},
    {S1, S2, G, CP, XC, MO, MON, MW, FL},     {S1, G, BP, CP, XC, MO, MON, DSQ, TM},
    {S1, G, CP, XC, MO, MON, MW, FL, DCS},    {S1, G, CP, XC, MO, MON, FL, TM, DSQ},
    {S1, CP, XC, MO, MON, MW, FL, TM, DMW},   {S1, BP, CP, XC, MO, MON, FL, TM, DSQ},
    {CP, XC, MO, MON, MW, FL, TM, DSQ, LON},  {CP, XC, MO, MON, MW, FL, DP, DSQ, LO},
    {CP, XC, MO, MON, FL, TM, DSQ, DMW, DCS}, {CP, MO, MON, MW, FL, DP, DSQ, LON, LO},
    {CP, XC, MO, MW, FL, TM, DMW, LON, DCS},  {CP, XC, MON, MW, LO, LON, DMW, DCS, FL},
    {CP, XC, MO, MON, LO, LON, DMW, DCS, DSQ}};
constexpr Field kDayOff[FIELD_NAMED_PRESETS] = {
    {S1, SL, CP, XC, MO, MON, MW, DMW, LON},   {S1, CP, XC, MO, MON, MW, SQ, DMW, FL},
    {SL, CP, XC, MO, MON, MW, SQ, LON, DCS},   {S1, BP, CP, XC, MOC, MONC, MW, SQ, DMW},
    {CP, XC, MOC, MONC, MW, SQ, BSQ, LON, LO}, {S1, CP, XC, MO, MON, MW, DMW, LON, FL},
    {CP, XC, MO, MON, MW, SQ, DMW, LON, DCS},  {CP, XC, MOC, MONC, MW, DMW, LON, LO, FL},
    {CP, XC, MO, MON, MW, DMW, LON, DSQ, DCS}, {CP, XC, MO, MON, SQ, DMW, LON, LO, DCS},
    {CP, XC, MO, MON, DMW, LON, LO, DCS, DSQ}, {CP, MO, MON, MW, DMW, LON, LO, DCS, FL},
    {CP, XC, MON, MW, DMW, LON, LO, DSQ, DP},  {XC, MO, MON, MW, DMW, LON, LO, DCS, DSQ},
    {CP, XC, MO, MW, DMW, LON, LO, DCS, DSQ}};
constexpr Field kDayLeg[FIELD_NAMED_PRESETS] = {
    {S1, SP, CP, XC, MO, MON, MW, DEC, LON},    {S1, CP, XC, BP, MO, MON, MW, DMW, DCS},
    {SP, CP, XC, BP, MO, MON, MW, LO, DMW},     {S1, BP, CP, XC, MOC, MONC, MW, SQ, DCS},
    {CP, XC, XCS, MOC, MONC, MW, BSQ, LO, DMW}, {S1, CP, XC, MO, MON, MW, DEC, LON, DCS},
    {CP, XC, BP, MO, MON, MW, DMW, LON, DCS},   {CP, XC, MOC, MONC, MW, DEC, LON, LO, TM},
    {CP, XC, MO, MON, MW, DMW, LON, DEC, DCS},  {CP, XC, MO, MON, BP, DMW, LO, DEC, DCS},
    {CP, XC, MO, MON, DMW, LON, LO, DCS, DP},   {CP, MO, MON, MW, DEC, LON, LO, DCS, TM},
    {CP, XC, MON, MW, DMW, LON, LO, DEC, DP},   {XC, MO, MON, MW, DMW, LON, LO, DCS, DSQ},
    {CP, XC, MO, MW, DMW, LON, LO, DCS, DEC}};

const Field* const kTables[FIELD_KINDS][FIELD_FOLDERS] = {{kTestFast, kTestOff, kTestLeg, kTestSwing},
                                                          {kDayPace, kDayOff, kDayLeg, kDaySwing}};

// Refuses a field a captain could not set in the editor.
bool field_is_legal(const int kind, const int preset, const Field& field, const char* path) {
  const FieldPositionRecord* const table = field_positions();
  int outside = 0, behind = 0;
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
    const int p = field[i];
    if (p < 0 || p >= field_position_count()) {
      std::fprintf(stderr, "mkdata: %s: position %d is not in the table\n", path, p);
      return false;
    }
    for (int j = 0; j < i; ++j)
      if (field[j] == p) {
        std::fprintf(stderr, "mkdata: %s: two fielders on position %d\n", path, p);
        return false;
      }
    outside += (table[p].flags & FIELD_OUTSIDE_CIRCLE) != 0;
    behind += (table[p].flags & FIELD_BEHIND_SQUARE_LEG) != 0;
  }
  const int most_outside = kind == 0 ? FIELD_SETTING_FIELDERS : preset < 5 ? 2 : 5;
  if (behind > 2 || outside > most_outside) {
    std::fprintf(stderr, "mkdata: %s: %d outside the circle, %d behind square on the leg side\n", path,
                 outside, behind);
    return false;
  }
  return true;
}

} // namespace

MKDATA_WRITER(field_settings, STAGE_FILES) {
  BuildFieldPositions();
  for (const Expect& e : kExpected)
    if (field_positions()[e.position].name != e.name) {
      std::fprintf(stderr, "mkdata: field position %d is no longer named %d\n", e.position, e.name);
      return 1;
    }
  char path[64];
  for (int kind = 0; kind < FIELD_KINDS; ++kind) {
    for (int folder = 0; folder < FIELD_FOLDERS; ++folder) {
      for (int preset = 0; preset < FIELD_NAMED_PRESETS; ++preset) {
        if (!FieldPresetOffered(kind, folder, preset)) continue;
        if (FieldSettingFilePath(kind, folder, preset, path, sizeof path) == nullptr) return 1;
        const Field& field = kTables[kind][folder][preset];
        if (!field_is_legal(kind, preset, field, path)) return 1;
        // Backslashes are the game's separators; the data folder uses slashes.
        std::string name = path;
        for (char& c : name)
          if (c == '\\') c = '/';
        if (mkdata::write_file(ctx.root + name, field, sizeof field) != 0) return 1;
      }
    }
  }
  return 0;
}
