// The game side of sound, from match states: which effect answers a physical
// event, which crowd recording a reaction chooses, the banks chosen for a
// ball, the director's time stamps and hooks, and the hit classification.
// What the sound interface passes on is watched through its observer.
#include "app/game_object.h"
#include "commentary/ball_facts.h"
#include "commentary/commentary.h"
#include "commentary/output.h"
#include "match/flow/tick.h"
#include "platform/crt.h"
#include "sim/batsman.h"
#include "sim/fielding.h"
#include "sim/sim.h"
#include "sound/sound.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <set>
#include <string>
#include <vector>

namespace {

// One record per call the sound interface reports through its observer: the kind of call (such as
// "sfx", "stream", "one_off" or a bank kind like "primary"), an effect number and a file path.
struct Played {
  std::string what;
  int32_t number;
  std::string path;
};
// Shared by every test: watch appends to it, the helpers read it, and tests clear it between cases
// so that counts cover only the calls made since.
std::vector<Played> played;
// Handed to sound_set_play_observer in SetUp. Building the std::string fields copies the C
// strings, so a record stays valid after the caller's buffers change.
void watch(const char* what, const int32_t number, const char* path) {
  played.push_back({what, number, path});
}

class SoundRules : public ::testing::Test {
protected:
  // Builds sides 0 and 2, starts a fresh innings and watched play, then zeroes the whole sound
  // state before both resets run, so every sound field starts from zero. It then fixes home 0,
  // away 2 and region 0. Several tests call SetUp again inside their loops to start each case from
  // this same state.
  void SetUp() override {
    test_support::make_test_sides(0, 2);
    test_support::start_fresh_innings(0, 2, 50);
    play_mode = PLAY_WATCHED;
    sound_api_fatal_error = 0;
    std::memset(&theGAME()->sound, 0, sizeof theGAME()->sound);
    sound_reset_variables_new_game();
    sound_reset_variables_new_ball();
    s().home_team_id = 0;
    s().away_team_id = 2;
    s().sound_region = 0;
    theGAME()->ball.events = 0; // a ball an earlier test left could say an appeal was heard
    commentary_ball_reset();
    recorder.requests.clear();
    commentary_set_recorder(&recorder);
    played.clear();
    sound_set_play_observer(watch);
    // A fixed seed makes the random effect and file picks repeat from run to run. The assertions
    // still accept any member of the allowed set.
    crt_srand(7);
  }
  // Uninstalls the observer and the recorder so that no pointer to this fixture's recorder stays
  // installed once the fixture is gone.
  void TearDown() override {
    sound_set_play_observer(nullptr);
    commentary_set_recorder(nullptr);
    sound_api_fatal_error = 0;
  }
  static MatchSoundState& s() { return theGAME()->sound; }
  // Swaps the ids set in SetUp. In the tests below this selects the away side's files, whose names
  // start with AWAYBAT.
  static void away_bats() { s().away_team_id = 0, s().home_team_id = 2; }
  // Returns the effect numbers of the "sfx" records, in the order they were played.
  static std::vector<int> effects() {
    std::vector<int> ids;
    for (const Played& p : played)
      if (p.what == "sfx") ids.push_back(p.number);
    return ids;
  }
  // Crowd file names streamed, without "\SOUND\SFX\ENG\" and ".WAV".
  static std::vector<std::string> crowd() {
    std::vector<std::string> names;
    for (const Played& p : played) {
      if (p.what != "stream") continue;
      std::string n = p.path;
      const std::string prefix = "\\SOUND\\SFX\\ENG\\";
      // rfind with position 0 matches only at the start, so a path without the prefix is kept
      // whole.
      if (n.rfind(prefix, 0) == 0) n = n.substr(prefix.size());
      // Drops the last four characters, the extension: "\SOUND\SFX\ENG\HOMEBAT\FOUR3.WAV" becomes
      // "HOMEBAT\FOUR3".
      if (n.size() > 4) n.resize(n.size() - 4);
      names.push_back(n);
    }
    return names;
  }
  // Gives the path of the first record of the given kind, or an empty string when there is none.
  static std::string banks(const char* what) {
    for (const Played& p : played)
      if (p.what == what) return p.path;
    return "";
  }
  // Receives the commentary requests. Some tests check that it stays empty.
  CommentaryRecorder recorder;
};

bool in(const int v, const std::set<int>& set) { return set.count(v) != 0; }

// Each case gives the timing, the shot, the six button and the bowling kind, the set of effect
// numbers any one play may draw from, and whether a crowd stream must follow. Only the edge and
// bat-pad cases expect the crowd. Each case is played eight times so that the seeded random choice
// can land on several members of its set.
TEST_F(SoundRules, BatOnBallChoosesByShotTimingAndSixButton) {
  const struct {
    int timing, shot, six, kind;
    std::set<int> ids;
    bool crowd;
  } cases[] = {
      {2, SHOT_LATECUT, 0, BOWL_FAST, {13}, false},
      {0, SHOT_BSTEER, 1, BOWL_FAST, {13}, false},
      {2, SHOT_EDGE, 0, BOWL_FAST, {32, 33, 34, 35, 36, 37}, true},
      {2, SHOT_FDEF, 0, BOWL_OFF_SPIN, {15, 19}, false},
      {2, SHOT_BDEF, 0, BOWL_LEG_SPIN, {15, 19}, false},
      {2, SHOT_BDEFHIGH, 0, BOWL_SWING, {16, 17, 18, 20}, false},
      {1, SHOT_LEG, 0, BOWL_FAST, {14}, false},
      {1, SHOT_LEG, 1, BOWL_FAST, {21, 22, 25}, false},
      {3, SHOT_PULL, 0, BOWL_FAST, {23, 24}, false},
      {0, SHOT_COVER, 1, BOWL_FAST, {26, 27, 28, 29, 30}, false},
      {2, SHOT_HOOK6, 1, BOWL_FAST, {4}, false},
      {2, SHOT_LEG6, 1, BOWL_FAST, {2}, false},
      {2, SHOT_SDRIVE, 1, BOWL_FAST, {3}, false},
      {2, SHOT_SQDRIVE, 1, BOWL_FAST, {0, 1}, false},
      {2, SHOT_SWEEP, 0, BOWL_FAST, {5}, false},
      {2, SHOT_BAT_PAD, 0, BOWL_FAST, {7, 9}, true},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 8; ++round) {
      // Each round starts a fresh ball and empties the record, so exactly one effect is expected
      // from every round.
      sound_reset_variables_new_ball();
      played.clear();
      play_sfx_ball_on_bat(c.timing, c.shot, c.six, c.kind);
      const std::vector<int> ids = effects();
      ASSERT_EQ(1u, ids.size()) << c.shot;
      EXPECT_TRUE(in(ids[0], c.ids)) << "shot " << c.shot << " gave " << ids[0];
      EXPECT_EQ(c.crowd, !crowd().empty()) << c.shot;
    }
  }
}

