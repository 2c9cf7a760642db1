// Computer batting: on the first tick after the release the striker chooses
// whether to go over the top or down the pitch, scores the candidate shots of
// the eight playing directions against the delivery, decides whether to play
// and draws the mis-hit; his aggression comes from the run-rate records
// (limited overs) or his score (Tests).  Also the marking of players at the
// innings start, which makes a marked batsman mis-hit eight times less often.
#include "app/game_object.h"
#include "app/services.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>

namespace {

// fit[delivery class][shot code]: line, offset and length alike.
constexpr float SHOT_FIT[3][4] = {
    {1.0f, 0.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.5f, 1.0f}, {0.5f, 0.5f, 1.0f, 1.0f}};

// Side ratings by team index: batting, bowling, a third value, 0.
constexpr uint8_t RATINGS_LIMITED[20][4] = {
    {4, 4, 4, 0}, {1, 1, 2, 0}, {3, 3, 3, 0}, {4, 2, 2, 0}, {0, 0, 2, 0}, {2, 2, 3, 0}, {3, 3, 2, 0},
    {4, 3, 5, 0}, {0, 0, 3, 0}, {2, 1, 2, 0}, {2, 1, 2, 0}, {1, 1, 4, 0}, {5, 5, 3, 0}, {5, 5, 3, 0},
    {5, 5, 3, 0}, {4, 4, 3, 0}, {5, 5, 4, 0}, {5, 5, 3, 0}, {5, 5, 4, 0}, {5, 5, 5, 0},
};
// Same layout as the limited-overs table. Only the first two rows differ: team 0 bats at 5 here
// and team 1 bowls at 0.
constexpr uint8_t RATINGS_UNLIMITED[20][4] = {
    {5, 4, 4, 0}, {1, 0, 2, 0}, {3, 3, 3, 0}, {4, 2, 2, 0}, {0, 0, 2, 0}, {2, 2, 3, 0}, {3, 3, 2, 0},
    {4, 3, 5, 0}, {0, 0, 3, 0}, {2, 1, 2, 0}, {2, 1, 2, 0}, {1, 1, 4, 0}, {5, 5, 3, 0}, {5, 5, 3, 0},
    {5, 5, 3, 0}, {4, 4, 3, 0}, {5, 5, 4, 0}, {5, 5, 3, 0}, {5, 5, 4, 0}, {5, 5, 5, 0},
};

// Both indices are clamped, so class 5 with code -1 reads SHOT_FIT[2][0] = 0.5. The chooser
// subtracts the fit, so a higher fit lowers, and so improves, a shot's score.
float fit(const int delivery_class, const int code) {
  return SHOT_FIT[std::clamp(delivery_class, 0, 2)][std::clamp(code, 0, 3)];
}

// True only for a set overs count that is not unlimited in a two-innings match. Every other case
// takes the Test branches, which are driven by the average ratio.
bool limited_match() {
  return g.tmnt_overs > 0 && g.tmnt_overs != static_cast<int16_t>(OVERS_UNLIMITED) && g.num_innings == 2;
}

// A batsman without a card counts as class 1. The class picks the run-rate row and is compared
// with a shot's Type.
int batsman_class(const BatsmanState* s) {
  return s->card != nullptr ? card_player(*s->card)->batting_style : 1;
}

// Overs and balls of the innings so far, and the innings' runs.
int balls_bowled() {
  // The innings index is clamped to keep the array read in range. The count is six per completed
  // over plus the current over's deliveries, so 12 overs and 3 balls give 75.
  const int innings = std::clamp<int>(g.game_inning, 0, INNINGS_MAX - 1);
  return 6 * g.game_overs[innings] + over_delivery;
}
int innings_runs(const int innings) {
  // An innings still marked as not batted counts as 0 runs, so the chase arithmetic has a number
  // to work with before the second innings.
  const int16_t score = g.game_score[std::clamp(innings, 0, INNINGS_MAX - 1)];
  return score == static_cast<int16_t>(SCORE_NOT_BATTED) ? 0 : score;
}
// Splits the innings into seven phases by integer division, with the overs floored at 1. With 20
// overs, ball 60 gives 420/120 = 3, ball 119 gives 6, and phase 7 comes only when all 120 are
// bowled.
int innings_phase(const int n) {
  const int overs = std::max<int>(g.tmnt_overs, 1);
  return 7 * n / (6 * overs);
}

// The target rate of the limited-overs choice; first innings by the record,
// second by what is needed (at least the record's).
float target_rate(const RunRateConfig& rr, const int phase, const int extra_ball) {
  const int p = std::clamp(phase, 0, RUN_RATE_PHASES - 1);
  const int overs = std::max<int>(g.tmnt_overs, 1);
  const int innings = std::clamp<int>(g.game_inning, 0, INNINGS_MAX - 1);
  // In the chase the needed rate is the runs still required (first score minus second minus 1)
  // over the balls left, floored at 1. Chasing 150 at 120 with 30 balls left gives 29/30 ≈ 0.97,
  // and the record's rate is taken if it is larger.
  if (innings == 1) {
    const int left = 6 * (overs - g.game_overs[innings]) - over_delivery - extra_ball;
    const float needed =
        static_cast<float>(innings_runs(0) - innings_runs(1) - 1) / static_cast<float>(std::max(left, 1));
    return std::max(needed, static_cast<float>(rr.RunRate[p]));
  }
  // In the first innings the record's rate is used as is when extra_ball is set. Otherwise it is
  // scaled by 10 over the overs count, so 20 overs halve it.
  return extra_ball ? static_cast<float>(rr.RunRate[p])
                    : static_cast<float>(rr.RunRate[p]) * 10.0f / static_cast<float>(overs);
}

// Runs scored over the Test batting average, floored at 1. No card gives 0, which falls in the
// lowest band of every Test choice.
float test_ratio(const BatsmanState* s) {
  if (s->card == nullptr) return 0.0f;
  const int average = std::max<int>(card_player(*s->card)->test_bat_average, 1);
  return static_cast<float>(s->card->runs) / static_cast<float>(average);
}
// Grows with balls faced: 0.15 at the first ball, 0.75 after 24, with no upper cap.
float test_form(const BatsmanState* s) {
  return 0.15f + 0.6f * static_cast<float>(s->card != nullptr ? s->card->balls_faced : 0) / 24.0f;
}

} // namespace

