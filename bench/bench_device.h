// The window and the device a drawing benchmark draws on, made as start-up
// makes them: a 640 x 480 pop-up on the offscreen driver with InitD3D over
// it, released in the reverse order when the benchmark is done.
#pragma once

#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/global.h"
#include "platform/win32_window.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

// The benchmark reads the data set as the game does: from its folder, with
// the game's own root path.
inline void enter_data_folder() {
  std::filesystem::current_path(WENDMOOR_DATA_DIR);
  std::strcpy(RootPath, ".\\");
}

inline LRESULT CALLBACK bench_window_proc(const HWND window, const UINT message, const WPARAM wParam,
                                          const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class BenchDevice {
public:
  // `class_name` names the window class for this benchmark; with
  // `data_folder` it works in the data set's folder from before the device is
  // made; `procedure` handles the window's messages (the game's own where the
  // benchmark runs the game).
  BenchDevice(const char* const class_name, const bool data_folder,
              const WNDPROC procedure = bench_window_proc)
      : m_class(class_name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (data_folder) enter_data_folder();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = class_name;
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, class_name, "Wendmoor", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    Global::SetHwnd(m_window);
    g_bWindowed = 1;
    g_iVideoMemory = 64;
    m_ready = m_window != nullptr && InitD3D() == 0;
  }
  ~BenchDevice() {
    ReleaseD3D();
    ReleaseAdapterInfo();
    if (m_window != nullptr) DestroyWindow(m_window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    UnregisterClassA(m_class, GetModuleHandleA(nullptr));
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;
  bool Ready() const { return m_ready; }

private:
  const char* m_class;     // the window class, unregistered at the end
  HWND m_window = nullptr; // the pop-up the device draws into
  bool m_ready = false;    // the window and the device were made
};
