// D3DX textures and surfaces: creation with D3DX's size rules, loading from
// image files, scaling filters, colour keys and mip chains.
#include "platform/d3d8_format.h"
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"
#include "platform/d3dx8.h"
#include "platform/d3dx8_file.h"
#include "platform/image_decode.h"
#include "platform/win32_file.h"
#include "platform/win32_handle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Image files larger than this are refused before they are read.
constexpr DWORD MAX_IMAGE_FILE_BYTES = 64u << 20;

// Doubles p from 1 until it reaches value, so 300 gives 512, 0 and 1 give 1, and anything above 1
// << 30 stops at 1 << 30 instead of overflowing.
UINT next_power_of_two(const UINT value) {
  UINT p = 1;
  while (p < value && p < (1u << 30)) p <<= 1;
  return p;
}

bool is_default(const UINT value) { return value == 0 || value == D3DX_DEFAULT; }

// A texture format the device makes: the one asked for, or the nearest.
D3DFORMAT usable_format(const D3DFORMAT format, const D3DFORMAT image) {
  // An explicit format wins; a default one takes the decoded image's format, or A8R8G8B8 when
  // there is none, so usable_format(D3DX_DEFAULT, D3DFMT_UNKNOWN) gives A8R8G8B8.
  const D3DFORMAT wanted = (format == D3DFMT_UNKNOWN || format == static_cast<D3DFORMAT>(D3DX_DEFAULT))
                               ? (image != D3DFMT_UNKNOWN ? image : D3DFMT_A8R8G8B8)
                               : format;
  const D3DFormatInfo* const info = d3d_format_info(wanted);
  // Only formats that d3d_format_info classes as colour are kept; anything else falls back to
  // A8R8G8B8.
  if (info != nullptr && info->kind == FORMAT_KIND_COLOR) return wanted;
  return D3DFMT_A8R8G8B8; // compressed and other formats the stand-in lacks
}

// One axis of a resampling: for each destination index, the source indices
// and their weights.  Shrinking averages the source span a pixel covers;
// growing interpolates between the two nearest source pixels.
struct Tap {
  // A source pixel along the axis; every branch of axis_taps keeps it below the source length.
  UINT index;
  // The tap's share of the destination pixel; in each branch a pixel's weights add up to 1.
  float weight;
};

// Expects from of at least 1, since from - 1 is used as the last source index.
std::vector<std::vector<Tap>> axis_taps(const UINT from, const UINT to, const bool point) {
  std::vector<std::vector<Tap>> taps(to);
  // Source pixels per destination pixel: shrinking 4 to 2 gives 2.0, growing 2 to 4 gives 0.5.
  const double ratio = static_cast<double>(from) / to;
  for (UINT i = 0; i < to; ++i) {
    if (point) {
      // The source pixel under the destination pixel's centre: for 4 to 2, pixel 0 takes index 1
      // and pixel 1 takes index 3; the min guards rounding at the far edge.
      taps[i].push_back({std::min(from - 1, static_cast<UINT>((i + 0.5) * ratio)), 1.f});
    } else if (to < from) {
      // Destination pixel i covers the source span [i * ratio, (i + 1) * ratio); for 3 to 2 (ratio
      // 1.5), pixel 0 takes source 0 with weight 2/3 and source 1 with 1/3.
      const double start = i * ratio, end = (i + 1) * ratio;
      for (UINT s = static_cast<UINT>(start); s < from && s < end; ++s) {
        const double cover = std::min<double>(s + 1, end) - std::max<double>(s, start);
        if (cover > 0) taps[i].push_back({s, static_cast<float>(cover / ratio)});
      }
    } else {
      // The destination centre in source coordinates, shifted so whole numbers fall on source
      // centres; for 2 to 4, pixel 1 gives 0.25, hence 0.75 of source 0 and 0.25 of source 1.
      const double centre = (i + 0.5) * ratio - 0.5;
      const double low = std::floor(centre);
      const float f = static_cast<float>(centre - low);
      // Clamping repeats the border pixel: for 2 to 4, pixel 0's centre is -0.25 and both of its
      // taps land on index 0.
      const auto clampIndex = [from](const double v) {
        return static_cast<UINT>(std::clamp<double>(v, 0, from - 1));
      };
      taps[i].push_back({clampIndex(low), 1.f - f});
      // With f of 0 the centre sits on a source pixel and one tap of weight 1 is enough; equal
      // sizes therefore map each index to itself.
      if (f > 0.f) taps[i].push_back({clampIndex(low + 1), f});
    }
  }
  return taps;
}

