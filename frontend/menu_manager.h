// CMenuManager: the one object that runs the front end.  It holds the 49 pages
// by name, keeps the history for going back, plays the fade between pages,
// draws each front-end frame, passes the frame's input to the active page and
// releases and rebuilds the front end's graphics around matches, movies and
// device resets.  Every caller reaches it through MenuMgr().
#pragma once

#include "frontend/fe_element.h"
#include "frontend/menu_screen.h"
#include "frontend/page_registry.h"

#include <array>
#include <cstdint>
#include <memory>

class CFESprite;
class CFEText;
class CFENumber;
class CMenuItem;
struct IDirect3DVertexBuffer8;

inline constexpr int FE_HISTORY_SIZE = 30;
inline constexpr int FE_BACKGROUND_ROWS = 8;
inline constexpr int FE_TRANSITION_ROWS = 14;
inline constexpr int FE_FADE_VERTICES = 6; // the fade's two triangles

// Dialog modes.
inline constexpr int FE_DIALOG_NONE = 0;
inline constexpr int FE_DIALOG_YESNO = 1;
inline constexpr int FE_DIALOG_BUSY = 2;
inline constexpr int FE_DIALOG_WAIT = 3;
// Dialog kinds.
inline constexpr int FE_DIALOG_KIND_ITEM = 0;     // Yes runs the highlighted item's handler
inline constexpr int FE_DIALOG_KIND_ACTION = 1;   // Yes runs a named action
inline constexpr int FE_DIALOG_KIND_CAPTURE = 11; // picture only, closed by the capturing code

// Transition phases.
inline constexpr int FE_PHASE_IN = 0;
inline constexpr int FE_PHASE_OUT = 1;
inline constexpr int FE_PHASE_SETTLED = 2;

// Codes of the team-unlock award that the winner pages show.
inline constexpr int UNLOCK_NONE = 0;
inline constexpr int UNLOCK_BEAT_AUSTRALIA = 1;
inline constexpr int UNLOCK_WORLD_SERIES = 2;
inline constexpr int UNLOCK_WORLD_CUP = 3;
inline constexpr int UNLOCK_SHARJAH = 4;
inline constexpr int UNLOCK_KNOCKOUT = 5;

// One slide or fade of a page change.
struct SCREEN_TRANSITION {
  float x; // where the page is now, pixels
  float y;
  int32_t speed; // pixels per second
  int32_t xMode; // 0 decreasing, 1 increasing, 2 no movement
  int32_t yMode;
  int32_t targetX;
  int32_t targetY;
  uint8_t xDone;
  uint8_t yDone;
  uint8_t fadeIn;
  uint8_t fadeOut;
  int32_t fadeOnly; // 1: no sliding at all
};

extern SCREEN_TRANSITION g_screenTransitionIn;
extern SCREEN_TRANSITION g_screenTransitionOut;
extern const SCREEN_TRANSITION g_screenTransitionTable[];    // FE_TRANSITION_ROWS entries
extern uint8_t g_waitForContinue;                            // the wait flag of CMenuManager::Run
extern char g_dialogText[256];                               // copy of the open dialog's text
inline constexpr int FE_REGISTRY_SIZE = FE_SCREEN_COUNT + 1; // the pages, then a null

// Handler of a named action: no arguments, no result.
using FEHandler = void (*)();

class CMenuManager {
public:
  // Only sets the fields' first values: the start-up work is Init's.
  CMenuManager();
  ~CMenuManager();
  CMenuManager(const CMenuManager&) = delete;
  CMenuManager& operator=(const CMenuManager&) = delete;

  // Start-up, once, right before LoadScreens: the message text, counter and
  // pointer; the start-up defaults of the match set-up; the random seed from
  // the tick count; the viewer's team; the shared sprite animations.
  void Init();

  // Building and releasing.
  void LoadScreens();
  void ReloadScreens();
  void UnloadScreens();
  void ReleaseResources();
  void RestoreResources();
  void CreateElements();
  void ReleaseElements();

  // Lookup.
  CMenuScreen* GetScreen(const char* name);
  int FindScreen(const char* name); // 0 ("MAINMENU") when absent
  CMenuScreen* GetSafeActiveScreen();
  CMenuScreen* GetActiveScreen() const { return m_pActiveScreen; }

  // Page change.
  void GoToScreen(const char* name, int unused);
  void GoToScreenByIndex(int index, int unused);
  void ActivateScreen(int index);
  void GoBack();
  void PopScreen();

