// Process-wide services every subsystem reaches without passing objects
// around: the window and Direct3D handles, the display settings, user.ini, the
// video-memory estimate, the application-active flag, the frame timer and a
// busy wait.  Static storage for the whole run, used from the main thread (the
// movie decoder's thread reads the device).  The game object has its own
// header, app/game_object.h, for the code that uses its regions.
#pragma once

#include "app/ini_file.h"
#include "platform/d3d8.h"
#include "platform/win32_types.h"

#include <cstdint>

// The front-end player viewer's state: set to 0, 0, 1 once at start-up.
struct PlayerViewerState {
  int32_t loaded; // the viewer's models and motions are loaded
  int32_t spare;  // not read by the viewer
  int32_t layout; // camera layout 0, 1 or 2
};
static_assert(sizeof(PlayerViewerState) == 12, "the viewer state is three words");

// The small record the match set-up passes beside the game object to the
// stadium loader steps.
struct GroundLoaderState {
  int32_t ground; // ground code, -99 the nets
  int32_t pitch;  // pitch index
  int32_t done;   // set by the stadium models and default view steps
};

extern HWND g_hWnd;                    // the main window; null until WinMain makes it
extern HINSTANCE g_Hinst;              // the program's instance
extern IDirect3D8* g_pD3D;             // the Direct3D object; null when unavailable
extern IDirect3DDevice8* g_pd3dDevice; // the device; null while there is none
extern D3DFORMAT g_BackBufferFormat;   // set by device creation and resets; starts R5G6B5
extern BYTE g_bWindowed;               // [Screen Mode] Windowed
extern int g_iVideoMemory;             // estimate in MB; 0 when unmeasured
extern BYTE g_bAppActive;              // the window procedure keeps it
extern float g_frameTime;              // seconds of the last frame
extern uint32_t g_frameDelta;          // milliseconds of the last frame
extern uint32_t g_lastFrameTicks;      // timeGetTime at the last update; starts 0

PlayerViewerState* GetViewerState();
GroundLoaderState* GetGroundState();

namespace Global {
HWND* GetSafeHwnd(); // callers read the handle through it
HINSTANCE* GetSafeHInstance();
void SetHwnd(HWND window);
void SetHInstance(HINSTANCE instance);
IDirect3DDevice8* GetSafeDevice(); // traces when there is none
IDirect3DDevice8** GetDevicePtr(); // for null tests, device creation and release
IDirect3D8* GetSafeD3D();          // traces when there is none
IDirect3D8* GetD3D();
IDirect3D8* SetD3D(IDirect3D8* d3d); // null: Direct3D is unavailable
D3DFORMAT GetBackBufferFormat();
void SetBackBufferFormat(D3DFORMAT format);
BYTE IsWindowed();
int GetVideoMemory();
IniFile* GetUserIni();
HRESULT* CheckResult(HRESULT* result); // the same address
// Loads user.ini (a missing file leaves it empty) and sets g_bWindowed.
void ReadPreferences();
// Writes user.ini back in the INI writer's layout, at every shutdown.
void WritePreferences();
// Release until the count is below 1, then null the global.
void ReleaseD3D();
void ReleaseDevice();
} // namespace Global

// Measures video memory once at start-up into g_iVideoMemory; any DirectDraw
// failure leaves it at 0.
void QueryVideoMemory();
// The estimate in MB from the driver's total and the desktop's bytes: the
// integer part of their sum / 2^20, where 23..25, 36..38 and 68..70 read as 7.
int video_memory_megabytes(uint64_t total_bytes, uint64_t display_bytes);

BYTE IsAppActive();
void SetAppActive(BYTE active);

// Reads timeGetTime, keeps the delta (unsigned, so a wrap of the clock still
// gives the right delta) in ms and in seconds, and returns the reading.
uint32_t UpdateFrameTimer();
float* GetFrameTime();
// Busy wait: sums frame times until they reach seconds.  Pumps no messages.
// 0 or less returns at once.
void WaitSeconds(float seconds);
