// Deliveries played headless through the game's own in-match loop: the world
// a delivery needs without a display (engine tables, skeleton-only models,
// tuning files, teams, a limited-overs innings between two computer sides),
// a clock that ticks on every pass, and a record of what each delivery did.
// Used by the deliveries tool, the simulation tests and the benchmarks.
#pragma once

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/flow/scenes.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "platform/paths.h"
#include "sim/ball.h"
#include "sim/headless.h"
#include "sim/internal/batsman_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"
#include "sound/match_sound_state.h"
#include "tools/simulate_match.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace delivery {

// What one delivery did, as the tool prints it.
struct Record {
  float speed_kmh = 0;     // release speed shown
  int released = 0;        // the ball left the hand
  int pitched = 0;         // it touched the ground before reaching the batsman
  float pitch_distance;    // world units from the striker's stumps along the pitch
  float pitch_line;        // world x where it pitched (+ is off side for a right-hander)
  float stumps_height;     // world units: where the delivery would have passed the stumps (unhindered)
  float stumps_line;       // ... and across (world x, + towards off for the batsman)
  int shot_id = -1;        // the stroke chosen, -1 none
  int played = 0;          // a stroke (not a leave)
  int timing = 2;          // the stroke's timing grade (0 very late .. 4 very early)
  int outcome = 0;         // the contact result chosen (100 clean .. 105 miss)
  float mishit_chance = 0; // the mis-hit chance drawn against
  int met_bat = 0;         // the ball met the bat
  int edged = 0;           // ... off an edge or bat-pad
  int missed = 0;          // a stroke that did not meet the ball
  int hit_pad = 0;         // the body
  int hit_stumps = 0;      // the delivery broke the stumps
  int advanced = 0;        // the batsman came down the pitch to it
  int wide = 0;
  float exit_speed = 0; // physics units off the bat
  float exit_direction; // 4096ths of a turn off the bat (0 towards the keeper)
  float aim_direction;  // the aim entry's direction and spread
  float aim_area;
  float target_x = 0,
        target_z = 0;   // world units: the aim marker at the release (where the ball is bowled at)
  int ticks = 0;        // loop passes from the reset until the loop ends the ball
  int release_tick = 0; // ... until the release
  int dead_tick = 0;    // ... until the ball was dead (the loop left the ball in play)
  uint32_t path_hash = 2166136261u;    // FNV-1a over the ball's position bits, tick by tick
  uint32_t striker_hash = 2166136261u; // ... over the striker's position bits
};

inline Record g_record;
inline long g_clock = 0;

// Each pass of the loop is one tick.
inline long ticking_clock() {
  g_clock += 40;
  return g_clock;
}

inline float direction_of(const D3DXVECTOR4& vector) {
  float d = std::atan2(vector.x, vector.z) / 6.2831853f * 4096.0f;
  if (d < 0.0f) d += 4096.0f;
  return d;
}

// Watches one delivery tick by tick.
inline void observe(GameObject* game) {
  Record& r = g_record;
  ++r.ticks;
  const BallState& ball = game->ball;
  const auto add = [](uint32_t& hash, const float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFFu)) * 16777619u;
  };
  for (const float v : {ball.pos.x, ball.pos.y, ball.pos.z}) add(r.path_hash, v);
  if (const CObject* const striker = GetCObject(INDEX_BATSMAN_1))
    for (const float v : {striker->position.x, striker->position.z}) add(r.striker_hash, v);
  const BatsmanState& s = game->batsmen[0];
  if (r.dead_tick == 0 && theGAME()->flow.phase != 2) r.dead_tick = r.ticks;
  if (!r.released && delivery_phase == DELIVERY_PHASE_RELEASED) {
    r.released = 1;
    r.release_tick = r.ticks;
    r.speed_kmh = game->bowler.speed_kmh;
    r.wide = ball_wide;
    r.target_x = game->marker.pos.x;
    r.target_z = game->marker.pos.z;
    BallState look;
    ball_copy(&look, &ball);
    look.pitch_surface = ball.pitch_surface;
    look.outfield_surface = ball.outfield_surface;
    for (int i = 0; i < 200 && look.pos.z < 1.17f; ++i) ball_step_simple(&look, BALL_TICK_DT);
    r.stumps_height = look.pos.y * 100.0f;
    r.stumps_line = look.pos.x * 100.0f * (batsman_is_left_handed(&s) ? -1.0f : 1.0f);
  }
  if (r.released && !r.pitched && ball.pitched && !r.met_bat) {
    r.pitched = 1;
    r.pitch_distance = 117.0f - ball.pitch_point.z;
    r.pitch_line = ball.pitch_point.x * (batsman_is_left_handed(&s) ? -1.0f : 1.0f);
  }
  if (s.state == BAT_SHOT && r.shot_id < 0) {
    r.shot_id = s.shot_id;
    r.played = s.can_meet;
    r.outcome = s.outcome;
    r.timing = s.timing;
    r.mishit_chance = s.mishit_chance;
  }
  if (ball_off_bat && !r.met_bat && s.state == BAT_BALL_GONE && s.hit_speed != 0.0f) {
    r.met_bat = 1;
    r.edged = s.outcome == SHOT_EDGE || s.outcome == SHOT_BAT_PAD;
    r.exit_speed = std::sqrt(ball.vel.x * ball.vel.x + ball.vel.y * ball.vel.y + ball.vel.z * ball.vel.z);
    r.exit_direction = direction_of(ball.vel);
    const ShotAim* const aim = shot_aim(shot_record(s.shot_id), s.lofted, s.timing);
    r.aim_direction = aim->Direction;
    r.aim_area = aim->DirectionArea;
    if (batsman_is_left_handed(&s)) r.aim_direction = 4096.0f - r.aim_direction;
  }
  if (batting.advance == 1) r.advanced = 1;
  if (s.body_hit != 0) r.hit_pad = 1;
  if (ball.events & BALL_EVENT_NEAR_2) r.hit_stumps = 1;
}

