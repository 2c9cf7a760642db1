// The match frame: the marker and band buffers, the 30-yard circle, what a
// frame draws and in which order under each condition (recorded step by
// step), the video screen's subject and render target, and pixels read back
// from frames drawn on the offscreen device.
#include "match/flow/internal/match_frame.h"

#include "app/game_object.h"
#include "bench/recorded_delivery.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/grounds.h"
#include "engine/render_camera.h"
#include "engine/render_models.h"
#include "engine/textures.h"
#include "match/flow/replay.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "platform/d3d8_hooks.h"
#include "tests/engine/ground_device_fixture.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr UINT kWidth = GroundDeviceTest::kWidth;
constexpr UINT kHeight = GroundDeviceTest::kHeight;

TEST(MatchFrameBuffers, TheMarkerFanLeansFromItsCentreToSixteenthsOfTheRim) {
  MarkerVertex v[FIELD_MARKER_VERTICES];
  field_marker_vertices(v);
  for (int t = 0; t < FIELD_MARKER_VERTICES / 3; ++t) {
    SCOPED_TRACE(t);
    const MarkerVertex* const tri = v + t * 3;
    // The stated centre is (1, 0, 1), not the origin.
    EXPECT_EQ(tri[0].x, 1.0f);
    EXPECT_EQ(tri[0].z, 1.0f);
    EXPECT_EQ(tri[0].colour, 0xA8FFFFFFu);
    for (int k = 1; k <= 2; ++k) {
      const float angle = static_cast<float>(t + k) * kPi / 8.0f;
      EXPECT_NEAR(tri[k].x, std::sin(angle), 1e-5f);
      EXPECT_NEAR(tri[k].z, std::cos(angle), 1e-5f);
      EXPECT_EQ(tri[k].y, 0.0f);
      EXPECT_EQ(tri[k].colour, 0x80FFFFFFu);
    }
  }
  // Neighbouring triangles share their rim edge: the fan has no gaps.
  EXPECT_EQ(v[2].x, v[4].x);
  EXPECT_EQ(v[2].z, v[4].z);
}

TEST(MatchFrameBuffers, ThePitchBandIsATranslucentRedStripDownThePitch) {
  MarkerVertex v[PITCH_BAND_VERTICES];
  pitch_band_vertices(v);
  const float corners[4][3] = {
      {-1.6f, 0.5f, -117.0f}, {-1.6f, 0.5f, 117.0f}, {1.6f, 0.5f, -117.0f}, {1.6f, 0.5f, 117.0f}};
  for (int i = 0; i < PITCH_BAND_VERTICES; ++i) {
    EXPECT_EQ(v[i].x, corners[i][0]);
    EXPECT_EQ(v[i].y, corners[i][1]);
    EXPECT_EQ(v[i].z, corners[i][2]);
    EXPECT_EQ(v[i].colour, 0x40FF0000u) << "pure red, alpha 64";
  }
}

TEST(MatchFrameBuffers, TheThirtyYardMarkersStandEveryTwentyDegreesAtRadius310) {
  const struct {
    int k;
    float x, z;
  } cases[] = {{0, 0.0f, 310.0f}, {9, 0.0f, -310.0f}, {4, 305.29f, 53.83f}, {13, -305.29f, -53.83f}};
  for (const auto& c : cases) {
    float x = 0, z = 0;
    thirty_yard_marker_point(c.k, &x, &z);
    EXPECT_NEAR(x, c.x, 0.02f) << c.k;
    EXPECT_NEAR(z, c.z, 0.02f) << c.k;
  }
  for (int k = 0; k < THIRTY_YARD_MARKERS; ++k) {
    float x = 0, z = 0;
    thirty_yard_marker_point(k, &x, &z);
    EXPECT_NEAR(std::hypot(x, z), THIRTY_YARD_RADIUS, 0.01f) << k;
  }
}

