// Batting shots: the two shot tables, the start of a shot, the timing grade,
// the playing speed that brings the bat to the ball, the per-tick
// corrections, the delivery's classification and the mis-hit chance.
#include "app/game_object.h"
#include "app/services.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/bowler_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>

namespace {

// Groups {direction, shot ids..., -1}, ended by -1: front foot, back foot, spin alternative.
constexpr int NORMAL_LIST[] = {0,
                               SHOT_LATECUT,
                               SHOT_BSTEER,
                               -1,
                               1,
                               SHOT_LEG,
                               SHOT_BLEG,
                               -1,
                               2,
                               SHOT_FDEF,
                               SHOT_BDEF,
                               SHOT_BDEFSPIN,
                               -1,
                               3,
                               SHOT_COVER,
                               SHOT_BCOVER,
                               -1,
                               4,
                               SHOT_ONDRIVE,
                               SHOT_BONDRIVE,
                               -1,
                               5,
                               SHOT_SDRIVE,
                               SHOT_BSDRIVE,
                               -1,
                               6,
                               SHOT_SWPADDLE,
                               SHOT_HOOK,
                               SHOT_PULL,
                               -1,
                               7,
                               SHOT_SQDRIVE,
                               SHOT_SQCUT,
                               -1,
                               8,
                               SHOT_LEAVE,
                               SHOT_BLEAVE,
                               SHOT_SWAY,
                               SHOT_DUCK,
                               -1,
                               -1};
// Laid out like NORMAL_LIST. Directions 1, 4, 5 and 6 take the lofted variants.
constexpr int LOFTED_LIST[] = {0,
                               SHOT_LATECUT,
                               SHOT_BSTEER,
                               -1,
                               1,
                               SHOT_LEG6,
                               SHOT_PULL,
                               -1,
                               2,
                               SHOT_FDEF,
                               SHOT_BDEF,
                               SHOT_BDEFSPIN,
                               -1,
                               3,
                               SHOT_COVER,
                               SHOT_BCOVER,
                               -1,
                               4,
                               SHOT_ONDRIVE6,
                               SHOT_BONDRIVE,
                               -1,
                               5,
                               SHOT_SDRIVE6,
                               SHOT_BSDRIVE6,
                               -1,
                               6,
                               SHOT_SWEEP,
                               SHOT_HOOK6,
                               SHOT_PULL,
                               -1,
                               7,
                               SHOT_SQDRIVE,
                               SHOT_SQCUT,
                               -1,
                               8,
                               SHOT_LEAVE,
                               SHOT_BLEAVE,
                               SHOT_SWAY,
                               SHOT_DUCK,
                               -1,
                               -1};

// Advance start frames by playing direction: normal table, lofted table.
constexpr int ADVANCE_START[SHOT_DIR_LEAVE][2] = {{7, 7}, {8, 6}, {9, 9}, {9, 9},
                                                  {6, 1}, {8, 8}, {7, 7}, {8, 8}};

// The highest playing speed set_shot_timing allows after coming down the pitch.
constexpr float SPEED_MAX_ADVANCE = 2.54f;
// A shot motion is never played backwards or frozen, whatever the data says.
constexpr float SPEED_MIN = 0.25f;

// Each direction's entry lists its group's shot records in list order, and batsman_start_shot
// indexes them by shot_foot. i += count + 1 steps over the group's terminator, and a -1 where a
// direction is expected ends the walk. Groups with a bad direction or no shots are skipped. A
// failed allocation leaves count 0, so that entry plays nothing.
ShotTable* build_shot_table(const int* list) {
  ShotTable* const table = static_cast<ShotTable*>(mem_calloc(1, sizeof(ShotTable)));
  if (table == nullptr) return nullptr;
  for (int i = 0; list[i] != -1;) {
    const int direction = list[i++];
    int count = 0;
    while (list[i + count] != -1) ++count;
    if (direction >= 0 && direction < SHOT_DIRECTIONS && count > 0) {
      ShotTableEntry& e = table->entry[direction];
      e.records =
          static_cast<ShotAttributes**>(mem_calloc(static_cast<size_t>(count), sizeof(ShotAttributes*)));
      if (e.records != nullptr) {
        e.count = count;
        for (int k = 0; k < count; ++k) {
          // Stamps each record with its own id. set_shot_timing and queue_shot_motion rely on that
          // id.
          ShotAttributes* const record = shot_record(list[i + k]);
          record->shot_id = list[i + k];
          e.records[k] = record;
        }
      }
    }
    i += count + 1;
  }
  return table;
}

void free_shot_table(ShotTable* table) {
  if (table == nullptr) return;
  // Frees only the pointer arrays and the table, not the shot records they point to.
  for (ShotTableEntry& e : table->entry) mem_free(e.records);
  mem_free(table);
}

const DifficultyConfig& config() { return current_difficulty(); }

bool spinner_bowling() {
  const int kind = theGAME()->bowler.kind;
  return kind == BOWL_LEG_SPIN || kind == BOWL_OFF_SPIN;
}

// The striker's batting average for the match type (taken as 1 when 0 for the difficulty).
int batting_average(const BatsmanState* s) {
  if (s->card == nullptr) return 0;
  const PlayerRecord* const p = card_player(*s->card);
  return g.tmnt_overs == static_cast<int16_t>(OVERS_UNLIMITED) ? p->test_bat_average : p->odi_bat_average;
}

ac* striker_ac() { return GetCObject(INDEX_BATSMAN_1)->ac; }

// The item of the striker's list that plays the shot: past a generated blend
// item, and past the advance when there is one.
AnimItem* shot_item() {
  ac* const c = striker_ac();
  if (c == nullptr) return nullptr;
  AnimItem* item = c->current;
  if (item != nullptr && item->id > 9999 && item->next != nullptr) item = item->next;
  if (batting.advance && item != nullptr && item->next != nullptr) item = item->next;
  return item;
}

} // namespace

