// The D3DX sprite: textured, tinted, alpha-blended screen quads drawn through
// the device's own interface, with the device's states saved around them.
#include "platform/d3d8_hooks.h"
#include "platform/d3d8_impl.h"
#include "platform/d3dx8.h"

#include <cmath>

namespace {

struct SpriteVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
constexpr DWORD SPRITE_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// An untinted sprite's vertex: with no colour the picture is drawn white.
struct WhiteSpriteVertex {
  float x, y, z, rhw;
  float u, v;
};
constexpr DWORD WHITE_SPRITE_FVF = D3DFVF_XYZRHW | D3DFVF_TEX1;

// The quad's corners (top left, top right, bottom left, bottom right, a
// strip's order) as two triangles of a list: Mesa's software rasteriser finds
// rectangles only in lists, and draws them by its fast 2D path.
constexpr int QUAD_LIST[6] = {0, 1, 2, 2, 1, 3};

class CD3DXSprite final : public ComObject<ID3DXSprite> {
public:
  // The sprite does not keep its device alive: the game releases the device
  // "until its count is 0" while sprites still exist, so it is held by name.
  explicit CD3DXSprite(IDirect3DDevice8* const device)
      : m_pDevice(device), m_uGeneration(CD3DDevice8::Generation(device)) {}
  ~CD3DXSprite() override {
    if (m_bBegun && Alive()) m_pDevice->DeleteStateBlock(m_dwSaved);
    if (m_pFaded != nullptr) m_pFaded->Release();
  }

  HRESULT GetDevice(IDirect3DDevice8** const device) override {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!Alive()) return D3DERR_INVALIDCALL;
    m_pDevice->AddRef();
    *device = m_pDevice;
    return D3D_OK;
  }

  HRESULT Begin() override {
    if (m_bBegun || !Alive()) return D3DERR_INVALIDCALL;
    const HRESULT hr = m_pDevice->CreateStateBlock(D3DSBT_ALL, &m_dwSaved);
    if (FAILED(hr)) return hr;
    m_bBegun = true;
    IDirect3DDevice8* const d = m_pDevice;
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetVertexShader(SPRITE_FVF);
    return D3D_OK;
  }

  HRESULT Draw(IDirect3DTexture8* const texture, const RECT* const sourceRect,
               const D3DXVECTOR2* const scaling, const D3DXVECTOR2* const rotationCenter,
               const float rotation, const D3DXVECTOR2* const translation, const D3DCOLOR color) override {
    // Scale, then turn about the centre, then move (row vectors, as D3DX's 2D transformation).
    const float sx = scaling ? scaling->x : 1.f, sy = scaling ? scaling->y : 1.f;
    const float cx = rotationCenter ? rotationCenter->x : 0.f, cy = rotationCenter ? rotationCenter->y : 0.f;
    const float tx = translation ? translation->x : 0.f, ty = translation ? translation->y : 0.f;
    const float c = std::cos(rotation), s = std::sin(rotation);
    D3DXMATRIX m;
    m._11 = sx * c;
    m._12 = sx * s;
    m._21 = -sy * s;
    m._22 = sy * c;
    m._41 = cx - cx * c + cy * s + tx;
    m._42 = cy - cx * s - cy * c + ty;
    m._13 = m._14 = m._23 = m._24 = m._31 = m._32 = m._34 = m._43 = 0.f;
    m._33 = m._44 = 1.f;
    return DrawTransform(texture, sourceRect, &m, color);
  }