TEST(MatchFrameBuffers, DistancesOrderAscendingAndTheIdentityIsOnTheDiagonal) {
  const float a = 1.0f, b = 2.0f;
  EXPECT_EQ(compare_distance(&a, &b), -1);
  EXPECT_EQ(compare_distance(&b, &a), 1);
  EXPECT_EQ(compare_distance(&a, &a), 0);
  float m[16];
  identity_matrix(m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i / 4 == i % 4 ? 1.0f : 0.0f) << i;
}

TEST(MatchFrameBuffers, WithoutADeviceNothingIsMadeOrDrawn) {
  // As the headless worlds run, whatever device an earlier test left.
  IDirect3DDevice8* const kept = *Global::GetDevicePtr();
  release_field_marker_buffers(theGAME()); // buffers an earlier match left
  *Global::GetDevicePtr() = nullptr;
  EXPECT_EQ(create_field_markers(), -1);
  EXPECT_EQ(create_pitch_band(), -1);
  create_field_marker_buffers(theGAME());
  render_match_frame(theGAME()); // the headless worlds call it every tick
  draw_field_marker(0, 0, 0, 5.0f);
  EXPECT_EQ(draw_pitch_band(), 1);
  *Global::GetDevicePtr() = kept;
}

// A ground on the offscreen device with every object drawn, and a record of
// the frame's steps.
class MatchFrameTest : public GroundDeviceTest {
protected:
  void SetUp() override {
    GroundDeviceTest::SetUp();
    engine_default_states(); // as the match's change of display mode leaves them
    GameObject* const game = theGAME();
    ASSERT_EQ(ground_view_load(game, 6, 10), 0);
    ground_view_set(game, "bowler");
    game->engine.camera->Update();
    set_all_object_animate_flags(1);
    // Buffers an earlier test's match left belong to the device it had.
    release_field_marker_buffers(game);
    ASSERT_EQ(create_field_markers(), 0);
    ASSERT_EQ(create_pitch_band(), 0);
    EXPECT_EQ(create_field_markers(), 0) << "a second call keeps the buffer";
    s_steps.clear();
    s_pixels.clear();
    match_frame_observer = record;
    m_overs = g.tmnt_overs;
    game->umpire.thirdUmpirePIP = THIRD_UMPIRE_PIP_ABSENT;
    // The HUD as an earlier test left it could draw its inset view after its step.
    m_hud = game->hud;
    game->hud.enabled = 0;
  }
  void TearDown() override {
    match_frame_observer = nullptr;
    GameObject* const game = theGAME();
    release_field_marker_buffers(game);
    floodlights_on = 0;
    g.tmnt_overs = m_overs;
    game->running.fielding_view = 0;
    game->options.ball_marker = 0;
    game->display.video_screens = 0;
    game->umpire.thirdUmpirePIP = 0;
    game->hud = m_hud;
    set_all_object_animate_flags(0);
    GroundDeviceTest::TearDown();
  }

  struct Step {
    MatchFrameStep step;
    int value;
  };
  static void record(const MatchFrameStep step, const int value) {
    s_steps.push_back({step, value});
    // The picture as it is about to be presented.
    if (step == FRAME_STEP_PRESENT) {
      UINT w = 0, h = 0;
      d3d8_read_render_target(*Global::GetDevicePtr(), s_pixels, w, h);
    }
  }
  static std::vector<int> objects() {
    std::vector<int> out;
    for (const Step& s : s_steps)
      if (s.step == FRAME_STEP_OBJECT) out.push_back(s.value);
    return out;
  }
  static int count(const MatchFrameStep step) {
    int n = 0;
    for (const Step& s : s_steps) n += s.step == step ? 1 : 0;
    return n;
  }
  static int position(const std::vector<int>& list, const int value) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == value) return static_cast<int>(i);
    return -1;
  }

  // The camera above the middle at one of kHeadings headings round the ground.
  static constexpr int kHeadings = 12;
  static void face_heading(const int heading) {
    CEngineCamera* const camera = theGAME()->engine.camera;
    camera->SetPosition(0.0f, 40.0f, 0.0f);
    camera->SetAngles(0.05f, -kPi + 2.0f * kPi * static_cast<float>(heading) / kHeadings, 0.0f);
    camera->Update();
  }
  // Turns the camera to a heading from which the frame draws the video
  // screen's picture; false when none does.
  static bool face_video_screen() {
    for (int heading = 0; heading < kHeadings; ++heading) {
      face_heading(heading);
      s_steps.clear();
      render_match_frame(theGAME());
      if (count(FRAME_STEP_VIDEO_PICTURE) == 1) return true;
    }
    return false;
  }

  static inline std::vector<Step> s_steps;
  static inline std::vector<uint32_t> s_pixels;
  int16_t m_overs = 0;
  HudOverlay m_hud{};
};

