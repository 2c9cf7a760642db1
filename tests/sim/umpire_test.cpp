// The umpires: the leg-before-wicket judgement over pitching, impact and the
// stroke for both hands, the projection on to the stumps, and which ball
// makes the bowler's-end umpire duck or step aside.
#include "app/game_object.h"
#include "engine/engine.h"
#include "match/flow/tick.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/umpire.h"
#include "sound/sound.h"
#include "tests/support/engine_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The fixture zeroes the ball, umpire, sound and fielding state of the global game object. It
// lends batsman 0 a batting card that refers to team 0's first player, whose left-handed flag the
// tests flip. It saves that flag and the game type, then forces match play; TearDown puts both
// back and unhooks the card before the fixture member it points at goes away.
class Umpires : public ::testing::Test {
protected:
  test_support::EngineTables m_engine;
  BattingCardEntry m_card{};
  // Saved copies of globals that the tests change, so later tests see them as they were.
  uint8_t m_kept_hand = 0;
  int32_t m_kept_game_type = 0;

  void SetUp() override {
    GameObject& game = *theGAME();
    std::memset(&game.ball, 0, sizeof game.ball);
    std::memset(&game.umpire, 0, sizeof game.umpire);
    std::memset(&game.sound, 0, sizeof game.sound);
    std::memset(&game.fielding, 0, sizeof game.fielding);
    m_card.player_ref = make_player_ref(0, 0);
    m_kept_hand = team_table[0].players[0].left_handed;
    game.batsmen[0].card = &m_card;
    m_kept_game_type = game_type;
    // The projection test below shows that the nets judge nothing, so each test starts in match
    // play, where leg before is judged.
    game_type = GAME_TYPE_MATCH;
  }
  void TearDown() override {
    team_table[0].players[0].left_handed = m_kept_hand;
    theGAME()->batsmen[0].card = nullptr;
    game_type = m_kept_game_type;
  }
};

TEST_F(Umpires, LbwFollowsPitchingImpactAndTheStrokeForEitherHand) {
  // Every case holds for any umpire's margin w in [1.2, 2.2] (world units).
  const struct {
    const char* what;
    int left_handed, pitched;
    float pitch_x, contact_x;
    int shot;
    int out;
    // For a right-hander positive x is the off side and negative x the leg side; the left-hander
    // cases mirror this. A shot of 1 means the batsman could meet the ball, that is, he offered a
    // stroke.
    uint8_t bits; // near-miss bits that must be set
  } cases[] = {
      {"pitched outside leg", 0, 1, -2.5f, 0.0f, 0, 0, 0x24},
      {"pitched in line, hit in line", 0, 1, 0.0f, 0.0f, 1, 1, 0x10},
      {"pitched outside off, hit in line", 0, 1, 2.5f, 0.5f, 1, 1, 0x10},
      {"hit outside off offering no stroke", 0, 1, 0.0f, 3.0f, 0, 1, 0},
      {"hit outside off playing a stroke", 0, 1, 0.0f, 3.0f, 1, 0, 0x10},
      {"full toss on the leg side", 0, 0, 0.0f, -0.5f, 0, 0, 0x10},
      {"full toss in line, whatever the last ball pitched", 0, 0, -9.0f, 0.5f, 1, 1, 0x10},
      {"left-hander pitched outside his leg", 1, 1, 2.5f, 0.0f, 0, 0, 0x24},
      {"left-hander hit outside off offering no stroke", 1, 1, 0.0f, -3.0f, 0, 1, 0},
      {"left-hander hit outside off playing a stroke", 1, 1, 0.0f, -3.0f, 1, 0, 0x10},
      {"hit outside leg", 0, 1, 0.0f, -3.0f, 0, 0, 0x10},
      {"left-hander hit outside his leg stump", 1, 1, 0.0f, 3.0f, 0, 0, 0x10},
  };
  GameObject& game = *theGAME();
  // Each case is repeated under three seeds, so a verdict that depended on the generator's draw
  // would show up.
  for (int seed = 1; seed <= 3; ++seed) {
    crt_srand(static_cast<unsigned>(seed));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      team_table[0].players[0].left_handed = static_cast<uint8_t>(c.left_handed);
      // The umpire state and sound bits are reset for every case, so the flags checked below
      // (judged, appeal) cannot be left over from the case before.
      game.umpire = UmpireState{};
      game.sound.lbw_decision = 0;
      game.ball.pitched = c.pitched;
      game.batsmen[0].can_meet = c.shot;
      const D3DXVECTOR4 contact(c.contact_x, 20.0f, 100.0f, 1.0f);
      const D3DXVECTOR4 pitch(c.pitch_x, 0.0f, 60.0f, 1.0f);
      // The ball pitches at z 60 and strikes the pad at z 100. The projection is fixed, straight
      // on to the stumps' plane at z 117, so only the hand, pitch, impact and stroke change the
      // verdict.
      const D3DXVECTOR4 projected(0.0f, 30.0f, 117.0f, 1.0f);
      EXPECT_EQ(JudgeLbw(&game, &contact, &projected, &pitch), c.out);
      // Drained before the state is read, so anything the judgement queued for the tick has been
      // applied.
      drain_tick_events(&game);
      EXPECT_EQ(game.umpire.lbw_decision, c.out);
      EXPECT_EQ(game.umpire.lbw_judged, 1);
      EXPECT_EQ(game.umpire.appeal, 1) << "the fielders appeal when the ball would hit";
      // A masked compare: the listed bits must be set and any others may be. A case with bits 0
      // demands nothing.
      EXPECT_EQ(game.sound.lbw_decision & c.bits, c.bits);
    }
  }
}

