// The one table of the front-end pages.  Each page is a static object made on
// first use, as the registry is; a page without a class of its own is the base
// page under its registry name.
#include "frontend/page_registry.h"

#include "frontend/competitions/competitions.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/coin_toss.h"
#include "frontend/screens/controllers.h"
#include "frontend/screens/exhibition.h"
#include "frontend/screens/exhibition_details.h"
#include "frontend/screens/game_modes.h"
#include "frontend/screens/lineup.h"
#include "frontend/screens/main_menu.h"
#include "frontend/screens/match_conditions.h"
#include "frontend/screens/options.h"
#include "frontend/screens/player_editor.h"
#include "frontend/screens/practice_nets.h"
#include "frontend/screens/records.h"
#include "frontend/screens/save_slots.h"
#include "frontend/screens/scorecard.h"
#include "frontend/screens/screens.h"
#include "frontend/screens/squads.h"
#include "frontend/screens/statistics.h"
#include "frontend/screens/summary.h"
#include "frontend/screens/unlock.h"
#include "frontend/screens/white.h"
#include "match/competition.h"
#include "match/game_state.h"

#include <iterator>

namespace {

template <std::size_t N> constexpr bool rows_in_index_order(const FEPageRow (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].screen != static_cast<int>(i)) return false;
  return N == FE_SCREEN_COUNT;
}

} // namespace

