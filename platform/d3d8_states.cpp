// Render states, texture-stage states, transforms, the viewport, the material
// and lights, the vertex source, and state blocks.
//
// The tables below say, for every state Direct3D 8 has, what the stand-in does
// with it: SUPPORTED states act as on Windows (some only store their value,
// because nothing that reads them is enabled: the fog values without fog);
// DEFAULT_ONLY states accept their default value and refuse any other with
// D3DERR_INVALIDCALL; REFUSED states are refused at any value.  A refusal is
// traced once per state and value.
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// ORs one bit per value, so bits(0, 1) is 3; each value must be below 64.
template <typename... T> constexpr uint64_t bits(const T... values) { return ((1ull << values) | ...); }
// Sets every bit from first to last inclusive: range(2, 4) is 0b11100, or 28.
constexpr uint64_t range(const int first, const int last) {
  uint64_t b = 0;
  for (int v = first; v <= last; ++v) b |= 1ull << v;
  return b;
}

constexpr DWORD F1 = 0x3F800000u;  // 1.0f
constexpr DWORD F64 = 0x42800000u; // 64.0f
// The mask for states that take only FALSE (0) or TRUE (1).
constexpr uint64_t BOOLS = bits(0, 1);

constexpr D3DStateSupport S = D3D_STATE_SUPPORTED;
constexpr D3DStateSupport D = D3D_STATE_DEFAULT_ONLY;
constexpr D3DStateSupport R = D3D_STATE_REFUSED;

// The texture operations the generated shader builds (bit = operation).
constexpr uint64_t TEXTURE_OPS = range(D3DTOP_DISABLE, D3DTOP_BLENDCURRENTALPHA) |
                                 range(D3DTOP_MODULATEALPHA_ADDCOLOR, D3DTOP_MODULATEINVCOLOR_ADDALPHA) |
                                 bits(D3DTOP_DOTPRODUCT3);

// Lists every argument source from diffuse to temp, alone and with the complement and
// alpha-replicate modifiers in each mix; each result must stay below 64 to fit the mask.
constexpr uint64_t stage_arguments() {
  uint64_t b = 0;
  for (int source = D3DTA_DIFFUSE; source <= D3DTA_TEMP; ++source)
    for (const int modifier :
         {0, D3DTA_COMPLEMENT, D3DTA_ALPHAREPLICATE, D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE})
      b |= 1ull << (source | modifier);
  return b;
}
constexpr uint64_t ARGUMENTS = stage_arguments();

