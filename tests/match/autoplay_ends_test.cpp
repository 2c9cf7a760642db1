// Where the match driver ends an autoplay: after its overs, at the next
// wicket, at lunch of an unlimited-overs match, at the end of the innings,
// and with the match.  The autoplay is started at the first ball of an
// innings of a simulated match and hands back to the simulation, so the
// match plays on past its end and the first ball after it shows where it
// stopped.
#include "app/game_object.h"
#include "match/ball_sim.h"
#include "match/flow/match_driver.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "platform/crt.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tools/simulate_match.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

using simulate::Kind;

// Where the match stood at a ball.
struct Moment {
  int innings = -1;
  int overs = -1;
  int wickets = -1;
  int32_t time_of_day = 0;
  int over_delivery = -1;
};

Moment moment_now() {
  const int inn = current_innings_index();
  return {g.game_inning, g.game_overs[inn], g.game_wickets[inn], g.time_of_day, over_delivery};
}

enum class End { AfterOvers, AtWicket, AtLunch, AtEndOfInnings, WithTheMatch };

struct AutoplayCase {
  const char* what;
  Kind kind;
  int batting; // the side batting first
  int fielding;
  int innings; // the autoplay starts at this innings' first ball
  AutoplayTarget target;
  int overs; // autoplay_overs_left for AUTOPLAY_OVERS
  End end;
};

void PrintTo(const AutoplayCase& c, std::ostream* const os) { *os << c.what; }

// What the simulated balls saw of the autoplay.
struct AutoplayRun {
  const AutoplayCase* c = nullptr;
  bool started = false;
  std::optional<Moment> last_running; // the last ball played under the autoplay
  std::optional<Moment> first_after;  // the first ball after it ended
};
AutoplayRun s_run;

void ball() {
  MatchOptions& options = theGAME()->options;
  if (!s_run.started && g.game_inning == s_run.c->innings) {
    s_run.started = true;
    options.autoplay_saved_play_mode = play_mode;
    options.autoplay_target = s_run.c->target;
    options.autoplay_overs_left = s_run.c->overs;
  }
  if (s_run.started && !s_run.first_after) {
    if (options.autoplay_target != AUTOPLAY_NONE)
      s_run.last_running = moment_now();
    else
      s_run.first_after = moment_now();
  }
  simulate_ball();
}

class AutoplayEnds : public ::testing::TestWithParam<AutoplayCase> {
protected:
  static void SetUpTestSuite() {
    if (MenuMgr()->GetActiveScreen() != nullptr) fe_test::fresh_manager();
  }
  void SetUp() override {
    m_keptG = g;
    std::memcpy(m_keptTeams, team_table, sizeof team_table);
    ASSERT_TRUE(test_support::load_shipped_teams());
    s_run = AutoplayRun{};
    simulated_ball_hook = ball;
  }
  void TearDown() override {
    simulated_ball_hook = nullptr;
    theGAME()->options.autoplay_target = AUTOPLAY_NONE;
    g = m_keptG;
    std::memcpy(team_table, m_keptTeams, sizeof team_table);
    play_mode = PLAY_HUMAN;
  }

  GameState m_keptG;
  TeamRecord m_keptTeams[TEAM_COUNT];
};

TEST_P(AutoplayEnds, WhereTheDriverEndsIt) {
  const AutoplayCase& c = GetParam();
  s_run.c = &c;
  {
    test_support::QuietStdout quiet;
    crt_srand(7);
    simulate::setup_match(c.kind, c.batting, c.fielding);
    ASSERT_EQ(play_game(), 1);
  }
  ASSERT_TRUE(s_run.started);
  ASSERT_TRUE(s_run.last_running.has_value());
  EXPECT_EQ(theGAME()->options.autoplay_target, AUTOPLAY_NONE) << "no autoplay outlives its match";
  EXPECT_EQ(play_mode, PLAY_SIMULATED) << "the play mode it started from is given back";
  const Moment& before = *s_run.last_running;
  if (c.end == End::WithTheMatch) {
    EXPECT_FALSE(s_run.first_after.has_value()) << "ended in innings " << s_run.first_after->innings;
    EXPECT_EQ(g.match_finished, 1);
    return;
  }
  ASSERT_TRUE(s_run.first_after.has_value()) << "it ran to the end of the match";
  const Moment& after = *s_run.first_after;
  switch (c.end) {
  case End::AfterOvers:
    EXPECT_EQ(after.innings, c.innings);
    EXPECT_EQ(after.overs, c.overs);
    EXPECT_EQ(after.over_delivery, 0);
    EXPECT_EQ(before.overs, c.overs - 1);
    break;
  case End::AtWicket:
    EXPECT_EQ(after.innings, c.innings);
    EXPECT_EQ(before.wickets, 0);
    EXPECT_EQ(after.wickets, 1);
    break;
  case End::AtLunch:
    EXPECT_EQ(after.innings, c.innings);
    EXPECT_LE(before.time_of_day, TIME_LUNCH);
    EXPECT_GT(after.time_of_day, TIME_LUNCH);
    EXPECT_EQ(after.over_delivery, 0);
    break;
  case End::AtEndOfInnings:
    EXPECT_EQ(before.innings, c.innings);
    EXPECT_EQ(after.innings, c.innings + 1);
    EXPECT_EQ(after.overs, 0);
    EXPECT_EQ(after.wickets, 0);
    break;
  case End::WithTheMatch:
    break;
  }
}

// Team table rows: a strong side bats first against a weak one, so its
// innings outlasts the first session.
constexpr int AUS = 0;
constexpr int SCO = 8;

INSTANTIATE_TEST_SUITE_P(
    Targets, AutoplayEnds,
    ::testing::Values(
        AutoplayCase{"three overs", Kind::Ten, AUS, SCO, 0, AUTOPLAY_OVERS, 3, End::AfterOvers},
        AutoplayCase{"three overs of the second innings", Kind::Ten, AUS, SCO, 1, AUTOPLAY_OVERS, 3,
                     End::AfterOvers},
        AutoplayCase{"more overs than the innings has", Kind::Ten, AUS, SCO, 0, AUTOPLAY_OVERS, 25,
                     End::AtEndOfInnings},
        AutoplayCase{"the next wicket", Kind::Twenty, AUS, SCO, 0, AUTOPLAY_WICKET, 0, End::AtWicket},
        AutoplayCase{"the next wicket of a Test", Kind::Test, AUS, SCO, 0, AUTOPLAY_WICKET, 0, End::AtWicket},
        AutoplayCase{"the session of a Test", Kind::Test, AUS, SCO, 0, AUTOPLAY_SESSION, 0, End::AtLunch},
        AutoplayCase{"a session in a limited match runs to the innings' end", Kind::Ten, AUS, SCO, 0,
                     AUTOPLAY_SESSION, 0, End::AtEndOfInnings},
        AutoplayCase{"the innings", Kind::Ten, AUS, SCO, 0, AUTOPLAY_INNINGS, 0, End::AtEndOfInnings},
        AutoplayCase{"the innings of a Test", Kind::Test, AUS, SCO, 0, AUTOPLAY_INNINGS, 0,
                     End::AtEndOfInnings},
        AutoplayCase{"the last innings", Kind::Ten, AUS, SCO, 1, AUTOPLAY_INNINGS, 0, End::WithTheMatch},
        AutoplayCase{"overs past the last innings' end", Kind::Ten, AUS, SCO, 1, AUTOPLAY_OVERS, 25,
                     End::WithTheMatch}),
    [](const ::testing::TestParamInfo<AutoplayCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

} // namespace
