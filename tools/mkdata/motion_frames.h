// The frames of the motion library that the simulation times itself by: the
// contact frame of each batting stroke, the bowlers' release frames, the
// frames at which catches close and throws let go, and the other frames that
// the match code tests.  The motion tables author every capture to these
// numbers, the data tests check them in the written files, and the shot tuning
// files take their KeyFrame values from here.  Names are stable; values may be
// refined.  Frames count from 0 at 25 a second, one frame per 40 ms tick.
#pragma once

namespace mkdata {

inline constexpr int MOTION_FPS = 25;

// A batting stroke, indexed by shot id; the capture is
// captures\batsman\shots\NAME_0.bin (its bat NAME_1.bin).  Every stroke
// starts from the last frame of the stance (STANCE_READY_FRAME) without a
// blend, so a shot queued behind the stance reaches `contact` exactly
// `contact` frames after it starts.
struct StrokeFrames {
  const char* name; // capture and shot-file name
  int frames;       // length of the capture
  int contact;      // frame at which the bat's hitting point meets the ball: the ideal aim's
                    // KeyFrame once loaded (the shot file holds contact - 1; its reader adds one).
                    // For a stroke that does not hit, the frame at which the ball goes by.
  int zone_first;   // the blade is in the hitting zone in front of the batsman from this
  int zone_last;    // frame to this one (aims for early and late timing key on frames inside)
  int hits;         // 1 for a stroke that meets the ball; 0 stance, leaves, duck, sway, advance
};

inline constexpr int STROKE_COUNT = 31;
inline constexpr StrokeFrames STROKE_FRAMES[STROKE_COUNT] = {
    {"stance", 81, 80, 80, 80, 0},   {"bcover", 40, 10, 8, 12, 1},   {"bdef", 36, 10, 8, 12, 1},
    {"bdefhigh", 36, 10, 8, 12, 1},  {"bdefspin", 36, 11, 9, 13, 1}, {"bleave", 34, 10, 10, 10, 0},
    {"bleg", 38, 10, 8, 12, 1},      {"bondrive", 40, 10, 8, 12, 1}, {"bsdrive", 40, 10, 8, 12, 1},
    {"bsdrive6", 44, 11, 9, 13, 1},  {"bsteer", 38, 11, 9, 13, 1},   {"cover", 44, 12, 10, 14, 1},
    {"duck", 36, 9, 9, 9, 0},        {"fdef", 36, 11, 9, 13, 1},     {"hook", 40, 10, 8, 12, 1},
    {"hook6", 44, 10, 8, 12, 1},     {"latecut", 40, 13, 11, 15, 1}, {"leave", 34, 10, 10, 10, 0},
    {"leg", 40, 12, 10, 14, 1},      {"leg6", 44, 12, 10, 14, 1},    {"ondrive", 44, 12, 10, 14, 1},
    {"ondrive6", 46, 13, 11, 15, 1}, {"pull", 40, 10, 8, 12, 1},     {"sdrive", 44, 12, 10, 14, 1},
    {"sdrive6", 46, 13, 11, 15, 1},  {"sqcut", 40, 11, 9, 13, 1},    {"sqdrive", 44, 12, 10, 14, 1},
    {"sway", 34, 9, 9, 9, 0},        {"sweep", 44, 13, 11, 15, 1},   {"swpaddle", 44, 13, 11, 15, 1},
    {"advance", 14, 13, 13, 13, 0},
};

// The stance (shot 0): restarted at STANCE_RESTART_FRAME at the bowler's
// release frame - 20; its last frame is the ready position in which the
// batsman waits (paused) for the ball and from which every stroke starts.
inline constexpr int STANCE_RESTART_FRAME = 68;
inline constexpr int STANCE_READY_FRAME = 80;
// Coming down the pitch (shot 30) takes the batsman this far towards the
// bowler, world units (the shot code predicts the ball 8 units nearer).
inline constexpr float ADVANCE_DISTANCE = 8.0f;

// Where the striker's hitting point is at a stroke's contact frame: the
// hitting zone in front of a right-handed batsman standing at his guard
// position (-5, 0, 103) facing the bowler, world units.  x grows to the off
// side, y is the height, z falls towards the bowler.
inline constexpr float HIT_ZONE_X_MIN = -14.0f;
inline constexpr float HIT_ZONE_X_MAX = 10.0f;
inline constexpr float HIT_ZONE_Y_MIN = 0.5f;
inline constexpr float HIT_ZONE_Y_MAX = 17.0f;
inline constexpr float HIT_ZONE_Z_MIN = 88.0f;
inline constexpr float HIT_ZONE_Z_MAX = 106.0f;

// A bowler's delivery capture (captures\bowler\NAME.bin), by bowler kind
// (kind 5 plays kind 1's).  The ball leaves the right hand at `release`
// (the bowler's release_frame), above the shoulder.
struct DeliveryFrames {
  int kind;             // 1 fast, 2 leg spin, 3 off spin, 4 swing
  const char* name;     // capture name
  int motion;           // motion index
  int frames;           // length of the capture (it ends standing, held by the game)
  int release;          // frame at which the ball leaves the hand
  int bound;            // frame of the leap into the delivery stride (the run-up's stride
                        // correction moves the bowler on this frame and the next)
  float release_height; // height of the right-hand point at release, world units
  float release_x;      // ground position of that point for a right-arm bowler started at
  float release_z;      // his kind's start point and yaw, world units
};

inline constexpr int DELIVERY_COUNT = 4;
inline constexpr DeliveryFrames DELIVERY_FRAMES[DELIVERY_COUNT] = {
    {1, "fast_bowler_delivery", 106, 150, 116, 103, 20.5f, 1.5f, -105.0f},
    {2, "leg_spin_australian", 114, 100, 69, 56, 19.5f, 1.5f, -105.0f},
    {3, "off_spin_england", 116, 115, 84, 71, 19.5f, 1.5f, -105.0f},
    {4, "swing_bowler", 119, 160, 125, 112, 20.5f, 1.5f, -105.0f},
};

// Fielder (200..293) and keeper (600..648) captures that take or let go of
// the ball.  `gather` and `release` are the capture attribute rows' frames
// (-1 none); a take's right hand (the catching hand; mirrored plays use the
// left) is at its catch point from `hold_first` to `hold_last`, which covers
// every frame the take tables name for it.
struct CaptureFrames {
  int motion;       // motion index
  const char* name; // file name below captures\fielder\ or captures\keeper\, without .bin
  int frames;       // length of the capture
  int gather;       // frame at which the ball is in the hands, -1 none
  int release;      // frame at which the ball leaves the hand, -1 none
  int hold_first;   // frames during which the hands are closed on the ball at the
  int hold_last;    // catch point (-1 for a throw that gathers nothing)
};

inline constexpr CaptureFrames CAPTURE_FRAMES[] = {
    // fielders: takes, stops and pick-ups
    {218, "field_chase_and_throw_90b_pt1", 30, 21, -1, 21, 21},
    {220, "field_chase_and_throw_90_pt1", 28, 20, -1, 20, 20},
    {225, "field_running_in_and_throw", 40, 8, 22, 8, 8},
    {226, "field_forwards", 36, 26, -1, 26, 26},
    {233, "catch_running_in_dive", 40, 20, -1, 19, 21},
    {234, "catch_running_in", 56, 46, -1, 45, 47},
    {235, "catch_running_in2", 32, 23, -1, 22, 24},
    {236, "catch_skier", 85, 70, -1, 69, 71},
    {237, "catch_in_deep_reverse_hands", 40, -1, -1, 20, 22},
    {238, "catch_in_deep_short", 64, 53, -1, 52, 54},
    {239, "catch_step_back", 52, 41, -1, 40, 42},
    {240, "catch_side_chest", 24, -1, -1, 9, 11},
    {241, "catch_straight_easy", 40, 29, -1, 28, 30},
    {242, "catch_straight_low", 20, 9, -1, 8, 10},
    {243, "catch_straight_waist", 20, 9, -1, 8, 10},
    {244, "catch_straight_jump", 24, 9, -1, 8, 10},
    {245, "catch_straight_above_head", 20, 9, -1, 8, 10},
    {246, "catch_dive_medium_medium", 50, 27, -1, 26, 28},
    {249, "field_long_barrier_and_throw", 95, 46, 77, 46, 46},
    {250, "field_long_barrier_and_underarm", 95, 43, 79, 43, 43},
    {251, "field_straight_low", 26, 16, -1, 16, 16},
    {252, "field_running_in_and_underarm", 34, 9, 17, 9, 9},
    {255, "field_chase_and_throw", 68, 24, 51, 24, 24},
    {280, "pick_up_ball", 125, 108, -1, 108, 108},
    {281, "drop\\drop_dive", 85, 47, 65, 47, 47},
    {282, "drop\\drop_skier", 65, 30, 48, 30, 30},
    {283, "drop\\drop_step_back", 115, 82, 100, 82, 82},
    {284, "drop\\drop_side_waist", 40, -1, -1, 24, 24},
    {285, "drop\\drop_side_chest", 40, -1, -1, 24, 24},
    {286, "drop\\drop_straight_jump", 36, -1, -1, 9, 9},
    {287, "drop\\drop_straight_waist", 36, -1, -1, 11, 11},
    {288, "drop\\drop_straight_above_head", 36, -1, -1, 17, 17},
    {289, "drop\\drop_in_deep_reverse_hands", 70, -1, -1, 54, 54},
    {290, "slide_to_field_pt1", 45, 37, -1, 37, 37},
    // fielders: throws and tosses
    {219, "field_chase_and_throw_90b_pt2", 36, -1, 19, -1, -1},
    {221, "field_chase_and_throw_90_pt2", 38, -1, 21, -1, -1},
    {229, "field_throw_off_floor", 60, -1, 40, -1, -1},
    {230, "field_throw_low", 34, -1, 17, -1, -1},
    {231, "field_throw_high", 30, -1, 11, -1, -1},
    {232, "throw", 40, -1, 23, -1, -1},
    {263, "celebrate\\celebrate_low", 50, -1, 10, -1, -1},
    {265, "celebrate\\celebrate_off_floor_3", 60, -1, 26, -1, -1},
    {266, "celebrate\\celebrate_off_floor_4", 60, -1, 24, -1, -1},
    {267, "celebrate\\celebrate_off_floor_different_start", 55, -1, 15, -1, -1},
    {270, "celebrate\\celebrate_stand", 60, -1, 6, -1, -1},
    {271, "celebrate\\celebrate_stand_2", 50, -1, 9, -1, -1},
    {273, "celebrate\\celebrate_waist_2", 45, -1, 9, -1, -1},
    {274, "celebrate\\celebrate_waist_3", 45, -1, 10, -1, -1},
    {275, "celebrate\\celebrate_waist_4", 45, -1, 6, -1, -1},
    {276, "celebrate\\celebrate_waist_extra", 45, -1, 10, -1, -1},
    {278, "under_arm_throw", 34, -1, 16, -1, -1},
    {291, "slide_to_field_pt2", 60, -1, 46, -1, -1},
    {292, "throw_long", 45, -1, 28, -1, -1},
    {293, "catch_running_in_celebrate", 45, -1, 10, -1, -1},
    // keeper: takes (the hold spans the take table's catch frames, mode and edge)
    {605, "catch_straight_low", 24, 12, -1, 11, 12},
    {606, "catch_straight_knee", 20, 7, -1, 7, 7},
    {607, "catch_straight_chest", 22, -1, -1, 10, 10},
    {608, "catch_straight_face1", 25, -1, -1, 13, 13},
    {609, "catch_straight_above_head", 25, -1, -1, 13, 13},
    {610, "catch_straight_jump_one_hand", 24, -1, -1, 10, 10},
    {611, "catch_side_chest", 26, -1, -1, 11, 13},
    {612, "catch_side_high", 26, -1, -1, 11, 14},
    {613, "catch_side_knee", 24, -1, -1, 11, 11},
    {614, "catch_side_above_head", 26, -1, -1, 11, 14},
    {615, "catch_dive_low_close", 40, 17, -1, 17, 17},
    {616, "catch_dive_low_medium", 40, 17, -1, 14, 17},
    {617, "catch_dive_low_long", 36, -1, -1, 11, 11},
    {618, "catch_dive_medium_medium", 40, -1, -1, 14, 14},
    {619, "catch_dive_high_medium", 40, -1, -1, 17, 17},
    {627, "basic\\receive_ball_and_hit_stumps", 45, 21, -1, 21, 21},
    {628, "basic\\receive_ball_and_hit_stumps_appeal", 60, 14, 22, 14, 14},
    {631, "catch_move_to_side_normal", 26, -1, -1, 12, 12},
    {633, "catch_side_low_spinner", 24, 10, -1, 10, 11},
    {634, "catch_side_waist", 26, -1, -1, 13, 14},
    {635, "catch_straight_face2", 24, -1, -1, 13, 13},
    {640, "close_in_fielder\\catch_dive_forwards", 45, 19, -1, 19, 19},
};

// Stumpings: the keeper's hands (with the ball) reach the bails at this frame.
inline constexpr int STUMPING_LOW_FRAME = 10;         // 646 stumping\stumping_low
inline constexpr int STUMPING_WAIST_FRAME = 3;        // 647 stumping\stumping_waist
inline constexpr int STUMPING_CHEST_FRAME = 5;        // 648 stumping\stumping_chest
inline constexpr int KEEPER_BREAKS_STUMPS_FRAME = 21; // 628: the ball hits the stumps

// Other frames that the match code tests or starts motions at: the capture
// must be longer than the frame, and the named thing happens on it.
struct NamedFrame {
  int motion;       // motion index
  int frame;        // frame
  const char* what; // what happens there
};

inline constexpr NamedFrame NAMED_FRAMES[] = {
    {100, 17, "fast bowler's appeal peaks (edge, out)"},
    {101, 17, "fast bowler's appeal peaks (lbw, not out)"},
    {102, 17, "fast bowler's appeal peaks (lbw, out)"},
    {103, 37, "spinner's appeal peaks (not out)"},
    {104, 37, "spinner's appeal peaks (out)"},
    {118, 21, "bowler walking back catches the returned ball in his right hand"},
    {118, 53, "bowler tosses the ball from his right hand"},
    {118, 67, "bowler catches the toss in his left hand"},
    {118, 86, "bowler tosses the ball from his left hand"},
    {118, 89, "bowler catches the toss in his right hand"},
    {118, 96, "bowler tosses the ball up from his right hand"},
    {118, 106, "bowler catches the toss in his right hand"},
    {128, 50, "captain positioning a fielder points"},
    {205, 40, "practice bowling action at the top of the arm"},
    {208, 40, "squatting fielder settled"},
    {214, 159, "stretching 3 can start anywhere up to here"},
    {270, 26, "standing celebration started part way"},
    {419, 40, "batsman regaining his ground has the bat over the crease"},
    {423, 15, "batsman sent back turns"},
    {423, 45, "batsman sent back has the bat in his ground"},
    {426, 4, "batsman reaching the crease starts to turn"},
    {426, 14, "batsman turning for another run grounds the bat over the crease"},
    {432, 180, "batsman taking guard holds the bat up to the umpire"},
    {438, 40, "hundred celebration, bat raised"},
    {442, 17, "diving batsman close to his crease"},
    {442, 18, "diving batsman's bat grounded over the crease"},
    {651, 10, "umpire ducking, started here"},
    {652, 85, "umpire at the side of the crease, watching (paused here)"},
    {654, 13, "umpire sidestepping, started here"},
    {655, 120, "umpire repairing the wicket, started here by the scenes"},
};

// The fielders' run loop (216) covers this much ground per cycle: 13 frames
// at 2.25 world units a tick, the reach model's running speed.
inline constexpr int RUN_LOOP_FRAMES = 13;
inline constexpr float RUN_LOOP_DISTANCE = 29.25f; // world units

// A typing slip in the tables above fails the build.
constexpr bool motion_frames_consistent() {
  for (const StrokeFrames& s : STROKE_FRAMES)
    if (s.zone_first > s.contact || s.contact > s.zone_last || s.zone_last >= s.frames) return false;
  for (const DeliveryFrames& d : DELIVERY_FRAMES)
    if (d.bound >= d.release || d.release >= d.frames) return false;
  for (const CaptureFrames& c : CAPTURE_FRAMES) {
    if (c.gather >= c.frames || c.release >= c.frames || c.hold_last >= c.frames) return false;
    if (c.hold_first > c.hold_last || (c.release >= 0 && c.gather > c.release)) return false;
  }
  return STROKE_FRAMES[0].frames == STANCE_READY_FRAME + 1;
}
static_assert(motion_frames_consistent(), "a frame lies outside its capture or out of order");

} // namespace mkdata