// The drain tells the events oldest first and empties the queue: a bounce
// told after the height it fell from sounds; told before it, it does not.
TEST_F(SoundRules, TheTicksEventsAreToldInTheOrderRaised) {
  GameObject* const game = theGAME();
  // The phase is set before the events are raised and is not changed between the two orders below.
  game->fielding.phase = FIELDING_PHASE_JUST_HIT;
  const TickEvent height{.kind = TICK_BALL_HEIGHT, .height = 0.5f};
  const TickEvent touchdown{.kind = TICK_BALL_TOUCHDOWN, .in_pitch_strip = 1};
  raise_tick_event(game, height);
  raise_tick_event(game, touchdown);
  drain_tick_events(game);
  // The drain empties the queue, so the second half starts with only the two events it raises.
  EXPECT_EQ(game->events.count, 0);
  EXPECT_EQ(effects(), std::vector<int>{60});
  // Once the bounce has sounded the stored peak is back at 0. When the bounce comes first, the
  // later 0.5 stays stored.
  EXPECT_EQ(s().bounce_peak_height, 0.0f);

  played.clear();
  raise_tick_event(game, touchdown);
  raise_tick_event(game, height);
  drain_tick_events(game);
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(s().bounce_peak_height, 0.5f);
}

// At frame 115 the shuffle stays silent. At frame 124, four calls give one effect, so a repeated
// call in the same frame is not heard again.
TEST_F(SoundRules, RunUpAndPatSoundOncePerFrame) {
  for (int tick = 0; tick < 4; ++tick) play_sfx_bowler_shuffle(BOWL_SWING, 115);
  EXPECT_TRUE(effects().empty());
  for (int tick = 0; tick < 4; ++tick) play_sfx_bowler_shuffle(BOWL_SWING, 124);
  ASSERT_EQ(1u, effects().size());
  EXPECT_TRUE(in(effects()[0], {38, 39, 40}));
  played.clear();
  // Three shuffle frames (116 to 118) and three pats at 46 together yield a single effect from 42
  // or 43.
  for (int tick = 0; tick < 3; ++tick) play_sfx_bowler_shuffle(BOWL_OFF_SPIN, 116 + tick);
  for (int tick = 0; tick < 3; ++tick) play_sfx_batsman_pat(46);
  ASSERT_EQ(1u, effects().size());
  EXPECT_TRUE(in(effects()[0], {42, 43}));
}