void build_shot_tables() {
  // Freeing first lets the tables be rebuilt without leaking. The normal table is the default.
  free_shot_tables();
  batting.tables[0] = build_shot_table(NORMAL_LIST);
  batting.tables[1] = build_shot_table(LOFTED_LIST);
  batting.shot_table = batting.tables[0];
}

void free_shot_tables() {
  free_shot_table(batting.tables[0]);
  free_shot_table(batting.tables[1]);
  batting.tables[0] = batting.tables[1] = nullptr;
  batting.shot_table = nullptr;
}

int advance_start_frame(const int direction, const int lofted) {
  // Out-of-range directions are clamped into 0..7. Example: direction 4 lofted starts at frame 1.
  return ADVANCE_START[std::clamp(direction, 0, SHOT_DIR_LEAVE - 1)][lofted ? 1 : 0];
}

// Selects aim[lofted][timing], with the timing grade clamped into the table.
const ShotAim* shot_aim(const ShotAttributes* record, const int lofted, const int timing) {
  return &record->aim[lofted ? 1 : 0][std::clamp(timing, 0, SHOT_AIMS - 1)];
}

void queue_shot_motion(GameObject*, BatsmanState*, const int s) {
  const MBCFG* none = nullptr;
  if (batting.advance) {
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, SHOT_ADVANCE, 4, none);
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, s, 4, none);
    ac* const c = striker_ac();
    // The stroke's first frame is capped at its last frame, so a short motion still plays.
    if (c != nullptr && c->last != nullptr) {
      // The stroke after coming down the pitch starts part way into its motion.
      c->last->first_frame =
          std::min(advance_start_frame(batting.shot_dir, batting.shot_table == batting.tables[1]),
                   c->last->last_frame);
    }
  } else {
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, s, 4, none);
    if (s == SHOT_ONDRIVE6)
      batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_REGAIN_GROUND), 4, none);
  }
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_START), 4, none);
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_LOOP), 2, none);
}

