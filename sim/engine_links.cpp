// What posing, predictions and path blending read of the simulation's records.
#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/world_links.h"
#include "sim/ball.h"
#include "sim/internal/sim_internal.h"

#include <vector>

// Only the low four bits of the ball state are compared with BALL_HELD; any higher bits set
// alongside the held code still count as held.
int pose_ball_in_hand() { return (theGAME()->ball.state & 0xF) == BALL_HELD ? 1 : 0; }
int fielding_by_hand() { return theGAME()->fielding.manual != 0 ? 1 : 0; }
int fielding_boundary_reached() { return theGAME()->fielding.boundary_reached != 0 ? 1 : 0; }
int pose_outside_boundary(const D3DXVECTOR4* const point) {
  return ball_boundary_test(&theGAME()->ball, point);
}

// Only the two batsmen have bats here; any other object, a missing bat or a bat without a model
// returns 0 and leaves out untouched. Otherwise the tip lies three quarters of the way along the
// hitting axis from its start point, with w set to 1.
int pose_bat_tip(const int object, D3DXVECTOR4* const out) {
  const int bat_index = object == INDEX_BATSMAN_1   ? INDEX_BAT_1
                        : object == INDEX_BATSMAN_2 ? INDEX_BAT_2
                                                    : -1;
  const CObject* const bat = bat_index >= 0 ? cobject_raw(bat_index) : nullptr;
  if (bat == nullptr || bat->model == nullptr) return 0;
  D3DXVECTOR4 start, axis;
  bat_hitting_point(bat, &start, &axis);
  *out = D3DXVECTOR4(start.x + 0.75f * axis.x, start.y + 0.75f * axis.y, start.z + 0.75f * axis.z, 1.0f);
  return 1;
}

const StadiumMesh* loaded_stadium_mesh() {
  // Rebuilt at each call: the ball asks only while it is beyond the rope, and
  // nothing can then point into a stadium that was unloaded since.
  static std::vector<StadiumPart> parts;
  static std::vector<StadiumStrip> strips;
  static StadiumMesh mesh;
  parts.clear();
  strips.clear();
  const Engine& engine = theGAME()->engine;
  // With no models loaded or too few for the stadium index there is no mesh, and the null return
  // tells the caller so.
  if (engine.models == nullptr || engine.model_count <= INDEX_STADIUM) return nullptr;
  const ModelPartList& list = engine.models[INDEX_STADIUM].parts;
  for (int p = 0; p < list.count; ++p)
    for (int k = 0; k < list.parts[p].strip_count; ++k)
      strips.push_back({list.parts[p].bts_strips[k].triangle_count, list.parts[p].bts_strips[k].indices});
  size_t first = 0;
  // The strip vector is complete before any pointer into it is taken, so its growth cannot move
  // strips a part already points at.
  for (int p = 0; p < list.count; ++p) {
    const ModelPart& part = list.parts[p];
    if (part.strip_count <= 0 || part.bts_vertices == nullptr) continue;
    parts.push_back({part.vertex_count, part.bts_vertices, part.strip_count, strips.data() + first});
    first += static_cast<size_t>(part.strip_count);
  }
  if (parts.empty()) return nullptr;
  // The mesh and both arrays are static and are cleared by the next call, so a caller must not
  // keep the pointer across calls.
  mesh = {static_cast<int32_t>(parts.size()), parts.data()};
  return &mesh;
}
