// The still page's picture: the active page's draws recorded, compared with
// the last frame's, and put on screen from a picture or one by one.
#include "frontend/page_cache.h"

#include "frontend/internal/fe_draw.h"
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3dx8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

enum PageDrawKind : uint32_t { DRAW_BUFFER, DRAW_SPRITE };

// One held-back draw.  Its vertices (buffer draws) are copied, because an
// element may rewrite its buffer before the page is done.
struct PageDraw {
  PageDrawKind kind = DRAW_BUFFER;
  IDirect3DTexture8* texture = nullptr;
  // Buffer draws.
  bool strip = false;
  int primitives = 0;
  FEAlphaMode alpha = FE_ALPHA_TEXTURE;
  size_t firstVertex = 0; // into the frame's vertex copies
  // Sprite draws.
  ID3DXSprite* sprite = nullptr;
  FESpriteDraw spriteDraw;
};

// Everything a frame's page drawing is judged by: equal keys draw equal pixels
// under equal device states.
class PageKey {
public:
  void Clear() { m_words.clear(); }
  void Add(const uint32_t word) { m_words.push_back(word); }
  void Add(const float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    m_words.push_back(bits);
  }
  void Add(const uint64_t value) {
    Add(static_cast<uint32_t>(value));
    Add(static_cast<uint32_t>(value >> 32));
  }
  void Add(const void* const pointer) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer))); }
  void AddBytes(const void* const data, const size_t size) {
    const size_t start = m_words.size();
    m_words.resize(start + (size + 3) / 4, 0);
    std::memcpy(m_words.data() + start, data, size);
  }
  bool operator==(const PageKey& other) const { return m_words == other.m_words; }
  void Swap(PageKey& other) { m_words.swap(other.m_words); }

private:
  std::vector<uint32_t> m_words;
};

struct PageCache {
  bool enabled = true;
  uint64_t hits = 0;

  // The frame being recorded (between fe_page_begin and fe_page_end).
  bool recording = false;
  bool cacheable = false; // the page's blending and targets let a picture stand for it
  IDirect3DDevice8* device = nullptr;
  uint64_t digest = 0; // device states as the page began
  std::vector<PageDraw> draws;
  std::vector<CFEVertex> vertices;
  PageKey key;

  // The last frame's page.
  PageKey lastKey;
  uint64_t lastDigest = 0;

  // The picture and what it holds.  The device objects belong to pictureDevice.
  IDirect3DDevice8* pictureDevice = nullptr;
  IDirect3DTexture8* picture = nullptr; // a render target of the render target's size
  UINT pictureWidth = 0, pictureHeight = 0;
  ID3DXSprite* compositor = nullptr;
  DWORD endState = 0; // every state as the page's draws left them
  bool pictureValid = false;
  PageKey pictureKey;
  uint64_t pictureDigest = 0;
  RECT bounds = {}; // the pixels the page's draws may touch
};
PageCache s;

// The blending the picture stands for (an alpha-blended "over"), no depth or
// stencil, and every channel written.
bool AmbientAllowsPicture(IDirect3DDevice8* const device) {
  const auto state = [device](const D3DRENDERSTATETYPE which) {
    DWORD value = 0;
    return SUCCEEDED(device->GetRenderState(which, &value)) ? value : 0xFFFFFFFFu;
  };
  return state(D3DRS_ALPHABLENDENABLE) == TRUE && state(D3DRS_SRCBLEND) == D3DBLEND_SRCALPHA &&
         state(D3DRS_DESTBLEND) == D3DBLEND_INVSRCALPHA && state(D3DRS_BLENDOP) == D3DBLENDOP_ADD &&
         state(D3DRS_ZENABLE) == D3DZB_FALSE && state(D3DRS_STENCILENABLE) == FALSE &&
         state(D3DRS_COLORWRITEENABLE) == 0xF;
}

void Replay() {
  for (const PageDraw& draw : s.draws) {
    if (draw.kind == DRAW_BUFFER)
      fe_draw_vertices(&s.vertices[draw.firstVertex], draw.texture, draw.strip, draw.primitives, draw.alpha);
    else
      fe_draw_sprite(draw.sprite, draw.texture, draw.spriteDraw);
  }
}

void Extend(RECT& box, const float x, const float y) {
  box.left = std::min<LONG>(box.left, static_cast<LONG>(std::floor(x)) - 1);
  box.top = std::min<LONG>(box.top, static_cast<LONG>(std::floor(y)) - 1);
  box.right = std::max<LONG>(box.right, static_cast<LONG>(std::ceil(x)) + 1);
  box.bottom = std::max<LONG>(box.bottom, static_cast<LONG>(std::ceil(y)) + 1);
}

