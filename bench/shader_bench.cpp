// The stand-in's costs for the 3D picture on the offscreen device: skinned
// players drawn through a vs.1.1 shader (a 68-byte vertex, the bone palette
// sent before each player, with the GL state cache on and off), and a
// stadium-sized .x mesh loaded and optimised.
#include "bench/process_cpu.h"
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3dx8.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

LRESULT CALLBACK shader_bench_proc(const HWND window, const UINT message, const WPARAM wParam,
                                   const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A windowed 640 x 480 device with a depth buffer, straight from the stand-in.
class ShaderBenchDevice {
public:
  // Sets the offscreen video driver only if none is set already (the last argument 0 keeps an
  // existing value). The Direct3D object is made only when the window was, and the device is left
  // null if either step fails, which is the one thing callers test.
  ShaderBenchDevice() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = shader_bench_proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WendmoorShaderBench";
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, "WendmoorShaderBench", "Wendmoor", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    m_d3d = m_window != nullptr ? Direct3DCreate8(D3D_SDK_VERSION) : nullptr;
    if (m_d3d == nullptr) return;
    D3DPRESENT_PARAMETERS params = {};
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                        &params, &device);
  }
  // Releases in the reverse order of making, then empties the thread's message queue so that
  // messages left by the destroyed window are not handed to the next benchmark's device.
  ~ShaderBenchDevice() {
    if (device != nullptr) device->Release();
    if (m_d3d != nullptr) m_d3d->Release();
    if (m_window != nullptr) DestroyWindow(m_window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  IDirect3DDevice8* device = nullptr;

private:
  HWND m_window = nullptr;
  IDirect3D8* m_d3d = nullptr;
};

// Four-bone lit skinning, as the players' shaders do it.
std::string skinning_text() {
  // For each of four bones, a0.x takes the bone's index from v3 and the three rows at c[a0.x +
  // row] form its matrix. The first bone writes position and normal into r0 and r1 scaled by its
  // weight from v5; later bones go into r2 and r3 and are added in with mad. The blend is then
  // projected by c72 to c75, the normal is turned by c76 to c78, clamped at c95.x and lit by c80
  // to c82.
  std::string s = "vs.1.1\n";
  const char* const index[4] = {"v3.x", "v3.y", "v3.z", "v3.w"};
  const char* const weight[4] = {"v5.x", "v5.y", "v5.z", "v5.w"};
  for (int b = 0; b < 4; ++b) {
    s += std::string("mov a0.x, ") + index[b] + "\n";
    const std::string p = b == 0 ? "r0" : "r2", n = b == 0 ? "r1" : "r3";
    for (int row = 0; row < 3; ++row) {
      const std::string c = "c[a0.x + " + std::to_string(row) + "]";
      const char component = "xyz"[row];
      s += "dp4 " + p + "." + component + ", v0, " + c + "\n";
      s += "dp3 " + n + "." + component + ", v1, " + c + "\n";
    }
    if (b == 0) {
      s += std::string("mul r0.xyz, r0.xyz, ") + weight[b] + "\nmul r1.xyz, r1.xyz, " + weight[b] + "\n";
    } else {
      s += std::string("mad r0.xyz, r2.xyz, ") + weight[b] + ", r0.xyz\nmad r1.xyz, r3.xyz, " + weight[b] +
           ", r1.xyz\n";
    }
  }
  s += "mov r0.w, c95.w\ndp4 oPos.x, r0, c72\ndp4 oPos.y, r0, c73\ndp4 oPos.z, r0, c74\ndp4 oPos.w, r0, c75\n"
       "dp3 r4.x, r1, c76\ndp3 r4.y, r1, c77\ndp3 r4.z, r1, c78\nmov r4.w, c95.w\nmax r4, r4, c95.x\n"
       "dp4 oD0.x, r4, c80\ndp4 oD0.y, r4, c81\ndp4 oD0.z, r4, c82\nmov oD0.w, c95.w\nmov oT0.xy, v2\n";
  return s;
}

// Members must stay in the order and sizes that SKINNED_DECLARATION reads them: 12 + 12 + 8 + 12 +
// 24 bytes.
struct SkinnedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  int16_t bones[6];
  float weights[6];
};
static_assert(sizeof(SkinnedVertex) == 68, "the players' vertex layout");

