// A match's look by its conditions: the light file of each case of the rule
// tree, the pitch-wear tables with out-of-range values from a save, the kit
// styles, and the light choice on the game's rig.
#include "match/conditions.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "engine/appearance.h"
#include "engine/grounds.h"
#include "engine/lights.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The overs count the light cases pass for a match with no over limit; one case passes -1 under
// the name of unlimited instead.
constexpr int kUnlimited = 65535;
// Forwards to time_of_day_at, so the tables can give hours and minutes; being constexpr it can sit
// inside the aggregate initialisers.
constexpr int32_t clock_at(const int h, const int m) { return time_of_day_at(h, m); }

// light_file_for returns either a file name or null, and null means the current lights are kept. A
// sky of 5 or -1 gives null, a ground of 40 falls to the ind files, and second innings of floodlit
// or day-night limited matches give null, while a day exhibition's second innings still gets an
// afternoon file.
TEST(LightChoice, EveryBranchOfTheRuleTreeGivesItsFile) {
  const struct {
    const char* what;
    LightConditions c; // sky, ground, innings, mode, overs, floodlit, time
    const char* file;  // null: the lights stay
  } cases[] = {
      {"overcast", {2, 6, 0, 0, kUnlimited, 0, clock_at(11, 0)}, "configs\\lights\\overcast.opt"},
      {"grey", {3, 0, 2, 1, kUnlimited, 0, clock_at(16, 0)}, "configs\\lights\\overcast.opt"},
      {"night", {4, 18, 0, 3, 50, 1, clock_at(19, 0)}, "configs\\lights\\night.opt"},
      {"sky out of range", {5, 6, 0, 0, kUnlimited, 0, clock_at(11, 0)}, nullptr},
      {"negative sky", {-1, 6, 0, 0, kUnlimited, 0, clock_at(11, 0)}, nullptr},
      {"a Test morning", {0, 6, 0, 1, kUnlimited, 0, clock_at(13, 30)}, "configs\\lights\\eng_morn.opt"},
      {"a Test after lunch", {0, 6, 0, 1, kUnlimited, 0, clock_at(14, 0)}, "configs\\lights\\eng_lnch.opt"},
      {"a Test from tea", {1, 6, 0, 1, kUnlimited, 0, clock_at(16, 0)}, "configs\\lights\\eng_aftn.opt"},
      {"13:40 is after lunch",
       {0, 0, 2, 1, kUnlimited, 0, clock_at(13, 40)},
       "configs\\lights\\aus_lnch.opt"},
      {"15:40 is the afternoon",
       {0, 18, 2, 1, kUnlimited, 0, clock_at(15, 40)},
       "configs\\lights\\wi_aftn.opt"},
      {"ind ground", {0, 10, 0, 1, kUnlimited, 0, clock_at(11, 0)}, "configs\\lights\\ind_morn.opt"},
      {"a ground outside the table",
       {0, 40, 0, 1, kUnlimited, 0, clock_at(11, 0)},
       "configs\\lights\\ind_morn.opt"},
      {"20-over floodlit cup, first innings",
       {0, 6, 0, 3, 20, 1, clock_at(14, 0)},
       "configs\\lights\\evening.opt"},
      {"20-over floodlit cup, second innings", {0, 6, 1, 3, 20, 1, clock_at(17, 0)}, nullptr},
      {"10-over floodlit World Series",
       {1, 6, 0, 4, 10, 1, clock_at(14, 0)},
       "configs\\lights\\aus_aftn.opt"},
      {"World Series by day, first innings",
       {0, 6, 0, 4, 50, 0, clock_at(11, 0)},
       "configs\\lights\\aus_aftn.opt"},
      {"World Series, second innings", {0, 6, 1, 4, 50, 0, clock_at(16, 0)}, nullptr},
      {"floodlit exhibition, second innings", {0, 6, 1, 0, 50, 1, clock_at(17, 0)}, nullptr},
      {"exhibition by day, second innings",
       {0, 6, 1, 0, 50, 0, clock_at(16, 0)},
       "configs\\lights\\eng_aftn.opt"},
      {"floodlit exhibition, first innings",
       {0, 13, 0, 0, 50, 1, clock_at(11, 0)},
       "configs\\lights\\eng_aftn.opt"},
      {"floodlit limited cup, first innings",
       {0, 13, 0, 3, 50, 1, clock_at(11, 0)},
       "configs\\lights\\eng_lnch.opt"},
      {"floodlit limited cup, second innings",
       {0, 13, 1, 3, 50, 1, clock_at(11, 0)},
       "configs\\lights\\eng_aftn.opt"},
      {"floodlit Test goes by the clock",
       {0, 13, 0, 1, kUnlimited, 1, clock_at(11, 0)},
       "configs\\lights\\eng_morn.opt"},
      {"unlimited stored as -1", {0, 13, 0, 0, -1, 1, clock_at(15, 0)}, "configs\\lights\\eng_lnch.opt"},
  };
  // On a failure the returned name is streamed, and in the null branch that only happens when the
  // name is not null.
  for (const auto& c : cases) {
    const char* const file = light_file_for(c.c);
    if (c.file == nullptr)
      EXPECT_EQ(file, nullptr) << c.what << ": " << file;
    else
      EXPECT_STREQ(file, c.file) << c.what;
  }
}

