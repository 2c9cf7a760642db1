/*
 * Keeps a cache of the Direct3D 8 device's render states and texture-stage-0 states, so each
 * engine setter skips its device call when the value asked for is already cached. Setters take the
 * engine's own enum codes, map them through tables to D3D values and record the code; a few codes
 * are recorded without anything being sent. engine_states_changed reads the device back into the
 * cache after other code has set states directly. Where a state has no matching code, it stores a
 * code that no setter sends, so the next request always goes through.
 * engine_state_cache_enable(false) makes every setter send whatever the cache holds, and
 * engine_default_states sets the engine's starting states.
 */
#include "engine/internal/render_states.h"

#include "app/d3d_device.h"
#include "app/global.h"
#include "app/trace.h"
#include "platform/d3d8.h"

#include <algorithm>

namespace {

// Starts zeroed, so while the cache is on, a first request for a code or value of 0 is skipped as
// if it were already set.
EngineStateCache s_cache = {};
// When false, same() always answers no and every setter reaches the device; the cache is still
// written.
bool s_enabled = true;

// May be null before the device exists; each public entry point checks for that, but the helpers
// below do not.
IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

// Whether a setter may skip its device call.
bool same(const uint32_t cached, const uint32_t value) { return s_enabled && cached == value; }

// The engine's blend modes 0..7; 0 for a mode that sends nothing.
DWORD blend_value(const int32_t mode) {
  // Indexed by the BlendMode code; none of these D3DBLEND values is 0, so 0 can mean that nothing
  // is sent.
  static const DWORD VALUES[] = {D3DBLEND_ONE,         D3DBLEND_ZERO,        D3DBLEND_SRCCOLOR,
                                 D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCALPHA,    D3DBLEND_INVSRCALPHA,
                                 D3DBLEND_DESTCOLOR,   D3DBLEND_INVDESTCOLOR};
  return mode >= 0 && mode < 8 ? VALUES[mode] : 0;
}

// Reverses blend_value when reading back: for example, D3DBLEND_SRCALPHA gives 4.
int blend_mode(const DWORD value) {
  for (int mode = 0; mode < 8; ++mode)
    if (blend_value(mode) == value) return mode;
  return 8; // no setter sends it, so the next call goes through
}

void set_render(const D3DRENDERSTATETYPE state, const DWORD value) { device()->SetRenderState(state, value); }
void set_stage(const D3DTEXTURESTAGESTATETYPE type, const DWORD value) {
  device()->SetTextureStageState(0, type, value);
}
DWORD render(const D3DRENDERSTATETYPE state) {
  DWORD value = 0;
  device()->GetRenderState(state, &value);
  return value;
}
DWORD stage(const D3DTEXTURESTAGESTATETYPE type) {
  DWORD value = 0;
  device()->GetTextureStageState(0, type, &value);
  return value;
}

// Used for on/off render states cached as 0 or 1; the cache is written only after the device call.
void set_switch(uint8_t& cached, const bool on, const D3DRENDERSTATETYPE state) {
  const uint8_t value = on ? 1 : 0;
  if (device() == nullptr || same(cached, value)) return;
  set_render(state, value);
  cached = value;
}

// Has no device check, because its only caller checks first.
void set_filter(uint32_t& cached, const D3DTEXTURESTAGESTATETYPE type, const DWORD value) {
  if (same(cached, value)) return;
  set_stage(type, value);
  cached = value;
}

// A channel 0..1 as a byte, truncated: (0.5, 0.5, 0.5, 1) packs as 0xFF7F7F7F.
uint32_t channel(const float value) { return static_cast<uint32_t>(std::clamp(value, 0.f, 1.f) * 255.f); }

} // namespace

void engine_state_cache_enable(const bool on) { s_enabled = on; }
const EngineStateCache& engine_state_cache() { return s_cache; }

void engine_set_lighting(const bool on) {
  const uint8_t value = on ? 1 : 0;
  if (device() == nullptr || same(s_cache.lighting, value)) return;
  set_render(D3DRS_LIGHTING, value);
  s_cache.lighting = value;
  // Turning lighting on also asks for the MODULATE_2X colour op, which becomes plain MODULATE when
  // g_canMod2X is false; turning lighting off leaves the colour op alone.
  if (value) engine_set_colour_op(ColourOp::MODULATE_2X);
}