// Registers follow the struct: v3 takes the first four bone indices and v4 the last two, v5 the
// first four weights and v6 the last two. The shader reads only v0, v1, v2, v3 and v5.
const DWORD SKINNED_DECLARATION[] = {D3DVSD_STREAM(0),
                                     D3DVSD_REG(0, D3DVSDT_FLOAT3),
                                     D3DVSD_REG(1, D3DVSDT_FLOAT3),
                                     D3DVSD_REG(2, D3DVSDT_FLOAT2),
                                     D3DVSD_REG(3, D3DVSDT_SHORT4),
                                     D3DVSD_REG(4, D3DVSDT_SHORT2),
                                     D3DVSD_REG(5, D3DVSDT_FLOAT4),
                                     D3DVSD_REG(6, D3DVSDT_FLOAT2),
                                     D3DVSD_END()};

// 24 players of 2,000 triangles each (a small grid each), every one with its
// own bone palette and one indexed draw, into a 640 x 480 target.
void BM_SkinnedPlayersThroughAVertexShader(benchmark::State& state) {
  ShaderBenchDevice bench;
  IDirect3DDevice8* const dev = bench.device;
  if (dev == nullptr) {
    state.SkipWithError("no offscreen device");
    return;
  }
  const std::string text = skinning_text();
  ID3DXBuffer* code = nullptr;
  DWORD shader = 0;
  if (FAILED(D3DXAssembleShader(text.data(), static_cast<UINT>(text.size()), 0, nullptr, &code, nullptr)) ||
      FAILED(dev->CreateVertexShader(SKINNED_DECLARATION, static_cast<const DWORD*>(code->GetBufferPointer()),
                                     &shader, 0))) {
    state.SkipWithError("the shader did not assemble");
    return;
  }
  code->Release();
  constexpr int SIDE = 31, POINTS = SIDE + 1; // 31 x 31 x 2 = 1,922 triangles
  std::vector<SkinnedVertex> vertices(POINTS * POINTS);
  for (int y = 0; y < POINTS; ++y)
    for (int x = 0; x < POINTS; ++x) {
      SkinnedVertex& v = vertices[y * POINTS + x];
      std::memset(&v, 0, sizeof v);
      // Centres the grid on the origin, e.g. x = 0 gives -0.5 and x = 31 gives 0.5.
      v.position[0] = x / static_cast<float>(SIDE) - 0.5f;
      v.position[1] = y / static_cast<float>(SIDE) - 0.5f;
      v.normal[2] = -1.f;
      for (int b = 0; b < 4; ++b) {
        // Indices are multiples of three because each bone takes three constant rows, e.g. x = 1,
        // y = 2, b = 0 gives 9, the rows c9 to c11. Four weights of 0.25 sum to one; the fifth and
        // sixth bones stay zero from the memset.
        v.bones[b] = static_cast<int16_t>(3 * ((x + y + b) % 24));
        v.weights[b] = 0.25f;
      }
    }
  std::vector<WORD> indices;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const WORD a = static_cast<WORD>(y * POINTS + x), b = static_cast<WORD>(a + 1),
                 c = static_cast<WORD>(a + POINTS), d = static_cast<WORD>(c + 1);
      for (const WORD i : {a, c, b, b, c, d}) indices.push_back(i);
    }
  IDirect3DVertexBuffer8* vb = nullptr;
  IDirect3DIndexBuffer8* ib = nullptr;
  dev->CreateVertexBuffer(static_cast<UINT>(vertices.size() * sizeof(SkinnedVertex)), 0, 0, D3DPOOL_MANAGED,
                          &vb);
  dev->CreateIndexBuffer(static_cast<UINT>(indices.size() * sizeof(WORD)), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                         &ib);
  BYTE* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  std::memcpy(data, vertices.data(), vertices.size() * sizeof(SkinnedVertex));
  vb->Unlock();
  ib->Lock(0, 0, &data, 0);
  std::memcpy(data, indices.data(), indices.size() * sizeof(WORD));
  ib->Unlock();

  // Every bone of the 24-bone palette (c0 to c71) is the identity, so the weighted blend gives
  // back the vertex position unchanged.
  float constants[96][4] = {};
  for (int b = 0; b < 24; ++b)
    for (int row = 0; row < 3; ++row) constants[3 * b + row][row] = 1.f;
  // Scales x, y and z by 0.2; the next line replaces the 0.2 left in row 75's w entry with 1, so
  // oPos.w starts as the position's w of one.
  for (int i = 0; i < 4; ++i) constants[72 + i][i] = 0.2f;
  constants[75][3] = 1.f;
  // The normal rows swap x and z: the grid's normal (0, 0, -1) becomes (-1, 0, 0) before the max
  // against c95.x floors it at zero.
  constants[76][2] = constants[77][1] = constants[78][0] = 1.f;
  for (int i = 0; i < 3; ++i) constants[80 + i][i] = 0.5f;
  // c95 is (0, 0.5, 0.5, 1): x is the clamp floor, and w supplies the 1 written to r0.w, r4.w and
  // oD0.w.
  constants[95][1] = constants[95][2] = 0.5f;
  constants[95][3] = 1.f;

  // Argument 1 runs with the state cache, 0 without; the cache is switched back on after the loop
  // so later benchmarks see the default.
  d3d8_set_state_cache(state.range(0) != 0);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  const ProcessCpu cpu;
  for (auto _ : state) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.f, 0);
    dev->BeginScene();
    dev->SetVertexShader(shader);
    dev->SetStreamSource(0, vb, sizeof(SkinnedVertex));
    dev->SetIndices(ib, 0);
    for (int player = 0; player < 24; ++player) {
      constants[75][0] = (player % 6) * 0.3f - 0.75f; // spread across the screen
      constants[75][1] = (player / 6) * 0.4f - 0.6f;
      // All 96 rows are sent again before each of the 24 draws, so every frame counts 24 uploads
      // of the full palette with the transform and light rows.
      dev->SetVertexShaderConstant(0, constants, 96);
      dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, POINTS * POINTS, 0, SIDE * SIDE * 2);
    }
    dev->EndScene();
    dev->Present(nullptr, nullptr, nullptr, nullptr);
  }
  cpu.Report(state);
  d3d8_set_state_cache(true);
  dev->SetStreamSource(0, nullptr, 0);
  dev->SetIndices(nullptr, 0);
  vb->Release();
  ib->Release();
}
BENCHMARK(BM_SkinnedPlayersThroughAVertexShader)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A 120 x 120 grid of quads (28,800 triangles) in eight materials, as text.
std::string stadium_text() {
  // Writes a text .x file: 121 x 121 = 14,641 vertices on the y = 0 plane, then 14,400 four-sided
  // faces that the loader splits into 28,800 triangles, one shared texture coordinate and a
  // material list.
  constexpr int SIDE = 120, POINTS = SIDE + 1;
  std::string s = "xof 0302txt 0032\nMesh {\n" + std::to_string(POINTS * POINTS) + ";\n";
  for (int y = 0; y < POINTS; ++y)
    for (int x = 0; x < POINTS; ++x) s += std::to_string(x) + ";0;" + std::to_string(y) + ";,\n";
  s += std::to_string(SIDE * SIDE) + ";\n";
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const int a = y * POINTS + x;
      s += "4;" + std::to_string(a) + "," + std::to_string(a + POINTS) + "," +
           std::to_string(a + POINTS + 1) + "," + std::to_string(a + 1) + ";,\n";
    }
  s += "MeshTextureCoords {\n" + std::to_string(POINTS * POINTS) + ";\n";
  for (int i = 0; i < POINTS * POINTS; ++i) s += "0.5;0.5;,\n";
  s += "}\nMeshMaterialList {\n8;\n" + std::to_string(SIDE * SIDE) + ";\n";
  // Material numbers come in runs of seven faces: faces 0 to 6 take material 0, 7 to 13 take 1,
  // and face 56 wraps back to 0.
  for (int i = 0; i < SIDE * SIDE; ++i) s += std::to_string((i / 7) % 8) + ",\n";
  for (int m = 0; m < 8; ++m) s += "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }\n";
  s += "}\n}\n";
  return s;
}