  HRESULT DrawTransform(IDirect3DTexture8* const texture, const RECT* const sourceRect,
                        const D3DXMATRIX* const transform, D3DCOLOR color) override {
    if (texture == nullptr || transform == nullptr || !Alive()) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc = {};
    HRESULT hr = texture->GetLevelDesc(0, &desc);
    if (FAILED(hr)) return hr;
    const RECT r =
        sourceRect ? *sourceRect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    const bool implicit = !m_bBegun;
    if (implicit && FAILED(hr = Begin())) return hr;
    const D3DXMATRIX& m = *transform;
    SpriteVertex v[4];
    const float corners[4][2] = {{0.f, 0.f}, {w, 0.f}, {0.f, h}, {w, h}};
    for (int i = 0; i < 4; ++i) {
      const float x = corners[i][0], y = corners[i][1];
      // Texel centres on pixel centres: Direct3D's half-pixel offset.
      v[i] = {x * m._11 + y * m._21 + m._41 - 0.5f,
              x * m._12 + y * m._22 + m._42 - 0.5f,
              0.5f,
              1.f,
              color,
              (r.left + x) / desc.Width,
              (r.top + y) / desc.Height};
    }
    m_pDevice->SetTexture(0, texture);
    // Unscaled, unturned and on whole pixels, every pixel centre falls on a
    // texel centre, where a linear filter returns that texel alone: point
    // sampling draws the same pixels at a fraction of the software
    // rasteriser's cost (the front end's pictures are nearly all drawn so).
    const bool texelAligned = m._11 == 1.f && m._22 == 1.f && m._12 == 0.f && m._21 == 0.f &&
                              m._41 == std::floor(m._41) && m._42 == std::floor(m._42);
    DWORD magFilter = D3DTEXF_POINT, minFilter = D3DTEXF_POINT;
    if (texelAligned) {
      m_pDevice->GetTextureStageState(0, D3DTSS_MAGFILTER, &magFilter);
      m_pDevice->GetTextureStageState(0, D3DTSS_MINFILTER, &minFilter);
      m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
      m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    }
    // Mesa's fast 2D path, which takes a list's quads, draws the general
    // path's pixels only for untinted quads texel-aligned and clamped, of
    // pictures with alpha (the one format checked): others stay a strip.
    // Tinted quads go wrong in red on machines of one or two cores.
    DWORD addressU = 0, addressV = 0;
    m_pDevice->GetTextureStageState(0, D3DTSS_ADDRESSU, &addressU);
    m_pDevice->GetTextureStageState(0, D3DTSS_ADDRESSV, &addressV);
    const bool fastKind = texelAligned && addressU == D3DTADDRESS_CLAMP && addressV == D3DTADDRESS_CLAMP &&
                          desc.Format == D3DFMT_A8R8G8B8;
    // A picture tinted in alpha alone draws the same pixels untinted from a
    // copy with that alpha already applied, which the fast path then takes.
    IDirect3DTexture8* const faded = fastKind && (color & 0xFFFFFF) == 0xFFFFFF && (color >> 24) != 0xFF
                                         ? Faded(static_cast<IDirect3DTexture8*>(texture), desc, color >> 24)
                                         : nullptr;
    if (faded != nullptr) {
      m_pDevice->SetTexture(0, faded);
      color = 0xFFFFFFFF;
    }
    const bool asList = fastKind && color == 0xFFFFFFFF;
    const D3DPRIMITIVETYPE type = asList ? D3DPT_TRIANGLELIST : D3DPT_TRIANGLESTRIP;
    const int count = asList ? 6 : 4;
    CD3DDevice8* const device = static_cast<CD3DDevice8*>(m_pDevice);
    device->SetTexelAligned2D(asList);
    if (color == 0xFFFFFFFF) {
      WhiteSpriteVertex white[6];
      for (int i = 0; i < count; ++i) {
        const SpriteVertex& c = v[asList ? QUAD_LIST[i] : i];
        white[i] = {c.x, c.y, c.z, c.rhw, c.u, c.v};
      }
      m_pDevice->SetVertexShader(WHITE_SPRITE_FVF);
      hr = m_pDevice->DrawPrimitiveUP(type, 2, white, sizeof(WhiteSpriteVertex));
    } else {
      SpriteVertex tinted[6];
      for (int i = 0; i < count; ++i) tinted[i] = v[asList ? QUAD_LIST[i] : i];
      m_pDevice->SetVertexShader(SPRITE_FVF);
      hr = m_pDevice->DrawPrimitiveUP(type, 2, tinted, sizeof(SpriteVertex));
    }
    device->SetTexelAligned2D(false);
    if (texelAligned) {
      m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, magFilter);
      m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, minFilter);
    }
    m_pDevice->SetTexture(0, nullptr);
    if (implicit) End();
    return hr;
  }

  HRESULT End() override {
    if (!m_bBegun) return D3DERR_INVALIDCALL;
    m_bBegun = false;
    if (!Alive()) return D3DERR_INVALIDCALL;
    m_pDevice->ApplyStateBlock(m_dwSaved);
    m_pDevice->DeleteStateBlock(m_dwSaved);
    return D3D_OK;
  }

  // The sprite holds nothing in the default pool.
  HRESULT OnLostDevice() override { return D3D_OK; }
  HRESULT OnResetDevice() override { return D3D_OK; }

