/*
 * Builds vs.1.1 assembly texts for the player skinning shaders (two to six bones, lit and unlit)
 * and a one-bone shadow shader, and registers them as RCDATA resources during static
 * initialisation. engine_create_vertex_shaders then finds each resource, assembles it and creates
 * it on the device. The assembled code stays in the table, so engine_recreate_vertex_shaders can
 * remake the shaders after a device reset without assembling again, until
 * engine_release_vertex_shader_code drops it. engine_set_vertex_shader binds either one of these
 * handles or a fixed-function vertex format, and chooses vertex processing from the flags recorded
 * at creation.
 */
#include "engine/internal/vertex_shaders.h"

#include "app/global.h"
#include "app/trace.h"
#include "engine/internal/render_states.h"
#include "platform/d3dx8.h"
#include "platform/win32_module.h"

#include <string>

// Stream 0 in the register order of SkinnedVertex: 12 + 12 + 8 + 8 + 4 + 16 + 8 = 68 bytes. The
// float3 position reaches v0 with w filled as 1, and each bone row's dp4 depends on that.
const DWORD SKINNED_DECLARATION[] = {D3DVSD_STREAM(0),
                                     D3DVSD_REG(0, D3DVSDT_FLOAT3),
                                     D3DVSD_REG(1, D3DVSDT_FLOAT3),
                                     D3DVSD_REG(2, D3DVSDT_FLOAT2),
                                     D3DVSD_REG(3, D3DVSDT_SHORT4),
                                     D3DVSD_REG(4, D3DVSDT_SHORT2),
                                     D3DVSD_REG(5, D3DVSDT_FLOAT4),
                                     D3DVSD_REG(6, D3DVSDT_FLOAT2),
                                     D3DVSD_END()};

const DWORD SHADOW_DECLARATION[] = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3),
                                    D3DVSD_REG(1, D3DVSDT_SHORT2), D3DVSD_END()};

namespace {

// The program's shader resources.  The texts follow one pattern, so they are
// written out once here rather than eleven times by hand: for each bone the
// index goes to a0, the position (and for lit shaders the normal) is turned by
// the bone's three registers and summed by its weight; the position's w is 1;
// lit shaders clamp the normal's dot products with the three light directions
// and weigh the colour rows by them (ambient through w = 1).
std::string skinned_text(const int bones, const bool lit) {
  static const char* const INDEX[6] = {"v3.x", "v3.y", "v3.z", "v3.w", "v4.x", "v4.y"};
  static const char* const WEIGHT[6] = {"v5.x", "v5.y", "v5.z", "v5.w", "v6.x", "v6.y"};
  std::string s = "vs.1.1\n; " + std::to_string(bones) + " bones a vertex, " + (lit ? "lit" : "unlit") + "\n";
  for (int b = 0; b < bones; ++b) {
    const std::string position = b == 0 ? "r0" : "r2", normal = b == 0 ? "r1" : "r3";
    // The index is already the bone's first register, so rows 0-2 of its 3x4 matrix are c[a0.x],
    // c[a0.x + 1] and c[a0.x + 2].
    s += std::string("mov a0.x, ") + INDEX[b] + "\n";
    for (int row = 0; row < 3; ++row) {
      const std::string c = ", c[a0.x + " + std::to_string(row) + "]\n";
      const char xyz = "xyz"[row];
      s += "dp4 " + position + "." + xyz + ", v0" + c;
      // The normal is turned by dp3, so the translation column of the rows does not reach it.
      if (lit) s += "dp3 " + normal + "." + xyz + ", v1" + c;
    }
    // The first bone writes the sums directly and later bones add into them. With two bones, r0 =
    // (v0 by bone 1) x v5.x + (v0 by bone 2) x v5.y.
    if (b == 0) {
      s += std::string("mul r0.xyz, r0.xyz, ") + WEIGHT[b] + "\n";
      if (lit) s += std::string("mul r1.xyz, r1.xyz, ") + WEIGHT[b] + "\n";
    } else {
      s += std::string("mad r0.xyz, r2.xyz, ") + WEIGHT[b] + ", r0.xyz\n";
      if (lit) s += std::string("mad r1.xyz, r3.xyz, ") + WEIGHT[b] + ", r1.xyz\n";
    }
  }
  // The weighted sum's w is set from c95.w, taken as 1. The point is then turned by the four rows
  // at c72-c75 into the output position.
  s += "mov r0.w, c95.w\n"
       "dp4 oPos.x, r0, c72\n"
       "dp4 oPos.y, r0, c73\n"
       "dp4 oPos.z, r0, c74\n"
       "dp4 oPos.w, r0, c75\n";
  if (lit) {
    s += "; light direction matrix c76-c78, light colour matrix c80-c82\n"
         "dp3 r4.x, r1, c76\n"
         "dp3 r4.y, r1, c77\n"
         "dp3 r4.z, r1, c78\n"
         "mov r4.w, c95.w\n"
         "max r4, r4, c95.x\n"
         "dp4 oD0.x, r4, c80\n"
         "dp4 oD0.y, r4, c81\n"
         "dp4 oD0.z, r4, c82\n"
         "mov oD0.w, c95.w\n";
  } else {
    s += "; half colour: the stage doubles it back to the texture's\n"
         "mov oD0, c95.yyyy\n";
  }
  s += "mov oT0.xy, v2\n";
  return s;
}

// Reads one bone with no weight and keeps the vertex's w as delivered, which is 1 from the float3
// position. Its colour is the whole of c95.
const char SHADOW_TEXT[] = R"(vs.1.1
; one bone, flat colour
mov a0.x, v1.x
dp4 r0.x, v0, c[a0.x + 0]
dp4 r0.y, v0, c[a0.x + 1]
dp4 r0.z, v0, c[a0.x + 2]
mov r0.w, v0.w
dp4 oPos.x, r0, c72
dp4 oPos.y, r0, c73
dp4 oPos.z, r0, c74
dp4 oPos.w, r0, c75
mov oD0, c95
)";

