// The capture tables of the fielder and keeper banks, in motion order.
#include "sim/capture_tables.h"

#include <string_view>

// clang-format off
constexpr CaptureAttr fielder_capture_table[FIELDER_CAPTURE_COUNT] = {
    {-1, -1, -1, 200, "milling\\chatting.bin", 0},
    {-1, -1, -1, 201, "milling\\clapping.bin", 0},
    {-1, -1, -1, 202, "milling\\clapping_above_head.bin", 0},
    {-1, -1, -1, 203, "milling\\idle_stand.bin", 0},
    {-1, -1, -1, 204, "milling\\pick_seam.bin", 0},
    {-1, -1, -1, 205, "milling\\practice_bowl.bin", 0},
    {-1, -1, -1, 206, "milling\\receive_ball_lob_to_next.bin", 0},
    {-1, -1, -1, 207, "milling\\receive_ball_shine_lob_to_next.bin", 0},
    {-1, -1, -1, 208, "milling\\squatting_waiting.bin", 0},
    {-1, -1, -1, 209, "milling\\standing_hands_on_hips.bin", 0},
    {-1, -1, -1, 210, "milling\\standing_stroke_head.bin", 0},
    {-1, -1, -1, 211, "milling\\standing_wander_stroke_head.bin", 0},
    {-1, -1, -1, 212, "milling\\stretching1.bin", 0},
    {-1, -1, -1, 213, "milling\\stretching2.bin", 0},
    {-1, -1, -1, 214, "milling\\stretching3.bin", 0},
    {-1, -1, -1, 215, "milling\\stretching4.bin", 0},
    {-1, -1, -1, 216, "run_loop1.bin", 0},
    {-1, -1, -1, 217, "run_from_poised_90.bin", 0},
    {21, -1, 219, 218, "field_chase_and_throw_90b_pt1.bin", 0},
    {-1, 19, 1, 219, "field_chase_and_throw_90b_pt2.bin", 0},
    {20, -1, 221, 220, "field_chase_and_throw_90_pt1.bin", 0},
    {-1, 21, 1, 221, "field_chase_and_throw_90_pt2.bin", 0},
    {-1, -1, -1, 222, "field_chase_and_throw_135.bin", 0},
    {-1, -1, -1, 223, "turn_and_chase_135.bin", 0},
    {-1, -1, -1, 224, "run_from_poised.bin", 0},
    {8, 22, 1, 225, "field_running_in_and_throw.bin", 0},
    {26, -1, 230, 226, "field_forwards.bin", 0},
    {-1, -1, -1, 227, "get_up_off_floor.bin", 0},
    {-1, -1, -1, 228, "decelerate_to_stop.bin", 0},
    {-1, 40, 1, 229, "field_throw_off_floor.bin", 0},
    {-1, 17, 1, 230, "field_throw_low.bin", 0},
    {-1, 11, 1, 231, "field_throw_high.bin", 0},
    {-1, 23, 1, 232, "throw.bin", 0},
    {20, -1, 229, 233, "catch_running_in_dive.bin", 0},
    {46, -1, 232, 234, "catch_running_in.bin", 0},
    {23, -1, 232, 235, "catch_running_in2.bin", 0},
    {70, -1, 231, 236, "catch_skier.bin", 0},
    {-1, -1, -1, 237, "catch_in_deep_reverse_hands.bin", 0},
    {53, -1, 231, 238, "catch_in_deep_short.bin", 0},
    {41, -1, 231, 239, "catch_step_back.bin", 0},
    {-1, -1, -1, 240, "catch_side_chest.bin", 0},
    {29, -1, 232, 241, "catch_straight_easy.bin", 0},
    {9, -1, 230, 242, "catch_straight_low.bin", 0},
    {9, -1, 232, 243, "catch_straight_waist.bin", 0},
    {9, -1, 231, 244, "catch_straight_jump.bin", 0},
    {9, -1, 231, 245, "catch_straight_above_head.bin", 0},
    {27, -1, 229, 246, "catch_dive_medium_medium.bin", 0},
    {-1, -1, -1, 247, "walking_in.bin", 0},
    {-1, -1, -1, 248, "side_step.bin", 0},
    {46, 77, 1, 249, "field_long_barrier_and_throw.bin", 0},
    {43, 79, 0, 250, "field_long_barrier_and_underarm.bin", 0},
    {16, -1, 230, 251, "field_straight_low.bin", 0},
    {9, 17, 0, 252, "field_running_in_and_underarm.bin", 0},
    {-1, -1, -1, 253, "poised_into_stand.bin", 0},
    {-1, -1, -1, 254, "turn_and_chase.bin", 0},
    {24, 51, 1, 255, "field_chase_and_throw.bin", 0},
    {-1, -1, -1, 256, "jog_to_stand_45.bin", 0},
    {-1, -1, -1, 257, "jog_to_stand_90.bin", 0},
    {-1, -1, -1, 258, "jog_to_stand_135.bin", 0},
    {-1, -1, -1, 259, "jog_to_stand_180.bin", 0},
    {-1, -1, -1, 260, "get_up_off_floor2.bin", 0},
    {-1, -1, -1, 261, "celebrate\\celebrate_high_five_both_hands.bin", 0},
    {-1, -1, -1, 262, "celebrate\\celebrate_high_five_one_hand.bin", 0},
    {-1, 10, 2, 263, "celebrate\\celebrate_low.bin", 0},
    {-1, -1, -1, 264, "celebrate\\celebrate_low_2.bin", 0},
    {-1, 26, 2, 265, "celebrate\\celebrate_off_floor_3.bin", 0},
    {-1, 24, 2, 266, "celebrate\\celebrate_off_floor_4.bin", 0},
    {-1, 15, 2, 267, "celebrate\\celebrate_off_floor_different_start.bin", 0},
    {-1, -1, -1, 268, "celebrate\\celebrate_running_in_1.bin", 0},
    {-1, -1, -1, 269, "celebrate\\celebrate_running_in_2.bin", 0},
    {-1, 6, 2, 270, "celebrate\\celebrate_stand.bin", 0},
    {-1, 9, 2, 271, "celebrate\\celebrate_stand_2.bin", 0},
    {-1, -1, -1, 272, "celebrate\\celebrate_waist_1.bin", 0},
    {-1, 9, 2, 273, "celebrate\\celebrate_waist_2.bin", 0},
    {-1, 10, 2, 274, "celebrate\\celebrate_waist_3.bin", 0},
    {-1, 6, 2, 275, "celebrate\\celebrate_waist_4.bin", 0},
    {-1, 10, 2, 276, "celebrate\\celebrate_waist_extra.bin", 0},
    {-1, -1, -1, 277, "jog_start.bin", 0},
    {-1, 16, 0, 278, "under_arm_throw.bin", 0},
    {-1, -1, -1, 279, "jog_loop.bin", 0},
    {108, -1, -1, 280, "pick_up_ball.bin", 0},
    {47, 65, 1, 281, "drop\\drop_dive.bin", 0},
    {30, 48, 1, 282, "drop\\drop_skier.bin", 0},
    {82, 100, 1, 283, "drop\\drop_step_back.bin", 0},
    {-1, -1, 1, 284, "drop\\drop_side_waist.bin", 0},
    {-1, -1, 1, 285, "drop\\drop_side_chest.bin", 0},
    {-1, -1, 1, 286, "drop\\drop_straight_jump.bin", 0},
    {-1, -1, 1, 287, "drop\\drop_straight_waist.bin", 0},
    {-1, -1, 1, 288, "drop\\drop_straight_above_head.bin", 0},
    {-1, -1, -1, 289, "drop\\drop_in_deep_reverse_hands.bin", 0},
    {37, -1, 291, 290, "slide_to_field_pt1.bin", 0},
    {-1, 46, 1, 291, "slide_to_field_pt2.bin", 0},
    {-1, 28, 1, 292, "throw_long.bin", 0},
    {-1, 10, 2, 293, "catch_running_in_celebrate.bin", 0},
};

