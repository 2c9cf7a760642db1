/*
 * Maps the players on the field to commentary name ids and places the ball on the ground for the
 * commentary, reading the current innings, the striker, non-striker and bowler pointers, and the
 * commentary ball facts. Every id goes through player_sound_id with a batting or bowling team
 * index taken from the current innings. Placement-based ids reduce a field slot to a squad index
 * through placement_squad. Field regions and the infield tests run point-in-polygon checks against
 * fixed outlines. The run rates read the tournament overs and the per-innings score and overs.
 */
#include "sound/player_sound_ids.h"

#include "app/game_object.h"
#include "app/vector_math.h"
#include "commentary/ball_facts.h"
#include "match/game_state.h"
#include "match/results.h"
#include "match/teams.h"
#include "sound/sound.h"

namespace {
constexpr int KEEPER_SLOT = 9;

// An innings number outside 0..3 counts as innings 0, so a value of 5 reads the first innings'
// teams rather than indexing past them.
int innings_now() { return g.game_inning < 0 || g.game_inning > 3 ? 0 : g.game_inning; }
int batting_team_index() { return bat_teamnum(innings_now()); }
int bowling_team_index() { return bowl_teamnum(innings_now()); }

// The squad index of a field placement; slots outside 0..10 read as the keeper's.
int placement_squad(const int slot) {
  // For example, slot -1 becomes KEEPER_SLOT, so an unset fielding slot names the keeper.
  const int s = slot >= 0 && slot < COMMENTARY_PLACEMENTS ? slot : KEEPER_SLOT;
  // The % 20 keeps the squad index below 20, so the id never falls in the +20 end-form range the
  // header describes.
  return commentary_ball.placement_squad[s] % 20;
}

// Region polygons for a right-handed striker, (x, z) x 100.
const float REGION_X[7][4] = {{-58, -600, -200, -35}, {-600, -800, -200, -117}, {400, 58, 35, 117},
                              {600, 1000, 117, 117},  {58, 600, 400, 50},       {-58, 58, 50, -50},
                              {-600, -58, -50, -400}};
// Each row is one four-corner region, and its x values sit in the matching REGION_X row.
const float REGION_Z[7][4] = {{800, 600, 300, 350},    {600, -20, 20, 200},      {600, 800, 350, 300},
                              {-600, 400, 125, -125},  {-800, -600, -400, -600}, {-800, -800, -600, -600},
                              {-600, -800, -600, -400}};
const float INFIELD_X[14] = {-58, -400, -600, -680, -600, -400, -50, 50, 400, 600, 680, 600, 400, 58};
const float INFIELD_Z[14] = {600, 400, 300, -10, -140, -400, -600, -600, -400, -140, 10, 300, 400, 600};
const float CLOSE_X[14] = {-58, -200, -300, -340, -300, -200, -50, 50, 200, 300, 340, 300, 200, 58};
const float CLOSE_Z[14] = {300, 200, 150, -10, -140, -200, -300, -300, -200, -140, 10, 150, 200, 300};
} // namespace

int32_t sound_id_facing_batsman() {
  return player_sound_id(batting_team_index(), striker != nullptr ? striker->squad_index % 20 : 0);
}

int32_t sound_id_non_facing_batsman() {
  return player_sound_id(batting_team_index(), non_striker != nullptr ? non_striker->squad_index % 20 : 0);
}

int32_t sound_id_bowler() {
  return player_sound_id(bowling_team_index(),
                         current_bowler != nullptr ? current_bowler->squad_index % 20 : 0);
}

int32_t sound_id_keeper() { return player_sound_id(bowling_team_index(), placement_squad(KEEPER_SLOT)); }

int32_t sound_id_fielder() {
  return player_sound_id(bowling_team_index(), placement_squad(commentary_ball.fielding_player));
}

int32_t sound_id_catching_fielder() {
  return player_sound_id(bowling_team_index(), placement_squad(theGAME()->sound.catching_fielder_index));
}

