// The render-state cache on the offscreen device: the engine's modes become
// Direct3D's values, repeated calls stay away from the device (seen by
// changing the device behind the cache), the read-back and its "else" modes,
// the default states, the fixed lights, and one picture with the cache on and
// off.
#include "engine/internal/render_states.h"

#include "app/d3d_device.h"
#include "app/global.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::CTestDevice;

namespace {

// Each test runs on its own 32 by 32 test device, installed as the global device that the engine
// setters write to. SetUp turns the cache on and reads the device back into it, so the cache
// starts out matching the fresh device. TearDown puts back the cache switch and g_canMod2X, which
// some tests change, and clears the global pointer before the fixture's device is destroyed.
class RenderStatesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(32, 32));
    dev = t.device;
    *Global::GetDevicePtr() = dev;
    // With g_canMod2X at 1, colour op 4 is expected to reach the device as D3DTOP_MODULATE2X; at 0
    // it is sent as D3DTOP_MODULATE, as the end of ModesBecomeDirect3DValues shows.
    g_canMod2X = 1;
    engine_state_cache_enable(true);
    // Reading the device back here makes later comparisons start from this device's real states,
    // not from whatever an earlier test left in the cache.
    engine_states_changed();
  }
  void TearDown() override {
    engine_state_cache_enable(true);
    g_canMod2X = 1;
    *Global::GetDevicePtr() = nullptr;
  }
  // Reads straight from the device, not from the cache, so the value is what a setter really sent;
  // if the call fails, the 0 is returned.
  DWORD render(const D3DRENDERSTATETYPE state) {
    DWORD value = 0;
    dev->GetRenderState(state, &value);
    return value;
  }
  // Only texture stage 0 is read, and every stage state in these tests is set and checked there.
  DWORD stage(const D3DTEXTURESTAGESTATETYPE type) {
    DWORD value = 0;
    dev->GetTextureStageState(0, type, &value);
    return value;
  }

  // t owns the device for the test; dev is its raw pointer, used for reads and for changing states
  // behind the cache.
  CTestDevice t;
  IDirect3DDevice8* dev = nullptr;
};

// No render-state setter takes a bare number: the modes are their own types
// and the switches take only a bool.
template <typename Arg> constexpr int switches_taking = requires(Arg on) { engine_set_lighting(on); }
+ requires(Arg on) {
  engine_set_alphatest(on);
}
+ requires(Arg on) {
  engine_set_alphablend(on);
}
+ requires(Arg on) {
  engine_set_zenable(on);
}
+ requires(Arg on) {
  engine_set_zwrite(on);
}
+ requires(Arg on) {
  engine_set_wrap_v(on);
}
+ requires(Arg on) {
  engine_set_vertex_processing(on);
};
// Each requires-expression counts 1 when the call compiles with an Arg, so the sum is how many of
// the seven switches accept that type. All seven take a bool, and none takes an int or a uint8_t,
// so a number is refused rather than converted.
static_assert(switches_taking<bool> == 7);
static_assert(switches_taking<int> == 0 && switches_taking<uint8_t> == 0);
// The same count for the six mode setters, with engine_set_blend given the mode twice: neither an
// int nor a bool compiles with any of them, so each mode has to be passed as its own type.
template <typename Arg> constexpr int mode_setters_taking = requires(Arg mode) { engine_set_colour_op(mode); }
+ requires(Arg mode) {
  engine_set_alpha_op(mode);
}
+ requires(Arg mode) {
  engine_set_alphafunc(mode);
}
+ requires(Arg mode) {
  engine_set_blend(mode, mode);
}
+ requires(Arg mode) {
  engine_set_zfunc(mode);
}
+ requires(Arg mode) {
  engine_set_filter_mode(mode);
};
static_assert(mode_setters_taking<int> == 0 && mode_setters_taking<bool> == 0);

} // namespace

