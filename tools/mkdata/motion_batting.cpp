// Batting strokes: the stance and the 31 shots (and the reverse sweep) of a
// right-handed batsman (a left-hander plays them mirrored).
//
// Capture space of the strokes: the batsman's pelvis stands over the origin
// at his guard, his chest to the off side (-y), the bowler far along +x, the
// leg side +y; the game places the stance at the guard position with yaw 90.
// Every stroke starts from the stance's ready position (its last frame) and
// is one row of STROKES below: where the feet go and when, where the pelvis
// and the trunk are at the contact, and the bat at the top of the backlift,
// at the contact (its hitting point, the way the blade runs from the grip and
// the way the face looks), just after, and at the finish.  To adjust a
// stroke, change its row; the contact frame comes from motion_frames.h.
#include "sim/sim_codes.h"
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

constexpr double GUARD_HEADING = -90; // chest to the off side

// The reverse sweep: a capture after the shots (motion 399) that no shot id names.
constexpr int SHOT_REVSWEEP = SHOT_ID_COUNT;
static_assert(STROKE_COUNT == SHOT_ID_COUNT, "a row of stroke frames for every shot id of the game");

// Elbows of a two-handed grip, in the chest's frame: the top (left) elbow
// towards the bowler, the bottom one down by the side.
const Vec3 kTopElbow{0.2, 0.75, -0.65};
const Vec3 kBottomElbow{-0.1, -0.45, -0.9};

Bat grip_bat(const int hold, const Vec3 grip, const Vec3 blade, const Vec3 face) {
  Bat b;
  b.hold = hold;
  b.frame = IN_WORLD;
  b.pos = grip;
  b.turn = bat_turn(blade, face);
  return b;
}

struct BatAt {
  Vec3 sweet; // the hitting point (for a leave or a duck: the grip)
  Vec3 blade; // from the grip to the toe
  Vec3 face;  // the way the face looks
};

Bat bat_from(const BatAt& b, const bool by_grip) {
  return by_grip ? grip_bat(BAT_BOTH, b.sweet, b.blade, b.face) : bat_at(BAT_BOTH, b.sweet, b.blade, b.face);
}

struct FootMove {
  Vec3 to;          // where the foot lands (the sole under the ankle); z ignored
  double heading;   // the toes then
  double lift = -1; // frame it leaves the ground (-1: does not move)
  double land = 0;  // frame it is down again
  double heel = 0;  // heel raised at the contact (the back foot of a drive)
};

struct StrokeRow {
  int id;
  FootMove front, back;     // left and right foot
  Vec3 pelvis;              // at the contact
  double heading;           // the body then
  double bend, side, twist; // the trunk then
  BatAt top;                // the top of the backlift (by its grip), a few frames before
  BatAt hit;                // at the contact
  Vec3 through;             // how far the hitting point carries on in the two frames after
  BatAt finish;             // the finish (by its grip)
  double finish_heading;    // the body at the finish
  int kneel = 0;            // 1: down on the back knee (sweeps)
  int by_grip = 0;          // 1: `hit` gives the grip (a stroke that does not hit)
};

// The ready position every stroke starts from.
const BatAt kReadyBat{{-3.5, -8.5, 37.5}, {-0.45, -0.2, 0.87}, {-0.25, -0.95, 0.15}};