// clang-format off
const D3DStateInfo RENDER_STATES[] = {
    {D3DRS_ZENABLE, "ZENABLE", S, D3DZB_TRUE, BOOLS}, // USEW refused
    {D3DRS_FILLMODE, "FILLMODE", S, D3DFILL_SOLID, range(D3DFILL_POINT, D3DFILL_SOLID)},
    {D3DRS_SHADEMODE, "SHADEMODE", D, D3DSHADE_GOURAUD, 0},
    {D3DRS_LINEPATTERN, "LINEPATTERN", D, 0, 0},
    {D3DRS_ZWRITEENABLE, "ZWRITEENABLE", S, TRUE, BOOLS},
    {D3DRS_ALPHATESTENABLE, "ALPHATESTENABLE", S, FALSE, BOOLS},
    {D3DRS_LASTPIXEL, "LASTPIXEL", D, TRUE, 0},
    {D3DRS_SRCBLEND, "SRCBLEND", S, D3DBLEND_ONE, range(D3DBLEND_ZERO, D3DBLEND_BOTHINVSRCALPHA)},
    {D3DRS_DESTBLEND, "DESTBLEND", S, D3DBLEND_ZERO, range(D3DBLEND_ZERO, D3DBLEND_BOTHINVSRCALPHA)},
    {D3DRS_CULLMODE, "CULLMODE", S, D3DCULL_CCW, range(D3DCULL_NONE, D3DCULL_CCW)},
    {D3DRS_ZFUNC, "ZFUNC", S, D3DCMP_LESSEQUAL, range(D3DCMP_NEVER, D3DCMP_ALWAYS)},
    {D3DRS_ALPHAREF, "ALPHAREF", S, 0, 0},
    {D3DRS_ALPHAFUNC, "ALPHAFUNC", S, D3DCMP_ALWAYS, range(D3DCMP_NEVER, D3DCMP_ALWAYS)},
    {D3DRS_DITHERENABLE, "DITHERENABLE", S, FALSE, BOOLS},
    {D3DRS_ALPHABLENDENABLE, "ALPHABLENDENABLE", S, FALSE, BOOLS},
    {D3DRS_FOGENABLE, "FOGENABLE", D, FALSE, 0},
    {D3DRS_SPECULARENABLE, "SPECULARENABLE", D, FALSE, 0},
    {D3DRS_ZVISIBLE, "ZVISIBLE", R, 0, 0},
    {D3DRS_FOGCOLOR, "FOGCOLOR", S, 0, 0},                 // stored: no fog yet
    {D3DRS_FOGTABLEMODE, "FOGTABLEMODE", D, D3DFOG_NONE, 0},
    {D3DRS_FOGSTART, "FOGSTART", S, 0, 0},                 // stored: no fog yet
    {D3DRS_FOGEND, "FOGEND", S, F1, 0},                    // stored: no fog yet
    {D3DRS_FOGDENSITY, "FOGDENSITY", S, F1, 0},            // stored: no fog yet
    {D3DRS_EDGEANTIALIAS, "EDGEANTIALIAS", D, FALSE, 0},
    {D3DRS_ZBIAS, "ZBIAS", D, 0, 0},
    {D3DRS_RANGEFOGENABLE, "RANGEFOGENABLE", S, FALSE, BOOLS}, // stored: no fog yet
    {D3DRS_STENCILENABLE, "STENCILENABLE", D, FALSE, 0},
    {D3DRS_STENCILFAIL, "STENCILFAIL", S, D3DSTENCILOP_KEEP, 0},  // stored: no stencil test
    {D3DRS_STENCILZFAIL, "STENCILZFAIL", S, D3DSTENCILOP_KEEP, 0},
    {D3DRS_STENCILPASS, "STENCILPASS", S, D3DSTENCILOP_KEEP, 0},
    {D3DRS_STENCILFUNC, "STENCILFUNC", S, D3DCMP_ALWAYS, 0},
    {D3DRS_STENCILREF, "STENCILREF", S, 0, 0},
    {D3DRS_STENCILMASK, "STENCILMASK", S, 0xFFFFFFFFu, 0},
    {D3DRS_STENCILWRITEMASK, "STENCILWRITEMASK", S, 0xFFFFFFFFu, 0},
    {D3DRS_TEXTUREFACTOR, "TEXTUREFACTOR", S, 0xFFFFFFFFu, 0},
    {D3DRS_WRAP0, "WRAP0", D, 0, 0},
    {D3DRS_WRAP1, "WRAP1", D, 0, 0},
    {D3DRS_WRAP2, "WRAP2", D, 0, 0},
    {D3DRS_WRAP3, "WRAP3", D, 0, 0},
    {D3DRS_WRAP4, "WRAP4", D, 0, 0},
    {D3DRS_WRAP5, "WRAP5", D, 0, 0},
    {D3DRS_WRAP6, "WRAP6", D, 0, 0},
    {D3DRS_WRAP7, "WRAP7", D, 0, 0},
    {D3DRS_CLIPPING, "CLIPPING", S, TRUE, BOOLS},          // GL always clips: the same picture
    {D3DRS_LIGHTING, "LIGHTING", S, TRUE, BOOLS},
    {D3DRS_AMBIENT, "AMBIENT", S, 0, 0},
    {D3DRS_FOGVERTEXMODE, "FOGVERTEXMODE", D, D3DFOG_NONE, 0},
    {D3DRS_COLORVERTEX, "COLORVERTEX", S, TRUE, BOOLS},
    {D3DRS_LOCALVIEWER, "LOCALVIEWER", S, TRUE, BOOLS},    // read by specular lighting only
    {D3DRS_NORMALIZENORMALS, "NORMALIZENORMALS", S, FALSE, BOOLS},
    {D3DRS_DIFFUSEMATERIALSOURCE, "DIFFUSEMATERIALSOURCE", S, D3DMCS_COLOR1, range(D3DMCS_MATERIAL, D3DMCS_COLOR2)},
    {D3DRS_SPECULARMATERIALSOURCE, "SPECULARMATERIALSOURCE", S, D3DMCS_COLOR2, range(D3DMCS_MATERIAL, D3DMCS_COLOR2)},
    {D3DRS_AMBIENTMATERIALSOURCE, "AMBIENTMATERIALSOURCE", S, D3DMCS_MATERIAL, range(D3DMCS_MATERIAL, D3DMCS_COLOR2)},
    {D3DRS_EMISSIVEMATERIALSOURCE, "EMISSIVEMATERIALSOURCE", S, D3DMCS_MATERIAL, range(D3DMCS_MATERIAL, D3DMCS_COLOR2)},
    {D3DRS_VERTEXBLEND, "VERTEXBLEND", D, D3DVBF_DISABLE, 0},
    {D3DRS_CLIPPLANEENABLE, "CLIPPLANEENABLE", D, 0, 0},
    {D3DRS_SOFTWAREVERTEXPROCESSING, "SOFTWAREVERTEXPROCESSING", S, FALSE, BOOLS},
    {D3DRS_POINTSIZE, "POINTSIZE", D, F1, 0},
    {D3DRS_POINTSIZE_MIN, "POINTSIZE_MIN", S, 0, 0},      // stored: no point scaling
    {D3DRS_POINTSPRITEENABLE, "POINTSPRITEENABLE", D, FALSE, 0},
    {D3DRS_POINTSCALEENABLE, "POINTSCALEENABLE", D, FALSE, 0},
    {D3DRS_POINTSCALE_A, "POINTSCALE_A", S, F1, 0},        // stored: no point scaling
    {D3DRS_POINTSCALE_B, "POINTSCALE_B", S, 0, 0},
    {D3DRS_POINTSCALE_C, "POINTSCALE_C", S, 0, 0},
    {D3DRS_MULTISAMPLEANTIALIAS, "MULTISAMPLEANTIALIAS", S, TRUE, BOOLS},
    {D3DRS_MULTISAMPLEMASK, "MULTISAMPLEMASK", D, 0xFFFFFFFFu, 0},
    {D3DRS_PATCHEDGESTYLE, "PATCHEDGESTYLE", D, 0, 0},
    {D3DRS_PATCHSEGMENTS, "PATCHSEGMENTS", S, F1, 0},      // stored: no patches
    {D3DRS_DEBUGMONITORTOKEN, "DEBUGMONITORTOKEN", S, 0, 0},
    {D3DRS_POINTSIZE_MAX, "POINTSIZE_MAX", S, F64, 0},      // stored: no point scaling
    {D3DRS_INDEXEDVERTEXBLENDENABLE, "INDEXEDVERTEXBLENDENABLE", D, FALSE, 0},
    {D3DRS_COLORWRITEENABLE, "COLORWRITEENABLE", S, 0xF, 0},
    {D3DRS_TWEENFACTOR, "TWEENFACTOR", S, 0, 0},           // stored: no tweening
    {D3DRS_BLENDOP, "BLENDOP", S, D3DBLENDOP_ADD, range(D3DBLENDOP_ADD, D3DBLENDOP_MAX)},
};

