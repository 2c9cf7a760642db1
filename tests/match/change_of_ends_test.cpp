// The change of ends on a loaded ground: the stadium turned half round, the
// pitch and the sky placed for the end, the light rig mirrored and rebuilt,
// the pavilion at the other end, a picture that changes with them, and the
// way back to the first end.
#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/lights.h"
#include "engine/model.h"
#include "match/flow/match_loop.h"
#include "match/match_scene.h"
#include "match/venue_record.h"
#include "tests/engine/ground_device_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kGround = 6;

class ChangeOfEnds : public GroundDeviceTest {
protected:
  void SetUp() override {
    GroundDeviceTest::SetUp();
    GameObject* const game = theGAME();
    FE_SETTINGS.shadows = 2; // projected: the shadows fall along the light
    ASSERT_EQ(ground_view_load(game, kGround, 10), 0);
    ground_view_set(game, "high");
    game->venue.end_request = END_ONE;
  }
  static void change_to(const int request) {
    theGAME()->venue.end_request = request;
    end_change(theGAME());
  }
  // The first vertex of the stadium's first part with geometry.
  static D3DXVECTOR4 stadium_vertex() {
    const ModelPartList& parts = cobject_raw(INDEX_STADIUM)->model->parts;
    for (int p = 0; p < parts.count; ++p)
      if (parts.parts[p].vertex_count > 0) return parts.parts[p].bts_vertices[0];
    return D3DXVECTOR4(0, 0, 0, 0);
  }
  static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const UINT rows) {
    int n = 0;
    for (size_t i = 0; i < size_t{kWidth} * rows; ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return n;
  }
};

TEST_F(ChangeOfEnds, TheSecondEndTurnsTheGroundAndMirrorsTheLightsAndTheFirstEndTurnsThemBack) {
  GameObject* const game = theGAME();
  const LightRig first = game->engine.lights;
  const D3DXVECTOR4 vertex = stadium_vertex();
  ASSERT_NE(vertex.w, 0.0f) << "the stadium has geometry";
  const D3DXVECTOR4 pavilion = get_scripted_point(kGround);
  const std::vector<uint32_t> first_picture = picture();

  change_to(END_REQUEST_TWO);
  EXPECT_EQ(game->venue.end_request, END_TWO);
  EXPECT_EQ(game->match_display.ends_swapped, 1);
  EXPECT_EQ(game->engine.lights.ends, LIGHT_ENDS_MIRRORED);
  const D3DXVECTOR4 turned = stadium_vertex();
  EXPECT_EQ(turned.x, -vertex.x);
  EXPECT_EQ(turned.y, vertex.y);
  EXPECT_EQ(turned.z, -vertex.z);
  EXPECT_NEAR(cobject_raw(INDEX_PITCH)->world.m[0][0], -1.0f, 1e-5f) << "the pitch turned by pi";
  EXPECT_NEAR(cobject_raw(INDEX_SKY)->world.m[2][2], -1.0f, 1e-5f);
  // The rebuilt matrices take every light across and along the ground the other way.
  const LightRig& second = game->engine.lights;
  for (const auto& [before, after] : {std::pair{&first.a, &second.a}, std::pair{&first.b, &second.b}})
    for (int light = 0; light < 3; ++light) {
      SCOPED_TRACE(light);
      EXPECT_FLOAT_EQ(after->direction_matrix.m[0][light], -before->direction_matrix.m[0][light]);
      EXPECT_FLOAT_EQ(after->direction_matrix.m[1][light], before->direction_matrix.m[1][light]);
      EXPECT_FLOAT_EQ(after->direction_matrix.m[2][light], -before->direction_matrix.m[2][light]);
      EXPECT_FLOAT_EQ(after->directions[light].x, before->directions[light].x) << "the stored light stays";
    }
  EXPECT_FLOAT_EQ(second.shadow_matrix.m[1][0], -first.shadow_matrix.m[1][0]) << "shadows fall the other way";
  EXPECT_FLOAT_EQ(second.shadow_matrix.m[1][2], -first.shadow_matrix.m[1][2]);
  const D3DXVECTOR4 far_pavilion = get_scripted_point(kGround);
  EXPECT_EQ(far_pavilion.x, -pavilion.x);
  EXPECT_EQ(far_pavilion.z, -pavilion.z);
  // The stands and their shading change on screen; the two ends are not the same picture.
  const std::vector<uint32_t> second_picture = picture();
  EXPECT_GT(differing(first_picture, second_picture, kHeight / 3),
            static_cast<int>(kWidth * kHeight / 3 / 10));

  change_to(END_REQUEST_ONE);
  EXPECT_EQ(game->venue.end_request, END_ONE);
  EXPECT_EQ(game->match_display.ends_swapped, 2);
  EXPECT_EQ(game->engine.lights.ends, LIGHT_ENDS_AS_LOADED);
  const D3DXVECTOR4 back = stadium_vertex();
  EXPECT_EQ(back.x, vertex.x);
  EXPECT_EQ(back.z, vertex.z);
  EXPECT_NEAR(cobject_raw(INDEX_PITCH)->world.m[0][0], 1.0f, 1e-5f);
  for (int light = 0; light < 3; ++light)
    EXPECT_FLOAT_EQ(game->engine.lights.b.direction_matrix.m[0][light], first.b.direction_matrix.m[0][light]);
  EXPECT_EQ(get_scripted_point(kGround).x, pavilion.x);
  EXPECT_LT(differing(first_picture, picture(), kHeight), static_cast<int>(kWidth * kHeight / 100))
      << "the first end looks as it did";

  // A ball with no change asked for leaves everything where it is.
  change_to(END_ONE);
  EXPECT_EQ(game->match_display.ends_swapped, 2);
  EXPECT_EQ(stadium_vertex().x, vertex.x);
}

