// The movie's video renderer: accepts RGB video, makes the two movie
// textures at the video's size, and copies each picture into the one not
// being drawn.
#include "app/movie_renderer.h"

#include "app/trace.h"
#include "platform/d3dx8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

const CLSID CLSID_TextureRenderer = {
    0x71771540, 0x2017, 0x11CF, {0xAE, 0x26, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x67}};

CTextureRenderer::CTextureRenderer(MediaFile* const player, HRESULT* const result)
    : CBaseVideoRenderer(CLSID_TextureRenderer, "Texture Renderer", nullptr, result), m_pPlayer(player) {}

// Accepts only VIDEOINFOHEADER-described video in RGB24, RGB32 or ARGB32. A null or differently
// described type gives E_INVALIDARG, and any other major type or subtype gives E_FAIL.
HRESULT CTextureRenderer::CheckMediaType(const CMediaType* const type) {
  if (type == nullptr || *type->FormatType() != FORMAT_VideoInfo) return E_INVALIDARG;
  if (*type->Type() != MEDIATYPE_Video) return E_FAIL;
  const GUID& subtype = *type->Subtype();
  if (subtype == MEDIASUBTYPE_RGB24 || subtype == MEDIASUBTYPE_RGB32 || subtype == MEDIASUBTYPE_ARGB32)
    return S_OK;
  return E_FAIL;
}

HRESULT CTextureRenderer::SetMediaType(const CMediaType* const type) {
  // The format block must hold at least a whole VIDEOINFOHEADER. It is copied into a local before
  // its fields are read.
  if (type == nullptr || type->Format() == nullptr || type->FormatLength() < sizeof(VIDEOINFOHEADER))
    return E_INVALIDARG;
  VIDEOINFOHEADER info;
  std::memcpy(&info, type->Format(), sizeof info);
  const long width = info.bmiHeader.biWidth;
  // A negative biHeight marks a top-down bitmap, so only its magnitude counts as the height.
  const long height = std::labs(static_cast<long>(info.bmiHeader.biHeight));
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  // 32-bit pictures keep their 4 bytes a pixel; the copy takes the first three.
  m_lPixelBytes = *type->Subtype() == MEDIASUBTYPE_RGB24 ? 3 : 4;
  m_lVidWidth = width;
  m_lVidHeight = height;
  // Source rows are padded to a multiple of 4 bytes. For example, width 101 at 3 bytes gives 303,
  // and (303 + 3) & ~3 = 304.
  m_lVidPitch = (width * m_lPixelBytes + 3) & ~3L;

  IDirect3DDevice8* const device = m_pPlayer->GetDevice();
  D3DCAPS8 caps = {};
  // The size check runs only when the device reports its caps. A failed caps query lets any size
  // through.
  if (device != nullptr && SUCCEEDED(device->GetDeviceCaps(&caps)) &&
      !movie_fits_device(width, height, caps.MaxTextureWidth, caps.MaxTextureHeight)) {
    m_pPlayer->SetRender(false);
    m_pPlayer->SetError(true);
    return E_FAIL;
  }
  if (device == nullptr) return S_OK; // nothing to fill: the pictures are dropped

  // Old textures go first, so a new type always starts two fresh textures at the new size.
  m_pPlayer->ReleaseTextures();
  IDirect3DTexture8** const textures = m_pPlayer->Textures();
  for (int i = 0; i < 2; ++i) {
    const HRESULT hr = D3DXCreateTexture(device, static_cast<UINT>(width), static_cast<UINT>(height), 1, 0,
                                         D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &textures[i]);
    // If either creation fails, both slots are released, so the player never holds just one
    // texture.
    if (FAILED(hr)) {
      trace("movie: could not create the movie textures, hr=0x%x", static_cast<unsigned>(hr));
      m_pPlayer->ReleaseTextures();
      return hr;
    }
  }
  // The driver may hand back a format other than the one asked for. The texture's actual format is
  // recorded, and only the four formats movie_copy_picture can fill are kept.
  D3DSURFACE_DESC desc = {};
  textures[0]->GetLevelDesc(0, &desc);
  m_pPlayer->SetTextureFormat(desc.Format);
  if (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_R5G6B5 &&
      desc.Format != D3DFMT_A1R5G5B5) {
    m_pPlayer->ReleaseTextures();
    return VFW_E_TYPE_NOT_ACCEPTED;
  }
  return S_OK;
}

