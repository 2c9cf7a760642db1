// Field settings: the built position table and its links, the presets each
// bowler folder offers, the nine-byte files (good, missing and hostile), the
// field editor's moves under the fielding restrictions, and the data set's
// own fields checked against the rules the editor enforces.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "platform/paths.h"
#include "sim/field_settings.h"
#include "sim/sim.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Long stop is the position whose link towards +z (FIELD_MOVE_UP) leads back to itself, as the
// table test checks; it is the map-edge case for a move that gives up.
constexpr int kLongStop = 37;
// Fine leg sits 750 units out and carries both the outside-circle and the behind-square-leg flags.
constexpr int kFineLeg = 39;
// First slip has name 30, which GetFieldPositionName gives as "SLIP", and sits 225.6 units from
// the origin.
constexpr int kFirstSlip = 83;

// Each test starts from a freshly built and linked position table, a cleared notice and all-zero
// preset blocks, and it gets back the whole game state it found.
class FieldSettings : public ::testing::Test {
protected:
  // Building comes before linking, since linking works on the table just built; zeroing the blocks
  // afterwards means no test sees fields left behind by another.
  void SetUp() override {
    // The tests write tmnt_overs, game_overs, game_inning and bowling_card; a copy of all of g is
    // taken here and put back in TearDown.
    m_saved = g;
    BuildFieldPositions();
    LinkAllPositions();
    ClearRestrictionNotice();
    // Every preset of every folder and kind is zeroed, so each of its FIELD_SETTING_FIELDERS bytes
    // names position 0.
    for (int k = 0; k < FIELD_KINDS; ++k)
      for (int f = 0; f < FIELD_FOLDERS; ++f)
        for (int p = 0; p < FIELD_PRESETS; ++p)
          std::memset(FieldSettingBlock(p, f, k), 0, FIELD_SETTING_FIELDERS);
    // A fielding side: keeper in row 9, this over's bowler in row 10.
    g.game_inning = 0;
    // With every role cleared, only rows 9 and 10 are taken out of the fielders, which is what
    // FielderSlotIndex and the editor's rows go by.
    for (int i = 0; i < 11; ++i) g.bowling_card[0][i].role = BOWL_NONE;
    g.bowling_card[0][9].role = BOWL_KEEPER;
    g.bowling_card[0][10].role = BOWL_THIS_END;
  }
  // RootPath is put back as well, because two of the tests point it at a scratch folder or at the
  // data set.
  void TearDown() override {
    g = m_saved;
    std::strcpy(RootPath, ".\\");
  }

  // The editor on custom preset 15 of a folder and kind, with nine positions.
  static void edit(const int kind, const std::vector<int>& field) {
    // The editor is pointed at the fast folder, at the given kind and at custom preset 15 before
    // the nine bytes are written into that same block; field needs at least FIELD_SETTING_FIELDERS
    // entries.
    SetFieldingFolderKind(FIELD_FOLDER_FAST, kind);
    SetEditorFieldSetting(15);
    int8_t* const block = FieldSettingBlock(15, FIELD_FOLDER_FAST, kind);
    for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) block[i] = static_cast<int8_t>(field[i]);
  }
  // Appends, in table order, positions whose flags include every bit of flag_set and none of
  // flag_clear, stopping at `wanted`; the count returned includes anything already in out.
  static int outside_positions(const int wanted, std::vector<int>* out, const int flag_set,
                               const int flag_clear) {
    for (int p = 0; p < field_position_count() && static_cast<int>(out->size()) < wanted; ++p) {
      const int f = field_positions()[p].flags;
      if ((f & flag_set) == flag_set && (f & flag_clear) == 0) out->push_back(p);
    }
    return static_cast<int>(out->size());
  }

  GameState m_saved;
};