// Unlike the fielder table, the fourth column here is the row's own index, 0 to 48. Third-column
// values 229 to 232 equal the motion numbers of the fielder table's four throw rows. The name
// catch_side_chest.bin appears at both rows 11 and 32, and several names also appear in the
// fielder table, so a name alone identifies neither a row nor a table.
constexpr CaptureAttr keeper_capture_table[KEEPER_CAPTURE_COUNT] = {
    {-1, -1, -1, 0, "appeal\\appeal_one_hand.bin", 0},
    {-1, -1, -1, 1, "appeal\\appeal_one_hand_success.bin", 0},
    {-1, -1, -1, 2, "appeal\\appeal_one_hand_to_stand.bin", 0},
    {-1, -1, -1, 3, "appeal\\appeal_two_hands_success.bin", 0},
    {-1, -1, -1, 4, "appeal\\appeal_spinner.bin", 0},
    {12, -1, 230, 5, "catch_straight_low.bin", 0},
    {7, -1, 232, 6, "catch_straight_knee.bin", 0},
    {-1, -1, 232, 7, "catch_straight_chest.bin", 0},
    {-1, -1, 231, 8, "catch_straight_face1.bin", 0},
    {-1, -1, 231, 9, "catch_straight_above_head.bin", 0},
    {-1, -1, 231, 10, "catch_straight_jump_one_hand.bin", 0},
    {-1, -1, 232, 11, "catch_side_chest.bin", 0},
    {-1, -1, 231, 12, "catch_side_high.bin", 0},
    {-1, -1, 230, 13, "catch_side_knee.bin", 0},
    {-1, -1, 231, 14, "catch_side_above_head.bin", 0},
    {17, -1, 229, 15, "catch_dive_low_close.bin", 0},
    {17, -1, 229, 16, "catch_dive_low_medium.bin", 0},
    {-1, -1, 229, 17, "catch_dive_low_long.bin", 0},
    {-1, -1, 229, 18, "catch_dive_medium_medium.bin", 0},
    {-1, -1, 229, 19, "catch_dive_high_medium.bin", 0},
    {-1, -1, -1, 20, "basic\\get_in_position_at_stumps.bin", 0},
    {-1, -1, -1, 21, "basic\\get_in_position_at_stumps_45.bin", 0},
    {-1, -1, -1, 22, "basic\\get_in_position_at_stumps_135.bin", 0},
    {-1, -1, -1, 23, "basic\\get_in_position_at_stumps_180.bin", 0},
    {-1, -1, -1, 24, "basic\\get_in_position_at_stumps_straight.bin", 0},
    {-1, -1, -1, 25, "basic\\run_up_to_stumps.bin", 0},
    {-1, -1, -1, 26, "basic\\run_to_stumps_from_ready.bin", 0},
    {21, -1, -1, 27, "basic\\receive_ball_and_hit_stumps.bin", 0},
    {14, 22, -1, 28, "basic\\receive_ball_and_hit_stumps_appeal.bin", 0},
    {-1, -1, -1, 29, "basic\\stand_into_squat.bin", 0},
    {-1, -1, -1, 30, "basic\\squat_into_ready.bin", 0},
    {-1, -1, 232, 31, "catch_move_to_side_normal.bin", 0},
    {-1, -1, 232, 32, "catch_side_chest.bin", 0},
    {10, -1, 230, 33, "catch_side_low_spinner.bin", 0},
    {-1, -1, 232, 34, "catch_side_waist.bin", 0},
    {-1, -1, 231, 35, "catch_straight_face2.bin", 0},
    {-1, -1, -1, 36, "keeper_dive_miss.bin", 0},
    {-1, -1, -1, 37, "keeper_watch_ball.bin", 0},
    {-1, -1, -1, 38, "slip\\stand_into_ready.bin", 0},
    {-1, -1, -1, 39, "slip\\ready_into_stand.bin", 0},
    {19, -1, 229, 40, "close_in_fielder\\catch_dive_forwards.bin", 0},
    {-1, -1, -1, 41, "basic\\get_in_position_at_stumps_pt1.bin", 0},
    {-1, -1, -1, 42, "basic\\get_in_position_at_stumps_pt2.bin", 0},
    {-1, -1, -1, 43, "basic\\lob_ball_to_slip.bin", 0},
    {-1, -1, -1, 44, "basic\\lob_ball_back_low.bin", 0},
    {-1, -1, -1, 45, "basic\\keeper_poised_into_stand.bin", 0},
    {-1, -1, -1, 46, "stumping\\stumping_low.bin", 0},
    {-1, -1, -1, 47, "stumping\\stumping_waist.bin", 0},
    {-1, -1, -1, 48, "stumping\\stumping_chest.bin", 0},
};
// clang-format on

