// The front end's 3D player viewer on the offscreen device, on a clock the
// test drives: an animated batsman inside the viewer's rectangle and nothing
// outside it, posing on its own 40 ms clock, the fixed idle restarting, the
// device left as the front end had it, and unloading.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "engine/engine.h"
#include "engine/render_camera.h"
#include "match/flow/match_assets.h"
#include "platform/crt.h"
#include "tests/support/d3d_device.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using test_support::CTestDevice;

namespace {

// The viewer's rectangle in pixels on the 640x480 target. inside() treats left and top as
// inclusive and right and bottom as exclusive, so it covers 240 x 220 = 52800 pixels.
constexpr int kLeft = 180, kTop = 180, kRight = 420, kBottom = 400;
constexpr uint32_t kPage = 0xFFFFFFFF; // the page behind the viewer, as a white front-end page

// The only time test_clock hands the engine timer. Only frame() and the device-state test move it
// forward, so every pose advance in these tests follows from the milliseconds they add.
long s_now = 0; // ms
long test_clock() { return s_now; }

// Opens a 640x480 offscreen device and hands it to the globals the game reads, then loads the game
// assets. It drives the engine timer from s_now, seeds the random generator, loads the viewer and
// sets its rectangle. TearDown unloads the viewer before the assets and clears the device globals
// last.
class PlayerViewerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(640, 480));
    *Global::GetDevicePtr() = t.device;
    Global::SetD3D(t.d3d);
    g_PresentParams = t.params;
    // cwd is a member, so its ScopedWorkingFolder has already switched folders before SetUp runs;
    // the relative root path then resolves inside the data folder.
    std::strcpy(RootPath, ".\\");
    LoadGameAssets(theGAME());
    engine_timer_create(test_clock);
    // A fixed seed makes any random choice the viewer makes, such as the random idle, the same on
    // every run.
    crt_srand(1);
    viewer = {0, 0, 1};
    // Both the return value of 1 and viewer.loaded are checked, so every later draw works on a
    // viewer that really loaded.
    ASSERT_EQ(load_player_viewer(theGAME(), &viewer), 1);
    ASSERT_EQ(viewer.loaded, 1);
    set_player_viewer_rect(kLeft, kTop, kRight, kBottom);
  }
  // Unloads in the opposite order to SetUp: the viewer before the game assets it was loaded with,
  // then the device globals.
  void TearDown() override {
    unload_player_viewer(theGAME(), &viewer);
    UnloadGameAssets(theGAME());
    g_PresentParams = {};
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  // One front-end frame at a time ms after the previous one: the page, then the viewer.
  std::vector<uint32_t> frame(const long after_ms, int* result = nullptr) {
    // Moving the clock before drawing is what lets the viewer's own 40 ms clock see how long this
    // frame took.
    s_now += after_ms;
    t.device->BeginScene();
    // Clearing to kPage every frame means any pixel that differs from kPage was drawn by
    // draw_player_viewer in this frame.
    t.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kPage, 1.0f, 0);
    const int r = draw_player_viewer(theGAME(), &viewer);
    if (result != nullptr) *result = r;
    t.device->EndScene();
    // The pixels come back row by row, 640 per row, which is why the tests index them as y * 640 +
    // x.
    return t.Pixels();
  }
  // The tests read the batsman's controller frame to see whether the viewer posed him, without
  // looking at pixels.
  int frame_of_batsman() { return cobject_raw(INDEX_BATSMAN_1)->ac->frame; }

  test_support::ScopedWorkingFolder cwd{WENDMOOR_DATA_DIR};
  CTestDevice t;
  PlayerViewerState viewer = {};
};

// Matches the half-open bounds of the rectangle given to set_player_viewer_rect.
bool inside(const int x, const int y) { return x >= kLeft && x < kRight && y >= kTop && y < kBottom; }