TEST_F(MatchFrameTest, TheWorldIsDrawnSkyFirstThenTheGroundThenThePlayersAndTheHudLast) {
  g.tmnt_overs = 20;
  render_match_frame(theGAME());
  const std::vector<int> order = objects();
  ASSERT_GE(order.size(), 7u);
  // The stadium's solid part, the sky and horizon behind it, then its other parts.
  const int expected_start[] = {INDEX_STADIUM, INDEX_SKY,   INDEX_HORIZON,
                                INDEX_STADIUM, INDEX_PITCH, INDEX_ROPE};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(order[i], expected_start[i]) << i;
  EXPECT_EQ(count(FRAME_STEP_CIRCLE_MARKER), THIRTY_YARD_MARKERS) << "a limited-overs match marks its circle";
  EXPECT_EQ(count(FRAME_STEP_FLOODLIGHTS), 0);
  EXPECT_LT(position(order, INDEX_CURSOR), position(order, INDEX_BALL));
  EXPECT_LT(position(order, INDEX_BALL), position(order, INDEX_BATSMAN_1));
  EXPECT_EQ(order.back(), INDEX_VIDEO_SCREEN);
  ASSERT_GE(s_steps.size(), 2u);
  EXPECT_EQ(s_steps[s_steps.size() - 2].step, FRAME_STEP_HUD);
  EXPECT_EQ(s_steps.back().step, FRAME_STEP_PRESENT);
  EXPECT_EQ(count(FRAME_STEP_BALL_MARKER), 0) << "no marker before the ball is fielded";
}

TEST_F(MatchFrameTest, ANightTestDrawsFloodlightsButNoSkyAndNoCircle) {
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  floodlights_on = 1;
  render_match_frame(theGAME());
  const std::vector<int> order = objects();
  EXPECT_EQ(position(order, INDEX_SKY), -1);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[1], INDEX_HORIZON) << "behind the stadium's solid part";
  EXPECT_EQ(count(FRAME_STEP_FLOODLIGHTS), 1);
  EXPECT_EQ(count(FRAME_STEP_CIRCLE_MARKER), 0);
}

TEST_F(MatchFrameTest, PlayersAreDrawnFarthestFirstAndHiddenOnesAreSkipped) {
  animate_object_off(INDEX_UMPIRE_2);
  render_match_frame(theGAME()); // the objects take their posed places
  s_steps.clear();
  render_match_frame(theGAME());
  const CEngineCamera* const camera = theGAME()->engine.camera;
  float last = 1e30f;
  int players = 0;
  for (const int object : objects()) {
    const bool sorted = (object >= INDEX_BATSMAN_1 && object <= INDEX_KEEPER) ||
                        object == INDEX_STUMPS_NEAR || object == INDEX_STUMPS_FAR ||
                        object == INDEX_UMPIRE_1 || object == INDEX_UMPIRE_2;
    if (!sorted) continue;
    const CObject* const record = cobject_raw(object);
    const float dx = record->position.x - camera->m_vPosition.x;
    const float dz = record->position.z - camera->m_vPosition.z;
    const float d = dx * dx + dz * dz;
    EXPECT_LE(d, last) << "object " << object << " drawn after a nearer one";
    last = d;
    ++players;
  }
  EXPECT_EQ(players, 16) << "seventeen sorted objects less the hidden umpire";
  EXPECT_EQ(position(objects(), INDEX_UMPIRE_2), -1);
}

