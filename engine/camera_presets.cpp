// The director's preset tables: the views the match flow, the scenes and the
// replays choose by table and variant.  World units; lens as a screen distance.
#include "engine/camera_director.h"

#include "app/game_object.h"
#include "app/services.h"
#include "engine/objects.h"
#include "match/match.h"
#include "platform/crt.h"

#include <algorithm>
#include <iterator>

namespace {

// For a pair entry SetCameraEx passes the position's x and y as the two offsets instead of a
// place; variant 4 queues the same offsets and lens (−15, 7, 1592) that SetFielderCamera uses.
const CameraPreset BATTING_VARIANTS[] = {
    {{-1.641f, 74.749f, -660.371f, 1}, {1.542f, 0.4f, 50.019f, 1}, 5532.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-14.001f, 106.65f, -859.246f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2652.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{1.238f, 145.45f, -634.967f, 1}, {-0.022f, -3.2f, 21.337f, 1}, 2972.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-0.029f, 63.25f, 433.926f, 1}, {-0.557f, -12.2f, -61.175f, 1}, 2972.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-15.0f, 7.0f, 0.0f, 1}, {0.0f, 0.0f, 0.0f, 1}, 1592.0f, 3, 18, CAMERA_PRESET_PAIR},
};
const CameraPreset KEEPER_VARIANTS[] = {
    {{-70.663f, 11.1f, 140.965f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2492.0f, -1, 15, CAMERA_PRESET_FOLLOW},
    {{6.667f, 25.75f, 114.919f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2492.0f, -1, 15, CAMERA_PRESET_FOLLOW},
    {{176.318f, 3.45f, 90.62f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2492.0f, -1, 15, CAMERA_PRESET_FOLLOW},
    {{126.733f, 21.0f, 2.036f, 1}, {0.0f, 0.0f, 0.0f, 1}, 4332.0f, -1, 15, CAMERA_PRESET_FOLLOW},
};
const CameraPreset KEEPER_STUMP_VARIANTS[] = {
    {{72.879f, 19.65f, -59.983f, 1}, {-2.861f, 10.5f, 131.759f, 1}, 4332.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-242.444f, 55.0f, 341.725f, 1}, {-0.302f, 10.5f, 117.814f, 1}, 4332.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{202.151f, 9.1f, 285.813f, 1}, {-0.302f, 10.5f, 117.814f, 1}, 4332.0f, -1, -1, CAMERA_PRESET_FIXED},
};
// SetCameraEx negates x in both the position and the look-at point of these entries when the
// bowler's arm is 1. The first entry's object also sets the follow lift to 4.
const CameraPreset BOWLER_VARIANTS[] = {
    {{112.743f, 11.0f, 258.885f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2312.0f, -1, 5, CAMERA_PRESET_FOLLOW},
    {{-112.743f, 10.0f, -188.885f, 1}, {0.0f, 0.0f, 0.0f, 1}, 4012.0f, -1, 5, CAMERA_PRESET_FOLLOW},
    {{112.743f, 11.0f, -188.885f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2312.0f, -1, 5, CAMERA_PRESET_FOLLOW},
    {{-112.743f, 20.0f, -200.885f, 1}, {0.0f, 0.0f, 0.0f, 1}, 4012.0f, -1, 5, CAMERA_PRESET_FOLLOW},
};
const CameraPreset FIELDER_VARIANTS[] = {
    {{71.084f, 40.1f, -216.576f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2312.0f, -1, 6, CAMERA_PRESET_FOLLOW},
};
const CameraPreset SIDE_VARIANTS[] = {
    {{-900.0f, 207.65f, -150.0f, 1}, {0.0f, 0.0f, 0.0f, 1}, 4132.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{900.0f, 207.65f, -150.0f, 1}, {0.0f, 0.0f, 0.0f, 1}, 4132.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{-543.768f, 29.15f, -205.929f, 1}, {0.0f, 0.0f, 0.0f, 1}, 4132.0f, -1, 18, CAMERA_PRESET_FOLLOW},
};
// SetSlipCamera replaces this entry's object with the watched close fielder.
const CameraPreset SLIP_VARIANTS[] = {
    {{-535.165f, 43.9f, 268.577f, 1}, {0.0f, 0.0f, 0.0f, 1}, 3412.0f, -1, 15, CAMERA_PRESET_FOLLOW},
};
// Entries 3 to 5 are entries 0 to 2 with z negated.
const CameraPreset BATSMAN_VARIANTS[] = {
    {{102.721f, 12.25f, -42.664f, 1}, {0.0f, 0.0f, 0.0f, 1}, 3692.0f, -1, 3, CAMERA_PRESET_FOLLOW},
    {{84.649f, 5.75f, -27.768f, 1}, {0.0f, 0.0f, 0.0f, 1}, 3692.0f, -1, 3, CAMERA_PRESET_FOLLOW},
    {{-3.476f, 5.75f, -0.156f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2632.0f, -1, 3, CAMERA_PRESET_FOLLOW},
    {{102.721f, 12.25f, 42.664f, 1}, {0.0f, 0.0f, 0.0f, 1}, 3692.0f, -1, 3, CAMERA_PRESET_FOLLOW},
    {{84.649f, 5.75f, 27.768f, 1}, {0.0f, 0.0f, 0.0f, 1}, 3692.0f, -1, 3, CAMERA_PRESET_FOLLOW},
    {{-3.476f, 5.75f, 0.156f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2632.0f, -1, 3, CAMERA_PRESET_FOLLOW},
};
const CameraPreset GENERAL_VARIANTS[] = {
    {{-801.074f, 100.95f, 344.925f, 1}, {0.0f, 125.0f, 0.0f, 1}, 1012.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{10.066f, 42.45f, 772.814f, 1}, {3.132f, 68.3f, -47.97f, 1}, 1912.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{4.542f, 97.35f, -800.951f, 1}, {3.132f, 23.3f, -47.97f, 1}, 1912.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{111.892f, 8.65f, -750.87f, 1}, {15.215f, 45.15f, -45.697f, 1}, 3072.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-600.712f, 4.35f, -300.101f, 1}, {-36.271f, 64.8f, 18.682f, 1}, 2292.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{0.0f, 7.0f, 117.0f, 1}, {0.474f, 0.1f, -128.051f, 1}, 792.0f, -1, -1, CAMERA_PRESET_FIXED},
};
const CameraPreset UMPIRE_VARIANTS[] = {
    {{-15.364f, 9.45f, -78.441f, 1}, {-0.219f, 9.95f, -135.431f, 1}, 1152.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-28.003f, 9.45f, -244.419f, 1}, {-6.187f, 14.95f, -130.797f, 1}, 1932.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{59.614f, 14.7f, -32.164f, 1}, {5.827f, 14.9f, -130.219f, 1}, 1932.0f, -1, -1, CAMERA_PRESET_FIXED},
};
// The places match the umpire table, apart from the raised second entry, but each entry follows
// object 24.
const CameraPreset UMPIRE_FOLLOW_VARIANTS[] = {
    {{-15.364f, 9.45f, -78.441f, 1}, {-0.219f, 9.95f, -135.431f, 1}, 1152.0f, -1, 24, CAMERA_PRESET_FOLLOW},
    {{-28.003f, 14.45f, -244.419f, 1}, {-6.187f, 9.95f, -130.797f, 1}, 1932.0f, -1, 24, CAMERA_PRESET_FOLLOW},
    {{59.614f, 14.7f, -32.164f, 1}, {5.827f, 14.9f, -130.219f, 1}, 1932.0f, -1, 24, CAMERA_PRESET_FOLLOW},
};
const CameraPreset NEW_GENERAL_VARIANTS[] = {
    {{-82.659f, 34.499f, -404.196f, 1}, {9.003f, 25.95f, -1.893f, 1}, 1592.0f, -1, -1, CAMERA_PRESET_FIXED},
};
const CameraPreset FOW_1_VARIANTS[] = {
    {{88.364f, 35.049f, 684.367f, 1}, {-14.031f, 18.5f, -32.805f, 1}, 3252.0f, -1, -1, CAMERA_PRESET_FIXED},
};
const CameraPreset FOW_2_VARIANTS[] = {
    {{176.482f, 20.449f, -184.125f, 1}, {-14.031f, 18.5f, -32.805f, 1}, 2412.0f, -1, 5, CAMERA_PRESET_FOLLOW},
};
const CameraPreset FOW_3_VARIANTS[] = {
    {{-64.325f, 17.349f, -286.35f, 1}, {11.923f, 11.5f, 99.971f, 1}, 2412.0f, -1, -1, CAMERA_PRESET_FIXED},
};
const CameraPreset LBW_REPLAY_VARIANTS[] = {
    {{0.768f, 17.75f, -37.164f, 1}, {-0.951f, 0.6f, 226.914f, 1}, 1832.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-0.06f, 59.7f, -401.214f, 1}, {0.002f, 0.0f, 10.98f, 1}, 3692.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{316.835f, 19.1f, 105.094f, 1}, {-9.485f, 7.9f, 103.456f, 1}, 3692.0f, -1, -1, CAMERA_PRESET_FIXED},
};
// The lens 512 is the value reset_camera_view and camera_reset_angles set.
const CameraPreset PAN_VARIANTS[] = {
    {{-336.732f, 88.7f, 762.049f, 1}, {-900.292f, 0.0f, -50.677f, 1}, 512.0f, -1, -1, CAMERA_PRESET_FIXED},
    {{-336.732f, 88.7f, 762.049f, 1}, {0.0f, 50.0f, 0.0f, 1}, 512.0f, -1, -1, CAMERA_PRESET_FIXED},
};
// Entries 0 to 2 differ only in lens, the same three lenses fielding_lens scales from.
// SetFieldingCamera never reads entry 3, since it sends variant 3 to SetFielderCamera; entries 3
// and 4 still count in the table's count.
const CameraPreset FIELDING_VARIANTS[] = {
    {{-14.001f, 106.65f, -859.246f, 1}, {0.0f, 0.0f, 0.0f, 1}, 3872.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{-14.001f, 106.65f, -859.246f, 1}, {0.0f, 0.0f, 0.0f, 1}, 2652.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{-14.001f, 106.65f, -859.246f, 1}, {0.0f, 0.0f, 0.0f, 1}, 1800.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f, 0, 0, CAMERA_PRESET_FIXED}, // empty
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f, 0, 0, CAMERA_PRESET_FIXED}, // empty
};
// SetCameraEx negates x in these entries when the first batsman's mirror is non-zero.
const CameraPreset SLIP_REPLAY_VARIANTS[] = {
    {{-63.991f, 11.25f, -173.705f, 1}, {41.915f, 8.65f, 255.85f, 1}, 4532.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{-107.363f, 11.25f, -159.87f, 1}, {68.726f, 8.65f, 246.492f, 1}, 4532.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{-172.996f, 13.05f, -120.271f, 1},
     {106.302f, 8.65f, 226.227f, 1},
     4532.0f,
     -1,
     18,
     CAMERA_PRESET_FOLLOW},
    {{-118.059f, 67.65f, -323.59f, 1}, {40.475f, -0.75f, 205.366f, 1}, 4532.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{225.787f, 18.9f, 599.114f, 1}, {3.792f, 6.45f, 119.675f, 1}, 4532.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{523.413f, 18.9f, 229.954f, 1}, {3.792f, 6.45f, 119.675f, 1}, 4532.0f, -1, 18, CAMERA_PRESET_FOLLOW},
    {{523.413f, 18.9f, 229.954f, 1}, {3.109f, 6.45f, 109.812f, 1}, 4532.0f, -1, 18, CAMERA_PRESET_FOLLOW},
};
} // namespace

// Each count comes from its array, so an entry added to a variants array is picked up without
// further edits.
const CameraPresetTable CAMERA_BATTING = {BATTING_VARIANTS,
                                          static_cast<int32_t>(std::size(BATTING_VARIANTS))};
const CameraPresetTable CAMERA_KEEPER = {KEEPER_VARIANTS, static_cast<int32_t>(std::size(KEEPER_VARIANTS))};
const CameraPresetTable CAMERA_KEEPER_STUMP = {KEEPER_STUMP_VARIANTS,
                                               static_cast<int32_t>(std::size(KEEPER_STUMP_VARIANTS))};
const CameraPresetTable CAMERA_BOWLER = {BOWLER_VARIANTS, static_cast<int32_t>(std::size(BOWLER_VARIANTS))};
const CameraPresetTable CAMERA_FIELDER = {FIELDER_VARIANTS,
                                          static_cast<int32_t>(std::size(FIELDER_VARIANTS))};
const CameraPresetTable CAMERA_SIDE = {SIDE_VARIANTS, static_cast<int32_t>(std::size(SIDE_VARIANTS))};
const CameraPresetTable CAMERA_SLIP = {SLIP_VARIANTS, static_cast<int32_t>(std::size(SLIP_VARIANTS))};
const CameraPresetTable CAMERA_BATSMAN = {BATSMAN_VARIANTS,
                                          static_cast<int32_t>(std::size(BATSMAN_VARIANTS))};
const CameraPresetTable CAMERA_GENERAL = {GENERAL_VARIANTS,
                                          static_cast<int32_t>(std::size(GENERAL_VARIANTS))};
const CameraPresetTable CAMERA_UMPIRE = {UMPIRE_VARIANTS, static_cast<int32_t>(std::size(UMPIRE_VARIANTS))};
const CameraPresetTable CAMERA_UMPIRE_FOLLOW = {UMPIRE_FOLLOW_VARIANTS,
                                                static_cast<int32_t>(std::size(UMPIRE_FOLLOW_VARIANTS))};
const CameraPresetTable CAMERA_NEW_GENERAL = {NEW_GENERAL_VARIANTS,
                                              static_cast<int32_t>(std::size(NEW_GENERAL_VARIANTS))};
const CameraPresetTable CAMERA_FOW_1 = {FOW_1_VARIANTS, static_cast<int32_t>(std::size(FOW_1_VARIANTS))};
const CameraPresetTable CAMERA_FOW_2 = {FOW_2_VARIANTS, static_cast<int32_t>(std::size(FOW_2_VARIANTS))};
const CameraPresetTable CAMERA_FOW_3 = {FOW_3_VARIANTS, static_cast<int32_t>(std::size(FOW_3_VARIANTS))};
const CameraPresetTable CAMERA_LBW_REPLAY = {LBW_REPLAY_VARIANTS,
                                             static_cast<int32_t>(std::size(LBW_REPLAY_VARIANTS))};
const CameraPresetTable CAMERA_PAN = {PAN_VARIANTS, static_cast<int32_t>(std::size(PAN_VARIANTS))};
const CameraPresetTable CAMERA_FIELDING = {FIELDING_VARIANTS,
                                           static_cast<int32_t>(std::size(FIELDING_VARIANTS))};
const CameraPresetTable CAMERA_SLIP_REPLAY = {SLIP_REPLAY_VARIANTS,
                                              static_cast<int32_t>(std::size(SLIP_REPLAY_VARIANTS))};

// The generator value is scaled by 10000 and reduced modulo the span; e.g. 0.1234 gives 1234, and
// 1234 % 6 + 0 = 4 for the range 0..5. An empty or inverted range (high < low) returns low.
int random_int_range(const int low, const int high) {
  const int span = high - low + 1;
  if (span <= 0) return low;
  return static_cast<int>(vu0_random() * 10000.0f) % span + low;
}

// SetCameraEx overwrites this value for any table whose first entry names an object other than 0
// or -1, so a lift set before such a call is lost.
void SetFollowTargetLift(const float lift) { theGAME()->camera_view.follow_lift = lift; }

// Queues the shot at priority 1 and returns -1 only for a missing or empty table. Overrides
// replace the entry's objects only when above 0. A mode outside the three cases queues nothing,
// but the lift and last_preset are still updated and the variant is returned.
int SetCameraEx(int variant, const CameraPresetTable* const table, const int object_b, const int object_a) {
  if (table == nullptr || table->variants == nullptr || table->count < 1) return -1;
  GameObject* const game = theGAME();
  // The tables are matched by address, so only these two named tables are mirrored.
  const bool mirrored = (table == &CAMERA_BOWLER && game->bowler.arm == 1) ||
                        (table == &CAMERA_SLIP_REPLAY && game->batsmen[0].mirror != 0);
  if (variant == -1) variant = random_int_range(0, table->count - 1);
  // A variant the table does not have would read past it: its first stands in.
  if (variant < 0 || variant >= table->count) variant = 0;
  CameraPreset preset = table->variants[variant];
  if (object_b > 0) preset.object_b = object_b;
  if (object_a > 0) preset.object_a = object_a;
  D3DXVECTOR4 position = preset.position;
  D3DXVECTOR4 look = preset.look_at;
  if (mirrored) {
    position.x = -position.x;
    look.x = -look.x;
  }
  switch (preset.mode) {
  case CAMERA_PRESET_FIXED:
    CameraAddFixedShot(game, 1, &position, &look, preset.lens);
    break;
  case CAMERA_PRESET_FOLLOW:
    CameraAddFollowShot(game, 1, preset.object_a, &position, preset.lens);
    break;
  case CAMERA_PRESET_PAIR:
    // The unmirrored position is passed here, so mirroring never changes a pair shot's offsets.
    CameraAddPairShot(game, 1, preset.object_a, preset.object_b, preset.position.x, preset.position.y,
                      preset.lens);
    break;
  default:
    break;
  }
  // Looked-at players are aimed above their feet, the bowler a little higher.
  const int first = table->variants[0].object_a;
  if (first == INDEX_BOWLER)
    game->camera_view.follow_lift = 4.0f;
  else if (first < -1 || first > 0)
    game->camera_view.follow_lift = 3.0f;
  // Stores the chosen entry with the overrides applied but without the mirroring.
  game->camera_view.last_preset = preset;
  return variant;
}

int SetCamera(const int variant, const CameraPresetTable* const table) {
  return SetCameraEx(variant, table, 0, 0);
}

// The stored variant goes straight to SetCamera, so -1 picks one at random and an out-of-range
// value falls back to entry 0.
void SetBattingCamera() { SetCamera(theGAME()->camera_play.batting_variant, &CAMERA_BATTING); }

void SetFieldingCamera() {
  const int variant = theGAME()->camera_play.fielding_variant;
  if (variant == 3)
    SetFielderCamera();
  else
    SetCamera(variant, &CAMERA_FIELDING);
}

// A chosen object below the first fielder index, such as -1, is replaced by one of the nine
// fielders picked with crt_rand. The shot stands on the fielder, raised by 7, and looks at the
// ball.
void SetFielderCamera() {
  GameObject* const game = theGAME();
  const int chosen = game->fielding.chosen_object;
  const int fielder = chosen >= INDEX_FIELDER_FIRST ? chosen : crt_rand() % 9 + INDEX_FIELDER_FIRST;
  CameraAddPairShot(game, 1, INDEX_BALL, fielder, -15.0f, 7.0f, 1592.0f);
}

// Since the slip table has one entry, a variant of -1 becomes 0 here instead of a random pick, and
// any other variant falls back to 0 inside SetCameraEx.
void SetSlipCamera(GameObject* const game, const int variant, const int object) {
  // The close fielder's slot names fielder object slot + 6.
  const int watched = object != -1 ? object : random_close_fielder(game) + INDEX_FIELDER_FIRST;
  SetCameraEx(variant == -1 ? 0 : variant, &CAMERA_SLIP, 0, watched);
}

// The phase bits let each camera be queued once per delivery even though this runs every tick.
// phase is assigned, not combined, so switching to fielding clears the batting bit. A dead
// fielding phase holds off the fielding camera unless the first batsman's outcome is an edge.
void SelectPlayCamera(GameObject* const game) {
  CameraPlayChoice& play = game->camera_play;
  if (game->fielding.ticks_since_hit < 10) {
    if (play.phase & CAMERA_PHASE_BATTING) return;
    play.phase = CAMERA_PHASE_BATTING;
    SetBattingCamera();
    return;
  }
  if (play.phase & CAMERA_PHASE_FIELDING) return;
  if (game->fielding.phase == FIELDING_PHASE_DEAD && game->batsmen[0].outcome != SHOT_EDGE) return;
  play.phase = CAMERA_PHASE_FIELDING;
  SetFieldingCamera();
  // fielding_view is set only while the ball is not held, and nothing here clears it.
  if (!is_ball_held_latched(game)) game->running.fielding_view = 1;
}

// With the phase cleared, the next SelectPlayCamera call queues the batting camera again.
void camera_new_delivery(GameObject* const game) { game->camera_play.phase = 0; }

// The slots are probed from the random start and wrap at 9; e.g. a start of 7 checks 7, 8, 0, 1
// and so on, and returns the first slot whose position class is 3 or more.
int random_close_fielder(GameObject* const game) {
  const int start = crt_rand() % 9;
  for (int i = 0; i < 9; ++i) {
    const int slot = (start + i) % 9;
    if (game->placements[slot].position_class >= 3) return slot;
  }
  return start;
}
