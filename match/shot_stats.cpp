// The graph data of one scoring ball of a shown match: the wagon-wheel
// points, the partnership runs and the runs of the over, indexed as the
// statistical simulation indexes them.
#include "app/game_object.h"
#include "match/ball_sim.h"
#include "match/game_state.h"
#include "match/results.h"

#include <cstdint>

namespace {

constexpr float kGraphScale = 0.13333334f; // world units to graph units
constexpr int kOvers = 50;

int graph_units(const float world) {
  const int whole = static_cast<int>(world);
  return static_cast<int>(static_cast<float>(whole) * kGraphScale);
}

int8_t low_byte(const int v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); }

} // namespace

void record_shot_stats(const int runs) {
  GameObject* const game = theGAME();
  const int position = striker_card_position();
  const D3DXVECTOR4& gather = game->fielding.gather_point;
  const int x = graph_units(gather.x);
  const int z = graph_units(gather.z);
  game->match_display.shot_point_x = x;
  game->match_display.shot_point_z = z;
  const int innings = g.game_inning;
  if (innings < 0 || innings >= INNINGS_MAX) return;
  const int slot = graph_team_slot(innings);
  const int pair = graph_innings_pair(innings);
  uint8_t& partnership = g.partnership_runs[slot][pair][position][current_partnership()];
  partnership = static_cast<uint8_t>(partnership + runs);
  // A loaded save may hold any over count: only overs of the graph are written.
  const int over = g.game_overs[innings];
  if (!match_is_unlimited() && over >= 0 && over < kOvers) {
    uint16_t& over_runs = g.over_runs[slot][pair][over];
    over_runs = static_cast<int16_t>(over_runs) < 0 ? static_cast<uint16_t>(runs)
                                                    : static_cast<uint16_t>(over_runs + runs);
  }
  WagonWheelBlock& wheel = g.wagon_wheel[slot][pair][position];
  // A full block (or a count from a damaged save) keeps overwriting its last point.
  if (wheel.count > WAGON_POINTS_MAX) wheel.count = WAGON_POINTS_MAX;
  for (int i = 0; i < runs; ++i) {
    wheel.point[wheel.count] = WagonPoint{low_byte(x), low_byte(z)};
    if (wheel.count < WAGON_POINTS_MAX) ++wheel.count;
  }
}