TEST_F(Umpires, TheProjectionFindsTheStumpsOnlyForABallGoingOnToHitThem) {
  GameObject& game = *theGAME();
  const struct {
    const char* what;
    float x, y, vx, vy; // physics units at the pad (z 1.0), speed 1.5 along z
    bool hits;
  } cases[] = {
      {"straight at stump height", 0.0f, 0.06f, 0.0f, 0.2f, true},
      {"going down leg", -0.05f, 0.06f, -1.0f, 0.2f, false},
      {"over the top", 0.0f, 0.2f, 0.0f, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BallLaunch l{};
    l.spin_axis = D3DXVECTOR4(0, 0, 1, 1);
    D3DXMatrixIdentity(&l.orient);
    // The launch is in physics units at the pad: x and y are small offsets, and the ball moves 1.5
    // along z.
    const D3DXVECTOR4 pos(c.x, c.y, 1.0f, 1.0f), vel(c.vx, c.vy, 1.5f, 0.0f), none(0, 0, 0, 1);
    ball_launch(&game.ball, &pos, &vel, &none, l);
    D3DXVECTOR4 crossing;
    // A nonzero code means the ball goes on to hit. The crossing comes back in world units, near
    // the z 117 plane the judgement test uses.
    const uint32_t code = ProjectBallToStumps(&game, &crossing);
    EXPECT_EQ(code != 0, c.hits);
    if (c.hits) {
      EXPECT_NEAR(crossing.z, 117.0f, 3.0f);
    }
  }
  // No leg before wicket in the nets.
  game_type = GAME_TYPE_NETS;
  // With nullptr for the crossing, the nets must return 0 without writing through it. TearDown
  // restores the game type.
  EXPECT_EQ(ProjectBallToStumps(&game, nullptr), 0u);
}

TEST_F(Umpires, TheBowlersEndUmpireDucksAHighBallAndStepsAsideFromALowOne) {
  GameObject& game = *theGAME();
  // The bowler's-end umpire stands at z -142. The path below reaches z -128 at tick 38 (100 - 6 x
  // 38), 14 units from him; at tick 37 it is at -122, 20 units away.
  cobject_set_transform(GetCObject(INDEX_UMPIRE_1), 0.0f, 0.0f, -142.0f, 0, 0, 0);
  const struct {
    const char* what;
    float x, y;
    int four, intercept;
    // index is the tick at which the path comes near him, or -1 if it never does. choice is the
    // reaction: 0 for the high ball, 1 or 2 for the side he steps to.
    int index, choice;
  } cases[] = {
      {"head high", 2.0f, 20.0f, 0, -1, 38, 0},
      {"low on his right", 5.0f, 5.0f, 0, -1, 38, 1},
      {"low on his left", -5.0f, 5.0f, 0, -1, 38, 2},
      {"over his head", 0.0f, 40.0f, 0, -1, -1, 0},
      {"wide of him", 20.0f, 5.0f, 0, -1, -1, 0},
      {"fielded before it reaches him", 0.0f, 5.0f, 0, 30, -1, 0},
      {"a four goes past whoever chases it", 0.0f, 5.0f, 1, 30, 38, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&game.fielding, 0, sizeof game.fielding);
    // The ball comes back down the pitch, 6 units a tick, and is within 15 of him from tick 38.
    for (int i = 0; i < 100; ++i) game.fielding.path[i] = D3DXVECTOR4(c.x, c.y, 100.0f - 6.0f * i, 1.0f);
    game.fielding.four = c.four;
    game.fielding.intercept_tick = c.intercept;
    // An intercept at tick 30 comes before tick 38, so the ball never reaches him, unless it is a
    // four, which runs on past the fielder.
    game.fielding.chosen_object = c.intercept >= 0 ? 7 : 0;
    int choice = 0;
    // choice is compared only when an index comes back.
    EXPECT_EQ(BallPathNearUmpire(&choice), c.index);
    if (c.index >= 0) {
      EXPECT_EQ(choice, c.choice);
    }
  }
}

TEST_F(Umpires, EachBallTheyStandInPlaceAndSignalANoBallOnceOnTheTwelfthTick) {
  GameObject& game = *theGAME();
  for (const int left : {0, 1}) {
    SCOPED_TRACE(left);
    team_table[0].players[0].left_handed = static_cast<uint8_t>(left);
    UmpireSetup();
    // The square-leg umpire's side follows the striker's hand: x -200 for a right-hander and +200
    // for a left-hander, at z 103.
    EXPECT_FLOAT_EQ(GetCObject(INDEX_UMPIRE_2)->position.x, left ? 200.0f : -200.0f)
        << "on the striker's leg side";
    EXPECT_FLOAT_EQ(GetCObject(INDEX_UMPIRE_2)->position.z, 103.0f);
    EXPECT_FLOAT_EQ(GetCObject(INDEX_UMPIRE_1)->position.z, -142.0f);
    // The skinned draw stands a player at his pose's root: a world move on
    // top of it would draw him twice as far out, out of the bowler's view.
    for (const int umpire : {INDEX_UMPIRE_1, INDEX_UMPIRE_2}) {
      const D3DXMATRIX& world = GetCObject(umpire)->world;
      EXPECT_EQ(world.m[3][0], 0.0f);
      EXPECT_EQ(world.m[3][2], 0.0f);
    }
    // After setup there is no near tick and no signal running, both marked -1.
    EXPECT_EQ(game.umpire.path_near_index, -1);
    EXPECT_EQ(game.umpire.signal_end_tick, -1);
  }
  // A delivery that ended before its no ball was signalled leaves no count behind.
  game.bowler.full_power = 1;
  // Six ticks of a full-power delivery are left unfinished before UmpireSetup. From tick 12 on,
  // the signal must be set and stay set, never earlier, so setup must have cleared the old count.
  for (int tick = 0; tick < 6; ++tick) UpdateUmpire();
  UmpireSetup();
  for (int tick = 1; tick <= 20; ++tick) {
    UpdateUmpire();
    EXPECT_EQ(game.umpire.no_ball_signal, tick >= 12 ? 1 : 0) << "tick " << tick;
  }
  // Put back for the tests that follow.
  game.bowler.full_power = 0;
}

} // namespace