// A team index outside 0..19 falls back to row 0. The caller gets a pointer to a four-byte row.
const uint8_t* team_ratings(const int team, const bool unlimited) {
  const int t = team >= 0 && team < 20 ? team : 0;
  return unlimited ? RATINGS_UNLIMITED[t] : RATINGS_LIMITED[t];
}

// Subtracts 1 from vu0_random and caps the result just below 1.0, so a threshold of 1.0 is always
// passed.
float batting_draw() { return std::min(vu0_random() - 1.0f, 0.99999994f); }

// Returns 2, 1 or 0 by comparing one draw with the Def and Mod cut-offs of the run-rate row. That
// row is picked by phase, batsman class and whether the current rate already beats the target.
// From phase 7 on it returns 0 without drawing.
int cpu_aggression(const BatsmanState* s) {
  const int n = balls_bowled();
  const int phase = innings_phase(n);
  if (phase >= 7) return 0;
  const RunRateConfig& rr = run_rate_config(tactics);
  // Runs per over so far. Before the first ball this is 0, which cannot beat a positive target.
  const float current =
      n > 0 ? 6.0f * static_cast<float>(innings_runs(g.game_inning)) / static_cast<float>(n) : 0.0f;
  const int ahead = target_rate(rr, phase, 0) < current ? 1 : 0;
  const StrokeProbRow& q = rr.StrokeProb[run_rate_row(ahead, phase, batsman_class(s))];
  const float u = batting_draw();
  if (u < q.Def) return 2;
  if (u < q.Mod) return 1;
  return 0;
}

