/*
 * Maps capture file paths to motion-table indices, and enumerates the same catalogue in order.
 * Named captures come from a fixed table of index and path pairs. Keeper and fielder captures are
 * built from a folder prefix plus each row name of keeper_capture_table and fielder_capture_table,
 * and are numbered by row from KEEPER_CAPTURE_BASE and FIELDER_CAPTURE_BASE. GetMotionIndex and
 * motion_catalogue_entry both walk the named rows first, then the keeper rows, then the fielder
 * rows, so catalogue entry numbers follow that order. Paths use backslash separators and are
 * compared byte for byte, so case and separator style must match exactly.
 */
#include "engine/motion_names.h"
#include "engine/engine.h"

#include "app/trace.h"
#include "sim/capture_tables.h"

#include <cstdio>
#include <cstring>

namespace {

// One fixed catalogue row: the motion-table slot and the capture path that loads into it. Rows
// need not be consecutive; 331..398 and 437..438 have no row.
struct NamedMotion {
  int index;
  const char* path;
};

// The captures named outright; the keeper and fielder banks follow from their tables.
// clang-format off
const NamedMotion kNamedMotions[] = {
    {100, "captures\\bowler\\appeal_fast_edge_out.bin"},
    {101, "captures\\bowler\\appeal_fast_lbw_not_out.bin"},
    {102, "captures\\bowler\\appeal_fast_lbw_out.bin"},
    {103, "captures\\bowler\\appeal_not_out_spinner.bin"},
    {104, "captures\\bowler\\appeal_out_spinner.bin"},
    {105, "captures\\bowler\\celebrate_spinner.bin"},
    {106, "captures\\bowler\\fast_bowler_delivery.bin"},
    {107, "captures\\bowler\\fast_celebrate_1.bin"},
    {108, "captures\\bowler\\fast_celebrate_2.bin"},
    {109, "captures\\bowler\\fast_near_miss_2.bin"},
    {110, "captures\\bowler\\fast_near_miss_3.bin"},
    {111, "captures\\bowler\\fast_bowler_follow_through.bin"},
    {112, "captures\\bowler\\get_in_position_at_stumps.bin"},
    {113, "captures\\bowler\\jog_to_stand.bin"},
    {114, "captures\\bowler\\leg_spin_australian.bin"},
    {115, "captures\\bowler\\fast_near_miss_1.bin"},
    {116, "captures\\bowler\\off_spin_england.bin"},
    {117, "captures\\bowler\\poised_into_stand.bin"},
    {118, "captures\\bowler\\spinner_walk_and_catch.bin"},
    {119, "captures\\bowler\\swing_bowler.bin"},
    {120, "captures\\bowler\\swing_follow_through.bin"},
    {121, "captures\\bowler\\turn_180.bin"},
    {122, "captures\\bowler\\turn_back.bin"},
    {123, "captures\\bowler\\turn_to_run.bin"},
    {124, "captures\\bowler\\walk_into_stand.bin"},
    {125, "captures\\fielder\\walk_loop.bin"},
    {126, "captures\\bowler\\walk_start.bin"},
    {127, "captures\\bowler\\turn_for_stumps1.bin"},
    {300, "captures\\batsman\\shots\\stance_0.bin"},
    {301, "captures\\batsman\\shots\\bcover_0.bin"},
    {302, "captures\\batsman\\shots\\bdef_0.bin"},
    {303, "captures\\batsman\\shots\\bdefhigh_0.bin"},
    {304, "captures\\batsman\\shots\\bdefspin_0.bin"},
    {305, "captures\\batsman\\shots\\bleave_0.bin"},
    {306, "captures\\batsman\\shots\\bleg_0.bin"},
    {307, "captures\\batsman\\shots\\bondrive_0.bin"},
    {308, "captures\\batsman\\shots\\bsdrive_0.bin"},
    {309, "captures\\batsman\\shots\\bsdrive6_0.bin"},
    {310, "captures\\batsman\\shots\\bsteer_0.bin"},
    {311, "captures\\batsman\\shots\\cover_0.bin"},
    {312, "captures\\batsman\\shots\\duck_0.bin"},
    {313, "captures\\batsman\\shots\\fdef_0.bin"},
    {314, "captures\\batsman\\shots\\hook_0.bin"},
    {315, "captures\\batsman\\shots\\hook6_0.bin"},
    {316, "captures\\batsman\\shots\\latecut_0.bin"},
    {317, "captures\\batsman\\shots\\leave_0.bin"},
    {318, "captures\\batsman\\shots\\leg_0.bin"},
    {319, "captures\\batsman\\shots\\leg6_0.bin"},
    {320, "captures\\batsman\\shots\\ondrive_0.bin"},
    {321, "captures\\batsman\\shots\\ondrive6_0.bin"},
    {322, "captures\\batsman\\shots\\pull_0.bin"},
    {323, "captures\\batsman\\shots\\sdrive_0.bin"},
    {324, "captures\\batsman\\shots\\sdrive6_0.bin"},
    {325, "captures\\batsman\\shots\\sqcut_0.bin"},
    {326, "captures\\batsman\\shots\\sqdrive_0.bin"},
    {327, "captures\\batsman\\shots\\sway_0.bin"},
    {328, "captures\\batsman\\shots\\sweep_0.bin"},
    {329, "captures\\batsman\\shots\\swpaddle_0.bin"},
    {330, "captures\\batsman\\shots\\advance_0.bin"},
    {399, "captures\\batsman\\shots\\revsweep_0.bin"},
    {400, "captures\\batsman\\hit_by_ball\\hit_on_body_0.bin"},
    {401, "captures\\batsman\\hit_by_ball\\hit_on_glove_0.bin"},
    {402, "captures\\batsman\\hit_by_ball\\hit_on_head_0.bin"},
    {403, "captures\\batsman\\miling_about\\lean_on_bat_end_0.bin"},
    {404, "captures\\batsman\\miling_about\\lean_on_bat_loop_0.bin"},
    {405, "captures\\batsman\\miling_about\\lean_on_bat_start_0.bin"},
    {406, "captures\\batsman\\miling_about\\straighten_gloves_0.bin"},
    {407, "captures\\batsman\\miling_about\\straighten_shirt_0.bin"},
    {408, "captures\\batsman\\miling_about\\stretching1_0.bin"},
    {409, "captures\\batsman\\miling_about\\stretching2_0.bin"},
    {410, "captures\\batsman\\miling_about\\stretching3_0.bin"},
    {411, "captures\\batsman\\miling_about\\talk_to_other_batsman_0.bin"},
    {412, "captures\\batsman\\miling_about\\talk_to_other_batsman_and_point_0.bin"},
    {413, "captures\\batsman\\miling_about\\tend_to_pitch_0.bin"},
    {414, "captures\\batsman\\miling_about\\waiting_fidget_0.bin"},
    {415, "captures\\batsman\\movement\\back_walk_0.bin"},
    {416, "captures\\batsman\\movement\\bat_up_into_stand_0.bin"},
    {417, "captures\\batsman\\movement\\jog_loop_0.bin"},
    {418, "captures\\batsman\\movement\\move_into_stance_0.bin"},
    {419, "captures\\batsman\\movement\\regain_ground_0.bin"},
    {420, "captures\\batsman\\movement\\run_bat_into_crease_0.bin"},
    {421, "captures\\batsman\\movement\\run_loop_new_0.bin"},
    {422, "captures\\batsman\\movement\\running_decelerate_0.bin"},
    {423, "captures\\batsman\\movement\\running_decide_not_to_run_0.bin"},
    {424, "captures\\batsman\\movement\\running_start_run_from_shot_0.bin"},
    {425, "captures\\batsman\\movement\\running_start_run_from_stand_0.bin"},
    {426, "captures\\batsman\\movement\\running_turn_for_next_run_pt1_0.bin"},
    {427, "captures\\batsman\\movement\\running_turn_for_next_run_pt2_0.bin"},
    {428, "captures\\batsman\\movement\\shuffle_to_leg_0.bin"},
    {429, "captures\\batsman\\movement\\shuffle_to_off_0.bin"},
    {430, "captures\\batsman\\movement\\stance_0.bin"},
    {431, "captures\\batsman\\movement\\start_walk_0.bin"},
    {432, "captures\\batsman\\movement\\take_guard_from_umpire_0.bin"},
    {433, "captures\\batsman\\movement\\walk_into_stand_0.bin"},
    {434, "captures\\batsman\\movement\\walk_loop_0.bin"},
    {435, "captures\\batsman\\movement\\walking_bat_under_arm_loop_0.bin"},
    {436, "captures\\batsman\\non_striker\\backing_up_0.bin"},
    {439, "captures\\batsman\\movement\\slow_down_0.bin"},
    {440, "captures\\batsman\\movement\\turn_back_0.bin"},
    {441, "captures\\batsman\\movement\\run_dive_getup_pt1_0.bin"},
    {442, "captures\\batsman\\movement\\run_dive_getup_pt2_0.bin"},
};
// clang-format on
constexpr int kNamedCount = static_cast<int>(sizeof kNamedMotions / sizeof kNamedMotions[0]);
// kNamedCount is the offset where keeper entries begin in motion_catalogue_entry, so adding or
// removing a row shifts every keeper and fielder entry number; this assert makes that change
// deliberate.
static_assert(kNamedCount == 101, "the fixed name table has 101 paths");

// Prefixes joined to the keeper and fielder table row names; each includes its trailing separator,
// so a row name is just the file name within the folder.
const char kKeeperFolder[] = "captures\\keeper\\";
const char kFielderFolder[] = "captures\\fielder\\";

// Whether name is folder followed by row exactly.
bool matches(const char* const name, const char* const folder, const char* const row) {
  // strncmp over the folder's length checks the prefix; strcmp on the remainder then requires the
  // row name to end exactly where name ends, so a longer file name with the same start does not
  // match.
  const size_t length = std::strlen(folder);
  return std::strncmp(name, folder, length) == 0 && std::strcmp(name + length, row) == 0;
}

} // namespace

