// The walk-out before a match's first ball: the umpires, the title banner and
// the team sheets, the fielders and the batsmen walking out, the captain
// setting his field and the bowler marking his run.  Local points are laid
// out with the pavilion on the local -z axis and turned onto the ground.
#include "app/game_object.h"
#include "engine/engine.h"
#include "ingame_ui/hud.h"
#include "match/flow/internal/scenes_internal.h"
#include "match/flow/match_loop.h"
#include "match/flow/scenes.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "sim/capture_tables.h"
#include "sim/sim.h"

#include <initializer_list>

using namespace scenes;

namespace {

// Frozen calls (match state above 12) the walk-out waits through before it
// goes on regardless: nothing in the match lowers that state while a scene
// runs, so an unbounded wait would hold the match for good.
constexpr int FROZEN_LIMIT = 250;
int s_frozen_calls;

struct WalkIn {
  int object;
  float x, z;
  int frame;
};

void fixed_shot(GameObject* game, const D3DXVECTOR4& from, const D3DXVECTOR4& look, const float lens) {
  CameraAddFixedShot(game, 1, &from, &look, lens);
}

// A local point turned onto the ground, at a height.
D3DXVECTOR4 turned(const float x, const float y, const float z, const float a) {
  D3DXVECTOR4 p = pavilion_turn(x, z, a);
  p.y = y;
  return p;
}

void walk_in_turned(const int object, const float x, const float z, const float a, const float yaw,
                    const int frame, const int repeats) {
  const D3DXVECTOR4 p = pavilion_turn(x, z, a);
  cutscene_walk_in(object, p.x, p.z, yaw, frame, repeats);
}

void perform(GameObject* game, const int c, const float a) {
  const float w = -90.0f - a * DEG; // facing the pitch from the pavilion
  HudOverlay* const hud = &game->hud;
  switch (c) {
  case 0:
    set_all_object_animate_flags(0);
    hud->score_panel_step = hud->score_panel_alpha = 0;
    SetCamera(0, &CAMERA_PAN);
    walk_in_turned(INDEX_UMPIRE_1, 20.0f, -392.0f, a, w, 10, 25);
    walk_in_turned(INDEX_UMPIRE_2, 40.0f, -400.0f, a, w, 10, 25);
    if (!game->sound.new_batsman_scene) game->sound.prematch_stage = 1;
    break;
  case 50:
    hud->mode = HUD_MODE_MATCH;
    raise_tick_event(game, {.kind = TICK_TITLE_BANNER, .frames = 120});
    break;
  case 190:
    teamsheet_fade_in();
    teamsheet_fill();
    break;
  case 340:
  case 510:
    teamsheet_fade_out();
    break;
  case 360:
    teamsheet_fade_in();
    teamsheet_fill_other();
    break;
  case 500:
    set_all_object_animate_flags(0);
    fixed_shot(game, at(15.0f, 7.0f, -180.0f), at(0.0f, 10.0f, -117.0f), 2000.0f);
    play(INDEX_UMPIRE_1, UM_REPAIR_WICKET, 4, at(40.0f, 0.0f, -130.0f), 180.0f, 110);
    break;
  case 600: {
    set_all_object_animate_flags(0);
    raise_tick_event(game, TICK_WALK_OUT_APPLAUSE);
    game->applause_level = 100; // the video screens' pace
    static constexpr WalkIn FIELDERS[] = {
        {5, -15.0f, -730.0f, 3}, {7, -6.0f, -733.0f, 4}, {12, 18.0f, -760.0f, 3},
        {9, 10.0f, -761.5f, 0},  {13, 6.0f, -701.5f, 0}, {8, 0.0f, -703.0f, 15},
    };
    for (const WalkIn& f : FIELDERS) walk_in_turned(f.object, f.x, f.z, a, w, f.frame, 10);
    fixed_shot(game, turned(0.0f, 5.0f, -650.0f, a), turned(0.0f, 15.0f, -671.0f, a), 500.0f);
    break;
  }
  case 675:
    fixed_shot(game, turned(30.0f, 8.0f, -800.0f, a), turned(-50.0f, 24.0f, -500.0f, a), 1500.0f);
    break;
  case 750:
    set_all_object_animate_flags(0);
    fixed_shot(game, turned(80.0f, 10.0f, -600.0f, a), turned(0.0f, 14.0f, -680.0f, a), 2000.0f);
    play(INDEX_BATSMAN_1, BM_WALKING_BAT_UNDER_ARM_LOOP, 132, pavilion_turn(0.0f, -700.0f, a), w, 0);
    queue(INDEX_BATSMAN_1, BM_WALKING_BAT_UNDER_ARM_LOOP, 132, 6);
    play(INDEX_BATSMAN_2, BM_WALKING_BAT_UNDER_ARM_LOOP, 4, pavilion_turn(14.0f, -720.0f, a), w, 0);
    queue(INDEX_BATSMAN_2, BM_WALKING_BAT_UNDER_ARM_LOOP, 4, 6);
    break;
  case 825: {
    set_all_object_animate_flags(0);
    animate_object_on(INDEX_BALL);
    animate_object_on(INDEX_BOWLER);
    const int captain = choose_captain_object(game);
    const D3DXVECTOR4 camera = at(100.0f, 14.0f, -130.0f);
    CameraAddFollowShot(game, 1, captain, &camera, 3000.0f);
    if (captain != INDEX_BOWLER) {
      play(INDEX_BOWLER, FM_STRETCHING3, 4, at(-5.0f, 0.0f, -170.0f), -90.0f, 100);
      animate_object_on(captain);
      GiveBallToPlayer(INDEX_BOWLER, 0);
    }
    play(captain, BOWLER_MOTION_POSITION_FIELDER, 4, at(10.0f, 0.0f, -170.0f), -90.0f, 50);
    break;
  }
  case 925: {
    set_all_object_animate_flags(0);
    animate_object_on(INDEX_BATSMAN_1);
    const D3DXVECTOR4 camera = at(-50.0f, 14.0f, 50.0f);
    CameraAddFollowShot(game, 1, INDEX_BATSMAN_1, &camera, 1500.0f);
    play(INDEX_BATSMAN_1, BM_TAKE_GUARD_FROM_UMPIRE, 4, at(-10.0f, 0.0f, 105.0f), 90.0f, 180);
    break;
  }
  case 1015: {
    set_all_object_animate_flags(0);
    animate_object_on(INDEX_BALL);
    animate_object_on(INDEX_BOWLER);
    animate_object_on(INDEX_FIELDER_FIRST);
    const D3DXVECTOR4 camera = at(70.0f, 14.0f, -100.0f);
    CameraAddFollowShot(game, 1, INDEX_BOWLER, &camera, 1500.0f);
    play(INDEX_BOWLER, FM_PRACTICE_BOWL, 4, at(0.0f, 0.0f, -170.0f), -90.0f, 40);
    GiveBallToPlayer(INDEX_BOWLER, 0);
    play(INDEX_FIELDER_FIRST, FM_IDLE_STAND, 4, at(-350.0f, 0.0f, -470.0f), -90.0f);
    break;
  }
  default:
    break;
  }
}

} // namespace