// Stage 0 blends; later stages accept only DISABLE as their operations (see
// d3d8_check_stage_state), and store the rest.  TEXCOORDINDEX defaults to the
// stage's own number, COLOROP and ALPHAOP to DISABLE after stage 0.
const D3DStateInfo STAGE_STATES[] = {
    {D3DTSS_COLOROP, "COLOROP", S, D3DTOP_MODULATE, TEXTURE_OPS},
    {D3DTSS_COLORARG1, "COLORARG1", S, D3DTA_TEXTURE, ARGUMENTS},
    {D3DTSS_COLORARG2, "COLORARG2", S, D3DTA_CURRENT, ARGUMENTS},
    {D3DTSS_ALPHAOP, "ALPHAOP", S, D3DTOP_SELECTARG1, TEXTURE_OPS},
    {D3DTSS_ALPHAARG1, "ALPHAARG1", S, D3DTA_TEXTURE, ARGUMENTS},
    {D3DTSS_ALPHAARG2, "ALPHAARG2", S, D3DTA_CURRENT, ARGUMENTS},
    {D3DTSS_BUMPENVMAT00, "BUMPENVMAT00", S, 0, 0},        // stored: no bump mapping
    {D3DTSS_BUMPENVMAT01, "BUMPENVMAT01", S, 0, 0},
    {D3DTSS_BUMPENVMAT10, "BUMPENVMAT10", S, 0, 0},
    {D3DTSS_BUMPENVMAT11, "BUMPENVMAT11", S, 0, 0},
    {D3DTSS_TEXCOORDINDEX, "TEXCOORDINDEX", D, 0, 0},
    {D3DTSS_ADDRESSU, "ADDRESSU", S, D3DTADDRESS_WRAP, range(D3DTADDRESS_WRAP, D3DTADDRESS_BORDER)},
    {D3DTSS_ADDRESSV, "ADDRESSV", S, D3DTADDRESS_WRAP, range(D3DTADDRESS_WRAP, D3DTADDRESS_BORDER)},
    {D3DTSS_BORDERCOLOR, "BORDERCOLOR", S, 0, 0},
    {D3DTSS_MAGFILTER, "MAGFILTER", S, D3DTEXF_POINT, range(D3DTEXF_NONE, D3DTEXF_ANISOTROPIC)},
    {D3DTSS_MINFILTER, "MINFILTER", S, D3DTEXF_POINT, range(D3DTEXF_NONE, D3DTEXF_ANISOTROPIC)},
    {D3DTSS_MIPFILTER, "MIPFILTER", S, D3DTEXF_NONE, range(D3DTEXF_NONE, D3DTEXF_ANISOTROPIC)}, // anisotropic: linear
    {D3DTSS_MIPMAPLODBIAS, "MIPMAPLODBIAS", S, 0, 0},
    {D3DTSS_MAXMIPLEVEL, "MAXMIPLEVEL", S, 0, 0},
    {D3DTSS_MAXANISOTROPY, "MAXANISOTROPY", S, 1, 0},
    {D3DTSS_BUMPENVLSCALE, "BUMPENVLSCALE", S, 0, 0},      // stored: no bump mapping
    {D3DTSS_BUMPENVLOFFSET, "BUMPENVLOFFSET", S, 0, 0},
    {D3DTSS_TEXTURETRANSFORMFLAGS, "TEXTURETRANSFORMFLAGS", D, D3DTTFF_DISABLE, 0},
    {D3DTSS_ADDRESSW, "ADDRESSW", S, D3DTADDRESS_WRAP, 0}, // stored: no volume textures
    {D3DTSS_COLORARG0, "COLORARG0", S, D3DTA_CURRENT, 0},  // stored: no three-argument operations
    {D3DTSS_ALPHAARG0, "ALPHAARG0", S, D3DTA_CURRENT, 0},
    {D3DTSS_RESULTARG, "RESULTARG", D, D3DTA_CURRENT, 0},
};
// clang-format on

// The render states a pixel-state block holds; the rest of the known states are vertex states.
const D3DRENDERSTATETYPE PIXEL_RENDER_STATES[] = {
    D3DRS_ZENABLE,
    D3DRS_FILLMODE,
    D3DRS_SHADEMODE,
    D3DRS_LINEPATTERN,
    D3DRS_ZWRITEENABLE,
    D3DRS_ALPHATESTENABLE,
    D3DRS_LASTPIXEL,
    D3DRS_SRCBLEND,
    D3DRS_DESTBLEND,
    D3DRS_ZFUNC,
    D3DRS_ALPHAREF,
    D3DRS_ALPHAFUNC,
    D3DRS_DITHERENABLE,
    D3DRS_ALPHABLENDENABLE,
    D3DRS_FOGSTART,
    D3DRS_FOGEND,
    D3DRS_FOGDENSITY,
    D3DRS_EDGEANTIALIAS,
    D3DRS_ZBIAS,
    D3DRS_STENCILENABLE,
    D3DRS_STENCILFAIL,
    D3DRS_STENCILZFAIL,
    D3DRS_STENCILPASS,
    D3DRS_STENCILFUNC,
    D3DRS_STENCILREF,
    D3DRS_STENCILMASK,
    D3DRS_STENCILWRITEMASK,
    D3DRS_TEXTUREFACTOR,
    D3DRS_WRAP0,
    D3DRS_WRAP1,
    D3DRS_WRAP2,
    D3DRS_WRAP3,
    D3DRS_WRAP4,
    D3DRS_WRAP5,
    D3DRS_WRAP6,
    D3DRS_WRAP7,
    D3DRS_COLORWRITEENABLE,
    D3DRS_BLENDOP,
};

// Lookup by state number into the tables above; a state with no entry stays null.
struct StateIndex {
  const D3DStateInfo* render[D3D_RENDER_STATE_COUNT] = {};
  const D3DStateInfo* stage[D3D_STAGE_STATE_COUNT] = {};
};