void engine_set_colour_op(const ColourOp requested) {
  const int32_t mode = static_cast<int32_t>(requested);
  if (device() == nullptr || (s_enabled && s_cache.colour_op == mode)) return;
  // The code is cached before the range check, so 5 or an out-of-range code is recorded while the
  // device's op stays as it was.
  s_cache.colour_op = mode;
  static const DWORD OPS[] = {D3DTOP_SELECTARG1,       D3DTOP_SELECTARG2, D3DTOP_ADD,
                              D3DTOP_MODULATE,         D3DTOP_MODULATE2X, 0,
                              D3DTOP_BLENDTEXTUREALPHA};
  if (mode < 0 || mode > 6 || mode == 5) return; // stored only
  DWORD op = OPS[mode];
  // The cache still holds MODULATE_2X even when MODULATE is what was sent.
  if (requested == ColourOp::MODULATE_2X && !g_canMod2X) op = D3DTOP_MODULATE;
  set_stage(D3DTSS_COLOROP, op);
}

void engine_set_alpha_op(const AlphaOp requested) {
  const int32_t mode = static_cast<int32_t>(requested);
  if (device() == nullptr || (s_enabled && s_cache.alpha_op == mode)) return;
  s_cache.alpha_op = mode;
  static const DWORD OPS[] = {
      D3DTOP_MODULATE, D3DTOP_MODULATE2X, D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, 0, D3DTOP_BLENDTEXTUREALPHA};
  // Code 4 is only stored; engine_states_changed gives 4 to any alpha op other than select arg 1
  // or select arg 2.
  if (mode < 0 || mode > 5 || mode == 4) return;
  DWORD op = OPS[mode];
  if (requested == AlphaOp::MODULATE_2X && !g_canMod2X) op = D3DTOP_MODULATE;
  set_stage(D3DTSS_ALPHAOP, op);
}

void engine_set_alphatest(const bool on) { set_switch(s_cache.alpha_test, on, D3DRS_ALPHATESTENABLE); }

