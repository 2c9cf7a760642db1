// The overlay texture table on the offscreen device: pictures that load,
// that are missing or damaged (a 50 x 50 record drawn flat, tried again on
// the next load), release, and the HUD's text and fielder icon drawn from the
// data set and read back as pixels.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "sim/field_settings.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using test_support::CTestDevice;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

class OverlayTextures : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(640, 480));
    *Global::GetDevicePtr() = t.device;
    Global::SetD3D(t.d3d);
    m_res = {FE_SETTINGS.reswidth, FE_SETTINGS.resheight};
    FE_SETTINGS.reswidth = 640;
    FE_SETTINGS.resheight = 480;
    engine_states_changed(); // a new device: the cache learns its states
    engine_default_states();
  }
  void TearDown() override {
    ReleaseHud(&m_hud);
    std::strcpy(RootPath, ".\\");
    FE_SETTINGS.reswidth = m_res.first;
    FE_SETTINGS.resheight = m_res.second;
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  void root_at(const std::string& folder) {
    std::snprintf(RootPath, sizeof RootPath, "%s\\", folder.c_str());
  }

  CTestDevice t;
  HudOverlay m_hud{};
  std::pair<int16_t, int16_t> m_res;
};

TEST_F(OverlayTextures, MissingAndDamagedPicturesStayFlatFiftySquareAndAreTriedAgain) {
  ScratchFolder scratch{"overlay_textures"};
  root_at(scratch.path());
  const std::string dir = "gfx/overlays/tempOverlay/";
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo01.tga"), test_support::solid_tga(64, 32, 0xFF2040A0)));
  const std::string whole = test_support::solid_tga(32, 32, 0xFFFFFFFF);
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo02.tga"), whole.substr(0, 10)));       // a cut header
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo03.tga"), whole.substr(0, 18 + 40)));  // cut pixels
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo04.tga"), std::string(2000, '\xFF'))); // noise

  ASSERT_EQ(InitHud(&m_hud), 0);
  EXPECT_EQ(m_hud.mode, 1);
  EXPECT_EQ(m_hud.enabled, 1);
  EXPECT_EQ(m_hud.caption_hold, 100);
  EXPECT_FLOAT_EQ(m_hud.score_panel_extent, 1.0f);
  const struct {
    int entry;
    bool loaded;
    int width, height;
  } cases[] = {
      {0, true, 64, 32},  {1, false, 50, 50}, {2, false, 50, 50},
      {3, false, 50, 50}, {4, false, 50, 50}, {OVL_CONTPREV, false, 50, 50},
  };
  for (const auto& c : cases) {
    const OverlayTexture& e = OVERLAY_TEXTURE[c.entry];
    EXPECT_EQ(e.texture != nullptr, c.loaded) << e.name;
    EXPECT_EQ(OverlayWidth(&e), c.width) << e.name;
    EXPECT_EQ(OverlayHeight(&e), c.height) << e.name;
  }
  IDirect3DTexture8* const kept = OVERLAY_TEXTURE[0].texture;
  EXPECT_EQ(LoadOverlayTexture(&m_hud, &OVERLAY_TEXTURE[0]), 1) << "a loaded picture is not loaded again";
  EXPECT_EQ(OVERLAY_TEXTURE[0].texture, kept);

  // Mended on disk: the next load of any mode picks it up; a refresh only in match mode.
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo02.tga"), whole));
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo03.tga"), whole));
  LoadOverlayTextures(&m_hud, 2);
  EXPECT_EQ(m_hud.mode, 2);
  EXPECT_NE(OVERLAY_TEXTURE[1].texture, nullptr);
  EXPECT_EQ(OVERLAY_TEXTURE[1].width, 32);
  ASSERT_TRUE(write_host_file(scratch.at(dir + "feo05.tga"), whole));
  RefreshOverlayTextures(&m_hud);
  EXPECT_EQ(OVERLAY_TEXTURE[4].texture, nullptr) << "no refresh outside match mode";
  m_hud.mode = 1;
  RefreshOverlayTextures(&m_hud);
  EXPECT_NE(OVERLAY_TEXTURE[4].texture, nullptr);

  ReleaseHud(&m_hud);
  for (const OverlayTexture& e : OVERLAY_TEXTURE) EXPECT_EQ(e.texture, nullptr) << e.name;
  EXPECT_EQ(OVERLAY_TEXTURE[0].width, 0) << "released pictures have no size";
  EXPECT_EQ(OVERLAY_TEXTURE[OVL_CONTPREV].width, 50) << "a failed one keeps its stand-in size";
}

// Drawn from the data set's own pictures and read back from the screen.
TEST_F(OverlayTextures, TextAndTheFielderIconReachTheScreenWhereTheyAreDrawn) {
  // Game paths stay inside the working folder: work in the data set's.
  const test_support::ScopedWorkingFolder in_data(WENDMOOR_DATA_DIR);
  std::strcpy(RootPath, ".\\");
  ASSERT_EQ(InitHud(&m_hud), 0);
  ASSERT_NE(OVERLAY_TEXTURE[OVL_FONT01].texture, nullptr) << "the data set's font picture";
  ASSERT_NE(OVERLAY_TEXTURE[OVL_FIELDICON].texture, nullptr);
  for (const bool cached : {true, false}) {
    SCOPED_TRACE(cached ? "state cache on" : "state cache off");
    engine_state_cache_enable(cached);
    t.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    t.device->BeginScene();
    SetOverlayRenderStates();
    // A large I in the title face: a solid white stem in its glyph box.
    const OverlayGlyph& i = *overlay_glyph(0, 'I');
    EXPECT_EQ(DrawOverlayText(&m_hud, 100, 100, COLOUR_WHITE, 0, "I"), i.width + 1);
    // The keeper's marker in yellow on the field editor's map.
    const int kept[2] = {g_iScreenWidth, g_iScreenHeight};
    g_iScreenWidth = 640;
    g_iScreenHeight = 480;
    int icon_x = 0, icon_y = 0;
    FieldIconScreenPoint(0.0f, 210.0f, &icon_x, &icon_y);
    g_iScreenWidth = kept[0];
    g_iScreenHeight = kept[1];
    DrawFieldIcon(icon_x, icon_y, Colour{128, 128, 0, 128});
    t.device->EndScene();

    int bright = 0;
    for (int py = 100; py < 100 + i.height; ++py)
      for (int px = 100; px < 100 + i.width; ++px)
        if ((t.Pixel(px, py) & 0xFF) > 200) ++bright;
    EXPECT_GT(bright, i.height) << "the stem is drawn";
    EXPECT_EQ(t.Pixel(100 + i.width + 3, 105) & 0xFFFFFF, 0u) << "nothing beside the glyph";
    EXPECT_EQ(t.Pixel(100, 100 + i.height + 2) & 0xFFFFFF, 0u) << "nothing below it";
    const uint32_t pin = t.Pixel(icon_x + 3, icon_y + 8);
    EXPECT_GT((pin >> 16) & 0xFF, 150u) << std::hex << pin;
    EXPECT_GT((pin >> 8) & 0xFF, 150u) << std::hex << pin;
    EXPECT_LT(pin & 0xFF, 60u) << "yellow: " << std::hex << pin;
  }
  engine_state_cache_enable(true);
}

} // namespace
