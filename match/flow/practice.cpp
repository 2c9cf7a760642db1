// The practice nets: the set-up, the loop of deliveries in 40 ms ticks, the
// net the ball bounces off, the progress bar, the frame, and the way back to
// the front end.
//
// Lifetime: practice_state is cleared by setup_practice and its delivery
// words again whenever the next ball is called; the two current-card rows
// below are filled by setup_practice_side and live until the next nets.
#include "match/flow/practice.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "app/trace.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/lights.h"
#include "engine/manual_camera.h"
#include "engine/model.h"
#include "engine/models.h"
#include "engine/render_models.h"
#include "engine/textures.h"
#include "frontend/frontend.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "match/conditions.h"
#include "match/fe_settings.h"
#include "match/flow/loading_screen.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/flow/tick.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "platform/win32_thread.h"
#include "sim/ball.h"
#include "sim/fielding.h"
#include "sim/sim.h"
#include "sound/sound.h"

#include <cmath>
#include <cstdio>
#include <cstring>

PracticeNetsState practice_state;

namespace {

constexpr int AFTER_NETS_GROUND = 18;  // the ground the front end shows after the nets
constexpr int SHADOW_TARGET_SIZE = 64; // pixels, square
constexpr uint8_t SHADOWS_PROJECTED = 2;
constexpr int KIT_SET_BATTING = 20;
constexpr int KIT_SET_BOWLING = 40;
constexpr char PRACTICE_SQUAD_FILE[] = "db\\practice.ctm";
constexpr char PRACTICE_LIGHTS[] = "configs\\lights\\eng_lnch.opt";
constexpr char PRACTICE_BATTING_KIT[] = "gfx\\uniforms\\practice\\batsman.tex";
constexpr char PRACTICE_BOWLING_KIT[] = "gfx\\uniforms\\practice\\bowler.tex";

// The striker's and the bowler's current-card rows: rows of their own, apart
// from the innings' cards, holding only the player each starts with.
BattingCardEntry s_striker_row;
BowlingCardEntry s_bowler_row;

// The drawn players: each with the bat he carries (or none).
struct DrawnPlayer {
  int object;
  int bat;
};
constexpr DrawnPlayer kPlayers[] = {{INDEX_BATSMAN_1, INDEX_BAT_1}, {INDEX_BOWLER, -1}};

IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

bool has_model(const CObject* const object) {
  return object != nullptr && object->model != nullptr && object->model->mmode != 0;
}

void draw(GameObject* const game, const int object) {
  if (has_model(cobject_raw(object))) engine_draw_object(game, object);
}

// Chooses the level of detail, poses the player (and his bat) at this tick's
// frame without advancing, and draws both.
void draw_player(GameObject* const game, const DrawnPlayer& player) {
  CObject* const record = cobject_raw(player.object);
  if (!has_model(record)) return;
  CObject* const bat = player.bat >= 0 ? cobject_raw(player.bat) : nullptr;
  cobject_select_lod(record, game->engine.camera);
  if (record->ac != nullptr && record->ac->current != nullptr) cobject_animate_ex(record, bat, 0);
  engine_draw_object(game, player.object);
  if (bat != nullptr) draw(game, player.bat);
}

// The nets squad from its file; the squad is left as it was when the file is
// missing or damaged.
int load_practice_squad() {
  LoadedFile* const file = file_load(PRACTICE_SQUAD_FILE);
  if (file == nullptr) {
    trace("Could not open file : %s\n", PRACTICE_SQUAD_FILE);
    return -1;
  }
  const uint32_t size = file->size;
  const int parsed = parse_team_file(file->data, size, &practice_team);
  file_close(file);
  if (parsed != 0) {
    std::printf("Team file %s is damaged (%u bytes); not used\n", PRACTICE_SQUAD_FILE,
                static_cast<unsigned>(size));
    return -1;
  }
  return 0;
}

void point_at(BattingCardEntry& row, const int squad) {
  row = BattingCardEntry{};
  row.player_ref = make_player_ref(PLAYER_TEAM_PRACTICE, squad);
  row.squad_index = static_cast<uint8_t>(squad);
}
void point_at(BowlingCardEntry& row, const int squad) {
  row = BowlingCardEntry{};
  row.player_ref = make_player_ref(PLAYER_TEAM_PRACTICE, squad);
  row.squad_index = static_cast<uint8_t>(squad);
}

void queue_bowler_reaction(GameObject* const game) {
  if (practice_state.bowl_back_counter < BOWL_BACK_REACTED) bowler_after_ball(game);
}

} // namespace