TEST_F(MatchFrameTest, FieldersSharingOneModelAreEachPosedWhereTheyStand) {
  // Objects 6..14 share one model: each must be posed from his own
  // controller as he is drawn, or all are drawn where the last one stands.
  for (int object = 7; object <= 14; ++object) ASSERT_EQ(cobject_raw(object)->model, cobject_raw(6)->model);
  render_match_frame(theGAME());
  for (int a = 6; a <= 14; ++a)
    for (int b = a + 1; b <= 14; ++b) {
      const D3DXVECTOR4& pa = cobject_raw(a)->position;
      const D3DXVECTOR4& pb = cobject_raw(b)->position;
      EXPECT_GT(std::hypot(pa.x - pb.x, pa.z - pb.z), 10.0f) << "fielders " << a << " and " << b;
    }
}

TEST_F(MatchFrameTest, TheBallMarkerGrowsWithTheBallsHeightOnceTheBallIsFielded) {
  GameObject* const game = theGAME();
  game->running.fielding_view = 1;
  game->options.ball_marker = 1;
  const struct {
    float height;
    int size_x100;
  } cases[] = {{0.0f, 300}, {20.0f, 500}, {55.0f, 850}};
  for (const auto& c : cases) {
    cobject_raw(INDEX_BALL)->position = D3DXVECTOR4(10.0f, c.height, 40.0f, 1.0f);
    s_steps.clear();
    render_match_frame(game);
    ASSERT_EQ(count(FRAME_STEP_BALL_MARKER), 1) << c.height;
    for (const Step& s : s_steps)
      if (s.step == FRAME_STEP_BALL_MARKER) {
        EXPECT_EQ(s.value, c.size_x100) << c.height;
      }
  }
  game->options.ball_marker = 0;
  s_steps.clear();
  render_match_frame(game);
  EXPECT_EQ(count(FRAME_STEP_BALL_MARKER), 0) << "the option switched off";
}

TEST_F(MatchFrameTest, TheThirdUmpirePictureIsDrawnOnlyForItsThreeStates) {
  const struct {
    int state;
    int drawn;
  } cases[] = {{-1, 0}, {29, 0}, {30, 1}, {31, 1}, {32, 1}, {33, 0}};
  GameObject* const game = theGAME();
  for (const auto& c : cases) {
    game->umpire.thirdUmpirePIP = c.state;
    const D3DXVECTOR4 before = game->engine.camera->m_vPosition;
    s_steps.clear();
    render_match_frame(game);
    EXPECT_EQ(count(FRAME_STEP_THIRD_UMPIRE_PIP), c.drawn) << c.state;
    EXPECT_EQ(game->engine.camera->m_vPosition.z, before.z) << "the frame's camera comes back";
  }
}

TEST_F(MatchFrameTest, TheVideoScreenNeedsItsTargetAndShowsTheUmpireWhenTheStrikerIsHidden) {
  GameObject* const game = theGAME();
  game->display.video_screens = 1;
  // Slot 2950 holds the screen's own texture set, not a target: no picture, no fault.
  ASSERT_EQ(texture_is_render_target(TEXTURE_SLOT_VIDEO_SCREEN), 0);
  render_match_frame(game);
  EXPECT_EQ(count(FRAME_STEP_VIDEO_PICTURE), 0);

  ASSERT_EQ(texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, 64, 32), 0);
  ASSERT_TRUE(face_video_screen());
  const D3DXVECTOR4 camera = game->engine.camera->m_vPosition;
  s_steps.clear();
  render_match_frame(game);
  ASSERT_EQ(count(FRAME_STEP_VIDEO_PICTURE), 1);
  EXPECT_EQ(s_steps.front().value, INDEX_BATSMAN_1) << "the first shot is of the striker";
  EXPECT_EQ(game->engine.camera->m_vPosition.x, camera.x) << "the match camera comes back";
  EXPECT_EQ(game->engine.camera->m_vPosition.z, camera.z);
  EXPECT_EQ(get_lod_override(INDEX_BATSMAN_1), -1) << "the screen's detail override is cleared";

  animate_object_off(INDEX_BATSMAN_1);
  s_steps.clear();
  render_match_frame(game);
  ASSERT_EQ(count(FRAME_STEP_VIDEO_PICTURE), 1);
  EXPECT_EQ(s_steps.front().value, INDEX_UMPIRE_1);
  texture_release_render_target(TEXTURE_SLOT_VIDEO_SCREEN);
}