// The ball's z sign picks which end's stumps are hit.
TEST_F(SoundRules, StumpsSoundOncePerEndButTheThrowStillMovesBallDead) {
  theGAME()->ball.pos.z = 1.0f;
  s().sound_clock = 40;
  play_sfx_stumps_bowler();
  // Bowled at clock 40 gives a dead time of 190, which is 150 ticks later.
  EXPECT_EQ(190, s().ball_dead_time);
  s().sound_clock = 60;
  play_sfx_stumps_direct_throw();
  // The direct throw at clock 60 sets 160, 100 ticks later, even though the same end's stumps do
  // not sound again.
  EXPECT_EQ(160, s().ball_dead_time);
  ASSERT_EQ(1u, effects().size());
  EXPECT_TRUE(in(effects()[0], {44, 46, 47}));
  theGAME()->ball.pos.z = -1.0f; // the other end is still standing
  s().striker_motion_b_seen = 1;
  play_sfx_stumps_keeper();
  EXPECT_EQ(48, effects().back());
  EXPECT_EQ(1, s().direct_hit_or_stumping);
  // At clock 60, 440 is 380 ticks later.
  EXPECT_EQ(440, s().secondary_run_out_time);
  EXPECT_EQ(1u, crowd().size()); // the appeal
}

// Four calls give three effects. The first is a yes from 66 to 80, and the checks on the later two
// allow 81 up to 87.
TEST_F(SoundRules, RunningCalls) {
  play_sfx_batsman_yes();
  play_sfx_batsman_yes();
  play_sfx_batsman_no();
  play_sfx_batsman_no();
  const std::vector<int> ids = effects();
  ASSERT_EQ(3u, ids.size());
  EXPECT_TRUE(ids[0] >= 66 && ids[0] <= 80);
  EXPECT_TRUE(ids[1] >= 81 && ids[2] <= 87);
  EXPECT_EQ(1u, crowd().size()); // applause for the runs, once
  played.clear();
  play_sfx_batsman_wait(); // after a yes: silent
  EXPECT_TRUE(effects().empty());
}

// Zones 1 and 6 give 51 or 52 and zone 4 gives 50. Zone 10 plays no effect but the helmet one-off
// first, and zone 11 plays nothing.
TEST_F(SoundRules, BallOnTheBatsman) {
  const struct {
    int zone;
    std::set<int> ids;
    bool helmet;
  } cases[] = {{1, {51, 52}, false}, {6, {51, 52}, false}, {4, {50}, false}, {10, {}, true}, {11, {}, false}};
  for (const auto& c : cases) {
    played.clear();
    play_sfx_ball_hits_batsman(c.zone);
    const std::vector<int> ids = effects();
    EXPECT_EQ(c.ids.empty() ? 0u : 1u, ids.size()) << c.zone;
    if (!ids.empty()) {
      EXPECT_TRUE(in(ids[0], c.ids)) << c.zone;
    }
    const bool helmet =
        !played.empty() && played[0].what == "one_off" && played[0].path == "\\SOUND\\SFX\\ENG\\HELMET.WAV";
    EXPECT_EQ(c.helmet, helmet) << c.zone;
  }
}