// Scales an image to a new size with a D3DX filter.  D3DX_FILTER_NONE copies
// without scaling: the image's top left, the rest transparent black.
std::vector<uint32_t> scale_image(const std::vector<uint32_t>& source, const UINT sw, const UINT sh,
                                  const UINT dw, const UINT dh, DWORD filter) {
  // Zero-filled, so with D3DX_FILTER_NONE any part of the destination beyond the source stays
  // transparent black.
  std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
  if (filter == D3DX_DEFAULT) filter = D3DX_FILTER_TRIANGLE;
  // Only the low byte picks the filter; NONE and POINT are told apart, and every other kind takes
  // the box or linear taps of axis_taps.
  const DWORD kind = filter & 0xFF;
  // Equal sizes copy straight through; with D3DX_FILTER_NONE a smaller destination keeps only the
  // source's top left.
  if (kind == D3DX_FILTER_NONE || (sw == dw && sh == dh)) {
    for (UINT y = 0; y < std::min(sh, dh); ++y)
      std::copy_n(source.begin() + static_cast<ptrdiff_t>(y) * sw, std::min(sw, dw),
                  out.begin() + static_cast<ptrdiff_t>(y) * dw);
    return out;
  }
  const bool point = kind == D3DX_FILTER_POINT;
  // The filter is separable: one set of taps per axis, applied in two passes.
  const auto xTaps = axis_taps(sw, dw, point), yTaps = axis_taps(sh, dh, point);
  // Across first, then down, in floats per channel.
  std::vector<float> across(static_cast<size_t>(dw) * sh * 4);
  // The first pass gives sh rows of dw pixels, each channel kept as a float so nothing is rounded
  // between the passes.
  for (UINT y = 0; y < sh; ++y)
    for (UINT x = 0; x < dw; ++x) {
      float sum[4] = {};
      for (const Tap& tap : xTaps[x]) {
        const uint32_t p = source[static_cast<size_t>(y) * sw + tap.index];
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * ((p >> (c * 8)) & 0xFF);
      }
      std::copy_n(sum, 4, &across[(static_cast<size_t>(y) * dw + x) * 4]);
    }
  for (UINT y = 0; y < dh; ++y)
    for (UINT x = 0; x < dw; ++x) {
      float sum[4] = {};
      for (const Tap& tap : yTaps[y])
        for (int c = 0; c < 4; ++c)
          sum[c] += tap.weight * across[(static_cast<size_t>(tap.index) * dw + x) * 4 + c];
      uint32_t p = 0;
      for (int c = 0; c < 4; ++c)
        p |= static_cast<uint32_t>(std::clamp(std::lround(sum[c]), 0L, 255L)) << (c * 8);
      out[static_cast<size_t>(y) * dw + x] = p;
    }
  return out;
}

// A pixel is keyed only when all four bytes, alpha included, equal the key; it becomes 0,
// transparent black.
void apply_colour_key(std::vector<uint32_t>& pixels, const D3DCOLOR key) {
  if (key == 0) return;
  for (uint32_t& p : pixels)
    if (p == key) p = 0; // transparent black
}

RECT whole(const UINT width, const UINT height) {
  return {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
}

// The rectangle must be non-empty and lie wholly within the surface; right and bottom are
// exclusive, so right may equal width.
bool rect_inside(const RECT& r, const UINT width, const UINT height) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         static_cast<UINT>(r.right) <= width && static_cast<UINT>(r.bottom) <= height;
}

// Requires r to have passed rect_inside; copies each row's w pixels, starting at column r.left,
// from rows r.top onward.
std::vector<uint32_t> crop(const std::vector<uint32_t>& pixels, const UINT width, const RECT& r) {
  const UINT w = static_cast<UINT>(r.right - r.left), h = static_cast<UINT>(r.bottom - r.top);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (UINT y = 0; y < h; ++y)
    std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(r.top + y) * width + r.left, w,
                out.begin() + static_cast<ptrdiff_t>(y) * w);
  return out;
}

// Reports the decoded size as one level of depth 1; a null info pointer is allowed.
void fill_info(const DecodedImage& image, D3DXIMAGE_INFO* const info) {
  if (info == nullptr) return;
  *info = {image.width, image.height, 1, 1, image.fileFormat, D3DRTYPE_TEXTURE, image.fileType};
}

