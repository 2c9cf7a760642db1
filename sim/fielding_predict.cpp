// The hit ball's predicted path, the reach of a fielder, and the choice of
// who goes for the ball.
#include "app/trace.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "sim/bowler_record.h"
#include "sim/internal/fielding_internal.h"
#include "sim/sim.h"

#include <cstdio>
#include <cstring>

using namespace fielding_detail;

namespace {

// Sentinel distance for an entry with no measured distance yet, or one excluded because it takes
// the ball at the stumps; being larger than any real ground distance, it never wins nearest_entry.
constexpr float FAR_AWAY = 100000.0f;
// Index of the last path slot; the search loops stop here, and path_at clamps every tick into the
// range 0 to LAST_TICK.
constexpr int LAST_TICK = FIELD_PATH_TICKS - 1;

// One row per candidate in FieldTheBall's table: current is the ground distance to the ball at the
// tick being searched, nearest is the smallest seen so far, and reach_tick stays -1 until he can
// reach the ball at the point nearest to him.
struct Candidate {
  float current;
  float nearest;
  int reach_tick;
  D3DXVECTOR4 reach_point;
  int object;
};

// Strict comparison keeps the earliest of equal entries; when every entry is FAR_AWAY, index 0
// comes back.
int nearest_entry(const Candidate* entries, const int count) {
  int best = 0;
  float smallest = FAR_AWAY;
  for (int i = 0; i < count; ++i)
    if (entries[i].current < smallest) {
      smallest = entries[i].current;
      best = i;
    }
  return best;
}

// The bowler uses the game's live bowler card when there is one, else his placement card; no card
// at all gives rating 0, which AgilityFactor turns into 1.0.
int agility_of(const int object) {
  const FieldPlacement* const placement = GetFieldPlacement(object);
  const BowlingCardEntry* const card =
      object == INDEX_BOWLER && theGAME()->bowler.card != nullptr ? theGAME()->bowler.card : placement->card;
  return card != nullptr ? card_player(*card)->agility : 0;
}

bool behind(const int turn) { return turn == TURN_BEHIND_MIRRORED || turn == TURN_BEHIND; }

float ground_speed(const BallState& b) { return std::sqrt(b.vel.x * b.vel.x + b.vel.z * b.vel.z); }

// Out-of-range ticks read the end slots, so path_at(-3) is path[0] and path_at(LAST_TICK + 1) is
// the last slot.
const D3DXVECTOR4& path_at(const int t) { return fs().path[std::clamp(t, 0, LAST_TICK)]; }

} // namespace

// Returns -1 for a height no fielder can take at that time. Under 8 ticks, only heights above 5
// and up to 9 count, and they give 5. Past 20 ticks the reach grows by 2.25 a tick: for 30 ticks
// at height 12 it is 20 + 10 * 2.25 = 42.5.
float FielderReachDistance(const int ticks, const float height) {
  float reach;
  if (ticks < 8) {
    if (height > 9.0f || height <= 5.0f) return -1.0f;
    reach = 5.0f;
  } else if (height <= 9.0f) {
    reach = 25.0f;
  } else if (height <= 13.0f) {
    reach = 20.0f;
  } else if (height <= 21.0f) {
    reach = 15.0f;
  } else if (height <= 25.0f) {
    reach = 10.0f;
  } else {
    return -1.0f;
  }
  if (ticks > 20) reach += static_cast<float>(ticks - 20) * 2.25f;
  return reach;
}

float AgilityFactor(const int rating) {
  switch (rating) {
  case 0:
    return 1.0f;
  case 1:
    return 0.95f;
  case 2:
    return 0.9f;
  case 3:
    return 0.85f;
  default:
    trace("ERROR(bad pPlayerAttr->stats->agility)\n");
    return 0.5f;
  }
}

// A -1 reach stays negative after scaling, so the distance test always fails for it. For rating 1
// under manual fielding, 10 ticks and height 7, the reach is 25 * 0.95 * 1.05, about 24.94.
int CanReachInTime(const int object, const D3DXVECTOR4* const point, const int ticks) {
  if (ticks > FIELDING_HORIZON_TICKS) return 0;
  float factor = AgilityFactor(agility_of(object));
  if (fs().manual) factor *= 1.05f;
  const float reach = FielderReachDistance(ticks, point->y) * factor;
  return ground_distance(object_position(object), *point) < reach ? 1 : 0;
}