struct Channels {
  int r, g, b;
};
Channels channels(const uint32_t p) {
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

// Columns of a row that look like sky (blue over red) or grass (green over both).
int sky_columns(const std::vector<uint32_t>& pixels, const UINT row) {
  int n = 0;
  for (UINT x = 0; x < kWidth; x += 8) {
    const Channels c = channels(pixels[row * kWidth + x]);
    n += c.b > c.r && c.b > 120 ? 1 : 0;
  }
  return n;
}
int grass_columns(const std::vector<uint32_t>& pixels, const UINT row) {
  int n = 0;
  for (UINT x = 0; x < kWidth; x += 8) {
    const Channels c = channels(pixels[row * kWidth + x]);
    n += c.g > c.r + 30 && c.g > c.b + 30 ? 1 : 0;
  }
  return n;
}

TEST_F(MatchFrameTest, ADrawnFrameShowsSkyAboveAndGrassBelowAndNightHasNoSky) {
  GameObject* const game = theGAME();
  render_match_frame(game);
  ASSERT_EQ(s_pixels.size(), size_t{kWidth} * kHeight);
  const int columns = static_cast<int>(kWidth / 8);
  EXPECT_GT(sky_columns(s_pixels, 2), columns / 2) << "blue sky at the top";
  EXPECT_GT(grass_columns(s_pixels, kHeight - 3), columns / 2) << "green grass at the bottom";

  floodlights_on = 1;
  render_match_frame(game);
  ASSERT_EQ(s_pixels.size(), size_t{kWidth} * kHeight);
  EXPECT_EQ(sky_columns(s_pixels, 2), 0) << "no day sky at night";
  EXPECT_GT(grass_columns(s_pixels, kHeight - 3), columns / 2);
}

// Magenta in the screen's target stands for a stale picture: a frame that
// shows the screen must have drawn a new one over it.
TEST_F(MatchFrameTest, TheVideoPictureIsDrawnInEveryFrameThatShowsTheScreenAndOnlyThen) {
  GameObject* const game = theGAME();
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  game->display.video_screens = 1;
  ASSERT_EQ(texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, 64, 32), 0);
  int drawn = 0, skipped = 0;
  for (int heading = 0; heading < kHeadings; ++heading) {
    SCOPED_TRACE(heading);
    face_heading(heading);
    IDirect3DSurface8* back = nullptr;
    IDirect3DSurface8* depth = nullptr;
    device->GetRenderTarget(&back);
    device->GetDepthStencilSurface(&depth);
    ASSERT_EQ(texture_set_render_target(TEXTURE_SLOT_VIDEO_SCREEN), 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FF, 1.0f, 0);
    device->SetRenderTarget(back, depth);
    back->Release();
    depth->Release();
    s_steps.clear();
    render_match_frame(game);
    ASSERT_EQ(s_pixels.size(), size_t{kWidth} * kHeight);
    const auto magenta = [](const uint32_t p) {
      const Channels c = channels(p);
      return c.r > 200 && c.b > 200 && c.g < 60;
    };
    EXPECT_EQ(std::count_if(s_pixels.begin(), s_pixels.end(), magenta), 0) << "a stale picture is shown";
    (count(FRAME_STEP_VIDEO_PICTURE) == 1 ? drawn : skipped) += 1;
  }
  EXPECT_GT(drawn, 0) << "some heading sees the screen";
  EXPECT_GT(skipped, 0) << "a screen out of view costs no picture";
  texture_release_render_target(TEXTURE_SLOT_VIDEO_SCREEN);
}

