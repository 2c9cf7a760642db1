// Batsmen's movements: reactions, milling about, walking and running between the wickets.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

namespace mkdata {
namespace {

struct Row {
  int motion;
  const char* name;   // below captures\batsman\, without .bin
  Capture (*build)(); // null: not authored yet, an idle stand
  bool leaves_ground;
};

const Row kRows[] = {
    {400, "hit_by_ball\\hit_on_body_0", nullptr, false},
    {401, "hit_by_ball\\hit_on_glove_0", nullptr, false},
    {402, "hit_by_ball\\hit_on_head_0", nullptr, false},
    {403, "miling_about\\lean_on_bat_end_0", nullptr, false},
    {404, "miling_about\\lean_on_bat_loop_0", nullptr, false},
    {405, "miling_about\\lean_on_bat_start_0", nullptr, false},
    {406, "miling_about\\straighten_gloves_0", nullptr, false},
    {407, "miling_about\\straighten_shirt_0", nullptr, false},
    {408, "miling_about\\stretching1_0", nullptr, false},
    {409, "miling_about\\stretching2_0", nullptr, false},
    {410, "miling_about\\stretching3_0", nullptr, false},
    {411, "miling_about\\talk_to_other_batsman_0", nullptr, false},
    {412, "miling_about\\talk_to_other_batsman_and_point_0", nullptr, false},
    {413, "miling_about\\tend_to_pitch_0", nullptr, false},
    {414, "miling_about\\waiting_fidget_0", nullptr, false},
    {415, "movement\\back_walk_0", nullptr, false},
    {416, "movement\\bat_up_into_stand_0", nullptr, false},
    {417, "movement\\jog_loop_0", nullptr, false},
    {418, "movement\\move_into_stance_0", nullptr, false},
    {419, "movement\\regain_ground_0", nullptr, false},
    {420, "movement\\run_bat_into_crease_0", nullptr, false},
    {421, "movement\\run_loop_new_0", nullptr, false},
    {422, "movement\\running_decelerate_0", nullptr, false},
    {423, "movement\\running_decide_not_to_run_0", nullptr, false},
    {424, "movement\\running_start_run_from_shot_0", nullptr, false},
    {425, "movement\\running_start_run_from_stand_0", nullptr, false},
    {426, "movement\\running_turn_for_next_run_pt1_0", nullptr, false},
    {427, "movement\\running_turn_for_next_run_pt2_0", nullptr, false},
    {428, "movement\\shuffle_to_leg_0", nullptr, false},
    {429, "movement\\shuffle_to_off_0", nullptr, false},
    {430, "movement\\stance_0", nullptr, false},
    {431, "movement\\start_walk_0", nullptr, false},
    {432, "movement\\take_guard_from_umpire_0", nullptr, false},
    {433, "movement\\walk_into_stand_0", nullptr, false},
    {434, "movement\\walk_loop_0", nullptr, false},
    {435, "movement\\walking_bat_under_arm_loop_0", nullptr, false},
    {436, "non_striker\\backing_up_0", nullptr, false},
    {437, "miling_about\\celebrate_100_pt1_0", nullptr, false},
    {438, "miling_about\\celebrate_100_pt2_0", nullptr, false},
    {439, "movement\\slow_down_0", nullptr, false},
    {440, "movement\\turn_back_0", nullptr, false},
    {441, "movement\\run_dive_getup_pt1_0", nullptr, false},
    {442, "movement\\run_dive_getup_pt2_0", nullptr, false},
};

} // namespace

void add_batsman_movements(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\batsman\\") + r.name + ".bin";
    c.with_bat = true;
    c.leaves_ground = r.leaves_ground;
    const int frames = listed_frames(r.motion, 60);
    if (r.build)
      c.build = r.build;
    else
      c.build = [frames] { return idle_capture(frames, true, 0); };
    out->push_back(c);
  }
}

} // namespace mkdata