// With the over's starting score and wickets at zero, the runs and wickets scored in the over
// choose the applause file. For example, the away side on 1 run for 2 wickets gives CLAP3, while 2
// runs and no wicket gives nothing. The applause level is 50 for the away side and 100 for the
// home side in every case, silent ones included.
TEST_F(SoundRules, GoodOverApplauseBySideRunsAndWickets) {
  const struct {
    bool away;
    int runs, wickets;
    const char* file; // null: nothing
  } cases[] = {
      {true, 0, 0, "AWAYBAT\\CLAP5"},  {true, 0, 1, "AWAYBAT\\CLAP4"},  {true, 1, 2, "AWAYBAT\\CLAP3"},
      {true, 2, 0, nullptr},           {true, 1, 0, nullptr},           {false, 0, 0, "HOMEBAT\\CLAP6"},
      {false, 0, 1, "HOMEBAT\\CLAP8"}, {false, 1, 0, "HOMEBAT\\CLAP7"}, {false, 2, 1, "HOMEBAT\\CLAP7"},
      {false, 2, 0, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh SetUp per case, so a side swap or a played flag cannot carry over.
    SetUp();
    if (c.away) away_bats();
    s().score_at_start_of_over = 0;
    s().wickets_at_start_of_over = 0;
    g.game_score[0] = static_cast<int16_t>(c.runs);
    g.game_wickets[0] = static_cast<int16_t>(c.wickets);
    play_sfx_crowd_good_over();
    EXPECT_EQ(c.file == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.file}, crowd())
        << c.away << " " << c.runs << " " << c.wickets;
    EXPECT_EQ(c.away ? 50 : 100, theGAME()->applause_level);
  }
}

TEST_F(SoundRules, BoundariesAppealsAndDepartures) {
  play_sfx_crowd_boundary(0); // the after-hit reaction kept the four
  EXPECT_TRUE(crowd().empty());
  // With the flag set, argument 0 streams FOUR1B and argument 1 streams FOUR3.
  s().crowd_four_reaction_played = 1;
  play_sfx_crowd_boundary(0);
  play_sfx_crowd_boundary(1);
  EXPECT_EQ((std::vector<std::string>{"HOMEBAT\\FOUR1B", "HOMEBAT\\FOUR3"}), crowd());
  played.clear();
  // With ball.events set to 8 the appeal streams nothing.
  theGAME()->ball.events = 8;
  play_sfx_crowd_appeal();
  EXPECT_TRUE(crowd().empty());
  const struct {
    int runs;
    bool away;
    const char* file;
  } leaving[] = {{14, false, "HOMEBAT\\CLAP6"},
                 {15, false, "HOMEBAT\\CLAP11"},
                 {79, true, "AWAYBAT\\CLAP1"},
                 {80, true, "AWAYBAT\\CLAP9"},
                 {0, true, "AWAYBAT\\RUNS2B"}};
  for (const auto& c : leaving) {
    SetUp();
    if (c.away) away_bats();
    striker->runs = static_cast<int16_t>(c.runs);
    play_sfx_crowd_batsman_leaving();
    EXPECT_EQ(std::vector<std::string>{c.file}, crowd()) << c.runs;
  }
}

// In innings 0 no ambience is AMB3, and in innings 1 none is AMB1 or AMB2. At 16:00 the unlimited
// form chooses only AMB3 files.
TEST_F(SoundRules, AmbienceFollowsTheInningsAndTheTimeOfDay) {
  for (int i = 0; i < 60; ++i) play_sfx_crowd_ambience_limited();
  g.game_inning = 1;
  for (int i = 0; i < 60; ++i) play_sfx_crowd_ambience_limited();
  const std::vector<std::string> files = crowd();
  // Indexing up to 119 expects each of the 120 calls to stream exactly one file.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(std::string::npos, files[i].find("AMB3")) << files[i];
  for (int i = 60; i < 120; ++i)
    EXPECT_TRUE(files[i].find("AMB1") == std::string::npos && files[i].find("AMB2") == std::string::npos)
        << files[i];
  played.clear();
  g.time_of_day = time_of_day_at(16, 0);
  for (int i = 0; i < 60; ++i) play_sfx_crowd_ambience_unlimited();
  for (const std::string& f : crowd()) EXPECT_EQ(0u, f.rfind("AMB3", 0)) << f;
  played.clear();
  s().sound_region = 3; // no such region: nothing
  play_sfx_crowd_ambience_limited();
  EXPECT_TRUE(crowd().empty());
}