int batsman_start_shot(GameObject* game, BatsmanState* s, int d) {
  // SHOT_DIR_LEAVE itself is a valid direction, the leave. shot_foot indexes the group and is
  // clamped to its last record. Example: the spin alternative (2) in a two-shot group takes the
  // back-foot shot.
  d = std::clamp<int>(d, 0, SHOT_DIR_LEAVE);
  batting.shot_dir = d;
  // Against spin, a back-foot stroke in the up-left or up direction takes the group's third
  // record. In direction 2 that is SHOT_BDEFSPIN.
  if (spinner_bowling() && batting.shot_foot == 1 && (d == SHOT_DIR_UP_LEFT || d == SHOT_DIR_UP))
    batting.shot_foot = 2;
  if (batting.shot_table == nullptr) batting.shot_table = batting.tables[0];
  // 0 means no shot was started, because there was no table or the direction has no shots.
  if (batting.shot_table == nullptr) return 0;
  const ShotTableEntry& entry = batting.shot_table->entry[d];
  if (entry.count < 1) return 0;
  s->shot = entry.records[std::clamp(batting.shot_foot, 0, entry.count - 1)];
  batting.best_cpu_shot = nullptr;
  ac* const c = striker_ac();
  if (d == SHOT_DIR_LEAVE) {
    s->state = BAT_SHOT;
    s->motion_speed = 1.4f;
    s->pos_adjust = s->traj_adjust = 0.0f;
    classify_delivery(game, s);
    s->shot_id = cpu_no_shot();
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, s->shot_id, 4, nullptr);
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_START), 4,
                         nullptr);
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_LOOP), 2,
                         nullptr);
    ac_set_state(c, AC_PLAY);
  } else {
    s->can_meet = 1;
    s->state = BAT_SHOT;
    const int shot = s->shot->shot_id;
    s->shot_id = shot;
    // The blend into the shot is looked up from the advance motion when there is one.
    // set_shot_timing uses its kind and frames.
    const MBCFG* const blend =
        mbcfg_find(game->engine.mbcfg, batting.advance ? MOTION_SHOT_FIRST + SHOT_ADVANCE : MOTION_SHOT_FIRST,
                   MOTION_SHOT_FIRST + shot);
    s->blend_kind = blend != nullptr ? blend->mode : 0;
    s->blend_frames = blend != nullptr ? blend->frames : 0;
    s->blend_shot = shot;
    queue_shot_motion(game, s, shot);
    ac_set_state(c, AC_PLAY);
    // The order matters. Grading reads the ball's z at the shot. Sampling sets bat_point.
    // Classifying then uses bat_point to set ticks_to_contact and ball_at_plane. Timing uses
    // ticks_to_contact. The two clamps use all of these.
    striker_pose_and_advance(game);
    grade_shot_timing(game, s);
    sample_contact_point(game, s, s->shot);
    classify_delivery(game, s);
    set_shot_timing(game, s);
    clamp_shot_position_adjust(game, s);
    clamp_shot_trajectory_adjust(game, s);
  }
  // The mis-hit draw of a person's stroke.
  s->mishit_chance = mishit_probability(s);
  if (d != SHOT_DIR_LEAVE && batting_draw() < s->mishit_chance) {
    const float u = batting_draw();
    // A second draw selects the mis-hit. Below a it is an edge, from a up to b a bat-pad, and from
    // b up no change. The two swap against spin. Example: timing 2 (a 0.2, b 0.35) with u 0.3
    // gives a bat-pad against pace.
    const float a = s->timing == 2 ? 0.2f : (s->timing == 1 || s->timing == 3) ? 0.35f : 0.5f;
    const float b = s->timing == 2 ? 0.35f : (s->timing == 1 || s->timing == 3) ? 0.5f : 0.65f;
    if (u < a) s->outcome = spinner_bowling() ? SHOT_BAT_PAD : SHOT_EDGE;
    if (u >= a && u < b) s->outcome = spinner_bowling() ? SHOT_EDGE : SHOT_BAT_PAD;
  }
  const bool easy = skill_level == 0 || skill_level == 3;
  const bool normal = skill_level == 1 || skill_level == 4;
  const int id = s->shot != nullptr ? s->shot->shot_id : -1;
  // On easy the defensive shots are always clean. On normal they are clean only with timing 2.
  // This overrides the mis-hit draw.
  if ((easy || (normal && s->timing == 2)) && (id == SHOT_BDEF || id == SHOT_BDEFSPIN || id == SHOT_FDEF))
    s->outcome = SHOT_CLEAN;
  ac_set_sampling(c, SAMPLE_INTERPOLATE);
  ac_set_speed(c, s->motion_speed);
  if (s->shot_id != SHOT_BLEAVE && s->shot_id != SHOT_DUCK && s->shot_id != SHOT_LEAVE)
    raise_tick_event(game, TICK_SHOT_PLAYED);
  return 1;
}