// The text is built once outside the loop, so each iteration times only parsing, mesh creation and
// the in-place optimisation.
void BM_LoadAndOptimiseAStadiumMesh(benchmark::State& state) {
  ShaderBenchDevice bench;
  IDirect3DDevice8* const dev = bench.device;
  if (dev == nullptr) {
    state.SkipWithError("no offscreen device");
    return;
  }
  const std::string text = stadium_text();
  for (auto _ : state) {
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* adjacency = nullptr;
    DWORD materials = 0;
    if (FAILED(D3DXLoadMeshFromXInMemory(reinterpret_cast<const BYTE*>(text.data()),
                                         static_cast<DWORD>(text.size()), D3DXMESH_MANAGED, dev, &adjacency,
                                         nullptr, &materials, &mesh))) {
      state.SkipWithError("the mesh did not load");
      return;
    }
    // The adjacency the loader returns is what the optimiser needs for the vertex-cache
    // reordering; attribute sorting groups faces by the material runs above.
    mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                          static_cast<const DWORD*>(adjacency->GetBufferPointer()), nullptr, nullptr,
                          nullptr);
    adjacency->Release();
    mesh->Release();
  }
  // The bytes counter makes the reported rate one of .x text parsed a second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadAndOptimiseAStadiumMesh)->Unit(benchmark::kMillisecond);

} // namespace