TEST_F(SoundRules, TheAmbienceClockRunsOnAcrossBalls) {
  // The sound clock restarts with every ball and the last ambience's start
  // does not: a start later in a ball than the new ball's first tick makes the
  // unsigned difference wrap, so the new ball starts one at once; otherwise
  // the next waits for the interval (450 to 749 ticks) on the ball's clock.
  sound_test::EngineFixture engine;
  // The director is marked started, not on the day's first ball and past the prematch stages, so
  // sound_update reaches its ambience choice.
  s().sound_started = 1;
  s().first_ball_of_day = 0;
  s().prematch_next_stage = 0;
  const auto ambiences = [] {
    int n = 0;
    // Counts both AMB and HORN streams as ambiences.
    for (const std::string& name : crowd()) n += name.rfind("AMB", 0) == 0 || name.rfind("HORN", 0) == 0;
    return n;
  };
  const auto ticks = [](const int n) {
    for (int t = 0; t < n; ++t) sound_update();
  };
  const auto new_ball = [] {
    sound_reset_variables_new_ball();
    played.clear();
  };
  // With intervals of 450 to 749 ticks, 1600 ticks hold at least two starts.
  ticks(1600);
  EXPECT_GE(ambiences(), 2) << "a long ball hears one every interval";
  new_ball();
  ticks(1);
  EXPECT_EQ(ambiences(), 1) << "the last started late in the ball before";
  ticks(299); // a ball of average length
  EXPECT_EQ(ambiences(), 1);
  new_ball();
  ticks(300);
  EXPECT_EQ(ambiences(), 0) << "the last started on the first tick: no wrap";
  ticks(450);
  EXPECT_EQ(ambiences(), 1) << "the interval has passed on this ball's clock";
  // The day's first ball waits for the bowler.
  s().first_ball_of_day = 1;
  new_ball();
  ticks(5);
  EXPECT_EQ(ambiences(), 0);
  s().about_to_bowl_played = 1;
  ticks(1);
  EXPECT_EQ(ambiences(), 1);
}

// Outside the front end, moving the cursor leaves its flag at 0. Two transitions leave the played
// flag at 1, and the next menu clears it.
TEST_F(SoundRules, FrontEndSoundsAndGroundAmbience) {
  s().in_front_end = 0;
  do_sound_move_cursor();
  EXPECT_EQ(0, s().fe_sound_flag_c);
  s().in_front_end = 1;
  do_sound_menu_transition();
  do_sound_menu_transition();
  EXPECT_EQ(1, s().fe_transition_sound_played);
  do_sound_next_menu();
  EXPECT_EQ(0, s().fe_transition_sound_played);

  const struct {
    int ground;
    std::set<std::string> names;
  } grounds[] = {{9, {"CAR1", "FIRE", "POLICE", "PBELLS"}},
                 {21, {"HELI1", "HELI2", "JET1", "JET2"}},
                 {22, {}},
                 {-1, {}}};
  // Grounds 9 and 21 give one record per call, each from their own set of names. Ground 22 and -1
  // give none.
  for (const auto& c : grounds) {
    played.clear();
    g.ground = static_cast<int16_t>(c.ground);
    for (int i = 0; i < 20; ++i) play_sfx_random_ambient();
    EXPECT_EQ(c.names.empty() ? 0u : 20u, played.size()) << c.ground;
    for (const Played& p : played) {
      // Strips "\SOUND\SFX\AMB\" and then the four-character extension.
      std::string n = p.path.substr(std::string("\\SOUND\\SFX\\AMB\\").size());
      n.resize(n.size() - 4);
      EXPECT_TRUE(c.names.count(n)) << c.ground << " " << n;
    }
  }
  // In simulated play both the random ambient and the end-of-match applause stay silent.
  play_mode = PLAY_SIMULATED;
  g.ground = 0;
  played.clear();
  play_sfx_random_ambient();
  play_sfx_crowd_end_of_match();
  EXPECT_TRUE(played.empty());
}

// The home side made 200 and the second side was all out for 150 in the second innings. Two calls
// stream CLAP3 only once and raise the applause level to 100.
TEST_F(SoundRules, EndOfMatchApplauseOnce) {
  g.match_finished = 1;
  g.game_score[0] = 200;
  g.game_score[1] = 150;
  g.game_wickets[1] = 10;
  g.game_inning = 1;
  play_sfx_crowd_end_of_match();
  play_sfx_crowd_end_of_match();
  EXPECT_EQ(std::vector<std::string>{"HOMEBAT\\CLAP3"}, crowd());
  EXPECT_EQ(100, theGAME()->applause_level);
}