// Progress is the innings phase as a fraction. From 6.71 onward, the last few balls, the answer is
// always 1. Before that the Six cut-off of the same kind of run-rate row decides.
int cpu_go_aerial(const BatsmanState* s) {
  const int n = balls_bowled();
  const float progress =
      7.0f * static_cast<float>(n) / (6.0f * static_cast<float>(std::max<int>(g.tmnt_overs, 1)));
  if (progress >= 6.71f) return 1;
  const int phase = std::clamp(static_cast<int>(progress), 0, RUN_RATE_PHASES - 1);
  const RunRateConfig& rr = run_rate_config(tactics);
  // Counting the coming ball (n + 1) avoids dividing by zero on the first ball. Passing extra_ball
  // makes target_rate take that ball off the chase and skip the first innings' 10/overs scaling.
  const float current = 6.0f * static_cast<float>(innings_runs(g.game_inning)) / static_cast<float>(n + 1);
  const int ahead = target_rate(rr, phase, 1) < current ? 1 : 0;
  return batting_draw() < rr.StrokeProb[run_rate_row(ahead, phase, batsman_class(s))].Six ? 1 : 0;
}

// The rate still wanted in this over is the target minus this over's runs, over six times the
// balls left. A target of 6 with 2 runs taken and 4 balls left gives 4/24 ≈ 0.17. After phase 6
// the term is a flat 1.
float cpu_rate_term(const BatsmanState*, const int runs_this_over) {
  const int phase = innings_phase(balls_bowled());
  if (phase > 6) return 1.0f;
  const float target = target_rate(run_rate_config(tactics), phase, 0);
  const int left = 6 - over_delivery;
  return (target - static_cast<float>(runs_this_over)) / (6.0f * static_cast<float>(std::max(left, 1)));
}

// The bands are set by runs over average. Below 1.5 the answer is 0 or 1, above it 1 or 2. Form
// lowers each cut-off as balls are faced: f = 0.15 puts the first band's cut-off at 0.85 × 0.5 +
// 0.1 = 0.525.
int cpu_aggression_test(const BatsmanState* s) {
  const float ratio = test_ratio(s);
  const float f = test_form(s);
  const float u = batting_draw();
  if (ratio < 0.75f) return u >= (1.0f - f) * 0.5f + 0.1f ? 1 : 0;
  if (ratio < 1.5f) return u >= (1.0f - f) * 0.25f + 0.1f ? 1 : 0;
  return u >= (1.0f - f) * 0.5f + 0.1f ? 2 : 1;
}

// Only a batsman past 0.75 of his average goes aerial, and then on one draw in five.
int cpu_go_aerial_test(const BatsmanState* s) {
  if (test_ratio(s) <= 0.75f) return 0;
  return batting_draw() < 0.2f ? 1 : 0;
}

// Uses the same ratio bands as the Test aggression: a third, a half, two thirds.
float cpu_rate_term_test(const BatsmanState* s) {
  const float ratio = test_ratio(s);
  if (ratio < 0.75f) return 1.0f / 3.0f;
  if (ratio < 1.5f) return 0.5f;
  return 2.0f / 3.0f;
}