TEST_F(FieldSettings, TheBuiltTableNamesFlagsAndLinksEveryPosition) {
  ASSERT_EQ(field_position_count(), FIELD_POSITION_COUNT);
  const FieldPositionRecord* const p = field_positions();
  const struct {
    int index;
    int name;
    int flags;
    int candidate;
    float radius;
  } cases[] = {
      {0, 0, FIELD_OUTSIDE_CIRCLE, 1, 750}, // straight, deep
      {2, 12, 0, 1, 300},                   // mid-off, half a step off straight
      {14, 13, 0, 1, 260},                  // extra cover sits closer in
      {20, 14, 0, 1, 300},                  // cover point
      {kFineLeg, 7, FIELD_OUTSIDE_CIRCLE | FIELD_BEHIND_SQUARE_LEG, 1, 750},
      {49, 19, 0, 1, 200},   // backward square, in front of 130
      {77, 26, 0, 0, 46.1f}, // silly mid-off: never a move target
      {78, 27, 0, 0, 46.1f},
      {kFirstSlip, 30, 0, 1, 225.6f},
      {86, 35, FIELD_BEHIND_SQUARE_LEG, 1, 225.6f}, // leg slip
      {89, 34, 0, 1, 212.6f},
  };
  // The radius checked is the distance from the origin in the x-z plane, within 0.2 units.
  for (const auto& c : cases) {
    const FieldPositionRecord& f = p[c.index];
    EXPECT_EQ(f.name, c.name) << c.index;
    EXPECT_EQ(f.flags, c.flags) << c.index;
    EXPECT_EQ(f.candidate, c.candidate) << c.index;
    EXPECT_NEAR(std::sqrt(f.position.x * f.position.x + f.position.z * f.position.z), c.radius, 0.2f)
        << c.index;
  }
  // The editor map's markers follow the table.
  EXPECT_FLOAT_EQ(p[FIELD_POSITION_COUNT].map_z, -200.0f);
  EXPECT_FLOAT_EQ(p[FIELD_POSITION_COUNT + 1].map_z, 210.0f);
  // A position's x on the editor map is its x on the ground scaled by 1.2.
  EXPECT_FLOAT_EQ(p[14].map_x, p[14].position.x * 1.2f);

  // All four links of each position must stay inside the table and lead either back to the
  // position itself or to a candidate, so positions with candidate 0, such as 77 and 78, are never
  // reached by a move.
  for (int i = 0; i < field_position_count(); ++i)
    for (int d = 0; d < 4; ++d) {
      const int to = p[i].link[d];
      ASSERT_TRUE(to >= 0 && to < field_position_count()) << i;
      EXPECT_TRUE(to == i || p[to].candidate) << i << " links to a silly mid position";
    }
  // Long stop is the deepest point behind the keeper: nothing lies further towards +z.
  EXPECT_EQ(p[kLongStop].link[FIELD_MOVE_UP], kLongStop);
  // These two checks fix the sense of the directions: PLUS_X raises x, and DOWN lowers z, the
  // opposite of UP.
  EXPECT_GT(p[p[kFirstSlip].link[FIELD_MOVE_PLUS_X]].position.x, p[kFirstSlip].position.x);
  EXPECT_LT(p[p[kFirstSlip].link[FIELD_MOVE_DOWN]].position.z, p[kFirstSlip].position.z);
}

TEST_F(FieldSettings, PositionNamesOfTheCloseCordon) {
  const struct {
    int name;
    const char* text;
  } cases[] = {{0, "STRAIGHT"}, {29, "GULLY"}, {30, "SLIP"}, {31, "SLIP"},          {33, "GULLY"},
               {34, "GULLY"},   {35, "SLIP"},  {36, "SLIP"}, {26, "SILLY MID-OFF"}, {-1, ""}};
  // Name -1 gives an empty string rather than a name.
  for (const auto& c : cases) EXPECT_STREQ(GetFieldPositionName(c.name), c.text) << c.name;
}

TEST_F(FieldSettings, PresetsOfferedByFolderAndMatchKind) {
  // How many named presets a Test (kind 0) offers in each of the four folders; a one-day match
  // (kind 1) offers 15 in each.
  const int test_counts[FIELD_FOLDERS] = {15, 13, 13, 9};
  for (int folder = 0; folder < FIELD_FOLDERS; ++folder) {
    int test = 0, one_day = 0;
    for (int preset = 0; preset < FIELD_NAMED_PRESETS; ++preset) {
      test += FieldPresetOffered(0, folder, preset);
      one_day += FieldPresetOffered(1, folder, preset);
    }
    EXPECT_EQ(test, test_counts[folder]) << folder;
    EXPECT_EQ(one_day, 15) << folder;
  }
  // Starting at -1 shows that GetFieldSetting writes the offered flag even for an entry it reports
  // as not offered.
  int offered = -1;
  SetFieldingFolderKind(FIELD_FOLDER_OFF, 0);
  EXPECT_STREQ(GetFieldSetting(1, &offered), "AGGRESSIVE 2");
  EXPECT_EQ(offered, 0);
  // Index 17 is the third custom preset, since the customs start at 15, and customs are offered.
  EXPECT_STREQ(GetFieldSetting(17, &offered), "CUSTOM 3");
  EXPECT_EQ(offered, 1);
  SetFieldingFolderKind(FIELD_FOLDER_OFF, 1);
  EXPECT_STREQ(GetFieldSetting(1, &offered), "OPEN 2");
  EXPECT_EQ(offered, 1);
  // Past the custom presets there is no name, and nothing is offered.
  EXPECT_STREQ(GetFieldSetting(18, &offered), "");
  EXPECT_EQ(offered, 0);
  char path[64];
  // The folder part of the path uses backslashes and the file part a forward slash.
  EXPECT_STREQ(FieldSettingFilePath(0, FIELD_FOLDER_FAST, 0, path, sizeof path),
               "Editor\\Test\\fast/aggress1.cfg");
  EXPECT_STREQ(FieldSettingFilePath(1, FIELD_FOLDER_SWING, 14, path, sizeof path),
               "Editor\\1day\\swing/defend5.cfg");
  EXPECT_EQ(FieldSettingFilePath(0, FIELD_FOLDER_FAST, 15, path, sizeof path), nullptr); // custom: no file
  // An 8-byte buffer cannot hold the path, so the call yields nullptr instead of a cut-off string.
  EXPECT_EQ(FieldSettingFilePath(0, FIELD_FOLDER_FAST, 0, path, 8), nullptr);            // no room
}