TEST_F(SoundRules, RunInBuildUp) {
  play_sfx_crowd_runin(BOWL_OFF_SPIN);
  play_sfx_crowd_runin(BOWL_FAST); // marked by the spinner: silent
  EXPECT_TRUE(crowd().empty());

  // Away side batting in a Test, nine down, ten runs since the last man came in.
  test_support::start_fresh_innings(0, 2, 65535);
  sound_reset_variables_new_ball();
  away_bats();
  g.game_overs[0] = 40;
  g.game_wickets[0] = 9;
  g.game_score[0] = 110;
  s().new_batsman_team_score = 100;
  s().new_batsman_over = 38;
  striker->balls_faced = 0;
  play_sfx_crowd_runin(BOWL_SUPERFAST);
  ASSERT_EQ(1u, crowd().size());
  EXPECT_EQ(0u, crowd()[0].rfind("RUNIN3", 0)) << crowd()[0];
}

// The event number, together with the batsman's outcome, chooses the file family, so only the
// start of the name is checked. The newest batsman came in at over 12 and the innings stands at
// over 20. Applause is 100 for an away wicket and 25 for a home one.
TEST_F(SoundRules, FallOfWicketFamilies) {
  const struct {
    bool away;
    int event;
    int outcome;
    const char* stem; // the file's family
  } cases[] = {
      {true, 3, 0, "AWAYBAT\\OUT4"}, {true, 1, SHOT_BAT_PAD, "AWAYBAT\\LBW"}, {true, 4, 0, "AWAYBAT\\OUT"},
      {false, 5, 0, "HOMEBAT\\LBW"}, {false, 2, 0, "HOMEBAT\\OUT"},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.away) away_bats();
    theGAME()->batsmen[0].outcome = c.outcome;
    g.game_overs[0] = 20;
    s().new_batsman_over = 12;
    play_sfx_fall_of_wicket(c.event);
    play_sfx_fall_of_wicket(c.event); // once per ball
    ASSERT_EQ(1u, crowd().size()) << c.event;
    EXPECT_EQ(0u, crowd()[0].rfind(c.stem, 0)) << c.event << " " << crowd()[0];
    EXPECT_EQ(c.away ? 100 : 25, theGAME()->applause_level);
  }
  // A one-day chase with 7 overs left needing 6.5 an over: the second file.
  SetUp();
  // The ids are taken from the innings-1 batting and bowling teams. The chase stands at 205 for 3
  // after 43 overs against 250, with 85 runs added since the newest batsman came in at 120 in over
  // 30.
  s().away_team_id = bat_teamnum(1);
  s().home_team_id = bowl_teamnum(1);
  g.game_inning = 1;
  g.game_score[0] = 250;
  g.game_overs[1] = 43;
  g.game_score[1] = 205;
  g.game_wickets[1] = 3;
  s().new_batsman_over = 30;
  s().new_batsman_team_score = 120;
  play_sfx_fall_of_wicket(1);
  EXPECT_EQ(std::vector<std::string>{"AWAYBAT\\OUT2"}, crowd());
}

// An in-air edge streams only IN_AIR, even with the four flag set.
TEST_F(SoundRules, AfterTheHitRunsAndNearMisses) {
  s().hit_in_air = 1;
  s().hit_is_edge = 1;
  commentary_ball.four_flag = 1;
  play_sfx_crowd_after_hit();
  EXPECT_EQ(std::vector<std::string>{"IN_AIR"}, crowd()); // an edge: no build-up

  SetUp();
  commentary_ball.four_flag = 0;
  // With no four flagged, the after-hit call marks the four reaction as played.
  play_sfx_crowd_after_hit();
  EXPECT_EQ(1, s().crowd_four_reaction_played);

  SetUp();
  s().hit_is_skier = 1;
  // A skier keeps the runs reaction silent.
  play_sfx_crowd_runs();
  EXPECT_TRUE(crowd().empty());

  SetUp(); // home side batting, the newest batsman came in an earlier over
  g.game_overs[0] = 12;
  s().new_batsman_over = 4;
  s().stumps_bowled = 1;
  // The home side is batting, yet the near miss streams an AWAYBAT file.
  play_sfx_crowd_near();
  EXPECT_EQ(std::vector<std::string>{"AWAYBAT\\NEAR1A"}, crowd());
  EXPECT_TRUE(recorder.requests.empty()); // the stumps were broken: no well-bowled comment
}