// Each named motion is the row of the capture it is named after.
namespace {
// Checks one fielder motion at compile time: the motion minus FIELDER_CAPTURE_BASE is the row, and
// that row must hold the same motion number in its fourth column and the given name. Since that
// column runs 200, 201 and onwards with the row, passing asserts fix FIELDER_CAPTURE_BASE at 200
// and each FM_ value at its row's number.
constexpr bool fielder_row_is(const FielderMotion motion, const std::string_view name) {
  // A motion below the base or past the table's end makes an out-of-range read, which constant
  // evaluation rejects, so the build fails instead of reading another row.
  const CaptureAttr& row = fielder_capture_table[motion - FIELDER_CAPTURE_BASE];
  // string_view compares the characters, so a row passes on equal text wherever its literal is
  // stored.
  return row.motion == motion && name == row.name;
}
// keeper_row maps the motion to its row. Because the keeper table's fourth column is the row
// index, the motion test only confirms that keeper_row lands on a row whose number agrees, and the
// name test does the rest. keeper_row must be usable in constant evaluation for these asserts to
// compile.
constexpr bool keeper_row_is(const KeeperMotion motion, const std::string_view name) {
  const CaptureAttr& row = keeper_capture_table[keeper_row(motion)];
  return row.motion == keeper_row(motion) && name == row.name;
}
} // namespace
// Milling rows 200 to 215. The two lob-to-next rows, 206 and 207, are not checked here, so moving
// them would pass unnoticed.
static_assert(fielder_row_is(FM_CHATTING, "milling\\chatting.bin"));
static_assert(fielder_row_is(FM_CLAPPING, "milling\\clapping.bin"));
static_assert(fielder_row_is(FM_CLAPPING_ABOVE_HEAD, "milling\\clapping_above_head.bin"));
static_assert(fielder_row_is(FM_IDLE_STAND, "milling\\idle_stand.bin"));
static_assert(fielder_row_is(FM_PICK_SEAM, "milling\\pick_seam.bin"));
static_assert(fielder_row_is(FM_PRACTICE_BOWL, "milling\\practice_bowl.bin"));
static_assert(fielder_row_is(FM_SQUATTING_WAITING, "milling\\squatting_waiting.bin"));
static_assert(fielder_row_is(FM_STANDING_HANDS_ON_HIPS, "milling\\standing_hands_on_hips.bin"));
static_assert(fielder_row_is(FM_STANDING_STROKE_HEAD, "milling\\standing_stroke_head.bin"));
static_assert(fielder_row_is(FM_STANDING_WANDER_STROKE_HEAD, "milling\\standing_wander_stroke_head.bin"));
static_assert(fielder_row_is(FM_STRETCHING1, "milling\\stretching1.bin"));
static_assert(fielder_row_is(FM_STRETCHING2, "milling\\stretching2.bin"));
static_assert(fielder_row_is(FM_STRETCHING3, "milling\\stretching3.bin"));
static_assert(fielder_row_is(FM_STRETCHING4, "milling\\stretching4.bin"));
// Running and chasing rows; row 223, turn_and_chase_135, is not checked.
static_assert(fielder_row_is(FM_RUN_LOOP1, "run_loop1.bin"));
static_assert(fielder_row_is(FM_RUN_FROM_POISED_90, "run_from_poised_90.bin"));
// Both halves of each two-part chase are pinned because each pt1 row names its pt2 by number in
// the third column: 218 points to 219 and 220 to 221. A shifted row would leave those numbers
// aimed at the wrong motion.
static_assert(fielder_row_is(FM_FIELD_CHASE_AND_THROW_90B_PT1, "field_chase_and_throw_90b_pt1.bin"));
static_assert(fielder_row_is(FM_FIELD_CHASE_AND_THROW_90B_PT2, "field_chase_and_throw_90b_pt2.bin"));
static_assert(fielder_row_is(FM_FIELD_CHASE_AND_THROW_90_PT1, "field_chase_and_throw_90_pt1.bin"));
static_assert(fielder_row_is(FM_FIELD_CHASE_AND_THROW_90_PT2, "field_chase_and_throw_90_pt2.bin"));
static_assert(fielder_row_is(FM_FIELD_CHASE_AND_THROW_135, "field_chase_and_throw_135.bin"));
static_assert(fielder_row_is(FM_RUN_FROM_POISED, "run_from_poised.bin"));
static_assert(fielder_row_is(FM_FIELD_RUNNING_IN_AND_THROW, "field_running_in_and_throw.bin"));
static_assert(fielder_row_is(FM_FIELD_FORWARDS, "field_forwards.bin"));
static_assert(fielder_row_is(FM_GET_UP_OFF_FLOOR, "get_up_off_floor.bin"));
static_assert(fielder_row_is(FM_DECELERATE_TO_STOP, "decelerate_to_stop.bin"));
// The four throw rows 229 to 232 are the targets named in the third column of many catch rows in
// both tables; for example, catch_straight_low points to 230, field_throw_low. Pinning them keeps
// those links valid.
static_assert(fielder_row_is(FM_FIELD_THROW_OFF_FLOOR, "field_throw_off_floor.bin"));
static_assert(fielder_row_is(FM_FIELD_THROW_LOW, "field_throw_low.bin"));
static_assert(fielder_row_is(FM_FIELD_THROW_HIGH, "field_throw_high.bin"));
static_assert(fielder_row_is(FM_THROW, "throw.bin"));
// Catching rows 233 to 246. Most of them link to one of the throw rows above through their third
// column; catch_in_deep_reverse_hands and catch_side_chest carry -1 there instead.
static_assert(fielder_row_is(FM_CATCH_RUNNING_IN_DIVE, "catch_running_in_dive.bin"));
static_assert(fielder_row_is(FM_CATCH_RUNNING_IN, "catch_running_in.bin"));
static_assert(fielder_row_is(FM_CATCH_RUNNING_IN2, "catch_running_in2.bin"));
static_assert(fielder_row_is(FM_CATCH_SKIER, "catch_skier.bin"));
static_assert(fielder_row_is(FM_CATCH_IN_DEEP_REVERSE_HANDS, "catch_in_deep_reverse_hands.bin"));
static_assert(fielder_row_is(FM_CATCH_IN_DEEP_SHORT, "catch_in_deep_short.bin"));
static_assert(fielder_row_is(FM_CATCH_STEP_BACK, "catch_step_back.bin"));
static_assert(fielder_row_is(FM_CATCH_SIDE_CHEST, "catch_side_chest.bin"));
static_assert(fielder_row_is(FM_CATCH_STRAIGHT_EASY, "catch_straight_easy.bin"));
static_assert(fielder_row_is(FM_CATCH_STRAIGHT_LOW, "catch_straight_low.bin"));
static_assert(fielder_row_is(FM_CATCH_STRAIGHT_WAIST, "catch_straight_waist.bin"));
static_assert(fielder_row_is(FM_CATCH_STRAIGHT_JUMP, "catch_straight_jump.bin"));
static_assert(fielder_row_is(FM_CATCH_STRAIGHT_ABOVE_HEAD, "catch_straight_above_head.bin"));
static_assert(fielder_row_is(FM_CATCH_DIVE_MEDIUM_MEDIUM, "catch_dive_medium_medium.bin"));
// Rows 247 to 255 mix movement with long-barrier and underarm fielding. The underarm rows carry 0
// in the third column, where the overarm throwing rows carry 1.
static_assert(fielder_row_is(FM_WALKING_IN, "walking_in.bin"));
static_assert(fielder_row_is(FM_SIDE_STEP, "side_step.bin"));
static_assert(fielder_row_is(FM_FIELD_LONG_BARRIER_AND_THROW, "field_long_barrier_and_throw.bin"));
static_assert(fielder_row_is(FM_FIELD_LONG_BARRIER_AND_UNDERARM, "field_long_barrier_and_underarm.bin"));
static_assert(fielder_row_is(FM_FIELD_STRAIGHT_LOW, "field_straight_low.bin"));
static_assert(fielder_row_is(FM_FIELD_RUNNING_IN_AND_UNDERARM, "field_running_in_and_underarm.bin"));
static_assert(fielder_row_is(FM_POISED_INTO_STAND, "poised_into_stand.bin"));
static_assert(fielder_row_is(FM_TURN_AND_CHASE, "turn_and_chase.bin"));
static_assert(fielder_row_is(FM_FIELD_CHASE_AND_THROW, "field_chase_and_throw.bin"));
// Row 260; the jog_to_stand rows 256 to 259 before it are not checked.
static_assert(fielder_row_is(FM_GET_UP_OFF_FLOOR2, "get_up_off_floor2.bin"));
// Celebration rows 261 to 276. Each one with a second-column value carries 2 in the third column,
// as does catch_running_in_celebrate at the end of the table.
static_assert(fielder_row_is(FM_CELEBRATE_HIGH_FIVE_BOTH_HANDS,
                             "celebrate\\celebrate_high_five_both_hands.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_HIGH_FIVE_ONE_HAND, "celebrate\\celebrate_high_five_one_hand.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_LOW, "celebrate\\celebrate_low.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_LOW_2, "celebrate\\celebrate_low_2.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_OFF_FLOOR_3, "celebrate\\celebrate_off_floor_3.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_OFF_FLOOR_4, "celebrate\\celebrate_off_floor_4.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_OFF_FLOOR_DIFFERENT_START,
                             "celebrate\\celebrate_off_floor_different_start.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_RUNNING_IN_1, "celebrate\\celebrate_running_in_1.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_RUNNING_IN_2, "celebrate\\celebrate_running_in_2.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_STAND, "celebrate\\celebrate_stand.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_STAND_2, "celebrate\\celebrate_stand_2.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_WAIST_1, "celebrate\\celebrate_waist_1.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_WAIST_2, "celebrate\\celebrate_waist_2.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_WAIST_3, "celebrate\\celebrate_waist_3.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_WAIST_4, "celebrate\\celebrate_waist_4.bin"));
