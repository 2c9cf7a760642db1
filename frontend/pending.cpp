// Front-end functions whose work is not built yet: empty bodies returning
// their neutral value.
#include "frontend/frontend.h"

// Menu manager.
uint8_t g_waitForContinue = 0;
int g_playerViewerTeam = 0;
char g_dialogText[256] = {};

CMenuManager::CMenuManager() {
  for (auto& screen : m_pScreens) screen = nullptr;
  for (auto& entry : m_iHistory) entry = -1;
}
CMenuManager::~CMenuManager() {}
CMenuManager* MenuMgr() {
  static CMenuManager manager;
  return &manager;
}
void CMenuManager::LoadScreens() {}
void CMenuManager::ReleaseResources() {}
void CMenuManager::RestoreResources() {}
CMenuScreen* CMenuManager::GetScreen(const char*) { return nullptr; }
CMenuScreen* CMenuManager::GetSafeActiveScreen() { return m_pActiveScreen; }
void CMenuManager::GoToScreen(const char*, int) {}
void CMenuManager::GoBack() {}
void CMenuManager::PopScreen() {}
void CMenuManager::ResetToExhibition() {}
void CMenuManager::ProcessTransition() {}
void CMenuManager::SetFadeColour(int, int, int) {}
void CMenuManager::SetPointer(int x, int y) {
  m_iPointerX = x;
  m_iPointerY = y;
}
void CMenuManager::Draw() {}
void CMenuManager::Run() {}
void CMenuManager::HandleInput(int, int, int) {}
void CMenuManager::OnChar(int) {}
void CMenuManager::OnKeyUp(int) {}
void CMenuManager::ShowMessage(float, const char*, int) {}
void CMenuManager::DrawDialogFrame() {}
void CMenuManager::SetMouseEnabled(int) {}
void PollFEButtons(int& mask) { mask = 0; }
int GetPointerX() { return 0; }
int GetPointerY() { return 0; }

// Page base.
CMenuScreen::CMenuScreen() {
  SetName("NULL");
  for (auto& entry : m_pDrawList) entry = nullptr;
}
CMenuScreen::~CMenuScreen() {}
void CMenuScreen::SetName(const char* name) {
  int i = 0;
  for (; name != nullptr && name[i] != '\0' && i < 31; ++i) m_szName[i] = name[i];
  m_szName[i] = '\0';
}
void CMenuScreen::Draw() {}
void CMenuScreen::Update(int, int, int, uint8_t) {}
void CMenuScreen::OnChar(int) {}
bool CMenuScreen::HasHighlightedItem() { return false; }
void CMenuScreen::OnSelect(int, int) {}
void CMenuScreen::PressItem(CMenuItem*, int, int) {}
void CMenuScreen::Process() {}
void CMenuScreen::TransitionIn() {}
void CMenuScreen::TransitionOut() {}
void CMenuScreen::OnSetActive() {}
CMenuItem* CMenuScreen::GetHighlightedItem() { return nullptr; }

// Menu item.
char* CMenuItem::GetButtonText() { return m_options[0]; }

// Texture cache.
TextureManager::TextureManager() {}
TextureManager::~TextureManager() {}
TextureManager* GetTextureManager() {
  static TextureManager manager;
  return &manager;
}
void TextureManager::Purge() {}
void TextureManager::Clear() {}
const char* GetPathPrefix() { return ""; }

// Loading pictures.
void Drawing::LoadLoadingImage(const char*, int, int) {}
void Drawing::ShowLoadingImage(const char*, int, int) {}
void Drawing::Present() {}
void Drawing::ReleaseLoadingImage() {}
void Drawing::SetSpinner(uint8_t) {}
void Drawing::DrawSpinner() {}
void Drawing::SetProgress(int) {}

CFEVertex MakeScreenVertex(const float x, const float y, const float z, const float rhw,
                           const uint32_t colour, const float u, const float v) {
  CFEVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.z = z;
  vertex.rhw = rhw;
  vertex.colour = colour;
  vertex.u = u;
  vertex.v = v;
  return vertex;
}

