// The named-action table, its lookup, the team-count rule and the handlers
// that only switch the page.
#include "frontend/fe_actions.h"

#include "app/d3d_device.h"
#include "frontend/menu_manager.h"

#include <cstring>
#include <iterator>

// Does nothing; it is the table's first entry, the fallback of FindFECallback, and the handler of
// every named action meant to do nothing, such as ChangeStadium and ChangePitch.
void DefaultFunction() {}

// Each plain navigation handler goes to one page by its registry name; names
// that no page carries lead to the main menu.
#define FE_NAVIGATION(handler, page) \
  void handler() { MenuMgr()->GoToScreen(page, 0); }

// Each line defines a handler that calls GoToScreen with the page's registry name and 0; several
// table names reuse these, e.g. PlayerListToSquads and GoToSquads run MainMenuToSquads, and
// LoadGameToMainMenu, PracticeNetsToMainMenu, SettingsToMainMenu and TournamentsToMainMenu run
// SquadsToMainMenu.
FE_NAVIGATION(MainMenuToSquads, "SQUADS")
FE_NAVIGATION(MainMenuToSettings, "SETTINGS")
FE_NAVIGATION(MainMenuToPracticeNets, "PRACTICENETS")
FE_NAVIGATION(MainMenuToTournaments, "TOURNAMENTS")
FE_NAVIGATION(MainMenuToLoadGame, "LOADGAME")
FE_NAVIGATION(SquadsToMainMenu, "MAINMENU")
FE_NAVIGATION(SquadsToPlayerList, "PLAYERLIST")
FE_NAVIGATION(TournamentsToTestSeries, "TESTSERIESSETUP")
FE_NAVIGATION(ExhibitionToCoinToss, "COINTOSS")
FE_NAVIGATION(TournamentsToSharjah, "SHARJAHSETUP")
FE_NAVIGATION(TournamentsToKnockout, "KNOCKOUTSETUP")
FE_NAVIGATION(TournamentsToWorldSeries, "WORLDSERIESSETUP")
FE_NAVIGATION(TournamentsToWorldCup, "WORLDCUPSETUP")
FE_NAVIGATION(MainMenuToGameModes, "GAMEMODES")
FE_NAVIGATION(GoToOptions, "OPTIONS")
FE_NAVIGATION(GoToGameOptions, "GAMEOPTIONS")
FE_NAVIGATION(GoToSoundOptions, "SOUNDOPTIONS")
FE_NAVIGATION(GoToDisplayOptions, "DISPLAYOPTIONS")
FE_NAVIGATION(GoToMemoryCardOptions, "MEMORYCARDOPTIONS")
FE_NAVIGATION(GoToControllerOptions, "CONTROLLEROPTIONS")
FE_NAVIGATION(GoToWorldSeries, "WORLDSERIES")
FE_NAVIGATION(GoToExhibitionDetails, "EXHIBITIONDETAILS")
FE_NAVIGATION(GoToStatistics, "STATISTICS")
FE_NAVIGATION(GoToSquadsChooseTeam, "SQUADSCHOOSETEAM")
FE_NAVIGATION(GoToTestSeries, "TESTSERIES")
FE_NAVIGATION(GoToSaveGame, "SAVEGAME")
FE_NAVIGATION(GoToRecords, "RECORDS")
FE_NAVIGATION(GoToScoreCard, "SCORECARD")
FE_NAVIGATION(GoToTSScoreCard, "TSSCORECARD")
FE_NAVIGATION(GoToMatchConditions, "MATCHCONDITIONS")
FE_NAVIGATION(GoToPlayerEditor, "PLAYEREDITOR")
FE_NAVIGATION(GoToSummary, "SUMMARY")
FE_NAVIGATION(GoToKnockoutBreakDown, "KNOCKOUTBREAKDOWN")
FE_NAVIGATION(GoToSuper6, "WORLDCUPSUPER6")
FE_NAVIGATION(GoToFixtures, "FIXTURES")
FE_NAVIGATION(GoToInsideCN, "INSIDECN")
#undef FE_NAVIGATION

void GoBackOne() { MenuMgr()->OnCancel(); }