static_assert(fielder_row_is(FM_CELEBRATE_WAIST_EXTRA, "celebrate\\celebrate_waist_extra.bin"));
// Row 280; the jog_start, under_arm_throw and jog_loop rows 277 to 279 are not checked.
static_assert(fielder_row_is(FM_PICK_UP_BALL, "pick_up_ball.bin"));
// Dropped-catch rows 281 to 289. drop_step_back (283) and drop_side_waist (284) are not checked,
// so only the listed rows are guarded.
static_assert(fielder_row_is(FM_DROP_DIVE, "drop\\drop_dive.bin"));
static_assert(fielder_row_is(FM_DROP_SKIER, "drop\\drop_skier.bin"));
static_assert(fielder_row_is(FM_DROP_SIDE_CHEST, "drop\\drop_side_chest.bin"));
static_assert(fielder_row_is(FM_DROP_STRAIGHT_JUMP, "drop\\drop_straight_jump.bin"));
static_assert(fielder_row_is(FM_DROP_STRAIGHT_WAIST, "drop\\drop_straight_waist.bin"));
static_assert(fielder_row_is(FM_DROP_STRAIGHT_ABOVE_HEAD, "drop\\drop_straight_above_head.bin"));
static_assert(fielder_row_is(FM_DROP_IN_DEEP_REVERSE_HANDS, "drop\\drop_in_deep_reverse_hands.bin"));
// slide_to_field_pt1's third column, 291, names the pt2 row, so both halves are checked together
// to keep that link pointing at the right row.
static_assert(fielder_row_is(FM_SLIDE_TO_FIELD_PT1, "slide_to_field_pt1.bin"));
static_assert(fielder_row_is(FM_SLIDE_TO_FIELD_PT2, "slide_to_field_pt2.bin"));
// Last fielder row, 293; throw_long at 292 is not checked.
static_assert(fielder_row_is(FM_CATCH_RUNNING_IN_CELEBRATE, "catch_running_in_celebrate.bin"));
// From here the checks use the keeper table, whose rows number from 0 rather than 200; these are
// the appeal rows 0 to 4.
static_assert(keeper_row_is(KM_APPEAL_ONE_HAND, "appeal\\appeal_one_hand.bin"));
static_assert(keeper_row_is(KM_APPEAL_ONE_HAND_SUCCESS, "appeal\\appeal_one_hand_success.bin"));
static_assert(keeper_row_is(KM_APPEAL_ONE_HAND_TO_STAND, "appeal\\appeal_one_hand_to_stand.bin"));
static_assert(keeper_row_is(KM_APPEAL_TWO_HANDS_SUCCESS, "appeal\\appeal_two_hands_success.bin"));
static_assert(keeper_row_is(KM_APPEAL_SPINNER, "appeal\\appeal_spinner.bin"));
// Keeper catching rows 5 to 19. Several names repeat fielder names, such as
// catch_straight_low.bin, which is why each check is tied to its own table.
static_assert(keeper_row_is(KM_CATCH_STRAIGHT_LOW, "catch_straight_low.bin"));
static_assert(keeper_row_is(KM_CATCH_STRAIGHT_KNEE, "catch_straight_knee.bin"));
static_assert(keeper_row_is(KM_CATCH_STRAIGHT_CHEST, "catch_straight_chest.bin"));
static_assert(keeper_row_is(KM_CATCH_STRAIGHT_FACE1, "catch_straight_face1.bin"));
static_assert(keeper_row_is(KM_CATCH_STRAIGHT_ABOVE_HEAD, "catch_straight_above_head.bin"));
static_assert(keeper_row_is(KM_CATCH_STRAIGHT_JUMP_ONE_HAND, "catch_straight_jump_one_hand.bin"));
// Rows 11 and 32 both carry catch_side_chest.bin, so this check passes whether keeper_row maps the
// motion to either of them.
static_assert(keeper_row_is(KM_CATCH_SIDE_CHEST, "catch_side_chest.bin"));
static_assert(keeper_row_is(KM_CATCH_SIDE_HIGH, "catch_side_high.bin"));
static_assert(keeper_row_is(KM_CATCH_SIDE_KNEE, "catch_side_knee.bin"));
static_assert(keeper_row_is(KM_CATCH_SIDE_ABOVE_HEAD, "catch_side_above_head.bin"));
static_assert(keeper_row_is(KM_CATCH_DIVE_LOW_CLOSE, "catch_dive_low_close.bin"));
static_assert(keeper_row_is(KM_CATCH_DIVE_LOW_MEDIUM, "catch_dive_low_medium.bin"));
static_assert(keeper_row_is(KM_CATCH_DIVE_LOW_LONG, "catch_dive_low_long.bin"));
static_assert(keeper_row_is(KM_CATCH_DIVE_MEDIUM_MEDIUM, "catch_dive_medium_medium.bin"));
static_assert(keeper_row_is(KM_CATCH_DIVE_HIGH_MEDIUM, "catch_dive_high_medium.bin"));
// Rows 20 to 25, the get_in_position_at_stumps variants and run_up_to_stumps, are not checked; the
// checks resume at row 26.
static_assert(keeper_row_is(KM_RUN_TO_STUMPS_FROM_READY, "basic\\run_to_stumps_from_ready.bin"));
static_assert(keeper_row_is(KM_RECEIVE_BALL_AND_HIT_STUMPS, "basic\\receive_ball_and_hit_stumps.bin"));
static_assert(keeper_row_is(KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL,
                            "basic\\receive_ball_and_hit_stumps_appeal.bin"));