int cutscene_innings_start(GameObject* const game, const float tick_rate) {
  return cutscene_innings_start_step(game, tick_rate, scene_skip_input(game));
}

int cutscene_innings_start_step(GameObject* const game, const float tick_rate, const SceneInput input) {
  if (headless_end(SCENE_INNINGS_START)) return 1;
  take_begin(SCENE_INNINGS_START);
  int& c = step[SCENE_INNINGS_START];
  if (c >= 30 && c <= 499 && tick_rate > 0.0f)
    CameraAddOrbitShot(game, 1, 0.0f, 0.0f, 0.0f, 0.0f, -0.25f * 25.0f / tick_rate, 0.0f, 0.0f);
  // The skip is read even while the match stands frozen, so it always ends the walk-out.
  if (input.held) {
    c = INNINGS_START_END;
    theGAME()->flow.scene_replay_shown = 0;
    raise_tick_event(game, {.kind = TICK_TITLE_BANNER, .frames = 0});
    game->hud.mode = HUD_MODE_MATCH;
    game->sound.new_batsman_scene = 1; // the introduction's commentary is dropped
  } else if (game->match_display.match_state > 12 && s_frozen_calls < FROZEN_LIMIT) {
    ++s_frozen_calls;
    return 0;
  }
  s_frozen_calls = 0;
  for (const int object : {8, 13, static_cast<int>(INDEX_BOWLER)}) {
    if (c >= 676 && c <= 749)
      set_lod_override(object, 2);
    else
      clear_lod_override(object);
  }
  if (c == INNINGS_START_END) {
    game->hud.menu_fade_step = game->hud.menu_fade_level = 0;
    game->hud.mode = HUD_MODE_MATCH;
    return finish(SCENE_INNINGS_START);
  }
  perform(game, c, pavilion_angle(get_scripted_point(g.ground), -700.0f));
  ++c;
  return 0;
}
