// The named-action table: exact lookup of every name, the
// aliases that share a handler, DefaultFunction for everything else, and the
// team-count rule.
#include "frontend/fe_actions.h"
#include "frontend/frontend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

FEHandler handler_of(const char* name) { return FindFECallback(name).handler; }

// Whatever the table holds: every entry is reached by its exact name, the
// first of two equal names wins, and every name can be written in a page's
// layout (a CamelCase identifier).
TEST(NamedActions, EveryNameFindsTheFirstEntryOfThatName) {
  const std::span<const FECallback> table(g_FECallbacks, FE_CALLBACK_COUNT);
  // Lookups fall back to entry 0, so the table must start with DefaultFunction for unknown names
  // to bind the no-op handler.
  EXPECT_STREQ(table[0].name, "DefaultFunction");
  std::map<std::string, int> first;
  std::vector<std::string> repeated;
  for (int i = 0; i < FE_CALLBACK_COUNT; ++i) {
    // A null name becomes empty so that the ASSERT below stops the test, instead of building a
    // std::string from a null pointer.
    const std::string name = table[i].name != nullptr ? table[i].name : "";
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty()) << i;
    // The casts to unsigned char keep isupper and isalnum defined for bytes above 127.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](const char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }));
    EXPECT_NE(table[i].handler, nullptr);
    // emplace keeps the first index when a name is already present and reports false, so repeated
    // collects only the later copies.
    if (!first.emplace(name, i).second) repeated.push_back(name);
    // Addresses are compared, so FindFECallback must return a reference into the table itself, and
    // for a repeated name it must return the earliest entry.
    EXPECT_EQ(&FindFECallback(name.c_str()), &table[first[name]]);
  }
  // One name is listed twice (entries 52 and 55); lookups reach entry 52.
  EXPECT_EQ(repeated, std::vector<std::string>{"GoToStatistics"});
  EXPECT_EQ(first["GoToStatistics"], 52);
}

TEST(NamedActions, UnknownNamesBindDefaultFunction) {
  // Each probe is off from a real name by case, a missing or extra character, or a trailing space,
  // so only an exact, case-sensitive match counts; neither prefix direction may match.
  for (const char* name :
       {"", "goBackOne", "GOBACKONE", "GoBackOn", "GoBackOne ", "GoToStatisticsX", "Settings", "MainMenu"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(&FindFECallback(name), &g_FECallbacks[0]);
    EXPECT_EQ(handler_of(name), DefaultFunction);
  }
  // A null name also binds entry 0.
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
  // Guards against a name typed twice, which would silently shrink the set and weaken the check
  // below.
  ASSERT_EQ(idle.size(), 15u);
  for (const FECallback& entry : std::span<const FECallback>(g_FECallbacks, FE_CALLBACK_COUNT)) {
    SCOPED_TRACE(entry.name);
    // Comparing the two booleans checks both directions: every listed name binds DefaultFunction,
    // and no other entry does.
    EXPECT_EQ(entry.handler == DefaultFunction, idle.count(entry.name) == 1);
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
  // Holds the first handler of each group; an insert fails if two groups share a handler.
  std::set<FEHandler> seen;
  for (const auto& group : groups) {
    SCOPED_TRACE(group.front());
    for (const char* name : group) EXPECT_EQ(handler_of(name), handler_of(group.front())) << name;
    // Different groups are different actions.
    EXPECT_TRUE(seen.insert(handler_of(group.front())).second);
  }
  // Actions without an alias have a handler of their own.
  EXPECT_NE(handler_of("GoBackOne"), handler_of("GoToMainMenu"));
  // These pairs read like aliases by their names, but each binds its own handler, so merging them
  // would change behaviour.
  EXPECT_NE(handler_of("TournamentsToTestSeries"), handler_of("GoToTestSeriesSetup"));
  EXPECT_NE(handler_of("MainMenuToTournaments"), handler_of("GoToTournaments"));
}

TEST(NamedActions, TeamCountRule) {
  struct Case {
    int kind, count;
    bool allowed;
  };
  // Per the cases, World Series allows 2 to 5 teams and TEAMCOUNT_ANY allows any count from 0 to
  // 20. Sharjah allows exactly 4, and Knockout allows 8 but not 7. Kinds 4 and -1 are refused at
  // every count tried.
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
