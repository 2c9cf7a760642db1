// The twenty team files db\<code>.ctm and the nets squad db\practice.ctm.
//
// Every player is invented: names are built from syllables, ratings and
// styles from a squad template scaled by the side's strength.  A fixed seed
// makes the output the same on every build.
#include "match/teams.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/nets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace {

// Small deterministic generator (xorshift32) so the data set never depends on
// the host's random numbers.
struct Dice {
  uint32_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int range(const int lo, const int hi) {
    return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool chance(const int percent) { return range(0, 99) < percent; }
};

// Surnames: a stem and an ending, chosen to sound like names without being
// common ones.
const char* const STEMS[] = {"Brath", "Cordl", "Dask", "Elv",   "Farn", "Gorv", "Hask",  "Ilb",  "Jarv",
                             "Kest",  "Lom",   "Mord", "Nesk",  "Orv",  "Perd", "Quill", "Rask", "Sorb",
                             "Tarv",  "Ulm",   "Vask", "Wend",  "Yarr", "Zeld", "Abr",   "Bosk", "Carn",
                             "Drev",  "Esk",   "Fald", "Grisk", "Hov",  "Istr", "Jolv",  "Kav",  "Lusk",
                             "Marv",  "Nolb",  "Osk",  "Prav",  "Rolv", "Scav", "Trisk", "Vorl", "Wask",
                             "Ysk",   "Zorv",  "Arv",  "Belk",  "Cusk"};
const char* const ENDINGS[] = {"ane",  "ell",   "ick",  "ow",   "ith", "ard",  "enn",  "ys",   "amp",
                               "orne", "ister", "et",   "ox",   "ude", "anth", "ome",  "urst", "aine",
                               "ival", "esk",   "arro", "indo", "ula", "emi",  "ashi", "ovan", "ira"};
const char INITIALS[] = "ABCDEGHJKLMNPRSTVW";

std::string invent_name(Dice& dice, std::set<std::string>& used) {
  for (;;) {
    std::string name;
    const int initials = dice.range(1, 2);
    for (int i = 0; i < initials; ++i) {
      name += INITIALS[dice.range(0, static_cast<int>(sizeof INITIALS) - 2)];
      name += '.';
    }
    name += STEMS[dice.range(0, static_cast<int>(std::size(STEMS)) - 1)];
    name += ENDINGS[dice.range(0, static_cast<int>(std::size(ENDINGS)) - 1)];
    if (name.size() <= 15 && used.insert(name).second) return name;
  }
}

// What a squad place is for.  Batting and bowling ratings are averages: a
// higher batting average and a lower bowling average are better.
enum Kind { OPENER, MIDDLE, SEAM_ALLROUNDER, SPIN_ALLROUNDER, KEEPER, FAST, SWING, MEDIUM, SPIN };

struct Place {
  Kind kind;
  int bat_lo, bat_hi;   // batting average at full strength
  int bowl_lo, bowl_hi; // bowling average at full strength
  uint8_t order_class;
};

// The twenty squad places, by squad index.
const Place SQUAD[SQUAD_SIZE] = {
    {OPENER, 48, 60, 55, 75, ORDER_OPENER},
    {OPENER, 46, 58, 55, 75, ORDER_OPENER},
    {OPENER, 40, 50, 55, 75, ORDER_OPENER},
    {OPENER, 38, 48, 55, 75, ORDER_OPENER},
    {MIDDLE, 52, 64, 48, 62, ORDER_MIDDLE},
    {MIDDLE, 48, 60, 50, 70, ORDER_MIDDLE},
    {MIDDLE, 45, 56, 45, 58, ORDER_MIDDLE},
    {MIDDLE, 40, 50, 50, 70, ORDER_MIDDLE},
    {MIDDLE, 38, 48, 44, 56, ORDER_MIDDLE},
    {SEAM_ALLROUNDER, 32, 40, 28, 34, ORDER_MIDDLE},
    {SPIN_ALLROUNDER, 30, 38, 29, 35, ORDER_LOWER},
    {KEEPER, 32, 40, 90, 99, ORDER_MIDDLE},
    {KEEPER, 22, 30, 90, 99, ORDER_LOWER},
    {FAST, 10, 16, 22, 27, ORDER_TAIL},
    {FAST, 12, 18, 24, 29, ORDER_LOWER},
    {FAST, 6, 12, 25, 30, ORDER_TAIL},
    {SWING, 14, 20, 25, 30, ORDER_LOWER},
    {MEDIUM, 8, 14, 27, 32, ORDER_TAIL},
    {SPIN, 10, 16, 26, 31, ORDER_TAIL},
    {SPIN, 5, 10, 27, 33, ORDER_TAIL},
};

// Preset elevens in batting order and their six bowlers in bowling order
// (the first two open).  One wicket-keeper in each, never among the bowlers.
struct Preset {
  uint8_t xi[XI_SIZE];
  uint8_t bowlers[BOWLERS_CHOSEN];
};
const Preset UNLIMITED[3] = {
    {{0, 1, 4, 5, 6, 9, 11, 16, 13, 18, 14}, {13, 14, 16, 18, 9, 6}},
    {{0, 2, 4, 5, 7, 9, 11, 16, 13, 15, 18}, {13, 15, 16, 18, 9, 7}},
    {{0, 1, 4, 5, 6, 10, 11, 13, 18, 14, 19}, {13, 14, 18, 19, 10, 6}}, // a spinners' pitch
};
const Preset LIMITED[2] = {
    {{0, 1, 4, 5, 6, 9, 11, 10, 16, 13, 14}, {13, 14, 16, 9, 10, 6}},
    {{0, 3, 4, 5, 8, 9, 10, 11, 16, 17, 15}, {15, 16, 17, 9, 10, 8}},
};

struct Side {
  int strength;        // 0..100: how good the players are
  int spin_bias;       // -10..10: spinners better (+) or seamers better (-)
  int skin_weights[3]; // relative share of the three skin tones
};

// By team index: national sides, the all-star and all-time sides, Tarrowby.
const Side SIDES[TEAM_COUNT] = {
    {86, -4, {8, 1, 1}}, // AUS
    {40, 6, {0, 3, 7}},  // BAN
    {81, -3, {7, 2, 1}}, // ENG
    {83, 8, {0, 3, 7}},  // IND
    {34, 0, {0, 2, 8}},  // KEN
    {79, -2, {8, 2, 0}}, // NZL
    {82, 5, {1, 6, 3}},  // PAK
    {84, -5, {5, 3, 2}}, // SAF
    {32, -2, {9, 1, 0}}, // SCO
    {81, 9, {0, 4, 6}},  // SRL
    {80, -8, {1, 2, 7}}, // WIN
    {50, -1, {5, 1, 4}}, // ZIM
    {92, 0, {4, 3, 3}},  // AST
    {93, -1, {8, 1, 1}}, // ATE
    {95, -3, {9, 1, 0}}, // ATA
    {88, -1, {8, 2, 0}}, // ANZ
    {90, -3, {6, 3, 1}}, // ASA
    {96, 1, {3, 4, 3}},  // AWD
    {94, -9, {1, 2, 7}}, // AWI
    {60, 0, {6, 2, 2}},  // TRB
};

int scaled(const int lo, const int hi, const int strength, Dice& dice) {
  // The side's strength picks the place in the template range, and a weaker
  // side's values shrink in proportion as well.
  const int weakness = 100 - strength;
  const int centre = (lo + (hi - lo) * strength / 100) * (250 - weakness) / 250;
  const int spread = (hi - lo) / 3;
  return std::max(2, dice.range(centre - spread, centre + spread));
}

uint8_t bowling_style_for(const Kind kind, const int index, Dice& dice) {
  switch (kind) {
  case FAST:
    return dice.chance(index == 14 ? 45 : 15) ? STYLE_LEFT_ARM_FAST : STYLE_RIGHT_ARM_FAST;
  case SWING:
    return dice.chance(35) ? STYLE_LEFT_ARM_SWING : STYLE_RIGHT_ARM_SWING;
  case MEDIUM:
  case SEAM_ALLROUNDER:
    return dice.chance(25) ? STYLE_LEFT_ARM_MEDIUM_FAST : STYLE_RIGHT_ARM_MEDIUM_FAST;
  case SPIN:
    if (index == 19) return dice.chance(25) ? STYLE_LEFT_ARM_CHINAMAN : STYLE_LEG_SPIN;
    return dice.chance(40) ? STYLE_SLOW_LEFT_ARM : STYLE_OFF_SPIN;
  case SPIN_ALLROUNDER:
    return dice.chance(50) ? STYLE_OFF_SPIN : STYLE_SLOW_LEFT_ARM;
  default: // batsmen who turn their arm over now and then
    return dice.chance(50) ? STYLE_RIGHT_ARM_MEDIUM_FAST : STYLE_OFF_SPIN;
  }
}

bool is_spin(const uint8_t style) { return style <= STYLE_LEFT_ARM_CHINAMAN; }

PlayerRecord make_player(const Side& side, const int index, Dice& dice, std::set<std::string>& names) {
  const Place& place = SQUAD[index];
  PlayerRecord p{};
  const std::string name = invent_name(dice, names);
  std::memcpy(p.name, name.c_str(), name.size() + 1);

  const int bat = scaled(place.bat_lo, place.bat_hi, side.strength, dice);
  p.test_bat_average = static_cast<uint16_t>(bat);
  p.odi_bat_average = static_cast<uint16_t>(std::max(1, bat - dice.range(0, 6)));
  const int top_score = std::min(380, bat * dice.range(30, 55) / 10);
  p.test_high_score = static_cast<uint16_t>(top_score | (dice.chance(30) ? BEST_SCORE_NOT_OUT : 0));
  p.odi_high_score = static_cast<uint16_t>(std::min(190, bat * dice.range(20, 35) / 10) |
                                           (dice.chance(30) ? BEST_SCORE_NOT_OUT : 0));

  p.bowling_style = bowling_style_for(place.kind, index, dice);
  // A weaker side concedes more; a side's bias shifts spinners against seamers.
  const int bias = is_spin(p.bowling_style) ? -side.spin_bias : side.spin_bias;
  int bowl = dice.range(place.bowl_lo, place.bowl_hi) + (100 - side.strength) / 16 + bias / 3;
  bowl = std::clamp(bowl, 18, 99);
  p.test_bowl_average = static_cast<uint16_t>(bowl);
  p.odi_bowl_average = static_cast<uint16_t>(std::clamp(bowl + dice.range(-2, 4), 18, 99));
  const bool bowls = bowl < 40;
  p.test_best_wickets = static_cast<uint8_t>(bowls ? dice.range(4, 9) : dice.range(0, 2));
  p.test_best_runs = static_cast<uint16_t>(bowls ? dice.range(25, 110) : dice.range(0, 40));
  p.odi_best_wickets = static_cast<uint8_t>(bowls ? dice.range(3, 6) : dice.range(0, 2));
  p.odi_best_runs = static_cast<uint16_t>(bowls ? dice.range(12, 45) : dice.range(0, 30));

  p.batting_order_class = place.order_class;
  // 0 hits the most boundaries: the middle order and the hitters in the tail.
  switch (place.kind) {
  case OPENER:
    p.batting_style = static_cast<uint8_t>(dice.range(1, 2));
    break;
  case MIDDLE:
  case SEAM_ALLROUNDER:
  case KEEPER:
    p.batting_style = static_cast<uint8_t>(dice.range(0, 1));
    break;
  default:
    p.batting_style = static_cast<uint8_t>(dice.range(0, 2));
    break;
  }
  p.left_handed = dice.chance(place.kind == OPENER || place.kind == MIDDLE ? 30 : 20) ? 1 : 0;

  const int total = side.skin_weights[0] + side.skin_weights[1] + side.skin_weights[2];
  int pick = dice.range(0, total - 1);
  p.skin_tone = 0;
  while (pick >= side.skin_weights[p.skin_tone]) pick -= side.skin_weights[p.skin_tone++];

  switch (place.kind) {
  case KEEPER:
    p.field_position = FIELD_KEEPER;
    break;
  case OPENER:
  case MIDDLE:
    p.field_position =
        static_cast<uint8_t>(dice.chance(50) ? FIELD_SLIPS : (dice.chance(50) ? FIELD_COVERS : FIELD_GULLY));
    break;
  case FAST:
  case MEDIUM:
    p.field_position = FIELD_OUTFIELD;
    break;
  default:
    p.field_position = static_cast<uint8_t>(dice.chance(50) ? FIELD_GENERAL : FIELD_COVERS);
    break;
  }
  // Fielding ratings, 0 best: the keepers catch best, the fast men throw best.
  const int skill = side.strength >= 80 ? 0 : (side.strength >= 50 ? 1 : 2);
  p.agility = static_cast<uint8_t>(std::clamp(skill + dice.range(0, 1) + (place.kind == SPIN ? 1 : 0), 0, 3));
  p.throwing =
      static_cast<uint8_t>(std::clamp(skill + dice.range(-1, 1) + (place.kind == FAST ? -1 : 0), 0, 3));
  p.catching =
      static_cast<uint8_t>(std::clamp(skill + dice.range(0, 1) + (place.kind == KEEPER ? -2 : 0), 0, 3));
  return p;
}

// A side's players, presets, captain and stars.
TeamRecord make_team(const Side& side, const uint32_t seed, std::set<std::string>& names) {
  Dice dice{seed};
  TeamRecord t{};
  for (int i = 0; i < SQUAD_SIZE; ++i) t.players[i] = make_player(side, i, dice, names);
  for (int p = 0; p < 3; ++p) {
    std::memcpy(t.unlimited_xi[p], UNLIMITED[p].xi, XI_SIZE);
    std::memcpy(t.unlimited_bowlers[p], UNLIMITED[p].bowlers, BOWLERS_CHOSEN);
  }
  for (int p = 0; p < 2; ++p) {
    std::memcpy(t.limited_xi[p], LIMITED[p].xi, XI_SIZE);
    std::memcpy(t.limited_bowlers[p], LIMITED[p].bowlers, BOWLERS_CHOSEN);
  }
  std::memcpy(t.batting_order, UNLIMITED[0].xi, XI_SIZE);
  std::memcpy(t.bowlers, UNLIMITED[0].bowlers, BOWLERS_CHOSEN);
  t.preset_in_use = 0;

  // The best batsman of the middle order is the star; strong sides have a star
  // opener too.  (A star's ratings count a tenth more in the simulation, which
  // for a bowling average would make him worse, so no bowler is a star.)  The
  // captain opens: he plays in every preset.
  int best_bat = 4;
  for (int i = 5; i <= 8; ++i)
    if (t.players[i].test_bat_average > t.players[best_bat].test_bat_average) best_bat = i;
  t.players[best_bat].captaincy |= PLAYER_STAR;
  if (side.strength >= 85) t.players[1].captaincy |= PLAYER_STAR;
  t.players[0].captaincy |= PLAYER_CAPTAIN;
  return t;
}

// The nets squad: players 0 and 1 bat (one left-handed), player 9 bowls, and
// 10 to 19 fill the bowling card with the practice menu's ten bowlers.
TeamRecord make_practice_team(std::set<std::string>& names) {
  TeamRecord t = make_team(Side{75, 0, {4, 3, 3}}, 0x51A7E5u, names);
  mkdata::shape_nets_squad(t);
  return t;
}

int write(const mkdata::Context& ctx, const std::string& name, const TeamRecord& t) {
  // A team file is the record's bytes, as the game reads it back.
  return mkdata::write_file(ctx.root + "db/" + name + ".ctm", &t, TEAM_FILE_SIZE) == 0 ? 0 : 1;
}

} // namespace

MKDATA_WRITER(teams, STAGE_FILES) {
  std::error_code error;
  std::filesystem::create_directories(ctx.root + "db", error);
  if (error) {
    std::fprintf(stderr, "mkdata teams: cannot create %sdb: %s\n", ctx.root.c_str(), error.message().c_str());
    return 1;
  }
  std::set<std::string> names; // no two players anywhere share a name
  for (int team = 0; team < TEAM_COUNT; ++team) {
    const TeamRecord t = make_team(SIDES[team], 0x7E4A0001u + 7919u * static_cast<uint32_t>(team), names);
    if (write(ctx, team_code[team], t) != 0) return 1;
  }
  return write(ctx, "practice", make_practice_team(names));
}