private:
  // The picture with its alpha scaled by alpha / 255, rounded to the nearest:
  // the value the general path blends a tinted texel with.  Made at the
  // second draw alike in a row (a fade, new alpha every frame, stays tinted),
  // and again when the picture, its pixels or the alpha change; null until
  // then, or when the picture cannot be read.
  IDirect3DTexture8* Faded(IDirect3DTexture8* const texture, const D3DSURFACE_DESC& desc, const DWORD alpha) {
    const uint64_t stamp = d3d8_texture_stamp(texture);
    if (stamp == 0 || desc.Pool != D3DPOOL_MANAGED) return nullptr;
    if (m_pFaded != nullptr && stamp == m_uFadedStamp && alpha == m_dwFadedAlpha) return m_pFaded;
    const bool again = stamp == m_uSeenStamp && alpha == m_dwSeenAlpha;
    m_uSeenStamp = stamp;
    m_dwSeenAlpha = alpha;
    if (!again) return nullptr;
    if (m_pFaded != nullptr) m_pFaded->Release();
    m_pFaded = nullptr;
    D3DLOCKED_RECT from = {}, to = {};
    if (FAILED(m_pDevice->CreateTexture(desc.Width, desc.Height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                        &m_pFaded)))
      return m_pFaded = nullptr;
    if (FAILED(texture->LockRect(0, &from, nullptr, D3DLOCK_READONLY))) {
      m_pFaded->Release();
      return m_pFaded = nullptr;
    }
    if (SUCCEEDED(m_pFaded->LockRect(0, &to, nullptr, 0))) {
      for (UINT y = 0; y < desc.Height; ++y) {
        const uint32_t* const in = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(from.pBits) +
                                                                     static_cast<size_t>(y) * from.Pitch);
        uint32_t* const out =
            reinterpret_cast<uint32_t*>(static_cast<BYTE*>(to.pBits) + static_cast<size_t>(y) * to.Pitch);
        for (UINT x = 0; x < desc.Width; ++x) {
          const uint32_t a = ((in[x] >> 24) * alpha * 2 + 255) / 510;
          out[x] = (a << 24) | (in[x] & 0xFFFFFF);
        }
      }
      m_pFaded->UnlockRect(0);
    } else {
      m_pFaded->Release();
      m_pFaded = nullptr;
    }
    texture->UnlockRect(0);
    m_uFadedStamp = stamp;
    m_dwFadedAlpha = alpha;
    return m_pFaded;
  }

  bool Alive() const { return m_uGeneration != 0 && CD3DDevice8::Generation(m_pDevice) == m_uGeneration; }

  IDirect3DDevice8* const m_pDevice;
  const uint64_t m_uGeneration;
  DWORD m_dwSaved = 0;
  bool m_bBegun = false;
  IDirect3DTexture8* m_pFaded = nullptr; // see Faded
  uint64_t m_uFadedStamp = 0;            // the picture it was made from
  DWORD m_dwFadedAlpha = 0;
  uint64_t m_uSeenStamp = 0; // the last draw tinted in alpha alone
  DWORD m_dwSeenAlpha = 0;
};

} // namespace

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice8* const device, ID3DXSprite** const sprite) {
  if (device == nullptr || sprite == nullptr) return D3DERR_INVALIDCALL;
  *sprite = nullptr;
  if (CD3DDevice8::Generation(device) == 0) return D3DERR_INVALIDCALL;
  *sprite = new CD3DXSprite(device);
  return D3D_OK;
}
