// The spine of the program: WinMain's start-up order, InitGame, the front-end
// frame loop, the window procedure and OnShutdown.
#include "app/winmain.h"
#include "match/flow/match_assets.h"

#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/ini_file.h"
#include "app/input.h"
#include "app/media_file.h"
#include "app/pack_archive.h"
#include "app/services.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "frontend/frontend.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/paths.h"
#include "platform/win32.h"
#include "sim/ball.h"
#include "sim/sim.h"
#include "sound/sound.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

BYTE g_bStartupComplete = 0;
int g_FEButtons = 0;

namespace {

const char kProductTitle[] = "Wendmoor"; // the window class and the window title
constexpr int kBigIconResource = 126;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr float kMinimumTitleSeconds = 5.0f;
constexpr float kLoadingPictureSeconds = 2.0f;

const MovieDesc kLogoMovie = {
    0.01f, 0.01f, 0.99f, 0.99f, 0, 0, kWindowWidth, kWindowHeight, "video\\cnlogo.mpg"};
const MovieDesc kIntroMovie = {
    0.01f, 0.01f, 0.99f, 0.99f, 0, 0, kWindowWidth, kWindowHeight, "video\\intro.mpg"};

bool g_shutDown = false; // OnShutdown has run since InitGame: a second call does nothing

const char kStartupFile[] = "data\\cfemov.dat";

// Only the file's presence matters; its contents are never read.  Without it
// the player is told where the program looked, as it will not start.
bool startup_file_present() {
  errno = 0;
  FILE* const file = path_fopen(kStartupFile, "rb");
  if (file == nullptr) {
    const int error = errno;
    char folder[512];
    if (getcwd(folder, sizeof folder) == nullptr) std::snprintf(folder, sizeof folder, "the working folder");
    if (error == ENOENT || error == 0)
      std::fprintf(
          stderr,
          "Wendmoor: %s not found in %s: the game starts in its data folder (tools/play starts it there)\n",
          kStartupFile, folder);
    else
      std::fprintf(stderr, "Wendmoor: %s in %s cannot be read: %s\n", kStartupFile, folder,
                   std::strerror(error));
    return false;
  }
  std::fclose(file);
  return true;
}

// Every movie runs in the start-up device state and leaves the device as it found it.
void play_movie(const MovieDesc& movie, const int skippable) {
  MediaFile* const player = GetMediaFile();
  player->SaveStateBlock();
  player->ApplyStartupState();
  player->Play(&movie, skippable);
  player->RestoreSavedState();
}

void show_picture(const char* const name) {
  Drawing::SetSpinner(0);
  Drawing::LoadLoadingImage(name, kWindowWidth, kWindowHeight);
  Drawing::Present();
}

void front_end_frame_loop() {
  MSG msg = {};
  while (msg.message != WM_QUIT) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    UpdateFrameTimer();
    CMenuManager* const menus = MenuMgr();
    if (!IsAppActive()) {
      WaitMessage(); // nothing is drawn while inactive: sleep until the next message
      continue;
    }
    if (!menus->IsActive()) continue;

    IDirect3DDevice8* const device = *Global::GetDevicePtr();
    if (device == nullptr) {
      if (SUCCEEDED(CreateD3DDevice())) {
        g_bDeviceLost = 0;
        if (menus->IsActive()) {
          menus->RestoreResources();
          if (CMenuScreen* const screen = menus->GetSafeActiveScreen()) screen->OnSetActive();
        }
      }
      continue;
    }
    if (FAILED(device->TestCooperativeLevel())) {
      ResetDevice();
      continue;
    }
    RunFrontEndFrame();
    GetTextureManager()->Purge();
  }
}

} // namespace