// Writes a whole level, so pixels must hold that level's width times height; the surface is
// released whether or not the write succeeds.
HRESULT write_level(IDirect3DTexture8* const texture, const UINT level, const std::vector<uint32_t>& pixels) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = texture->GetSurfaceLevel(level, &surface);
  if (FAILED(hr)) return hr;
  CD3DSurface8* const s = static_cast<CD3DSurface8*>(surface);
  hr = s->WriteArgb(whole(s->Width(), s->Height()), pixels.data());
  surface->Release();
  return hr;
}

} // namespace

// Width and height of 0 or D3DX_DEFAULT become 256; each side is then rounded up to a power of two
// and capped at the device's maximum, so a request of 300 by 0 gives 512 by 256 on a device that
// allows 512.
HRESULT WINAPI D3DXCreateTexture(IDirect3DDevice8* const device, UINT width, UINT height, UINT mipLevels,
                                 const DWORD usage, const D3DFORMAT format, const D3DPOOL pool,
                                 IDirect3DTexture8** const texture) {
  if (device == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  D3DCAPS8 caps = {};
  const HRESULT hr = device->GetDeviceCaps(&caps);
  if (FAILED(hr)) return hr;
  width = std::min(next_power_of_two(is_default(width) ? 256 : width), caps.MaxTextureWidth);
  height = std::min(next_power_of_two(is_default(height) ? 256 : height), caps.MaxTextureHeight);
  // D3DX_DEFAULT becomes 0, which CreateTexture takes as a full mip chain down to 1 by 1.
  if (mipLevels == D3DX_DEFAULT) mipLevels = 0;
  return device->CreateTexture(width, height, mipLevels, usage, usable_format(format, D3DFMT_UNKNOWN), pool,
                               texture);
}

HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* const device, const LPCVOID data,
                                                   const UINT dataSize, const UINT width, const UINT height,
                                                   const UINT mipLevels, const DWORD usage,
                                                   const D3DFORMAT format, const D3DPOOL pool,
                                                   const DWORD filter, DWORD mipFilter,
                                                   const D3DCOLOR colorKey, D3DXIMAGE_INFO* const sourceInfo,
                                                   PALETTEENTRY*, IDirect3DTexture8** const texture) {
  if (device == nullptr || data == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  DecodedImage image;
  if (image_decode(static_cast<const BYTE*>(data), dataSize, &image) != 0) return D3DXERR_INVALIDDATA;
  fill_info(image, sourceInfo);
  // The key is applied before scaling, so keyed pixels blend as transparent black into their
  // neighbours.
  apply_colour_key(image.argb, colorKey);

  IDirect3DTexture8* created = nullptr;
  // Default sizes take the image's own, which D3DXCreateTexture then rounds: a 640 by 480 picture
  // gets a 1024 by 512 texture and is stretched into it.
  HRESULT hr = D3DXCreateTexture(device, is_default(width) ? image.width : width,
                                 is_default(height) ? image.height : height, mipLevels, usage,
                                 usable_format(format, image.textureFormat), pool, &created);
  if (FAILED(hr)) return hr;
  D3DSURFACE_DESC desc = {};
  // The size actually made is read back, since rounding and the device cap may have changed it.
  created->GetLevelDesc(0, &desc);
  std::vector<uint32_t> level =
      scale_image(image.argb, image.width, image.height, desc.Width, desc.Height, filter);
  hr = write_level(created, 0, level);
  // Each mip level from the one above: a box of four, or the top-left one without a filter.
  if (mipFilter == D3DX_DEFAULT) mipFilter = D3DX_FILTER_BOX;
  UINT w = desc.Width, h = desc.Height;
  // Each level is scaled from the one above it, not from the decoded image, and the loop stops at
  // the first failed write.
  for (UINT l = 1; SUCCEEDED(hr) && l < created->GetLevelCount(); ++l) {
    // The max keeps uneven chains going: 8 by 2 gives 4 by 1, then 2 by 1, then 1 by 1.
    const UINT nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
    level = scale_image(level, w, h, nw, nh,
                        (mipFilter & 0xFF) == D3DX_FILTER_NONE ? D3DX_FILTER_POINT : mipFilter);
    hr = write_level(created, l, level);
    w = nw;
    h = nh;
  }
  // On failure the texture is released and the caller's pointer stays null.
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *texture = created;
  return D3D_OK;
}

HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice8* const device, const LPCSTR file,
                                            const UINT width, const UINT height, const UINT mipLevels,
                                            const DWORD usage, const D3DFORMAT format, const D3DPOOL pool,
                                            const DWORD filter, const DWORD mipFilter,
                                            const D3DCOLOR colorKey, D3DXIMAGE_INFO* const sourceInfo,
                                            PALETTEENTRY* const palette, IDirect3DTexture8** const texture) {
  if (device == nullptr || file == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  std::vector<BYTE> bytes;
  // Files larger than MAX_IMAGE_FILE_BYTES are refused, and any read error is returned unchanged.
  const HRESULT hr = d3dx_read_file(file, MAX_IMAGE_FILE_BYTES, bytes);
  if (FAILED(hr)) return hr;
  return D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), static_cast<UINT>(bytes.size()), width,
                                             height, mipLevels, usage, format, pool, filter, mipFilter,
                                             colorKey, sourceInfo, palette, texture);
}