  // History.
  bool HistoryContains(int index) const;
  int HistoryIndexOf(int index) const;
  void SetHistoryDepth(int depth);
  void PushHistory(int index);
  void ClearHistoryTail();
  void ResetHistory();
  void ResetToGameModes();
  void ResetToExhibition();
  int GetHistoryDepth() const { return m_iHistoryDepth; }
  int GetHistoryEntry(int position) const;

  // Transition.
  int GetTransitionPhase() const { return m_iTransitionPhase; }
  void SetTransitionPhase(int phase) { m_iTransitionPhase = phase; }
  void ProcessTransition();
  uint8_t IsLoadPending() const { return m_bLoadPending; }
  void SetLoadPending(uint8_t pending) { m_bLoadPending = pending; }
  bool IsTransitionRunning() const { return m_bTransitionRunning != 0; }
  bool FadeIn();
  bool FadeOut();
  int GetFadeAlpha() const { return m_iFadeAlpha; }
  // 0 draws no fade over the page until the next page change fades again.
  void SetFadeAlpha(int alpha) { m_iFadeAlpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha); }
  void SetFadeColour(int red, int green, int blue);
  void SetFadeStep(int step) { m_iFadeStep = step; }

  // Frame.
  void SetFrameTime(float seconds) { m_fFrameTime = seconds; }
  float GetFrameTime() const { return m_fFrameTime; }
  void SetPointer(int x, int y);
  void Draw();
  void Run();

  // Flags.
  uint8_t IsActive() const { return m_bFrontEndActive; }
  void SetActive(const uint8_t& active) { m_bFrontEndActive = active; }
  void SetPlayerViewer(uint8_t on) { m_bPlayerViewerOn = on; }
  uint8_t IsPlayerViewerOn() const { return m_bPlayerViewerOn; }
  void SetShowFrameRate(uint8_t on) { m_bShowFrameRate = on; }
  uint8_t GetSkipSetupFlag() const { return m_bSkipSetup; }
  void SetPendingUnlock(int code) { m_iPendingUnlock = code; }
  bool IsPendingUnlock(int code) const { return m_iPendingUnlock == code; }

  // Input, dialogs and messages.
  void HandleInput(int x, int y, int mask);
  void HandleNormalInput(int x, int y, int mask);
  void HandleDialogInput(int x, int y, int mask);
  void HandleWaitInput(int x, int y, int mask);
  void HandleBusyInput(int x, int y, int mask);
  void OnCancel();
  void OnChar(int character);
  void OnKeyUp(int virtualKey);
  int GetDialogMode() const { return m_iDialogMode; }
  void SetDialogMode(int mode) { m_iDialogMode = mode; }
  int GetDialogKind() const { return m_iDialogKind; }
  void ShowDialog(const char* text, int kind, const char* action);
  void AnswerYes();
  void CloseDialog();
  void DrawDialog();
  void DrawDialogFrame();
  void ShowMessage(float seconds, const char* text, int type);
  void SetMessageText(const char* text);
  void UpdateMessage();
  const char* GetMessageText() const;
  bool IsMessageShowing() const { return m_fMessageElapsed < m_fMessageSeconds; }
  void SetTeamRatings(int layout, int a1, int a2, int a3, int b1, int b2, int b3, uint8_t show);
  void DrawTeamRatings();
  // The ratings balls belong to the page that set them: no other page draws them.
  bool AreRatingsDrawn() const { return m_bShowRatings != 0 && m_pActiveScreen == m_pRatingsPage; }
  void SetMouseEnabled(int mode);
  uint8_t IsMouseEnabled() const { return m_bMouseEnabled; }
  void IgnoreNextCancel() { m_bIgnoreNextCancel = 1; }
  uint8_t IsSetupCancelled() const { return m_bSetupCancelled; }
  void SetSetupCancelled(uint8_t cancelled) { m_bSetupCancelled = cancelled; }
  float GetIdleSeconds() const { return m_fIdleSeconds; }
  CMenuItem* GetDialogButton(int index); // 0 Yes, 1 No