// clang-format off
const StrokeRow STROKES[] = {
  // back-foot cover drive: back foot back and across, punched to cover
  {SHOT_BCOVER, {{2, -4}, -80, 4, 8}, {{-10, -8}, -80, 1, 5},
   {-2, -6, 36}, -72, 12, 0, 14,
   {{-5, -8, 43}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{12, -30, 22}, {0.2, -0.2, -0.96}, {0.6, -0.8, 0}}, {5, -6, 4},
   {{12, -20, 46}, {-0.3, -0.4, 0.86}, {0.3, -0.9, 0.3}}, -60},
  // back-foot defence: back and across, a dead bat under the eyes
  {SHOT_BDEF, {{1, -3}, -85, 4, 8}, {{-10, -6}, -85, 1, 5},
   {-3, -4, 37}, -82, 10, 0, 4,
   {{-4, -8, 41}, {-0.4, -0.2, 0.89}, {-0.2, -1, 0.1}},
   {{10, -20, 22}, {0.15, 0, -0.99}, {1, 0, 0}}, {1, 0, -1},
   {{7, -15, 40}, {0.12, 0, -0.99}, {1, 0, 0}}, -82},
  // back-foot defence to a lifting ball, up on the toes
  {SHOT_BDEFHIGH, {{1, -3}, -85, 4, 8, 22}, {{-10, -5}, -85, 1, 5, 22},
   {-3, -4, 39.5}, -82, 6, 0, 4,
   {{-4, -8, 44}, {-0.4, -0.2, 0.89}, {-0.2, -1, 0.1}},
   {{9, -19, 38}, {0.1, 0, -0.99}, {1, 0, 0.1}}, {1, 0, -1},
   {{6, -14, 55}, {0.1, 0, -0.99}, {1, 0, 0}}, -82},
  // back-foot defence to spin, bat angled down over the ball
  {SHOT_BDEFSPIN, {{2, -3}, -85, 4, 9}, {{-9, -6}, -85, 1, 6},
   {-2, -4, 35}, -84, 16, 0, 4,
   {{-4, -8, 41}, {-0.4, -0.2, 0.89}, {-0.2, -1, 0.1}},
   {{12, -20, 14}, {0.28, 0, -0.96}, {1, 0, -0.15}}, {1, 0, -1},
   {{8, -15, 32}, {0.25, 0, -0.97}, {1, 0, 0}}, -84},
  // back-foot leave: back and across, bat held high out of the way
  {SHOT_BLEAVE, {{2, -3}, -85, 4, 8}, {{-10, -8}, -85, 1, 5},
   {-2, -4, 38}, -95, 8, 0, -6,
   {{-4, -6, 46}, {-0.4, 0.1, 0.9}, {-0.3, -1, 0}},
   {{-3, 3, 56}, {-0.25, 0.15, 0.95}, {-1, 0, 0}}, {0, 0, 0},
   {{-2, 2, 56}, {-0.25, 0.15, 0.95}, {-1, 0, 0}}, -95, 0, 1},
  // back-foot glance off the hip to fine leg
  {SHOT_BLEG, {{2, 1}, -90, 4, 8}, {{-9, -3}, -85, 1, 5},
   {-2, -2, 37}, -100, 8, 0, -4,
   {{-4, -8, 42}, {-0.45, -0.2, 0.87}, {-0.2, -1, 0.1}},
   {{10, -8, 24}, {0.2, 0.25, -0.94}, {0.6, 0.8, 0}}, {-2, 6, 1},
   {{6, 6, 40}, {-0.3, 0.7, 0.65}, {0, 1, 0.3}}, -105},
  // back-foot on drive, punched past mid-on
  {SHOT_BONDRIVE, {{2, -2}, -85, 4, 8}, {{-8, -4}, -85, 1, 5},
   {-1, -3, 36}, -85, 12, 0, 10,
   {{-5, -8, 43}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{14, -16, 20}, {0.2, 0.1, -0.97}, {0.9, 0.45, 0}}, {5, 3, 3},
   {{14, -8, 46}, {-0.3, 0.4, 0.86}, {0.4, 0.6, 0.6}}, -70},
  // back-foot straight drive, punched back past the bowler
  {SHOT_BSDRIVE, {{2, -3}, -85, 4, 8}, {{-8, -5}, -85, 1, 5},
   {-1, -4, 36}, -82, 12, 0, 12,
   {{-5, -8, 43}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{15, -20, 20}, {0.25, 0, -0.97}, {1, 0.05, 0}}, {6, 0, 3},
   {{15, -14, 48}, {-0.3, 0.2, 0.93}, {0.6, 0.1, 0.8}}, -75},
  // back-foot lofted drive over the bowler
  {SHOT_BSDRIVE6, {{2, -3}, -85, 4, 8}, {{-8, -5}, -85, 1, 5},
   {-1, -4, 36.5}, -80, 8, 0, 14,
   {{-6, -8, 46}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{14, -20, 22}, {0.12, 0, -0.99}, {0.9, 0.05, 0.4}}, {6, 0, 6},
   {{16, -12, 60}, {-0.55, 0.3, 0.78}, {0.3, 0, 0.95}}, -65},
  // back-foot steer: an open face, the ball run down to third man
  {SHOT_BSTEER, {{1, -5}, -85, 4, 8}, {{-9, -10}, -80, 1, 5},
   {-3, -8, 36}, -85, 14, 0, -6,
   {{-5, -8, 43}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{6, -32, 18}, {0, -0.3, -0.95}, {-0.5, -0.86, 0}}, {-3, -3, 0},
   {{2, -24, 34}, {-0.2, -0.3, -0.93}, {-0.6, -0.8, 0}}, -88},
  // cover drive: a long stride to the pitch of the ball, the bat swung out
  // along the line to cover and on up to a high finish over the front
  // shoulder, the chest turned to cover
  {SHOT_COVER, {{24, -15}, -50, 2, 7}, {{-8, -1.5}, -95, -1, 0, 30},
   {12, -7, 32.5}, -72, 20, 0, 10,
   {{-6, -8, 42}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{28, -31, 9}, {0.25, -0.15, -0.96}, {0.7, -0.7, 0}}, {6, -6, 5},
   {{20, -18, 58}, {-0.55, 0.55, -0.62}, {0.2, -0.6, -0.7}}, -62},
  // duck: sink under the bouncer, head down, bat tucked low
  {SHOT_DUCK, {{8.5, 0.5}, -82}, {{-8, -1}, -95},
   {-1, 1, 24}, -90, 48, 0, 0,
   {{-4, -6, 36}, {-0.45, 0.1, 0.88}, {-0.3, -1, 0}},
   {{-4, 4, 17}, {-0.8, 0.1, -0.6}, {0, -1, 0}}, {0, 0, 0},
   {{-4, 4, 17}, {-0.8, 0.1, -0.6}, {0, -1, 0}}, -90, 0, 1},
  // forward defence: a stride to the ball, bat angled down beside the pad
  {SHOT_FDEF, {{22, -12}, -62, 2, 7}, {{-8, -1.5}, -95, -1, 0, 22},
   {10, -6, 33}, -80, 24, 0, 4,
   {{-4, -8, 41}, {-0.4, -0.2, 0.89}, {-0.2, -1, 0.1}},
   {{27, -20, 8}, {0.35, -0.05, -0.94}, {1, 0, -0.2}}, {1, 0, -1},
   {{22, -15, 29}, {0.33, -0.05, -0.94}, {1, 0, -0.2}}, -80},
  // hook: back and across, swivel on the back foot, the bat horizontal at head height
  {SHOT_HOOK, {{3, 7}, -20, 5, 10}, {{-10, -10}, -80, 1, 4},
   {-3, -3, 38}, -15, 4, 0, 10,
   {{-6, -8, 46}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{12, -10, 52}, {0.3, -0.9, 0.2}, {0.8, 0.5, 0}}, {-3, 8, 1},
   {{0, 14, 52}, {-0.6, 0.6, 0.5}, {0, 0.4, 0.9}}, 35},
  // hook in the air: the same swivel, the ball hit up over fine leg
  {SHOT_HOOK6, {{3, 7}, -20, 5, 10}, {{-10, -10}, -80, 1, 4},
   {-3, -3, 38.5}, -15, 2, 0, 10,
   {{-6, -8, 48}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{14, -10, 54}, {0.3, -0.9, 0.1}, {0.8, 0.4, 0.35}}, {-3, 8, 4},
   {{-2, 14, 58}, {-0.6, 0.5, 0.6}, {0, 0.3, 0.95}}, 40},
  // late cut: back and across, the bat comes down late and fine
  {SHOT_LATECUT, {{2, -6}, -85, 5, 9}, {{-9, -14}, -60, 1, 6},
   {-4, -9, 34}, -88, 22, 0, -12,
   {{-6, -6, 48}, {-0.45, -0.2, 0.87}, {-0.3, -1, 0.1}},
   {{0, -38, 12}, {-0.1, -0.6, -0.8}, {-0.6, -0.5, -0.6}}, {-4, -2, -2},
   {{-6, -20, 26}, {-0.6, -0.3, -0.74}, {-0.7, -0.3, -0.6}}, -92},
  // leave: a stride forward, bat held high, the ball watched past off stump
  {SHOT_LEAVE, {{18, -8}, -65, 2, 7}, {{-8, -1.5}, -95},
   {8, -4, 35}, -95, 10, 0, -8,
   {{-4, -6, 46}, {-0.4, 0.1, 0.9}, {-0.3, -1, 0}},
   {{1, 4, 56}, {-0.3, 0.2, 0.93}, {-1, 0, 0}}, {0, 0, 0},
   {{1, 4, 56}, {-0.3, 0.2, 0.93}, {-1, 0, 0}}, -95, 0, 1},
  // leg glance: forward, the face closed, the ball turned off the pads
  {SHOT_LEG, {{20, -6}, -70, 2, 7}, {{-8, -1.5}, -95, -1, 0, 25},
   {10, -3, 33.5}, -80, 18, 0, 4,
   {{-5, -8, 42}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{26, -9, 9}, {0.3, 0.2, -0.93}, {0.5, 0.85, 0}}, {2, 7, 3},
   {{18, 6, 40}, {-0.3, 0.8, 0.5}, {0, 0.5, 0.85}}, -70},
  // lofted flick over midwicket
  {SHOT_LEG6, {{19, -3}, -70, 2, 7}, {{-8, -1.5}, -95, -1, 0, 30},
   {9, -2, 34}, -70, 14, 0, 10,
   {{-6, -8, 46}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{25, -8, 11}, {0.2, 0.3, -0.93}, {0.5, 0.8, 0.35}}, {3, 8, 7},
   {{16, 14, 62}, {-0.6, 0.5, 0.6}, {0, 0.3, 0.95}}, -40},
  // on drive: forward, the face turned past mid-on, the bat carried across
  // the front pad to a lower finish round the leg side, the hips turned
  // square to the bowler
  {SHOT_ONDRIVE, {{22, -8}, -75, 2, 7}, {{-8, -1.5}, -95, -1, 0, 30},
   {11, -4, 33}, -82, 20, 0, 10,
   {{-6, -8, 42}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{28, -17, 9}, {0.25, 0.05, -0.97}, {0.9, 0.4, 0}}, {6, 3, 5},
   {{14, 6, 48}, {-0.6, 0.7, 0.4}, {0.6, 0.1, 0.8}}, -15},
  // lofted on drive down the pitch (the batsman ends out of his ground)
  {SHOT_ONDRIVE6, {{31, -8}, -75, 2, 8}, {{12, -3}, -92, 4, 10, 20},
   {21, -4, 34}, -82, 14, 0, 12,
   {{4, -8, 46}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{37, -17, 11}, {0.15, 0.05, -0.99}, {0.85, 0.4, 0.35}}, {6, 3, 8},
   {{31, -4, 62}, {-0.6, 0.4, 0.7}, {0.2, 0.2, 0.96}}, -55},
  // pull: back, the bat swung flat through midwicket at waist height
  {SHOT_PULL, {{4, 8}, -30, 5, 9}, {{-9, -10}, -70, 1, 4},
   {-2, -3, 36}, -25, 8, 0, 12,
   {{-6, -8, 45}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{18, -12, 32}, {0.1, -0.98, 0.1}, {0.9, 0.3, -0.3}}, {-2, 9, 1},
   {{4, 14, 46}, {-0.7, 0.5, 0.5}, {0, 0.4, 0.9}}, 30},
  // straight drive: forward, the full face straight back down the pitch and
  // checked high in front of the face, the bat upright and its face still to
  // the bowler
  {SHOT_SDRIVE, {{24, -11}, -70, 2, 7}, {{-8, -1.5}, -95, -1, 0, 30},
   {12, -6, 32.5}, -80, 20, 0, 12,
   {{-6, -8, 42}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{29, -22, 8.5}, {0.25, 0, -0.97}, {1, 0.1, 0}}, {7, 0, 5},
   {{28, -12, 52}, {0.1, 0, 1}, {1, 0, -0.1}}, -42},
  // lofted straight drive for six
  {SHOT_SDRIVE6, {{24, -11}, -70, 2, 8}, {{-8, -1.5}, -95, -1, 0, 34},
   {12, -6, 33}, -78, 14, 0, 14,
   {{-7, -8, 47}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{29, -22, 11}, {0.15, 0, -0.99}, {0.95, 0.05, 0.3}}, {7, 0, 9},
   {{22, -12, 63}, {-0.6, 0.3, 0.75}, {0.2, 0, 0.98}}, -55},
  // square cut: back and across, the bat brought down hard on a wide ball
  {SHOT_SQCUT, {{2, -5}, -85, 4, 9}, {{-8, -14}, -60, 1, 5},
   {-2, -9, 35}, -80, 18, 0, -4,
   {{-6, -6, 50}, {-0.45, -0.2, 0.87}, {-0.3, -1, 0.1}},
   {{8, -40, 18}, {0.15, -0.8, -0.55}, {0.2, -0.6, -0.77}}, {-1, -5, -3},
   {{2, -24, 34}, {-0.6, -0.2, -0.77}, {-0.5, -0.5, -0.7}}, -90},
  // square drive: forward and across, the ball driven square on the off side
  {SHOT_SQDRIVE, {{22, -18}, -40, 2, 7}, {{-8, -1.5}, -95, -1, 0, 30},
   {10, -9, 33}, -65, 20, 0, 8,
   {{-6, -8, 42}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{24, -38, 10}, {0.1, -0.3, -0.95}, {0.3, -0.95, 0}}, {2, -8, 4},
   {{18, -22, 48}, {-0.3, -0.2, 0.93}, {0, -0.6, 0.8}}, -55},
  // sway: back, the head rocked back out of the line, the bat dropped
  {SHOT_SWAY, {{4, 2}, -88, 3, 8}, {{-11, 0}, -95, 1, 5},
   {-4, 3, 38}, -95, -12, -8, -4,
   {{-4, -6, 40}, {-0.4, 0.1, 0.9}, {-0.3, -1, 0}},
   {{0, -5, 24}, {0, -0.25, -0.97}, {1, 0, 0}}, {0, 0, 0},
   {{0, -5, 24}, {0, -0.25, -0.97}, {1, 0, 0}}, -95, 0, 1},
  // sweep: down on the back knee, the ball swept square on the leg side
  {SHOT_SWEEP, {{26, -10}, -70, 2, 8}, {{-12, -2}, -95, 8, 11, 60},
   {8, -4, 21}, -85, 26, 0, 10,
   {{-6, -8, 44}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{30, -10, 5}, {0.2, -0.93, -0.3}, {0.7, 0.5, -0.5}}, {-2, 9, 1},
   {{16, 14, 22}, {-0.7, 0.6, 0.3}, {0, 0.4, 0.9}}, -40, 1},
  // paddle sweep: down on the knee, the ball helped round fine
  {SHOT_SWPADDLE, {{24, -8}, -72, 2, 8}, {{-12, -2}, -95, 8, 11, 60},
   {7, -3, 21}, -85, 26, 0, 4,
   {{-6, -8, 42}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{26, -6, 4}, {0.4, -0.9, -0.15}, {0.3, 0.7, -0.6}}, {-3, 4, 0},
   {{20, 12, 16}, {-0.2, 0.95, 0.2}, {0, 0.3, 0.95}}, -80, 1},
  // reverse sweep: down on the knee, the bat turned over, swept to third man
  {SHOT_REVSWEEP, {{26, -12}, -70, 2, 8}, {{-12, -2}, -95, 8, 11, 60},
   {8, -5, 21}, -80, 26, 0, -10,
   {{-6, -8, 44}, {-0.5, -0.25, 0.83}, {-0.2, -1, 0.1}},
   {{30, -22, 5}, {0.2, 0.93, -0.3}, {0.6, -0.6, -0.5}}, {-2, -9, 1},
   {{18, -24, 24}, {-0.5, -0.8, 0.3}, {0, -0.4, 0.9}}, -100, 1},
};
// clang-format on