// The pixels the recorded draws may touch, within the picture.
RECT Bounds() {
  RECT box = {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
  for (const PageDraw& draw : s.draws) {
    if (draw.kind == DRAW_BUFFER) {
      const int count = fe_vertices_for(draw.strip, draw.primitives);
      for (int i = 0; i < count; ++i) {
        const CFEVertex& v = s.vertices[draw.firstVertex + static_cast<size_t>(i)];
        Extend(box, v.x, v.y);
      }
      continue;
    }
    // The D3DX sprite's own corners: scaled, turned about the centre, moved.
    D3DSURFACE_DESC desc = {};
    if (draw.texture == nullptr || FAILED(draw.texture->GetLevelDesc(0, &desc))) continue;
    const FESpriteDraw& d = draw.spriteDraw;
    const float c = std::cos(d.rotation), sn = std::sin(d.rotation);
    const float w = static_cast<float>(desc.Width), h = static_cast<float>(desc.Height);
    const float corners[4][2] = {{0.f, 0.f}, {w, 0.f}, {0.f, h}, {w, h}};
    for (const auto& corner : corners) {
      const float x = corner[0] * d.scale[0], y = corner[1] * d.scale[1];
      const float dx = x - d.centre[0], dy = y - d.centre[1];
      Extend(box, d.centre[0] + dx * c - dy * sn + d.position[0],
             d.centre[1] + dx * sn + dy * c + d.position[1]);
    }
  }
  box.left = std::max<LONG>(box.left, 0);
  box.top = std::max<LONG>(box.top, 0);
  box.right = std::min<LONG>(box.right, static_cast<LONG>(s.pictureWidth));
  box.bottom = std::min<LONG>(box.bottom, static_cast<LONG>(s.pictureHeight));
  return box;
}

void DropPicture() {
  if (s.pictureDevice != nullptr && s.endState != 0) s.pictureDevice->DeleteStateBlock(s.endState);
  if (s.picture != nullptr) s.picture->Release();
  if (s.compositor != nullptr) s.compositor->Release();
  s.picture = nullptr;
  s.compositor = nullptr;
  s.endState = 0;
  s.pictureDevice = nullptr;
  s.pictureValid = false;
  s.pictureWidth = s.pictureHeight = 0;
}

// A picture as large as the render target, on the page's device.
bool PreparePicture(IDirect3DSurface8* const target) {
  D3DSURFACE_DESC desc = {};
  if (FAILED(target->GetDesc(&desc))) return false;
  if (s.pictureDevice != s.device || desc.Width != s.pictureWidth || desc.Height != s.pictureHeight)
    DropPicture();
  if (s.picture != nullptr) return true;
  if (FAILED(s.device->CreateTexture(desc.Width, desc.Height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                     D3DPOOL_DEFAULT, &s.picture)) ||
      FAILED(D3DXCreateSprite(s.device, &s.compositor))) {
    DropPicture();
    return false;
  }
  s.pictureDevice = s.device;
  s.pictureWidth = desc.Width;
  s.pictureHeight = desc.Height;
  return true;
}

// Draws the recorded page into the picture, over transparent black, and keeps
// the states its draws leave.
bool MakePicture() {
  IDirect3DDevice8* const device = s.device;
  IDirect3DSurface8* target = nullptr;
  IDirect3DSurface8* depth = nullptr;
  IDirect3DSurface8* level = nullptr;
  if (FAILED(device->GetRenderTarget(&target))) return false;
  if (FAILED(device->GetDepthStencilSurface(&depth))) depth = nullptr;
  D3DVIEWPORT8 viewport = {};
  device->GetViewport(&viewport);
  bool made = PreparePicture(target) && SUCCEEDED(s.picture->GetSurfaceLevel(0, &level)) &&
              SUCCEEDED(device->SetRenderTarget(level, depth));
  if (made) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
    d3d8_set_coverage_alpha(device, true);
    Replay();
    d3d8_set_coverage_alpha(device, false);
    device->SetRenderTarget(target, depth);
    device->SetViewport(&viewport);
    if (s.endState != 0) device->DeleteStateBlock(s.endState);
    s.endState = 0;
    made = SUCCEEDED(device->CreateStateBlock(D3DSBT_ALL, &s.endState));
  }
  if (level != nullptr) level->Release();
  if (depth != nullptr) depth->Release();
  target->Release();
  s.pictureValid = made;
  if (!made) return false;
  s.pictureKey = s.key;
  s.pictureDigest = s.digest;
  s.bounds = Bounds();
  return true;
}