// light_region maps a ground index to the prefix of its light files. The indices outside the
// table, -99 and 22, both fall into ind, as ground 40 does in the rule-tree cases.
TEST(LightChoice, GroundsFallIntoTheirRegions) {
  const struct {
    int ground;
    const char* region;
  } cases[] = {{0, "aus"},  {4, "aus"},  {15, "aus"}, {16, "aus"},  {20, "aus"}, {6, "eng"},
               {9, "eng"},  {12, "eng"}, {13, "eng"}, {18, "wi"},   {19, "wi"},  {5, "ind"},
               {11, "ind"}, {17, "ind"}, {21, "ind"}, {-99, "ind"}, {22, "ind"}};
  for (const auto& c : cases) EXPECT_STREQ(light_region(c.ground), c.region) << c.ground;
}

// Looks up a wear stage by pitch kind, variant, day and clock time. The pairs 12:59 and 13:00, and
// 15:39 and 15:40, show where session edges fall. Every kind, variant or day outside the tables
// gives PITCH_WEAR_NONE rather than reading past them.
TEST(PitchWear, TheTablesGiveTheStageOfEachKindVariantDayAndSession) {
  const struct {
    int kind, variant, day;
    int32_t time;
    int stage;
  } cases[] = {
      {2, 0, 0, clock_at(11, 0), 1},                   // table C
      {2, 0, 3, clock_at(12, 59), 4},                  //
      {2, 0, 4, clock_at(11, 0), PITCH_WEAR_NONE},     // worn out by the last day
      {2, 0, 0, clock_at(13, 0), PITCH_WEAR_NONE},     // 13:00 starts the middle session
      {9, 1, 0, clock_at(11, 0), PITCH_WEAR_NONE},     // C's second variant never changes
      {0, 0, 0, clock_at(16, 0), 2},                   // table A
      {3, 0, 4, clock_at(15, 40), 10},                 //
      {4, 1, 3, clock_at(14, 0), 11},                  //
      {5, 1, 4, clock_at(11, 0), 13},                  //
      {0, 2, 2, clock_at(11, 0), 13},                  //
      {0, 2, 2, clock_at(15, 39), PITCH_WEAR_NONE},    //
      {1, 0, 1, clock_at(17, 0), 3},                   // table B
      {1, 0, 2, clock_at(14, 30), 4},                  //
      {1, 0, 4, clock_at(13, 0), 7},                   //
      {1, 2, 0, clock_at(11, 0), PITCH_WEAR_NONE},     //
      {10, 0, 0, clock_at(11, 0), PITCH_WEAR_NONE},    // from a damaged save: a kind past the tables
      {-1, 0, 0, clock_at(11, 0), PITCH_WEAR_NONE},    // a negative kind
      {0, 3, 0, clock_at(11, 0), PITCH_WEAR_NONE},     // a variant past 2
      {0, -1, 4, clock_at(11, 0), PITCH_WEAR_NONE},    // a negative variant
      {0, 0, 5, clock_at(11, 0), PITCH_WEAR_NONE},     // a sixth day
      {0, 1, -1, clock_at(11, 0), PITCH_WEAR_NONE},    // a negative day
      {0, 0, 32767, clock_at(11, 0), PITCH_WEAR_NONE}, //
  };
  // The failure message names kind, variant and day; the time must be read from the case itself.
  for (const auto& c : cases)
    EXPECT_EQ(pitch_wear_entry(c.kind, c.variant, c.day, c.time), c.stage)
        << "kind " << c.kind << " variant " << c.variant << " day " << c.day;
}