std::span<const FEPageRow> fe_page_rows() {
  static CMSMainMenu mainMenu;
  static CMSExhibition exhibition;
  static CMSMatchConditions matchConditions;
  static CMSKnockoutSetup knockoutSetup;
  static CMSSharjahSetup sharjahSetup;
  static CMSGameOptions gameOptions;
  static CMSSoundOptions soundOptions;
  static CMSDisplayOptions displayOptions;
  static CMSSquadsChooseTeam squadsChooseTeam;
  static CMSMemoryCardOptions memoryCardOptions;
  static CMSLoadGame loadGame;
  static CMSSaveGame saveGame;
  static CMSSquads squads;
  static CMSTeamLineup teamLineup;
  static CMSRecords records;
  static CMSTablePage worldCup("feg\\wc_title.tga", WC_GROUPS, "WORLDCUPSUPER6", 12, 3);
  static CMSSharjah sharjah;
  static CMSTablePage worldSeries("feg\\ws_til_1.tga", WS_ROUND_ROBIN, "WORLDSERIESFINAL", 5, 3);
  static CMSTestSeries testSeries;
  static CMSStatistics statistics;
  static CMSExhibitionDetails exhibitionDetails;
  static CMSTestSeriesSetup testSeriesSetup;
  static CMSScorecard scorecard;
  static CMSPracticeNets practiceNets;
  static CMSPlayerEditor playerEditor;
  static CMSGameModes gameModes;
  static CMSControllerOptions controllerOptions;
  static CMSOptions options;
  static CMSTournaments tournaments;
  static CMSWorldCupSetup worldCupSetup;
  static CMSWorldSeriesSetup worldSeriesSetup;
  static CMSSummary summary;
  static CMSCoinToss coinToss;
  static CMSKnockout knockout;
  static CMSTablePage superSix("feg\\super_6.tga", WC_SUPER_SIX, "WORLDCUPSEMIFINAL", 6, 1);
  static CMSFinalPage semiFinal(TMNT_WORLDCUP, WC_SEMI_FINALS, "feg\\wcs_til1.tga", nullptr);
  static CMSFixtures fixtures;
  static CMSFinalPage worldCupFinal(TMNT_WORLDCUP, WC_FINAL, "feg\\wcf_til1.tga", "WORLDCUPWINNER");
  static CMSFinalPage worldSeriesFinal(TMNT_WORLDSERIES, WS_FINALS, "feg\\wsf_t1.tga", "WORLDSERIESWINNER");
  static CMSWinnerPage worldSeriesWinner("feg\\final_ws.tga", UNLOCK_WORLD_SERIES,
                                         "Unlocked A.T. New Zealand, A.T. South Africa", false);
  static CMSFinalPage sharjahFinal(TMNT_SHARJAH, SH_FINAL, "feg\\shf_til1.tga", "SHARJAHWINNER");
  static CMSWinnerPage worldCupWinner("feg\\final_wc.tga", UNLOCK_WORLD_CUP, "Unlocked Sharjah Tournament",
                                      false);
  static CMSWinnerPage sharjahWinner("feg\\final_sj.tga", UNLOCK_SHARJAH, "Unlocked A.T. England", false);
  static CMSWinnerPage knockoutWinner("feg\\final_ko.tga", UNLOCK_KNOCKOUT,
                                      "Unlocked All Star Squad, A.T. West Indies", false);
  static CMSWinnerPage testSeriesWinner("feg\\final_ts.tga", UNLOCK_BEAT_AUSTRALIA,
                                        "Unlocked A.T. World, Tarrowby", true);
  static CMSTSScorecard tsScorecard;
  static CMSWhite white;
  static CMSInsideCN insideCN;
  static CMSMatchConditionsB matchConditionsB;
  static constexpr FEPageRow ROWS[] = {
      {SCREEN_MAINMENU, "MAINMENU", &mainMenu},
      {SCREEN_EXHIBITION, "EXHIBITION", &exhibition},
      {SCREEN_MATCHCONDITIONS, "MATCHCONDITIONS", &matchConditions},
      {SCREEN_KNOCKOUTSETUP, "KNOCKOUTSETUP", &knockoutSetup},
      {SCREEN_SHARJAHSETUP, "SHARJAHSETUP", &sharjahSetup},
      {SCREEN_GAMEOPTIONS, "GAMEOPTIONS", &gameOptions},
      {SCREEN_SOUNDOPTIONS, "SOUNDOPTIONS", &soundOptions},
      {SCREEN_DISPLAYOPTIONS, "DISPLAYOPTIONS", &displayOptions},
      {SCREEN_SQUADSCHOOSETEAM, "SQUADSCHOOSETEAM", &squadsChooseTeam},
      {SCREEN_MEMORYCARDOPTIONS, "MEMORYCARDOPTIONS", &memoryCardOptions},
      {SCREEN_LOADGAME, "LOADGAME", &loadGame},
      {SCREEN_SAVEGAME, "SAVEGAME", &saveGame},
      {SCREEN_SQUADS, "SQUADS", &squads},
      {SCREEN_TEAMLINEUP, "TEAMLINEUP", &teamLineup},
      {SCREEN_RECORDS, "RECORDS", &records},
      {SCREEN_WORLDCUP, "WORLDCUP", &worldCup},
      {SCREEN_SHARJAH, "SHARJAH", &sharjah},
      {SCREEN_WORLDSERIES, "WORLDSERIES", &worldSeries},
      {SCREEN_TESTSERIES, "TESTSERIES", &testSeries},
      {SCREEN_STATISTICS, "STATISTICS", &statistics},
      {SCREEN_EXHIBITIONDETAILS, "EXHIBITIONDETAILS", &exhibitionDetails},
      {SCREEN_TESTSERIESSETUP, "TESTSERIESSETUP", &testSeriesSetup},
      {SCREEN_SCORECARD, "SCORECARD", &scorecard},
      {SCREEN_PRACTICENETS, "PRACTICENETS", &practiceNets},
      {SCREEN_PLAYEREDITOR, "PLAYEREDITOR", &playerEditor},
      {SCREEN_GAMEMODES, "GAMEMODES", &gameModes},
      {SCREEN_CONTROLLEROPTIONS, "CONTROLLEROPTIONS", &controllerOptions},
      {SCREEN_OPTIONS, "OPTIONS", &options},
      {SCREEN_TOURNAMENTS, "TOURNAMENTS", &tournaments},
      {SCREEN_WORLDCUPSETUP, "WORLDCUPSETUP", &worldCupSetup},
      {SCREEN_WORLDSERIESSETUP, "WORLDSERIESSETUP", &worldSeriesSetup},
      {SCREEN_SUMMARY, "SUMMARY", &summary},
      {SCREEN_COINTOSS, "COINTOSS", &coinToss},
      {SCREEN_KNOCKOUT, "KNOCKOUT", &knockout},
      {SCREEN_WORLDCUPSUPER6, "WORLDCUPSUPER6", &superSix},
      {SCREEN_WORLDCUPSEMIFINAL, "WORLDCUPSEMIFINAL", &semiFinal},
      {SCREEN_FIXTURES, "FIXTURES", &fixtures},
      {SCREEN_WORLDCUPFINAL, "WORLDCUPFINAL", &worldCupFinal},
      {SCREEN_WORLDSERIESFINAL, "WORLDSERIESFINAL", &worldSeriesFinal},
      {SCREEN_WORLDSERIESWINNER, "WORLDSERIESWINNER", &worldSeriesWinner},
      {SCREEN_SHARJAHFINAL, "SHARJAHFINAL", &sharjahFinal},
      {SCREEN_WORLDCUPWINNER, "WORLDCUPWINNER", &worldCupWinner},
      {SCREEN_SHARJAHWINNER, "SHARJAHWINNER", &sharjahWinner},
      {SCREEN_KNOCKOUTWINNER, "KNOCKOUTWINNER", &knockoutWinner},
      {SCREEN_TESTSERIESWINNER, "TESTSERIESWINNER", &testSeriesWinner},
      {SCREEN_TSSCORECARD, "TSSCORECARD", &tsScorecard},
      {SCREEN_WHITE, "WHITE", &white},
      {SCREEN_INSIDECN, "INSIDECN", &insideCN},
      {SCREEN_MATCHCONDITIONSB, "MATCHCONDITIONSB", &matchConditionsB},
  };
  static_assert(rows_in_index_order(ROWS), "a row for every page of FEScreen, row i the page of index i");
  static const bool named = [] {
    for (const FEPageRow& row : ROWS) row.page->SetName(row.name);
    return true;
  }();
  (void)named;
  return ROWS;
}

CMenuScreen* fe_registered_page(const int index) {
  const std::span<const FEPageRow> rows = fe_page_rows();
  return index >= 0 && index < FE_SCREEN_COUNT ? rows[index].page : nullptr;
}