// Entry order is fixed: only the first match of a name counts.
const FECallback g_FECallbacks[] = {
    {"DefaultFunction", DefaultFunction},
    {"MainMenuToSquads", MainMenuToSquads},
    {"MainMenuToSettings", MainMenuToSettings},
    {"MainMenuToPracticeNets", MainMenuToPracticeNets},
    {"MainMenuToTournaments", MainMenuToTournaments},
    {"MainMenuToLoadGame", MainMenuToLoadGame},
    {"SquadsToMainMenu", SquadsToMainMenu},
    {"SquadsToPlayerList", SquadsToPlayerList},
    {"PlayerListToSquads", MainMenuToSquads},
    {"LoadGameToMainMenu", SquadsToMainMenu},
    {"PracticeNetsToMainMenu", SquadsToMainMenu}, // 10
    {"SettingsToMainMenu", SquadsToMainMenu},
    {"TournamentsToMainMenu", SquadsToMainMenu},
    {"GoToExhibition", GoToExhibition},
    {"TournamentsToTestSeries", TournamentsToTestSeries},
    {"ExhibitionToTournaments", MainMenuToTournaments},
    {"ExhibitionToCoinToss", ExhibitionToCoinToss},
    {"TestSeriesToTournaments", MainMenuToTournaments},
    {"TournamentsToSharjah", TournamentsToSharjah},
    {"ContinueToSharjahTournament", DefaultFunction},
    {"PlayNextMatch", PlayNextMatch}, // 20
    {"ContinueToKnockoutTournament", ContinueToKnockoutTournament},
    {"TournamentsToKnockout", TournamentsToKnockout},
    {"ExhibitionStartMatch", ExhibitionStartMatch},
    {"TournamentsToWorldSeries", TournamentsToWorldSeries},
    {"TournamentsToWorldCup", TournamentsToWorldCup},
    {"ContinueToTestSeries", ContinueToTestSeries},
    {"ContinueToWorldSeries", ContinueToWorldSeries},
    {"ContinueToWorldCup", ContinueToWorldCup},
    {"MainMenuToGameModes", MainMenuToGameModes},
    {"GoToOptions", GoToOptions}, // 30
    {"GoToGameOptions", GoToGameOptions},
    {"GoToSoundOptions", GoToSoundOptions},
    {"GoToDisplayOptions", GoToDisplayOptions},
    {"GoToMemoryCardOptions", GoToMemoryCardOptions},
    {"GoToControllerOptions", GoToControllerOptions},
    {"GoToLoadGame", MainMenuToLoadGame},
    {"GoToTestSeriesSetup", GoToTestSeriesSetup},
    {"GoToPracticeNets", MainMenuToPracticeNets},
    {"GoToTournaments", GoToTournaments},
    {"GoToWorldCupSetup", TournamentsToWorldCup}, // 40
    {"GoToWorldSeriesSetup", TournamentsToWorldSeries},
    {"GoToKnockoutSetup", TournamentsToKnockout},
    {"GoToSharjahSetup", TournamentsToSharjah},
    {"GoToExhibitions", GoToExhibition},
    {"GoToWorldCup", ContinueToWorldCup},
    {"GoToKnockout", ContinueToKnockoutTournament},
    {"GoToWorldSeries", GoToWorldSeries},
    {"GoToSharjah", GoToSharjah},
    {"GoToExhibitionDetails", GoToExhibitionDetails},
    {"GoToTeamLineUpA", GoToTeamLineUpA}, // 50
    {"GoToTeamLineUpB", GoToTeamLineUpB},
    {"GoToStatistics", GoToStatistics},
    {"GoToSquadsChooseTeam", GoToSquadsChooseTeam},
    {"GoToTestSeries", GoToTestSeries},
    {"GoToStatistics", GoToStatistics},
    {"GoToSaveGame", GoToSaveGame},
    {"GoToSquads", MainMenuToSquads},
    {"GoToRecords", GoToRecords},
    {"GoToScoreCard", GoToScoreCard},
    {"ChangeStadium", DefaultFunction}, // 60
    {"ChangePitch", DefaultFunction},
    {"ChangeSky", DefaultFunction},
    {"ExhibitionStartMatchFromDetails", ExhibitionStartMatchFromDetails},
    {"ChangeDifficulty", ChangeDifficulty},
    {"ChangeOversAndTactics", ChangeOversAndTactics},
    {"PracticeNetsStart", PracticeNetsStart},
    {"GoBackOne", GoBackOne},
    {"ChangeExPitch", ChangeExPitch},
    {"ChangeExSky", ChangeExSky},
    {"ChangeExTemperature", ChangeExTemperature}, // 70
    {"ChangeExRain", ChangeExRain},
    {"GoToMatchConditions", GoToMatchConditions},
    {"GoToPlayerEditor", GoToPlayerEditor},
    {"ChangePEFace", DefaultFunction},
    {"ChangePENumber", DefaultFunction},
    {"ChangePESkin", DefaultFunction},
    {"GoToSummary", GoToSummary},
    {"ToggleFEMusic", ToggleFEMusic},
    {"ToggleFECommentary", ToggleFECommentary},
    {"ToggleFESFX", ToggleFESFX}, // 80
    {"StatisticsTeamName", StatisticsTeamName},
    {"ChangeViewCPUMatches", ChangeViewCPUMatches},
    {"PlayNow", PlayNow},
    {"SaveGameFromFE", DefaultFunction},
    {"LoadGameFromFE", LoadGameFromFE},
    {"GoToCoinToss", ExhibitionToCoinToss},
    {"GoToKnockoutBreakDown", GoToKnockoutBreakDown},
    {"GoToSuper6", GoToSuper6},
    {"GoToTemp", ExhibitionToCoinToss},
    {"ToggleFixturesPage", ToggleFixturesPage}, // 90
    {"GoToFixtures", GoToFixtures},
    {"GoToMainMenu", GoToMainMenu},
    {"SaveSettings", SaveSettings},
    {"Quit", Quit},
    {"ExChangeTeam1", ExChangeTeam1},
    {"ExChangeTeam2", ExChangeTeam2},
    {"TSChangeTeam1", TSChangeTeam1},
    {"TSChangeTeam2", TSChangeTeam2},
    {"DoCoinToss", DoCoinToss},
    {"SetBattingAndBowling", SetBattingAndBowling}, // 100
    {"ChangeViewCoinToss", ChangeViewCoinToss},
    {"ChangePitchVariations", ChangePitchVariations},
    {"ChangeWorldCupOversAndTactics", ChangeWorldCupOversAndTactics},
    {"ChangeWorldSeriesOversAndTactics", ChangeWorldSeriesOversAndTactics},
    {"ChangeSharjahOversAndTactics", ChangeSharjahOversAndTactics},
    {"DeleteGameFromFE", DeleteGameFromFE},
    {"DeleteGameFromFE2", DeleteGameFromFE2},
    {"QueryLeaveWorldCup", DefaultFunction},
    {"SaveGameFromFE2", SaveGameFromFE2},
    {"FormatMemoryCardFromFE", DefaultFunction}, // 110
    {"BresksCDErrorMessage", BresksCDErrorMessage},
    {"ToggleFieldingModeEx", ToggleFieldingModeEx},
    {"ToggleFieldingModeTs", ToggleFieldingModeTs},
    {"ChangeKnockoutOversAndTactics", ChangeKnockoutOversAndTactics},
    {"EndWaitContinue", EndWaitContinue},
    {"FormatMemoryCardSaveTeams", DefaultFunction},
    {"FormatMemoryCardSaveSettings", DefaultFunction},
    {"FormatMemoryCardSaveGame", FormatMemoryCardSaveGame},
    {"GoToTSScoreCard", GoToTSScoreCard},
    {"HandleInsufficientSpace", HandleInsufficientSpace}, // 120
    {"PlayCNPromo", PlayCNPromo},
    {"PlayCNCredits", PlayCNCredits},
    {"QuerySaveTeams", QuerySaveTeams},
    {"QueryRestoreTeams", QueryRestoreTeams},
    {"QuerySaveSettings", DefaultFunction},
    {"SaveTeamsFromFE", SaveTeamsFromFE},
    {"RestoreTeamsFromFE", RestoreTeamsFromFE},
    {"GoToInsideCN", GoToInsideCN},
    {"HandleNoMemoryCard", DefaultFunction},
    {"ShockToggle", ShockToggle}, // 130
    {"QuitGame", QuitGame},
    {"QuitToDesktop", QuitToDesktop},
    {"ChangeButtonPAD_X", ChangeButtonPAD_X},
    {"ChangeButtonPAD_T", ChangeButtonPAD_T},
    {"ChangeButtonPAD_S", ChangeButtonPAD_S},
    {"ChangeButtonPAD_C", ChangeButtonPAD_C},
    {"ChangeButtonPAD_START", ChangeButtonPAD_START},
    {"ChangeButtonPAD_L1", ChangeButtonPAD_L1},
    {"ChangeButtonPAD_UP", ChangeButtonPAD_UP},
    {"ChangeButtonPAD_DOWN", ChangeButtonPAD_DOWN}, // 140
    {"ChangeButtonPAD_LEFT", ChangeButtonPAD_LEFT},
    {"ChangeButtonPAD_RIGHT", ChangeButtonPAD_RIGHT},
    {"ChangeButtonPAD_X2", ChangeButtonPAD_X2},
    {"ChangeButtonPAD_T2", ChangeButtonPAD_T2},
    {"ChangeButtonPAD_S2", ChangeButtonPAD_S2},
    {"ChangeButtonPAD_C2", ChangeButtonPAD_C2},
    {"ChangeButtonPAD_START2", ChangeButtonPAD_START2},
    {"ChangeButtonPAD_L12", ChangeButtonPAD_L12},
    {"ChangeButtonPAD_UP2", ChangeButtonPAD_UP2},
    {"ChangeButtonPAD_DOWN2", ChangeButtonPAD_DOWN2}, // 150
    {"ChangeButtonPAD_LEFT2", ChangeButtonPAD_LEFT2},
    {"ChangeButtonPAD_RIGHT2", ChangeButtonPAD_RIGHT2},
    {"ResetController1", ResetController1},
    {"ResetController2", ResetController2},
    {"SetController1", SetController1},
    {"SetController2", SetController2},
    {"ChangeResolution", ChangeResolution},
    {"CommentaryVolume", CommentaryVolume},
    {"SoundFXVolume", SoundFXVolume},
    {"MusicVolume", MusicVolume}, // 160
    {"ChangeTextureFilterMode", ChangeTextureFilterMode},
    {"ChangeGameDetailLevel", ChangeGameDetailLevel},
    {"ChangeShadowMode", ChangeShadowMode},
    {"DemoPlayNow", DemoPlayNow},
    {"DemoStartMatch", LoadGameFromFE},
    {"ToggleFieldingModeMCB", ToggleFieldingModeMCB},
    {"ChangeTextureMode", ChangeTextureMode},
    {"ToggleAntialiasing", ToggleAntialiasing},
    {"ToggleRunRadar", ToggleRunRadar},
};
// The table's length must equal FE_CALLBACK_COUNT, so adding or removing an entry means changing
// that count too; the repeated GoToStatistics entry counts toward it.
static_assert(std::size(g_FECallbacks) == FE_CALLBACK_COUNT, "every named action");