// The picture over the target, premultiplied, then the page's states.
void ShowPicture() {
  IDirect3DDevice8* const device = s.device;
  if (s.bounds.right > s.bounds.left && s.bounds.bottom > s.bounds.top) {
    const D3DXVECTOR2 at(static_cast<float>(s.bounds.left), static_cast<float>(s.bounds.top));
    s.compositor->Begin();
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    s.compositor->Draw(s.picture, &s.bounds, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF);
    s.compositor->End();
  }
  device->ApplyStateBlock(s.endState);
}

} // namespace

void fe_set_page_cache(const bool enabled) {
  s.enabled = enabled;
  s.lastKey.Clear();
  s.pictureValid = false;
}

bool fe_page_cache() { return s.enabled; }

uint64_t fe_page_cache_hits() { return s.hits; }

bool fe_page_recording() { return s.recording; }

void fe_page_begin() {
  IDirect3DDevice8* const device = fe_device();
  if (!s.enabled || s.recording || device == nullptr) return;
  s.recording = true;
  s.device = device;
  s.draws.clear();
  s.vertices.clear();
  s.key.Clear();
  s.digest = d3d8_state_digest(device);
  s.cacheable = AmbientAllowsPicture(device);
}

void fe_record_buffer(IDirect3DVertexBuffer8* const buffer, IDirect3DTexture8* const texture,
                      const bool strip, const int primitives, const FEAlphaMode alpha) {
  const int count = fe_vertices_for(strip, primitives);
  BYTE* data = nullptr;
  if (count <= 0 ||
      FAILED(buffer->Lock(0, static_cast<UINT>(count) * sizeof(CFEVertex), &data, D3DLOCK_READONLY)) ||
      data == nullptr)
    return; // the draw itself would fail the same way
  PageDraw& draw = s.draws.emplace_back();
  draw.kind = DRAW_BUFFER;
  draw.texture = texture;
  draw.strip = strip;
  draw.primitives = primitives;
  draw.alpha = alpha;
  draw.firstVertex = s.vertices.size();
  s.vertices.resize(s.vertices.size() + static_cast<size_t>(count));
  std::memcpy(&s.vertices[draw.firstVertex], data, static_cast<size_t>(count) * sizeof(CFEVertex));
  buffer->Unlock();

  const uint64_t stamp = d3d8_texture_stamp(texture);
  if (texture != nullptr && stamp == 0) s.cacheable = false; // a picture that changes by drawing
  s.key.Add(static_cast<uint32_t>(DRAW_BUFFER));
  s.key.Add(texture);
  s.key.Add(stamp);
  s.key.Add(static_cast<uint32_t>(strip));
  s.key.Add(static_cast<uint32_t>(primitives));
  s.key.Add(static_cast<uint32_t>(alpha));
  s.key.AddBytes(&s.vertices[draw.firstVertex], static_cast<size_t>(count) * sizeof(CFEVertex));
}

void fe_record_sprite(ID3DXSprite* const sprite, IDirect3DTexture8* const texture, const FESpriteDraw& draw) {
  PageDraw& record = s.draws.emplace_back();
  record.kind = DRAW_SPRITE;
  record.texture = texture;
  record.sprite = sprite;
  record.spriteDraw = draw;

  const uint64_t stamp = d3d8_texture_stamp(texture);
  if (texture != nullptr && stamp == 0) s.cacheable = false;
  s.key.Add(static_cast<uint32_t>(DRAW_SPRITE));
  s.key.Add(static_cast<uint32_t>(sprite != nullptr));
  s.key.Add(texture);
  s.key.Add(stamp);
  s.key.Add(draw.scale[0]);
  s.key.Add(draw.scale[1]);
  s.key.Add(draw.centre[0]);
  s.key.Add(draw.centre[1]);
  s.key.Add(draw.rotation);
  s.key.Add(draw.position[0]);
  s.key.Add(draw.position[1]);
  s.key.Add(draw.colour);
}

void fe_page_end() {
  if (!s.recording) return;
  s.recording = false;
  const bool cacheable = s.cacheable && !s.draws.empty();
  const bool same =
      s.pictureValid && s.pictureDevice == s.device && s.key == s.pictureKey && s.digest == s.pictureDigest;
  if (cacheable && same) {
    ShowPicture();
    ++s.hits;
  } else if (cacheable && s.key == s.lastKey && s.digest == s.lastDigest && MakePicture()) {
    // Drawn twice alike: from now on it comes from the picture.
    ShowPicture();
  } else {
    Replay();
  }
  s.lastKey.Swap(s.key);
  s.lastDigest = s.digest;
}

void fe_release_page_cache() {
  DropPicture();
  s.lastKey.Clear();
  s.recording = false;
}