HRESULT CTextureRenderer::DoRenderSample(IMediaSample* const sample) {
  BYTE* source = nullptr;
  IDirect3DTexture8* const texture = m_pPlayer->NextTexture();
  if (sample == nullptr || texture == nullptr || FAILED(sample->GetPointer(&source)) || source == nullptr)
    return E_FAIL;
  // Only bytes that are both filled and inside the buffer are offered. A negative length is passed
  // on as 0 below, so no row is copied.
  const LONG length = std::min(sample->GetActualDataLength(), sample->GetSize());
  D3DSURFACE_DESC desc = {};
  D3DLOCKED_RECT locked = {};
  // The whole top level is locked. A failed lock returns before any unlock is needed.
  if (FAILED(texture->GetLevelDesc(0, &desc)) || FAILED(texture->LockRect(0, &locked, nullptr, 0)))
    return E_FAIL;
  movie_copy_picture(source, static_cast<size_t>(std::max<LONG>(length, 0)), m_lVidWidth, m_lVidHeight,
                     m_lVidPitch, m_lPixelBytes, static_cast<BYTE*>(locked.pBits), locked.Pitch, desc.Width,
                     desc.Height, desc.Format);
  if (FAILED(texture->UnlockRect(0))) return E_FAIL;
  // The player is told after every successful unlock, even when the copy wrote no rows.
  m_pPlayer->TextureFilled();
  return S_OK;
}

bool movie_fits_device(const long width, const long height, const DWORD maxTextureWidth,
                       const DWORD maxTextureHeight) {
  // Worked example: 320 x 240 against a 256 x 256 limit is large on a small device, so it does not
  // fit. The same movie with 2048-wide textures fits, and so does 256 x 256 on the small device.
  const bool large = width > MOVIE_SMALL_TEXTURE_SIDE || height > MOVIE_SMALL_TEXTURE_SIDE;
  const bool small =
      maxTextureWidth <= MOVIE_SMALL_TEXTURE_SIDE || maxTextureHeight <= MOVIE_SMALL_TEXTURE_SIDE;
  return !(large && small);
}

int movie_copy_picture(const BYTE* const source, const size_t sourceBytes, const long width,
                       const long height, const long sourcePitch, const long pixelBytes, BYTE* const texels,
                       const long texturePitch, const UINT textureWidth, const UINT textureHeight,
                       const D3DFORMAT format) {
  if (source == nullptr || texels == nullptr || width <= 0 || height <= 0 || pixelBytes < 3 ||
      sourcePitch < width * pixelBytes)
    return 0;
  // Copying stops at the narrower of picture and texture, and likewise for rows below.
  const long columns = std::min(width, static_cast<long>(textureWidth));
  // Whole source rows only: a short sample loses its last rows, never reads past its end.
  const long rows = std::min({height, static_cast<long>(textureHeight),
                              static_cast<long>(sourceBytes / static_cast<size_t>(sourcePitch))});
  for (long y = 0; y < rows; ++y) {
    const BYTE* in = source + y * sourcePitch;
    BYTE* const row = texels + y * texturePitch;
    switch (format) {
    case D3DFMT_X8R8G8B8:
      // Blue, green and red land in the texel's first three bytes. The fourth byte keeps whatever
      // the texture held.
      for (long x = 0; x < columns; ++x, in += pixelBytes) std::memcpy(row + x * 4, in, 3);
      break;
    case D3DFMT_A8R8G8B8:
      for (long x = 0; x < columns; ++x, in += pixelBytes) {
        std::memcpy(row + x * 4, in, 3);
        row[x * 4 + 3] = 255;
      }
      break;
    case D3DFMT_A1R5G5B5:
      for (long x = 0; x < columns; ++x, in += pixelBytes) {
        // The top bit is set and each channel keeps its top 5 bits. The result is stored in native
        // byte order.
        const WORD texel = static_cast<WORD>(0x8000 | (in[2] >> 3) << 10 | (in[1] >> 3) << 5 | (in[0] >> 3));
        std::memcpy(row + x * 2, &texel, 2);
      }
      break;
    case D3DFMT_R5G6B5:
      for (long x = 0; x < columns; ++x, in += pixelBytes) {
        // Green keeps 6 bits. For example, B 0xFF, G 0x80, R 0x10 gives 0x1F | 32 << 5 | 2 << 11 =
        // 0x141F.
        const WORD texel = static_cast<WORD>((in[2] >> 3) << 11 | (in[1] >> 2) << 5 | (in[0] >> 3));
        std::memcpy(row + x * 2, &texel, 2);
      }
      break;
    default:
      // The format is the same for every row, so this exits on the first row having written
      // nothing.
      return 0;
    }
  }
  return static_cast<int>(rows);
}