TEST_F(FieldSettings, FolderAndKindFollowTheBowlerAndTheOvers) {
  const struct {
    int overs;
    int kind;
    int folder;
    int want_kind;
  } cases[] = {
      {50, BOWL_FAST, FIELD_FOLDER_FAST, 1},    {20, BOWL_SUPERFAST, FIELD_FOLDER_FAST, 1},
      {-1, BOWL_OFF_SPIN, FIELD_FOLDER_OFF, 0}, {10, BOWL_LEG_SPIN, FIELD_FOLDER_LEG, 1},
      {-1, BOWL_SWING, FIELD_FOLDER_SWING, 0},  {-1, 0, FIELD_FOLDER_SWING, 0}}; // unknown kind keeps
  // The folder comes from the bowler's kind and the kind from the overs (-1 gives kind 0). The
  // last case has an unknown bowler kind and expects SWING because the case before it left SWING,
  // so the order of the cases matters.
  for (const auto& c : cases) {
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    theGAME()->bowler.kind = c.kind;
    SetFieldingFolder();
    EXPECT_EQ(GetFieldingFolder(), c.folder) << c.kind;
    EXPECT_EQ(GetFieldingKind(), c.want_kind) << c.overs;
  }
}

TEST_F(FieldSettings, RestrictionsHoldForTheFirstOversOfALimitedInnings) {
  const struct {
    int overs;
    int inning;
    int completed;
    int applies;
  } cases[] = {{10, 0, 0, 1},  {10, 0, 2, 0},  {20, 1, 3, 1}, {20, 1, 4, 0},
               {50, 2, 14, 1}, {50, 2, 15, 0}, {-1, 0, 0, 0}, {40, 0, 0, 0}};
  // The expected values show the limit for each match length: 10 overs restrict the first 2, 20
  // the first 4, 50 the first 15; 40 overs and unlimited matches (-1) have none.
  for (const auto& c : cases) {
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    g.game_inning = static_cast<int16_t>(c.inning);
    g.game_overs[c.inning] = static_cast<int16_t>(c.completed);
    EXPECT_EQ(FieldingRestrictionsApply(), c.applies) << c.overs << " overs, " << c.completed << " done";
  }
}

// The keeper (row 3) and this over's bowler (row 6) get -1, and every other row counts on in
// order, so the other end's bowler in row 9 becomes fielder 7.
TEST_F(FieldSettings, FielderSlotsSkipTheKeeperAndThisOversBowler) {
  g.bowling_card[0][3].role = BOWL_KEEPER;
  g.bowling_card[0][9].role = BOWL_OTHER_END; // the other end's bowler fields this over
  g.bowling_card[0][6].role = BOWL_THIS_END;
  g.bowling_card[0][10].role = BOWL_NONE;
  const int expected[] = {0, 1, 2, -1, 3, 4, -1, 5, 6, 7, 8};
  for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(FielderSlotIndex(slot), expected[slot]) << slot;
  EXPECT_EQ(FielderSlotIndex(-1), -1);
  EXPECT_EQ(FielderSlotIndex(11), -1);
}