// Builds a throwaway controller (stance, then the shot, with the striker's mirror bit) and swaps
// it onto the striker so predictPosEval gives the bat tip at the shot's key frame. It then asks
// when the ball reaches that tip's z plane and multiplies the time by 50 for ticks.
void evaluate_shot_candidate(GameObject* game, BatsmanState* s, ShotAttributes* record) {
  CObject* const striker = GetCObject(INDEX_BATSMAN_1);
  CMotion* const stance = cmotion_raw(MOTION_SHOT_FIRST + SHOT_STANCE);
  CMotion* const shot = cmotion_raw(MOTION_SHOT_FIRST + record->shot_id);
  if (motion_frames(stance) < 1 || motion_frames(shot) < 1) return;
  ac temporary{};
  D3DXVECTOR4 at = striker->position;
  at.y = 0.0f;
  D3DXVECTOR4 motion_at;
  world_to_motion(&motion_at, &at);
  const uint32_t flags = 4 | s->mirror;
  if (ac_init(&temporary, 0, &motion_at, 90.0f, stance,
              cmotion_raw(MOTION_SHOT_FIRST + MOTION_SHOT_BAT_OFFSET), flags) != 0)
    return;
  AddAnimationItem(&temporary, shot,
                   cmotion_raw(MOTION_SHOT_FIRST + MOTION_SHOT_BAT_OFFSET + record->shot_id), flags, nullptr);
  // Skips the stance item to find the shot just added. If prediction fails or the item is missing,
  // bat_point keeps its earlier value.
  AnimItem* item = temporary.first->next;
  while (item != nullptr && item->motion != shot) item = item->next;
  if (item != nullptr) {
    temporary.current = item;
    ac* const own = striker->ac;
    // The striker's own controller goes back before the temporary items are freed, so the striker
    // never holds freed items.
    striker->ac = &temporary;
    D3DXVECTOR4 point;
    if (predictPosEval(striker, record->aim[0][2].KeyFrame, &point, POINT_BAT_TIP)) s->bat_point = point;
    striker->ac = own;
  }
  ac_free_items(&temporary);
  D3DXVECTOR4 ball_at(0, 0, 0, 1);
  // On an advance the contact plane is taken 8 less in z than the bat tip.
  const float t =
      ball_predict_at_time(&ball_at, &game->ball, s->bat_point.z - (batting.advance ? 8.0f : 0.0f));
  s->ball_at_plane = ball_at;
  s->ticks_to_contact = t * 50.0f;
}

// Scores up to two candidates of one direction, or one on an advance, and stores each score on its
// record. Lower is better: fit and closeness terms are subtracted, each weighted by the difficulty
// config. The direction's best is compared with batting.best_cpu_shot across directions.
void cpu_choose_shot(GameObject* game, BatsmanState* s, ShotTableEntry* e, const int runs_this_over) {
  const bool limited = limited_match();
  const int aggression = limited ? cpu_aggression(s) : cpu_aggression_test(s);
  const float rate = limited ? cpu_rate_term(s, runs_this_over) : cpu_rate_term_test(s);
  const int kind = game->bowler.kind;
  // One bit per bowler kind, tested against a record's BowlerTypes mask. Superfast shares the fast
  // bit, and any other kind uses 8.
  const int kind_bit = kind == BOWL_FAST || kind == BOWL_SUPERFAST ? 1
                       : kind == BOWL_LEG_SPIN                     ? 2
                       : kind == BOWL_OFF_SPIN                     ? 4
                                                                   : 8;
  const DifficultyConfig& d = current_difficulty();
  const int candidates = std::min(e->count, batting.advance ? 1 : 2);
  ShotAttributes* winner = nullptr;
  float winner_score = 0.0f;
  // evaluate_shot_candidate overwrites bat_point for each candidate, so the value is saved here
  // and restored after the loop.
  const D3DXVECTOR4 kept_bat = s->bat_point;
  for (int k = 0; k < candidates; ++k) {
    ShotAttributes* const record = e->records[k];
    if (!(record->BowlerTypes & kind_bit)) continue;
    evaluate_shot_candidate(game, s, record);
    const float dx = s->ball_at_plane.x * 100.0f - s->bat_point.x;
    const float dy = s->ball_at_plane.y * 100.0f - s->bat_point.y;
    // The ball is scaled by 100 to match the bat point. The closeness terms shrink as the offset
    // grows: dy = 0 subtracts 2.5 times its weight, dy = 5 nothing, and larger offsets add to the
    // score.
    float score = -fit(batting.ball_line, record->BallStumps) * d[DIFF_CPU_BALL_STUMP] -
                  fit(batting.ball_offset, record->BallBatsman) * d[DIFF_CPU_BALL_BATSMAN] -
                  fit(batting.ball_length, record->BallLength) * d[DIFF_CPU_BALL_LENGTH] -
                  (5.0f - std::fabs(dy)) * 0.5f * d[DIFF_CPU_CONTACT_VERT] -
                  (10.0f - std::fabs(dx)) * 0.2f * d[DIFF_CPU_CONTACT_HORZ] +
                  (vu0_random() - 1.0f) * d[DIFF_CPU_RANDOM];
    // In matches the score is also penalised for a Type far from the batsman's class and from the
    // requested aggression, for hard shots, and for rewards short of the rate term. The lofted
    // table reads Difficulty3 and Reward3.
    if (game_type == GAME_TYPE_MATCH) {
      const bool lofted = batting.shot_table == batting.tables[1];
      score -=
          std::fabs(static_cast<float>(batsman_class(s) - record->Type)) * 0.5f * d[DIFF_CPU_BATSMAN_TYPE];
      score -= (1.0f - (lofted ? record->Difficulty3 : record->Difficulty)) * d[DIFF_CPU_DIFFICULTY];
      score -= 2.0f * std::fabs(static_cast<float>(aggression - record->Type)) * d[DIFF_CPU_REQUEST];
      score -= 2.0f * (1.0f - (rate - (lofted ? record->Reward3 : record->Reward))) * d[DIFF_CPU_REWARD];
    }
    record->cpu_score = score;
    // The strict comparison keeps the earlier of two equal scores.
    if (winner == nullptr || score < winner_score) {
      winner = record;
      winner_score = score;
    }
  }
  s->bat_point = kept_bat;
  e->best = winner;
  e->best_score = winner_score;
  // The overall best is replaced only when strictly better, so the earliest direction wins ties.
  if (winner != nullptr &&
      (batting.best_cpu_shot == nullptr || winner_score < batting.best_cpu_shot->cpu_score))
    batting.best_cpu_shot = winner;
}

