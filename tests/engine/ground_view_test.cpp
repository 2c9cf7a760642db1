// Every ground of the data set drawn on the offscreen device: sky at the top
// of the picture, grass below, players in their colours, shadows on the far
// side from the light, and the same picture with the render-state cache off.
#include "engine/ground_view.h"

#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/internal/render_states.h"
#include "engine/lights.h"
#include "engine/model.h"
#include "engine/models.h"
#include "engine/render_camera.h"
#include "engine/render_models.h"
#include "engine/textures.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3dx8_mesh.h"
#include "sim/ball.h"
#include "tests/engine/ground_device_fixture.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using test_support::CTestDevice;

namespace {

constexpr UINT kWidth = GroundDeviceTest::kWidth;
constexpr UINT kHeight = GroundDeviceTest::kHeight;

struct Channels {
  int r, g, b;
};
Channels channels(const uint32_t p) {
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

using GroundViewTest = GroundDeviceTest;

TEST_F(GroundViewTest, EveryGroundHasSkyAboveAndGrassBelow) {
  for (int ground = 0; ground < GROUND_TABLE_COUNT; ++ground) {
    SCOPED_TRACE(ground);
    ASSERT_EQ(ground_view_load(theGAME(), ground, 10), 0);
    EXPECT_EQ(theGAME()->engine.models[INDEX_STADIUM].parts.count, ground == 21 ? 3 : 2);
    ASSERT_EQ(ground_view_set(theGAME(), "bowler"), 0);
    const std::vector<uint32_t> pixels = picture();
    ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight);
    int sky = 0, grass = 0;
    for (UINT x = 0; x < kWidth; x += 8) {
      const Channels top = channels(pixels[2 * kWidth + x]);
      const Channels bottom = channels(pixels[(kHeight - 3) * kWidth + x]);
      sky += top.b > top.r && top.b > 120 ? 1 : 0;
      grass += bottom.g > bottom.r + 30 && bottom.g > bottom.b + 30 ? 1 : 0;
    }
    EXPECT_GE(sky, 18) << "blue sky along the top row";
    EXPECT_GE(grass, 18) << "grass along the bottom row";
  }
}

// Mean grey (0..1) of the rows first..last-1 of a picture.
double mean_grey(const std::vector<uint32_t>& pixels, const UINT first, const UINT last) {
  double sum = 0;
  for (UINT y = first; y < last; ++y)
    for (UINT x = 0; x < kWidth; ++x) {
      const Channels c = channels(pixels[y * kWidth + x]);
      sum += (c.r + c.g + c.b) / (3.0 * 255.0);
    }
  return sum / (static_cast<double>(last - first) * kWidth);
}

// A floodlit ground under the night light is dark away from the field (the
// stands, and no day sky above them) while its floodlights keep the field
// about as bright as the morning sun does.
TEST_F(GroundViewTest, AFloodlitGroundIsDarkAtNightButForItsField) {
  struct Look {
    double stands, field; // mean grey of the top and the bottom third
  };
  auto look = [&](const char* const light, const SkyKind sky, const int picture_index) {
    SCOPED_TRACE(light);
    Look out{};
    EXPECT_EQ(
        lights_load(&theGAME()->engine.lights, (std::string("configs\\lights\\") + light + ".opt").c_str()),
        0);
    g.sky = sky;
    EXPECT_EQ(ground_view_load(theGAME(), 0, picture_index), 0);
    EXPECT_EQ(ground_view_set(theGAME(), "bowler"), 0);
    const std::vector<uint32_t> pixels = picture();
    if (pixels.size() != size_t{kWidth} * kHeight) return out;
    out.stands = mean_grey(pixels, 0, kHeight / 3);
    out.field = mean_grey(pixels, kHeight * 2 / 3, kHeight);
    return out;
  };
  const int16_t sky = g.sky;
  const Look day = look("eng_morn", SKY_SUNNY, 10);
  const Look night = look("night", SKY_NIGHT, 3);
  g.sky = sky;
  lights_default(&theGAME()->engine.lights);
  EXPECT_LT(night.stands, day.stands * 0.7) << "night " << night.stands << ", day " << day.stands;
  EXPECT_GT(night.field, day.field * 0.8) << "night " << night.field << ", day " << day.field;
  EXPECT_GT(night.field, night.stands * 1.5) << "the floodlights light the field";
}

// By night the sky dome is not drawn and the floodlights are on; the night
// horizon closes over the stands in its place: a dark blue sky, not the
// black of an empty picture.
TEST_F(GroundViewTest, EveryFloodlitGroundHasANightSkyOverItsStands) {
  const int16_t sky = g.sky;
  ASSERT_EQ(lights_load(&theGAME()->engine.lights, "configs\\lights\\night.opt"), 0);
  g.sky = SKY_NIGHT;
  for (int ground = 0; ground < GROUND_TABLE_COUNT; ++ground) {
    if (!ground_info(ground)->floodlights) continue;
    SCOPED_TRACE(ground);
    ASSERT_EQ(ground_view_load(theGAME(), ground, 3), 0);
    ASSERT_EQ(ground_view_set(theGAME(), "bowler"), 0);
    const std::vector<uint32_t> pixels = picture();
    ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight);
    int night_sky = 0;
    for (UINT x = 0; x < kWidth; x += 8) {
      const Channels top = channels(pixels[kWidth + x]);
      night_sky += top.b > top.r && top.b > top.g && top.b >= 16 && top.b < 100 ? 1 : 0;
    }
    EXPECT_GE(night_sky, 18) << "dark blue along the top row";
  }
  g.sky = sky;
  lights_default(&theGAME()->engine.lights);
}

