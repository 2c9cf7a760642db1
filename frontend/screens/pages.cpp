// The page objects of this subsystem: static, alive for the whole run, each
// registered under its name.  They are made on first use, as the registry is.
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
#include "frontend/screens/records.h"
#include "frontend/screens/save_slots.h"
#include "frontend/screens/scorecard.h"
#include "frontend/screens/screens.h"
#include "frontend/screens/squads.h"
#include "frontend/screens/statistics.h"
#include "frontend/screens/summary.h"
#include "frontend/screens/unlock.h"
#include "frontend/screens/white.h"

// Hands out one static table that pairs each page name with its page object. Because the objects
// and the table are function-local statics, the first call constructs them and every later call
// returns a view of the same objects at the same addresses.
std::span<const FEPageClass> fe_page_classes() {
  // There is one object per page class, and each lives until program exit. A page added to the
  // front end needs both a static here and a row in the table below, or it cannot be found by
  // name.
  static CMSMainMenu mainMenu;
  static CMSGameModes gameModes;
  static CMSTournaments tournaments;
  static CMSExhibition exhibition;
  static CMSExhibitionDetails exhibitionDetails;
  static CMSMatchConditions matchConditions;
  static CMSMatchConditionsB matchConditionsB;
  static CMSCoinToss coinToss;
  static CMSSummary summary;
  static CMSScorecard scorecard;
  static CMSSaveGame saveGame;
  static CMSOptions options;
  static CMSGameOptions gameOptions;
  static CMSSoundOptions soundOptions;
  static CMSDisplayOptions displayOptions;
  static CMSControllerOptions controllerOptions;
  static CMSInsideCN insideCN;
  static CMSWhite white;
  static CMSLoadGame loadGame;
  static CMSMemoryCardOptions memoryCardOptions;
  static CMSRecords records;
  static CMSStatistics statistics;
  static CMSSquadsChooseTeam squadsChooseTeam;
  static CMSSquads squads;
  static CMSTeamLineup teamLineup;
  static CMSPlayerEditor playerEditor;
  // There are 26 rows, one for each static above. Each pointer stays valid for the whole run
  // because it points at a function-local static and not at a temporary. The quoted strings are
  // the names the pages are registered under, so each one must be unique.
  static const FEPageClass classes[] = {
      {"MAINMENU", &mainMenu},
      {"GAMEMODES", &gameModes},
      {"TOURNAMENTS", &tournaments},
      {"EXHIBITION", &exhibition},
      {"EXHIBITIONDETAILS", &exhibitionDetails},
      {"MATCHCONDITIONS", &matchConditions},
      {"MATCHCONDITIONSB", &matchConditionsB},
      {"COINTOSS", &coinToss},
      {"SUMMARY", &summary},
      {"SCORECARD", &scorecard},
      {"SAVEGAME", &saveGame},
      {"OPTIONS", &options},
      {"GAMEOPTIONS", &gameOptions},
      {"SOUNDOPTIONS", &soundOptions},
      {"DISPLAYOPTIONS", &displayOptions},
      {"CONTROLLEROPTIONS", &controllerOptions},
      {"INSIDECN", &insideCN},
      {"WHITE", &white},
      {"LOADGAME", &loadGame},
      {"MEMORYCARDOPTIONS", &memoryCardOptions},
      {"RECORDS", &records},
      {"STATISTICS", &statistics},
      {"SQUADSCHOOSETEAM", &squadsChooseTeam},
      {"SQUADS", &squads},
      {"TEAMLINEUP", &teamLineup},
      {"PLAYEREDITOR", &playerEditor},
  };
  // The array converts to a span covering all of its rows. Callers get a view and not ownership,
  // and the view never dangles because the array is static.
  return classes;
}