TEST_F(MatchFrameTest, TheSkyDrawnBehindTheStadiumGivesThePictureOfTheSkyDrawnFirst) {
  GameObject* const game = theGAME();
  const struct {
    int floodlights;
    int heading; // -1: the bowler's view
  } cases[] = {{0, -1}, {0, 0}, {0, 4}, {1, -1}, {1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "floodlights " << c.floodlights << " heading " << c.heading);
    floodlights_on = c.floodlights;
    if (c.heading >= 0) face_heading(c.heading);
    std::vector<uint32_t> pictures[2];
    for (const bool behind : {false, true}) {
      set_backdrop_behind_solids(behind);
      render_match_frame(game); // the states one frame leaves the next
      render_match_frame(game);
      pictures[behind ? 1 : 0] = s_pixels;
    }
    set_backdrop_behind_solids(true);
    ASSERT_EQ(pictures[0].size(), size_t{kWidth} * kHeight);
    EXPECT_EQ(sky_columns(pictures[1], 2) > 0, c.floodlights == 0) << "the sky shows by day";
    EXPECT_EQ(test_support::differing_pixels(pictures[0], pictures[1]), 0);
  }
}

// Leaving out the faces the camera cannot see draws the same frame, with
// every kind of shadow, from the bowler's end and from headings round the
// ground; with the video screen's live picture on, the picture is drawn on
// the same frames (its shots change on the clock, so its pixels are not
// compared).  The crowd is kept quiet: roused, the stadium's screens move on
// at every draw.
TEST_F(MatchFrameTest, LeavingOutWhatTheCameraCannotSeeChangesNoPixel) {
  GameObject* const game = theGAME();
  const int applause = game->applause_level;
  game->applause_level = 0;
  ASSERT_EQ(texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, 64, 32), 0);
  for (const int shadows : {0, 1, 2}) {
    FE_SETTINGS.shadows = static_cast<uint8_t>(shadows);
    if (shadows == 2 && !texture_is_render_target(TEXTURE_SLOT_SHADOW_TARGET)) {
      ASSERT_EQ(texture_create_render_target(TEXTURE_SLOT_SHADOW_TARGET, 128, 128), 0);
    }
    for (const int video : {0, 1}) {
      game->display.video_screens = video;
      for (const int heading : {-1, 0, 3, 6, 9}) {
        SCOPED_TRACE(testing::Message()
                     << "shadows " << shadows << " video " << video << " heading " << heading);
        if (heading < 0) {
          ground_view_set(game, "bowler");
          game->engine.camera->Update();
        } else {
          face_heading(heading);
        }
        std::vector<uint32_t> pictures[2];
        int video_pictures[2] = {};
        for (const bool left_out : {false, true}) {
          unseen_runs_left_out(left_out);
          render_match_frame(game); // the states one frame leaves the next
          s_steps.clear();
          render_match_frame(game);
          pictures[left_out ? 1 : 0] = s_pixels;
          video_pictures[left_out ? 1 : 0] = count(FRAME_STEP_VIDEO_PICTURE);
        }
        unseen_runs_left_out(true);
        ASSERT_EQ(pictures[0].size(), size_t{kWidth} * kHeight);
        if (video == 0) {
          EXPECT_EQ(test_support::differing_pixels(pictures[0], pictures[1]), 0);
        }
        EXPECT_EQ(video_pictures[0], video_pictures[1]);
      }
    }
  }
  texture_release_render_target(TEXTURE_SLOT_VIDEO_SCREEN);
  game->applause_level = applause;
}

