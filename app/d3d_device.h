// The Direct3D device layer: the Direct3D object and the one device the whole
// program draws with, the adapters' display modes, the front end's screen
// mode and back-buffer format, the modulate-2x flag, the front end's frame,
// and bringing the device back after it is lost.  Main thread only.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>

// One adapter: its description, the display modes that qualify (at least
// 640 x 400) and its HAL capabilities.  Lives from InitD3D to the end of WinMain.
class CAdapterInfo {
public:
  CAdapterInfo();
  ~CAdapterInfo(); // frees the mode list
  CAdapterInfo(const CAdapterInfo&) = delete;
  CAdapterInfo& operator=(const CAdapterInfo&) = delete;

  int32_t m_iModeCount;      // modes filled into m_pModes
  char m_szDescription[512]; // the adapter identifier's description
  D3DDISPLAYMODE* m_pModes;  // room for every mode the adapter reports; null until filled
  D3DCAPS8 m_Caps;           // for the HAL device type
};

extern CAdapterInfo* g_AdapterInfo; // g_AdapterCount records, array new; null before InitD3D
extern int g_AdapterCount;
extern int g_iFormatIndex;    // the front end's full-screen mode in the default adapter's list; starts 1
extern BYTE g_ResolutionMask; // bits 0..4: 640x480, 800x600, 1024x768, 1280x1024, 1600x1200 in 16 bits
extern int g_iScreenWidth;    // the mode at g_iFormatIndex
extern int g_iScreenHeight;
extern D3DFORMAT g_ScreenFormat;
extern D3DPRESENT_PARAMETERS g_PresentParams; // kept for resets (and the match's own resizes)
extern int g_bDeviceLost;                     // Present reported the loss, or the quit action stopped drawing
extern BYTE g_canMod2X;                       // the device can MODULATE2X; starts 1

// The Direct3D object (SDK version 120), the display modes, the device and its
// capabilities; 0, or E_FAIL when the object or the device cannot be made.
HRESULT InitD3D();
// Why the last InitD3D or CreateD3DDevice failed, in words; "" after a success.
const char* D3DFailureText();
// Fills g_AdapterInfo, g_ResolutionMask and g_iFormatIndex; returns 0.
int EnumerateDisplayModes();
// The device for the front end's mode, into Global's device pointer; 0 or E_FAIL.
HRESULT CreateD3DDevice();
// One front-end frame: clear to white, the menu manager's drawing, present.
// The frame time is not used.
void RenderFrame(float frameTime);
// Raises g_bDeviceLost.
void SetDeviceLost();
// Brings a lost device back (reset, or re-creation); 0, or E_FAIL when a
// needed re-creation fails.  Windowed, nothing is done.
HRESULT ResetDevice();
// At shutdown: the front end's device resources, the loading pictures, the
// device and the Direct3D object, in that order.
void ReleaseD3D();
// Reads the device's capabilities: g_canMod2X, and a traced listing.
void DumpDeviceCaps();
// "D3DDEVTYPE_HAL", "D3DDEVTYPE_REF", "D3DDEVTYPE_SW" or "D3DDEVTYPE_UNKNOWN".
const char* GetDeviceTypeName(D3DDEVTYPE type);
// Deletes the adapter records (the end of WinMain); nothing when there are none.
void ReleaseAdapterInfo();