// With new-ball sounds on and the day already seen, a striker on 373 brings the WORLDREC primary
// bank. The secondary bank is one of SEC1 to SEC44, and the expert bank starts with EX.
TEST_F(SoundRules, BanksForTheBall) {
  s().new_ball_sounds_enabled = 1;
  s().last_day = g.day; // not the first ball of a day
  s().last_over_number = 0;
  striker->runs = 373;
  sound_new_ball();
  EXPECT_EQ("\\SOUND\\BANKS\\PRI\\WORLDREC", banks("primary"));
  const std::string sec = banks("secondary");
  EXPECT_EQ(0u, sec.rfind("\\SOUND\\BANKS\\SEC\\SEC", 0));
  // Parses the number that follows the SEC prefix, so that its range can be checked.
  const int n = std::stoi(sec.substr(std::string("\\SOUND\\BANKS\\SEC\\SEC").size()));
  EXPECT_TRUE(n >= 1 && n <= 44) << sec;
  EXPECT_EQ(0u, banks("expert").rfind("\\SOUND\\BANKS\\EXP\\EX", 0));

  // The first ball of a day draws from the first-ball list.
  const std::set<std::string> first = {"NEWDAY",  "START6", "START7", "START8",  "START9",  "START10",
                                       "START2",  "START3", "START5", "NEWBAT1", "NEWBAT2", "NEWBAT3",
                                       "NEWBAT4", "MORN1",  "START1", "START4"};
  for (int i = 0; i < 20; ++i) {
    played.clear();
    // A last_day of -1 never equals the current day, so each call counts as the day's first ball.
    s().last_day = -1;
    sound_new_ball();
    const std::string pri = banks("primary");
    EXPECT_TRUE(first.count(pri.substr(pri.rfind('\\') + 1))) << pri;
    EXPECT_EQ(1, s().first_ball_of_day);
  }
}

// Grounds 5 and 21 give region 1, 18 and 19 give region 2, and 6 gives region 0. Each start sets
// sound_started and loads LOOP1.SGT and a primary bank.
TEST_F(SoundRules, MatchStartSetsRegionSidesAndNames) {
  const struct { int ground, region; } cases[] = {{5, 1}, {21, 1}, {18, 2}, {19, 2}, {6, 0}};
  for (const auto& c : cases) {
    played.clear();
    g.ground = static_cast<int16_t>(c.ground);
    sound_start_of_game();
    EXPECT_EQ(c.region, s().sound_region) << c.ground;
    EXPECT_EQ(1, s().sound_started);
    EXPECT_EQ("\\SOUND\\SFX\\ENG\\LOOP1.SGT", banks("crowd_loop"));
    EXPECT_FALSE(banks("primary").empty());
  }
  EXPECT_EQ(g.team1, s().home_team_id); // the host plays at home
}

// Without an engine the director gives sound up at its first tick, yet keeps
// its clock and consumes its stamps: the match goes on silent.
TEST_F(SoundRules, DirectorWithoutAnEngineKeepsTimeSilently) {
  // Scheduling at clock 10 puts the crowd stamp at 35 (plus 25) and the comment stamp at 40 (plus
  // 30). Forty updates bring the clock to 50 and clear both stamps, with nothing requested or
  // played.
  s().sound_started = 1;
  s().sound_clock = 10;
  sound_schedule_comment_times();
  EXPECT_EQ(35u, s().crowd_after_hit_time);
  EXPECT_EQ(40u, s().ball_hit_comment_time);
  for (int t = 0; t < 40; ++t) sound_update();
  EXPECT_EQ(0u, s().ball_hit_comment_time);
  EXPECT_EQ(0u, s().crowd_after_hit_time);
  EXPECT_TRUE(recorder.requests.empty());
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(SOUND_API_FATAL, sound_api_fatal_error);
  EXPECT_EQ(50u, s().sound_clock);
}