const StrokeRow* row_for(const int id) {
  for (const StrokeRow& r : STROKES)
    if (r.id == id) return &r;
  return nullptr;
}

// The head turned and tipped so that it looks at a point.
void look_at(const Pose& p, const Vec3 target, double* look, double* nod) {
  const Vec3 head = p.root + Vec3{0, 0, 26};
  const Vec3 d = target - head;
  const double facing = p.heading + p.twist;
  double yaw = std::atan2(d.y, d.x) * 180 / MOTION_PI - facing;
  while (yaw > 180) yaw -= 360;
  while (yaw < -180) yaw += 360;
  const double down = std::atan2(-d.z, std::hypot(d.x, d.y)) * 180 / MOTION_PI;
  *look = std::clamp(yaw, -95.0, 95.0);
  *nod = std::clamp(down - p.bend - p.pitch, -30.0, 50.0);
}

// The bowler's end, where the batsman watches from.
const Vec3 kBowler{600, -18, 30};

Pose guard_pose() {
  Pose p;
  p.root = {0, 0, 37.0};
  p.heading = GUARD_HEADING;
  p.pitch = 8;
  p.bend = 16;
  p.twist = 4;
  p.foot[LEFT] = {{8.5, 0.5, 0}, -82, 0, 0};
  p.foot[RIGHT] = {{-7.5, 0.5, 0}, -95, 0, 0};
  p.bat = grip_bat(BAT_BOTH, {2.5, -10.5, 28.5}, {-4.0, -2.5, -27.5}, {1, 0, 0});
  p.hand[LEFT] = body_hand(LEFT, 8, 4, -6, {0, -1, 0}, kTopElbow);
  p.hand[RIGHT] = body_hand(RIGHT, 8, 4, -10, {0, 1, 0}, kBottomElbow);
  p.hand[RIGHT].elbow = kBottomElbow;
  p.hand[LEFT].elbow = kTopElbow;
  look_at(p, kBowler, &p.look, &p.nod);
  return p;
}