void grade_shot_timing(GameObject* game, BatsmanState* s) {
  // Levels 3..5 grade like 0..2. The factor f scales both bounds of zone 2, the window between
  // timing_zones 9 and 10, and stays 1 on easy and in 10- and 20-over matches for unlofted shots.
  const float z = game->ball.pos.z * 100.0f;
  s->ball_z_at_shot = game->ball.pos.z;
  float f = 1.0f;
  const int skill = skill_level > 2 ? skill_level - 3 : skill_level;
  if (skill != 0) {
    const bool hard = skill == 2;
    const bool short_match = g.tmnt_overs == 10 || g.tmnt_overs == 20;
    if (s->lofted) {
      f = hard ? 0.5f : 0.75f;
    } else if (!short_match) {
      const int average = batting_average(s);
      const int faced = s->card != nullptr ? s->card->balls_faced : 0;
      // An average of 50 or more keeps f at 1, and one below 15 shrinks it. Otherwise a batsman is
      // handicapped until he has faced (50 - average) * 2 balls. Example: average 30 means the
      // first 40 balls.
      if (average >= 50)
        f = 1.0f;
      else if (average < 15)
        f = hard ? 0.5f : 0.6f;
      else if (faced < (50 - average) * 2)
        f = hard ? 0.6f : 0.65f;
    }
  }
  const float e = timing_zones[1].z;
  const float l = timing_zones[2].z;
  const float i0 = timing_zones[9].z * f;
  const float i1 = timing_zones[10].z * f;
  // Grade 2 lies inside the window. Grades 3 and 1 lie on its two sides up to the midpoints with
  // zones 1 and 2, and grades 4 and 0 lie beyond those midpoints. Example: zones 0, 30 and window
  // 10..20 give grade 4 for z 3 and grade 3 for z 7. A z exactly on a bound leaves the grade
  // unchanged.
  if (z > i0 && z < i1)
    s->timing = 2;
  else if (z < (e + i0) / 2.0f)
    s->timing = 4;
  else if (z > (l + i1) / 2.0f)
    s->timing = 0;
  else if (z > (e + i0) / 2.0f && z < i0)
    s->timing = 3;
  else if (z > i1 && z < (l + i1) / 2.0f)
    s->timing = 1;
}

void set_shot_timing(GameObject*, BatsmanState* s) {
  const ShotAttributes* const record = shot_record(s->shot_id);
  float k = static_cast<float>(shot_aim(record, s->lofted, s->timing)->KeyFrame);
  if (s->blend_kind == BLEND_SLOW_OVERLAP) k += static_cast<float>(s->blend_frames);
  // 0.02 * 50 is 1, so t equals ticks_to_contact.
  const float t = s->ticks_to_contact * 0.02f * 50.0f;
  const ac* const c = striker_ac();
  const float frame = c != nullptr ? static_cast<float>(c->frame) : 0.0f;
  float speed;
  if (!batting.advance) {
    // The speed spreads the frames left to the key frame over the whole ticks to contact, at least
    // 1. Example: key 30, frame 10 and t 8.6 give 20 / 8 = 2.5.
    speed = (k - frame) / std::max(1.0f, std::trunc(t));
  } else {
    const float first = static_cast<float>(advance_start_frame(batting.shot_dir, s->lofted));
    // After an advance, the stroke covers from its start frame to the key frame plus 14 frames,
    // over t - 2 ticks, capped at SPEED_MAX_ADVANCE.
    speed = std::min((k - first + 14.0f) / std::max(1.0f, t - 2.0f), SPEED_MAX_ADVANCE);
  }
  // The negated test also replaces a NaN speed with SPEED_MIN.
  if (!(speed >= SPEED_MIN)) speed = SPEED_MIN;
  s->motion_speed = s->timing_speed = speed;
  s->ticks_to_contact = t;
}