// Returns -1 for a null name or one found in no group. The first match wins, so a path present
// both in the named table and under a keeper or fielder row resolves to the named index.
int GetMotionIndex(const char* const name) {
  if (name == nullptr) return -1;
  // Linear scan of the 101 named rows; the named index is returned as written, not the row
  // position.
  for (const NamedMotion& motion : kNamedMotions)
    if (std::strcmp(name, motion.path) == 0) return motion.index;
  // Keeper row k maps to KEEPER_CAPTURE_BASE + k, so the table order fixes each keeper motion's
  // slot.
  for (int k = 0; k < KEEPER_CAPTURE_COUNT; ++k)
    if (matches(name, kKeeperFolder, keeper_capture_table[k].name)) return KEEPER_CAPTURE_BASE + k;
  for (int k = 0; k < FIELDER_CAPTURE_COUNT; ++k)
    if (matches(name, kFielderFolder, fielder_capture_table[k].name)) return FIELDER_CAPTURE_BASE + k;
  // Only unmatched, non-null names reach this trace.
  trace("GetMotionIndex: No index for %s !", name);
  return -1;
}

// Total number of catalogue entries motion_catalogue_entry accepts: valid entries are 0 up to this
// count minus one.
int motion_catalogue_count() { return kNamedCount + KEEPER_CAPTURE_COUNT + FIELDER_CAPTURE_COUNT; }

