// Screen vertices, rectangles, the colour table and the device helpers that
// every element draws with.
#include "frontend/fe_element.h"

#include "app/global.h"
#include "frontend/internal/fe_draw.h"
#include "platform/d3d8.h"

#include <cstring>
#include <iterator>

// Indexed by the colourIndex fields of the elements. Entries 0, 1 and 11 are all black and entry 2
// is white. The static_assert below keeps the row count equal to FE_COLOUR_COUNT, so adding a
// colour means raising that constant too.
const FEColour g_feColours[] = {
    {0, 0, 0},     {0, 0, 0},  {255, 255, 255}, {0, 0, 255},     {255, 0, 0},     {0, 255, 0},
    {255, 255, 0}, {0, 64, 0}, {144, 144, 144}, {200, 208, 216}, {176, 176, 184}, {0, 0, 0},
};
static_assert(std::size(g_feColours) == FE_COLOUR_COUNT, "every colour of the table");

// Packs the triple as 0x00RRGGBB with the alpha byte left at zero. Index 4, {255, 0, 0}, gives
// 0x00FF0000; index 12 or -1 gives 0.
uint32_t FEColourRGB(const int colourIndex) {
  if (colourIndex < 0 || colourIndex >= FE_COLOUR_COUNT) return 0;
  const FEColour& c = g_feColours[colourIndex];
  return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

CFEVertex MakeScreenVertex(const float x, const float y, const float z, const float rhw,
                           const uint32_t colour, const float tu, const float tv) {
  CFEVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.z = z;
  vertex.rhw = rhw;
  vertex.colour = colour;
  vertex.u = tu;
  vertex.v = tv;
  return vertex;
}

// Takes a width and height: SetRect(r, 10, 20, 30, 5) gives right 40 and bottom 25, so RectWidth
// returns 30 again.
void SetRect(RECT& rect, const int x, const int y, const int width, const int height) {
  rect.left = x;
  rect.top = y;
  rect.right = x + width;
  rect.bottom = y + height;
}

void SetRectEdges(RECT& rect, const int left, const int top, const int right, const int bottom) {
  rect.left = left;
  rect.top = top;
  rect.right = right;
  rect.bottom = bottom;
}

int RectWidth(const RECT& rect) { return rect.right - rect.left; }
int RectHeight(const RECT& rect) { return rect.bottom - rect.top; }

// For that rectangle, x 10 and x 40 both fall outside; only x 11 to 39 with y 21 to 24 hit.
bool PointInRect(const RECT& rect, const int x, const int y) {
  return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

// Copies at most size - 1 characters, so size 6 with "123456" gives "12345". A null out or a zero
// size writes nothing.
void fe_copy_clipped(char* const out, const size_t size, const char* const text) {
  if (out == nullptr || size == 0) return;
  size_t n = 0;
  for (; text != nullptr && text[n] != '\0' && n + 1 < size; ++n) out[n] = text[n];
  out[n] = '\0';
}

// Reads the device through Global on every call, so each helper below sees the current device and
// returns early while there is none.
IDirect3DDevice8* fe_device() { return *Global::GetDevicePtr(); }

// Sizes the buffer as count 28-byte vertices in the managed pool. It returns null when there is no
// device, when count is zero or less, or when creation fails. The caller owns the reference and
// frees it with fe_release_vertex_buffer.
IDirect3DVertexBuffer8* fe_create_vertex_buffer(const int count) {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr || count <= 0) return nullptr;
  IDirect3DVertexBuffer8* buffer = nullptr;
  if (FAILED(device->CreateVertexBuffer(static_cast<UINT>(count) * sizeof(CFEVertex), 0, FE_VERTEX_FVF,
                                        D3DPOOL_MANAGED, &buffer)))
    return nullptr;
  return buffer;
}

// Locks the whole buffer and copies count vertices from its start, so count must not exceed what
// the buffer was created for. A failed lock leaves the contents as they were.
void fe_write_vertex_buffer(IDirect3DVertexBuffer8* const buffer, const CFEVertex* const vertices,
                            const int count) {
  if (buffer == nullptr || count <= 0) return;
  BYTE* data = nullptr;
  if (FAILED(buffer->Lock(0, 0, &data, 0)) || data == nullptr) return;
  std::memcpy(data, vertices, static_cast<size_t>(count) * sizeof(CFEVertex));
  buffer->Unlock();
}

// Nulls the caller's pointer, so a second call, or a later Create, releases nothing twice.
void fe_release_vertex_buffer(IDirect3DVertexBuffer8*& buffer) {
  if (buffer != nullptr) buffer->Release();
  buffer = nullptr;
}

namespace {
// FE_ALPHA_TEXTURE takes alpha from the texture alone; any other mode multiplies it by the vertex
// alpha. Text vertices get alpha 0 from FEColourRGB, so under modulation they would vanish.
void SetStageAlpha(IDirect3DDevice8* const device, IDirect3DTexture8* const texture,
                   const FEAlphaMode alpha) {
  device->SetTexture(0, texture);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  if (alpha == FE_ALPHA_TEXTURE) {
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  } else {
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }
}
} // namespace

void fe_draw_buffer(IDirect3DVertexBuffer8* const buffer, IDirect3DTexture8* const texture, const bool strip,
                    const int primitives, const FEAlphaMode alpha) {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr || buffer == nullptr || primitives <= 0) return;
  // While a page is being recorded, the call is stored for later instead of being drawn.
  if (fe_page_recording()) {
    fe_record_buffer(buffer, texture, strip, primitives, alpha);
    return;
  }
  SetStageAlpha(device, texture, alpha);
  device->SetStreamSource(0, buffer, sizeof(CFEVertex));
  device->SetVertexShader(FE_VERTEX_FVF);
  // primitives counts triangles: four triangles read 12 vertices as a list and 6 as a strip.
  device->DrawPrimitive(strip ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST, 0, static_cast<UINT>(primitives));
  // Leaves stage 0 without a texture and stream 0 empty, so no later draw inherits this buffer or
  // texture.
  device->SetTexture(0, nullptr);
  device->SetStreamSource(0, nullptr, 0);
}

// Draws straight from the caller's array on each call. It uses no buffer and has no page-recording
// path, unlike fe_draw_buffer.
void fe_draw_vertices(const CFEVertex* const vertices, IDirect3DTexture8* const texture, const bool strip,
                      const int primitives, const FEAlphaMode alpha) {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr || vertices == nullptr || primitives <= 0) return;
  SetStageAlpha(device, texture, alpha);
  device->SetVertexShader(FE_VERTEX_FVF);
  device->DrawPrimitiveUP(strip ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST, static_cast<UINT>(primitives),
                          vertices, sizeof(CFEVertex));
  // As fe_draw_buffer leaves them.
  device->SetTexture(0, nullptr);
  device->SetStreamSource(0, nullptr, 0);
}