// Marks who receives at the stumps, so FieldTheBall leaves him out of the chase. For the bowler,
// the ball must no longer be catchable, from a non-spinner, without manual fielding. The keeper
// always counts against pace, and against spin only when the point lies close behind (|x| under
// 10, z under 117), is wide (|x| over 30), or fielding is manual. The third argument is ignored.
int CanReceiveAtStumps(const int object, const D3DXVECTOR4* const point, int) {
  const GameObject* const game = theGAME();
  const FieldingState& f = fs();
  const bool spin = spinner(game->bowler.kind);
  if (object == INDEX_BOWLER && f.catchable == 0 && !spin && !f.manual) return 1;
  if (object == INDEX_KEEPER) {
    if (!spin) return 1;
    if ((std::fabs(point->x) < 10.0f && point->z < 117.0f) || f.manual || std::fabs(point->x) > 30.0f)
      return 1;
  }
  if (object == game->keeper.edge_taker || object == ctl().reacting_fielder) return 1;
  return 0;
}

// Prediction is incremental: it goes on from last_predicted_tick + 1, so a call for a tick already
// predicted does nothing and returns 0. The result is what the last ball_update returned.
int PredictBallPath(BallState* const ghost, int tick) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  tick = std::min(tick, LAST_TICK);
  int result = 0;
  for (int t = m.last_predicted_tick + 1; t <= tick; ++t) {
    m.last_predicted_tick = t;
    f.lookahead = 1;
    if (f.boundary_reached == 0) {
      result = ball_update(ghost, BALL_TICK_DT);
      // Path slots are the ghost position times 100 with w set to 1.
      f.path[t] = D3DXVECTOR4(ghost->pos.x * 100.0f, ghost->pos.y * 100.0f, ghost->pos.z * 100.0f, 1.0f);
      // The first tick the boundary is seen is recorded; after that the ball is no longer stepped,
      // and each later slot repeats the one before.
      if (f.boundary_reached == 1 && f.boundary_tick < 1) f.boundary_tick = t;
    } else {
      f.path[t] =
          t > 0 ? f.path[t - 1]
                : D3DXVECTOR4(ghost->pos.x * 100.0f, ghost->pos.y * 100.0f, ghost->pos.z * 100.0f, 1.0f);
    }
    f.lookahead = 0;
  }
  return result;
}

// Runs on a copy, so the ghost and the stored path stay untouched. Unlike the path, the output's w
// is also scaled by 100.
void PredictBallPosition(D3DXVECTOR4* const out, const BallState* const ball, const int ticks) {
  FieldingState& f = fs();
  BallState copy;
  std::memcpy(&copy, ball, sizeof copy);
  const uint8_t was = f.lookahead;
  const int32_t boundary = f.boundary_reached;
  f.lookahead = 1;
  for (int i = 0; i < std::min(ticks, LAST_TICK); ++i) ball_update(&copy, BALL_TICK_DT);
  f.lookahead = was;
  f.boundary_reached = boundary; // a look-ahead does not decide the plan's boundary
  *out = D3DXVECTOR4(copy.pos.x * 100.0f, copy.pos.y * 100.0f, copy.pos.z * 100.0f, copy.pos.w * 100.0f);
}

// A runaway live ball, over 5000 from the origin or faster than 100, is reset in both the live
// ball and the ghost, so the prediction starts from the same sane state.
void SanitizeBall() {
  BallState& live = theGAME()->ball;
  BallState& ghost = mod().ghost;
  const D3DXVECTOR4& p = live.pos;
  if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) > 5000.0f) {
    live.pos = ghost.pos = D3DXVECTOR4(0, 0, 0, 1);
  }
  const D3DXVECTOR4& v = live.vel;
  if (std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > 100.0f) live.vel = ghost.vel = D3DXVECTOR4(1, 1, 1, 1);
}