// The next match, or the nets, after a match that ended at the second end:
// their ground loads with the rope and markers, and play starts at the first
// end, lit as the light file gives it over the unmirrored ground.
TEST_F(ChangeOfEnds, TheGroundLoadedAfterAMatchThatEndedAtTheSecondEndIsLitForTheFirst) {
  GameObject* const game = theGAME();
  const LightRig first = game->engine.lights;
  const std::vector<uint32_t> first_picture = picture();
  change_to(END_REQUEST_TWO);
  ASSERT_EQ(game->engine.lights.ends, LIGHT_ENDS_MIRRORED);

  ASSERT_EQ(ground_view_load(game, kGround, 10), 0);
  ASSERT_EQ(LoadMiscModels(game, 0), 0);
  ground_view_set(game, "high");
  EXPECT_EQ(game->venue.end_request, 0);
  EXPECT_EQ(game->match_display.ends_swapped, 0);
  EXPECT_EQ(game->engine.lights.ends, LIGHT_ENDS_UNCHANGED);
  const LightRig& next = game->engine.lights;
  for (const auto& [before, after] : {std::pair{&first.a, &next.a}, std::pair{&first.b, &next.b}})
    for (int light = 0; light < 3; ++light) {
      SCOPED_TRACE(light);
      EXPECT_FLOAT_EQ(after->direction_matrix.m[0][light], before->direction_matrix.m[0][light]);
      EXPECT_FLOAT_EQ(after->direction_matrix.m[2][light], before->direction_matrix.m[2][light]);
    }
  EXPECT_FLOAT_EQ(next.shadow_matrix.m[1][0], first.shadow_matrix.m[1][0]);
  EXPECT_NEAR(cobject_raw(INDEX_SKY)->world.m[2][2], 1.0f, 1e-5f) << "the sky is turned back";
  EXPECT_LT(differing(first_picture, picture(), kHeight), static_cast<int>(kWidth * kHeight / 100))
      << "the ground looks as the first match's did";
}

} // namespace