// Pixels of the picture near a kit colour, lit or in shade.
int kit_pixels(const std::vector<uint32_t>& pixels, bool (*near)(Channels)) {
  int count = 0;
  for (const uint32_t p : pixels) count += near(channels(p)) ? 1 : 0;
  return count;
}
bool yellow(const Channels c) { return c.r > 140 && c.g > 110 && c.b < 70 && c.r > c.b + 90; }

TEST_F(GroundViewTest, PlayersStandInTheirSidesColours) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ground_view_set(theGAME(), "bowler");
  // The fielding side in the first side's yellow shirts, then in the seventh's green.
  const int in_yellow = kit_pixels(picture(), yellow);
  EXPECT_GT(in_yellow, 40);
  LoadFieldingKit(theGAME(), 6, KIT_UNIFORMS);
  EXPECT_LT(kit_pixels(picture(), yellow), in_yellow / 10);
}

// Every side's batting and fielding kits in each style a match asks for:
// coloured, whites, and sweaters over whites (whites on a mild day).  A
// missing set leaves every player drawn flat, without a picture.
TEST_F(GroundViewTest, EverySideHasItsKitsInEveryStyle) {
  constexpr int kKitPictures = 9; // face, number, skin, shirt, trousers, pads, gloves, boots, cap
  for (const int style : {KIT_UNIFORMS, KIT_WHITES, KIT_SWEATERS})
    for (int team = 0; team < 20; ++team) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", team " << team);
      // From empty slots, as a match's first kits load: a set that does not
      // load would leave the last one's pictures in place.
      for (const int first : {TEXTURE_SLOT_BATTING_KIT, TEXTURE_SLOT_FIELDING_KIT})
        texture_release_slots(first, kKitPictures);
      LoadBattingKitTexture(theGAME(), team, style);
      LoadFieldingKit(theGAME(), team, style);
      for (const int first : {TEXTURE_SLOT_BATTING_KIT, TEXTURE_SLOT_FIELDING_KIT})
        for (int j = 0; j < kKitPictures; ++j) {
          const TextureRecord* const record = texture_record(first + j);
          ASSERT_NE(record, nullptr);
          EXPECT_NE(record->texture, nullptr) << "slot " << first + j;
        }
    }
  ReleaseKitTextures(theGAME());
}

TEST_F(GroundViewTest, TheStateCacheChangesNothingOnScreen) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ground_view_set(theGAME(), "side");
  engine_state_cache_enable(true);
  const std::vector<uint32_t> cached = picture();
  engine_state_cache_enable(false);
  const std::vector<uint32_t> uncached = picture();
  EXPECT_EQ(cached, uncached);
  EXPECT_EQ(ground_view_set(theGAME(), "nowhere"), -1);
}

