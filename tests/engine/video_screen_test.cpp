// The stadiums' big screens: which materials of each ground are its screens,
// how their picture steps with the crowd's pace, and, on the offscreen
// device, that a roused crowd puts the shade set's picture on the screen
// where a quiet one leaves the ground's own.
#include "match/video_screens.h"

#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "engine/textures.h"
#include "match/flow/match_loop.h"
#include "match/flow/practice.h"
#include "platform/d3dx8_mesh.h"
#include "tests/engine/ground_device_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class VideoScreenTest : public ::testing::Test {
protected:
  void SetUp() override { video_screen_reset(); }
  void TearDown() override {
    theGAME()->flow.nets = 0;
    theGAME()->flow.logic_tick = 0;
    theGAME()->applause_level = 0;
    theGAME()->venue.venue_index = 0;
    video_screen_reset();
  }
};

struct GroundScreens {
  int ground;
  int materials[4];
};
const GroundScreens kTable[] = {{0, {32, 33, 39, 40}},  {1, {30, 31, 32, 33}},  {2, {34, 35, 36, 37}},
                                {3, {30, 31, 32, 33}},  {4, {42, 43, 46, 47}},  {5, {34, 35, 38, 39}},
                                {6, {47, 48, 52, 53}},  {8, {30, 31, 32, 33}},  {9, {22, 23, 24, 25}},
                                {10, {28, 29, 30, 31}}, {11, {42, 43, 48, 49}}, {12, {8, 25, 7, 24}},
                                {13, {5, 23, 4, 22}},   {14, {32, 33, 36, 37}}, {15, {5, 13, 4, 12}},
                                {16, {4, 21, 3, 20}},   {17, {33, 34, 38, 39}}, {18, {5, 9, 4, 8}},
                                {19, {5, 9, 4, 8}},     {20, {4, 7, 3, 6}},     {21, {36, 37, 41, 42}}};

TEST_F(VideoScreenTest, EachGroundsScreensAreItsListedMaterials) {
  for (const GroundScreens& row : kTable) {
    SCOPED_TRACE(row.ground);
    theGAME()->venue.venue_index = row.ground;
    int screens = 0;
    for (int material = 0; material < 64; ++material) {
      const int slot = video_screen_slot(material);
      if (slot == 0) {
        EXPECT_EQ(video_screen_texture(material), material) << "not a screen: unchanged";
        continue;
      }
      ++screens;
      EXPECT_EQ(row.materials[slot - 1], material);
    }
    EXPECT_EQ(screens, 4);
  }
  // Ground 7 lists 21 twice: the first wins and the fourth slot never shows.
  theGAME()->venue.venue_index = 7;
  EXPECT_EQ(video_screen_slot(18), 1);
  EXPECT_EQ(video_screen_slot(19), 2);
  EXPECT_EQ(video_screen_slot(21), 3);
  EXPECT_EQ(video_screen_slot(22), 0);
  EXPECT_EQ(video_screen_texture(21), 3202);
}

TEST_F(VideoScreenTest, TheNetsAndUnknownGroundsHaveNoScreens) {
  theGAME()->venue.venue_index = 6;
  theGAME()->flow.nets = 1;
  EXPECT_EQ(video_screen_slot(47), 0);
  EXPECT_EQ(video_screen_texture(47), 47);
  theGAME()->flow.nets = 0;
  for (const int venue : {GROUND_NETS, -1, 22, 1000}) {
    theGAME()->venue.venue_index = venue;
    EXPECT_EQ(video_screen_slot(47), 0) << venue;
    EXPECT_EQ(video_screen_slot(5), 0) << venue;
  }
}

// The slot the first screen shows after each of n tick passes.
std::vector<int> first_screen_slots(const int pace, const int passes) {
  theGAME()->applause_level = pace;
  std::vector<int> slots;
  for (int i = 0; i < passes; ++i) slots.push_back(video_screen_texture(47));
  return slots;
}