int32_t sound_id_captain() {
  const int team = bowling_team_index();
  // A bowler who is captain is named as the bowler; otherwise placements 0 through KEEPER_SLOT are
  // searched, so the first captain found wins.
  if (current_bowler != nullptr && (card_player(*current_bowler)->captaincy & PLAYER_CAPTAIN) != 0)
    return sound_id_bowler();
  for (int slot = 0; slot <= KEEPER_SLOT; ++slot) {
    const int squad = placement_squad(slot);
    if ((team_table[team].players[squad].captaincy & PLAYER_CAPTAIN) != 0)
      return player_sound_id(team, squad);
  }
  // Finding no captain gives up sound for the rest of the run, and the caller receives -1 instead
  // of an id.
  sound_api_fatal_error = SOUND_API_FATAL;
  return -1;
}

int32_t sound_ball_field_region() {
  // The ball position is scaled by 100 to match the units of the region tables.
  const float x = commentary_ball.ball_x * 100.0f;
  const float z = commentary_ball.ball_z * 100.0f;
  const bool mirrored = striker != nullptr && card_player(*striker)->left_handed != 0;
  for (int r = 0; r < 7; ++r) {
    float xs[4];
    // A left-handed striker flips the outlines by negating x. The z values are shared.
    for (int k = 0; k < 4; ++k) xs[k] = mirrored ? -REGION_X[r][k] : REGION_X[r][k];
    // Regions are tried in table order and the first hit wins; index 2, for example, returns 3,
    // leaving 0 for no region.
    if (point_in_polygon(4, xs, REGION_Z[r], x, z)) return r + 1;
  }
  return 0;
}

bool sound_ball_in_infield() {
  return point_in_polygon(14, INFIELD_X, INFIELD_Z, commentary_ball.ball_x * 100.0f,
                          commentary_ball.ball_z * 100.0f) != 0;
}

bool sound_ball_close_to_pitch() {
  return point_in_polygon(14, CLOSE_X, CLOSE_Z, commentary_ball.landing_x, commentary_ball.landing_z) != 0;
}

bool sound_fielder_in_infield() {
  const int slot = commentary_ball.fielding_player;
  if (slot < 0 || slot >= COMMENTARY_PLACEMENTS) return false;
  return point_in_polygon(14, INFIELD_X, INFIELD_Z, commentary_ball.placement_x[slot],
                          commentary_ball.placement_z[slot]) != 0;
}

double sound_calculate_required_run_rate() {
  // Only innings index 1 under a limited-overs game has a target rate.
  if (static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED || g.game_inning != 1) return -1.0;
  const int left = g.tmnt_overs - g.game_overs[1];
  const double lead = static_cast<double>(runs_in_lead());
  // With no overs left the whole lead is returned rather than divided by zero; a lead of 30 with
  // 10 overs left gives 3.0.
  return left == 0 ? lead : lead / static_cast<double>(left);
}

double sound_calculate_run_rate() {
  const int i = innings_now();
  // A score whose low 16 bits are all set is counted as 0 runs.
  const int score = static_cast<uint16_t>(g.game_score[i]) == 65535 ? 0 : g.game_score[i];
  const int overs = g.game_overs[i];
  // Before an over is complete the rate is the score itself; 120 runs in 20 overs gives 6.0.
  return overs > 0 ? static_cast<double>(score) / static_cast<double>(overs) : static_cast<double>(score);
}

bool sound_wicket_fell() {
  const CommentaryBallFacts& b = commentary_ball;
  // Any one of these five conditions is enough to count the ball as a wicket.
  return (b.catch_flag != 0 && b.fielding_mode == 2) ||
         (b.fielding_mode == 6 && (b.batsmen_flags & 1) != 0) || b.run_out_batsman != 0 ||
         b.umpire_decision != 0 || b.ball_held_latched != 0;
}