// Two stands of one material at the ends of a field, as the stadium file's
// axes hold them (a world point (x, y, z) is (x, -z, y) in the file): the far
// one a wall of one quad, the near one of two, each with both windings so
// that it shows from the middle whatever the culling.  The far stand, on
// world z 560 to 600, is 4 triangles; the near one, on z -600 to -560, 8.
constexpr char kTwoStandsX[] = R"(xof 0302txt 0032
Mesh {
  12;
  -200;-580;0;, 200;-580;0;, 200;-580;150;, -200;-580;150;,
  -200;580;0;, 0;580;0;, 0;580;150;, -200;580;150;,
  0;580;0;, 200;580;0;, 200;580;150;, 0;580;150;;
  12;
  3;0,1,2;, 3;0,2,3;, 3;2,1,0;, 3;3,2,0;,
  3;4,5,6;, 3;4,6,7;, 3;6,5,4;, 3;7,6,4;,
  3;8,9,10;, 3;8,10,11;, 3;10,9,8;, 3;11,10,8;;
  MeshNormals { 1; 0;0;1;; 12; 3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;,
    3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;; }
  MeshTextureCoords { 12; 0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;, 0;1;; }
  MeshMaterialList { 1; 12; 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
  }
}
)";

// The triangles the stadium's draw hands to the device.
uint64_t stadium_triangles() {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  const uint64_t before = d3d8_primitive_count();
  device->BeginScene();
  engine_draw_object(theGAME(), INDEX_STADIUM);
  device->EndScene();
  return d3d8_primitive_count() - before;
}