TEST_F(VideoScreenTest, ThePictureStepsEveryFiveTicksOrFourWhenTheCrowdIsLoud) {
  theGAME()->venue.venue_index = 6; // screens 47, 48, 52, 53
  theGAME()->flow.logic_tick = 1;
  struct Case {
    int pace;
    int period;
  };
  for (const Case c : {Case{41, 5}, Case{60, 5}, Case{61, 4}, Case{100, 4}}) {
    SCOPED_TRACE(c.pace);
    video_screen_reset();
    const std::vector<int> slots = first_screen_slots(c.pace, 4 * c.period + 1);
    for (size_t i = 0; i < slots.size(); ++i) {
      // The offset runs 0, 2, 4, 6 and back to 0, never to 8 (3211 is no frame of this screen).
      const int step = static_cast<int>((i + 1) / static_cast<size_t>(c.period)) % 4;
      EXPECT_EQ(slots[i], 3203 + 2 * step) << "pass " << i;
    }
  }
  // The other screens follow the first one's offset without stepping it.
  video_screen_reset();
  theGAME()->applause_level = 100;
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(video_screen_texture(48), 3213);
    EXPECT_EQ(video_screen_texture(52), 3202);
    EXPECT_EQ(video_screen_texture(53), 3212);
  }
  for (int i = 0; i < 4; ++i) video_screen_texture(47);
  EXPECT_EQ(video_screen_texture(48), 3215);
  EXPECT_EQ(video_screen_texture(52), 3204);
  // A pass with no tick due (a redraw between ticks) does not step it.
  theGAME()->flow.logic_tick = 0;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(video_screen_texture(47), 3205);
}

// Centre and facing of the faces of one material in a stadium part.
struct FacesOf {
  int faces = 0;
  D3DXVECTOR3 centre{0, 0, 0};
  D3DXVECTOR3 normal{0, 0, 0};
};
FacesOf faces_of(ID3DXMesh* const mesh, const int material) {
  FacesOf out;
  BYTE* vertices = nullptr;
  BYTE* indices = nullptr;
  DWORD* attributes = nullptr;
  if (FAILED(mesh->LockVertexBuffer(0, &vertices))) return out;
  if (SUCCEEDED(mesh->LockIndexBuffer(0, &indices))) {
    if (SUCCEEDED(mesh->LockAttributeBuffer(0, &attributes))) {
      const uint16_t* const index = reinterpret_cast<const uint16_t*>(indices);
      for (DWORD f = 0; f < mesh->GetNumFaces(); ++f) {
        if (attributes[f] != static_cast<DWORD>(material)) continue;
        ++out.faces;
        for (int c = 0; c < 3; ++c) {
          const float* const v = reinterpret_cast<const float*>(vertices + size_t{index[3 * f + c]} * 32);
          out.centre += D3DXVECTOR3(v[0], v[1], v[2]) / 3.0f;
          // Two-sided: only the front faces (towards the middle) set the facing.
          if (v[0] * v[3] + v[2] * v[5] < 0) out.normal += D3DXVECTOR3(v[3], v[4], v[5]);
        }
      }
      mesh->UnlockAttributeBuffer();
    }
    mesh->UnlockIndexBuffer();
  }
  mesh->UnlockVertexBuffer();
  if (out.faces > 0) out.centre /= static_cast<float>(out.faces);
  D3DXVec3Normalize(&out.normal, &out.normal);
  return out;
}

using VideoScreenDeviceTest = GroundDeviceTest;

TEST_F(VideoScreenDeviceTest, EveryStadiumHasItsScreenTilesOnItsListedMaterials) {
  for (int ground = 0; ground < GROUND_TABLE_COUNT; ++ground) {
    SCOPED_TRACE(ground);
    ASSERT_EQ(ground_view_load(theGAME(), ground, 10), 0);
    const cmodel& stadium = theGAME()->engine.models[INDEX_STADIUM];
    ASSERT_NE(stadium.parts.parts[0].mesh, nullptr);
    FacesOf tile[4];
    for (int k = 0; k < 4; ++k) {
      const int material = video_screen_material(ground, k);
      tile[k] = faces_of(stadium.parts.parts[0].mesh, material);
      EXPECT_GE(tile[k].faces, 4) << "tile " << k << ", material " << material;
      // Every material the stadium draws has its picture in the ground's set.
      const TextureRecord* const own = texture_record(stadium.texture_base + material);
      ASSERT_NE(own, nullptr);
      EXPECT_NE(own->texture, nullptr);
      // No other part of the stadium draws a screen material.
      for (int p = 1; p < stadium.parts.count; ++p)
        EXPECT_LE(stadium.parts.parts[p].subset_count, material) << "part " << p;
    }
    if (ground == 7) continue; // its fourth tile shares the third's material
    // Two across and two down: the first screen top right above the second,
    // the third top left above the fourth.
    EXPECT_GT(tile[0].centre.y, tile[1].centre.y + 20);
    EXPECT_GT(tile[2].centre.y, tile[3].centre.y + 20);
    EXPECT_NEAR(tile[0].centre.y, tile[2].centre.y, 1.0f);
    const D3DXVECTOR3 across = tile[0].centre - tile[2].centre;
    D3DXVECTOR3 right;
    const D3DXVECTOR3 up(0, 1, 0);
    // Seen from the middle (looking along -normal); the game shows +x on the left looking down +z.
    D3DXVec3Cross(&right, &up, &tile[0].normal);
    EXPECT_GT(D3DXVec3Dot(&across, &right), 20.0f) << "the first screen is on the right seen from the middle";
  }
}