void practice_next_ball(GameObject* const game) {
  GiveBallToPlayer(INDEX_BOWLER, game->bowler.mirror != 0 ? 1 : 0);
  game->ball.events = 0;
  practice_state.ball_stepped = 0;
  practice_state.practice_done = 0;
  practice_state.bowl_back_counter = 0;
  reset_for_next_ball(game);
}

int setup_practice_side(GameObject* const game) {
  const int loaded = load_practice_squad();
  // The cards of the first innings: the ten bowlers of the menu and the two batsmen.
  BattingCardEntry* const batting = g.batting_card[0];
  BowlingCardEntry* const bowling = g.bowling_card[0];
  for (int i = 0; i < CARD_ROWS; ++i) {
    batting[i] = BattingCardEntry{};
    bowling[i] = BowlingCardEntry{};
  }
  for (int entry = 0; entry < PRACTICE_BOWLERS; ++entry)
    point_at(bowling[entry], PRACTICE_BOWLER_SQUAD + entry);
  point_at(batting[0], 1);
  point_at(batting[1], 0);
  point_at(s_striker_row, 0);
  point_at(s_bowler_row, PRACTICE_FIRST_BOWLER);
  current_batting_card = batting;
  current_bowling_card = bowling;
  striker = &s_striker_row;
  non_striker = &batting[0];
  current_bowler = &s_bowler_row;
  other_end_bowler = nullptr;
  // The page wrote the pads; whoever has none is the computer.
  SideControllers& sides = game->side_controllers;
  batting_controller = static_cast<int16_t>(sides.batting_controller < 0 ? -1 : sides.batting_controller);
  bowling_controller = static_cast<int16_t>(sides.bowling_controller < 0 ? -1 : sides.bowling_controller);
  return loaded;
}

int setup_practice(GameObject* const game) {
  HudOverlay& hud = game->hud;
  hud.meter_value = 0.0f;
  ResetHudState(&hud);
  hud.practice_bar_value = 0.0f;
  g.kit_style = KIT_COLOURED;

  lights_load(&game->engine.lights, PRACTICE_LIGHTS);
  shadow_quad_set_alpha(game->engine.lights.shadow_darkness);
  texture_load_set(KIT_SET_BATTING, 0, TEXTURE_SLOT_BATTING_KIT, PRACTICE_BATTING_KIT);
  texture_load_set(KIT_SET_BOWLING, 0, TEXTURE_SLOT_FIELDING_KIT, PRACTICE_BOWLING_KIT);
  practice_state = PracticeNetsState{};
  setup_practice_side(game);
  ResetPlayerAppearance();
  BuildPlayerFace(INDEX_BOWLER, APPEARANCE_TEAM_DEFAULT, 1, 0, 0);
  BuildPlayerFace(INDEX_BATSMAN_1, APPEARANCE_TEAM_DEFAULT, 1, 0, 0);

  batsman_init(game, &game->batsmen[0], &game->batsmen[1]);
  ResetBowler(game, &game->bowler);
  InitFielding();
  reset_for_next_ball(game);
  LoadOverlayTextures(&hud, HUD_MODE_NETS);
  stop_replay(game);

  practice_state.practice_done = 1;
  practice_state.ball_stepped = 0;
  LoadMiscModels(game, 0);
  for (const int object : {INDEX_STADIUM, INDEX_SKY, INDEX_HORIZON}) set_object_animate_flag(object, 1);

  EndLoad();
  Drawing::ReleaseLoadingImage();
  engine_resize(FE_SETTINGS.reswidth, FE_SETTINGS.resheight, FE_SETTINGS.resdepth);
  if (FE_SETTINGS.shadows == SHADOWS_PROJECTED)
    texture_create_render_target(TEXTURE_SLOT_SHADOW_TARGET, SHADOW_TARGET_SIZE, SHADOW_TARGET_SIZE);
  return 1;
}

int practice_tick(GameObject* const game, const int advance) {
  PracticeNetsState& nets = practice_state;
  nets.nets_wall = NETS_WALL_NONE;
  if (nets.ball_stepped == 0) nets.practice_done = 0;
  if (nets.bowl_back_counter >= BOWL_BACK_READY && !engine_pad_not_held(game, PAD_EITHER, PAD_X)) {
    reset_for_next_ball(game);
    return 1;
  }
  SelectPlayCamera(game);
  BatsmanState& striker_record = game->batsmen[0];
  if (advance) {
    batsman_update(game, &striker_record);
    UpdateBowler(game, &game->bowler);
  }
  if (delivery_phase == DELIVERY_PHASE_ON_BAT && (game->ball.state & BALL_ON_BAT)) {
    bat_ball_contact(game, &striker_record);
    striker_record.state = BAT_BALL_GONE;
    delivery_phase = DELIVERY_PHASE_NONE;
    game->ball.events = 0;
    queue_bowler_reaction(game);
    sound_schedule_comment_times();
  }
  apply_stumps_hit(game);
  if (game->ball.events != 0) queue_bowler_reaction(game);
  if (striker_record.shot_id >= 1) queue_bowler_reaction(game);
  return 1;
}