// One shader of the table: the resource its text is registered under, what builds that text, and
// the device handle, which is 0 while none exists.
struct ShaderEntry {
  int id;        // engine shader id
  WORD resource; // RCDATA number
  int bones;     // 1 for the shadow
  bool lit;
  const DWORD* declaration;
  ID3DXBuffer* code; // kept for re-creation
  DWORD handle;
};

// In the order the table is searched: the shadow first.
ShaderEntry s_shaders[ENGINE_SHADER_COUNT] = {
    {12, 123, 1, false, SHADOW_DECLARATION, nullptr, 0},
    {2, 121, 6, true, SKINNED_DECLARATION, nullptr, 0},
    {3, 119, 5, true, SKINNED_DECLARATION, nullptr, 0},
    {4, 117, 4, true, SKINNED_DECLARATION, nullptr, 0},
    {5, 115, 3, true, SKINNED_DECLARATION, nullptr, 0},
    {6, 113, 2, true, SKINNED_DECLARATION, nullptr, 0},
    {7, 122, 6, false, SKINNED_DECLARATION, nullptr, 0},
    {8, 120, 5, false, SKINNED_DECLARATION, nullptr, 0},
    {9, 118, 4, false, SKINNED_DECLARATION, nullptr, 0},
    {10, 116, 3, false, SKINNED_DECLARATION, nullptr, 0},
    {11, 114, 2, false, SKINNED_DECLARATION, nullptr, 0},
};

int s_hardwareShaders = 0; // the flag the shaders were made with
int s_hardwareTnL = 0;     // from the device's capabilities

// The texts, registered as the program's RCDATA resources.
struct ShaderResources {
  std::string texts[ENGINE_SHADER_COUNT];
  // Runs during static initialisation, before engine_create_vertex_shaders looks the resources up.
  // The strings live on in this object, so the registered pointers stay valid. Type 10 is
  // RT_RCDATA.
  ShaderResources() {
    for (int i = 0; i < ENGINE_SHADER_COUNT; ++i) {
      const ShaderEntry& e = s_shaders[i];
      texts[i] = e.bones == 1 ? std::string(SHADOW_TEXT) : skinned_text(e.bones, e.lit);
      const ResourceRegistration registration(10, e.resource, texts[i].data(),
                                              static_cast<DWORD>(texts[i].size()));
    }
  }
};
const ShaderResources s_resources;

ShaderEntry* find(const int id) {
  for (ShaderEntry& e : s_shaders)
    if (e.id == id) return &e;
  return nullptr;
}

DWORD usage() { return s_hardwareShaders ? 0 : D3DUSAGE_SOFTWAREPROCESSING; }

