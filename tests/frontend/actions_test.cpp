// The named-action table: exact lookup of every name in its fixed order, the
// aliases that share a handler, DefaultFunction for everything else, and the
// team-count rule.
#include "frontend/frontend.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The table as the game defines it, entry by entry.
const char* const kNames[FE_CALLBACK_COUNT] = {
    "DefaultFunction",
    "MainMenuToSquads",
    "MainMenuToSettings",
    "MainMenuToPracticeNets",
    "MainMenuToTournaments",
    "MainMenuToLoadGame",
    "SquadsToMainMenu",
    "SquadsToPlayerList",
    "PlayerListToSquads",
    "LoadGameToMainMenu",
    "PracticeNetsToMainMenu",
    "SettingsToMainMenu",
    "TournamentsToMainMenu",
    "GoToExhibition",
    "TournamentsToTestSeries",
    "ExhibitionToTournaments",
    "ExhibitionToCoinToss",
    "TestSeriesToTournaments",
    "TournamentsToSharjah",
    "ContinueToSharjahTournament",
    "PlayNextMatch",
    "ContinueToKnockoutTournament",
    "TournamentsToKnockout",
    "ExhibitionStartMatch",
    "TournamentsToWorldSeries",
    "TournamentsToWorldCup",
    "ContinueToTestSeries",
    "ContinueToWorldSeries",
    "ContinueToWorldCup",
    "MainMenuToGameModes",
    "GoToOptions",
    "GoToGameOptions",
    "GoToSoundOptions",
    "GoToDisplayOptions",
    "GoToMemoryCardOptions",
    "GoToControllerOptions",
    "GoToLoadGame",
    "GoToTestSeriesSetup",
    "GoToPracticeNets",
    "GoToTournaments",
    "GoToWorldCupSetup",
    "GoToWorldSeriesSetup",
    "GoToKnockoutSetup",
    "GoToSharjahSetup",
    "GoToExhibitions",
    "GoToWorldCup",
    "GoToKnockout",
    "GoToWorldSeries",
    "GoToSharjah",
    "GoToExhibitionDetails",
    "GoToTeamLineUpA",
    "GoToTeamLineUpB",
    "GoToStatistics",
    "GoToSquadsChooseTeam",
    "GoToTestSeries",
    "GoToStatistics",
    "GoToSaveGame",
    "GoToSquads",
    "GoToRecords",
    "GoToScoreCard",
    "ChangeStadium",
    "ChangePitch",
    "ChangeSky",
    "ExhibitionStartMatchFromDetails",
    "ChangeDifficulty",
    "ChangeOversAndTactics",
    "PracticeNetsStart",
    "GoBackOne",
    "ChangeExPitch",
    "ChangeExSky",
    "ChangeExTemperature",
    "ChangeExRain",
    "GoToMatchConditions",
    "GoToPlayerEditor",
    "ChangePEFace",
    "ChangePENumber",
    "ChangePESkin",
    "GoToSummary",
    "ToggleFEMusic",
    "ToggleFECommentary",
    "ToggleFESFX",
    "StatisticsTeamName",
    "ChangeViewCPUMatches",
    "PlayNow",
    "SaveGameFromFE",
    "LoadGameFromFE",
    "GoToCoinToss",
    "GoToKnockoutBreakDown",
    "GoToSuper6",
    "GoToTemp",
    "ToggleFixturesPage",
    "GoToFixtures",
    "GoToMainMenu",
    "SaveSettings",
    "Quit",
    "ExChangeTeam1",
    "ExChangeTeam2",
    "TSChangeTeam1",
    "TSChangeTeam2",
    "DoCoinToss",
    "SetBattingAndBowling",
    "ChangeViewCoinToss",
    "ChangePitchVariations",
    "ChangeWorldCupOversAndTactics",
    "ChangeWorldSeriesOversAndTactics",
    "ChangeSharjahOversAndTactics",
    "DeleteGameFromFE",
    "DeleteGameFromFE2",
    "QueryLeaveWorldCup",
    "SaveGameFromFE2",
    "FormatMemoryCardFromFE",
    "BresksCDErrorMessage",
    "ToggleFieldingModeEx",
    "ToggleFieldingModeTs",
    "ChangeKnockoutOversAndTactics",
    "EndWaitContinue",
    "FormatMemoryCardSaveTeams",
    "FormatMemoryCardSaveSettings",
    "FormatMemoryCardSaveGame",
    "GoToTSScoreCard",
    "HandleInsufficientSpace",
    "PlayCNPromo",
    "PlayCNCredits",
    "QuerySaveTeams",
    "QueryRestoreTeams",
    "QuerySaveSettings",
    "SaveTeamsFromFE",
    "RestoreTeamsFromFE",
    "GoToInsideCN",
    "HandleNoMemoryCard",
    "ShockToggle",
    "QuitGame",
    "QuitToDesktop",
    "ChangeButtonPAD_X",
    "ChangeButtonPAD_T",
    "ChangeButtonPAD_S",
    "ChangeButtonPAD_C",
    "ChangeButtonPAD_START",
    "ChangeButtonPAD_L1",
    "ChangeButtonPAD_UP",
    "ChangeButtonPAD_DOWN",
    "ChangeButtonPAD_LEFT",
    "ChangeButtonPAD_RIGHT",
    "ChangeButtonPAD_X2",
    "ChangeButtonPAD_T2",
    "ChangeButtonPAD_S2",
    "ChangeButtonPAD_C2",
    "ChangeButtonPAD_START2",
    "ChangeButtonPAD_L12",
    "ChangeButtonPAD_UP2",
    "ChangeButtonPAD_DOWN2",
    "ChangeButtonPAD_LEFT2",
    "ChangeButtonPAD_RIGHT2",
    "ResetController1",
    "ResetController2",
    "SetController1",
    "SetController2",
    "ChangeResolution",
    "CommentaryVolume",
    "SoundFXVolume",
    "MusicVolume",
    "ChangeTextureFilterMode",
    "ChangeGameDetailLevel",
    "ChangeShadowMode",
    "DemoPlayNow",
    "DemoStartMatch",
    "ToggleFieldingModeMCB",
    "ChangeTextureMode",
    "ToggleAntialiasing",
    "ToggleRunRadar",
};