TEST_F(GroundViewTest, AStandBehindTheCameraIsLeftOutAndAStandInViewIsDrawn) {
  ASSERT_EQ(ground_view_load(theGAME(), 0, 10), 0);
  test_support::ScratchFolder scratch{"ground_view_test"};
  ASSERT_TRUE(test_support::write_host_file(scratch.at("stands.x"), kTwoStandsX));
  cmodel* const stadium = cobject_raw(INDEX_STADIUM)->model;
  std::snprintf(RootPath, sizeof RootPath, "%s\\", scratch.path().c_str());
  const int loaded = LoadStaticModel(stadium, "stands.x");
  std::strcpy(RootPath, ".\\");
  ASSERT_EQ(loaded, 0);
  ASSERT_EQ(stadium->parts.count, 1);
  CEngineCamera* const camera = theGAME()->engine.camera;
  camera->SetLens(512.0f);
  camera->SetPosition(0.0f, 40.0f, 0.0f);
  const struct {
    const char* facing;
    float yaw;          // radians; 0 looks along +z
    uint64_t triangles; // of the 12, those of the stand in view
  } cases[] = {{"the far end", 0.0f, 4}, {"the near end", 3.1416f, 8}, {"a side", 1.5708f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    camera->SetAngles(0.1f, c.yaw, 0.0f);
    EXPECT_EQ(stadium_triangles(), c.triangles);
    unseen_runs_left_out(false);
    EXPECT_EQ(stadium_triangles(), 12u) << "every face, when none is left out";
    const std::vector<uint32_t> whole = picture();
    unseen_runs_left_out(true);
    EXPECT_EQ(picture(), whole) << "the faces left out showed nowhere";
  }
}

// Leaving out what the camera cannot see changes no pixel of any ground,
// from any of the views, with shadows or without, by day or at night, and
// after the teams change ends (the stadium turned); and from every view but
// the one from above it leaves something out.
TEST_F(GroundViewTest, WhatTheCameraCannotSeeIsLeftOutWithoutChangingAPixel) {
  const struct {
    int ground;
    int shadows;
    bool night;  // the floodlights on
    bool turned; // the ends changed
  } cases[] = {{0, 0, false, false},  {6, 1, false, false},  {9, 2, false, false}, {0, 1, true, false},
               {17, 1, false, false}, {21, 0, false, false}, {6, 0, false, true},  {0, 1, true, true}};
  const int16_t sky = g.sky;
  for (const auto& c : cases) {
    FE_SETTINGS.shadows = static_cast<uint8_t>(c.shadows);
    g.sky = c.night ? SKY_NIGHT : SKY_SUNNY;
    ASSERT_EQ(ground_view_load(theGAME(), c.ground, c.night ? 3 : 10), 0);
    g.sky = sky;
    if (c.turned) mirror_stadium(theGAME());
    for (const char* const view : {"bowler", "batsman", "side", "high"}) {
      SCOPED_TRACE(testing::Message() << "ground " << c.ground << (c.turned ? " turned, " : ", ") << view);
      ASSERT_EQ(ground_view_set(theGAME(), view), 0);
      unseen_runs_left_out(false);
      uint64_t before = d3d8_primitive_count();
      const std::vector<uint32_t> whole = picture();
      const uint64_t every = d3d8_primitive_count() - before;
      unseen_runs_left_out(true);
      before = d3d8_primitive_count();
      EXPECT_EQ(picture(), whole);
      const uint64_t seen = d3d8_primitive_count() - before;
      if (std::strcmp(view, "high") != 0) {
        EXPECT_LT(seen, every);
      }
    }
  }
}

// The models every match shares, as start-up loads them at each detail and
// with each misc marking set, and the third umpire's board in its three lamp
// states: every slot holds its model with all its parts meshed, and every
// material a part draws with has its picture.
TEST_F(GroundViewTest, EveryMatchAssetLoadsWithItsTextures) {
  struct Case {
    int slot;
    int mmode;
    int parts;
  };
  const Case cases[] = {
      {INDEX_BALL, MMODE_BALL, 1},         {INDEX_BAT_1, MMODE_BAT, 1},
      {INDEX_BAT_2, MMODE_BAT, 1},         {INDEX_STUMPS_NEAR, MMODE_STUMPS, 5},
      {INDEX_STUMPS_FAR, MMODE_STUMPS, 5}, {INDEX_ROPE, MMODE_ROPE, 1},
      {INDEX_CURSOR_2, MMODE_CURSOR, 1},   {INDEX_CURSOR_3, MMODE_CURSOR, 1},
      {INDEX_BRACKET, MMODE_CURSOR, 1},    {INDEX_ARROW, MMODE_CURSOR, 1},
  };
  const uint8_t detail = FE_SETTINGS.resdetail;
  for (const int marking : {0, 1, 2}) {
    // Markings 0 and 1 with the full stumps, 2 with the light ones.
    FE_SETTINGS.resdetail = static_cast<uint8_t>(marking == 2 ? 2 : 0);
    ASSERT_EQ(LoadStumpModels(theGAME()), 0);
    ASSERT_EQ(LoadMiscModels(theGAME(), marking), 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "marking " << marking << ", slot " << c.slot);
      const cmodel& model = theGAME()->engine.models[c.slot];
      EXPECT_EQ(model.mmode, c.mmode);
      ASSERT_EQ(model.parts.count, c.parts);
      EXPECT_EQ(model.texture_base, TEXTURE_SLOT_MISC);
      for (int p = 0; p < model.parts.count; ++p) {
        const ModelPart& part = model.parts.parts[p];
        ASSERT_NE(part.mesh, nullptr) << "part " << p;
        EXPECT_GT(part.mesh->GetNumFaces(), 0u);
        EXPECT_GT(part.subset_count, 0);
        for (int j = 0; j < part.subset_count; ++j) {
          const TextureRecord* const record = texture_record(model.texture_base + j);
          ASSERT_NE(record, nullptr);
          EXPECT_NE(record->texture, nullptr) << "part " << p << " material " << j;
        }
      }
    }
  }
  FE_SETTINGS.resdetail = detail;
  UnloadMiscModels(theGAME());

  // The third umpire's board, in the order a match loads its lamp states:
  // one panel model, and each state's three pictures.
  for (const int state : {31, 30, 32}) {
    SCOPED_TRACE(testing::Message() << "lamp state " << state);
    ASSERT_EQ(LoadThirdUmpireBoard(theGAME(), state), 0);
    const cmodel& board = theGAME()->engine.models[INDEX_THIRD_UMPIRE];
    EXPECT_EQ(board.texture_base, TEXTURE_SLOT_LAMP_OFF);
    ASSERT_EQ(board.parts.count, 1);
    ASSERT_NE(board.parts.parts[0].mesh, nullptr);
    EXPECT_GT(board.parts.parts[0].mesh->GetNumFaces(), 0u);
  }
  EXPECT_EQ(LoadThirdUmpireBoard(theGAME(), 33), -1);
  for (const int first : {TEXTURE_SLOT_LAMP_RED, TEXTURE_SLOT_LAMP_GREEN, TEXTURE_SLOT_LAMP_OFF})
    for (int j = 0; j < 3; ++j) {
      const TextureRecord* const record = texture_record(first + j);
      ASSERT_NE(record, nullptr);
      EXPECT_NE(record->texture, nullptr) << "lamp picture " << first + j;
    }
  UnloadThirdUmpireBoard(theGAME());
  EXPECT_EQ(theGAME()->engine.models[INDEX_THIRD_UMPIRE].parts.count, 0);
}

