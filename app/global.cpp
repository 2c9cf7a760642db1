// Global services: the game object, the global handles and settings, user.ini,
// the video-memory estimate, the frame timer and the timed wait.
#include "app/global.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "platform/win32.h"

#include <algorithm>

// Static storage, so every region is zero before start-up code runs.
GameObject game;

HWND g_hWnd = nullptr;
HINSTANCE g_Hinst = nullptr;
IDirect3D8* g_pD3D = nullptr;
IDirect3DDevice8* g_pd3dDevice = nullptr;
D3DFORMAT g_BackBufferFormat = D3DFMT_R5G6B5;
BYTE g_bWindowed = 0;
int g_iVideoMemory = 0;
BYTE g_bAppActive = 0;
float g_frameTime = 0.0f;
uint32_t g_frameDelta = 0;
uint32_t g_lastFrameTicks = 0;

// Read and written through GetViewerState.
static PlayerViewerState s_viewerState{0, 0, 1}; // the start-up values: not loaded, camera layout 1
static GroundLoaderState s_groundState;
constexpr DWORD WAIT_POLL_MS = 10; // ms between looks at the clock in a timed wait

GameObject* theGAME() { return &game; }

PlayerViewerState* GetViewerState() { return &s_viewerState; }

GroundLoaderState* GetGroundState() { return &s_groundState; }

HWND* Global::GetSafeHwnd() { return &g_hWnd; }

HINSTANCE* Global::GetSafeHInstance() { return &g_Hinst; }

void Global::SetHwnd(const HWND window) { g_hWnd = window; }

void Global::SetHInstance(const HINSTANCE instance) { g_Hinst = instance; }

// Only traces when the device is missing; callers still receive null.
IDirect3DDevice8* Global::GetSafeDevice() {
  if (g_pd3dDevice == nullptr) trace("Global::GetSafeDevice() : g_pd3dDevice == NULL");
  return g_pd3dDevice;
}

// CreateD3DDevice has CreateDevice write the new device through this pointer.
IDirect3DDevice8** Global::GetDevicePtr() { return &g_pd3dDevice; }

IDirect3D8* Global::GetSafeD3D() {
  if (g_pD3D == nullptr) trace("Global::GetSafeD3D() : g_pD3D == NULL");
  return g_pD3D;
}

IDirect3D8* Global::GetD3D() { return g_pD3D; }

// Returns what it stored, so a caller can store and null-test the result in one step.
IDirect3D8* Global::SetD3D(IDirect3D8* const d3d) {
  g_pD3D = d3d;
  return g_pD3D;
}

D3DFORMAT Global::GetBackBufferFormat() { return g_BackBufferFormat; }

void Global::SetBackBufferFormat(const D3DFORMAT format) { g_BackBufferFormat = format; }

BYTE Global::IsWindowed() { return g_bWindowed; }

int Global::GetVideoMemory() { return g_iVideoMemory; }

IniFile* Global::GetUserIni() { return &g_UserIni; }

HRESULT* Global::CheckResult(HRESULT* const result) { return result; }

void Global::ReadPreferences() {
  g_UserIni.LoadFile("user.ini");
  const int windowed = g_UserIni.GetKeyValueI("[Screen Mode]", "Windowed");
  // A missing key reads as -1 and, like 0, means full screen; any other value means windowed.
  g_bWindowed = (windowed != -1 && windowed != 0) ? 1 : 0;
}

void Global::WritePreferences() { g_UserIni.SaveFile(); }

void Global::ReleaseD3D() {
  if (g_pD3D == nullptr) return;
  // Release returns the count left; the loop keeps calling it until that reaches 0, dropping every
  // reference however many were taken.
  while (g_pD3D->Release() >= 1) {
  }
  g_pD3D = nullptr;
}

void Global::ReleaseDevice() {
  if (g_pd3dDevice == nullptr) return;
  while (g_pd3dDevice->Release() >= 1) {
  }
  g_pd3dDevice = nullptr;
}

int video_memory_megabytes(const uint64_t total_bytes, const uint64_t display_bytes) {
  const int64_t bytes = static_cast<int64_t>(total_bytes + display_bytes);
  // The factor is 2^-20, so bytes become whole megabytes, truncated; 32 MB of video memory plus a
  // 1024 x 768 16-bit display of 1.5 MB gives 33.
  const int mb = static_cast<int>(static_cast<float>(bytes) * 9.5367432e-7f); // 2^-20
  // Totals in these bands are treated as the smallest cards.
  if ((mb >= 23 && mb <= 25) || (mb >= 36 && mb <= 38) || (mb >= 68 && mb <= 70)) return 7;
  return mb;
}

void QueryVideoMemory() {
  LPVOID object = nullptr;
  // On any failure g_iVideoMemory keeps its previous value, 0 at start-up.
  if (FAILED(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr))) return;
  IDirectDraw7* const created = static_cast<IDirectDraw7*>(object);
  IDirectDraw7* ddraw = nullptr;
  // The queried interface is a second reference, so both it and the created object are released at
  // the end.
  if (FAILED(created->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&ddraw)))) {
    created->Release();
    return;
  }
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_VIDEOMEMORY;
  DWORD total = 0, free = 0;
  if (SUCCEEDED(ddraw->GetAvailableVidMem(&caps, &total, &free))) {
    const HDC screen = GetDC(nullptr);
    // The display's own size, its bits per pixel over 8 times height times width, is added to the
    // reported total.
    const uint64_t bytes_per_pixel = static_cast<uint64_t>(GetDeviceCaps(screen, BITSPIXEL) / 8);
    const uint64_t display = bytes_per_pixel * static_cast<uint64_t>(GetDeviceCaps(screen, VERTRES)) *
                             static_cast<uint64_t>(GetDeviceCaps(screen, HORZRES));
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    g_iVideoMemory = video_memory_megabytes(total, display);
  }
  ddraw->Release();
  created->Release();
}

BYTE IsAppActive() { return g_bAppActive; }

void SetAppActive(const BYTE active) { g_bAppActive = active; }

uint32_t UpdateFrameTimer() {
  const uint32_t now = timeGetTime();
  // For example last 0xFFFFFFF0 and now 0x10 give 32 ms. The very first call measures from 0, so
  // its delta is the whole system uptime.
  const uint32_t delta = now - g_lastFrameTicks; // unsigned: right across a wrap
  g_frameDelta = delta;
  // Milliseconds to seconds, so a 50 ms delta gives 0.05.
  g_frameTime = static_cast<float>(delta) * 0.001f;
  g_lastFrameTicks = now;
  return now;
}

float* GetFrameTime() { return &g_frameTime; }

void WaitSeconds(const float seconds) {
  // Zero, negative and NaN durations return at once.
  if (!(seconds > 0.0f)) return;
  float sum = 0.0f;
  for (;;) {
    // The first pass also counts the time since the last frame-timer update, and the wait advances
    // the shared timer, so the next frame's delta excludes the wait.
    UpdateFrameTimer();
    sum += g_frameTime;
    if (sum >= seconds) return;
    // The window stays answered, its messages kept for the loop after the
    // wait, and the core is left free between looks at the clock.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    // Sleeps for what is left, but at least 1 ms and at most 10: 0.5 ms left sleeps 1 ms, 200 ms
    // left sleeps 10.
    const float left_ms = std::clamp((seconds - sum) * 1000.0f, 1.0f, static_cast<float>(WAIT_POLL_MS));
    Sleep(static_cast<DWORD>(left_ms));
  }
}