// Only fielders and the keeper count. Class 0 comes from setting ids 23 to 29, or 29 in the
// fallback field.
int IsFielderFree(const int object) {
  if (object < INDEX_FIELDER_FIRST || object > INDEX_KEEPER) return 0;
  return GetFieldPlacement(object)->position_class == 0 ? 1 : 0;
}

// The angle from the fielder's facing to the ball is wrapped. Within 2.094395 radians either side
// he keeps still; beyond that he plays the watch motion, mirrored when the angle is negative, and
// then idles turned 180.
void WatchBallTurn(const int object, const D3DXVECTOR4* const point) {
  const D3DXVECTOR4& p = object_position(object);
  const float heading = FacingHeading(object);
  const float a = wrap_radians(-std::atan2(point->z - p.z, point->x - p.x) - heading);
  if (std::fabs(a) <= 2.094395f) return;
  StartPlayerMotionAt(object, nullptr, -heading * DEG, KM_KEEPER_WATCH_BALL,
                      a < -2.094395f ? ANIM_MIRROR + ANIM_PLAY : ANIM_PLAY);
  QueuePlayerMotionTurned(object, FM_IDLE_STAND, 180.0f, ANIM_LOOP);
}

void FielderReachBall() {
  FieldingState& f = fs();
  // The action gets the ticks left from now, not from the hit.
  StartFieldingAction(f.chosen_object, 0.0f, &f.target_point, f.intercept_tick - f.ticks_since_hit);
  if (f.four || f.six) {
    f.gather_point = path_at(mod().last_predicted_tick);
    f.phase = FIELDING_PHASE_IN_FIELD;
  }
}