static_assert(keeper_row_is(KM_STAND_INTO_SQUAT, "basic\\stand_into_squat.bin"));
static_assert(keeper_row_is(KM_SQUAT_INTO_READY, "basic\\squat_into_ready.bin"));
// Row 31. Row 32, the second catch_side_chest.bin, and row 35, catch_straight_face2, have no
// motion checked against them here.
static_assert(keeper_row_is(KM_CATCH_MOVE_TO_SIDE_NORMAL, "catch_move_to_side_normal.bin"));
static_assert(keeper_row_is(KM_CATCH_SIDE_LOW_SPINNER, "catch_side_low_spinner.bin"));
static_assert(keeper_row_is(KM_CATCH_SIDE_WAIST, "catch_side_waist.bin"));
static_assert(keeper_row_is(KM_KEEPER_DIVE_MISS, "keeper_dive_miss.bin"));
static_assert(keeper_row_is(KM_KEEPER_WATCH_BALL, "keeper_watch_ball.bin"));
// Slip rows 38 and 39, followed by the close-in forward dive at row 40.
static_assert(keeper_row_is(KM_STAND_INTO_READY, "slip\\stand_into_ready.bin"));
static_assert(keeper_row_is(KM_READY_INTO_STAND, "slip\\ready_into_stand.bin"));
static_assert(keeper_row_is(KM_CATCH_DIVE_FORWARDS, "close_in_fielder\\catch_dive_forwards.bin"));
// The two halves of get_in_position_at_stumps, rows 41 and 42. The keeper table has no
// third-column link between them, so each half is checked on its own. Row 43, lob_ball_to_slip, is
// not checked.
static_assert(keeper_row_is(KM_GET_IN_POSITION_AT_STUMPS_PT1, "basic\\get_in_position_at_stumps_pt1.bin"));
static_assert(keeper_row_is(KM_GET_IN_POSITION_AT_STUMPS_PT2, "basic\\get_in_position_at_stumps_pt2.bin"));
static_assert(keeper_row_is(KM_LOB_BALL_BACK_LOW, "basic\\lob_ball_back_low.bin"));
static_assert(keeper_row_is(KM_KEEPER_POISED_INTO_STAND, "basic\\keeper_poised_into_stand.bin"));
// Stumping rows 46 to 48, the end of the keeper table.
static_assert(keeper_row_is(KM_STUMPING_LOW, "stumping\\stumping_low.bin"));
static_assert(keeper_row_is(KM_STUMPING_WAIST, "stumping\\stumping_waist.bin"));
static_assert(keeper_row_is(KM_STUMPING_CHEST, "stumping\\stumping_chest.bin"));