// Built once on first call; C++ makes that first initialisation thread-safe, and later calls
// return the same index.
const StateIndex& state_index() {
  static const StateIndex index = [] {
    StateIndex built;
    for (const D3DStateInfo& info : RENDER_STATES) built.render[info.state] = &info;
    for (const D3DStateInfo& info : STAGE_STATES) built.stage[info.state] = &info;
    return built;
  }();
  return index;
}

// A supported state with an empty value mask accepts any value, which is how the numbers, colours
// and float states pass; otherwise the value must be below 64 with its bit set, so FILLMODE's
// range(1, 3) accepts 3 and refuses 4.
bool value_allowed(const D3DStateInfo& info, const DWORD value, const DWORD defaultValue) {
  switch (info.support) {
  case D3D_STATE_REFUSED:
    return false;
  case D3D_STATE_DEFAULT_ONLY:
    // The default is passed in rather than read from the table so that per-stage defaults apply.
    return value == defaultValue;
  default:
    return info.values == 0 || (value < 64 && (info.values >> value) & 1);
  }
}

// Traces a refusal the first time a given stage, state and value are seen, so a call repeated each
// frame traces once; render states pass stage 0.
void trace_refusal(const char* const kind, const DWORD stage, const DWORD state, const char* const name,
                   const DWORD value) {
  static std::mutex mutex;
  static std::set<std::tuple<DWORD, DWORD, DWORD>> seen;
  const std::lock_guard<std::mutex> lock(mutex);
  if (seen.insert({stage, state, value}).second)
    d3d8_trace("D3D8: %s %s (%u) = %u (0x%X) is not supported by the stand-in; refused", kind,
               name ? name : "?", state, value, value);
}

// Per-stage defaults: TEXCOORDINDEX is the stage's own number, and COLOROP and ALPHAOP after stage
// 0 are DISABLE; the rest come from the table.
DWORD stage_default(const DWORD stage, const D3DStateInfo& info) {
  if (info.state == D3DTSS_TEXCOORDINDEX) return stage;
  if (stage > 0 && (info.state == D3DTSS_COLOROP || info.state == D3DTSS_ALPHAOP)) return D3DTOP_DISABLE;
  return info.defaultValue;
}

D3DMATRIX identity() {
  D3DMATRIX m = {};
  m._11 = m._22 = m._33 = m._44 = 1.f;
  return m;
}

// The new object is referenced before the old one is released, so setting the object already held
// never drops its last reference in between.
template <typename T> void hold(T*& slot, T* const value) {
  if (value != nullptr) value->AddRef();
  if (slot != nullptr) slot->Release();
  slot = value;
}

// The unchecked cast expects the texture to be this implementation's type; the check stops
// textures from another device being bound.
bool owned_by(IDirect3DBaseTexture8* const texture, const CD3DDevice8* const device) {
  return static_cast<CD3DTexture8*>(texture)->Device() == device;
}

} // namespace

// ---------------------------------------------------------------------------
// The table

const D3DStateInfo* d3d8_render_state_info(const D3DRENDERSTATETYPE state) {
  // Numbers past the table's size give null instead of indexing out of bounds.
  return state < D3D_RENDER_STATE_COUNT ? state_index().render[state] : nullptr;
}

const D3DStateInfo* d3d8_stage_state_info(const D3DTEXTURESTAGESTATETYPE type) {
  return type < D3D_STAGE_STATE_COUNT ? state_index().stage[type] : nullptr;
}

D3DStateSupport d3d8_render_state_support(const D3DRENDERSTATETYPE state) {
  const D3DStateInfo* const info = d3d8_render_state_info(state);
  // A state missing from the table counts as refused.
  return info != nullptr ? info->support : D3D_STATE_REFUSED;
}

D3DStateSupport d3d8_stage_state_support(const DWORD stage, const D3DTEXTURESTAGESTATETYPE type) {
  const D3DStateInfo* const info = d3d8_stage_state_info(type);
  if (info == nullptr || stage >= D3D_STAGE_COUNT) return D3D_STATE_REFUSED;
  // Operations after stage 0 are reported as default-only, matching d3d8_check_stage_state.
  if (stage > 0 && (type == D3DTSS_COLOROP || type == D3DTSS_ALPHAOP)) return D3D_STATE_DEFAULT_ONLY;
  return info->support;
}

HRESULT d3d8_check_render_state(const D3DRENDERSTATETYPE state, const DWORD value) {
  const D3DStateInfo* const info = d3d8_render_state_info(state);
  // An unknown state is refused and traced under the name "?".
  if (info != nullptr && value_allowed(*info, value, info->defaultValue)) return D3D_OK;
  trace_refusal("render state", 0, state, info ? info->name : nullptr, value);
  return D3DERR_INVALIDCALL;
}

HRESULT d3d8_check_stage_state(const DWORD stage, const D3DTEXTURESTAGESTATETYPE type, const DWORD value) {
  const D3DStateInfo* const info = d3d8_stage_state_info(type);
  if (info != nullptr && stage < D3D_STAGE_COUNT) {
    const bool laterOp = stage > 0 && (type == D3DTSS_COLOROP || type == D3DTSS_ALPHAOP);
    // After stage 0 the two operations accept DISABLE only; every other state is judged with its
    // stage default, so stage 2 accepts TEXCOORDINDEX 2 and nothing else.
    if (laterOp ? value == D3DTOP_DISABLE : value_allowed(*info, value, stage_default(stage, *info)))
      return D3D_OK;
  }
  trace_refusal("texture-stage state", stage, type, info ? info->name : nullptr, value);
  return D3DERR_INVALIDCALL;
}