namespace {

TEST_F(Umpires, ASignalFadesTheRunRadarOutOnceAndBlocksASecondSignalUntilItEnds) {
  GameObject& game = *theGAME();
  UmpireSetup();
  // The HUD and running state are not reset by the fixture, so the test sets them itself.
  game.hud.fielder_map_step = 10;
  game.hud.fielder_map_alpha = 64;
  game.running.fielding_view = 1;
  // A first signal turns the fielder map's step to -5 to fade it, leaves its alpha where it was,
  // marks the umpire as signalling and closes the fielding view.
  UmpireSignal(662, 50, INDEX_UMPIRE_1); // four
  drain_tick_events(&game);
  EXPECT_EQ(game.hud.fielder_map_step, -5);
  EXPECT_EQ(game.hud.fielder_map_alpha, 64) << "the map fades from where it stands";
  EXPECT_EQ(game.umpire.signalling, 1);
  EXPECT_EQ(game.running.fielding_view, 0);
  // While the first signal runs, another changes nothing of the HUD.
  game.hud.fielder_map_step = 10;
  // While signalling is still 1, a second signal must leave the map step untouched.
  UmpireSignal(663, 50, INDEX_UMPIRE_1);
  drain_tick_events(&game);
  EXPECT_EQ(game.hud.fielder_map_step, 10);
}

} // namespace
