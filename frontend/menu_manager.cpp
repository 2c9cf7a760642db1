// The menu manager: the page registry, the history, page changes with their
// fades, the front-end frame and the release and rebuild of the front end's
// graphics.
#include "frontend/menu_manager.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "frontend/fe_number.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fonts.h"
#include "frontend/internal/fe_draw.h"
#include "frontend/menu_item.h"
#include "frontend/page_cache.h"
#include "frontend/page_registry.h"
#include "frontend/texture_manager.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "platform/d3d8.h"
#include "platform/win32.h"
#include "sound/sound.h"

#include <cstring>
#include <iterator>

// GoToScreenByIndex fills these two from the table rows m_iFadeInRow and m_iFadeOutRow each time a
// page change starts.
SCREEN_TRANSITION g_screenTransitionIn;
SCREEN_TRANSITION g_screenTransitionOut;
// Run sets this to 1 and keeps its loop going while it stays nonzero; clearing it from elsewhere
// ends that loop, and Run clears it again on the way out.
uint8_t g_waitForContinue = 0;
// RestoreResources copies this text back into the dialog text element, which CreateElements has
// just replaced with a new one, whenever a yes/no dialog is open.
char g_dialogText[256] = {};

// Entry rows (even) and their exit rows (odd); the program plays 10 and 11.
const SCREEN_TRANSITION g_screenTransitionTable[] = {
    {-640, 0, 900, 1, 2, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 900, 0, 2, -640, 0, 0, 0, 0, 0, 0},
    {640, 0, 900, 0, 2, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 900, 1, 2, 640, 0, 0, 0, 0, 0, 0},
    {0, -480, 900, 2, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 900, 2, 0, 0, -480, 0, 0, 0, 0, 0},
    {0, 480, 900, 2, 0, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 900, 2, 1, 0, 480, 0, 0, 0, 0, 0},
    {0, 160, 300, 2, 0, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 300, 2, 1, 0, 160, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
    {-640, 0, 900, 1, 2, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 900, 0, 2, -640, 0, 0, 0, 0, 1, 0},
};
// Adding or removing a row without changing FE_TRANSITION_ROWS stops the build here.
static_assert(std::size(g_screenTransitionTable) == FE_TRANSITION_ROWS, "every transition row");

namespace {
// The depth given to all six fade vertices in LoadScreens.
constexpr float FADE_Z = -100.0f;
// Row r uses the pair at indices 2r and 2r+1, with the second drawn 256 pixels right of the first;
// the extra sprite takes the final index.
constexpr int BACKGROUND_SPRITES = FE_BACKGROUND_ROWS * 2 + 1; // the last is never drawn
// The alpha given to every background sprite, both when created and again after SetName swaps its
// picture.
constexpr int BACKGROUND_TRANSPARENCY = 192;
// Indexed [set][side]: m_bBackgroundSet[row] picks the set and side 0 or 1 picks the left or right
// half of the row.
const char* const kBackgroundSets[2][2] = {{"feg\\crktbg1a.tga", "feg\\crktbg1b.tga"},
                                           {"feg\\crktbg2a.tga", "feg\\crktbg2b.tga"}};

// When crt_rand is non-negative the size is 150 to 349; UpdateBackground multiplies it by the
// frame time, so it is pixels per second. With a draw of 50, row 3 gets +200 and row 2 gets -200,
// so a row always keeps its direction.
int NewSpeed(const int row) {
  const int speed = 150 + crt_rand() % 200;
  return (row & 1) ? speed : -speed; // odd rows move right
}

// Clamps in place so each part fits the 8 bits WriteFadeVertices gives it: 300 becomes 255 and -5
// becomes 0.
void ClampComponent(int& value) {
  if (value < 0) value = 0;
  if (value > 255) value = 255;
}
} // namespace

// A function-local static: built on the first call, which only resets the history, and destroyed
// at program exit.
CMenuManager* MenuMgr() {
  static CMenuManager manager;
  return &manager;
}

// Picks one of the four listed values with crt_rand() % 4.
void SetPlayerViewerTeam() {
  static const int kTeams[4] = {2, 5, 7, 0};
  g_playerViewerTeam = kTeams[crt_rand() % 4];
}

// The history starts as the main menu alone at depth 0.
CMenuManager::CMenuManager() { ResetHistory(); }

// The generator is seeded before SetPlayerViewerTeam, so the viewer team and the background rows'
// random positions and speeds differ from run to run.
void CMenuManager::Init() {
  CreateOwnElements();
  fe_write_startup_defaults();
  crt_srand(GetTickCount());
  SetPlayerViewerTeam();
  LoadSharedAnimTextures();
  m_bShowFrameRate = 0;
  m_bPlayerViewerOn = 1;
  m_bFrontEndActive = 1;
  m_bIgnoreNextCancel = 0;
}

// Writes fixed starting values into g, the game's venue, skill_level and FE_SETTINGS; g.ground and
// venue_index both get 18, and g.pitch and pitch_kind both get 2.
void fe_write_startup_defaults() {
  g.tmnt_overs = 10;
  g.ground = 18;
  g.pitch = 2;
  g.sky = 0;
  g.rain = 0;
  g.vary_conditions = 1;
  g.temperature = 4;
  g.view_cpu_matches = 0;
  theGAME()->venue.venue_index = 18;
  theGAME()->venue.pitch_kind = 2;
  theGAME()->venue.pitch_condition = 2;
  skill_level = 1;
  FE_SETTINGS.weather = 1;
  FE_SETTINGS.pitchvariations = 1;
  FE_SETTINGS.viewcpumatches = 0;
  FE_SETTINGS.viewcointoss = 1;
  FE_SETTINGS.skilllevel = 1;
  FE_SETTINGS.wonknockout = 0;
  FE_SETTINGS.wonsharjah = 0;
  FE_SETTINGS.wonworldseries = 0;
  FE_SETTINGS.wonworldcup = 0;
  FE_SETTINGS.beataustralia = 0;
  FE_SETTINGS.rewardsindex = 0;
  FE_SETTINGS.resdepth = 16;
  FE_SETTINGS.resdetail = 1;
  FE_SETTINGS.reswidth = 640;
  FE_SETTINGS.resheight = 480;
}

// The pages are static objects that free their own elements; at exit they
// may already be gone, so the destructor leaves them alone.
CMenuManager::~CMenuManager() {
  m_pScreens.fill(nullptr);
  m_pActiveScreen = nullptr;
  ReleaseElements();
  // The fade buffer is not one of the elements ReleaseElements frees, so it is released
  // separately, as UnloadScreens also does.
  fe_release_vertex_buffer(m_pFadeQuad);
  DeleteOwnElements();
  trace("~MenuManager()\n");
}

// The message text, the counter and the two pointer sprites.
void CMenuManager::CreateOwnElements() {
  // Deleting the old set first means a second call, as ReloadScreens makes, never holds two sets
  // at once.
  DeleteOwnElements();
  m_pMessageText = std::make_unique<CFEText>();
  m_pMessageText->Create(TextDef{.rect = {10, 404, 630, 23}, .font = FONT_14, .z = -200});
  m_pMessageText->Centre();
  m_pCounter = std::make_unique<CFENumber>();
  m_pCounter->Create(NumberDef{.rect = FERect(600, 0, 40, 20), .z = 3});
  // Draw places and draws only sprite 1, the cursor, at the pointer position.
  m_pPointer = std::make_unique<CFESprite[]>(2);
  m_pPointer[0].Create(SpriteDef{.rect = FERect(600, 600, 128, 128), .size = 128});
  m_pPointer[1].Create(SpriteDef{.texture = "feg\\cursor.tga", .rect = FERect(0, 0, 32, 32), .size = 32});
}

void CMenuManager::DeleteOwnElements() {
  m_pMessageText.reset();
  m_pCounter.reset();
  m_pPointer.reset();
}

// ReleaseElements runs first, so a rebuild replaces every shared element. Each row starts on set
// 0, at a random x of 0 to 255 and y of 0 to 459, with its second half 256 pixels further right.
void CMenuManager::CreateElements() {
  ReleaseElements();
  m_pBackground = std::make_unique<CFESprite[]>(BACKGROUND_SPRITES);
  const RECT backgroundRect = FERect(20, 20, 256, 64);
  for (int row = 0; row < FE_BACKGROUND_ROWS; ++row) {
    CFESprite& a = m_pBackground[row * 2];
    CFESprite& b = m_pBackground[row * 2 + 1];
    m_bBackgroundSet[row] = 0;
    a.Create(SpriteDef{.texture = kBackgroundSets[0][0], .rect = backgroundRect, .size = 256});
    b.Create(SpriteDef{.texture = kBackgroundSets[0][1], .rect = backgroundRect, .size = 256});
    m_iBackgroundX[row] = crt_rand() % 256;
    m_iBackgroundY[row] = crt_rand() % 460;
    a.SetOffset(m_iBackgroundX[row], m_iBackgroundY[row]);
    b.SetOffset(m_iBackgroundX[row] + 256, m_iBackgroundY[row]);
    m_iBackgroundSpeed[row] = NewSpeed(row);
    a.SetColour(255, 255, 255, BACKGROUND_TRANSPARENCY);
    b.SetColour(255, 255, 255, BACKGROUND_TRANSPARENCY);
  }
  m_pBackground[BACKGROUND_SPRITES - 1].Create(
      SpriteDef{.texture = kBackgroundSets[0][0], .rect = backgroundRect, .size = 256});

  m_pRatingBall = std::make_unique<CFESprite>(
      SpriteDef{.texture = "feg\\z_ball.tga", .rect = FERect(0, 0, 16, 16), .size = 16});

  static const SpriteDef kMessageBar[3] = {
      {.texture = "feg\\helpbr_1.tga", .rect = FERect(32, 401, 32, 32), .size = 32},
      {.texture = "feg\\helpbr_2.tga", .rect = FERect(64, 401, 528, 32), .size = 544},
      {.texture = "feg\\helpbr_3.tga", .rect = FERect(576, 401, 32, 32), .size = 32},
  };
  m_pMessageBar = std::make_unique<CFESprite[]>(3);
  for (int i = 0; i < 3; ++i) m_pMessageBar[i].Create(kMessageBar[i]);
  // The middle piece is stretched 16.5 times across; 16.5 × 32 = 528, the width of its rectangle.
  m_pMessageBar[1].SetScale(16.5f, 1.0f);

  static const SpriteDef kDialog[] = {
      {.texture = "feg\\dialogue.tga", .rect = FERect(192, 128, 256, 256), .size = 256, .z = -200},
      {.texture = "feg\\quit_01.tga", .rect = FERect(241, 219, 128, 64), .size = 128, .z = -200},
      {.texture = "feg\\quit_02.tga", .rect = FERect(369, 219, 32, 64), .size = 32, .z = -200},
      {.texture = FE_DEFAULT_TEXTURE, .rect = FERect(241, 283, 128, 32), .size = 128, .z = -200},
      {.texture = "feg\\select.tga", .rect = FERect(192, 176, 256, 128), .size = 256, .z = -200},
      {.texture = "feg\\dialogu1.tga", .rect = FERect(160, 128, 256, 256), .size = 256, .z = -200},
      {.texture = "feg\\dialogu2.tga", .rect = FERect(416, 128, 64, 256), .size = 64, .z = -200},
  };
  // Tying the count to DLG_COUNT keeps every DLG_ index inside m_pDialogSprites.
  static_assert(std::size(kDialog) == DLG_COUNT, "a picture for every dialog sprite");
  m_pDialogSprites = std::make_unique<CFESprite[]>(DLG_COUNT);
  for (int i = 0; i < DLG_COUNT; ++i) m_pDialogSprites[i].Create(kDialog[i]);

  static const MenuItemDef kDialogButtons[2] = {
      {.texture = "feg\\quit_y.tga", .x = 273, .y = 278, .width = 64, .height = 32, .z = -200},
      {.texture = "feg\\quit_n.tga", .x = 337, .y = 278, .width = 64, .height = 32, .z = -200},
  };
  // GetDialogButton hands these two out; the pair sits side by side 64 pixels apart, at the
  // dialog's depth of -200.
  m_pDialogButtons = std::make_unique<CMenuItem[]>(2);
  for (int i = 0; i < 2; ++i) m_pDialogButtons[i].Create(kDialogButtons[i]);

  m_pDialogText = std::make_unique<CFEText>();
  m_pDialogText->Create(TextDef{.rect = FERect(214, 236, 200, 100), .z = 6});
}

// Frees only what CreateElements made; the own elements and the fade buffer are freed separately.
void CMenuManager::ReleaseElements() {
  m_pBackground.reset();
  m_pRatingBall.reset();
  m_pMessageBar.reset();
  m_pDialogSprites.reset();
  m_pDialogButtons.reset();
  m_pDialogText.reset();
}

// Null before CreateElements, after ReleaseElements, or for an index other than 0 or 1.
CMenuItem* CMenuManager::GetDialogButton(const int index) {
  if (m_pDialogButtons == nullptr || index < 0 || index > 1) return nullptr;
  return &m_pDialogButtons[index];
}

// The shared elements must exist before the pages' Init runs, and the pages must be built before
// they go into m_pScreens below.
void CMenuManager::LoadScreens() {
  load_player_viewer(theGAME(), GetViewerState());
  CreateElements();

  // Every page builds its elements; the exhibition and match-conditions pages first.
  fe_registered_page(SCREEN_EXHIBITION)->Init();
  fe_registered_page(SCREEN_MATCHCONDITIONS)->Init();
  for (int i = 0; i < FE_SCREEN_COUNT; ++i) {
    if (i != SCREEN_EXHIBITION && i != SCREEN_MATCHCONDITIONS) fe_registered_page(i)->Init();
  }

  for (int i = 0; i < FE_FADE_VERTICES; ++i) {
    // Six corners make two triangles covering 640 by 640, more than the 480-pixel-high page; a
    // texture coordinate is 1 wherever the position is above 0.
    static const float kCorners[][2] = {{0, 0}, {640, 640}, {0, 640}, {0, 0}, {640, 0}, {640, 640}};
    static_assert(std::size(kCorners) == FE_FADE_VERTICES, "a corner for every fade vertex");
    const float x = kCorners[i][0];
    const float y = kCorners[i][1];
    m_fadeVertices[i] =
        MakeScreenVertex(x, y, FADE_Z, 1.0f, 0x00FFFFFF, x > 0 ? 1.0f : 0.0f, y > 0 ? 1.0f : 0.0f);
  }
  // Releasing first lets a reload replace the buffer rather than leave the old one behind.
  fe_release_vertex_buffer(m_pFadeQuad);
  m_pFadeQuad = fe_create_vertex_buffer(FE_FADE_VERTICES);
  fe_write_vertex_buffer(m_pFadeQuad, m_fadeVertices.data(), FE_FADE_VERTICES);

  m_iFadeInRow = 10;
  m_iFadeOutRow = 11;

  // Only the main menu starts on screen at 0,0; every other page is moved to -640,-480, off the
  // 640 by 480 page, until it is shown.
  for (int i = 0; i < FE_SCREEN_COUNT; ++i) {
    CMenuScreen* const page = fe_registered_page(i);
    m_pScreens[i] = page;
    page->BuildDrawList();
    if (i == SCREEN_MAINMENU)
      page->SetOffset(0, 0);
    else
      page->SetOffset(-640, -480);
  }
  // IndexOfName stops at the first null entry and ActivateScreen keeps the current page on one, so
  // this slot is always left empty.
  m_pScreens[FE_REGISTRY_SIZE - 1] = nullptr;
  // On a first load the main menu becomes active; on a rebuild, which ReloadScreens marks with
  // m_bRebuilt, the page already open stays active.
  if (!m_bRebuilt) m_pActiveScreen = m_pScreens[SCREEN_MAINMENU];

  sound_enter_front_end();
  m_fIdleSeconds = 0.0f;
}

// m_bRebuilt must be set before LoadScreens so that the open page survives, and that page is then
// put back at 0,0 because LoadScreens moved it off screen.
void CMenuManager::ReloadScreens() {
  m_bRebuilt = 1;
  m_bSkipSetup = 0;
  CreateOwnElements();
  LoadScreens();
  if (m_pActiveScreen != nullptr) m_pActiveScreen->SetOffset(0, 0);
}

// Frees in roughly the reverse order of loading: viewer, shared elements, each page's elements,
// fade buffer, then own elements.
void CMenuManager::UnloadScreens() {
  unload_player_viewer(theGAME(), GetViewerState());
  ReleaseElements();
  for (int i = 0; i < FE_SCREEN_COUNT; ++i) fe_registered_page(i)->FreeElements();
  fe_release_vertex_buffer(m_pFadeQuad);
  DeleteOwnElements();
}

// The message is set to a blank before the elements go, and textures are cleared only after every
// page has freed its elements.
void CMenuManager::ReleaseResources() {
  fe_release_page_cache();
  ShowMessage(0.0f, " ", 0);
  UnloadScreens();
  GetTextureManager()->Clear();
  sound_exit_front_end();
}

// Run calls this after re-creating a lost device; the render states are set again here because the
// new device starts without them: no culling, no texture filtering, and texture times vertex
// colour.
void CMenuManager::RestoreResources() {
  m_bFrontEndActive = 1;
  ReloadScreens();
  IDirect3DDevice8* const device = fe_device();
  if (device != nullptr) {
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  }
  if (m_iDialogMode == FE_DIALOG_YESNO && m_pDialogText != nullptr) m_pDialogText->SetText(234, g_dialogText);
}

// ---- Lookup -------------------------------------------------------------------------------------

// The registry index of a name, -1 with a trace line when no loaded page has it.
int CMenuManager::IndexOfName(const char* const name) const {
  // A linear search by name that ends at a null name, at the end of the registry or at the first
  // empty slot; with duplicate names the first wins.
  for (int i = 0; name != nullptr && i < FE_REGISTRY_SIZE && m_pScreens[i] != nullptr; ++i) {
    if (std::strcmp(m_pScreens[i]->GetName(), name) == 0) return i;
  }
  trace("[FE] : no page named %s\n", name != nullptr ? name : "(null)");
  return -1;
}

// The actions name three pages that were never built; they lead to the main menu.
int CMenuManager::FindScreen(const char* const name) {
  // An unknown or null name falls back to the main menu instead of failing.
  const int index = IndexOfName(name);
  return index >= 0 ? index : SCREEN_MAINMENU;
}

CMenuScreen* CMenuManager::GetScreen(const char* const name) {
  const int index = IndexOfName(name);
  return index >= 0 ? m_pScreens[index] : nullptr;
}

// The trace only reports it; null is still returned.
CMenuScreen* CMenuManager::GetSafeActiveScreen() {
  if (m_pActiveScreen == nullptr) trace("CMenuManager::GetSafeActiveScreen() : activeScreen == NULL\n");
  return m_pActiveScreen;
}

// ---- Page change --------------------------------------------------------------------------------

void CMenuManager::GoToScreen(const char* const name, const int unused) {
  // Asking for the page already open does nothing, and GoToScreenByIndex checks the same case
  // again by pointer.
  if (m_pActiveScreen != nullptr && name != nullptr && std::strcmp(name, m_pActiveScreen->GetName()) == 0)
    return;
  GoToScreenByIndex(FindScreen(name), unused);
}

// The second argument is never read. If the target is already in the history, the history is cut
// back to it, so with [main, A, B] at depth 2, going to A leaves [main, A] at depth 1; a new page
// C is pushed instead. The out phase starts now and the chosen rows are copied for the fade.
void CMenuManager::GoToScreenByIndex(const int index, int) {
  if (index < 0 || index >= FE_SCREEN_COUNT || m_pScreens[index] == nullptr) return;
  if (m_pActiveScreen != nullptr && m_pScreens[index] == m_pActiveScreen) return;
  m_iTargetScreen = index;
  const int position = HistoryIndexOf(index);
  if (position >= 0) SetHistoryDepth(position);
  m_bTransitionRunning = 1;
  if (m_pActiveScreen != nullptr) {
    m_pActiveScreen->SetNextScreen(index);
    m_pActiveScreen->SetInTransition(1);
  }
  m_iTransitionPhase = FE_PHASE_OUT;
  m_bLoadPending = 1;
  PushHistory(index);
  g_screenTransitionOut = g_screenTransitionTable[m_iFadeOutRow];
  g_screenTransitionIn = g_screenTransitionTable[m_iFadeInRow];
}

// The phase becomes FE_PHASE_IN even when the slot is empty and no page changes.
void CMenuManager::ActivateScreen(const int index) {
  if (index < 0 || index >= FE_REGISTRY_SIZE) return;
  // The null last entry keeps the current page rather than leaving none.
  if (m_pScreens[index] != nullptr) {
    m_pActiveScreen = m_pScreens[index];
    m_pActiveScreen->SetInTransition(1);
  }
  m_iTransitionPhase = FE_PHASE_IN;
}

// At depth 0, on the main menu, it does nothing. Otherwise it goes to the entry below the top:
// from [main, A, B] it goes to A, and GoToScreenByIndex cuts the history to [main, A].
void CMenuManager::GoBack() {
  if (m_iHistoryDepth <= 0) return;
  if (sound_engine_present()) do_sound_previous_menu();
  GoToScreenByIndex(m_iHistory[m_iHistoryDepth - 1], 0);
  ClearHistoryTail();
}

// Switches at once with no fade: from [main, A, B] at depth 2 the depth drops to 1, B is cleared,
// and A becomes active at 0,0 with its transition flag off.
void CMenuManager::PopScreen() {
  if (m_iHistoryDepth <= 0) return;
  if (sound_engine_present()) do_sound_previous_menu();
  SetHistoryDepth(m_iHistoryDepth - 1);
  const int index = m_iHistory[m_iHistoryDepth];
  if (index >= 0 && index < FE_SCREEN_COUNT && m_pScreens[index] != nullptr) {
    m_pActiveScreen = m_pScreens[index];
    m_pActiveScreen->SetInTransition(0);
    m_pActiveScreen->SetOffset(0, 0);
  }
}

// ---- History ------------------------------------------------------------------------------------

bool CMenuManager::HistoryContains(const int index) const { return HistoryIndexOf(index) >= 0; }

// The first slot holding the index, or -1; all slots are searched, not just those up to the depth.
int CMenuManager::HistoryIndexOf(const int index) const {
  for (int i = 0; i < FE_HISTORY_SIZE; ++i) {
    if (m_iHistory[i] == index) return i;
  }
  return -1;
}

// -1 for a position outside the history.
int CMenuManager::GetHistoryEntry(const int position) const {
  return position >= 0 && position < FE_HISTORY_SIZE ? m_iHistory[position] : -1;
}

// The depth is clamped to 0 to FE_HISTORY_SIZE - 1 before the slots above it are cleared.
void CMenuManager::SetHistoryDepth(const int depth) {
  m_iHistoryDepth = depth < 0 ? 0 : (depth >= FE_HISTORY_SIZE ? FE_HISTORY_SIZE - 1 : depth);
  ClearHistoryTail();
}

// A page already present moves the depth down to it; a new page goes on top. When full, the
// entries shift down over slot 1: with a size of 4, [main, A, B, C] plus D gives [main, B, C, D].
void CMenuManager::PushHistory(const int index) {
  const int position = HistoryIndexOf(index);
  if (position >= 0) {
    m_iHistoryDepth = position;
  } else if (m_iHistoryDepth + 1 < FE_HISTORY_SIZE) {
    m_iHistory[++m_iHistoryDepth] = index;
  } else {
    // Full: the main menu stays at the bottom and the oldest entry above it goes.
    for (int i = 1; i < FE_HISTORY_SIZE - 1; ++i) m_iHistory[i] = m_iHistory[i + 1];
    m_iHistory[FE_HISTORY_SIZE - 1] = index;
    m_iHistoryDepth = FE_HISTORY_SIZE - 1;
  }
  ClearHistoryTail();
}

// HistoryIndexOf searches every slot, so stale entries above the depth must become -1 or they
// would still be found.
void CMenuManager::ClearHistoryTail() {
  for (int i = m_iHistoryDepth + 1; i < FE_HISTORY_SIZE; ++i) m_iHistory[i] = -1;
}

void CMenuManager::ResetHistory() {
  m_iHistory.fill(-1);
  m_iHistory[0] = SCREEN_MAINMENU;
  m_iHistoryDepth = 0;
}

// Only the history changes; the active page stays as it was.
void CMenuManager::ResetToGameModes() {
  ResetHistory();
  m_iHistory[1] = SCREEN_GAMEMODES;
  m_iHistoryDepth = 1;
}

// Unlike ResetToGameModes this also makes the exhibition page active at once, at 0,0 and with no
// fade.
void CMenuManager::ResetToExhibition() {
  ResetHistory();
  m_iHistory[1] = SCREEN_EXHIBITION;
  m_iHistoryDepth = 1;
  if (m_pScreens[SCREEN_EXHIBITION] != nullptr) {
    m_pActiveScreen = m_pScreens[SCREEN_EXHIBITION];
    m_pActiveScreen->SetOffset(0, 0);
  }
}

// ---- Transition ---------------------------------------------------------------------------------

void CMenuManager::ProcessTransition() {
  // Draw calls this only while a transition runs; once the phase is settled the running flag is
  // cleared and the page is no longer processed here. sound_dispatch runs on every call.
  if (m_iTransitionPhase == FE_PHASE_SETTLED) {
    m_bTransitionRunning = 0;
  } else if (m_pActiveScreen != nullptr) {
    m_pActiveScreen->Process();
  }
  sound_dispatch();
}

// Alpha rises by m_iFadeStep per call; true means keep fading. With a step of 32 it goes 32, 64 …
// 224, then 256 is held at 255 on the eighth call, which returns false.
bool CMenuManager::FadeOut() {
  bool fading = true;
  m_iFadeAlpha += m_iFadeStep;
  if (m_iFadeAlpha >= 255) {
    m_iFadeAlpha = 255;
    fading = false;
  }
  WriteFadeVertices();
  return fading;
}

// Alpha falls by m_iFadeStep per call, and anything below 1 becomes 0, which makes Draw skip the
// fade quad.
bool CMenuManager::FadeIn() {
  bool fading = true;
  m_iFadeAlpha -= m_iFadeStep;
  if (m_iFadeAlpha < 1) {
    m_iFadeAlpha = 0;
    fading = false;
  }
  WriteFadeVertices();
  return fading;
}

// Packs alpha, red, green and blue into one colour: alpha 128 over black gives 0x80000000. The
// whole buffer is rewritten on every call.
void CMenuManager::WriteFadeVertices() {
  const uint32_t colour = (static_cast<uint32_t>(m_iFadeAlpha) << 24) |
                          (static_cast<uint32_t>(m_iFadeRed) << 16) |
                          (static_cast<uint32_t>(m_iFadeGreen) << 8) | static_cast<uint32_t>(m_iFadeBlue);
  for (int i = 0; i < FE_FADE_VERTICES; ++i) m_fadeVertices[i].colour = colour;
  fe_write_vertex_buffer(m_pFadeQuad, m_fadeVertices.data(), FE_FADE_VERTICES);
}

// Only stored; the vertices take the new colour at the next FadeIn or FadeOut step.
void CMenuManager::SetFadeColour(int red, int green, int blue) {
  ClampComponent(red);
  ClampComponent(green);
  ClampComponent(blue);
  m_iFadeRed = red;
  m_iFadeGreen = green;
  m_iFadeBlue = blue;
}

// ---- Frame --------------------------------------------------------------------------------------

void CMenuManager::SetPointer(const int x, const int y) {
  m_iPointerX = x;
  m_iPointerY = y;
}

// Each row moves by speed × frame time, truncated toward zero: -200 × 0.016 gives -3.2, so 3
// pixels left. A row past 640 going right restarts at -640, or past -640 going left restarts at
// 640, with a new speed and height and a 5 in 1000 chance of switching its picture set.
void CMenuManager::UpdateBackground() {
  if (m_pBackground == nullptr) return;
  for (int row = 0; row < FE_BACKGROUND_ROWS; ++row) {
    m_iBackgroundX[row] += static_cast<int>(static_cast<float>(m_iBackgroundSpeed[row]) * m_fFrameTime);
    const bool right = m_iBackgroundSpeed[row] > 0;
    const bool restart = right ? m_iBackgroundX[row] >= 640 : m_iBackgroundX[row] <= -640;
    if (restart) {
      m_iBackgroundX[row] = right ? -640 : 640;
      m_iBackgroundSpeed[row] = NewSpeed(row);
      m_iBackgroundY[row] = crt_rand() % 460;
      if (crt_rand() % 1000 < 50) {
        m_bBackgroundSet[row] ^= 1;
        for (int side = 0; side < 2; ++side) {
          CFESprite& sprite = m_pBackground[row * 2 + side];
          sprite.SetName(kBackgroundSets[m_bBackgroundSet[row]][side]);
          sprite.SetColour(255, 255, 255, BACKGROUND_TRANSPARENCY);
        }
      }
    }
    m_pBackground[row * 2].SetOffset(m_iBackgroundX[row], m_iBackgroundY[row]);
    m_pBackground[row * 2 + 1].SetOffset(m_iBackgroundX[row] + 256, m_iBackgroundY[row]);
  }
  for (int i = 0; i < FE_BACKGROUND_ROWS * 2; ++i) m_pBackground[i].Draw();
}

// Draw order: background, transition, the page, the player viewer on the editor page only, then
// with depth testing off the message, ratings, dialog and cursor. The fade quad comes after all of
// these so it covers them, and the frame counter comes last so it stays visible.
void CMenuManager::Draw() {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr) {
    trace("[FE] : (CMenuManager::Draw) : no g_pd3dDevice\n");
    return;
  }
  UpdateBackground();
  if (m_bTransitionRunning) ProcessTransition();
  if (m_pActiveScreen != nullptr) {
    fe_page_begin();
    m_pActiveScreen->Draw();
    fe_page_end();
  }
  if (m_bPlayerViewerOn && m_pActiveScreen != nullptr && m_pActiveScreen == m_pScreens[SCREEN_PLAYEREDITOR]) {
    set_player_viewer_rect(180, 180, 420, 400);
    draw_player_viewer(theGAME(), GetViewerState());
  }
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  UpdateMessage();
  if (AreRatingsDrawn()) DrawTeamRatings();
  if (m_iDialogMode == FE_DIALOG_YESNO) DrawDialog();
  if (m_pPointer != nullptr) {
    m_pPointer[1].SetOffset(m_iPointerX, m_iPointerY - 3);
    m_pPointer[1].Draw();
  }
  if (m_iFadeAlpha != 0 && m_pFadeQuad != nullptr) {
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetTexture(0, *GetTextureManager()->GetTexture("feg\\default.tga"));
    device->SetStreamSource(0, m_pFadeQuad, sizeof(CFEVertex));
    device->SetVertexShader(FE_VERTEX_FVF);
    DWORD value = 0;
    // Alpha is taken from the vertex colour, so m_iFadeAlpha alone sets how much the quad covers;
    // each state is set only when it differs.
    device->GetTextureStageState(0, D3DTSS_ALPHAARG2, &value);
    if (value != D3DTA_DIFFUSE) device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
    if (value != D3DTOP_SELECTARG2) device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, nullptr, 0);
  }
  if (m_bShowFrameRate && m_pCounter != nullptr) {
    // The counter shows the frames per second of the last frame.
    const int rate = m_fFrameTime > 0.0f ? static_cast<int>(1.0f / m_fFrameTime + 0.5f) : 0;
    if (rate != m_pCounter->GetValue()) m_pCounter->SetValue(rate);
    m_pCounter->Draw();
  }
}