TEST_F(PlayerViewerTest, AnAnimatedBatsmanFillsTheRectangleAndNothingElse) {
  // Idle mode 0 and mode 1 must both draw inside the rectangle only; SCOPED_TRACE names the
  // failing mode.
  for (const int idle : {0, 1}) {
    SCOPED_TRACE(idle == 0 ? "random idle" : "fixed idle");
    player_viewer_set_idle(idle);
    // Five 40 ms frames come first, so the compared frames are drawn well after loading.
    for (int i = 0; i < 5; ++i) frame(40);
    int result = 0;
    const std::vector<uint32_t> first = frame(40, &result);
    EXPECT_EQ(result, 1);
    const std::vector<uint32_t> later = frame(200);
    int body = 0, changed = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // Setting the top byte forces full alpha before comparing, so a pixel equals kPage
        // whatever alpha the target stores.
        const uint32_t a = first[y * 640 + x] | 0xFF000000u, b = later[y * 640 + x] | 0xFF000000u;
        if (!inside(x, y)) {
          outside += a != kPage || b != kPage ? 1 : 0;
          continue;
        }
        body += a != kPage ? 1 : 0;
        changed += a != b ? 1 : 0;
      }
    EXPECT_GT(body, 2000) << "a batsman drawn inside the viewer's rectangle";
    // Half the rectangle is 240 x 220 / 2 = 26400 pixels; a body between 2000 and that count
    // stands in the rectangle rather than covering it.
    EXPECT_LT(body, (kRight - kLeft) * (kBottom - kTop) / 2) << "standing in the rectangle, not filling it";
    // 200 ms is five of the viewer's 40 ms poses, so at least 100 pixels inside the rectangle must
    // change between the two frames.
    EXPECT_GT(changed, 100) << "the frames 200 ms apart differ";
    EXPECT_EQ(outside, 0) << "nothing drawn outside the rectangle";
  }
}

// After one 40 ms frame, three 10 ms frames add up to 30 ms and leave the pose alone; the fourth
// reaches 40 ms and advances exactly one frame. Two 100 ms frames then advance only one frame
// each, to start + 3, so a slow frame never skips poses. The frame drawn with match_state 14 must
// still reach start + 4.
TEST_F(PlayerViewerTest, PosesOnItsOwn40msClock) {
  player_viewer_set_idle(1);
  frame(40);
  const int start = frame_of_batsman();
  // Faster than 25 frames a second: one pose per 40 ms.
  for (int i = 0; i < 3; ++i) frame(10);
  EXPECT_EQ(frame_of_batsman(), start);
  frame(10);
  EXPECT_EQ(frame_of_batsman(), start + 1);
  // Slower: one pose per frame, however long the frame.
  frame(100);
  frame(100);
  EXPECT_EQ(frame_of_batsman(), start + 3);
  // A match that ended with its state above 12 does not freeze the viewer.
  theGAME()->match_display.match_state = 14;
  frame(40);
  theGAME()->match_display.match_state = 0;
  EXPECT_EQ(frame_of_batsman(), start + 4);
}

TEST_F(PlayerViewerTest, TheFixedIdleRestartsTheFidgetFromItsFirstFrame) {
  player_viewer_set_idle(1);
  for (int i = 0; i < 6; ++i) frame(40);
  // In the fixed idle the batsman plays motion 414, and after six frames he is past its frame 0.
  EXPECT_TRUE(checkFrame(INDEX_BATSMAN_1, 414, FRAME_ANY));
  EXPECT_GT(frame_of_batsman(), 0);
  // Choosing mode 1 again, with no frame drawn, resets the batsman to frame 0 of motion 414 at
  // once.
  player_viewer_set_idle(1);
  EXPECT_EQ(frame_of_batsman(), 0);
  EXPECT_TRUE(checkFrame(INDEX_BATSMAN_1, 414, 0));
  // Another mode restarts nothing and leaves the camera where it is.
  frame(40);
  const int now = frame_of_batsman();
  // Mode 7 makes player_viewer_set_idle return 0 and changes neither the batsman's frame nor, on
  // the next draw, the camera set just below.
  EXPECT_EQ(player_viewer_set_idle(7), 0);
  EXPECT_EQ(frame_of_batsman(), now);
  CEngineCamera* const camera = theGAME()->engine.camera;
  camera->SetPosition(1, 2, 3);
  frame(10);
  EXPECT_EQ(camera->m_vPosition.z, 3.0f);
  player_viewer_set_idle(1);
  frame(10);
  // Only after mode 1 is chosen again does the next draw move the camera, to z = -15.
  EXPECT_EQ(camera->m_vPosition.z, -15.0f) << "the fixed idle's camera for layout 1";
}