void practice_progress_update(GameObject* const game) {
  if (practice_state.practice_done != 0) return;
  float start = 0.0f, end = 0.0f;
  timing_zone_span(&start, &end);
  const float v = std::trunc(game->ball.pos.z * 100.0f);
  // A zone of no length has nothing to show: the display is over.
  const float progress = end != start ? (v - start) / (end - start) : 1.0f;
  game->hud.practice_bar_value = progress;
  if (progress >= 1.0f) practice_state.practice_done = 1;
}

int nets_collision(const BallState* const ball, const float dt) {
  D3DXVECTOR4 p;
  ball_predict_position(&p, ball, dt);
  p *= 100.0f;
  const D3DXVECTOR4 c = ball->pos * 100.0f;
  if (c.y >= NETS_HEIGHT && p.y >= NETS_HEIGHT) return 0;
  if (c.x >= NETS_RIGHT_X || c.x <= NETS_LEFT_X || c.z >= NETS_BACK_Z) return 0;
  if (p.x > NETS_LEFT_X && p.x < NETS_RIGHT_X) {
    if (p.z < NETS_BACK_Z) return 0;
    practice_state.nets_wall = NETS_WALL_BACK;
  } else {
    practice_state.nets_wall = NETS_WALL_SIDE;
  }
  practice_state.nets_step = D3DXVECTOR4(p.x - c.x, p.y - c.y, p.z - c.z, 0.0f);
  return 1;
}

void nets_bounce(BallState* const ball) {
  D3DXVECTOR4& step = practice_state.nets_step;
  if (practice_state.nets_wall == NETS_WALL_SIDE) {
    step.x = -step.x;
    ball->vel.x = -ball->vel.x;
  } else if (practice_state.nets_wall == NETS_WALL_BACK) {
    step.z = -step.z;
    ball->vel.z = -ball->vel.z;
  }
  // What the ball keeps runs along the step it was taking, turned off the net.
  ball->vel = D3DXVECTOR4(step.x, step.y, step.z, 1.0f);
  queue_bowler_reaction(theGAME());
  ball_reset_spin(ball);
  ball->vel = D3DXVECTOR4(ball->vel.x * NETS_BOUNCE_KEEP, ball->vel.y * NETS_BOUNCE_KEEP,
                          ball->vel.z * NETS_BOUNCE_KEEP, 1.0f);
}

void render_practice_frame(GameObject* const game) {
  IDirect3DDevice8* const d = device();
  // The headless worlds (tools, tests, benchmarks) have no device: nothing to draw.
  if (d == nullptr || game->engine.cobject == nullptr || game->engine.camera == nullptr) return;
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  d->BeginScene();
  CameraViewState& view = game->camera_view;
  ApplyLightPreset(&view.light_preset);
  QueueViewPresetShot(game, &view.view_preset);
  UpdateCamera(game);
  engine_set_filter_mode(static_cast<FilterMode>(game->display.filter_mode));

  // Sky and horizon lie behind everything: drawn without the depth test.
  engine_set_zfunc(ZFunc::ALWAYS);
  draw(game, INDEX_SKY);
  engine_set_alpha_op(AlphaOp::MODULATE_2X);
  engine_set_alphablend(true);
  engine_set_wrap_v(false);
  draw(game, INDEX_HORIZON);
  engine_set_wrap_v(true);
  engine_set_zfunc(ZFunc::LESS_EQUAL);

  // The netting's holes are the pictures' clear pixels.
  engine_set_alpharef(0);
  engine_set_alphafunc(AlphaFunc::GREATER);
  draw(game, INDEX_STADIUM);
  // The strip after the nets' field, as the match draws its pitch after the
  // stadium: both lie at ground level, and drawn first the field covers it.
  draw(game, INDEX_PITCH);
  draw(game, INDEX_VIDEO_SCREEN);
  engine_set_alpharef(255);
  engine_set_alphafunc(AlphaFunc::EQUAL);

  draw(game, INDEX_STUMPS_NEAR);
  draw(game, INDEX_CURSOR);
  for (const DrawnPlayer& player : kPlayers) draw_player(game, player);
  draw(game, INDEX_BALL);
  DrawHud(&game->hud, render_overhead_view);
  d->EndScene();
  d->Present(nullptr, nullptr, nullptr, nullptr);
}