// Looks straight at the ground's screen from the field; the picture.
class ScreenPicture : public GroundDeviceTest {
protected:
  void look_at_screen(const int ground) {
    ASSERT_EQ(ground_view_load(theGAME(), ground, 10), 0);
    const cmodel& stadium = theGAME()->engine.models[INDEX_STADIUM];
    D3DXVECTOR3 centre(0, 0, 0), normal(0, 0, 0);
    for (int k = 0; k < 4; ++k) {
      const FacesOf f = faces_of(stadium.parts.parts[0].mesh, video_screen_material(ground, k));
      centre += f.centre / 4.0f;
      normal += f.normal;
    }
    D3DXVec3Normalize(&normal, &normal);
    const D3DXVECTOR3 eye = centre + normal * 160.0f;
    CEngineCamera* const camera = theGAME()->engine.camera;
    ASSERT_NE(camera, nullptr);
    camera->SetPosition(eye.x, eye.y, eye.z);
    camera->SetAngles(0, std::atan2(-normal.x, -normal.z), 0);
  }
  void TearDown() override {
    theGAME()->applause_level = 0;
    theGAME()->flow.logic_tick = 0;
    video_screen_reset();
    GroundDeviceTest::TearDown();
  }
};

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

TEST_F(ScreenPicture, ARousedCrowdPutsTheShadeSetsPictureOnTheScreen) {
  for (const int ground : {6, 13, 20}) {
    SCOPED_TRACE(ground);
    look_at_screen(ground);
    ASSERT_GE(stadium_shade_set(), 0);
    const int own = theGAME()->engine.models[INDEX_STADIUM].texture_base + video_screen_material(ground, 0);
    video_screen_reset();
    // Quiet: the screen's own picture; changing it shows, changing the shade set's does not.
    theGAME()->applause_level = 40;
    const std::vector<uint32_t> quiet = picture();
    ASSERT_EQ(texture_copy(3203, TEXTURE_SLOT_SKY), 0);
    EXPECT_EQ(differing(quiet, picture()), 0);
    ASSERT_EQ(texture_copy(own, TEXTURE_SLOT_SKY), 0);
    EXPECT_GT(differing(quiet, picture()), 100) << "the screen shows its own texture";
    // Roused: the shade set's frame, whatever the own texture holds.
    load_stadium_shade(stadium_shade(ground));
    theGAME()->applause_level = 41;
    const std::vector<uint32_t> roused = picture();
    EXPECT_GT(differing(quiet, roused), 100);
    ASSERT_EQ(texture_copy(own, 3207), 0);
    EXPECT_EQ(differing(roused, picture()), 0);
    ASSERT_EQ(texture_copy(3203, TEXTURE_SLOT_SKY), 0);
    EXPECT_GT(differing(roused, picture()), 100) << "the first screen shows slot 3203";
    // Five tick passes step the picture to the next frame, slot 3205.
    theGAME()->flow.logic_tick = 1;
    for (int i = 0; i < 5; ++i) video_screen_texture(video_screen_material(ground, 0));
    theGAME()->flow.logic_tick = 0;
    const std::vector<uint32_t> stepped = picture();
    ASSERT_EQ(texture_copy(3203, 3209), 0);
    EXPECT_EQ(differing(stepped, picture()), 0);
    ASSERT_EQ(texture_copy(3205, TEXTURE_SLOT_SKY), 0);
    EXPECT_GT(differing(stepped, picture()), 100) << "the stepped picture is slot 3205";
  }
}

} // namespace