// The practice nets: the field and the netted lane each as a solid and a
// blended part, every material with its picture, and no floodlights.
TEST_F(GroundViewTest, TheNetsLoadTheirFieldAndLane) {
  ASSERT_EQ(ground_view_load(theGAME(), 0, 10), 0); // a floodlit ground before
  ASSERT_EQ(ground_view_load(theGAME(), GROUND_NETS, 10), 0);
  for (const int slot : {INDEX_STADIUM, INDEX_VIDEO_SCREEN}) {
    SCOPED_TRACE(slot);
    const cmodel& model = theGAME()->engine.models[slot];
    ASSERT_EQ(model.parts.count, 2);
    for (int p = 0; p < 2; ++p) {
      const ModelPart& part = model.parts.parts[p];
      ASSERT_NE(part.mesh, nullptr) << "part " << p;
      for (int j = 0; j < part.subset_count; ++j) {
        const TextureRecord* const record = texture_record(model.texture_base + j);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->texture, nullptr) << "part " << p << " material " << j;
      }
    }
  }
  EXPECT_NE(theGAME()->engine.models[INDEX_HORIZON].parts.count, 0);
  const CObject* const towers = cobject_raw(INDEX_FLOODLIGHTS);
  EXPECT_TRUE(towers == nullptr || towers->model == nullptr);
}

// How far along a level ray from the middle of the field the first triangle
// lies, or -1: through the drawn meshes of the stadium, or through the
// ball's collision geometry.
float first_triangle(const D3DXVECTOR3& from, const D3DXVECTOR3& way, const D3DXVECTOR3& a,
                     const D3DXVECTOR3& b, const D3DXVECTOR3& c, float nearest) {
  // Moller-Trumbore, both faces.
  const D3DXVECTOR3 e1 = b - a, e2 = c - a;
  D3DXVECTOR3 p, q;
  D3DXVec3Cross(&p, &way, &e2);
  const float det = D3DXVec3Dot(&e1, &p);
  if (std::fabs(det) < 1e-9f) return nearest;
  const D3DXVECTOR3 s = from - a;
  const float u = D3DXVec3Dot(&s, &p) / det;
  if (u < 0 || u > 1) return nearest;
  D3DXVec3Cross(&q, &s, &e1);
  const float v = D3DXVec3Dot(&way, &q) / det;
  if (v < 0 || u + v > 1) return nearest;
  const float t = D3DXVec3Dot(&e2, &q) / det;
  return t > 0 && (nearest < 0 || t < nearest) ? t : nearest;
}

float drawn_distance(const cmodel& model, const D3DXVECTOR3& from, const D3DXVECTOR3& way) {
  float nearest = -1;
  for (int p = 0; p < model.parts.count; ++p) {
    ID3DXMesh* const mesh = model.parts.parts[p].mesh;
    if (mesh == nullptr) continue;
    BYTE* vertices = nullptr;
    BYTE* indices = nullptr;
    EXPECT_EQ(mesh->GetFVF(), DWORD{D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1});
    EXPECT_EQ(mesh->GetOptions() & D3DXMESH_32BIT, 0u);
    if (FAILED(mesh->LockVertexBuffer(0, &vertices))) continue;
    if (FAILED(mesh->LockIndexBuffer(0, &indices))) {
      mesh->UnlockVertexBuffer();
      continue;
    }
    auto at = [&](const uint16_t i) {
      const float* const xyz = reinterpret_cast<const float*>(vertices + size_t{i} * 32);
      return D3DXVECTOR3(xyz[0], xyz[1], xyz[2]);
    };
    const uint16_t* const index = reinterpret_cast<const uint16_t*>(indices);
    for (DWORD f = 0; f < mesh->GetNumFaces(); ++f)
      nearest =
          first_triangle(from, way, at(index[3 * f]), at(index[3 * f + 1]), at(index[3 * f + 2]), nearest);
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
  }
  return nearest;
}

float collision_distance(const cmodel& model, const D3DXVECTOR3& from, const D3DXVECTOR3& way) {
  float nearest = -1;
  for (int p = 0; p < model.parts.count; ++p) {
    const ModelPart& part = model.parts.parts[p];
    for (int s = 0; s < part.strip_count; ++s) {
      const BtsStrip& strip = part.bts_strips[s];
      for (int k = 0; k < strip.triangle_count; ++k) {
        auto at = [&](const int j) {
          const D3DXVECTOR4& v = part.bts_vertices[strip.indices[k + j]];
          return D3DXVECTOR3(v.x, v.y, v.z);
        };
        nearest = first_triangle(from, way, at(0), at(1), at(2), nearest);
      }
    }
  }
  return nearest;
}

