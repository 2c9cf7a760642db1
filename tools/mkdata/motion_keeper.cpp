// The wicket-keeper: crouching, takes, dives, stumpings, appeals and the run to the stumps.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

namespace mkdata {
namespace {

struct Row {
  int motion;
  const char* name;   // below captures\keeper\, without .bin
  Capture (*build)(); // null: not authored yet, an idle stand
  bool leaves_ground;
};

const Row kRows[] = {
    {600, "appeal\\appeal_one_hand", nullptr, false},
    {601, "appeal\\appeal_one_hand_success", nullptr, false},
    {602, "appeal\\appeal_one_hand_to_stand", nullptr, false},
    {603, "appeal\\appeal_two_hands_success", nullptr, false},
    {604, "appeal\\appeal_spinner", nullptr, false},
    {605, "catch_straight_low", nullptr, false},
    {606, "catch_straight_knee", nullptr, false},
    {607, "catch_straight_chest", nullptr, false},
    {608, "catch_straight_face1", nullptr, false},
    {609, "catch_straight_above_head", nullptr, false},
    {610, "catch_straight_jump_one_hand", nullptr, false},
    {611, "catch_side_chest", nullptr, false},
    {612, "catch_side_high", nullptr, false},
    {613, "catch_side_knee", nullptr, false},
    {614, "catch_side_above_head", nullptr, false},
    {615, "catch_dive_low_close", nullptr, false},
    {616, "catch_dive_low_medium", nullptr, false},
    {617, "catch_dive_low_long", nullptr, false},
    {618, "catch_dive_medium_medium", nullptr, false},
    {619, "catch_dive_high_medium", nullptr, false},
    {620, "basic\\get_in_position_at_stumps", nullptr, false},
    {621, "basic\\get_in_position_at_stumps_45", nullptr, false},
    {622, "basic\\get_in_position_at_stumps_135", nullptr, false},
    {623, "basic\\get_in_position_at_stumps_180", nullptr, false},
    {624, "basic\\get_in_position_at_stumps_straight", nullptr, false},
    {625, "basic\\run_up_to_stumps", nullptr, false},
    {626, "basic\\run_to_stumps_from_ready", nullptr, false},
    {627, "basic\\receive_ball_and_hit_stumps", nullptr, false},
    {628, "basic\\receive_ball_and_hit_stumps_appeal", nullptr, false},
    {629, "basic\\stand_into_squat", nullptr, false},
    {630, "basic\\squat_into_ready", nullptr, false},
    {631, "catch_move_to_side_normal", nullptr, false},
    {632, "catch_side_chest", nullptr, false},
    {633, "catch_side_low_spinner", nullptr, false},
    {634, "catch_side_waist", nullptr, false},
    {635, "catch_straight_face2", nullptr, false},
    {636, "keeper_dive_miss", nullptr, false},
    {637, "keeper_watch_ball", nullptr, false},
    {638, "slip\\stand_into_ready", nullptr, false},
    {639, "slip\\ready_into_stand", nullptr, false},
    {640, "close_in_fielder\\catch_dive_forwards", nullptr, false},
    {641, "basic\\get_in_position_at_stumps_pt1", nullptr, false},
    {642, "basic\\get_in_position_at_stumps_pt2", nullptr, false},
    {643, "basic\\lob_ball_to_slip", nullptr, false},
    {644, "basic\\lob_ball_back_low", nullptr, false},
    {645, "basic\\keeper_poised_into_stand", nullptr, false},
    {646, "stumping\\stumping_low", nullptr, false},
    {647, "stumping\\stumping_waist", nullptr, false},
    {648, "stumping\\stumping_chest", nullptr, false},
};

} // namespace

void add_keeper_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\keeper\\") + r.name + ".bin";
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