FEHandler handler_of(const char* name) { return FindFECallback(name).handler; }

TEST(NamedActions, EveryNameFindsItsOwnEntryInTableOrder) {
  for (int i = 0; i < FE_CALLBACK_COUNT; ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_STREQ(g_FECallbacks[i].name, kNames[i]);
    const FECallback& found = FindFECallback(kNames[i]);
    EXPECT_STREQ(found.name, kNames[i]);
    // The first entry of a name wins: "GoToStatistics" (52 and 55) finds entry 52.
    const int expected = std::string(kNames[i]) == "GoToStatistics" ? 52 : i;
    EXPECT_EQ(&found, &g_FECallbacks[expected]);
  }
}

TEST(NamedActions, UnknownNamesBindDefaultFunction) {
  for (const char* name :
       {"", "goBackOne", "GOBACKONE", "GoBackOn", "GoBackOne ", "GoToStatisticsX", "Settings", "MainMenu"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(&FindFECallback(name), &g_FECallbacks[0]);
    EXPECT_EQ(handler_of(name), DefaultFunction);
  }
  EXPECT_EQ(&FindFECallback(nullptr), &g_FECallbacks[0]);
}

TEST(NamedActions, FifteenNamesDoNothing) {
  const std::set<std::string> idle = {"DefaultFunction",
                                      "ContinueToSharjahTournament",
                                      "ChangeStadium",
                                      "ChangePitch",
                                      "ChangeSky",
                                      "ChangePEFace",
                                      "ChangePENumber",
                                      "ChangePESkin",
                                      "SaveGameFromFE",
                                      "QueryLeaveWorldCup",
                                      "FormatMemoryCardFromFE",
                                      "FormatMemoryCardSaveTeams",
                                      "FormatMemoryCardSaveSettings",
                                      "QuerySaveSettings",
                                      "HandleNoMemoryCard"};
  ASSERT_EQ(idle.size(), 15u);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(handler_of(name) == DefaultFunction, idle.count(name) == 1);
  }
}

TEST(NamedActions, AliasesShareOneHandler) {
  const std::vector<std::vector<const char*>> groups = {
      {"MainMenuToSquads", "PlayerListToSquads", "GoToSquads"},
      {"MainMenuToPracticeNets", "GoToPracticeNets"},
      {"MainMenuToTournaments", "ExhibitionToTournaments", "TestSeriesToTournaments"},
      {"MainMenuToLoadGame", "GoToLoadGame"},
      {"SquadsToMainMenu", "LoadGameToMainMenu", "PracticeNetsToMainMenu", "SettingsToMainMenu",
       "TournamentsToMainMenu"},
      {"ExhibitionToCoinToss", "GoToCoinToss", "GoToTemp"},
      {"TournamentsToSharjah", "GoToSharjahSetup"},
      {"TournamentsToKnockout", "GoToKnockoutSetup"},
      {"TournamentsToWorldSeries", "GoToWorldSeriesSetup"},
      {"TournamentsToWorldCup", "GoToWorldCupSetup"},
      {"GoToExhibition", "GoToExhibitions"},
      {"ContinueToWorldCup", "GoToWorldCup"},
      {"ContinueToKnockoutTournament", "GoToKnockout"},
      {"LoadGameFromFE", "DemoStartMatch"},
  };
  std::set<FEHandler> seen;
  for (const auto& group : groups) {
    SCOPED_TRACE(group.front());
    for (const char* name : group) EXPECT_EQ(handler_of(name), handler_of(group.front())) << name;
    // Different groups are different actions.
    EXPECT_TRUE(seen.insert(handler_of(group.front())).second);
  }
  // Actions without an alias have a handler of their own.
  EXPECT_NE(handler_of("GoBackOne"), handler_of("GoToMainMenu"));
  EXPECT_NE(handler_of("TournamentsToTestSeries"), handler_of("GoToTestSeriesSetup"));
  EXPECT_NE(handler_of("MainMenuToTournaments"), handler_of("GoToTournaments"));
}

TEST(NamedActions, TeamCountRule) {
  struct Case {
    int kind, count;
    bool allowed;
  };
  const Case cases[] = {
      {TEAMCOUNT_WORLD_SERIES, 1, false},
      {TEAMCOUNT_WORLD_SERIES, 2, true},
      {TEAMCOUNT_WORLD_SERIES, 5, true},
      {TEAMCOUNT_WORLD_SERIES, 6, false},
      {TEAMCOUNT_ANY, 0, true},
      {TEAMCOUNT_ANY, 20, true},
      {TEAMCOUNT_SHARJAH, 4, true},
      {TEAMCOUNT_SHARJAH, 5, false},
      {TEAMCOUNT_SHARJAH, 3, false},
      {TEAMCOUNT_KNOCKOUT, 8, true},
      {TEAMCOUNT_KNOCKOUT, 7, false},
      {4, 4, false},
      {4, 8, false},
      {-1, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckTournamentTeamCount(c.kind, c.count), c.allowed) << c.kind << " " << c.count;
}

} // namespace
