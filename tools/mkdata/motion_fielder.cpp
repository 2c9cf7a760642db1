// Fielders: milling between balls, chasing, stopping, catching, throwing and celebrating.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

namespace mkdata {
namespace {

struct Row {
  int motion;
  const char* name;   // below captures\fielder\, without .bin
  Capture (*build)(); // null: not authored yet, an idle stand
  bool leaves_ground;
};

const Row kRows[] = {
    {200, "milling\\chatting", nullptr, false},
    {201, "milling\\clapping", nullptr, false},
    {202, "milling\\clapping_above_head", nullptr, false},
    {203, "milling\\idle_stand", nullptr, false},
    {204, "milling\\pick_seam", nullptr, false},
    {205, "milling\\practice_bowl", nullptr, false},
    {206, "milling\\receive_ball_lob_to_next", nullptr, false},
    {207, "milling\\receive_ball_shine_lob_to_next", nullptr, false},
    {208, "milling\\squatting_waiting", nullptr, false},
    {209, "milling\\standing_hands_on_hips", nullptr, false},
    {210, "milling\\standing_stroke_head", nullptr, false},
    {211, "milling\\standing_wander_stroke_head", nullptr, false},
    {212, "milling\\stretching1", nullptr, false},
    {213, "milling\\stretching2", nullptr, false},
    {214, "milling\\stretching3", nullptr, false},
    {215, "milling\\stretching4", nullptr, false},
    {216, "run_loop1", nullptr, false},
    {217, "run_from_poised_90", nullptr, false},
    {218, "field_chase_and_throw_90b_pt1", nullptr, false},
    {219, "field_chase_and_throw_90b_pt2", nullptr, false},
    {220, "field_chase_and_throw_90_pt1", nullptr, false},
    {221, "field_chase_and_throw_90_pt2", nullptr, false},
    {222, "field_chase_and_throw_135", nullptr, false},
    {223, "turn_and_chase_135", nullptr, false},
    {224, "run_from_poised", nullptr, false},
    {225, "field_running_in_and_throw", nullptr, false},
    {226, "field_forwards", nullptr, false},
    {227, "get_up_off_floor", nullptr, false},
    {228, "decelerate_to_stop", nullptr, false},
    {229, "field_throw_off_floor", nullptr, false},
    {230, "field_throw_low", nullptr, false},
    {231, "field_throw_high", nullptr, false},
    {232, "throw", nullptr, false},
    {233, "catch_running_in_dive", nullptr, false},
    {234, "catch_running_in", nullptr, false},
    {235, "catch_running_in2", nullptr, false},
    {236, "catch_skier", nullptr, false},
    {237, "catch_in_deep_reverse_hands", nullptr, false},
    {238, "catch_in_deep_short", nullptr, false},
    {239, "catch_step_back", nullptr, false},
    {240, "catch_side_chest", nullptr, false},
    {241, "catch_straight_easy", nullptr, false},
    {242, "catch_straight_low", nullptr, false},
    {243, "catch_straight_waist", nullptr, false},
    {244, "catch_straight_jump", nullptr, false},
    {245, "catch_straight_above_head", nullptr, false},
    {246, "catch_dive_medium_medium", nullptr, false},
    {247, "walking_in", nullptr, false},
    {248, "side_step", nullptr, false},
    {249, "field_long_barrier_and_throw", nullptr, false},
    {250, "field_long_barrier_and_underarm", nullptr, false},
    {251, "field_straight_low", nullptr, false},
    {252, "field_running_in_and_underarm", nullptr, false},
    {253, "poised_into_stand", nullptr, false},
    {254, "turn_and_chase", nullptr, false},
    {255, "field_chase_and_throw", nullptr, false},
    {256, "jog_to_stand_45", nullptr, false},
    {257, "jog_to_stand_90", nullptr, false},
    {258, "jog_to_stand_135", nullptr, false},
    {259, "jog_to_stand_180", nullptr, false},
    {260, "get_up_off_floor2", nullptr, false},
    {261, "celebrate\\celebrate_high_five_both_hands", nullptr, false},
    {262, "celebrate\\celebrate_high_five_one_hand", nullptr, false},
    {263, "celebrate\\celebrate_low", nullptr, false},
    {264, "celebrate\\celebrate_low_2", nullptr, false},
    {265, "celebrate\\celebrate_off_floor_3", nullptr, false},
    {266, "celebrate\\celebrate_off_floor_4", nullptr, false},
    {267, "celebrate\\celebrate_off_floor_different_start", nullptr, false},
    {268, "celebrate\\celebrate_running_in_1", nullptr, false},
    {269, "celebrate\\celebrate_running_in_2", nullptr, false},
    {270, "celebrate\\celebrate_stand", nullptr, false},
    {271, "celebrate\\celebrate_stand_2", nullptr, false},
    {272, "celebrate\\celebrate_waist_1", nullptr, false},
    {273, "celebrate\\celebrate_waist_2", nullptr, false},
    {274, "celebrate\\celebrate_waist_3", nullptr, false},
    {275, "celebrate\\celebrate_waist_4", nullptr, false},
    {276, "celebrate\\celebrate_waist_extra", nullptr, false},
    {277, "jog_start", nullptr, false},
    {278, "under_arm_throw", nullptr, false},
    {279, "jog_loop", nullptr, false},
    {280, "pick_up_ball", nullptr, false},
    {281, "drop\\drop_dive", nullptr, false},
    {282, "drop\\drop_skier", nullptr, false},
    {283, "drop\\drop_step_back", nullptr, false},
    {284, "drop\\drop_side_waist", nullptr, false},
    {285, "drop\\drop_side_chest", nullptr, false},
    {286, "drop\\drop_straight_jump", nullptr, false},
    {287, "drop\\drop_straight_waist", nullptr, false},
    {288, "drop\\drop_straight_above_head", nullptr, false},
    {289, "drop\\drop_in_deep_reverse_hands", nullptr, false},
    {290, "slide_to_field_pt1", nullptr, false},
    {291, "slide_to_field_pt2", nullptr, false},
    {292, "throw_long", nullptr, false},
    {293, "catch_running_in_celebrate", nullptr, false},
};

} // namespace

void add_fielder_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\fielder\\") + r.name + ".bin";
    c.with_bat = false;
    c.leaves_ground = r.leaves_ground;
    const int frames = listed_frames(r.motion, 60);
    if (r.build)
      c.build = r.build;
    else
      c.build = [frames] { return idle_capture(frames, false, 0); };
    out->push_back(c);
  }
}

} // namespace mkdata