HRESULT WINAPI D3DXCreateTextureFromFileA(IDirect3DDevice8* const device, const LPCSTR file,
                                          IDirect3DTexture8** const texture) {
  // Size from the image, a full mip chain, managed pool, default filters and no colour key.
  return D3DXCreateTextureFromFileExA(device, file, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                      D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                      nullptr, texture);
}

HRESULT WINAPI D3DXLoadSurfaceFromSurface(IDirect3DSurface8* const dest, const PALETTEENTRY*,
                                          const RECT* const destRect, IDirect3DSurface8* const source,
                                          const PALETTEENTRY*, const RECT* const sourceRect,
                                          const DWORD filter, const D3DCOLOR colorKey) {
  if (dest == nullptr || source == nullptr) return D3DERR_INVALIDCALL;
  CD3DSurface8* const to = static_cast<CD3DSurface8*>(dest);
  CD3DSurface8* const from = static_cast<CD3DSurface8*>(source);
  // A null rectangle means the whole surface; both rectangles must then pass rect_inside.
  const RECT src = sourceRect != nullptr ? *sourceRect : whole(from->Width(), from->Height());
  const RECT dst = destRect != nullptr ? *destRect : whole(to->Width(), to->Height());
  if (!rect_inside(src, from->Width(), from->Height()) || !rect_inside(dst, to->Width(), to->Height()))
    return D3DERR_INVALIDCALL;
  const UINT sw = static_cast<UINT>(src.right - src.left), sh = static_cast<UINT>(src.bottom - src.top);
  std::vector<uint32_t> pixels(static_cast<size_t>(sw) * sh);
  // The source is read as A8R8G8B8 pixels, keyed, scaled to the destination rectangle's size with
  // filter, and written back.
  HRESULT hr = from->ReadArgb(src, pixels.data());
  if (FAILED(hr)) return hr;
  apply_colour_key(pixels, colorKey);
  const std::vector<uint32_t> scaled = scale_image(pixels, sw, sh, static_cast<UINT>(dst.right - dst.left),
                                                   static_cast<UINT>(dst.bottom - dst.top), filter);
  return to->WriteArgb(dst, scaled.data());
}

HRESULT WINAPI D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8* const dest, const PALETTEENTRY*,
                                               const RECT* const destRect, const LPCVOID data,
                                               const UINT dataSize, const RECT* const sourceRect,
                                               const DWORD filter, const D3DCOLOR colorKey,
                                               D3DXIMAGE_INFO* const sourceInfo) {
  if (dest == nullptr || data == nullptr) return D3DERR_INVALIDCALL;
  DecodedImage image;
  if (image_decode(static_cast<const BYTE*>(data), dataSize, &image) != 0) return D3DXERR_INVALIDDATA;
  fill_info(image, sourceInfo);
  CD3DSurface8* const to = static_cast<CD3DSurface8*>(dest);
  const RECT src = sourceRect != nullptr ? *sourceRect : whole(image.width, image.height);
  const RECT dst = destRect != nullptr ? *destRect : whole(to->Width(), to->Height());
  if (!rect_inside(src, image.width, image.height) || !rect_inside(dst, to->Width(), to->Height()))
    return D3DERR_INVALIDCALL;
  // Cropping comes first, so the key and the filter see only the source rectangle's pixels.
  std::vector<uint32_t> pixels = crop(image.argb, image.width, src);
  apply_colour_key(pixels, colorKey);
  const std::vector<uint32_t> scaled =
      scale_image(pixels, static_cast<UINT>(src.right - src.left), static_cast<UINT>(src.bottom - src.top),
                  static_cast<UINT>(dst.right - dst.left), static_cast<UINT>(dst.bottom - dst.top), filter);
  return to->WriteArgb(dst, scaled.data());
}