// The bearing (radians from +z towards +x) of a ground's players' gate in
// the boards, which opens where the scenes bring the players out: its middle,
// and how far it opens either side (from x -40 to 70 at the boards, the
// scenes' frame turned onto the pavilion point as a match starts).
struct Gate {
  float middle, half;
};
Gate players_gate(const int ground) {
  theGAME()->match_display.ends_swapped = 0; // the stadium unturned, as the tests load it
  const D3DXVECTOR4 pavilion = get_scripted_point(ground);
  constexpr float kBoards = 790.0f;
  return {std::atan2(pavilion.x, pavilion.z) - 15.0f / kBoards, 55.0f / kBoards};
}
bool through_gate(const Gate& gate, const float heading) {
  constexpr float kTurn = 6.2831853f;
  const float off = std::remainder(heading - gate.middle, kTurn);
  return std::fabs(off) <= gate.half;
}

// The ball meets the stadium where the stands are drawn: level rays from the
// middle at the height of the boards and above them, all the way round, hit
// the collision geometry where they hit the drawn stands, boards, screens
// and scoreboard, and pass through the gaps between stands (and through the
// players' gate in the boards) in both.
TEST_F(GroundViewTest, TheBallMeetsTheStandsWhereTheyAreDrawn) {
  for (const int ground : {0, 6, 9, 21}) {
    SCOPED_TRACE(testing::Message() << "ground " << ground);
    ASSERT_EQ(ground_view_load(theGAME(), ground, 10), 0);
    const cmodel& stadium = theGAME()->engine.models[INDEX_STADIUM];
    const Gate gate = players_gate(ground);
    int partless = 0;
    for (int p = 0; p < stadium.parts.count; ++p) partless += stadium.parts.parts[p].strip_count == 0 ? 1 : 0;
    EXPECT_EQ(partless, 0) << "every part has collision geometry";
    int misses = 0, stands = 0;
    for (const float height : {6.0f, 40.0f, 100.0f}) {
      for (int step = 0; step < 72; ++step) {
        SCOPED_TRACE(testing::Message() << "height " << height << ", heading " << step * 5);
        const float heading = static_cast<float>(step) * 3.14159265f / 36.0f;
        const D3DXVECTOR3 from(0, height, 0), way(std::sin(heading), 0, std::cos(heading));
        const float drawn = drawn_distance(stadium, from, way);
        const float hit = collision_distance(stadium, from, way);
        if (drawn < 0) {
          EXPECT_LT(hit, 0) << "nothing drawn, nothing to hit";
          ++misses;
          continue;
        }
        EXPECT_NEAR(hit, drawn, 1.0f);
        if (height < 14.0f && through_gate(gate, heading)) {
          // No boards (at 789..791): a sight screen in front, or what stands behind.
          EXPECT_GE(hit, 779.0f);
          EXPECT_TRUE(hit < 785.0f || hit > 791.0f) << hit;
        } else if (height < 14.0f) {
          // The boards round the rope, or a sight screen just in front of them.
          EXPECT_GE(hit, 779.0f);
          EXPECT_LE(hit, 791.0f);
        } else {
          EXPECT_GT(hit, 775.0f) << "over the boards, behind the rope";
        }
        stands += hit > 840.0f ? 1 : 0;
      }
    }
    EXPECT_GT(stands, 40) << "rays over the boards reach the stands";
  }
}

