// The blend configuration: how the game joins one capture to the next in the
// chains it plays.  Captures that are authored to run on into each other
// (a stroke from the stance, the runs between the wickets) need no blend;
// the others are overlapped a few frames.  A turn (yaw from, yaw to) turns the
// second capture where the two were authored facing different ways: the
// crease captures stand chest to -y, the ones that travel go along +x.  Only
// captures the game's name table knows can be joined (not the umpires').
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <string>

namespace mkdata {
namespace {

std::string bat(const char* name) { return std::string("captures\\batsman\\") + name + "_0.bin"; }
std::string shot(const char* name) { return std::string("captures\\batsman\\shots\\") + name + "_0.bin"; }
std::string fielder(const char* name) { return std::string("captures\\fielder\\") + name + ".bin"; }
std::string keeper(const char* name) { return std::string("captures\\keeper\\") + name + ".bin"; }
std::string bowler(const char* name) { return std::string("captures\\bowler\\") + name + ".bin"; }

} // namespace

void add_blends(std::vector<BlendDef>* const out) {
  auto join = [&](const std::string& from, const std::string& to, const int mode, const int frames,
                  const double turn = 0) {
    out->push_back({from, to, mode, frames, 0.0, turn});
  };
  const std::string lean_start = bat("miling_about\\lean_on_bat_start");
  const std::string lean_loop = bat("miling_about\\lean_on_bat_loop");
  const std::string lean_end = bat("miling_about\\lean_on_bat_end");
  const std::string fidget = bat("miling_about\\waiting_fidget");

  // After a stroke or a blow on the body: eased into leaning on the bat.
  for (int id = 1; id < STROKE_COUNT; ++id) join(shot(STROKE_FRAMES[id].name), lean_start, 1, 4);
  for (const char* hit :
       {"hit_by_ball\\hit_on_body", "hit_by_ball\\hit_on_glove", "hit_by_ball\\hit_on_head"})
    join(bat(hit), lean_start, 1, 4);
  join(bat("movement\\regain_ground"), lean_start, 1, 4);

  // Milling at the crease: all start and end at ease, a short overlap smooths them.
  const char* const milling[] = {"miling_about\\lean_on_bat_end",      "miling_about\\straighten_gloves",
                                 "miling_about\\straighten_shirt",     "miling_about\\stretching1",
                                 "miling_about\\stretching2",          "miling_about\\stretching3",
                                 "miling_about\\tend_to_pitch",        "miling_about\\waiting_fidget",
                                 "miling_about\\talk_to_other_batsman"};
  for (const char* a : milling)
    for (const char* b : milling)
      if (std::string(a) != b) join(bat(a), bat(b), 1, 3);
  for (const char* a : milling) join(bat(a), lean_start, 1, 3);
  join(lean_start, lean_loop, 0, 0);
  join(lean_loop, lean_loop, 0, 0);
  join(lean_loop, lean_end, 0, 0);
  join(fidget, fidget, 0, 0);

  // Readied by the bowler: the move into the stance ends in the guard the
  // stance starts with; the non-striker backs up facing down the pitch and
  // then leans on his bat turned to face it too.
  join(bat("movement\\move_into_stance"), shot("stance"), 0, 0);
  join(bat("non_striker\\backing_up"), lean_start, 1, 4, 90);

  // Running between the wickets.
  const std::string start = bat("movement\\running_start_run_from_shot");
  const std::string loop = bat("movement\\run_loop_new");
  const std::string turn1 = bat("movement\\running_turn_for_next_run_pt1");
  const std::string turn2 = bat("movement\\running_turn_for_next_run_pt2");
  join(start, loop, 0, 0);
  join(bat("movement\\running_start_run_from_stand"), loop, 0, 0);
  join(loop, loop, 0, 0);
  join(loop, turn1, 0, 0);
  join(turn1, turn2, 0, 0, 180);
  join(turn2, loop, 0, 0);
  join(turn1, bat("movement\\run_bat_into_crease"), 1, 3);
  join(loop, bat("movement\\run_bat_into_crease"), 0, 0);
  join(bat("movement\\turn_back"), loop, 0, 0);
  join(bat("movement\\turn_back"), bat("movement\\run_bat_into_crease"), 1, 3);
  join(bat("movement\\run_bat_into_crease"), bat("movement\\slow_down"), 1, 3);
  // At rest after running: from travelling along +x to standing at the crease.
  for (const char* a : {"movement\\slow_down", "movement\\run_dive_getup_pt2",
                        "movement\\running_decide_not_to_run", "movement\\running_decelerate"})
    join(bat(a), fidget, 1, 6, 90);
  join(bat("movement\\start_walk"), bat("movement\\walk_loop"), 0, 0);
  join(bat("movement\\walk_loop"), bat("movement\\walk_loop"), 0, 0);
  join(bat("movement\\walking_bat_under_arm_loop"), bat("movement\\walking_bat_under_arm_loop"), 0, 0);
  join(bat("movement\\walk_loop"), bat("movement\\walk_into_stand"), 0, 0);
  join(bat("movement\\jog_loop"), bat("movement\\jog_loop"), 0, 0);

  // The bowler milling at his mark, and walking.
  const char* const mark[] = {
      "milling\\clapping",    "milling\\practice_bowl",          "milling\\pick_seam",
      "milling\\stretching3", "milling\\standing_hands_on_hips", "milling\\idle_stand",
      "milling\\stretching4"};
  for (const char* a : mark)
    for (const char* b : mark)
      if (std::string(a) != b) join(fielder(a), fielder(b), 1, 6);
  join(fielder("walk_loop"), fielder("walk_loop"), 0, 0);
  join(bowler("walk_start"), fielder("walk_loop"), 0, 0);
  join(fielder("walk_loop"), bowler("walk_into_stand"), 0, 0);

  // Fielders: into the run and out of it, the run's loops, and their rests.
  for (const char* a : {"run_from_poised", "run_loop1", "jog_start"})
    join(fielder(a), fielder("run_loop1"), 0, 0);
  // The turning starts end running the way they turned: what follows them
  // is turned with them, or the chase would go on the way he first faced.
  const struct {
    const char* start;
    double turn;
  } turning_starts[] = {{"run_from_poised_90", 90}, {"turn_and_chase_135", 135}, {"turn_and_chase", 180}};
  for (const auto& s : turning_starts)
    for (const char* next :
         {"run_loop1", "field_chase_and_throw_90b_pt1", "field_chase_and_throw_90_pt1",
          "field_chase_and_throw", "slide_to_field_pt1", "catch_running_in_dive", "catch_running_in2"})
      join(fielder(s.start), fielder(next), 0, 0, s.turn);
  join(fielder("jog_start"), fielder("jog_loop"), 0, 0);
  join(fielder("jog_loop"), fielder("jog_loop"), 0, 0);
  join(fielder("run_loop1"), fielder("decelerate_to_stop"), 0, 0);
  for (const char* a : {"decelerate_to_stop", "poised_into_stand", "get_up_off_floor", "get_up_off_floor2",
                        "throw", "field_throw_low", "field_throw_high", "under_arm_throw", "walking_in"})
    join(fielder(a), fielder("milling\\idle_stand"), 1, 6);
  join(fielder("field_chase_and_throw_90b_pt1"), fielder("field_chase_and_throw_90b_pt2"), 0, 2);
  join(fielder("field_chase_and_throw_90_pt1"), fielder("field_chase_and_throw_90_pt2"), 0, 2);
  join(fielder("slide_to_field_pt1"), fielder("slide_to_field_pt2"), 0, 2);

  // Keeper: squat, up to the take, the follow-on.
  join(keeper("basic\\stand_into_squat"), keeper("basic\\squat_into_ready"), 0, 0);
  for (const char* take :
       {"catch_straight_low",     "catch_straight_knee",       "catch_straight_chest",
        "catch_straight_face1",   "catch_straight_above_head", "catch_straight_jump_one_hand",
        "catch_side_chest",       "catch_side_high",           "catch_side_knee",
        "catch_side_above_head",  "catch_side_low_spinner",    "catch_side_waist",
        "catch_straight_face2",   "catch_move_to_side_normal", "catch_dive_low_close",
        "catch_dive_low_medium",  "catch_dive_low_long",       "catch_dive_medium_medium",
        "catch_dive_high_medium", "keeper_dive_miss",          "keeper_watch_ball"}) {
    join(keeper("basic\\squat_into_ready"), keeper(take), 1, 2);
    join(keeper(take), keeper("basic\\keeper_poised_into_stand"), 1, 4);
  }
  join(keeper("basic\\run_to_stumps_from_ready"), fielder("run_loop1"), 0, 0);
  join(fielder("run_loop1"), keeper("basic\\get_in_position_at_stumps_pt1"), 0, 0);
  join(keeper("basic\\get_in_position_at_stumps_pt1"), keeper("basic\\get_in_position_at_stumps_pt2"), 0, 0);
  join(keeper("basic\\get_in_position_at_stumps_pt2"), keeper("basic\\receive_ball_and_hit_stumps_appeal"), 1,
       3);
  join(keeper("slip\\stand_into_ready"), keeper("slip\\ready_into_stand"), 0, 0);

  // No umpire records: the game finds a blend by the motion indices of its
  // two captures, and the umpires' captures have no index by name.
}

} // namespace mkdata