// The more runs a Test batsman has, the smaller this factor. That lowers the cut-off in
// cpu_will_play and makes leaving less likely; 60 runs gives 0.6.
float cpu_leave_weight(const int runs) {
  return runs < 21     ? 1.0f
         : runs <= 30  ? 0.9f
         : runs <= 40  ? 0.8f
         : runs <= 50  ? 0.7f
         : runs <= 75  ? 0.6f
         : runs <= 100 ? 0.4f
                       : 0.2f;
}

// A marked batsman only mistimes, late (timing 1) or early (timing 3). In unlimited matches t is
// added to each cut-off, so a higher t widens the edge band and narrows the early one. Limited
// matches use fixed bands: edge below 0.15, miss below 0.5, late below 0.8.
CpuMishit cpu_mishit(const float u, const bool marked, const bool unlimited, const bool spinner, float t) {
  if (marked) return u < 0.5f ? CpuMishit{SHOT_LATE, 1} : CpuMishit{SHOT_EARLY, 3};
  if (unlimited) {
    if (t == 1.7f) t = 0.2f;
    const float edge = spinner ? 0.15f : 0.2f, pad = spinner ? 0.3f : 0.25f, miss = spinner ? 0.4f : 0.35f;
    if (u < t + edge) return {SHOT_EDGE, 2};
    if (u < t + pad) return {SHOT_BAT_PAD, 2};
    if (u < t + miss) return {SHOT_MISS, 2};
    return u < t + 0.7f ? CpuMishit{SHOT_LATE, 1} : CpuMishit{SHOT_EARLY, 3};
  }
  if (u < 0.15f) return {SHOT_EDGE, 2};
  if (u < 0.5f) return {SHOT_MISS, 2};
  return u < 0.8f ? CpuMishit{SHOT_LATE, 1} : CpuMishit{SHOT_EARLY, 3};
}

// Returns 1 to play and 0 to leave. An advance always plays, and a limited match leaves only
// wides. In Tests a line-1 ball or a hook is left when the draw falls below f times a class
// cut-off; 60 runs and class 2 leave below 0.6 × 0.9 = 0.54. Classes outside 0..2 always play.
int cpu_will_play(GameObject*, BatsmanState* s) {
  if (batting.advance) return 1;
  if (limited_match()) return ball_wide ? 0 : 1;
  const int runs = s->card != nullptr ? s->card->runs : 0;
  const float f = cpu_leave_weight(runs);
  const int cls = batsman_class(s);
  const float u = batting_draw();
  if (batting.ball_line == 1) {
    if (cls < 0 || cls > 2) return 1;
    static constexpr float OFF[3] = {0.6f, 0.75f, 0.9f};
    return u >= f * OFF[cls] ? 1 : 0;
  }
  const int id = batting.best_cpu_shot != nullptr ? batting.best_cpu_shot->shot_id : -1;
  if (id != SHOT_HOOK && id != SHOT_HOOK6) return 1;
  if (cls < 0 || cls > 2) return 1;
  static constexpr float HOOK[3] = {0.5f, 0.65f, 0.9f};
  return u >= f * HOOK[cls] ? 1 : 0;
}