void clamp_shot_position_adjust(GameObject*, BatsmanState* s) {
  const bool human = theGAME()->side_controllers.batting_controller >= 0;
  // The lateral gap between the ball and the bat is spread over the ticks to contact. The
  // computer's batsman is always limited by the easiest difficulty's maximum.
  const float limit = (human ? current_difficulty() : difficulty_config(0))[DIFF_MAX_POS_ADJUST];
  const float ticks = std::max(s->ticks_to_contact, 1.0f);
  s->pos_adjust = std::clamp((s->ball_at_plane.x - s->bat_point.x) / ticks, -limit, limit);
}

void clamp_shot_trajectory_adjust(GameObject*, BatsmanState* s) {
  const float ticks = std::max(s->ticks_to_contact, 1.0f);
  // The same spreading along z, limited to ±0.25 a tick.
  s->traj_adjust = std::clamp((s->ball_at_plane.z - s->bat_point.z) / ticks, -0.25f, 0.25f);
}

void classify_delivery(GameObject* game, BatsmanState* s) {
  const BallState& ball = game->ball;
  const bool lefty = batsman_is_left_handed(s) != 0;
  D3DXVECTOR4 at(0, 0, 0, 1);
  ball_predict_at_time(&at, &ball, 117.0f);
  // The x of a left-hander is mirrored. The line is 2 between -1.6 and 2.0, 0 to the left of that
  // and 1 to the right.
  float x = at.x * 100.0f * (lefty ? -1.0f : 1.0f);
  batting.ball_line = x > -1.6f && x < 2.0f ? 2 : (x < 0.0f ? 0 : 1);
  const float plane = s->bat_point.z - (batting.advance ? 8.0f : 0.0f);
  at = D3DXVECTOR4(0, 0, 0, 1);
  // The plane lies 8 short of the bat point after an advance. The returned time, times 50, gives
  // ticks_to_contact.
  const float t = ball_predict_at_time(&at, &ball, plane);
  s->ticks_to_contact = t * 50.0f;
  s->ball_at_plane = D3DXVECTOR4(at.x * 100.0f, at.y * 100.0f, at.z * 100.0f, 1.0f);
  x = (s->ball_at_plane.x - GetCObject(INDEX_BATSMAN_1)->position.x) * (lefty ? -1.0f : 1.0f);
  // The offset from the batsman's x, mirrored for a left-hander, is 2 between -0.3 and 6.5, 1
  // below that and 0 above.
  batting.ball_offset = x > -0.3f && x < 6.5f ? 2 : (x < 0.0f ? 1 : 0);
  const float aimed = game->marker.pos.z;
  // The length comes from the marker's z. It is 0 below 40, 1 below 55 and 2 otherwise. Only
  // lengths 0 and 2 raise an event.
  if (aimed < 40.0f) {
    batting.ball_length = 0;
    raise_tick_event(game, {.kind = TICK_BALL_LENGTH, .length = 0});
  } else if (aimed < 55.0f) {
    batting.ball_length = 1;
  } else {
    batting.ball_length = 2;
    raise_tick_event(game, {.kind = TICK_BALL_LENGTH, .length = 2});
  }
}

void sample_contact_point(GameObject*, BatsmanState* s, ShotAttributes* record) {
  ac* const c = striker_ac();
  AnimItem* const item = shot_item();
  if (c == nullptr || item == nullptr || record == nullptr) return;
  AnimItem* const kept = c->current;
  // The current item is swapped for the shot's item so predictPosEval evaluates the shot motion at
  // the key frame of its normal, perfectly timed aim. It is restored afterwards. On a failed
  // prediction bat_point keeps its earlier value.
  c->current = item;
  D3DXVECTOR4 point;
  // The bat's point stays where the contact frame puts it: the delivery is
  // then classified, and the shot timed and steered, against the contact plane.
  if (predictPosEval(GetCObject(INDEX_BATSMAN_1), record->aim[0][2].KeyFrame, &point, POINT_BAT_TIP))
    s->contact_point = s->bat_point = point;
  c->current = kept;
}

float team_strength() {
  const int batting_strength =
      team_ratings(batting_team, g.tmnt_overs == static_cast<int16_t>(OVERS_UNLIMITED))[0];
  // A batting rating of 3 gives 1. Each step adds 0.1, so a rating of 5 gives 1.2.
  return 1.0f + 0.1f * static_cast<float>(batting_strength - 3);
}

