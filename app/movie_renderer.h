// The movie's video renderer: takes 24-bit pictures from the graph and
// copies each into the player's next texture, on the decoder thread.
#pragma once

#include "app/media_file.h"
#include "platform/dshow.h"

#include <cstddef>

// {71771540-2017-11CF-AE26-0020AFD79767}
extern const CLSID CLSID_TextureRenderer;

// Largest picture a device limited to 256 x 256 textures can show.
inline constexpr long MOVIE_SMALL_TEXTURE_SIDE = 256;

class CTextureRenderer final : public CBaseVideoRenderer {
public:
  CTextureRenderer(MediaFile* player, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  HRESULT DoRenderSample(IMediaSample* sample) override;

  long VideoWidth() const { return m_lVidWidth; }
  long VideoHeight() const { return m_lVidHeight; }
  long VideoPitch() const { return m_lVidPitch; }

private:
  ~CTextureRenderer() override = default;

  MediaFile* const m_pPlayer;
  long m_lVidWidth = 0;
  long m_lVidHeight = 0;
  long m_lVidPitch = 0;
  long m_lPixelBytes = 3; // of the source: 3 for RGB24, 4 for RGB32 and ARGB32
};

// False when a picture wider or taller than 256 meets a device whose
// textures stop below 257 on either side: such a movie cannot be shown.
bool movie_fits_device(long width, long height, DWORD maxTextureWidth, DWORD maxTextureHeight);

// Copies a picture's rows (blue, green, red first in each source pixel, as
// many bytes per pixel as given) into a locked texture of the format, row i
// to row i.  Only what lies inside both the picture data and the texture is
// copied.  Returns the rows copied; 0 for a format it cannot fill.
int movie_copy_picture(const BYTE* source, size_t sourceBytes, long width, long height, long sourcePitch,
                       long pixelBytes, BYTE* texels, long texturePitch, UINT textureWidth,
                       UINT textureHeight, D3DFORMAT format);