// The scenes between balls show the players from cameras of their own: from
// where each of the walk-out's fixed shots stands, and the walk-off's shot of
// the players going through the gate, nothing of the stadium is in the way of
// the point the camera looks at (a camera behind the boards would show their
// backs and the paved walk behind them).  The shots' points are the scripts'
// own, laid out with the pavilion point on the local -z axis.
TEST_F(GroundViewTest, TheScenesCamerasSeeThePointsTheyLookAt) {
  struct Shot {
    D3DXVECTOR3 camera, target;
  };
  static const Shot kWalkOut[] = {
      {{0, 5, -650}, {0, 15, -671}},    // the fielders walking out
      {{30, 8, -800}, {-50, 24, -500}}, // and walking on, from behind
      {{80, 10, -600}, {0, 14, -680}},  // the batsmen walking out
  };
  for (int ground = 0; ground < GROUND_TABLE_COUNT; ++ground) {
    SCOPED_TRACE(testing::Message() << "ground " << ground);
    ASSERT_EQ(ground_view_load(theGAME(), ground, 10), 0);
    const cmodel& stadium = theGAME()->engine.models[INDEX_STADIUM];
    theGAME()->match_display.ends_swapped = 0; // the stadium unturned, as the tests load it
    const D3DXVECTOR4 pavilion = get_scripted_point(ground);
    const float a = std::atan2(pavilion.z, pavilion.x) - std::atan2(-700.0f, 0.0f);
    const auto turned = [a](const D3DXVECTOR3& p) {
      return D3DXVECTOR3(p.x * std::cos(a) - p.z * std::sin(a), p.y, p.x * std::sin(a) + p.z * std::cos(a));
    };
    std::vector<Shot> shots;
    for (const Shot& shot : kWalkOut) shots.push_back({turned(shot.camera), turned(shot.target)});
    // The walk-off: from either side of the players' path, looking out along it.
    const float length = std::hypot(pavilion.x, pavilion.z);
    const float ux = pavilion.x / length, uz = pavilion.z / length;
    for (const float side : {1.0f, -1.0f})
      shots.push_back({{590 * ux - side * 50 * uz, 7, 590 * uz + side * 50 * ux}, {650 * ux, 14, 650 * uz}});
    for (const Shot& shot : shots) {
      SCOPED_TRACE(testing::Message()
                   << "camera " << shot.camera.x << ", " << shot.camera.y << ", " << shot.camera.z);
      D3DXVECTOR3 from = shot.camera;
      from.y = std::max(from.y, 7.0f); // the director's lowest camera
      D3DXVECTOR3 way = shot.target - from;
      const float distance = D3DXVec3Length(&way);
      way /= distance;
      const float hit = drawn_distance(stadium, from, way);
      EXPECT_TRUE(hit < 0 || hit > distance) << "the stadium " << hit << " along, the point " << distance;
    }
  }
}

// The ball itself, struck at the stands of a loaded ground, comes back off
// the upright faces, is turned up the raked seats, and flies on through the
// gaps between the stands.
TEST_F(GroundViewTest, ABallStruckAtTheStandsIsTurned) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  const cmodel& stadium = theGAME()->engine.models[INDEX_STADIUM];
  // The ball reads the loaded ground's collision parts itself.
  set_stadium_collision_mesh(nullptr);
  ASSERT_NE(loaded_stadium_mesh(), nullptr);
  int back = 0, through = 0;
  for (int step = 0; step < 72; ++step) {
    SCOPED_TRACE(testing::Message() << "heading " << step * 5);
    const float heading = static_cast<float>(step) * 3.14159265f / 36.0f;
    const D3DXVECTOR3 way(std::sin(heading), 0, std::cos(heading));
    const D3DXVECTOR3 from(0, 40, 0);
    const float d = collision_distance(stadium, from, way);
    const float at = d > 0 ? d - 2.0f : 900.0f; // world units from the middle
    BallState ball{};
    BallLaunch launch{};
    launch.spin_axis = D3DXVECTOR4(0, 0, 1, 1);
    D3DXMatrixIdentity(&launch.orient);
    const D3DXVECTOR4 pos(way.x * at * 0.01f, 0.4f, way.z * at * 0.01f, 1), vel(way.x * 3, 0, way.z * 3, 0),
        none(0, 0, 0, 1);
    ball_launch(&ball, &pos, &vel, &none, launch);
    D3DXVECTOR4 p(way.x * at, 40, way.z * at, 1), n(way.x * (at + 6), 40, way.z * (at + 6), 1);
    const int hit = ball_stadium_mesh_test(&ball, &p, &n);
    if (d < 0) {
      EXPECT_EQ(hit, 0) << "a gap between the stands";
      ++through;
      continue;
    }
    EXPECT_EQ(hit, 1);
    // Off an upright face straight back; off the raked seats up the rake.
    const float outward = ball.vel.x * way.x + ball.vel.z * way.z;
    EXPECT_TRUE(outward < 0.0f || (outward < 1.5f && ball.vel.y > 1.0f))
        << "outward " << outward << ", up " << ball.vel.y;
    back += outward < 0.0f ? 1 : 0;
  }
  EXPECT_GT(back, 0) << "off the sight screens and the scoreboard";
  EXPECT_GT(through, 0);
}