float team_rating() {
  const bool unlimited = g.tmnt_overs == static_cast<int16_t>(OVERS_UNLIMITED);
  // The bowling side's rating minus the batting side's. Example: a difference of 4 gives 1.7, and
  // -1 gives 1.
  const int diff = team_ratings(bowling_team, unlimited)[1] - team_ratings(batting_team, unlimited)[0];
  if (diff == 2) return 1.1f;
  if (diff >= 3 && diff <= 5) return 1.7f;
  if (diff == -2) return 0.9f;
  if (diff >= -5 && diff <= -3) return 0.3f;
  return 1.0f;
}

float shot_difficulty(BatsmanState* s) {
  // 0.3 outside a match or without a scorecard.
  if (game_type != GAME_TYPE_MATCH || s->card == nullptr) return 0.3f;
  const DifficultyConfig& d = config();
  const PlayerRecord* const p = card_player(*s->card);
  const float average = static_cast<float>(std::max(batting_average(s), 1));
  // The freshness term falls from 64 to 0 over the first 64 balls faced.
  const float faced = static_cast<float>(std::clamp<int>(64 - s->card->balls_faced, 0, 64));
  const float stroke = s->shot == nullptr ? 0.5f
                                          : d[DIFF_STROKE_DIFF_LEVEL] *
                                                (s->lofted ? s->shot->Difficulty3 : s->shot->Difficulty);
  // The mean of six terms: batting-order class, stroke difficulty, freshness, runs against twice
  // the average (floored at 1), and two flat difficulty levels.
  return (0.25f * static_cast<float>(4 - p->batting_order_class) * d[DIFF_BAT_ORDER_LEVEL] + stroke +
          faced / 64.0f * d[DIFF_BALLS_FACED_LEVEL] +
          static_cast<float>(s->card->runs) / (2.0f * average) * d[DIFF_SCORE_BIAS] + d[DIFF_DIFF_LEVEL] +
          d[DIFF_BAT_RANDOM_LEVEL]) /
         6.0f;
}

float mishit_probability(BatsmanState* s) {
  if (game_type != GAME_TYPE_MATCH || s->card == nullptr) return 0.0f;
  const DifficultyConfig& d = config();
  const PlayerRecord* const p = card_player(*s->card);
  float base = shot_difficulty(s) * d[DIFF_BAT_EDGE_DIFFICULTY];
  if (p->test_bat_average < 60)
    base += static_cast<float>(60 - p->test_bat_average) / 60.0f * d[DIFF_BAT_EDGE_AVERAGE];
  // batting_position is read as a signed byte.
  base += static_cast<float>(static_cast<int8_t>(p->batting_position)) * 0.1f * d[DIFF_BAT_EDGE_ORDER] +
          d[DIFF_BAT_EDGE_BIAS];
  const float stroke = s->shot == nullptr
                           ? 0.5f
                           : d[DIFF_BAT_EDGE_STROKE] * (s->lofted ? s->shot->EdgeProb3 : s->shot->EdgeProb);
  float p_mishit;
  if (g.num_innings == 2) {
    p_mishit = team_rating() * ((stroke + base) * 0.5f / team_strength());
  } else {
    const float faced = static_cast<float>(s->card->balls_faced);
    // The freshness term 0.125 / (faced / 24 + 0.25) is 0.5 at the first ball and 0.1 after 24,
    // before the halving.
    p_mishit = team_rating() * ((0.125f / (faced / 24.0f + 0.25f)) * 0.5f + stroke + base) / team_strength();
    switch (theGAME()->venue.pitch_condition) {
    case 1:
      p_mishit *= 0.9f;
      break;
    case 3:
      p_mishit *= 0.3f;
      break;
    case 4:
      // Pitch condition 4 gives 0.9 against spin in game_inning 3 and 0.3 otherwise.
      p_mishit *= spinner_bowling() && g.game_inning == 3 ? 0.9f : 0.3f;
      break;
    default:
      p_mishit *= 0.6f;
      break;
    }
  }
  if (s->card->reserved_6[0] & 0x80) p_mishit *= 0.125f; // a marked batsman
  return p_mishit;
}