TEST_F(RenderStatesTest, ModesBecomeDirect3DValues) {
  // One setter call and the state it should leave. set is a capture-free lambda kept as a function
  // pointer, stageState picks a stage-0 read or a render-state read, and state holds either kind
  // of state type as a DWORD.
  struct Case {
    const char* what;
    void (*set)();
    bool stageState;
    DWORD state;
    DWORD expected;
  };
  // The rows run in order on one device and build on each other. A "sends nothing" row expects the
  // value left by the row before it: colour op 5 finds BLENDTEXTUREALPHA from op 6, blend 9 finds
  // DESTCOLOR, z function 3 finds NEVER, and filter 4 finds filter 2's LINEAR mip filter. Ambient
  // channels are scaled by 255 and truncated, with values past 1 giving 0xFF. For example, 0.5
  // gives 127.5 and so 0x7F, 1.2 gives 0xFF, and 0.3 gives 76.5 and so 0x4C. The fourth value goes
  // to the top byte.
  const Case cases[] = {
      {"colour op 0", [] { engine_set_colour_op(ColourOp::SELECT_ARG1); }, true, D3DTSS_COLOROP,
       D3DTOP_SELECTARG1},
      {"colour op 2", [] { engine_set_colour_op(ColourOp::ADD); }, true, D3DTSS_COLOROP, D3DTOP_ADD},
      {"colour op 4", [] { engine_set_colour_op(ColourOp::MODULATE_2X); }, true, D3DTSS_COLOROP,
       D3DTOP_MODULATE2X},
      {"colour op 6", [] { engine_set_colour_op(ColourOp::BLEND_TEXTURE_ALPHA); }, true, D3DTSS_COLOROP,
       D3DTOP_BLENDTEXTUREALPHA},
      {"colour op 5 sends nothing", [] { engine_set_colour_op(static_cast<ColourOp>(5)); }, true,
       D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA},
      {"alpha op 1", [] { engine_set_alpha_op(AlphaOp::MODULATE_2X); }, true, D3DTSS_ALPHAOP,
       D3DTOP_MODULATE2X},
      {"alpha op 3", [] { engine_set_alpha_op(AlphaOp::SELECT_ARG2); }, true, D3DTSS_ALPHAOP,
       D3DTOP_SELECTARG2},
      {"alpha op 5", [] { engine_set_alpha_op(AlphaOp::BLEND_TEXTURE_ALPHA); }, true, D3DTSS_ALPHAOP,
       D3DTOP_BLENDTEXTUREALPHA},
      {"blend source 6", [] { engine_set_blend(BlendMode::DEST_COLOUR, BlendMode::INV_DEST_COLOUR); }, false,
       D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR},
      {"blend destination 7", [] { engine_set_blend(BlendMode::DEST_COLOUR, BlendMode::INV_DEST_COLOUR); },
       false, D3DRS_DESTBLEND, D3DBLEND_INVDESTCOLOR},
      {"blend 9 sends nothing",
       [] { engine_set_blend(static_cast<BlendMode>(9), static_cast<BlendMode>(9)); }, false, D3DRS_SRCBLEND,
       D3DBLEND_DESTCOLOR},
      {"z function 4", [] { engine_set_zfunc(ZFunc::LESS); }, false, D3DRS_ZFUNC, D3DCMP_LESS},
      {"z function 2", [] { engine_set_zfunc(ZFunc::NEVER); }, false, D3DRS_ZFUNC, D3DCMP_NEVER},
      {"z function 3 sends nothing", [] { engine_set_zfunc(static_cast<ZFunc>(3)); }, false, D3DRS_ZFUNC,
       D3DCMP_NEVER},
      {"alpha function 1", [] { engine_set_alphafunc(AlphaFunc::GREATER); }, false, D3DRS_ALPHAFUNC,
       D3DCMP_GREATER},
      {"alpha reference", [] { engine_set_alpharef(200); }, false, D3DRS_ALPHAREF, 200},
      {"cull none", [] { engine_set_cull_none(); }, false, D3DRS_CULLMODE, D3DCULL_NONE},
      {"cull clockwise", [] { engine_set_cull_cw(); }, false, D3DRS_CULLMODE, D3DCULL_CW},
      {"depth test off", [] { engine_set_zenable(false); }, false, D3DRS_ZENABLE, D3DZB_FALSE},
      {"ambient white", [] { engine_set_ambient(1, 1, 1, 1); }, false, D3DRS_AMBIENT, 0xFFFFFFFF},
      {"ambient truncated", [] { engine_set_ambient(0.5f, 0.5f, 0.5f, 1); }, false, D3DRS_AMBIENT,
       0xFF7F7F7F},
      {"ambient doubled past 1", [] { engine_set_ambient(1.2f, 0.3f, 0.f, 1); }, false, D3DRS_AMBIENT,
       0xFFFF4C00},
      {"filter 3: magnification", [] { engine_set_filter_mode(FilterMode::ANISOTROPIC); }, true,
       D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC},
      {"filter 3: mips", [] { engine_set_filter_mode(FilterMode::ANISOTROPIC); }, true, D3DTSS_MIPFILTER, 3},
      {"filter 3: anisotropy", [] { engine_set_filter_mode(FilterMode::ANISOTROPIC); }, true,
       D3DTSS_MAXANISOTROPY, 4},
      {"filter 2: mips", [] { engine_set_filter_mode(FilterMode::TRILINEAR); }, true, D3DTSS_MIPFILTER,
       D3DTEXF_LINEAR},
      {"filter 4 does nothing", [] { engine_set_filter_mode(static_cast<FilterMode>(4)); }, true,
       D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
      {"wrap off", [] { engine_set_wrap_v(false); }, true, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
      {"software vertex processing", [] { engine_set_vertex_processing(false); }, false,
       D3DRS_SOFTWAREVERTEXPROCESSING, TRUE},
  };
  for (const Case& c : cases) {
    // Names the row in any failure, since all rows share one loop.
    SCOPED_TRACE(c.what);
    c.set();
    // The stored DWORD is cast back to the state type that stageState selects before the device is
    // asked.
    EXPECT_EQ(c.stageState ? stage(static_cast<D3DTEXTURESTAGESTATETYPE>(c.state))
                           : render(static_cast<D3DRENDERSTATETYPE>(c.state)),
              c.expected);
  }
  // Without doubling, mode 4 sends MODULATE yet is kept as 4; read back, it is 3.
  g_canMod2X = 0;
  engine_set_colour_op(ColourOp::MODULATE_2X);
  EXPECT_EQ(stage(D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
  EXPECT_EQ(engine_state_cache().colour_op, 4);
  // The read-back maps the device's MODULATE to mode 3, so the cache now holds the mode that was
  // sent rather than the mode that was asked for.
  engine_states_changed();
  EXPECT_EQ(engine_state_cache().colour_op, 3);
}

// Each check changes the device directly after a setter call and then repeats the call. If the
// direct value survives, the repeat was answered from the cache and never sent.
TEST_F(RenderStatesTest, RepeatedValuesStayAwayFromTheDeviceUnlessTheCacheIsOff) {
  // Lighting on sets colour op 4; on again changes nothing, the colour op included.
  engine_set_lighting(false);
  // Going through false first makes this true a change, so it reaches the device and the cache
  // holds lighting on and colour op 4.
  engine_set_lighting(true);
  EXPECT_EQ(render(D3DRS_LIGHTING), DWORD(TRUE));
  EXPECT_EQ(stage(D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE2X));
  // These two writes bypass the cache, which still holds lighting on and MODULATE2X.
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  engine_set_lighting(true);
  EXPECT_EQ(render(D3DRS_LIGHTING), DWORD(FALSE));
  EXPECT_EQ(stage(D3DTSS_COLOROP), DWORD(D3DTOP_SELECTARG1));

  // The blend halves are compared apart.
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
  // Only the source half is changed behind the cache. The next call repeats the source and changes
  // the destination, so only DESTBLEND should reach the device.
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::DEST_COLOUR);
  EXPECT_EQ(render(D3DRS_SRCBLEND), DWORD(D3DBLEND_ONE));
  EXPECT_EQ(render(D3DRS_DESTBLEND), DWORD(D3DBLEND_DESTCOLOR));

  // So are the four filter states of a mode: mode 1 after mode 2 sends only the mip filter.
  engine_set_filter_mode(FilterMode::TRILINEAR);
  dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  engine_set_filter_mode(FilterMode::BILINEAR);
  EXPECT_EQ(stage(D3DTSS_MAGFILTER), DWORD(D3DTEXF_POINT)); // linear both times: not sent
  // Mode 1's mip filter is POINT, which differs from mode 2's LINEAR, so this one state is sent.
  EXPECT_EQ(stage(D3DTSS_MIPFILTER), DWORD(D3DTEXF_POINT));

  // 0.2 times 255 is 51, so this packs to 0xFF333333, and the second call with the same colour is
  // a repeat.
  engine_set_ambient(0.2f, 0.2f, 0.2f, 1);
  dev->SetRenderState(D3DRS_AMBIENT, 0);
  engine_set_ambient(0.2f, 0.2f, 0.2f, 1);
  EXPECT_EQ(render(D3DRS_AMBIENT), 0u);

  // With the cache off every call reaches the device.
  engine_state_cache_enable(false);
  // The cache already holds lighting on, yet with the cache off the call goes through and
  // overwrites the FALSE written directly earlier.
  engine_set_lighting(true);
  EXPECT_EQ(render(D3DRS_LIGHTING), DWORD(TRUE));
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::DEST_COLOUR);
  EXPECT_EQ(render(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
  engine_set_ambient(0.2f, 0.2f, 0.2f, 1);
  // The 0 written behind the cache is replaced by 0xFF333333, the same packing as before.
  EXPECT_EQ(render(D3DRS_AMBIENT), 0xFF333333u);
}

// Sets the device directly, then engine_states_changed rebuilds the cache from it. Each device
// value becomes an engine mode number, or an "else" mode where the setters have no matching mode.
TEST_F(RenderStatesTest, ReadingBackGivesModesAndForcesTheNextCallForOthers) {
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDDIFFUSEALPHA);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  engine_states_changed();
  const EngineStateCache& c = engine_state_cache();
  // The device's LESS reads back as 3, not as the 4 that ZFunc::LESS sends. BLENDDIFFUSEALPHA
  // reads back as colour op 5, which the first test shows sends nothing. These mismatches are what
  // let the next real setter call through.
  EXPECT_EQ(c.z_func, 3);
  EXPECT_EQ(c.blend_source, 8);
  EXPECT_EQ(c.blend_dest, 1);
  EXPECT_EQ(c.alpha_func, 2);
  EXPECT_EQ(c.alpha_blend, 1);
  EXPECT_EQ(c.hardware_vertex_processing, 0);
  EXPECT_EQ(c.colour_op, 5);
  EXPECT_EQ(c.alpha_op, 4);
  EXPECT_EQ(c.wrap_v, 0);
  // The filter states here match no filter mode, so filter_mode is -1 and the magnification filter
  // is kept as the raw device value.
  EXPECT_EQ(c.filter_mode, -1);
  EXPECT_EQ(c.mag_filter, DWORD(D3DTEXF_LINEAR));
  EXPECT_EQ(c.shade_mode, 1u);

  // Mode 4 (LESS) reaches the device although the device uses LESS: seen by
  // changing the device again behind the cache first.
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  // Had the read-back stored 4, this call would be a repeat and ALWAYS would stay on the device.
  engine_set_zfunc(ZFunc::LESS);
  EXPECT_EQ(render(D3DRS_ZFUNC), DWORD(D3DCMP_LESS));
  // A filter mode is forgotten: mode 1 goes through state by state.
  engine_set_filter_mode(FilterMode::BILINEAR);
  // With filter_mode at -1, each of the mode's states is compared on its own, so the min filter
  // reaches the device as LINEAR.
  EXPECT_EQ(stage(D3DTSS_MINFILTER), DWORD(D3DTEXF_LINEAR));
  // Neither clamp nor wrap leaves the cache as it was.
  dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  engine_states_changed();
  // wrap_v stays at the 0 read back earlier from the clamped V address, even though U now wraps.
  EXPECT_EQ(engine_state_cache().wrap_v, 0);
}

TEST_F(RenderStatesTest, DefaultStatesAreTheEnginesStartingSet) {
  // The defaults are expected to write each listed state, enable lights 0 to 2 and set a material.
  engine_default_states();
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } renders[] = {{D3DRS_CULLMODE, D3DCULL_CW},
                 {D3DRS_LIGHTING, TRUE},
                 {D3DRS_ZENABLE, D3DZB_TRUE},
                 {D3DRS_ALPHABLENDENABLE, TRUE},
                 {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                 {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                 {D3DRS_ALPHAFUNC, D3DCMP_EQUAL},
                 {D3DRS_ALPHAREF, 255},
                 {D3DRS_COLORVERTEX, TRUE},
                 {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL},
                 {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL}};
  // Streaming r.state puts the failing state's number in the message.
  for (const auto& r : renders) EXPECT_EQ(render(r.state), r.value) << r.state;
  const struct {
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
  } stages[] = {{D3DTSS_COLOROP, D3DTOP_MODULATE},   {D3DTSS_COLORARG1, D3DTA_TEXTURE},
                {D3DTSS_COLORARG2, D3DTA_DIFFUSE},   {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
                {D3DTSS_ADDRESSV, D3DTADDRESS_WRAP}, {D3DTSS_MAGFILTER, D3DTEXF_POINT},
                {D3DTSS_MIPFILTER, D3DTEXF_POINT}};
  for (const auto& s : stages) EXPECT_EQ(stage(s.type), s.value) << s.type;
  // Each of lights 0 to 2 must exist on the device, so GetLightEnable succeeds, and must be
  // enabled.
  for (DWORD light = 0; light < 3; ++light) {
    BOOL on = FALSE;
    EXPECT_EQ(dev->GetLightEnable(light, &on), D3D_OK);
    EXPECT_TRUE(on) << light;
  }
  // The material starts zeroed, so the checked values have to come from the defaults.
  D3DMATERIAL8 material = {};
  dev->GetMaterial(&material);
  EXPECT_EQ(material.Diffuse.g, 1.f);
  EXPECT_EQ(material.Ambient.a, 1.f);
  EXPECT_EQ(material.Specular.r, 0.f);
}

TEST_F(RenderStatesTest, FixedLightsComeFromTheRigsMatrices) {
  // Columns of the direction matrix are the negated directions; rows of the colour matrix the colours.
  D3DXMATRIX directions = {};
  const float toward[3][3] = {{0.f, -1.f, 0.f}, {0.6f, -0.8f, 0.f}, {0.f, 0.f, 1.f}};
  // Column i of the direction matrix holds minus toward[i], so light i's Direction is expected to
  // be that column negated back. Light 1, for example, should point along (0.6, -0.8, 0).
  for (int i = 0; i < 3; ++i)
    for (int axis = 0; axis < 3; ++axis) directions.m[axis][i] = -toward[i][axis];
  directions.m[3][3] = 1.f;
  D3DXMATRIX colours = {};
  // Row i, column c holds 0.1(i+1) + 0.01c, so row 0 is 0.10, 0.11, 0.12, 0.13. Each light's
  // diffuse green is checked against its own row's second column.
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c) colours.m[i][c] = 0.1f * (i + 1) + 0.01f * c;
  engine_set_fixed_lights(&directions, &colours);
  for (DWORD i = 0; i < 3; ++i) {
    D3DLIGHT8 light = {};
    ASSERT_EQ(dev->GetLight(i, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Direction.x, toward[i][0]);
    EXPECT_FLOAT_EQ(light.Direction.y, toward[i][1]);
    EXPECT_FLOAT_EQ(light.Direction.z, toward[i][2]);
    EXPECT_FLOAT_EQ(light.Diffuse.g, colours.m[i][1]);
    EXPECT_EQ(light.Falloff, 1.f);
  }
  // Row 3 scales to 102, 104.55, 107.1 and 109.65, truncated to 0x66, 0x68, 0x6B and 0x6D. The
  // fourth column lands in the top byte, giving 0x6D66686B.
  EXPECT_EQ(render(D3DRS_AMBIENT), 0x6D66686Bu); // row 3 (0.4, 0.41, 0.42, 0.43), each truncated
}

TEST_F(RenderStatesTest, TheCacheOnAndOffGiveTheSamePicture) {
  // One frame: clear to 0xFF102030, then eight quads whose blending, depth test, depth function
  // and colour op vary with i, so neighbouring quads repeat some states and change others.
  const auto draw = [&] {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.f, 0);
    dev->SetVertexShader(test_support::SCREEN_VERTEX_FVF);
    engine_set_lighting(false);
    for (int i = 0; i < 8; ++i) {
      engine_set_alphablend(i % 2 != 0);
      // Every third quad, starting at 0, blends by source alpha; the rest add with ONE and ONE.
      engine_set_blend(i % 3 == 0 ? BlendMode::SRC_ALPHA : BlendMode::ONE,
                       i % 3 == 0 ? BlendMode::INV_SRC_ALPHA : BlendMode::ONE);
      engine_set_zenable(i >= 4);
      engine_set_zfunc(i % 2 ? ZFunc::LESS : ZFunc::LESS_EQUAL);
      engine_set_colour_op(i % 4 == 1 ? ColourOp::SELECT_ARG2 : ColourOp::MODULATE);
      engine_set_cull_none();
      test_support::ScreenVertex v[4];
      // Each quad moves by 3 along both axes, and its colour drops by 0x00100010 per step.
      test_support::screen_quad(v, 2.f + i * 3, 1.f + i * 3, 12, 9, 0x80FF8040u - i * 0x00100010u);
      dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(test_support::ScreenVertex));
    }
  };
  std::vector<uint32_t> pictures[2];
  // Drawing twice per mode lets the second pass start from the states the first pass left, so with
  // the cache on many calls are repeats that never reach the device. pictures[0] holds the cached
  // picture.
  for (const bool on : {true, false}) {
    engine_state_cache_enable(on);
    draw();
    draw();
    pictures[on ? 0 : 1] = t.Pixels();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  // The pixel at (10, 10) must differ from the clear colour, so the two pictures are not both
  // empty.
  EXPECT_NE(pictures[0][10 * 32 + 10], 0xFF102030u);
}