// Gives the device a buffer, shader, viewport, four render states, two texture-stage ops and a
// material that the front end might hold. It then draws the viewer once and checks that every one
// of them reads back unchanged.
TEST_F(PlayerViewerTest, TheFrontEndsDeviceStateIsLeftAsItWas) {
  IDirect3DDevice8* const d = t.device;
  IDirect3DVertexBuffer8* buffer = nullptr;
  // 64 bytes with a stride of 16 holds four XYZRHW vertices, each four floats of 4 bytes.
  ASSERT_EQ(d->CreateVertexBuffer(64, 0, D3DFVF_XYZRHW, D3DPOOL_MANAGED, &buffer), D3D_OK);
  d->SetStreamSource(0, buffer, 16);
  d->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  const D3DVIEWPORT8 port = {0, 0, 640, 480, 0.0f, 1.0f};
  d->SetViewport(&port);
  const D3DRENDERSTATETYPE states[] = {D3DRS_ZENABLE, D3DRS_ALPHABLENDENABLE, D3DRS_CULLMODE, D3DRS_LIGHTING};
  const DWORD values[] = {FALSE, TRUE, D3DCULL_NONE, FALSE};
  // Each state gets a known value that the loop after drawing reads back with GetRenderState.
  for (int i = 0; i < 4; ++i) d->SetRenderState(states[i], values[i]);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  D3DMATERIAL8 material = {};
  material.Diffuse = {0.25f, 0.5f, 0.75f, 1.0f};
  d->SetMaterial(&material);

  s_now += 40;
  d->BeginScene();
  EXPECT_EQ(draw_player_viewer(theGAME(), &viewer), 1);
  d->EndScene();

  for (int i = 0; i < 4; ++i) {
    DWORD value = 0;
    d->GetRenderState(states[i], &value);
    EXPECT_EQ(value, values[i]) << "render state " << states[i];
  }
  DWORD op = 0;
  d->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_SELECTARG1));
  d->GetTextureStageState(0, D3DTSS_ALPHAOP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_SELECTARG2));
  DWORD shader = 0;
  d->GetVertexShader(&shader);
  EXPECT_EQ(shader, static_cast<DWORD>(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
  D3DVIEWPORT8 after = {};
  d->GetViewport(&after);
  // The viewport and the material are compared byte for byte, so any changed field fails the
  // check.
  EXPECT_EQ(std::memcmp(&after, &port, sizeof port), 0);
  D3DMATERIAL8 kept = {};
  d->GetMaterial(&kept);
  EXPECT_EQ(std::memcmp(&kept, &material, sizeof material), 0);
  IDirect3DVertexBuffer8* stream = nullptr;
  UINT stride = 0;
  d->GetStreamSource(0, &stream, &stride);
  EXPECT_EQ(stream, buffer);
  EXPECT_EQ(stride, 16u);
  // GetStreamSource adds a reference to the buffer it returns, and this Release drops that one
  // again.
  if (stream != nullptr) stream->Release();
  // Unbinding drops the device's own reference to the buffer.
  d->SetStreamSource(0, nullptr, 0);
  // Only the test's own reference is left: the viewer released what it borrowed.
  EXPECT_EQ(buffer->Release(), 0u);
}

// Once unloaded, the viewer's own captures are gone, draw_player_viewer returns -1 and no pixel
// differs from the cleared page. The second half loads motion 414 before the viewer loads.
// Unloading the viewer must then free its own motion 404 but keep 414, which it did not load.
TEST_F(PlayerViewerTest, UnloadedItDrawsNothingAndKeepsCapturesItDidNotLoad) {
  unload_player_viewer(theGAME(), &viewer);
  EXPECT_EQ(viewer.loaded, 0);
  EXPECT_EQ(motion_frames(cmotion_raw(414)), 0) << "the viewer's own captures are freed";
  int result = 0;
  const std::vector<uint32_t> pixels = frame(40, &result);
  EXPECT_EQ(result, -1);
  int drawn = 0;
  // The same alpha mask as in the rectangle test, here applied to the whole target.
  for (const uint32_t p : pixels) drawn += (p | 0xFF000000u) != kPage ? 1 : 0;
  EXPECT_EQ(drawn, 0);

  // A match loaded the batsman's captures first: the viewer must leave them loaded.
  ASSERT_GT(
      motion_load(cmotion_raw(414), MOTION_SKELETAL, "captures\\batsman\\miling_about\\waiting_fidget_0.bin"),
      0);
  // The viewer reloads on the same state it was unloaded from, with motion 414 already present.
  ASSERT_EQ(load_player_viewer(theGAME(), &viewer), 1);
  EXPECT_GT(motion_frames(cmotion_raw(404)), 0);
  unload_player_viewer(theGAME(), &viewer);
  EXPECT_GT(motion_frames(cmotion_raw(414)), 0);
  EXPECT_EQ(motion_frames(cmotion_raw(404)), 0);
  // Frees 414 by hand, since the viewer's unload left it loaded.
  motion_free(cmotion_raw(414));
}

} // namespace