Pose ready_pose() {
  Pose p = guard_pose();
  p.root = {0.5, -1.0, 36.5};
  p.heading = GUARD_HEADING + 2;
  p.bend = 14;
  p.twist = 6;
  p.foot[RIGHT] = {{-8.0, -1.0, 0}, -95, 0, 0};
  p.bat = bat_from(kReadyBat, true);
  look_at(p, kBowler, &p.look, &p.nod);
  return p;
}

// Where every stroke ends: standing easy, feet under the pelvis, the bat
// grounded in front; the lean on the bat follows from here.
Pose end_pose(const Vec3 at) {
  Pose p;
  p.root = {at.x, at.y, 38.5};
  p.heading = GUARD_HEADING;
  p.pitch = 4;
  p.bend = 8;
  p.foot[LEFT] = {{at.x + 7, at.y + 0.5, 0}, -80, 0, 0};
  p.foot[RIGHT] = {{at.x - 7, at.y + 0.5, 0}, -98, 0, 0};
  p.bat = grip_bat(BAT_BOTH, {at.x + 1.5, at.y - 10.5, 28.5}, {-1.5, -2.5, -27.5}, {1, 0, 0});
  p.hand[LEFT] = guard_pose().hand[LEFT];
  p.hand[RIGHT] = guard_pose().hand[RIGHT];
  p.look = 40;
  p.nod = 5;
  return p;
}