// The stage moves only when the selected entry is a real stage and the match has unlimited overs.
// A PITCH_WEAR_NONE entry or a limited match leaves the remembered stage alone.
TEST(PitchWear, TheMatchChangesStageOnlyInUnlimitedMatchesAndOnlyForward) {
  GameObject* const game = theGAME();
  // g and the venue are globals that other tests read, so both are copied here and put back at the
  // end.
  const GameState saved = g;
  const VenueState venue = game->venue;
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  g.day = 1;
  g.time_of_day = clock_at(16, 30);
  game->venue.pitch_kind = PITCH_DAMP;
  // Damp pitch, variant 0, day 1 at 16:30 selects stage 4, so the stage moves from 1 to 4.
  game->venue.pitch_wear_variant = 0;
  game->venue.pitch_wear_stage = 1;
  EXPECT_EQ(select_pitch_wear_stage(game), 4);
  update_pitch_wear(game); // headless: the stage is remembered without a texture
  EXPECT_EQ(game->venue.pitch_wear_stage, 4);

  g.time_of_day = clock_at(14, 0); // -99 in the table: the stage stays
  update_pitch_wear(game);
  EXPECT_EQ(game->venue.pitch_wear_stage, 4);

  // Day 3 at 11:00 would be a table entry in an unlimited match, so only the 50-over limit keeps
  // the stage at 4.
  g.tmnt_overs = 50;
  g.day = 3;
  g.time_of_day = clock_at(11, 0);
  update_pitch_wear(game);
  EXPECT_EQ(game->venue.pitch_wear_stage, 4) << "a limited-overs pitch does not wear";

  game->venue.pitch_wear_variant = 7; // from a damaged save
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  // An out-of-range variant selects PITCH_WEAR_NONE, and the update that follows keeps the stage
  // at 4 instead of clearing it.
  EXPECT_EQ(select_pitch_wear_stage(game), PITCH_WEAR_NONE);
  update_pitch_wear(game);
  EXPECT_EQ(game->venue.pitch_wear_stage, 4);
  // Restores the globals before the test returns, since a failed EXPECT does not stop the test.
  g = saved;
  game->venue = venue;
}

// Coloured clothing puts all three in uniforms whatever the weather. Style 0 gives whites except
// on mild days, when fielders and batsmen wear sweaters and the umpire stays in whites. An unknown
// style (7) gives zero for all three.
TEST(KitChoice, ColouredClothingWhitesAndSweatersOnMildDays) {
  const struct {
    int kit_style, temperature;
    KitChoice kits; // fielding, batting, umpire
  } cases[] = {
      {KIT_COLOURED, TEMP_HOT, {KIT_UNIFORMS, KIT_UNIFORMS, KIT_UNIFORMS}},
      {KIT_COLOURED, TEMP_MILD, {KIT_UNIFORMS, KIT_UNIFORMS, KIT_UNIFORMS}},
      {0, TEMP_HOT, {KIT_WHITES, KIT_WHITES, KIT_WHITES}},
      {0, TEMP_WARM_HUMID, {KIT_WHITES, KIT_WHITES, KIT_WHITES}},
      {0, TEMP_MILD, {KIT_SWEATERS, KIT_SWEATERS, KIT_WHITES}},
      {7, TEMP_MILD, {0, 0, 0}},
  };
  // Each of the three kits is compared on its own, so a failure names the exact role that differs.
  for (const auto& c : cases) {
    const KitChoice k = kit_choice(c.kit_style, c.temperature);
    EXPECT_EQ(k.fielding, c.kits.fielding) << c.kit_style << " " << c.temperature;
    EXPECT_EQ(k.batting, c.kits.batting) << c.kit_style << " " << c.temperature;
    EXPECT_EQ(k.umpire, c.kits.umpire) << c.kit_style << " " << c.temperature;
  }
}