// A linear search by exact, case-sensitive name; a null or unknown name returns entry 0, so an
// unrecognised action runs DefaultFunction and does nothing. Some names start more than a page
// switch: GoToWorldCup and GoToKnockout run ContinueToWorldCup and ContinueToKnockoutTournament,
// and DemoStartMatch runs LoadGameFromFE.
const FECallback& FindFECallback(const char* const name) {
  if (name == nullptr) return g_FECallbacks[0];
  for (const FECallback& entry : g_FECallbacks) {
    if (std::strcmp(entry.name, name) == 0) return entry;
  }
  return g_FECallbacks[0];
}

// World Series needs 2 to 5 teams, Sharjah exactly 4 and Knockout exactly 8, while TEAMCOUNT_ANY
// accepts any count; e.g. 6 World Series teams give false and 8 Knockout teams true.
bool CheckTournamentTeamCount(const int kind, const int count) {
  switch (kind) {
  case TEAMCOUNT_WORLD_SERIES:
    return count >= 2 && count <= 5;
  case TEAMCOUNT_ANY:
    return true;
  case TEAMCOUNT_SHARJAH:
    return count == 4;
  case TEAMCOUNT_KNOCKOUT:
    return count == 8;
  // An unrecognised kind refuses every count, so a new kind needs its own case here.
  default:
    return false;
  }
}

// Mode must lie in 0..4 and have its bit set in g_ResolutionMask; e.g. a mask of 5 (binary 101)
// allows modes 0 and 2 only, and mode 5 is refused whatever the mask holds.
bool IsResolutionSupported(const int mode) {
  // The range test runs first, so the mask is never shifted by a negative amount.
  return mode >= 0 && mode <= 4 && ((g_ResolutionMask >> mode) & 1) != 0;
}
