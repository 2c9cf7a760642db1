// Drawing costs on the offscreen device (Mesa's software renderer): one
// front-end frame with the empty front end (clear, states, scene, present),
// a page's worth of textured quads with state changes, with the GL state
// cache on and off, and indexed meshes drawn from buffers.
#include "app/d3d_device.h"
#include "app/global.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RenderFrameEmptyFrontEnd(benchmark::State& state) {
  BenchDevice device("WendmoorBench", false);
  if (!device.Ready()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  const ProcessCpu cpu;
  for (auto _ : state) RenderFrame(0.f);
  cpu.Report(state);
}
BENCHMARK(BM_RenderFrameEmptyFrontEnd)->Unit(benchmark::kMicrosecond);

struct Vertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};

// 200 small textured quads, switching blending, texture and filter as a menu page does.
void BM_FrontEndPageOfQuads(benchmark::State& state) {
  BenchDevice device("WendmoorBench", false);
  if (!device.Ready()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  IDirect3DDevice8* const dev = Global::GetSafeDevice();
  IDirect3DTexture8* texture = nullptr;
  dev->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  d3d8_set_state_cache(state.range(0) != 0);
  const ProcessCpu cpu;
  for (auto _ : state) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.f, 0);
    dev->BeginScene();
    for (int i = 0; i < 200; ++i) {
      const float x = static_cast<float>((i * 37) % 600), y = static_cast<float>((i * 53) % 440);
      const Vertex quad[4] = {{x, y, 0.5f, 1.f, 0xFFFFFFFF, 0.f, 0.f},
                              {x + 40, y, 0.5f, 1.f, 0xFFFFFFFF, 1.f, 0.f},
                              {x, y + 40, 0.5f, 1.f, 0xFFFFFFFF, 0.f, 1.f},
                              {x + 40, y + 40, 0.5f, 1.f, 0xFFFFFFFF, 1.f, 1.f}};
      dev->SetTexture(0, i % 4 ? texture : nullptr);
      dev->SetRenderState(D3DRS_ALPHABLENDENABLE, i % 3 != 0);
      dev->SetTextureStageState(0, D3DTSS_MAGFILTER, i % 2 ? D3DTEXF_LINEAR : D3DTEXF_POINT);
      dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
    }
    dev->EndScene();
    dev->Present(nullptr, nullptr, nullptr, nullptr);
  }
  cpu.Report(state);
  d3d8_set_state_cache(true);
  texture->Release();
}
BENCHMARK(BM_FrontEndPageOfQuads)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A 100 x 100 grid (20,000 triangles from 60,000 16-bit indices) drawn ten
// times a frame, wholly off the screen, so that the cost is the draw calls'
// own rather than the rasteriser's.
void BM_IndexedMeshDraws(benchmark::State& state) {
  BenchDevice device("WendmoorBench", false);
  if (!device.Ready()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  IDirect3DDevice8* const dev = Global::GetSafeDevice();
  constexpr int SIDE = 100, POINTS = SIDE + 1;
  struct MeshVertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
  };
  IDirect3DVertexBuffer8* vb = nullptr;
  IDirect3DIndexBuffer8* ib = nullptr;
  dev->CreateVertexBuffer(POINTS * POINTS * sizeof(MeshVertex), 0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE,
                          D3DPOOL_MANAGED, &vb);
  dev->CreateIndexBuffer(SIDE * SIDE * 6 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib);
  BYTE* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  auto* const vertices = reinterpret_cast<MeshVertex*>(data);
  for (int y = 0; y < POINTS; ++y)
    for (int x = 0; x < POINTS; ++x)
      vertices[y * POINTS + x] = {-1000.f - static_cast<float>(x), static_cast<float>(y), 0.5f, 1.f,
                                  0xFF808080};
  vb->Unlock();
  ib->Lock(0, 0, &data, 0);
  auto* indices = reinterpret_cast<WORD*>(data);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const WORD a = static_cast<WORD>(y * POINTS + x), b = static_cast<WORD>(a + 1),
                 c = static_cast<WORD>(a + POINTS), d = static_cast<WORD>(c + 1);
      for (const WORD i : {a, b, c, c, b, d}) *indices++ = i;
    }
  ib->Unlock();
  dev->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  dev->SetStreamSource(0, vb, sizeof(MeshVertex));
  dev->SetIndices(ib, 0);
  const ProcessCpu cpu;
  for (auto _ : state) {
    dev->BeginScene();
    for (int i = 0; i < 10; ++i)
      dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, POINTS * POINTS, 0, SIDE * SIDE * 2);
    dev->EndScene();
  }
  cpu.Report(state);
  dev->SetStreamSource(0, nullptr, 0);
  dev->SetIndices(nullptr, 0);
  vb->Release();
  ib->Release();
}
BENCHMARK(BM_IndexedMeshDraws)->Unit(benchmark::kMicrosecond);

} // namespace
