// The look tool's players stand in the captures a match starts them in: the
// keeper down in his squat, the close fielders crouched ready, the striker
// in his stance with his bat, the umpires upright, each facing his way.
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/model.h"
#include "engine/objects.h"
#include "tests/engine/ground_device_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GroundViewPoses = GroundDeviceTest;

TEST_F(GroundViewPoses, PlayersStandInTheirMatchCaptures) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ground_view_set(theGAME(), "bowler");
  picture();
  for (const int object : std::initializer_list<int>{INDEX_BATSMAN_1, INDEX_BATSMAN_2, INDEX_BOWLER, 6, 10,
                                                     INDEX_KEEPER, INDEX_UMPIRE_1}) {
    const CObject* const record = cobject_raw(object);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->ac, nullptr) << "object " << object;
    EXPECT_NE(record->ac->first, nullptr) << object << " plays a capture";
  }
  // Two umpires share one model: each one's place is what his draw left in his record.
  const D3DXVECTOR4& keeper = cobject_raw(INDEX_KEEPER)->position;
  const D3DXVECTOR4& umpire = cobject_raw(INDEX_UMPIRE_1)->position;
  const D3DXVECTOR4& slip = cobject_raw(14)->position;
  EXPECT_LT(keeper.y, umpire.y * 0.75f) << "the keeper squats";
  EXPECT_LT(slip.y, umpire.y * 0.95f) << "a close fielder crouches";
  // Where they were put: the keeper behind the striker's stumps, the umpire behind the bowler's.
  EXPECT_NEAR(keeper.z, 150.0f, 12.0f);
  EXPECT_NEAR(umpire.z, -135.0f, 12.0f);

  // Facing the way a match has them face (the way the body's front points).
  struct Facing {
    int object;
    float x, z;
  };
  for (const Facing f : {Facing{INDEX_BOWLER, 0, 1}, Facing{INDEX_KEEPER, 0, -1}, Facing{8, -1, 0}}) {
    const D3DXVECTOR4* const facing = object_facing(f.object);
    ASSERT_NE(facing, nullptr);
    const float length = std::hypot(facing->x, facing->z);
    ASSERT_GT(length, 0.5f) << f.object;
    EXPECT_GT((facing->x * f.x + facing->z * f.z) / length, 0.9f) << "object " << f.object;
  }

  // The striker's bat is in his hands.
  const CObject* const bat = cobject_raw(INDEX_BAT_1);
  ASSERT_NE(bat, nullptr);
  ASSERT_NE(bat->model, nullptr);
  ASSERT_GT(bat->model->parts.count, 0);
  const RigidBodyState* const handle = bat->model->parts.parts[0].rigid;
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(cobject_raw(INDEX_BATSMAN_1)->ac->first->second, nullptr) << "the bat plays its own capture";
  // Its handle (world units) is at the striker, not left at the non-striker's end or the origin.
  const D3DXVECTOR4& striker = cobject_raw(INDEX_BATSMAN_1)->position;
  EXPECT_LT(std::hypot(handle->position.x - striker.x, handle->position.z - striker.z), 12.0f);
  EXPECT_GT(handle->position.y, 3.0f);
}

} // namespace