// The ground's and players' 16-bit textures are held by GL widened to 8 bits
// a channel: the frame under every filter the options offer is the picture
// their own bits give.
TEST_F(MatchFrameTest, SixteenBitTexturesHeldWidenedGiveTheSamePicture) {
  GameObject* const game = theGAME();
  const int32_t filter_mode = game->display.filter_mode;
  FE_SETTINGS.shadows = 1; // blobs: their texture is 16-bit too
  std::vector<uint32_t> first;
  for (const int filter : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "filter " << filter);
    game->display.filter_mode = filter;
    std::vector<uint32_t> pictures[2];
    for (const bool widened : {false, true}) {
      d3d8_set_texture_widening(widened);
      render_match_frame(game); // the states one frame leaves the next
      render_match_frame(game);
      pictures[widened ? 1 : 0] = s_pixels;
    }
    d3d8_set_texture_widening(true);
    ASSERT_EQ(pictures[0].size(), size_t{kWidth} * kHeight);
    EXPECT_EQ(test_support::differing_pixels(pictures[0], pictures[1]), 0);
    if (filter == 0) first = pictures[0];
    if (filter == 1) {
      EXPECT_NE(first, pictures[0]) << "the filters drew the textures";
    }
  }
  game->display.filter_mode = filter_mode;
}

TEST_F(MatchFrameTest, AFieldMarkerIsDrawnWhiteWhereItStands) {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  GameObject* const game = theGAME();
  // Looking straight down on a big marker at the centre of the ground.
  game->engine.camera->SetPosition(0.0f, 200.0f, 0.0f);
  game->engine.camera->SetAngles(1.5707f, 0.0f, 0.0f);
  game->engine.camera->Update();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device->BeginScene();
  draw_field_marker(0.0f, 0.0f, 0.0f, 60.0f);
  device->EndScene();
  const Channels centre = channels(t.Pixel(kWidth / 2, kHeight / 2));
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 200);
  EXPECT_GT(centre.b, 200);
  const Channels corner = channels(t.Pixel(2, 2));
  EXPECT_LT(corner.r + corner.g + corner.b, 30) << "the marker covers only its own ground";

  // The band: translucent red over black.
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device->BeginScene();
  EXPECT_EQ(draw_pitch_band(), 1);
  device->EndScene();
  const Channels band = channels(t.Pixel(kWidth / 2, kHeight / 2));
  EXPECT_GT(band.r, 40);
  EXPECT_LT(band.r, 120) << "alpha 64 of red over black";
  EXPECT_LT(band.g + band.b, 10);
}

// A delivery's replay: the match frame draws a few ticks of a delivery while
// the replay control records them, then the replay plays them back.
class ReplayFrameTest : public MatchFrameTest {
protected:
  void SetUp() override {
    MatchFrameTest::SetUp();
    GameObject* const game = theGAME();
    game->replay = ReplayControl{};
    replay_headless = 0;
    game->match_display.match_state = 0;
    reset_replay(game); // the replayed objects take the control
    // Beside the striker, looking across the pitch at him.
    game->engine.camera->SetPosition(70.0f, 28.0f, 103.0f);
    game->engine.camera->SetAngles(0.25f, -1.5708f, 0.0f);
    game->engine.camera->Update();
    record_and_start_replay(game, 6);
    ASSERT_EQ(game->replay.replay_mode, REPLAY_PLAYING);
  }
  void TearDown() override {
    GameObject* const game = theGAME();
    stop_replay(game);
    game->replay = ReplayControl{};
    reset_replay(game);
    game->umpire.lbw_decision = 0;
    MatchFrameTest::TearDown();
  }
  // The replay frame with the objects given taken out of it.
  static std::vector<uint32_t> replayed_without(std::initializer_list<int> hidden) {
    std::vector<cmodel*> kept;
    for (const int object : hidden) {
      kept.push_back(cobject_raw(object)->model);
      cobject_raw(object)->model = nullptr;
    }
    s_steps.clear();
    render_replay_frame(theGAME());
    size_t i = 0;
    for (const int object : hidden) cobject_raw(object)->model = kept[i++];
    return s_pixels;
  }
};