Vec3 ground(const Vec3 v) { return {v.x, v.y, 0}; }

// A foot stepping from where it is to `to`, lifting at `lift` and down at
// `land`, heel first.
void step(Tracks* t, const int side, const double lift, const double land, const Vec3 to,
          const double heading, const double lift_height = 3.5) {
  const Foot from = t->at(lift).foot[side];
  t->hold(side == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, lift);
  Foot mid = from;
  mid.pos = lerp(from.pos, ground(to), 0.5);
  mid.pos.z = lift_height;
  mid.heading = (from.heading + heading) / 2;
  mid.pitch = 5;
  t->foot(side, (lift + land) / 2, mid);
  t->foot(side, land, ground(to), heading, -6);
  t->foot(side, land + 1.5, ground(to), heading, 0);
}

Capture build_stroke(const StrokeRow& r) {
  const StrokeFrames& fr = r.id == SHOT_REVSWEEP ? STROKE_FRAMES[SHOT_SWEEP] : STROKE_FRAMES[r.id];
  const int frames = fr.frames;
  const double k = fr.contact;
  const double finish = std::min(k + 8.0, frames - 14.0);
  const double settle = std::min(finish + 7.0, frames - 8.0);
  Tracks t(frames, ready_pose());

  // Feet.
  if (r.back.lift >= 0) step(&t, RIGHT, r.back.lift, r.back.land, r.back.to, r.back.heading, 2.5);
  if (r.front.lift >= 0) step(&t, LEFT, r.front.lift, r.front.land, r.front.to, r.front.heading);
  if (r.back.heel != 0) {
    // Up on the ball of the back foot through the stroke.
    Foot b = t.at(k).foot[RIGHT];
    t.foot(RIGHT, std::max(r.back.land + 1.5, k - 3), b);
    b.pitch = r.back.heel;
    b.knee = r.kneel ? 0 : 10;
    t.foot(RIGHT, k, b);
    t.foot(RIGHT, settle, b);
  }

  // Body and trunk.
  const Pose ready = ready_pose();
  const double drop = r.kneel ? 0.5 : 0.75; // how much of the move is made a few frames early
  t.body(k - 3, lerp(ready.root, r.pelvis, drop), ready.heading + (r.heading - ready.heading) * 0.6, 8);
  t.body(k, r.pelvis, r.heading, r.kneel ? 14 : 10);
  Vec3 after = r.pelvis + Vec3{r.through.x * 0.3, r.through.y * 0.3, r.kneel ? 0 : 1.0};
  t.body(finish, after, r.finish_heading, 6);
  t.body(settle, after, r.finish_heading, 6);
  t.trunk(k - 3, r.bend * 0.8, r.side * 0.6, r.twist * 0.4);
  t.trunk(k, r.bend, r.side, r.twist);
  t.trunk(finish, r.bend * 0.7, r.side, r.twist + (r.by_grip ? 0 : 12));
  t.trunk(settle, r.bend * 0.7, r.side, r.twist + (r.by_grip ? 0 : 12));

  // Bat.
  const double top = std::max(1.0, k - 6);
  t.bat(top, bat_from(r.top, true));
  t.bat(k, bat_from(r.hit, r.by_grip));
  if (!r.by_grip) {
    BatAt on = r.hit;
    on.sweet = on.sweet + r.through;
    t.bat(k + 2, bat_from(on, false));
  }
  t.bat(finish, bat_from(r.finish, true));
  t.bat(settle, bat_from(r.finish, true));

  // Head: on the ball until it is met, then after it.
  {
    Pose p = t.at(k);
    double look, nod;
    look_at(p, r.by_grip ? kBowler : r.hit.sweet, &look, &nod);
    if (r.id == SHOT_DUCK) nod = 45, look = 0;
    t.head(std::max(1.0, k - 5), ready.look * 0.7 + look * 0.3, ready.nod * 0.5 + nod * 0.5);
    t.head(k, look, nod);
    const Vec3 away = r.hit.sweet + r.through * 20;
    look_at(t.at(finish), r.by_grip ? kBowler : away, &look, &nod);
    t.head(finish, look, std::min(nod, 10.0));
    t.head(settle, look, std::min(nod, 10.0));
  }

  // Recover to the easy stand: the feet come back under the body.
  const Vec3 rest = Vec3{r.kneel ? r.pelvis.x - 4 : r.pelvis.x * 0.7, r.pelvis.y * 0.5, 0};
  const Pose end = end_pose(rest);
  const double last = frames - 1;
  t.body(last, end.root, end.heading, end.pitch);
  t.trunk(last, end.bend);
  t.head(last, end.look, end.nod);
  t.bat(last, end.bat);
  for (const int side : {LEFT, RIGHT}) {
    const Vec3 from = t.at(settle).foot[side].pos;
    const Vec3 to = end.foot[side].pos;
    if (length(ground(from) - to) > 2.0) {
      // A step into place, one foot after the other.
      const double lift = settle + (side == LEFT ? 1 : 5);
      step(&t, side, lift, std::min(lift + 7, last - 1), to, end.foot[side].heading, 2.0);
    }
    t.foot(side, last, end.foot[side]);
  }
  return t.build(true);
}