TEST_F(SoundRules, MillingCommentaryLeavesTheMatchAsItFoundIt) {
  g.game_score[0] = 40;
  g.game_wickets[0] = 2;
  striker->runs = 20;
  // A bowled four off the bat gives the milling commentary material; each of the 30 calls must
  // leave the scores untouched.
  ball_runs = 4;
  ball_boundary = 4;
  ball_off_bat = 1;
  ball_how_out = HOW_OUT_BOWLED;
  const int16_t wickets = current_bowler->wickets;
  for (int i = 0; i < 30; ++i) do_sound_milling_commentary();
  EXPECT_EQ(40, g.game_score[0]);
  EXPECT_EQ(2, g.game_wickets[0]);
  EXPECT_EQ(20, striker->runs);
  EXPECT_EQ(wickets, current_bowler->wickets);
  // SetUp does not set these two globals, so they are cleared here for later tests.
  ball_how_out = 0;
  ball_off_bat = 0;
}

TEST_F(SoundRules, HitClassification) {
  const struct {
    float speed, elevation_deg;
    int skier, air;
  } cases[] = {{3.0f, 30.0f, 0, 1}, {3.0f, 50.0f, 1, 1}, {2.4f, 60.0f, 0, 0}, {3.0f, 10.0f, 0, 0}};
  for (const auto& c : cases) {
    const float ground = c.speed * std::cos(c.elevation_deg * 3.14159265f / 180.0f);
    sound_classify_hit(c.speed, ground);
    EXPECT_EQ(c.skier, s().hit_is_skier) << c.elevation_deg;
    EXPECT_EQ(c.air, s().hit_in_air) << c.elevation_deg;
  }
  s().hit_is_skier = 1;
  s().hit_in_air = 1;
  // A zero-speed hit clears the skier flag but leaves the in-air flag as it was.
  sound_classify_hit(0.0f, 0.0f);
  EXPECT_EQ(0, s().hit_is_skier);
  EXPECT_EQ(1, s().hit_in_air); // kept
}

// The new-ball reset clears the dive flag and the applause level. The new-game reset clears the
// dive flag as well.
TEST_F(SoundRules, ResetsClearTheDiveFlagAndTheCrowdExcitement) {
  theGAME()->fielding.dive_action = 1;
  theGAME()->applause_level = 100;
  sound_reset_variables_new_ball();
  EXPECT_EQ(0, theGAME()->fielding.dive_action);
  EXPECT_EQ(0, theGAME()->applause_level);
  theGAME()->fielding.dive_action = 1;
  sound_reset_variables_new_game();
  EXPECT_EQ(0, theGAME()->fielding.dive_action);
}

TEST_F(SoundRules, TheChaseStageFollowsTheFieldingState) {
  // Phase, dropped, intercept tick, ticks since the hit: the stage the commentary reads.
  const struct {
    int phase, dropped, intercept, ticks, stage;
  } cases[] = {
      {FIELDING_PHASE_IN_FIELD, 0, 20, 25, 0},   // he met the ball
      {FIELDING_PHASE_BEATS_FIELD, 0, -1, 5, 4}, // it beat the field
      {FIELDING_PHASE_IN_FIELD, 1, 20, 20, 0},   // the drop, at the take
      {FIELDING_PHASE_IN_FIELD, 1, 20, 21, 4},   // after the drop he goes after it
      {FIELDING_PHASE_IN_FIELD, 1, -1, 21, 0},   // no take planned
  };
  FieldingState& f = theGAME()->fielding;
  // Each case sets the fielding fields, runs one update and reads the stage. After a drop with the
  // take at tick 20, the stage is 0 at tick 20 and 4 at tick 21. With no take planned (-1) it
  // stays 0.
  for (const auto& c : cases) {
    f.phase = c.phase;
    f.intercept_tick = c.intercept;
    f.ticks_since_hit = c.ticks;
    GetFieldingControl()->dropped = c.dropped;
    s().sound_started = 1;
    sound_update();
    EXPECT_EQ(c.stage, commentary_ball.fielding_stage) << c.phase << " " << c.dropped << " " << c.ticks;
  }
  // SetUp zeroes only the sound state, so the fielding fields are put back here for the tests that
  // follow.
  GetFieldingControl()->dropped = 0;
  f.phase = FIELDING_PHASE_JUST_HIT;
  f.intercept_tick = f.ticks_since_hit = -1;
}

} // namespace