// A move is refused by the restriction that its target breaks, or steps over
// occupied positions, or gives up; the notice names the rule.
TEST_F(FieldSettings, EditorMovesKeepTheRulesAndStepOverTakenPlaces) {
  // deep_off holds positions outside the circle but not behind square leg, and behind holds ones
  // behind square leg but inside the circle; both vectors start empty, so the counts returned are
  // their sizes.
  std::vector<int> deep_off, behind, inside;
  ASSERT_EQ(outside_positions(6, &deep_off, FIELD_OUTSIDE_CIRCLE, FIELD_BEHIND_SQUARE_LEG), 6);
  ASSERT_EQ(outside_positions(3, &behind, FIELD_BEHIND_SQUARE_LEG, FIELD_OUTSIDE_CIRCLE), 3);
  const FieldPositionRecord* const p = field_positions();
  // Mid-off's neighbour towards the bowler's end is outside the circle.
  const int mid_off = 2;
  // The first three cases rely on this: moving mid-off down adds one more fielder outside the
  // circle.
  ASSERT_TRUE(p[p[mid_off].link[FIELD_MOVE_DOWN]].flags & FIELD_OUTSIDE_CIRCLE);
  // Square leg towards the keeper lands behind square.
  const int square_leg = 52;
  // The leg-side case relies on square leg not being behind square before the move, but landing
  // there after it.
  ASSERT_TRUE(p[p[square_leg].link[FIELD_MOVE_UP]].flags & FIELD_BEHIND_SQUARE_LEG);
  ASSERT_FALSE(p[square_leg].flags & FIELD_BEHIND_SQUARE_LEG);

  // Each field puts two deep fielders (five in the third case) on top of the mover, so the move
  // makes one too many for the rule. With 20 overs and 2 done the powerplay still holds, and the
  // notice's third line gives its length.
  const struct {
    const char* what;
    int overs;
    int completed;
    int kind;
    std::vector<int> field; // slot 0 moves
    int direction;
    int notice;
    const char* line3;
  } cases[] = {
      {"a third outside in the powerplay",
       20,
       2,
       1,
       {mid_off, deep_off[0], deep_off[1], 20, 14, 76, 58, 62, 83},
       FIELD_MOVE_DOWN,
       FIELD_NOTICE_OUTSIDE,
       "the 30m circle for 4 overs."},
      {"a third outside in a 50-over powerplay",
       50,
       0,
       1,
       {mid_off, deep_off[0], deep_off[1], 20, 14, 76, 58, 62, 83},
       FIELD_MOVE_DOWN,
       FIELD_NOTICE_OUTSIDE,
       "the 30m circle for 15 overs."},
      {"a sixth outside later on",
       20,
       4,
       1,
       {mid_off, deep_off[0], deep_off[1], deep_off[2], deep_off[3], deep_off[4], 58, 62, 83},
       FIELD_MOVE_DOWN,
       FIELD_NOTICE_ODI,
       "30m circle at all times."},
      {"a third behind square on the leg side",
       -1,
       0,
       0,
       {square_leg, behind[0], behind[1], 20, 14, 76, 2, 62, 83},
       FIELD_MOVE_UP,
       FIELD_NOTICE_LEG,
       "on the leg side at any time."},
  };
  // game_overs[0] is the one that counts, because SetUp put g.game_inning at 0.
  for (const auto& c : cases) {
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    g.game_overs[0] = static_cast<int16_t>(c.completed);
    // Clearing before each move means the notice checked afterwards can only have come from that
    // move.
    ClearRestrictionNotice();
    edit(c.kind, c.field);
    MoveFielderInEditor(c.direction, 0);
    EXPECT_EQ(CurrentFieldSettingBytes()[0], c.field[0]) << c.what << ": the fielder stays";
    EXPECT_EQ(RestrictionNoticeKind(), c.notice) << c.what;
    // A refused move starts the notice's timer at its full life.
    EXPECT_EQ(RestrictionNoticeTimer(), FIELD_NOTICE_FRAMES) << c.what;
    EXPECT_STREQ(RestrictionNoticeLine(2), c.line3) << c.what;
  }

  // The same move a Test allows: no circle rule.
  ClearRestrictionNotice();
  // Three fielders go outside here, which a Test allows. The assert makes sure the target is
  // empty, so this is a plain move and not a step over another fielder.
  edit(0, {mid_off, deep_off[2], deep_off[3], 20, 14, 76, 58, 62, 83});
  ASSERT_FALSE(PositionInCurrentSetting(p[mid_off].link[FIELD_MOVE_DOWN]));
  MoveFielderInEditor(FIELD_MOVE_DOWN, 0);
  EXPECT_EQ(CurrentFieldSettingBytes()[0], p[mid_off].link[FIELD_MOVE_DOWN]);
  EXPECT_EQ(RestrictionNoticeKind(), FIELD_NOTICE_NONE);

  // A taken neighbour is stepped over, in the same direction.
  const int next = p[mid_off].link[FIELD_MOVE_PLUS_X];
  const int beyond = p[next].link[FIELD_MOVE_PLUS_X];
  ASSERT_NE(next, beyond);
  edit(0, {mid_off, next, 20, 76, 58, 62, 83, 84, 85});
  ASSERT_FALSE(PositionInCurrentSetting(beyond));
  MoveFielderInEditor(FIELD_MOVE_PLUS_X, 0);
  EXPECT_EQ(CurrentFieldSettingBytes()[0], beyond);
  EXPECT_EQ(CurrentFieldSettingBytes()[1], next);

  // At the edge of the map the only neighbour is himself: he gives up and stays.
  edit(0, {kLongStop, 20, 14, 76, 58, 62, 83, 84, 85});
  // Long stop's up link is himself, so there is nothing to step to.
  MoveFielderInEditor(FIELD_MOVE_UP, 0);
  EXPECT_EQ(CurrentFieldSettingBytes()[0], kLongStop);
  // Not a fielder's row (the keeper's), or a bad direction: nothing moves.
  const std::vector<int> before(CurrentFieldSettingBytes(),
                                CurrentFieldSettingBytes() + FIELD_SETTING_FIELDERS);
  // Row 9 is not one of the fielder rows the editor moves, and direction 7 lies outside the four
  // link directions; neither call may change a byte.
  MoveFielderInEditor(FIELD_MOVE_DOWN, 9);
  MoveFielderInEditor(7, 1);
  EXPECT_EQ(std::vector<int>(CurrentFieldSettingBytes(), CurrentFieldSettingBytes() + FIELD_SETTING_FIELDERS),
            before);
}