// Each capability bit is one below its operation number, so DISABLE (1) sets bit 0 and MODULATE
// (4) sets bit 3, 0x8; the scan stops at LERP.
DWORD d3d8_texture_op_caps() {
  DWORD caps = 0;
  for (int op = D3DTOP_DISABLE; op <= static_cast<int>(D3DTOP_LERP); ++op)
    if ((TEXTURE_OPS >> op) & 1) caps |= 1u << (op - 1);
  return caps;
}

// ---------------------------------------------------------------------------
// State records

void D3DDeviceState::ReleaseReferences() {
  // Drops the state's references to the textures, stream and index buffer and leaves the slots
  // null.
  for (IDirect3DBaseTexture8*& t : texture) hold<IDirect3DBaseTexture8>(t, nullptr);
  hold<IDirect3DVertexBuffer8>(stream, nullptr);
  hold<IDirect3DIndexBuffer8>(indices, nullptr);
}

// Releases the held objects, then zeroes every render and stage slot so that states missing from
// the tables read as 0 before the defaults go in.
void CD3DDevice8::SetDefaultState() {
  m_state.ReleaseReferences();
  std::memset(m_state.render, 0, sizeof m_state.render);
  for (const D3DStateInfo& info : RENDER_STATES) m_state.render[info.state] = info.defaultValue;
  // Depth testing starts on only when the device has a depth-stencil surface.
  m_state.render[D3DRS_ZENABLE] = m_pDepthStencil != nullptr ? D3DZB_TRUE : D3DZB_FALSE;
  // The starting value follows whether the device was created for software vertex processing.
  m_state.render[D3DRS_SOFTWAREVERTEXPROCESSING] =
      (m_creation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? TRUE : FALSE;
  for (DWORD stage = 0; stage < D3D_STAGE_COUNT; ++stage) {
    std::memset(m_state.stage[stage], 0, sizeof m_state.stage[stage]);
    for (const D3DStateInfo& info : STAGE_STATES)
      m_state.stage[stage][info.state] = stage_default(stage, info);
    m_state.textureMatrix[stage] = identity();
  }
  m_state.world = m_state.view = m_state.projection = identity();
  // Without a render target the viewport starts at 1 by 1.
  const UINT width = m_pRenderTarget ? m_pRenderTarget->Width() : 1;
  const UINT height = m_pRenderTarget ? m_pRenderTarget->Height() : 1;
  m_state.viewport = {0, 0, width, height, 0.f, 1.f};
  m_state.material = {};
  m_state.lights.clear();
  m_state.stride = 0;
  m_state.baseVertex = 0;
  m_state.fvf = 0;
  std::memset(m_state.constants, 0, sizeof m_state.constants);
  // The constants were all zeroed, so a new upload is flagged.
  ConstantsChanged();
}

// ---------------------------------------------------------------------------
// Render and texture-stage states

HRESULT CD3DDevice8::SetRenderState(const D3DRENDERSTATETYPE state, const DWORD value) {
  // The value is checked before the lock is taken; a refused value changes nothing, even while
  // recording.
  const HRESULT hr = d3d8_check_render_state(state, value);
  if (FAILED(hr)) return hr;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // While recording this writes the block and marks the state in its mask, leaving the live state
  // unchanged.
  Target().render[state] = value;
  if (m_pRecording) m_pRecording->mask.render.set(state);
  return D3D_OK;
}

HRESULT CD3DDevice8::GetRenderState(const D3DRENDERSTATETYPE state, DWORD* const value) {
  // Any number below the count can be read, including states missing from the table, which hold 0
  // after SetDefaultState.
  if (value == nullptr || state >= D3D_RENDER_STATE_COUNT) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *value = m_state.render[state];
  return D3D_OK;
}

HRESULT CD3DDevice8::SetTextureStageState(const DWORD stage, const D3DTEXTURESTAGESTATETYPE type,
                                          const DWORD value) {
  const HRESULT hr = d3d8_check_stage_state(stage, type, value);
  if (FAILED(hr)) return hr;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // The check above has already bounded stage and type, so the indices are in range.
  Target().stage[stage][type] = value;
  if (m_pRecording) m_pRecording->mask.stage[stage].set(type);
  return D3D_OK;
}

HRESULT CD3DDevice8::GetTextureStageState(const DWORD stage, const D3DTEXTURESTAGESTATETYPE type,
                                          DWORD* const value) {
  if (value == nullptr || stage >= D3D_STAGE_COUNT || type >= D3D_STAGE_STATE_COUNT)
    return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *value = m_state.stage[stage][type];
  return D3D_OK;
}

HRESULT CD3DDevice8::SetTexture(const DWORD stage, IDirect3DBaseTexture8* const texture) {
  // A null texture unbinds the stage; a texture from another device is refused.
  if (stage >= D3D_STAGE_COUNT || (texture != nullptr && !owned_by(texture, this))) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  hold(Target().texture[stage], texture);
  if (m_pRecording) m_pRecording->mask.texture.set(stage);
  return D3D_OK;
}

HRESULT CD3DDevice8::GetTexture(const DWORD stage, IDirect3DBaseTexture8** const texture) {
  if (texture == nullptr || stage >= D3D_STAGE_COUNT) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *texture = m_state.texture[stage];
  // The returned texture gets a reference of its own, which the caller releases.
  if (*texture != nullptr) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT CD3DDevice8::ValidateDevice(DWORD* const passes) {
  if (passes == nullptr) return D3DERR_INVALIDCALL;
  *passes = 1; // every accepted combination draws in one pass
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Transforms, viewport, material and lights

HRESULT CD3DDevice8::SetTransform(const D3DTRANSFORMSTATETYPE state, const D3DMATRIX* const matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  D3DDeviceState& target = Target();
  // Null when not recording, so the marks below are skipped.
  D3DStateMask* const mask = m_pRecording ? &m_pRecording->mask : nullptr;
  if (state == D3DTS_WORLD) {
    target.world = *matrix;
    if (mask) mask->world = true;
  } else if (state == D3DTS_VIEW) {
    target.view = *matrix;
    if (mask) mask->view = true;
  } else if (state == D3DTS_PROJECTION) {
    target.projection = *matrix;
    if (mask) mask->projection = true;
  } else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) {
    // The index of the texture matrix is the transform type minus D3DTS_TEXTURE0, so stages 0 to 7
    // map in order.
    target.textureMatrix[state - D3DTS_TEXTURE0] = *matrix; // used only with TEXTURETRANSFORMFLAGS
    if (mask) mask->textureMatrix.set(state - D3DTS_TEXTURE0);
  } else {
    return D3DERR_INVALIDCALL; // the blending world matrices: no vertex blending
  }
  return D3D_OK;
}

HRESULT CD3DDevice8::GetTransform(const D3DTRANSFORMSTATETYPE state, D3DMATRIX* const matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (state == D3DTS_WORLD)
    *matrix = m_state.world;
  else if (state == D3DTS_VIEW)
    *matrix = m_state.view;
  else if (state == D3DTS_PROJECTION)
    *matrix = m_state.projection;
  else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
    *matrix = m_state.textureMatrix[state - D3DTS_TEXTURE0];
  else
    return D3DERR_INVALIDCALL;
  return D3D_OK;
}

HRESULT CD3DDevice8::MultiplyTransform(const D3DTRANSFORMSTATETYPE state, const D3DMATRIX* const matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  D3DMATRIX current = {};
  // The current matrix is read from the live state, through GetTransform, even while a block is
  // recording.
  HRESULT hr = GetTransform(state, &current);
  if (FAILED(hr)) return hr;
  // The given matrix first, then the current one (row vectors).
  D3DMATRIX product = {};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) product.m[r][c] += matrix->m[r][k] * current.m[k][c];
  return SetTransform(state, &product);
}

HRESULT CD3DDevice8::SetViewport(const D3DVIEWPORT8* const viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const UINT width = m_pRenderTarget ? m_pRenderTarget->Width() : 0;
  const UINT height = m_pRenderTarget ? m_pRenderTarget->Height() : 0;
  // X and Y are checked against the size before the subtractions, so these unsigned differences
  // can't wrap; on a 640-wide target X = 600 allows a width of up to 40. Without a render target
  // the size is 0 and every viewport is refused.
  if (viewport->Width == 0 || viewport->Height == 0 || viewport->X > width || viewport->Y > height ||
      viewport->Width > width - viewport->X || viewport->Height > height - viewport->Y)
    return D3DERR_INVALIDCALL;
  Target().viewport = *viewport;
  if (m_pRecording) m_pRecording->mask.viewport = true;
  return D3D_OK;
}

HRESULT CD3DDevice8::GetViewport(D3DVIEWPORT8* const viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *viewport = m_state.viewport;
  return D3D_OK;
}

HRESULT CD3DDevice8::SetMaterial(const D3DMATERIAL8* const material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Target().material = *material;
  if (m_pRecording) m_pRecording->mask.material = true;
  return D3D_OK;
}

HRESULT CD3DDevice8::GetMaterial(D3DMATERIAL8* const material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *material = m_state.material;
  return D3D_OK;
}

HRESULT CD3DDevice8::SetLight(const DWORD index, const D3DLIGHT8* const light) {
  if (light == nullptr) return D3DERR_INVALIDCALL;
  // Any type other than directional is traced and refused before any state changes.
  if (light->Type != D3DLIGHT_DIRECTIONAL) {
    d3d8_trace("D3D8: light type %u is not supported by the stand-in (directional lights only)", light->Type);
    return D3DERR_INVALIDCALL;
  }
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto& lights = Target().lights;
  const auto found = lights.find(index);
  // Setting a light keeps whether its slot was enabled; a light set for the first time starts
  // disabled.
  const bool enabled = found != lights.end() && found->second.enabled;
  lights[index] = {*light, enabled};
  if (m_pRecording) m_pRecording->mask.lights.insert(index);
  return D3D_OK;
}

HRESULT CD3DDevice8::GetLight(const DWORD index, D3DLIGHT8* const light) {
  if (light == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto found = m_state.lights.find(index);
  if (found == m_state.lights.end()) return D3DERR_INVALIDCALL;
  *light = found->second.light;
  return D3D_OK;
}

HRESULT CD3DDevice8::LightEnable(const DWORD index, const BOOL enable) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto& lights = Target().lights;
  auto found = lights.find(index);
  if (found == lights.end()) {
    // Enabling a light never set gives Direct3D's default: white, pointing along +z.
    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    // The alpha of the default diffuse colour is 0.
    light.Diffuse = {1.f, 1.f, 1.f, 0.f};
    light.Direction = {0.f, 0.f, 1.f};
    found = lights.emplace(index, D3DLightSlot{light, false}).first;
  }
  found->second.enabled = enable != FALSE;
  if (m_pRecording) m_pRecording->mask.lights.insert(index);
  return D3D_OK;
}

HRESULT CD3DDevice8::GetLightEnable(const DWORD index, BOOL* const enable) {
  if (enable == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto found = m_state.lights.find(index);
  // A light never set or enabled has no slot, so asking about it is refused.
  if (found == m_state.lights.end()) return D3DERR_INVALIDCALL;
  *enable = found->second.enabled ? TRUE : FALSE;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Vertex source

HRESULT CD3DDevice8::SetVertexShader(const DWORD handle) {
  // Shader handles have bit 0 set, which no vertex format has.
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Only an odd handle is looked up as a shader; an even one has to be a valid vertex format.
  D3DVertexShader* const shader = (handle & D3DFVF_RESERVED0) != 0 ? FindShader(handle) : nullptr;
  if (shader == nullptr && ((handle & D3DFVF_RESERVED0) != 0 || !d3d8_fvf_layout(handle).valid)) {
    d3d8_trace("D3D8: SetVertexShader(0x%X): neither a vertex format nor a shader of this device", handle);
    return D3DERR_INVALIDCALL;
  }
  Target().fvf = handle;
  // While recording the shader's constants are not loaded; ApplyFrom loads them when the block
  // selects the shader.
  if (m_pRecording)
    m_pRecording->mask.fvf = true;
  else if (shader != nullptr)
    LoadShaderConstants(*shader);
  return D3D_OK;
}

HRESULT CD3DDevice8::GetVertexShader(DWORD* const handle) {
  if (handle == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *handle = m_state.fvf;
  return D3D_OK;
}

HRESULT CD3DDevice8::SetStreamSource(const UINT stream, IDirect3DVertexBuffer8* const buffer,
                                     const UINT stride) {
  // Only stream 0 exists; the stride is stored as given, even with a null buffer.
  if (stream != 0) return D3DERR_INVALIDCALL; // one stream
  if (buffer != nullptr && static_cast<CD3DVertexBuffer8*>(buffer)->Device() != this)
    return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  D3DDeviceState& target = Target();
  hold(target.stream, buffer);
  target.stride = stride;
  if (m_pRecording) m_pRecording->mask.stream = true;
  return D3D_OK;
}

HRESULT CD3DDevice8::GetStreamSource(const UINT stream, IDirect3DVertexBuffer8** const buffer,
                                     UINT* const stride) {
  if (stream != 0 || buffer == nullptr || stride == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *buffer = m_state.stream;
  *stride = m_state.stride;
  // The returned buffer gets a reference of its own, which the caller releases.
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

HRESULT CD3DDevice8::SetIndices(IDirect3DIndexBuffer8* const buffer, const UINT baseVertexIndex) {
  if (buffer != nullptr && static_cast<CD3DIndexBuffer8*>(buffer)->Device() != this)
    return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  D3DDeviceState& target = Target();
  // The base vertex index is stored whether or not a buffer is given.
  hold(target.indices, buffer);
  target.baseVertex = baseVertexIndex;
  if (m_pRecording) m_pRecording->mask.indices = true;
  return D3D_OK;
}

HRESULT CD3DDevice8::GetIndices(IDirect3DIndexBuffer8** const buffer, UINT* const baseVertexIndex) {
  if (buffer == nullptr || baseVertexIndex == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *buffer = m_state.indices;
  *baseVertexIndex = m_state.baseVertex;
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// State blocks

void CD3DDevice8::CaptureInto(D3DStateBlock& block) {
  // Copies every masked part of the live state into the block, taking references to the textures
  // and buffers it records.
  const D3DStateMask& mask = block.mask;
  D3DDeviceState& to = block.values;
  for (DWORD s = 0; s < D3D_RENDER_STATE_COUNT; ++s)
    if (mask.render.test(s)) to.render[s] = m_state.render[s];
  for (DWORD stage = 0; stage < D3D_STAGE_COUNT; ++stage) {
    for (DWORD t = 0; t < D3D_STAGE_STATE_COUNT; ++t)
      if (mask.stage[stage].test(t)) to.stage[stage][t] = m_state.stage[stage][t];
    if (mask.texture.test(stage)) hold(to.texture[stage], m_state.texture[stage]);
    if (mask.textureMatrix.test(stage)) to.textureMatrix[stage] = m_state.textureMatrix[stage];
  }
  if (mask.world) to.world = m_state.world;
  if (mask.view) to.view = m_state.view;
  if (mask.projection) to.projection = m_state.projection;
  if (mask.viewport) to.viewport = m_state.viewport;
  if (mask.material) to.material = m_state.material;
  if (mask.fvf) to.fvf = m_state.fvf;
  if (mask.stream) {
    hold(to.stream, m_state.stream);
    to.stride = m_state.stride;
  }
  if (mask.indices) {
    hold(to.indices, m_state.indices);
    to.baseVertex = m_state.baseVertex;
  }
  for (DWORD r = 0; r < VS_CONSTANTS; ++r)
    if (mask.constants.test(r)) std::memcpy(to.constants[r], m_state.constants[r], sizeof to.constants[r]);
  // A block that holds all lights copies the whole light map, then each light marked in the mask
  // is copied if the live state has it; a marked light missing from the live state keeps the
  // block's entry.
  if (mask.allLights) to.lights = m_state.lights;
  for (const DWORD index : mask.lights) {
    const auto found = m_state.lights.find(index);
    if (found != m_state.lights.end()) to.lights[index] = found->second;
  }
}

// Copies the masked parts of the block into the live state and uploads the constants; the order of
// the constants and the vertex source matters, see below.
void CD3DDevice8::ApplyFrom(const D3DStateBlock& block) {
  const D3DStateMask& mask = block.mask;
  const D3DDeviceState& from = block.values;
  for (DWORD s = 0; s < D3D_RENDER_STATE_COUNT; ++s)
    if (mask.render.test(s)) m_state.render[s] = from.render[s];
  for (DWORD stage = 0; stage < D3D_STAGE_COUNT; ++stage) {
    for (DWORD t = 0; t < D3D_STAGE_STATE_COUNT; ++t)
      if (mask.stage[stage].test(t)) m_state.stage[stage][t] = from.stage[stage][t];
    if (mask.texture.test(stage)) hold(m_state.texture[stage], from.texture[stage]);
    if (mask.textureMatrix.test(stage)) m_state.textureMatrix[stage] = from.textureMatrix[stage];
  }
  if (mask.world) m_state.world = from.world;
  if (mask.view) m_state.view = from.view;
  if (mask.projection) m_state.projection = from.projection;
  if (mask.viewport) {
    // A viewport recorded for a larger target is cut down to the current one.
    D3DVIEWPORT8 vp = from.viewport;
    const UINT width = m_pRenderTarget ? m_pRenderTarget->Width() : 1;
    const UINT height = m_pRenderTarget ? m_pRenderTarget->Height() : 1;
    // Clamping X and Y to the last pixel keeps width - vp.X at least 1, so each clamp below has a
    // valid range: a recorded 0, 0, 800 by 600 on a 640 by 480 target becomes 640 by 480.
    vp.X = std::min(vp.X, width - 1);
    vp.Y = std::min(vp.Y, height - 1);
    vp.Width = std::clamp<DWORD>(vp.Width, 1, width - vp.X);
    vp.Height = std::clamp<DWORD>(vp.Height, 1, height - vp.Y);
    m_state.viewport = vp;
  }
  if (mask.material) m_state.material = from.material;
  if (mask.fvf) m_state.fvf = from.fvf;
  if (mask.stream) {
    hold(m_state.stream, from.stream);
    m_state.stride = from.stride;
  }
  if (mask.indices) {
    hold(m_state.indices, from.indices);
    m_state.baseVertex = from.baseVertex;
  }
  // Every light the block holds is written over the live one, whatever the mask; lights the block
  // lacks stay as they are.
  for (const auto& [index, slot] : from.lights) m_state.lights[index] = slot;
  if (mask.constants.any()) {
    for (DWORD r = 0; r < VS_CONSTANTS; ++r)
      if (mask.constants.test(r))
        std::memcpy(m_state.constants[r], from.constants[r], sizeof from.constants[r]);
    ConstantsChanged();
  }
  // A shader set by the block brings its own constants, as SetVertexShader does.
  if (mask.fvf) {
    // The shader's constants are loaded after the block's, so they overwrite the block on the same
    // registers.
    if (const D3DVertexShader* const shader = CurrentShader()) LoadShaderConstants(*shader);
  }
}

HRESULT CD3DDevice8::BeginStateBlock() {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Recordings don't nest: a second Begin while one is open is refused.
  if (m_pRecording) return D3DERR_INVALIDCALL;
  m_pRecording = std::make_unique<D3DStateBlock>();
  return D3D_OK;
}

HRESULT CD3DDevice8::EndStateBlock(DWORD* const token) {
  if (token == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!m_pRecording) return D3DERR_INVALIDCALL;
  *token = m_dwNextStateBlock++;
  // Moving the recording into the table ends recording, since the moved-from pointer becomes null.
  m_stateBlocks[*token] = std::move(m_pRecording);
  return D3D_OK;
}

HRESULT CD3DDevice8::ApplyStateBlock(const DWORD token) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto found = m_stateBlocks.find(token);
  // Applying or capturing a block is refused while a recording is open.
  if (found == m_stateBlocks.end() || m_pRecording) return D3DERR_INVALIDCALL;
  ApplyFrom(*found->second);
  return D3D_OK;
}

HRESULT CD3DDevice8::CaptureStateBlock(const DWORD token) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto found = m_stateBlocks.find(token);
  if (found == m_stateBlocks.end() || m_pRecording) return D3DERR_INVALIDCALL;
  CaptureInto(*found->second);
  return D3D_OK;
}

HRESULT CD3DDevice8::DeleteStateBlock(const DWORD token) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Succeeds only when the token named a block, so deleting one twice fails the second time.
  return m_stateBlocks.erase(token) == 1 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CD3DDevice8::CreateStateBlock(const D3DSTATEBLOCKTYPE type, DWORD* const token) {
  // Only the all, pixel and vertex block types are accepted.
  if (token == nullptr || type < D3DSBT_ALL || type > D3DSBT_VERTEXSTATE) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (m_pRecording) return D3DERR_INVALIDCALL;
  auto block = std::make_unique<D3DStateBlock>();
  D3DStateMask& mask = block->mask;
  const bool all = type == D3DSBT_ALL;
  const bool pixel = all || type == D3DSBT_PIXELSTATE;
  const bool vertex = all || type == D3DSBT_VERTEXSTATE;
  std::bitset<D3D_RENDER_STATE_COUNT> pixelStates;
  for (const D3DRENDERSTATETYPE s : PIXEL_RENDER_STATES) pixelStates.set(s);
  // Only render states in the table are masked; those in the pixel list go to pixel blocks and all
  // others to vertex blocks.
  for (const D3DStateInfo& info : RENDER_STATES) {
    const bool isPixel = pixelStates.test(info.state);
    if ((isPixel && pixel) || (!isPixel && vertex)) mask.render.set(info.state);
  }
  for (DWORD stage = 0; stage < D3D_STAGE_COUNT; ++stage) {
    for (const D3DStateInfo& info : STAGE_STATES) {
      // Of the stage states, only the coordinate index and the transform flags are vertex states;
      // every other one is a pixel state.
      const bool isVertex = info.state == D3DTSS_TEXCOORDINDEX || info.state == D3DTSS_TEXTURETRANSFORMFLAGS;
      if ((isVertex && vertex) || (!isVertex && pixel)) mask.stage[stage].set(info.state);
    }
  }
  if (vertex) {
    // Vertex blocks also hold every light, the vertex source and every constant register.
    mask.allLights = true;
    mask.fvf = true;
    mask.constants.set();
  }
  // Textures, matrices, viewport, material, stream and indices are held only by a block of all
  // states.
  if (all) {
    mask.texture.set();
    mask.textureMatrix.set();
    mask.world = mask.view = mask.projection = true;
    mask.viewport = mask.material = mask.stream = mask.indices = true;
  }
  // The new block is filled from the live state at once, so applying it at once changes nothing.
  CaptureInto(*block);
  *token = m_dwNextStateBlock++;
  m_stateBlocks[*token] = std::move(block);
  return D3D_OK;
}