private:
  // The dialog sprites, in creation order.
  enum DialogSprite {
    DLG_DIALOGUE,
    DLG_QUIT_01,
    DLG_QUIT_02,
    DLG_DEFAULT,
    DLG_SELECT,
    DLG_DIALOGU1,
    DLG_DIALOGU2,
    DLG_COUNT
  };

  int IndexOfName(const char* name) const;
  void UpdateBackground();
  void WriteFadeVertices();
  void CreateOwnElements();
  void DeleteOwnElements();

  FEHandler m_pYesAction = nullptr;       // what the open dialog's Yes runs
  CMenuScreen* m_pActiveScreen = nullptr; // drawn and given input; null only before LoadScreens
  uint8_t m_bIgnoreNextCancel = 0;
  uint8_t m_bPlayerViewerOn = 1; // draw the 3D viewer on "PLAYEREDITOR"
  uint8_t m_bShowFrameRate = 0;
  IDirect3DVertexBuffer8* m_pFadeQuad = nullptr;            // 6 vertices, 168 bytes
  std::array<CFEVertex, FE_FADE_VERTICES> m_fadeVertices{}; // local copy of the same 6
  float m_fMessageSeconds = 0.0f, m_fMessageElapsed = 0.0f; // timed message, seconds
  float m_fIdleSeconds = 0.0f, m_fIdleLimit = 30.0f;        // idle timer on "MAINMENU"
  float m_fFrameTime = 0.0f;                                // seconds of the last frame
  int32_t m_iMessageType = 0, m_iDialogMode = 0, m_iDialogKind = 0;
  uint8_t m_bDialogClickArmed = 1;
  uint8_t m_bSetupCancelled = 0;
  uint8_t m_bRebuilt = 0; // set by ReloadScreens and never cleared
  uint8_t m_bLoadPending = 0;
  int32_t m_iTransitionPhase = FE_PHASE_SETTLED;
  std::array<CMenuScreen*, FE_REGISTRY_SIZE> m_pScreens{};
  // The manager's elements, null while released.  Made by CreateElements
  // (LoadScreens), freed by ReleaseElements (UnloadScreens):
  std::unique_ptr<CFESprite[]> m_pBackground; // 8 rows of two, then one more never drawn
  std::unique_ptr<CFEText> m_pDialogText;
  std::unique_ptr<CMenuItem[]> m_pDialogButtons; // Yes, No
  std::unique_ptr<CFESprite[]> m_pDialogSprites; // DLG_COUNT
  std::unique_ptr<CFESprite[]> m_pMessageBar;    // 3
  std::unique_ptr<CFESprite> m_pRatingBall;
  // made by Init and ReloadScreens (CreateOwnElements), freed by UnloadScreens:
  std::unique_ptr<CFENumber> m_pCounter;
  std::unique_ptr<CFESprite[]> m_pPointer; // the default texture, the cursor
  std::unique_ptr<CFEText> m_pMessageText;
  std::array<int32_t, FE_BACKGROUND_ROWS> m_iBackgroundX{};     // pixels
  std::array<int32_t, FE_BACKGROUND_ROWS> m_iBackgroundY{};     // pixels
  std::array<int32_t, FE_BACKGROUND_ROWS> m_iBackgroundSpeed{}; // pixels per second, positive moves right
  std::array<uint8_t, FE_BACKGROUND_ROWS> m_bBackgroundSet{};   // 0 set 1, 1 set 2
  std::array<int32_t, 6> m_iRatings{};
  uint8_t m_bShowRatings = 0;
  int32_t m_iRatingsLayout = 0;
  const CMenuScreen* m_pRatingsPage = nullptr;       // the page active when the ratings were set
  std::array<int32_t, FE_HISTORY_SIZE> m_iHistory{}; // registry indices, entry 0 the oldest, -1 free
  int32_t m_iHistoryDepth = 0;                       // index of the last used entry
  int32_t m_iFadeAlpha = 0, m_iFadeStep = 5;
  int32_t m_iFadeRed = 255, m_iFadeGreen = 255, m_iFadeBlue = 255;
  uint8_t m_bCancelArmed = 0;
  uint8_t m_bMouseEnabled = 0;
  uint8_t m_bTransitionRunning = 0; // input is ignored while set
  int32_t m_iTargetScreen = 0;
  int32_t m_iFadeInRow = 10, m_iFadeOutRow = 11;
  int32_t m_iPointerX = 0, m_iPointerY = 0;
  int32_t m_iPendingUnlock = UNLOCK_NONE;
  uint8_t m_bSkipSetup = 0;
  uint8_t m_bFrontEndActive = 1;
};

// The single menu manager: a function-local static.  Constructing it does no
// work; start-up calls its Init.
CMenuManager* MenuMgr();

// The start-up defaults of the match set-up in g, the game object and
// FE_SETTINGS (ground, pitch, overs, conditions, skill level, display mode);
// settings.sgs, read after the front end is built, replaces those it holds.
void fe_write_startup_defaults();

// Picks g_playerViewerTeam at random.
void SetPlayerViewerTeam();

// Button mask and pointer of the frame.
void PollFEButtons(int& mask);
void PollKey(int& mask, int virtualKey, int bit);
int GetPointerX();
int GetPointerY(); // the mouse's y plus 3
bool CheckWaitCondition();
// Whether a remappable control of the pads is unassigned (the controller
// page's cancel rule): pad 0 alone when it is the keyboard, else both pads.
bool fe_controls_unassigned();