void FieldTheBall() {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingModule& m = mod();
  // Nine fielders plus the bowler in the last slot; the keeper is never a candidate here.
  Candidate table[10];
  for (int i = 0; i < 10; ++i) {
    table[i] = Candidate{FAR_AWAY, FAR_AWAY, -1, D3DXVECTOR4(0, 0, 0, 1),
                         i < 9 ? INDEX_FIELDER_FIRST + i : INDEX_BOWLER};
  }
  if (!game->ball.pitched) game->ball.pitched = 1;
  // The ghost restarts from the live ball; this relies on last_predicted_tick having been reset,
  // which InitFielding does, so the path is filled from tick 0.
  std::memcpy(&m.ghost, &game->ball, sizeof m.ghost);
  f.catchable =
      delivery_phase == DELIVERY_PHASE_PAST_STRIKER || delivery_phase == DELIVERY_PHASE_SETTLED ? 0 : 1;
  bool chosen = false;
  bool found_any = false;
  D3DXVECTOR4 meeting(0, 0, 0, 1);
  float previous_d = FAR_AWAY;
  float last_d = 0.0f;
  int refinements = 0;
  bool meeting_set = false; // told once, after the search
  int t = 0;
  for (; t <= LAST_TICK; ++t) {
    SanitizeBall();
    const int r = PredictBallPath(&m.ghost, t);
    bool stop = false;
    // Before anyone is chosen, a catch event only marks the ball as no longer catchable and
    // records correction_tick. Once chosen, it ends the search, stepping back two ticks when ghost
    // state bit 2 is set.
    if (r == 1 && f.catchable == 1) {
      if (chosen) {
        if (m.ghost.state & 2) t = std::max(0, t - 2);
        stop = true;
      } else {
        f.catchable = 0;
        m.correction_tick = t;
      }
    }
    if (!stop && f.boundary_reached) {
      // The first boundary scores a six while the ball is still catchable, else a four; the
      // reported distance is the nearest fielder's from the last tick searched.
      if (!f.four && !f.six) (f.catchable ? f.six : f.four) = 1;
      const float distance = table[nearest_entry(table, 10)].current;
      raise_tick_event(game, {.kind = TICK_BOUNDARY_DISTANCE, .distance = distance});
      trace("SOUND:  Setting distance_between_fielder_and_ball_at_boundary to %f\n", distance);
      stop = true;
    }
    if (stop) break;
    const D3DXVECTOR4& point = path_at(t);
    if (!chosen) {
      bool found = false;
      for (Candidate& c : table) {
        if (CanReceiveAtStumps(c.object, &point, t)) {
          c.current = FAR_AWAY;
          continue;
        }
        c.current = ground_distance(object_position(c.object), point);
        c.nearest = std::min(c.nearest, c.current);
        const bool reach = CanReachInTime(c.object, &point, t) != 0;
        // At the last tick a meeting point is set even with nobody in reach, so the search always
        // ends with a point.
        if (reach || t == LAST_TICK) {
          meeting = point;
          SetFieldingFrameBudget(t);
          meeting_set = true;
          found = true;
          // His own reach point is kept only where the ball is at, or within 0.01 of, its closest
          // approach to him so far.
          if (reach && c.current < c.nearest + 0.01f) {
            c.reach_tick = t;
            c.reach_point = point;
          }
        }
      }
      if (!found) continue;
      found_any = true;
      // The chosen fielder is the nearest at this tick, not necessarily one who can reach.
      SetChosenFielder(table[nearest_entry(table, 10)].object);
      chosen = true;
    }
    // Refinement: move the meeting on while the ball keeps coming to him.
    const float d = ground_distance(object_position(f.chosen_object), point);
    last_d = d;
    // Refinement stops when the ball starts moving away, after six moves, when it turns behind
    // him, when a catchable ball sinks below 15, or at the boundary. A catchable ball already
    // below 4 pulls the meeting back one tick.
    if (d > previous_d || refinements > 5 || behind(FielderTurnCode(f.chosen_object, &point)) ||
        (f.catchable == 1 && point.y < 15.0f) || f.boundary_reached) {
      if (f.catchable == 1 && point.y < 4.0f && t > 0) {
        f.intercept_tick = t - 1;
        meeting = path_at(t - 1);
      }
      break;
    }
    meeting = point;
    f.intercept_tick = t;
    meeting_set = true;
    previous_d = d;
    ++refinements;
  }
  if (meeting_set) raise_tick_event(game, TICK_FIELDER_CHOSEN);
  // A search that ran out leaves t at LAST_TICK + 1.
  t = std::min(t, LAST_TICK);
  if (found_any) {
    const D3DXVECTOR4& point = path_at(t);
    // In easy reach means he would still get there five ticks sooner.
    m.in_easy_reach = CanReachInTime(f.chosen_object, &point, t - 5);
  }
  m.ghost_speed = ground_speed(m.ghost);
  const bool boundary = f.four || f.six;
  // With a boundary, or with no reachable point, the nearest fielder by the last measured
  // distances takes over.
  if (boundary || !found_any) SetChosenFielder(table[nearest_entry(table, 10)].object);
  if (!f.manual) {
    // Every other fielder who could reach goes for his own closest point; those left who are not
    // free and stand within 400 of the centre but outside the inner box turn to watch.
    for (const Candidate& c : table)
      if (c.reach_tick >= 0 && c.object != f.chosen_object)
        StartFielderDiveOrChase(c.object, &c.reach_point, c.reach_tick);
    for (const Candidate& c : table) {
      if (c.reach_tick >= 0 || c.object == f.chosen_object || c.object == INDEX_BOWLER) continue;
      if (IsFielderFree(c.object)) continue;
      const D3DXVECTOR4& p = object_position(c.object);
      const bool near = std::sqrt(p.x * p.x + p.z * p.z) < 400.0f;
      const bool outside_box = p.z >= 117.0f || p.z <= -117.0f || p.x >= 100.0f || p.x <= -100.0f;
      if (near && outside_box) WatchBallTurn(c.object, &path_at(t));
    }
  }
  const bool spin = spinner(game->bowler.kind);
  if (boundary) {
    f.gather_point = path_at(t);
    f.target_point = path_at(t);
    if (!f.manual)
      StartFielderChase(f.chosen_object, &path_at(t), f.boundary_tick, 1);
    else if (!spin)
      SendKeeperToStumps();
    // A boundary beats the field unless fielding is manual.
    f.phase = f.manual ? FIELDING_PHASE_IN_FIELD : FIELDING_PHASE_BEATS_FIELD;
  } else {
    f.phase = FIELDING_PHASE_IN_FIELD;
    f.target_point = meeting;
    if (!f.manual) {
      StartFieldingAction(f.chosen_object, last_d, &f.target_point, f.intercept_tick);
      if (m.throw_pending) ChooseThrowEnd();
    } else {
      f.throw_end = 0;
      f.gather_point = f.target_point;
      if (f.chosen_object != INDEX_BOWLER) SendBowlerToStumps();
    }
    if (f.phase != FIELDING_PHASE_DEAD && f.chosen_object != INDEX_KEEPER) {
      controller_speed(INDEX_KEEPER, 1.0f, SAMPLE_INTERPOLATE);
      if (!spin) SendKeeperToStumps();
    }
  }
  FieldingControl& c = ctl();
  // The return time counts from the catch tick plus 15 for a catchable ball, from release (or
  // intercept plus 8 in manual) for a ground ball, and from the boundary tick plus 20 for a
  // boundary.
  if (!boundary) {
    if (f.catchable == 1)
      c.return_tick = ThrowTicksToEnd(&f.target_point, f.chosen_object, f.intercept_tick) + 15;
    else
      c.return_tick =
          ThrowTicksToEnd(&f.target_point, f.chosen_object, f.manual ? f.intercept_tick + 8 : f.release_tick);
  } else {
    c.return_tick = ThrowTicksToEnd(&f.target_point, f.chosen_object, f.boundary_tick) + 20;
  }
}