void pose_practice_objects(GameObject*) {
  for (const int object : {INDEX_STUMPS_NEAR, INDEX_BATSMAN_1, INDEX_BOWLER}) {
    CObject* const record = cobject_raw(object);
    if (record == nullptr || record->ac == nullptr) continue;
    cobject_animate(record, object == INDEX_BATSMAN_1 ? cobject_raw(INDEX_BAT_1) : nullptr);
    if (record->model != nullptr) {
      if (record->model->mmode & MMODE_SKINNED) pose_player_compute(record->model);
      cobject_copy_root_and_record(record);
    }
  }
}

void unload_practice_models(GameObject* const game) {
  texture_release_render_target(TEXTURE_SLOT_SHADOW_TARGET);
  UnloadMiscModels(game);
  engine_unload_model(game, INDEX_PITCH);
  engine_unload_model(game, INDEX_STADIUM);
}

void exit_practice() {
  const int format = texture_get_format_mode();
  engine_resize(640, 480, 16);
  texture_set_format_mode(format);
  CMenuManager* const fe = MenuMgr();
  fe->RestoreResources();
  fe->SetTransitionPhase(0);
  fe->SetLoadPending(1);
  fe->ProcessTransition();
  if (CMenuScreen* const screen = fe->GetSafeActiveScreen()) screen->TransitionIn();
  fe->IgnoreNextCancel();
}

namespace {

// The nets' step of a tick: the delivery, the camera and the ball.
FlowStepResult nets_step(GameObject* const game) {
  practice_tick(game, 1);
  UpdateCamera(game);
  update_ball_object(game, TICK_MS);
  return FLOW_STEP_GO_ON;
}

} // namespace

int run_practice(GameObject* const game) {
  PracticeNetsState& nets = practice_state;
  nets.bowl_back_counter = 0;
  if (game->sound.practice_mode == 0) sound_start_practice();
  SetBattingCameraVariant(0);
  theGAME()->flow.nets = 1;
  set_all_object_animate_flags(1);
  HudOverlay& hud = game->hud;
  hud.fielder_map_step = hud.fielder_map_alpha = 0;
  hud.caption_panel_step = hud.caption_panel_alpha = 0;
  game->running.fielding_view = 0;
  lights_rebuild(&game->engine.lights);
  FlowTickClock clock;
  flow_tick_start(&clock);

  for (;;) {
    const FlowTickResult ticked = flow_tick(game, &clock, nets_step);
    if (ticked == FLOW_TICK_QUIT) {
      // The program is quitting: the nets end where they stand, and
      // OnShutdown releases their world with everything else.
      match_abort = MATCH_ABORT_QUIT;
      theGAME()->flow.nets = 0;
      return 0;
    }
    if (ticked != FLOW_TICK_RAN) continue;
    if (nets.ball_stepped == 1 &&
        (engine_pad_pressed_any(game, PAD_X) || engine_pad_pressed_any(game, PAD_C) ||
         engine_pad_pressed_any(game, PAD_T)))
      nets.practice_done = 1;
    if (engine_pad_pressed_any(game, PAD_X) && nets.bowl_back_counter >= BOWL_BACK_READY)
      practice_next_ball(game);
    practice_progress_update(game);

    if (!engine_pad_pressed_any(game, PAD_START) && !CheckPauseKey()) {
      render_practice_frame(game);
      pose_practice_objects(game);
      continue;
    }
    reset_for_next_ball(game);
    freeze_players(game);
    const int result = OpenPracticeMenu(game->options.practice_menu, game);
    resume_player_motions(game);
    if (match_abort == MATCH_ABORT_QUIT) {
      theGAME()->flow.nets = 0;
      return 0;
    }
    if (result == MENU_RESULT_QUIT) break;
    render_practice_frame(game);
  }

  SetBattingCameraVariant(0);
  match_abort = 0; // QUIT PRACTICE's yes abandons no match
  g.resume_state = RESUME_FRESH;
  game_type = GAME_TYPE_MATCH;
  g.ground = AFTER_NETS_GROUND;
  game->venue.venue_index = AFTER_NETS_GROUND;
  release_match_objects(game);
  unload_practice_models(game);
  exit_practice();
  theGAME()->flow.nets = 0;
  return 0;
}