TEST_F(FieldSettings, NoticeFadesInAndOutOverItsLife) {
  // Every RestrictionNoticeFrame call moves the notice one frame on and returns its alpha. The
  // expected values follow 1808 - 12*t up to a cap of 128 and then 12*t, where t counts down from
  // 149 on the first frame. For example, frame 0 is 1808 - 1788 = 20.
  ShowLegSideNotice();
  std::vector<int> alpha;
  for (int frame = 0; frame < FIELD_NOTICE_FRAMES + 5; ++frame) alpha.push_back(RestrictionNoticeFrame());
  EXPECT_EQ(alpha[0], 1808 - 12 * 149);
  EXPECT_EQ(alpha[8], 1808 - 12 * 141);
  EXPECT_EQ(alpha[9], 128);
  EXPECT_EQ(alpha[140], 12 * 9);
  EXPECT_EQ(alpha[149], 0);
  EXPECT_EQ(alpha[152], 0);
  // When its life runs out, the notice clears itself.
  EXPECT_EQ(RestrictionNoticeKind(), FIELD_NOTICE_NONE);
  int x, y;
  // The expected pixel is taken relative to a 640 x 480 page centred on the real screen.
  FieldIconScreenPoint(0.0f, 210.0f, &x, &y); // the keeper's marker on a 640 x 480 screen
  EXPECT_EQ(x - (g_iScreenWidth - 640) / 2, 209);
  EXPECT_EQ(y - (g_iScreenHeight - 480) / 2, 183);
}