// Runs the same search for one given fielder from from_tick. Reach is measured in ticks since the
// hit, and the boundary only marks four or six and stops, without choosing anyone.
void SelectChasingFielder(const int object, const int from_tick) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  bool found = false;
  float previous_d = FAR_AWAY;
  int refinements = 0;
  D3DXVECTOR4 meeting(0, 0, 0, 1);
  int t = std::max(from_tick, 0);
  for (; t <= LAST_TICK; ++t) {
    const int r = PredictBallPath(&m.ghost, t);
    if (r == 1 && f.catchable == 1) {
      if (!found) {
        f.catchable = 0;
      } else {
        if (m.ghost.state & 2) t = std::max(from_tick, t - 2);
        break;
      }
    }
    if (f.boundary_reached && !f.four && !f.six) {
      (f.catchable ? f.six : f.four) = 1;
      break;
    }
    const D3DXVECTOR4& point = path_at(t);
    if (!found) {
      if (CanReachInTime(object, &point, t - f.ticks_since_hit) || t == LAST_TICK) {
        found = true;
        meeting = point;
        SetFieldingFrameBudget(t);
      } else {
        continue;
      }
    }
    const float d = ground_distance(object_position(object), point);
    if (d > previous_d || refinements > 5 || behind(FielderTurnCode(object, &point)) ||
        (f.catchable == 1 && point.y < 15.0f))
      break;
    meeting = point;
    SetFieldingFrameBudget(t);
    previous_d = d;
    ++refinements;
  }
  t = std::min(t, LAST_TICK);
  m.ghost_speed = ground_speed(m.ghost);
  if (found) {
    m.in_easy_reach = CanReachInTime(object, &path_at(t), t - f.ticks_since_hit - 5);
    f.target_point = meeting;
  } else {
    // A boundary never predicted leaves the tick at -1: the last predicted point stands in.
    f.target_point = path_at(f.boundary_tick >= 0 ? f.boundary_tick : m.last_predicted_tick);
    // Without a meeting, he gets 70 ticks past the last predicted one, capped at the horizon.
    f.intercept_tick = std::min(m.last_predicted_tick + 70, FIELDING_HORIZON_TICKS);
  }
}

// Walks forward tick by tick, extending the path as it goes, and returns the lowest-numbered
// fielder able to reach at the earliest tick. It returns excluded when nobody can reach, or when
// the horizon has passed.
int FindInterceptingFielder(const int excluded) {
  FieldingState& f = fs();
  if (f.ticks_since_hit >= FIELDING_HORIZON_TICKS) return excluded;
  for (int t = std::max(f.ticks_since_hit, 0); t < FIELDING_HORIZON_TICKS; ++t) {
    PredictBallPath(&mod().ghost, t);
    for (int object = INDEX_FIELDER_FIRST; object <= INDEX_FIELDER_LAST; ++object)
      if (object != excluded && CanReachInTime(object, &path_at(t), t - f.ticks_since_hit)) return object;
  }
  return excluded;
}