TEST_F(ReplayFrameTest, TheReplayDrawsTheBatsWhereTheBatsmenHoldThem) {
  const std::vector<uint32_t> whole = replayed_without({});
  const std::vector<int> order = objects();
  EXPECT_NE(position(order, INDEX_BAT_1), -1);
  EXPECT_NE(position(order, INDEX_BAT_2), -1);
  EXPECT_GT(position(order, INDEX_BAT_1), position(order, INDEX_BATSMAN_1)) << "over the batsman";
  EXPECT_EQ(count(FRAME_STEP_PITCH_BAND), 0) << "a replay of the user's shows no band";
  ASSERT_EQ(whole.size(), size_t{kWidth} * kHeight);
  const std::vector<uint32_t> no_bats = replayed_without({INDEX_BAT_1, INDEX_BAT_2});
  const std::vector<uint32_t> no_batsmen = replayed_without({INDEX_BATSMAN_1, INDEX_BATSMAN_2});
  // Where each taking-out changes the picture.
  struct Box {
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1, n = 0;
    void add(const int x, const int y) {
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y), ++n;
    }
  } bats, batsmen;
  for (int y = 0; y < static_cast<int>(kHeight); ++y)
    for (int x = 0; x < static_cast<int>(kWidth); ++x) {
      const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
      if ((whole[i] & 0xFFFFFF) != (no_bats[i] & 0xFFFFFF)) bats.add(x, y);
      if ((whole[i] & 0xFFFFFF) != (no_batsmen[i] & 0xFFFFFF)) batsmen.add(x, y);
    }
  ASSERT_GT(bats.n, 20) << "the bats are drawn";
  ASSERT_GT(batsmen.n, bats.n);
  // The bats lie at the batsmen: within their box, grown by a quarter of its size.
  const int grow_x = (batsmen.x1 - batsmen.x0) / 4, grow_y = (batsmen.y1 - batsmen.y0) / 4;
  EXPECT_GE(bats.x0, batsmen.x0 - grow_x);
  EXPECT_LE(bats.x1, batsmen.x1 + grow_x);
  EXPECT_GE(bats.y0, batsmen.y0 - grow_y);
  EXPECT_LE(bats.y1, batsmen.y1 + grow_y);
}

TEST_F(ReplayFrameTest, AnLbwGivenOutShowsThePitchBandInItsSecondShot) {
  GameObject* const game = theGAME();
  // Looking down on the middle of the pitch.
  game->engine.camera->SetPosition(0.0f, 200.0f, 0.0f);
  game->engine.camera->SetAngles(1.5707f, 0.0f, 0.0f);
  game->engine.camera->Update();
  const D3DXVECTOR4 at(0, 0, 0, 1);
  start_replay_events(game, 0.0f, 25.0f, 1.0f, 0, &at, &at, 1000.0f, 0);
  record_replay_event(game, 25.0f, 45.0f, 0.3f, 0, &at, &at, 1000.0f, 0);
  const struct {
    const char* what;
    int decision, event;
    float start;
    int band;
  } cases[] = {{"given out, second shot", 1, 1, 25.0f, 1},
               {"not out", 0, 1, 25.0f, 0},
               {"given out, first shot", 1, 0, 25.0f, 0},
               {"another scene's second shot", 1, 1, 20.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->umpire.lbw_decision = c.decision;
    game->replay.current_event = c.event;
    game->replay.events[1].start = c.start;
    s_steps.clear();
    render_replay_frame(game);
    EXPECT_EQ(count(FRAME_STEP_PITCH_BAND), c.band);
    // Down the middle of the pitch, away from the ball at its centre: red over the pitch's brown.
    int reddest = -255;
    for (UINT x = kWidth / 2 - 3; x <= kWidth / 2 + 3; ++x) {
      const Channels p = channels(s_pixels[(kHeight / 4) * kWidth + x]);
      reddest = std::max(reddest, p.r - p.g);
    }
    if (c.band) {
      EXPECT_GT(reddest, 50) << "the band";
    } else {
      EXPECT_LT(reddest, 35) << "the pitch";
    }
  }
}

} // namespace