// Hostile files: whatever their length or bytes, nine valid positions come out.
TEST_F(FieldSettings, DecodingAFileNeverReadsPastItOrKeepsABadPosition) {
  // Bytes that are not a valid position as a signed byte become 0: 90 and above, and anything from
  // 128 up, which turns negative (0x80 is -128). Missing bytes are 0 as well, and any past the
  // ninth are dropped.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<int> expected;
  } cases[] = {
      {"a good file", {83, 84, 85, 88, 20, 2, 76, 58, 39}, {83, 84, 85, 88, 20, 2, 76, 58, 39}},
      {"extra bytes are ignored", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"truncated", {83, 84, 85}, {83, 84, 85, 0, 0, 0, 0, 0, 0}},
      {"empty", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"out of range", {90, 255, 128, 127, 89, 0x80, 100, 91, 1}, {0, 0, 0, 0, 89, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    // A heap copy of exactly the file's size, so a read past it is an overrun the sanitizer sees.
    std::vector<uint8_t> file(c.bytes);
    int8_t out[FIELD_SETTING_FIELDERS];
    // Filling the output with 0x55 makes any byte the decoder fails to write show up in the
    // comparison.
    std::memset(out, 0x55, sizeof out);
    // An empty file arrives as a null pointer with size 0, and all nine outputs must still come
    // out 0.
    DecodeFieldSettingFile(file.empty() ? nullptr : file.data(), static_cast<uint32_t>(file.size()), out);
    EXPECT_EQ(std::vector<int>(out, out + FIELD_SETTING_FIELDERS), c.expected) << c.what;
  }
}

// A three-byte file is padded with zeros. The second file's expected block shows ten bytes cut to
// nine, with its last kept byte, which is out of range, turned into 0.
TEST_F(FieldSettings, AMissingFileEndsItsFolderAndIsCreatedEmptyWithoutTouchingOthers) {
  test_support::ScratchFolder scratch("field_settings");
  std::snprintf(RootPath, sizeof RootPath, "%s\\", scratch.path().c_str());
  // Test fast: presets 0 and 1 present, 2 missing, 3 present (never read).
  const std::string fast = "Editor/Test/fast/";
  ASSERT_TRUE(
      test_support::write_host_file(scratch.at(fast + "aggress1.cfg"), std::string("\x53\x54\x55", 3)));
  ASSERT_TRUE(test_support::write_host_file(scratch.at(fast + "aggress2.cfg"),
                                            std::string("\x02\x4C\x14\x0E\x3A\x3E\x27\x25\x7F\x01", 10)));
  ASSERT_TRUE(test_support::write_host_file(scratch.at(fast + "attack1.cfg"), std::string(9, '\x14')));
  // The missing file is reported on stdout, and the report is captured so it can be searched for
  // the message and the file name.
  testing::internal::CaptureStdout();
  LoadFieldSettings();
  const std::string said = testing::internal::GetCapturedStdout();

  EXPECT_EQ(std::vector<int>(FieldSettingBlock(0, 0, 0), FieldSettingBlock(0, 0, 0) + 9),
            (std::vector<int>{0x53, 0x54, 0x55, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(FieldSettingBlock(1, 0, 0), FieldSettingBlock(1, 0, 0) + 9),
            (std::vector<int>{2, 76, 20, 14, 58, 62, 39, 37, 0}));
  // Preset 3's file exists, yet its block keeps SetUp's zero because loading stopped at preset 2.
  EXPECT_EQ(FieldSettingBlock(3, 0, 0)[0], 0) << "loading stops at the first missing file of a folder";
  EXPECT_NE(said.find("Cannot open file"), std::string::npos);
  EXPECT_NE(said.find("aggress3.cfg"), std::string::npos);
  bool ok = false;
  EXPECT_EQ(test_support::read_host_file(scratch.at(fast + "aggress3.cfg"), &ok), "");
  EXPECT_TRUE(ok) << "the missing file is created empty";
  // attack1.cfg is compared to what was written, so neither loading nor creating the missing file
  // changed it.
  EXPECT_EQ(test_support::read_host_file(scratch.at(fast + "attack1.cfg")), std::string(9, '\x14'));
}

// The fields the data set ships: every offered preset present and legal, the
// custom presets filled, attacking fields close and defensive ones deep.
TEST_F(FieldSettings, TheDataSetsFieldsAreOnesACaptainCouldSet) {
  // The data directory is allowed as a root before RootPath points at it, and the empty stdout
  // shows that no shipped file is missing.
  path_allow_root(WENDMOOR_DATA_DIR);
  std::snprintf(RootPath, sizeof RootPath, "%s\\", WENDMOOR_DATA_DIR);
  testing::internal::CaptureStdout();
  InitFieldSettings();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const FieldPositionRecord* const p = field_positions();
  // For every offered preset: no two fielders on one place and at most two behind square. In
  // one-day fields, at most two outside the circle in presets 0 to 4 and five in the rest; names
  // from 23 up count as close.
  for (int kind = 0; kind < FIELD_KINDS; ++kind)
    for (int folder = 0; folder < FIELD_FOLDERS; ++folder) {
      int close_first = 0, deep_last = 0;
      for (int preset = 0; preset < FIELD_PRESETS; ++preset) {
        if (!FieldPresetOffered(kind, folder, preset)) continue;
        const int8_t* const f = FieldSettingBlock(preset, folder, kind);
        int outside = 0, behind = 0, close = 0;
        for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
          for (int j = 0; j < i; ++j)
            EXPECT_NE(f[i], f[j]) << kind << folder << preset << ": two on one place";
          outside += (p[f[i]].flags & FIELD_OUTSIDE_CIRCLE) != 0;
          behind += (p[f[i]].flags & FIELD_BEHIND_SQUARE_LEG) != 0;
          close += p[f[i]].name >= 23;
        }
        EXPECT_LE(behind, 2) << kind << folder << preset;
        if (kind == 1) {
          EXPECT_LE(outside, preset < 5 ? 2 : 5) << folder << preset;
        }
        if (preset == 0) close_first = close;
        if (preset == 14) deep_last = outside;
      }
      // close_first and deep_last stay 0 if preset 0 or 14 is not offered, so these checks also
      // require those two presets to be offered.
      EXPECT_GT(close_first, 0) << kind << folder << ": the first preset attacks";
      EXPECT_GE(deep_last, 5) << kind << folder << ": the last preset defends";
      // What the fielders are placed from: the preset's positions and their names.
      SetFieldingFolderKind(folder, kind);
      // The positions and names that fielders are placed from must match the table entry for each
      // byte of the current folder and kind, as chosen by the call above.
      const D3DXVECTOR4* const at = FieldSettingPositions(0);
      const int32_t* const names = FieldSettingPositionClasses(0);
      for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
        const int8_t position = FieldSettingBytes(0)[i];
        EXPECT_FLOAT_EQ(at[i].x, p[position].position.x);
        EXPECT_FLOAT_EQ(at[i].z, p[position].position.z);
        EXPECT_EQ(names[i], p[position].name);
      }
      // In the shipped data every custom preset copies preset 6 in a Test and preset 0 in a
      // one-day match.
      const int defaults_from = kind == 0 ? 6 : 0;
      for (int custom = 15; custom < FIELD_PRESETS; ++custom)
        EXPECT_EQ(0, std::memcmp(FieldSettingBlock(custom, folder, kind),
                                 FieldSettingBlock(defaults_from, folder, kind), FIELD_SETTING_FIELDERS));
    }
}

// The editor's drawing, recorded as the HUD builds each quad.
struct DrawnQuad {
  // The overlay texture entry the quad was drawn with; quads_of compares this address to pick out
  // one texture's quads.
  const OverlayTexture* entry;
  int x, y;        // top-left corner in pixels
  uint32_t colour; // A8R8G8B8
};
std::vector<DrawnQuad> g_drawn;
// Line draws are skipped, and a quad's first vertex is taken as its top-left corner.
void record(const OverlayDrawCall& call) {
  if (call.line) return;
  g_drawn.push_back({call.entry, static_cast<int>(call.vertices[0].x), static_cast<int>(call.vertices[0].y),
                     call.vertices[0].colour});
}

// The editor drawn on an 800 x 600 screen with a draw observer, on top of the FieldSettings state.
class FieldEditorDrawing : public FieldSettings {
protected:
  void SetUp() override {
    FieldSettings::SetUp();
    // Both the screen globals and FE_SETTINGS' resolution are saved and set to the same size;
    // TearDown restores them before the base TearDown restores g.
    m_screen[0] = g_iScreenWidth;
    m_screen[1] = g_iScreenHeight;
    m_res[0] = FE_SETTINGS.reswidth;
    m_res[1] = FE_SETTINGS.resheight;
    // An 800 x 600 match screen: every element moves by the page offset (80, 60).
    g_iScreenWidth = FE_SETTINGS.reswidth = 800;
    g_iScreenHeight = FE_SETTINGS.resheight = 600;
    // Every overlay texture entry is given size OVERLAY_FAILED_SIZE, and TearDown sets the sizes
    // back to 0.
    for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = OVERLAY_FAILED_SIZE;
    g_drawn.clear();
    set_overlay_draw_observer(record);
  }
  void TearDown() override {
    set_overlay_draw_observer(nullptr);
    for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = 0;
    g_iScreenWidth = m_screen[0];
    g_iScreenHeight = m_screen[1];
    FE_SETTINGS.reswidth = static_cast<int16_t>(m_res[0]);
    FE_SETTINGS.resheight = static_cast<int16_t>(m_res[1]);
    FieldSettings::TearDown();
  }
  static std::vector<DrawnQuad> quads_of(const int entry) {
    std::vector<DrawnQuad> out;
    for (const DrawnQuad& q : g_drawn)
      if (q.entry == &OVERLAY_TEXTURE[entry]) out.push_back(q);
    return out;
  }
  int m_screen[2] = {};
  int m_res[2] = {};
};

TEST_F(FieldEditorDrawing, TheMapShowsTheNineFieldersThePickedOnesNameAndTheTwoMarkers) {
  const std::vector<int> field = {kLongStop, 20, 14, 76, 58, 62, kFirstSlip, 84, 85};
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    // Kind 1 needs limited overs (20) and kind 0 unlimited ones, so that the drawing's one-day
    // ring follows the match.
    g.tmnt_overs = static_cast<int16_t>(kind ? 20 : OVERS_UNLIMITED);
    edit(kind, field);
    g_drawn.clear();
    // The ground sits at (72, 91) on the page. The icons come in order: the nine fielders in grey,
    // the picked one again in yellow, then the markers at the two records past the table.
    DrawFieldEditor(nullptr, 2, 15); // row 2 is the third fielder
    const std::vector<DrawnQuad> ground = quads_of(OVL_FIELDEDIT);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].x, 80 + 72);
    EXPECT_EQ(ground[0].y, 60 + 91);
    EXPECT_EQ(quads_of(OVL_FIELDINSD).size(), kind == 1 ? 1u : 0u)
        << "the inner ring in one-day matches only";
    std::vector<DrawnQuad> icons = quads_of(OVL_FIELDICON);
    ASSERT_EQ(icons.size(), 12u) << "nine fielders, the picked one again, bowler and keeper";
    // Maps a table record's map coordinates to the pixel the icon is expected at; it is also used
    // for the two marker records past the count.
    const auto at = [](const int position) {
      int x = 0, y = 0;
      FieldIconScreenPoint(field_positions()[position].map_x, field_positions()[position].map_z, &x, &y);
      return std::pair<int, int>(x, y);
    };
    for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
      EXPECT_EQ(std::make_pair(icons[i].x, icons[i].y), at(field[i])) << i;
      EXPECT_EQ(icons[i].colour, 0x805A5A5Au) << i;
    }
    EXPECT_EQ(std::make_pair(icons[9].x, icons[9].y), at(field[2]));
    EXPECT_EQ(icons[9].colour, 0x80808000u) << "the picked fielder in yellow";
    EXPECT_EQ(std::make_pair(icons[10].x, icons[10].y), at(field_position_count()));
    EXPECT_EQ(std::make_pair(icons[11].x, icons[11].y), at(field_position_count() + 1));
    EXPECT_EQ(icons[11].colour, 0x80500000u);
    // The position's name, centred under the map in olive.
    const char* const name = GetFieldPositionName(field_positions()[field[2]].name);
    const std::vector<DrawnQuad> glyphs = quads_of(OVL_FONT01);
    ASSERT_FALSE(glyphs.empty());
    // The first glyph's x is the map centre, 212, less half the name's measured width.
    EXPECT_EQ(glyphs[0].x, 80 + 212 - MeasureOverlayText(nullptr, 1, name) / 2);
    EXPECT_EQ(glyphs[0].y, 60 + 373);
    EXPECT_EQ(glyphs[0].colour, 0x80505000u);
  }
  // No fielder picked: no name, no yellow icon; a preset beyond the table: the ground alone.
  g_drawn.clear();
  // Row 9 picks no fielder, so no yellow icon or name is drawn. A preset index of FIELD_PRESETS is
  // past the table, so no icon is drawn at all.
  DrawFieldEditor(nullptr, 9, 15);
  EXPECT_EQ(quads_of(OVL_FIELDICON).size(), 11u);
  EXPECT_TRUE(quads_of(OVL_FONT01).empty());
  g_drawn.clear();
  DrawFieldEditor(nullptr, 2, FIELD_PRESETS);
  EXPECT_EQ(quads_of(OVL_FIELDICON).size(), 0u);
}

