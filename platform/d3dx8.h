// D3DX 8: textures and surfaces loaded from image files (TGA, BMP, PNG, JPEG),
// surface copies with scaling and colour keys, the sprite object, the maths
// (d3dx8_math.h), buffers and the shader assembler (d3dx8_shader.h), and meshes
// from .x files (d3dx8_mesh.h).
//
// Image sizes follow one rule: a size left to D3DX (0 or D3DX_DEFAULT) is the
// image's own, rounded up to a power of two; any size is rounded up to a power
// of two, as D3DX did on the hardware the game was made for; and no side
// exceeds the device's largest texture.  The image is scaled to fill the
// texture, except with D3DX_FILTER_NONE, which copies it to the top left and
// leaves the rest transparent black.
#pragma once

#include "platform/d3d8.h"
#include "platform/d3dx8_math.h"
#include "platform/d3dx8_mesh.h"
#include "platform/d3dx8_shader.h"

#define D3DX_DEFAULT ((UINT)-1)

// Filters (the low byte), with modifiers above.
#define D3DX_FILTER_NONE (1 << 0)
#define D3DX_FILTER_POINT (2 << 0)
#define D3DX_FILTER_LINEAR (3 << 0)
#define D3DX_FILTER_TRIANGLE (4 << 0)
#define D3DX_FILTER_BOX (5 << 0)
#define D3DX_FILTER_MIRROR_U (1 << 16)
#define D3DX_FILTER_MIRROR_V (2 << 16)
#define D3DX_FILTER_MIRROR_W (4 << 16)
#define D3DX_FILTER_MIRROR (7 << 16)
#define D3DX_FILTER_DITHER (8 << 16)

enum D3DXIMAGE_FILEFORMAT : DWORD {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
  D3DXIFF_PPM = 5,
  D3DXIFF_DIB = 6,
};

struct D3DXIMAGE_INFO {
  UINT Width; // of the image in the file
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format; // the file's own pixel format
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// A texture of the size, levels and format given (0 or D3DX_DEFAULT levels: a
// full chain; D3DFMT_UNKNOWN: A8R8G8B8), sizes rounded as above.
HRESULT WINAPI D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels,
                                 DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);

// A texture from an image file or an image held in memory.  The file name
// follows the file layer's rules (backslashes, case-insensitive lookup, no
// escape from the data root).  Format D3DFMT_UNKNOWN takes the image's own;
// a colour key (A8R8G8B8, 0 = none) turns matching pixels transparent black.
// The mip levels are made from the top level with the mip filter.
HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR file, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture8** texture);
HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT dataSize,
                                                   UINT width, UINT height, UINT mipLevels, DWORD usage,
                                                   D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                                   DWORD mipFilter, D3DCOLOR colorKey,
                                                   D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* palette,
                                                   IDirect3DTexture8** texture);
// The same with every option at its default.
HRESULT WINAPI D3DXCreateTextureFromFileA(IDirect3DDevice8* device, LPCSTR file, IDirect3DTexture8** texture);

// Copies a rectangle (null: all) of one surface into a rectangle of another,
// scaled with the filter and through the colour key.  Palettes are not used.
HRESULT WINAPI D3DXLoadSurfaceFromSurface(IDirect3DSurface8* dest, const PALETTEENTRY* destPalette,
                                          const RECT* destRect, IDirect3DSurface8* source,
                                          const PALETTEENTRY* sourcePalette, const RECT* sourceRect,
                                          DWORD filter, D3DCOLOR colorKey);
// Loads an image held in memory into a rectangle of a surface.
HRESULT WINAPI D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8* dest, const PALETTEENTRY* destPalette,
                                               const RECT* destRect, LPCVOID data, UINT dataSize,
                                               const RECT* sourceRect, DWORD filter, D3DCOLOR colorKey,
                                               D3DXIMAGE_INFO* sourceInfo);

// Draws textures as screen-aligned quads: scaled, rotated about a centre,
// moved, and tinted (texture times colour, alpha-blended).  Begin saves the
// device's states and End puts them back; a Draw outside Begin and End does
// both itself.
struct ID3DXSprite : public IUnknown {
  virtual HRESULT GetDevice(IDirect3DDevice8** device) = 0;
  virtual HRESULT Begin() = 0;
  virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                       const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                       D3DCOLOR color) = 0;
  virtual HRESULT DrawTransform(IDirect3DTexture8* texture, const RECT* sourceRect,
                                const D3DXMATRIX* transform, D3DCOLOR color) = 0;
  virtual HRESULT End() = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;
};
using LPD3DXSPRITE = ID3DXSprite*;

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);
