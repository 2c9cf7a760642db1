// The named actions of the front end: every pressable thing names what it does
// by a text, bound once to a handler through g_FECallbacks.
#pragma once

using FEHandler = void (*)();

struct FECallback {
  const char* name;
  FEHandler handler;
};

inline constexpr int FE_CALLBACK_COUNT = 170;
extern const FECallback g_FECallbacks[]; // FE_CALLBACK_COUNT entries

// The entry whose name matches exactly (case-sensitive); entry 0
// ("DefaultFunction") when none does.
const FECallback& FindFECallback(const char* name);

// Competition kinds of the team-count rule.
inline constexpr int TEAMCOUNT_WORLD_SERIES = 0; // 2..5
inline constexpr int TEAMCOUNT_ANY = 1;
inline constexpr int TEAMCOUNT_SHARJAH = 2;  // exactly 4
inline constexpr int TEAMCOUNT_KNOCKOUT = 3; // exactly 8
bool CheckTournamentTeamCount(int kind, int count);

// Does nothing: what an unknown action name binds.
void DefaultFunction();

// Plain navigation: each only switches the page.
void MainMenuToSquads();
void MainMenuToSettings();
void MainMenuToPracticeNets();
void MainMenuToTournaments();
void MainMenuToLoadGame();
void SquadsToMainMenu();
void SquadsToPlayerList();
void TournamentsToTestSeries();
void ExhibitionToCoinToss();
void TournamentsToSharjah();
void TournamentsToKnockout();
void TournamentsToWorldSeries();
void TournamentsToWorldCup();
void MainMenuToGameModes();
void GoToOptions();
void GoToGameOptions();
void GoToSoundOptions();
void GoToDisplayOptions();
void GoToMemoryCardOptions();
void GoToControllerOptions();
void GoToWorldSeries();
void GoToExhibitionDetails();
void GoToStatistics();
void GoToSquadsChooseTeam();
void GoToTestSeries();
void GoToSaveGame();
void GoToRecords();
void GoToScoreCard();
void GoToTSScoreCard();
void GoToMatchConditions();
void GoToPlayerEditor();
void GoToSummary();
void GoToKnockoutBreakDown();
void GoToSuper6();
void GoToFixtures();
void GoToInsideCN();
// The cancel rules of the menu manager: back one page.
void GoBackOne();

// Navigation with effects of its own and match set-up.
void GoToMainMenu();
void Quit();
void GoToTournaments();
void GoToTestSeriesSetup();
void GoToTeamLineUpA();
void GoToTeamLineUpB();
void GoToExhibition();
void PlayNow();
void DemoPlayNow();
void ExhibitionStartMatch();
void ExhibitionStartMatchFromDetails();
void ExChangeTeam1();
void ExChangeTeam2();
void TSChangeTeam1();
void TSChangeTeam2();
void ChangeExPitch();
void ChangeExSky();
void ChangeExTemperature();
void ChangeExRain();
void ChangeOversAndTactics();
void ChangeWorldCupOversAndTactics();
void ChangeWorldSeriesOversAndTactics();
void ChangeSharjahOversAndTactics();
void ChangeKnockoutOversAndTactics();
void DoCoinToss();
void SetBattingAndBowling();
void ToggleFieldingModeEx();
void ToggleFieldingModeTs();
void ToggleFieldingModeMCB();
void PracticeNetsStart();
void StatisticsTeamName();
void ToggleFixturesPage();

// Competition starts.
void ContinueToTestSeries();
void ContinueToWorldSeries();
void ContinueToWorldCup();
void ContinueToKnockoutTournament();
void GoToSharjah();
void PlayNextMatch();

// Options.
void ChangeResolution();
void ChangeTextureFilterMode();
void ChangeGameDetailLevel();
void ChangeTextureMode();
void ToggleAntialiasing();
void ChangeShadowMode();
void ToggleRunRadar();
void CommentaryVolume();
void SoundFXVolume();
void MusicVolume();
void ToggleFEMusic();
void ToggleFECommentary();
void ToggleFESFX();
void ChangeDifficulty();
void ChangeViewCPUMatches();
void ChangeViewCoinToss();
void ChangePitchVariations();
void ShockToggle();
// Whether display mode 0..4 (640 x 480 .. 1600 x 1200) is available.
bool IsResolutionSupported(int mode);

// Controllers.
void SetController1();
void SetController2();
void ResetController1();
void ResetController2();
void ChangeButtonPAD_X();
void ChangeButtonPAD_T();
void ChangeButtonPAD_S();
void ChangeButtonPAD_C();
void ChangeButtonPAD_START();
void ChangeButtonPAD_L1();
void ChangeButtonPAD_UP();
void ChangeButtonPAD_DOWN();
void ChangeButtonPAD_LEFT();
void ChangeButtonPAD_RIGHT();
void ChangeButtonPAD_X2();
void ChangeButtonPAD_T2();
void ChangeButtonPAD_S2();
void ChangeButtonPAD_C2();
void ChangeButtonPAD_START2();
void ChangeButtonPAD_L12();
void ChangeButtonPAD_UP2();
void ChangeButtonPAD_DOWN2();
void ChangeButtonPAD_LEFT2();
void ChangeButtonPAD_RIGHT2();

// System, saves and movies.
void QuitGame();
// Stops further frames (g_bDeviceLost) and posts the quit message.
void QuitToDesktop();
void SaveSettings();
void QuerySaveTeams();
void SaveTeamsFromFE();
void QueryRestoreTeams();
void RestoreTeamsFromFE();
void LoadGameFromFE();
void SaveGameFromFE2();
void DeleteGameFromFE();
void DeleteGameFromFE2();
void FormatMemoryCardSaveGame();
void PlayCNPromo();
void PlayCNCredits();
void BresksCDErrorMessage();
void HandleInsufficientSpace();
void EndWaitContinue();