TEST_F(FieldEditorDrawing, ARefusedMoveShowsItsNoticeFadingInAndOutOverItsLife) {
  // Each DrawRestrictionNotice call draws the three lines of the notice and moves it one frame on,
  // just as RestrictionNoticeFrame does.
  ShowOutsideCircleNotice();
  std::vector<int> alphas;
  for (int frame = 0; frame < FIELD_NOTICE_FRAMES + 3; ++frame) {
    g_drawn.clear();
    DrawRestrictionNotice();
    std::vector<int> lines;
    for (const DrawnQuad& q : g_drawn) {
      if (lines.empty() || lines.back() != q.y) lines.push_back(q.y);
      EXPECT_EQ(q.colour & 0x00FFFFFFu, 0x808080u);
    }
    // The alpha is the top byte of the first quad's colour; a frame that draws nothing counts as
    // 0.
    alphas.push_back(g_drawn.empty() ? 0 : static_cast<int>(g_drawn[0].colour >> 24));
    if (!g_drawn.empty()) {
      EXPECT_EQ(lines, (std::vector<int>{60 + 365, 60 + 376, 60 + 387})) << "frame " << frame;
      EXPECT_EQ(g_drawn[0].x, 80 + 275);
    }
  }
  for (int frame = 0; frame < FIELD_NOTICE_FRAMES + 3; ++frame) {
    // t is the life the notice has left on that frame, and it goes negative once the notice is
    // over.
    const int t = FIELD_NOTICE_FRAMES - 1 - frame;
    EXPECT_EQ(alphas[frame], t >= 0 ? RestrictionNoticeAlpha(t) : 0) << "frame " << frame;
  }
  EXPECT_EQ(alphas[0], 20) << "fading in";
  EXPECT_EQ(alphas[20], 128);
  // Frame 145 has t = 4, which gives 12 * 4 = 48 on the way out.
  EXPECT_EQ(alphas[145], 48) << "fading out";
}

} // namespace
