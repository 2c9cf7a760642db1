// The DirectDraw 7 subset the game uses: measuring video memory at start-up,
// before Direct3D exists.
#pragma once

#include "platform/com.h"
#include "platform/win32_types.h"

#define MAKE_DDHRESULT(code) MAKE_HRESULT(1, 0x876, code)
#define DD_OK S_OK
#define DDERR_GENERIC E_FAIL
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_INVALIDDIRECTDRAWGUID MAKE_DDHRESULT(561)

#define DDSCAPS_VIDEOMEMORY 0x00004000u
#define DDSCAPS_LOCALVIDMEM 0x10000000u

struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};
using LPDDSCAPS2 = DDSCAPS2*;

extern const IID IID_IDirectDraw7;

struct IDirectDraw7 : public IUnknown {
  // Total and free bytes of video memory; either output may be null.  Every
  // kind of surface memory reads the same one pool here.
  virtual HRESULT GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total, LPDWORD free) = 0;
};
using LPDIRECTDRAW7 = IDirectDraw7*;

// Creates the DirectDraw object of the primary display (guid null) with the
// interface iid (IID_IDirectDraw7).  The video memory is measured here: see
// ddraw.cpp for the sources and the estimate used when the driver reports none.
HRESULT DirectDrawCreateEx(GUID* guid, LPVOID* object, REFIID iid, IUnknown* outer);

// What the driver told about its memory (0 = not reported).  Exposed so the
// choice between the sources can be tested without a driver that has them.
struct VideoMemoryProbe {
  uint64_t nvxTotalKb;  // GL_NVX_gpu_memory_info: dedicated total
  uint64_t nvxFreeKb;   // GL_NVX_gpu_memory_info: currently available
  uint64_t atiFreeKb;   // GL_ATI_meminfo: free texture memory
  uint64_t mesaTotalMb; // GLX_MESA_query_renderer: video memory
  uint64_t systemTotalBytes;
  uint64_t systemFreeBytes;
};
// Bytes of video memory in total and free, from the first source present:
// NVX, then ATI, then Mesa's renderer query, else system memory.  Clamped to
// what a DWORD holds.
void ddraw_choose_video_memory(const VideoMemoryProbe& probe, DWORD* total, DWORD* free);