// The game's own rig, loaded from the data set's light files.
class SelectLightsTest : public ::testing::Test {
protected:
  // m_cwd, a member, has already moved into the data folder before SetUp runs, so a root of ".\\"
  // makes the relative light paths resolve there. The built-in rig is loaded and kept in m_default
  // as the baseline for the comparisons.
  void SetUp() override {
    std::strcpy(RootPath, ".\\");
    m_saved = g;
    m_mode = play_mode;
    m_venue = theGAME()->venue;
    lights_default(&theGAME()->engine.lights);
    m_default = theGAME()->engine.lights;
  }
  // Besides restoring the saved globals, the floodlights are switched off and the rig is reset to
  // the defaults, so a loaded file or a night match cannot leak into the next test.
  void TearDown() override {
    g = m_saved;
    play_mode = m_mode;
    theGAME()->venue = m_venue;
    floodlights_on = 0;
    lights_default(&theGAME()->engine.lights);
  }
  // Only the sky colour and the shadow darkness are compared, as a fingerprint of which file was
  // loaded. Two files equal in these values would not be told apart.
  static bool same_sky(const LightRig& a, const LightRig& b) {
    return a.sky_colour.x == b.sky_colour.x && a.sky_colour.y == b.sky_colour.y &&
           a.sky_colour.z == b.sky_colour.z && a.shadow_darkness == b.shadow_darkness;
  }
  // Loads onto a default rig, as the game's rig starts in SetUp, so only the file's own values
  // differ. A failed load is a non-fatal failure and the rig is still returned.
  static LightRig file_rig(const char* name) {
    LightRig rig;
    lights_default(&rig);
    EXPECT_EQ(lights_load(&rig, name), 0) << name;
    return rig;
  }

  // Constructed before SetUp and destroyed after TearDown, so the working folder holds for the
  // whole test, including the restoring steps.
  test_support::ScopedWorkingFolder m_cwd{WENDMOOR_DATA_DIR};
  GameState m_saved;
  uint16_t m_mode = 0;
  VenueState m_venue{};
  LightRig m_default{};
};

// A cloudy 20-over floodlit cup match in its first innings loads evening.opt with the floodlights
// still off. In the second innings the rule tree gives no file, so the evening values stay. A
// night sky then switches the floodlights on and loads night.opt.
TEST_F(SelectLightsTest, AFloodlitCupMatchKeepsItsEveningLightsIntoTheSecondInnings) {
  GameObject* const game = theGAME();
  play_mode = PLAY_HUMAN;
  g.sky = SKY_CLOUDY;
  g.tmnt_mode = TMNT_WORLDCUP;
  g.tmnt_overs = 20;
  g.floodlit = 1;
  g.game_inning = 0;
  game->venue.venue_index = 6;
  select_lights(game);
  const LightRig evening = file_rig("configs\\lights\\evening.opt");
  EXPECT_TRUE(same_sky(game->engine.lights, evening));
  // Without this check the first comparison could pass only because nothing was loaded at all.
  EXPECT_FALSE(same_sky(evening, m_default)) << "the evening file differs from the built-in rig";
  EXPECT_EQ(floodlights_on, 0);

  g.game_inning = 1;
  select_lights(game);
  EXPECT_TRUE(same_sky(game->engine.lights, evening)) << "no new file: the evening lights stay";

  g.sky = SKY_NIGHT;
  select_lights(game);
  EXPECT_EQ(floodlights_on, 1);
  EXPECT_TRUE(same_sky(game->engine.lights, file_rig("configs\\lights\\night.opt")));
}

// A simulated match loads no light file and leaves the floodlights off even under a night sky; the
// rig keeps the defaults set in SetUp.
TEST_F(SelectLightsTest, ASimulatedMatchLoadsNoLights) {
  GameObject* const game = theGAME();
  play_mode = PLAY_SIMULATED;
  g.sky = SKY_NIGHT;
  floodlights_on = 0;
  select_lights(game);
  EXPECT_EQ(floodlights_on, 0);
  EXPECT_TRUE(same_sky(game->engine.lights, m_default));
}

// The region comes from venue.venue_index, not g.ground. Ground 18 is in the wi region, so a sunny
// Test at 11:00 loads wi_morn.opt, not the eng file that ground 6 would give.
TEST_F(SelectLightsTest, TheShownGroundChoosesTheRegionNotTheExhibitionGround) {
  GameObject* const game = theGAME();
  play_mode = PLAY_HUMAN;
  g.sky = SKY_SUNNY;
  g.tmnt_mode = TMNT_TESTSERIES;
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  g.floodlit = 0;
  g.game_inning = 0;
  g.time_of_day = clock_at(11, 0);
  g.ground = 6;                 // the last exhibition's ground
  game->venue.venue_index = 18; // the series' fixture, in the West Indies
  select_lights(game);
  EXPECT_TRUE(same_sky(game->engine.lights, file_rig("configs\\lights\\wi_morn.opt")));
}

} // namespace