void engine_set_alphafunc(const AlphaFunc function) {
  const int32_t mode = static_cast<int32_t>(function);
  if (device() == nullptr || (s_enabled && s_cache.alpha_func == mode)) return;
  s_cache.alpha_func = mode;
  // Only EQUAL and GREATER reach the device; any other code is recorded and nothing is sent.
  if (function == AlphaFunc::EQUAL) set_render(D3DRS_ALPHAFUNC, D3DCMP_EQUAL);
  if (function == AlphaFunc::GREATER) set_render(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
}

void engine_set_alpharef(const int reference) {
  const uint32_t value = static_cast<uint32_t>(reference);
  if (device() == nullptr || same(s_cache.alpha_ref, value)) return;
  set_render(D3DRS_ALPHAREF, value);
  s_cache.alpha_ref = value;
}

void engine_set_alphablend(const bool on) { set_switch(s_cache.alpha_blend, on, D3DRS_ALPHABLENDENABLE); }

void engine_set_blend(const BlendMode source_mode, const BlendMode destination_mode) {
  if (device() == nullptr) return;
  const int32_t source = static_cast<int32_t>(source_mode),
                destination = static_cast<int32_t>(destination_mode);
  // Source and destination are each checked and cached on their own, and a code outside 0..7 is
  // cached without being sent.
  if (!(s_enabled && s_cache.blend_source == source)) {
    s_cache.blend_source = source;
    if (blend_value(source) != 0) set_render(D3DRS_SRCBLEND, blend_value(source));
  }
  if (!(s_enabled && s_cache.blend_dest == destination)) {
    s_cache.blend_dest = destination;
    if (blend_value(destination) != 0) set_render(D3DRS_DESTBLEND, blend_value(destination));
  }
}

void engine_set_zenable(const bool on) { set_switch(s_cache.z_enable, on, D3DRS_ZENABLE); }
void engine_set_zwrite(const bool on) { set_switch(s_cache.z_write, on, D3DRS_ZWRITEENABLE); }

void engine_set_zfunc(const ZFunc function) {
  const int32_t mode = static_cast<int32_t>(function);
  if (device() == nullptr || (s_enabled && s_cache.z_func == mode)) return;
  s_cache.z_func = mode;
  // Code 3 has no D3D value and sends nothing; engine_states_changed gives it to any function
  // other than the three it maps, so LESS read back as 3 is sent again on the next LESS request.
  static const DWORD FUNCS[] = {D3DCMP_LESSEQUAL, D3DCMP_ALWAYS, D3DCMP_NEVER, 0, D3DCMP_LESS};
  if (mode >= 0 && mode <= 4 && FUNCS[mode] != 0) set_render(D3DRS_ZFUNC, FUNCS[mode]);
}

void engine_set_cull_cw() {
  // The cache holds the D3DCULL value itself, as read back, not an engine code.
  if (device() == nullptr || same(s_cache.cull, D3DCULL_CW)) return;
  set_render(D3DRS_CULLMODE, D3DCULL_CW);
  s_cache.cull = D3DCULL_CW;
}

void engine_set_cull_none() {
  if (device() == nullptr || same(s_cache.cull, D3DCULL_NONE)) return;
  set_render(D3DRS_CULLMODE, D3DCULL_NONE);
  s_cache.cull = D3DCULL_NONE;
}

void engine_set_ambient(const float red, const float green, const float blue, const float alpha) {
  // Clamped: an ambient doubled for a device without MODULATE2X may pass 1.
  const uint32_t packed = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
  // The comparison uses the packed bytes, so requests of 1.0 and then 1.5 for a channel both pack
  // to 0xFF, and the second is skipped.
  if (device() == nullptr || same(s_cache.ambient, packed)) return;
  set_render(D3DRS_AMBIENT, packed);
  s_cache.ambient = packed;
}

void engine_set_filter_mode(const FilterMode filter) {
  const int32_t mode = static_cast<int32_t>(filter);
  // A mode out of range returns before anything is stored; the -1 from engine_states_changed never
  // matches, so the next valid mode always passes this test.
  if (device() == nullptr || mode < 0 || mode > 3 || (s_enabled && s_cache.filter_mode == mode)) return;
  static const DWORD FILTERS[4][4] = {{D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_POINT, 1},
                                      {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT, 1},
                                      {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR, 1},
                                      {D3DTEXF_ANISOTROPIC, D3DTEXF_ANISOTROPIC, 3, 4}};
  // Each of the four states has its own cache entry, so going from mode 1 to mode 2 sends only the
  // mip filter.
  const DWORD* const f = FILTERS[mode];
  set_filter(s_cache.mag_filter, D3DTSS_MAGFILTER, f[0]);
  set_filter(s_cache.min_filter, D3DTSS_MINFILTER, f[1]);
  set_filter(s_cache.mip_filter, D3DTSS_MIPFILTER, f[2]);
  set_filter(s_cache.max_anisotropy, D3DTSS_MAXANISOTROPY, f[3]);
  s_cache.filter_mode = mode;
}

void engine_set_wrap_v(const bool on) {
  const uint8_t value = on ? 1 : 0;
  if (device() == nullptr || same(s_cache.wrap_v, value)) return;
  // Only V's address mode is set here, yet engine_states_changed counts a wrap state only when U
  // and V agree.
  set_stage(D3DTSS_ADDRESSV, value ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
  s_cache.wrap_v = value;
}

void engine_set_vertex_processing(const bool hardware) {
  const uint8_t value = hardware ? 1 : 0;
  if (device() == nullptr || same(s_cache.hardware_vertex_processing, value)) return;
  // Cached as 1 for hardware, while the device state is the inverse: software processing TRUE.
  set_render(D3DRS_SOFTWAREVERTEXPROCESSING, value ? FALSE : TRUE);
  s_cache.hardware_vertex_processing = value;
}

// Not cached, so every call reaches the device; each array is read as four floats in r, g, b, a
// order.
void engine_set_material(const float* const diffuse, const float* const ambient) {
  if (device() == nullptr) return;
  D3DMATERIAL8 material = {};
  material.Diffuse = {diffuse[0], diffuse[1], diffuse[2], diffuse[3]};
  material.Ambient = {ambient[0], ambient[1], ambient[2], ambient[3]};
  device()->SetMaterial(&material);
}

// Light i takes its direction from column i of directions, negated, and its colour from row i of
// colours; row 3 of colours becomes the cached ambient. For example, a column 0 of (0, -1, 0)
// gives light 0 the direction (0, 1, 0).
void engine_set_fixed_lights(const D3DXMATRIX* const directions, const D3DXMATRIX* const colours) {
  if (device() == nullptr) return;
  for (DWORD i = 0; i < 3; ++i) {
    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Direction = {-directions->m[0][i], -directions->m[1][i], -directions->m[2][i]};
    light.Diffuse = {colours->m[i][0], colours->m[i][1], colours->m[i][2], colours->m[i][3]};
    light.Falloff = 1.f;
    device()->SetLight(i, &light);
  }
  engine_set_ambient(colours->m[3][0], colours->m[3][1], colours->m[3][2], colours->m[3][3]);
}

void engine_states_changed() {
  if (device() == nullptr) return;
  const DWORD zfunc = render(D3DRS_ZFUNC);
  // Any function other than these three becomes 3, a code that sends nothing, so the next real
  // request is not skipped.
  s_cache.z_func = zfunc == D3DCMP_NEVER ? 2 : zfunc == D3DCMP_LESSEQUAL ? 0 : zfunc == D3DCMP_ALWAYS ? 1 : 3;
  const DWORD zenable = render(D3DRS_ZENABLE);
  // W-buffering has no engine code, so the cached z_enable is left as it was.
  if (zenable == D3DZB_USEW)
    trace("engine_states_changed(), ZENABLE state is D3DZB_USEW!");
  else
    s_cache.z_enable = zenable == D3DZB_TRUE ? 1 : 0;
  const DWORD alphafunc = render(D3DRS_ALPHAFUNC);
  // 2 is a code that the alphafunc setter records without sending, so the next EQUAL or GREATER
  // request differs and is sent.
  s_cache.alpha_func = alphafunc == D3DCMP_EQUAL ? 0 : alphafunc == D3DCMP_GREATER ? 1 : 2;
  s_cache.alpha_ref = render(D3DRS_ALPHAREF);
  s_cache.cull = render(D3DRS_CULLMODE);
  s_cache.ambient = render(D3DRS_AMBIENT);
  s_cache.blend_source = blend_mode(render(D3DRS_SRCBLEND));
  s_cache.blend_dest = blend_mode(render(D3DRS_DESTBLEND));
  const DWORD shade = render(D3DRS_SHADEMODE);
  // Any other shade mode leaves the cached value as it was.
  if (shade == D3DSHADE_FLAT || shade == D3DSHADE_GOURAUD)
    s_cache.shade_mode = shade == D3DSHADE_FLAT ? 0 : 1;
  // Only the value 1 counts as on.
  s_cache.z_write = render(D3DRS_ZWRITEENABLE) == 1 ? 1 : 0;
  s_cache.alpha_blend = render(D3DRS_ALPHABLENDENABLE) == 1 ? 1 : 0;
  s_cache.lighting = render(D3DRS_LIGHTING) == 1 ? 1 : 0;
  s_cache.alpha_test = render(D3DRS_ALPHATESTENABLE) == 1 ? 1 : 0;
  const DWORD alphaop = stage(D3DTSS_ALPHAOP);
  s_cache.alpha_op = alphaop == D3DTOP_SELECTARG1 ? 2 : alphaop == D3DTOP_SELECTARG2 ? 3 : 4;
  const DWORD colourop = stage(D3DTSS_COLOROP);
  static const DWORD COLOUR_OPS[] = {D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_ADD, D3DTOP_MODULATE,
                                     D3DTOP_MODULATE2X};
  // 5 marks an op outside the table; the loop overwrites it on a match.
  s_cache.colour_op = 5;
  for (int mode = 0; mode < 5; ++mode)
    if (COLOUR_OPS[mode] == colourop) s_cache.colour_op = mode;
  // -1 lets the next engine_set_filter_mode past its mode check, while the four filter values read
  // below still decide what is sent.
  s_cache.filter_mode = -1;
  s_cache.mag_filter = stage(D3DTSS_MAGFILTER);
  s_cache.min_filter = stage(D3DTSS_MINFILTER);
  s_cache.mip_filter = stage(D3DTSS_MIPFILTER);
  s_cache.max_anisotropy = stage(D3DTSS_MAXANISOTROPY);
  const DWORD u = stage(D3DTSS_ADDRESSU), v = stage(D3DTSS_ADDRESSV);
  if (u == D3DTADDRESS_WRAP && v == D3DTADDRESS_WRAP)
    s_cache.wrap_v = 1;
  else if (u == D3DTADDRESS_CLAMP && v == D3DTADDRESS_CLAMP)
    s_cache.wrap_v = 0;
  else
    trace("TextureStageState is in neither clamp nor wrap mode!!!!");
  s_cache.hardware_vertex_processing = render(D3DRS_SOFTWAREVERTEXPROCESSING) != TRUE ? 1 : 0;
}

// Goes through the cache wherever a setter exists, so a state the cache already holds is not sent
// again; the result is only right when the cache matches the device, as it does after
// engine_states_changed.
void engine_default_states() {
  IDirect3DDevice8* const d = device();
  if (d == nullptr) return;
  engine_set_cull_cw();
  // This requests the MODULATE_2X colour op, but the MODULATE set further down comes later and
  // wins.
  engine_set_lighting(true);
  engine_set_zenable(true);
  engine_set_alphablend(true);
  // Lights are enabled with direct device calls and have no cache entry.
  for (DWORD light = 0; light < 3; ++light) d->LightEnable(light, TRUE);
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
  engine_set_alphafunc(AlphaFunc::EQUAL);
  engine_set_alpharef(255);
  const float white[4] = {1.f, 1.f, 1.f, 1.f};
  engine_set_material(white, white);
  engine_set_wrap_v(true);
  // Vertex colour is on, but diffuse and ambient both come from the material, which is the white
  // one set above.
  d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
  d->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
  engine_set_colour_op(ColourOp::MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  engine_set_alpha_op(AlphaOp::SELECT_ARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  // Straight to the device: the filter cache is left as it was.
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
}