// Line class 1 leaves, half the time with SHOT_BLEAVE. Length class 0 ducks, or sways half the
// time when the offset class is 2. Anything else is a plain leave, and shot_foot is set on each
// path.
int cpu_no_shot() {
  if (batting.ball_line == 1) {
    batting.shot_foot = 0;
    return batting_draw() < 0.5f ? SHOT_BLEAVE : SHOT_LEAVE;
  }
  if (batting.ball_length == 0) {
    batting.shot_foot = 1;
    if (batting.ball_offset != 2) return SHOT_DUCK;
    return batting_draw() < 0.5f ? SHOT_SWAY : SHOT_DUCK;
  }
  batting.shot_foot = 0;
  return SHOT_LEAVE;
}

// Runs one computer stroke. It chooses aerial or advance, scores every direction, decides whether
// to play and draws any mis-hit. It then queues the motion and, when playing, runs pose, contact
// sampling, a second classification, timing and the clamps in that order.
void cpu_choose_and_start_shot(GameObject* game, BatsmanState* s) {
  s->lofted = 0;
  batting.shot_table = batting.tables[0];
  const bool spinner = game->bowler.kind == BOWL_LEG_SPIN || game->bowler.kind == BOWL_OFF_SPIN;
  const int go = limited_match() ? cpu_go_aerial(s) : cpu_go_aerial_test(s);
  if (go) {
    // A spinner gives a 1 in 8 chance to advance instead of lofting. An advance limits each
    // direction to one candidate and always plays.
    if (batting_draw() < 0.125f && spinner) {
      batting.advance = 1;
    } else {
      batting.shot_table = batting.tables[1];
      s->lofted = 1;
    }
  }
  if (batting.shot_table == nullptr) return;
  batting.best_cpu_shot = nullptr;
  s->shot = nullptr;
  classify_delivery(game, s);
  // The direction of the chosen stroke, as a person's stroke records it: an
  // advance starts that stroke's motion at its own direction's frame, not at
  // the frame of whatever stroke was started last (another ball, or match).
  batting.shot_dir = SHOT_DIR_LEAVE;
  // Directions are tried in index order. shot_dir ends as the last direction that strictly
  // improved the best shot.
  for (int d = 0; d < SHOT_DIR_LEAVE; ++d) {
    ShotTableEntry& e = batting.shot_table->entry[d];
    if (e.count < 1) continue;
    const ShotAttributes* const before = batting.best_cpu_shot;
    cpu_choose_shot(game, s, &e, s->over_runs);
    if (batting.best_cpu_shot != before) batting.shot_dir = d;
  }
  s->shot = batting.best_cpu_shot;
  // If no candidate passes the bowler mask in any direction, there is no shot and the batsman
  // leaves.
  const int play = s->shot != nullptr && cpu_will_play(game, s);
  int shot_id;
  if (play) {
    batting.cpu_timing = 2;
    s->can_meet = 1;
    s->outcome = SHOT_CLEAN;
    s->shot_id = s->shot->shot_id;
    s->mishit_chance = mishit_probability(s);
    // One draw decides whether a mis-hit happens and a second picks which one. Bit 0x80 of
    // reserved_6[0] is the mark set at the innings start.
    if (batting_draw() < s->mishit_chance) {
      const float u = batting_draw();
      const bool marked = s->card != nullptr && (s->card->reserved_6[0] & 0x80);
      const CpuMishit m = cpu_mishit(u, marked, !limited_match(), spinner, team_rating());
      s->outcome = m.outcome;
      batting.cpu_timing = m.timing;
    }
    const int id = s->shot_id;
    // At skill levels 0 and 3 the three defensive shots are always clean and on time, overriding
    // any mis-hit drawn.
    if ((skill_level == 0 || skill_level == 3) &&
        (id == SHOT_BDEF || id == SHOT_BDEFSPIN || id == SHOT_FDEF)) {
      batting.cpu_timing = 2;
      s->outcome = SHOT_CLEAN;
    }
    s->timing = batting.cpu_timing;
    shot_id = id;
  } else {
    shot_id = cpu_no_shot();
    s->shot_id = shot_id;
  }
  GetCObject(INDEX_BATSMAN_1)->scene_motion = MOTION_SHOT_FIRST;
  queue_shot_motion(game, s, shot_id);
  ac* const c = GetCObject(INDEX_BATSMAN_1)->ac;
  if (play) {
    // The blend is looked up from MOTION_SHOT_FIRST to this shot's motion. When no entry is found,
    // mode and frames are 0.
    const MBCFG* const blend = mbcfg_find(game->engine.mbcfg, MOTION_SHOT_FIRST, MOTION_SHOT_FIRST + shot_id);
    s->blend_shot = shot_id;
    s->blend_kind = blend != nullptr ? blend->mode : 0;
    s->blend_frames = blend != nullptr ? blend->frames : 0;
    ac_set_state(c, AC_PLAY);
    striker_pose_and_advance(game);
    sample_contact_point(game, s, s->shot);
    classify_delivery(game, s);
    set_shot_timing(game, s);
    clamp_shot_position_adjust(game, s);
    clamp_shot_trajectory_adjust(game, s);
    ac_set_sampling(c, SAMPLE_INTERPOLATE);
    ac_set_speed(c, s->motion_speed);
  } else {
    ac_set_state(c, AC_PLAY);
    s->pos_adjust = s->traj_adjust = 0.0f;
  }
  s->state = BAT_SHOT;
}

