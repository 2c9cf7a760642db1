// The reason the expert gives for an LBW turned down, from the umpire's
// judgement and the projection on to the stumps through the tick's events to
// the sentence said when the ball is dead.
#include "app/game_object.h"
#include "commentary/ball_facts.h"
#include "match/flow/tick.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/umpire.h"
#include "tests/commentary/commentary_test_support.h"

#include <cstring>

using namespace commentary_test;

class LbwReasons : public CommentaryTest {
protected:
  BattingCardEntry m_card{};
  BattingCardEntry* m_kept_card = nullptr;
  uint8_t m_kept_hand = 0;
  int32_t m_kept_game_type = 0;

  void SetUp() override {
    CommentaryTest::SetUp();
    GameObject& game = *theGAME();
    m_card.player_ref = make_player_ref(0, 0);
    m_kept_card = game.batsmen[0].card;
    m_kept_hand = team_table[0].players[0].left_handed;
    game.batsmen[0].card = &m_card;
    m_kept_game_type = game_type;
    game_type = GAME_TYPE_MATCH;
  }
  void TearDown() override {
    team_table[0].players[0].left_handed = m_kept_hand;
    theGAME()->batsmen[0].card = m_kept_card;
    game_type = m_kept_game_type;
    CommentaryTest::TearDown();
  }
  void hand(const int left_handed) {
    team_table[0].players[0].left_handed = static_cast<uint8_t>(left_handed);
  }
  // The ball goes dead: what the director copies for the commentary, then the expert's word.
  std::vector<std::string> expert_after_the_appeal() {
    drain_tick_events(theGAME());
    commentary_ball.lbw_judged = theGAME()->umpire.lbw_judged;
    commentary_ball.umpire_decision = theGAME()->umpire.lbw_decision;
    play_comment_expert_lbw();
    return sentences();
  }
};

namespace {
std::string lbw(const char* first, const char* second) {
  return std::string("\\SOUND\\EXPERT\\LBW\\") + first + ".WAV|\\SOUND\\EXPERT\\LBW\\" + second + ".WAV|";
}

} // namespace

TEST_F(LbwReasons, TheUmpiresJudgementGivesTheReasonSaid) {
  // Each case holds for any umpire's margin w in [1.2, 2.2] (world units). The
  // script: below 1.3 takes the close-call or further-judgement reason, above
  // passes it; then the picks of the two pieces.
  const struct {
    const char* what;
    int left_handed, pitched;
    float pitch_x, contact_x;
    int stroke;
    std::vector<float> script;
    std::string said; // empty: nothing
  } cases[] = {
      {"pitched outside leg", 0, 1, -2.5f, 0.0f, 0, {2.0f, 2.0f, 1.0f, pick_value(0, 3)}, lbw("13", "34")},
      {"left-hander pitched outside his leg",
       1,
       1,
       2.5f,
       0.0f,
       0,
       {2.0f, 2.0f, 1.0f, pick_value(0, 3)},
       lbw("13", "34")},
      {"pitched outside leg, the further judgement",
       0,
       1,
       -2.5f,
       0.0f,
       0,
       {2.0f, 1.0f, pick_value(0, 9)},
       lbw("25", "42")},
      {"full toss on the leg side is close",
       0,
       0,
       0.0f,
       -0.5f,
       0,
       {1.0f, pick_value(0, 10), pick_value(0, 3)},
       lbw("15", "37")},
      {"pitched in line, struck outside leg: close",
       0,
       1,
       0.0f,
       -3.0f,
       0,
       {1.0f, pick_value(0, 10), pick_value(0, 3)},
       lbw("15", "37")},
      {"pitched in line, struck outside off playing a stroke", 0, 1, 0.0f, 3.0f, 1, {2.0f, 2.0f}, ""},
      {"given out: nothing to explain", 0, 1, 0.0f, 0.0f, 0, {}, ""},
  };
  GameObject& game = *theGAME();
  for (int seed = 1; seed <= 3; ++seed) {
    crt_srand(static_cast<unsigned>(seed));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      hand(c.left_handed);
      sound_reset_variables_new_ball();
      s().lbw_decision = 0x01 | 0x02 | 0x08; // a reason of an earlier ball must not be given
      sound_reset_variables_new_ball();
      game.umpire = UmpireState{};
      game.ball.pitched = c.pitched;
      game.batsmen[0].can_meet = c.stroke;
      const D3DXVECTOR4 contact(c.contact_x, 20.0f, 100.0f, 1.0f);
      const D3DXVECTOR4 pitch(c.pitch_x, 0.0f, 60.0f, 1.0f);
      const D3DXVECTOR4 projected(0.0f, 30.0f, 117.0f, 1.0f);
      JudgeLbw(&game, &contact, &projected, &pitch);
      script.assign(c.script.begin(), c.script.end());
      recorder.requests.clear();
      const std::vector<std::string> said = expert_after_the_appeal();
      if (c.said.empty()) {
        EXPECT_TRUE(said.empty()) << said.front();
      } else {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], c.said);
      }
    }
  }
}

TEST_F(LbwReasons, TheSweepPastTheStumpsGivesTheSideMissed) {
  // The projection's swept test: a crossing wide of the stumps or over them
  // gives its side by the striker's hand; a crossing on the stumps gives none.
  const struct {
    const char* what;
    int left_handed;
    float from_x, to_x, y; // across the step, physics units; the crossing is half way
    uint8_t bits;
  } cases[] = {
      {"right-hander, wide of leg", 0, -0.02f, -0.06f, 0.04f, 0x01},
      {"right-hander, wide of off", 0, 0.022f, 0.022f, 0.04f, 0x02},
      {"left-hander, wide of leg", 1, 0.022f, 0.022f, 0.04f, 0x01},
      {"left-hander, wide of off", 1, -0.02f, -0.06f, 0.04f, 0x02},
      {"over the top", 0, 0.0f, 0.0f, 0.095f, 0x08},
      {"middle stump", 0, 0.0f, 0.0f, 0.04f, 0},
      {"outer edge of the leg stump", 0, -0.012f, -0.012f, 0.04f, 0},
      {"left-hander, outer edge of the off stump", 1, 0.012f, 0.012f, 0.04f, 0},
  };
  GameObject& game = *theGAME();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hand(c.left_handed);
    sound_reset_variables_new_ball();
    BallState ball{};
    init_stumps_box(&ball);
    ball.pos = D3DXVECTOR4(c.from_x, c.y, 1.16f, 1.0f);
    const D3DXVECTOR4 next(c.to_x, c.y, 1.18f, 1.0f);
    D3DXVECTOR4 crossing;
    const uint32_t hit = ball_stumps_sweep_test(&ball, &next, ball.stumps_box, 117.0f, &crossing);
    drain_tick_events(&game);
    EXPECT_EQ(s().lbw_decision, c.bits);
    EXPECT_EQ(hit != 0, c.bits == 0);
  }
}