// Where a world point lands in the picture, through the last draw's camera.
struct ScreenPoint {
  float x, y;
};
ScreenPoint on_screen(IDirect3DDevice8* const device, const float x, const float y, const float z) {
  D3DXMATRIX view, projection;
  device->GetTransform(D3DTS_VIEW, &view);
  device->GetTransform(D3DTS_PROJECTION, &projection);
  const D3DXMATRIX both = view * projection;
  const D3DXVECTOR3 point(x, y, z);
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &point, &both);
  return {(out.x + 1.0f) * 0.5f * kWidth, (1.0f - out.y) * 0.5f * kHeight};
}
float distance_squared(const ScreenPoint a, const float x, const float y) {
  return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y);
}

TEST_F(GroundViewTest, ShadowsFallAwayFromTheLight) {
  FE_SETTINGS.shadows = 2;
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ASSERT_EQ(texture_is_render_target(TEXTURE_SLOT_SHADOW_TARGET), 1);
  ground_view_set(theGAME(), "bowler");
  // The bowler alone, so that no other player's shadow reaches his.
  constexpr float kBowlerX = -8.0f, kBowlerZ = -150.0f;
  std::vector<std::pair<CObject*, cmodel*>> hidden;
  for (int object = INDEX_BATSMAN_1; object <= INDEX_UMPIRE_2; ++object) {
    CObject* const record = cobject_raw(object);
    if (object == INDEX_BOWLER || record == nullptr || record->model == nullptr) continue;
    hidden.emplace_back(record, record->model);
    record->model = nullptr;
  }
  FE_SETTINGS.shadows = 0;
  const std::vector<uint32_t> plain = picture();
  FE_SETTINGS.shadows = 2;

  struct Case {
    const char* light;
    float x, z; // the light's way across the ground; it falls at 37 degrees
  };
  const Case cases[] = {{"towards +x", 1, 0},
                        {"towards -x", -1, 0},
                        {"away from the camera", 0, 1},
                        {"towards the camera", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.light);
    const D3DXVECTOR4 light(0.8f * c.x, -0.6f, 0.8f * c.z, 1.0f);
    lights_set_shadow(&theGAME()->engine.lights, 128, &light);
    const std::vector<uint32_t> shadowed = picture();
    ASSERT_EQ(shadowed.size(), plain.size());
    // Ground points a shadow's length from the feet, down the light and up it.
    const ScreenPoint away = on_screen(t.device, kBowlerX + 12.0f * c.x, 0, kBowlerZ + 12.0f * c.z);
    const ScreenPoint towards = on_screen(t.device, kBowlerX - 12.0f * c.x, 0, kBowlerZ - 12.0f * c.z);
    int far_side = 0, near_side = 0, lighter = 0;
    for (UINT y = 0; y < kHeight; ++y)
      for (UINT x = 0; x < kWidth; ++x) {
        const Channels before = channels(plain[y * kWidth + x]);
        const Channels after = channels(shadowed[y * kWidth + x]);
        const int drop = before.r + before.g + before.b - after.r - after.g - after.b;
        if (drop < -6) ++lighter;
        if (drop < 30) continue;
        const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        (distance_squared(away, fx, fy) < distance_squared(towards, fx, fy) ? far_side : near_side) += 1;
      }
    EXPECT_GT(far_side, 10) << "a dark patch down the light";
    EXPECT_LT(near_side, far_side / 5) << "little on the light's side";
    EXPECT_EQ(lighter, 0) << "a shadow only darkens";
  }
  for (const auto& [record, model] : hidden) record->model = model;
}

// The silhouettes are drawn into the shadow target without depth, so its
// depth surface, never cleared for them, holds nothing they depend on.
TEST_F(GroundViewTest, ProjectedShadowsDoNotDependOnTheShadowTargetsDepth) {
  FE_SETTINGS.shadows = 2;
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ASSERT_EQ(texture_is_render_target(TEXTURE_SLOT_SHADOW_TARGET), 1);
  ground_view_set(theGAME(), "bowler");
  const std::vector<uint32_t> shadowed = picture();
  IDirect3DDevice8* const device = t.device;
  IDirect3DSurface8 *back = nullptr, *depth = nullptr;
  ASSERT_EQ(device->GetRenderTarget(&back), D3D_OK);
  ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
  // The nearest depth everywhere: any depth-tested silhouette would vanish.
  ASSERT_EQ(texture_set_render_target(TEXTURE_SLOT_SHADOW_TARGET), 0);
  device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
  device->SetRenderTarget(back, depth);
  back->Release();
  depth->Release();
  EXPECT_EQ(picture(), shadowed);
  FE_SETTINGS.shadows = 0;
  EXPECT_NE(picture(), shadowed) << "the shadows were drawn";
}

} // namespace