// Option actions.
void ChangeResolution() {}
void ChangeTextureFilterMode() {}
void ChangeGameDetailLevel() {}
void ChangeTextureMode() {}
void ToggleAntialiasing() {}
void ChangeShadowMode() {}
void ToggleRunRadar() {}
void CommentaryVolume() {}
void SoundFXVolume() {}
void MusicVolume() {}
void ToggleFEMusic() {}
void ToggleFECommentary() {}
void ToggleFESFX() {}
void ChangeDifficulty() {}
void ChangeViewCPUMatches() {}
void ChangeViewCoinToss() {}
void ChangePitchVariations() {}
void ShockToggle() {}
bool IsResolutionSupported(int) { return false; }

// Controller actions.
void SetController1() {}
void SetController2() {}
void ResetController1() {}
void ResetController2() {}
void ChangeButtonPAD_X() {}
void ChangeButtonPAD_T() {}
void ChangeButtonPAD_S() {}
void ChangeButtonPAD_C() {}
void ChangeButtonPAD_START() {}
void ChangeButtonPAD_L1() {}
void ChangeButtonPAD_UP() {}
void ChangeButtonPAD_DOWN() {}
void ChangeButtonPAD_LEFT() {}
void ChangeButtonPAD_RIGHT() {}
void ChangeButtonPAD_X2() {}
void ChangeButtonPAD_T2() {}
void ChangeButtonPAD_S2() {}
void ChangeButtonPAD_C2() {}
void ChangeButtonPAD_START2() {}
void ChangeButtonPAD_L12() {}
void ChangeButtonPAD_UP2() {}
void ChangeButtonPAD_DOWN2() {}
void ChangeButtonPAD_LEFT2() {}
void ChangeButtonPAD_RIGHT2() {}

// Match set-up actions.
void GoToMainMenu() {}
void Quit() {}
void GoToTournaments() {}
void GoToTestSeriesSetup() {}
void GoToTeamLineUpA() {}
void GoToTeamLineUpB() {}
void GoToExhibition() {}
void PlayNow() {}
void DemoPlayNow() {}
void ExhibitionStartMatch() {}
void ExhibitionStartMatchFromDetails() {}
void ExChangeTeam1() {}
void ExChangeTeam2() {}
void TSChangeTeam1() {}
void TSChangeTeam2() {}
void ChangeExPitch() {}
void ChangeExSky() {}
void ChangeExTemperature() {}
void ChangeExRain() {}
void ChangeOversAndTactics() {}
void ChangeWorldCupOversAndTactics() {}
void ChangeWorldSeriesOversAndTactics() {}
void ChangeSharjahOversAndTactics() {}
void ChangeKnockoutOversAndTactics() {}
void DoCoinToss() {}
void SetBattingAndBowling() {}
void ToggleFieldingModeEx() {}
void ToggleFieldingModeTs() {}
void ToggleFieldingModeMCB() {}
void PracticeNetsStart() {}
void StatisticsTeamName() {}
void ToggleFixturesPage() {}

// Competition start actions.
void ContinueToTestSeries() {}
void ContinueToWorldSeries() {}
void ContinueToWorldCup() {}
void ContinueToKnockoutTournament() {}
void GoToSharjah() {}
void PlayNextMatch() {}

// System, save and movie actions.
void QuitGame() {}
void QuitToDesktop() {}
void SaveSettings() {}
void QuerySaveTeams() {}
void SaveTeamsFromFE() {}
void QueryRestoreTeams() {}
void RestoreTeamsFromFE() {}
void LoadGameFromFE() {}
void SaveGameFromFE2() {}
void DeleteGameFromFE() {}
void DeleteGameFromFE2() {}
void FormatMemoryCardSaveGame() {}
void PlayCNPromo() {}
void PlayCNCredits() {}
void BresksCDErrorMessage() {}
void HandleInsufficientSpace() {}
void EndWaitContinue() {}