// Coming down the pitch: two quick steps towards the bowler, the bat held
// up, ending balanced to play the stroke that follows.
Capture build_advance() {
  const int frames = STROKE_FRAMES[SHOT_ADVANCE].frames;
  const double run = ADVANCE_DISTANCE / 0.26;
  Tracks t(frames, ready_pose());
  const Pose ready = ready_pose();
  step(&t, LEFT, 1, 5, ready.foot[LEFT].pos + Vec3{run * 0.45, 0, 0}, -84, 3);
  step(&t, RIGHT, 4, 8, ready.foot[LEFT].pos + Vec3{run * 0.45 - 6, -1, 0}, -95, 3);
  step(&t, LEFT, 8, 12, ready.foot[LEFT].pos + Vec3{run, 0, 0}, -82, 3);
  t.foot(RIGHT, 11, ready.foot[RIGHT].pos + Vec3{run, 0, 0}, -95, 0);
  t.body(frames - 1, ready.root + Vec3{run, 0, 0}, ready.heading, ready.pitch);
  Bat b = ready.bat;
  t.bat(6, [&] {
    Bat m = b;
    m.pos = m.pos + Vec3{run * 0.5, 0, 1.5};
    return m;
  }());
  b.pos = b.pos + Vec3{run, 0, 0};
  t.bat(frames - 1, b);
  return t.build(true);
}