// The world of a delivery: open() in the data folder's parent, then bowl().
class World {
public:
  // Data folder: the built data set.  Seed: crt_srand's.  False when the data set is incomplete.
  bool open(const char* data_folder, const unsigned seed) {
    if (getcwd(m_old, sizeof m_old) == nullptr || chdir(data_folder) != 0) return false;
    m_moved = true;
    std::snprintf(RootPath, sizeof RootPath, ".\\");
    crt_srand(seed);
    GameObject* const game = theGAME();
    game_type = GAME_TYPE_MATCH; // mis-hits and shot difficulty count only in a match
    replay_headless = 1;         // nothing is drawn, so nothing is recorded or replayed
    pose_headless = 1;           // and only the joints the simulation reads are posed
    {
      simulate::QuietStdout quiet;
      init_game_defaults();
      LoadConfigs();
    }
    // The ball as start-up leaves it: a first world in a process must not
    // meet a ball never launched (no boundary, no surfaces).
    ball_put_at_rest(&game->ball);
    // The sound director draws from the same generator: it starts each world
    // as a new game, so a seed gives the same deliveries every time.
    sound_reset_variables_new_game();
    {
      simulate::QuietStdout quiet; // the engine's diagnostics of binding objects
      engine_init(game);
      if (headless_match_models(game) != 0) return false;
    }
    simulate::setup_match(simulate::Kind::Fifty, 0, 2);
    g.bat_first = 0;
    play_mode = PLAY_WATCHED;
    reset_match_scores();
    init_match_graph_data();
    current_innings = 0;
    current_batting_card = g.batting_card[0];
    current_bowling_card = g.bowling_card[0];
    batting_team = bat_teamnum(0);
    bowling_team = bowl_teamnum(0);
    batting_controller = bowling_controller = CONTROLLER_CPU;
    check_keepers();
    open_innings_bowling();
    current_batting_card[0].role = BAT_STRIKER;
    current_batting_card[1].role = BAT_NON_STRIKER;
    striker = &current_batting_card[0];
    non_striker = &current_batting_card[1];
    set_pitch_condition();
    // The match's own innings start: timing zones, shot tables, marked
    // players, and the bowler's spell record afresh rather than the last world's.
    on_innings_start();
    set_side_controllers();
    SetAppActive(1);     // no window: the loop must not wait for one
    scenes_headless = 1; // a wicket or a landmark costs no ticks and no random draws
    match_loop_clock = ticking_clock;
    match_tick_observer = observe;
    m_open = true;
    return true;
  }

  void close() {
    GameObject* const game = theGAME();
    if (m_open) {
      match_loop_clock = nullptr;
      scenes_headless = 0;
      match_tick_observer = nullptr;
      free_shot_tables();
      simulate::QuietStdout quiet;
      headless_release_models(game);
      engine_close(game);
      pose_headless = 0;
      replay_headless = 0;
      m_open = false;
    }
    if (m_moved && chdir(m_old) == 0) m_moved = false;
    std::strcpy(RootPath, ".\\");
  }

  ~World() { close(); }

  // The bowler of this end bowls in the style (STYLE_*), at the striker in card row `batsman`.
  void set_bowler(const int style, const int batsman_row) {
    card_player(*current_bowler)->bowling_style = static_cast<uint8_t>(style);
    striker = &current_batting_card[batsman_row % CARD_ROWS];
    non_striker = &current_batting_card[(batsman_row + 1) % CARD_ROWS];
  }

  // One delivery through the in-match loop; the record of what it did.
  Record bowl() {
    GameObject* const game = theGAME();
    g_record = Record{};
    clear_ball_outcome();
    set_side_controllers();
    reset_for_next_ball(game);
    theGAME()->flow.phase = 2;
    {
      simulate::QuietStdout quiet;
      match_frame_loop(game, 2);
    }
    // The bowler's count goes on as the over's scoring keeps it, so the
    // computer's choice of delivery varies as in a match.
    BowlingCardEntry& bowler = *current_bowler;
    ++bowler.balls_overs;
    if ((bowler.balls_overs & 0xF) >= 6)
      bowler.balls_overs = static_cast<uint16_t>((bowler.balls_overs + 15) & ~15u);
    return g_record;
  }

private:
  char m_old[4096] = {};
  bool m_moved = false;
  bool m_open = false;
};

// The ball left the bat within its aim entry's direction and spread (4096ths,
// either way round the circle; a little over for the step it flew since).
inline bool left_on_aim(const Record& record) {
  float d = std::fabs(record.exit_direction - record.aim_direction);
  if (d > 2048.0f) d = 4096.0f - d;
  return d <= record.aim_area + 8.0f;
}

// The style of a bowler kind name (fast, swing, offspin, legspin), or -1.
inline int style_of(const char* kind) {
  if (std::strcmp(kind, "fast") == 0) return STYLE_RIGHT_ARM_FAST;
  if (std::strcmp(kind, "swing") == 0) return STYLE_RIGHT_ARM_SWING;
  if (std::strcmp(kind, "offspin") == 0) return STYLE_OFF_SPIN;
  if (std::strcmp(kind, "legspin") == 0) return STYLE_LEG_SPIN;
  return -1;
}

} // namespace delivery