void RunFrontEndFrame() {
  CMenuManager* const menus = MenuMgr();
  PollFEButtons(g_FEButtons);
  menus->SetFrameTime(*GetFrameTime());
  menus->SetPointer(GetPointerX(), GetPointerY());
  menus->HandleInput(GetPointerX(), GetPointerY(), g_FEButtons);
  // A quit that came while an action ran (a match's pump leaves it queued)
  // ends the loop before another frame of a front end the match took down.
  MSG quit = {};
  if (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return;
  RenderFrame(*GetFrameTime());
}

int WinMain(const HINSTANCE instance, HINSTANCE, LPSTR, const int showCommand) {
  if (!startup_file_present()) return 1;

  // The program goes on whatever these two return.
  WNDCLASSA windowClass = {};
  windowClass.style = CS_CLASSDC;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kProductTitle;
  if (RegisterClassA(&windowClass) == 0) trace("[GAME] The window class was not registered\n");
  const HWND window = CreateWindowExA(0, kProductTitle, kProductTitle, WS_POPUP | WS_VISIBLE | WS_BORDER, 0,
                                      0, kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
  // A program with no window would run unseen and unreachable: it ends here.
  if (window == nullptr) {
    std::fprintf(stderr, "Wendmoor: could not open a window: %s\n", platform_window_error());
    UnregisterClassA(kProductTitle, instance);
    return 1;
  }

  Global::SetHwnd(window);
  Global::SetHInstance(instance);
  init_user_folder();
  SetCursor(nullptr);
  PostMessageA(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconA(instance, MAKEINTRESOURCEA(kBigIconResource))));
  Global::ReadPreferences();
  QueryVideoMemory();

  if (SUCCEEDED(InitD3D())) {
    g_FEArchive.SetName("Front End Archive");
    g_FEArchive.SetScrambled(1);
    errno = 0;
    if (g_FEArchive.Open("data\\feg.dat", "rb", 1, 1, "data\\fe.tbl") != 0)
      std::fprintf(stderr,
                   "Wendmoor: front-end pack data\\feg.dat %s; only loose front-end files will be read\n",
                   errno == ENOENT || errno == 0 ? "is missing" : std::strerror(errno));
    // The front end's caches read from the device and the pack from here on.
    GetTextureManager()->Init();
    GetFontManager()->Init();

    MediaFile* const player = GetMediaFile();
    player->SetWindowHandle(window);
    player->SetOwnerWindow(nullptr);
    player->SetDivisions(1, 1);
    player->CreateStartupStateBlock();

    // A missing key (-1) or any value but 0 plays the movies.
    const bool playMovies = Global::GetUserIni()->GetKeyValueI("[Front End]", "PlayMovies") != 0;
    if (playMovies) play_movie(kLogoMovie, 0);

    show_picture("feg\\title.tga");
    UpdateFrameTimer();
    InitGame(showCommand);
    UpdateFrameTimer(); // the frame time is now how long InitGame took
    const float initSeconds = *GetFrameTime();
    if (initSeconds < kMinimumTitleSeconds) WaitSeconds(kMinimumTitleSeconds - initSeconds);
    Drawing::SetSpinner(0);
    g_bStartupComplete = 1;

    if (playMovies) play_movie(kIntroMovie, 1);

    show_picture("feg\\loading.tga");
    UpdateFrameTimer();
    WaitSeconds(kLoadingPictureSeconds);

    front_end_frame_loop();
    OnShutdown();
    ReleaseAdapterInfo();
    Global::GetUserIni()->Clear();
    GetFontManager()->Shutdown();
    GetTextureManager()->Shutdown();
  } else {
    // Not a quiet success: the player learns why nothing was shown.
    std::fprintf(stderr, "Wendmoor: could not start Direct3D: %s\n", D3DFailureText());
    DestroyWindow(window);
    UnregisterClassA(kProductTitle, instance);
    return 1;
  }

  UnregisterClassA(kProductTitle, instance);
  return 0;
}

void InitGame(const int showCommand) {
  g_shutDown = false;
  GetDirectInput(g_Hinst);
  g_pMouse = new (std::nothrow) CMouse();
  if (g_pMouse != nullptr) {
    g_pMouse->Attach(g_hWnd);
    g_pMouse->SetBounds(POINTER_MAX_X, POINTER_MAX_Y);
  }
  ShowCursor(FALSE);
  ShowWindow(g_hWnd, showCommand);
  UpdateWindow(g_hWnd);

  load_settings();
  sound_apply_volumes();
  sound_init_game();
  sound_create_engine(); // none: a silent game
  LoadGameAssets(theGAME());
  skill_level = 1; // normal
  tactics = 0;
  game_type = GAME_TYPE_MATCH;
  LoadPlayerModels(theGAME(), 3);
  init_game_defaults();
  load_teams_file();
  for (int object = 4; object <= 15; ++object) LoadPlayerModels(theGAME(), object);
  LoadPlayerModels(theGAME(), 24);
  LoadPlayerModels(theGAME(), 25);
  LoadMiscModels(theGAME(), 1);
  LoadConfigs();
  // The ball at rest, held: its boundary, stumps box and surfaces exist
  // before the first delivery reads them.
  ball_put_at_rest(&theGAME()->ball);

  CMenuManager* const menus = MenuMgr();
  menus->Init();
  menus->LoadScreens();
  menus->SetLoadPending(1);
  if (CMenuScreen* const screen = menus->GetSafeActiveScreen()) screen->TransitionIn();
  menus->SetMouseEnabled(0); // mouse on
  menus->SetFadeColour(255, 255, 255);
  menus->SetFadeStep(25);
  IniFile* const userIni = Global::GetUserIni();
  const int playerViewer = userIni->GetKeyValueI("[Front End]", "PlayerViewer");
  if (playerViewer != -1) menus->SetPlayerViewer(playerViewer != 0 ? 1 : 0);
  const int frameRate = userIni->GetKeyValueI("[Front End]", "FrameRate");
  if (frameRate != -1) menus->SetShowFrameRate(frameRate != 0 ? 1 : 0);

  load_settings(); // the settings file wins over anything set above
  sound_apply_volumes();
  striker = nullptr;
  current_bowler = nullptr;
  build_shot_tables();
  seed_random();
}

void OnShutdown() {
  if (g_shutDown) return;
  g_shutDown = true;
  free_shot_tables();
  Global::WritePreferences();
  UnloadGameAssets(theGAME());
  ReleaseD3D();
  ShowCursor(TRUE);
  delete g_pMouse;
  g_pMouse = nullptr;
  sound_destroy_engine();
  DumpMemoryLeaks();
}

void DumpMemoryLeaks() {}

LRESULT WndProc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  switch (message) {
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  case WM_SIZE:
    SetAppActive(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE ? 0 : 1);
    return 0;
  case WM_ACTIVATEAPP: {
    // Only a full-screen front end after start-up gives up or takes back device resources.
    const bool fullScreenFrontEnd = *Global::GetDevicePtr() != nullptr && g_bStartupComplete != 0 &&
                                    Global::IsWindowed() == 0 && MenuMgr()->IsActive() != 0;
    if (wParam != FALSE) {
      if (fullScreenFrontEnd) Drawing::ReleaseLoadingImage();
      SetAppActive(1);
    } else {
      if (fullScreenFrontEnd) MenuMgr()->ReleaseResources();
      SetAppActive(0);
    }
    return 0;
  }
  case WM_NCHITTEST:
    return HTCLIENT;
  case WM_KEYDOWN:
    return 0;
  case WM_KEYUP:
    if (MenuMgr()->IsActive()) MenuMgr()->OnKeyUp(static_cast<int>(wParam));
    return 0;
  case WM_CHAR:
    if (MenuMgr()->IsActive()) MenuMgr()->OnChar(static_cast<int>(wParam));
    return 0;
  case WM_SYSCOMMAND:
    switch (wParam) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MAXIMIZE:
    case SC_KEYMENU:
    case SC_MONITORPOWER:
      return 1;
    default:
      break;
    }
    break;
  case WM_MOUSEMOVE:
    return 0;
  default:
    break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