// The stance: the guard held while the bowler runs in, the bat tapped, then
// (from the frame the game restarts it at) up into the ready position.
Capture build_stance() {
  Tracks t(STANCE_READY_FRAME + 1, guard_pose());
  const Pose guard = guard_pose();
  for (const double tap : {12.0, 30.0, 47.0}) {
    t.bat(tap, guard.bat);
    Bat up = guard.bat;
    up.pos = up.pos + Vec3{-0.5, 0.3, 4.0};
    up.turn = rot_y(-8) * up.turn;
    t.bat(tap + 3, up);
    t.bat(tap + 6, guard.bat);
  }
  t.head(20, guard.look - 6, guard.nod + 6);
  t.head(34, guard.look, guard.nod);
  t.body(52, guard.root + Vec3{0, 0, -0.4}, guard.heading);
  t.body(60, guard.root, guard.heading);
  t.pose(STANCE_RESTART_FRAME, guard);
  const Pose ready = ready_pose();
  t.body(STANCE_READY_FRAME - 4, ready.root + Vec3{0, 0, 0.3}, ready.heading, ready.pitch);
  t.pose(STANCE_READY_FRAME, ready);
  // The back foot's small trigger step.
  step(&t, RIGHT, STANCE_RESTART_FRAME + 3, STANCE_READY_FRAME - 3, ready.foot[RIGHT].pos,
       ready.foot[RIGHT].heading, 1.5);
  t.foot(RIGHT, STANCE_READY_FRAME, ready.foot[RIGHT]);
  return t.build(true);
}

} // namespace

// The poses other batsman motions start from or end in.
Pose batsman_guard_pose() { return guard_pose(); }
Pose batsman_end_pose(const Vec3 at) { return end_pose(at); }

void add_batting_strokes(std::vector<CaptureDef>* const out) {
  for (int id = 0; id <= SHOT_REVSWEEP; ++id) {
    CaptureDef c;
    c.motion = id == SHOT_REVSWEEP ? 399 : 300 + id;
    c.name = std::string("captures\\batsman\\shots\\") +
             (id == SHOT_REVSWEEP ? "revsweep" : STROKE_FRAMES[id].name) + "_0.bin";
    c.with_bat = true;
    if (id == SHOT_STANCE) {
      c.build = build_stance;
    } else if (id == SHOT_ADVANCE) {
      c.build = build_advance;
      c.leaves_ground = true;
    } else {
      // Down the pitch the feet skip.
      c.leaves_ground = id == SHOT_ONDRIVE6;
      const StrokeRow* row = row_for(id);
      c.build = [row] { return build_stroke(*row); };
    }
    out->push_back(c);
  }
}

} // namespace mkdata