namespace {
// Clears both reserved bytes of every row, then sets bit 0x80 on n distinct rows, with n drawn in
// lo..hi. Candidates average at least 25; if fewer than hi qualify, every row is eligible. A
// picked slot is overwritten by the last candidate, so no row is marked twice. A null card is left
// untouched.
template <typename Entry> void mark_entries(Entry* card, const int lo, const int hi) {
  if (card == nullptr) return;
  const int n = static_cast<int>(batting_draw() * static_cast<float>(hi - lo + 1) + static_cast<float>(lo));
  int candidates[CARD_ROWS];
  int count = 0;
  for (int i = 0; i < CARD_ROWS; ++i) {
    card[i].reserved_6[0] = 0;
    card[i].reserved_6[1] = 0;
    if (card_player(card[i])->test_bat_average >= 25) candidates[count++] = i;
  }
  if (count < hi) {
    count = CARD_ROWS;
    for (int i = 0; i < CARD_ROWS; ++i) candidates[i] = i;
  }
  for (int k = 0; k < n && count > 0; ++k) {
    const int pick = std::min(static_cast<int>(batting_draw() * static_cast<float>(count)), count - 1);
    card[candidates[pick]].reserved_6[0] |= 0x80;
    candidates[pick] = candidates[--count];
  }
}
} // namespace

void mark_players_of_side(BattingCardEntry* card, const int lo, const int hi) { mark_entries(card, lo, hi); }

// Pitch condition 1 marks 0 or 1 players, conditions 3 and 4 mark 1 to 3, and any other marks 0 to
// 2.
void mark_random_players() {
  int lo = 0, hi = 2;
  switch (theGAME()->venue.pitch_condition) {
  case 1:
    hi = 1;
    break;
  case 3:
  case 4:
    lo = 1;
    hi = 3;
    break;
  default:
    break;
  }
  mark_players_of_side(current_batting_card, lo, hi);
  mark_entries(current_bowling_card, lo, hi); // marked too, though only batting marks are read
}