// Any earlier handle is deleted and the field zeroed first. A failed creation therefore leaves 0,
// and engine_vertex_shader_handle then reports no shader.
int create(IDirect3DDevice8* const device, ShaderEntry& e) {
  if (e.handle != 0) device->DeleteVertexShader(e.handle); // gone already after a reset
  e.handle = 0;
  const HRESULT hr = device->CreateVertexShader(
      e.declaration, static_cast<const DWORD*>(e.code->GetBufferPointer()), &e.handle, usage());
  if (FAILED(hr)) {
    e.handle = 0;
    trace("CreateVertexShader error");
    if (hr == D3DERR_INVALIDCALL) trace("D3DERR_INVALIDCALL");
    return -2;
  }
  return 0;
}

} // namespace

// The flags are recorded even when there is no device. Entries go in table order and the first
// failure stops the loop: a failed assembly gives -1 and a failed creation gives -2. The earlier
// entries stay created.
int engine_create_vertex_shaders(const int hardware) {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  s_hardwareShaders = hardware;
  D3DCAPS8 caps = {};
  s_hardwareTnL = device != nullptr && SUCCEEDED(device->GetDeviceCaps(&caps)) &&
                  (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  if (device == nullptr) return -2;
  for (ShaderEntry& e : s_shaders) {
    const HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCE(e.resource), RT_RCDATA);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const void* const text = loaded != nullptr ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(nullptr, resource);
    ID3DXBuffer *constants = nullptr, *errors = nullptr;
    if (e.code != nullptr) e.code->Release();
    e.code = nullptr;
    const HRESULT hr =
        text != nullptr ? D3DXAssembleShader(text, size, D3DXASM_SKIPVALIDATION, &constants, &e.code, &errors)
                        : D3DERR_NOTFOUND;
    if (constants != nullptr) constants->Release();
    if (FAILED(hr)) {
      trace("D3DXAssembleShaderFrom File FAILED!");
      if (errors != nullptr) trace("%s", static_cast<const char*>(errors->GetBufferPointer()));
      if (errors != nullptr) errors->Release();
      return -1;
    }
    if (errors != nullptr) errors->Release();
    if (create(device, e) != 0) return -2;
  }
  return 0;
}

// Needs the code kept by engine_create_vertex_shaders. After engine_release_vertex_shader_code
// this returns -2 until the shaders are assembled again.
int engine_recreate_vertex_shaders() {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device == nullptr) return -2;
  for (ShaderEntry& e : s_shaders)
    if (e.code == nullptr || create(device, e) != 0) return -2;
  return 0;
}

void engine_release_vertex_shader_code() {
  for (ShaderEntry& e : s_shaders) {
    if (e.code != nullptr) e.code->Release();
    e.code = nullptr;
  }
}

// The three fixed-function ids bind a vertex format and follow the hardware T&L capability. Table
// ids bind their handle and follow the hardware-shader flag. An unknown id changes nothing, and
// the result is always 0.
int engine_set_vertex_shader(const int id) {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device == nullptr) return 0;
  DWORD value = 0;
  if (id == ENGINE_SHADER_SCREEN || id == ENGINE_SHADER_COLOURED || id == ENGINE_SHADER_TEXTURED) {
    value = id == ENGINE_SHADER_SCREEN     ? D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1
            : id == ENGINE_SHADER_COLOURED ? D3DFVF_XYZ | D3DFVF_DIFFUSE
                                           : D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    engine_set_vertex_processing(s_hardwareTnL != 0);
  } else if (const ShaderEntry* const e = find(id)) {
    value = e->handle;
    engine_set_vertex_processing(s_hardwareShaders != 0);
  } else {
    return 0;
  }
  if (FAILED(device->SetVertexShader(value))) trace("SetVertexShader %d failed.", static_cast<int>(value));
  return 0;
}

// Detail 2 picks the unlit family and any other detail the lit one. Each family numbers its
// entries from six bones down in consecutive ids, so adding 6 - bones steps to the entry for that
// count. Counts outside 2 to 6 give -1.
int engine_player_shader(const int bones, const int detail) {
  if (bones < 2 || bones > 6) return -1;
  return (detail == 2 ? ENGINE_SHADER_UNLIT_6 : ENGINE_SHADER_LIT_6) + (6 - bones);
}

// 0 for an unknown id or a shader not yet created.
DWORD engine_vertex_shader_handle(const int id) {
  const ShaderEntry* const e = find(id);
  return e != nullptr ? e->handle : 0;
}