// Writes the path for catalogue entry number entry into path and returns its motion index, or -1
// for a null buffer, a negative entry or one past the end; in those cases path is left untouched.
// The buffer must hold at least MOTION_PATH_MAX + 1 bytes.
int motion_catalogue_entry(int entry, char* const path) {
  if (path == nullptr || entry < 0) return -1;
  if (entry < kNamedCount) {
    // snprintf bounds the write to MOTION_PATH_MAX characters plus the terminator, truncating a
    // longer path rather than overrunning the buffer.
    std::snprintf(path, MOTION_PATH_MAX + 1, "%s", kNamedMotions[entry].path);
    return kNamedMotions[entry].index;
  }
  // Rebases entry past the named rows; for example, entry kNamedCount + 2 becomes keeper row 2 and
  // returns KEEPER_CAPTURE_BASE + 2.
  entry -= kNamedCount;
  if (entry < KEEPER_CAPTURE_COUNT) {
    std::snprintf(path, MOTION_PATH_MAX + 1, "%s%s", kKeeperFolder, keeper_capture_table[entry].name);
    return KEEPER_CAPTURE_BASE + entry;
  }
  entry -= KEEPER_CAPTURE_COUNT;
  if (entry < FIELDER_CAPTURE_COUNT) {
    std::snprintf(path, MOTION_PATH_MAX + 1, "%s%s", kFielderFolder, fielder_capture_table[entry].name);
    return FIELDER_CAPTURE_BASE + entry;
  }
  // Reached only when entry is at or beyond motion_catalogue_count().
  return -1;
}
