// Bat-ball contact: the ball leaves by the played stroke's aim entry for the
// timing grade (direction, elevation, power), mirrored for a left-hander; an
// edge flies by the played stroke's edge factor and the ball's speed; a
// bat-pad takes the bat-pad record; the super-batsman bonus speeds every hit.
// The striker and ball are those of a headless delivery world, with aim
// entries fixed by the test so the expected velocity is worked by hand.
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BatContact : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 3)) << "the data set is incomplete";
    m_kept_cover = shot_attributes[SHOT_COVER];
    m_kept_batpad = shot_attributes[SHOT_RECORD_BATPAD];
    m_world.set_bowler(STYLE_RIGHT_ARM_FAST, 0);
    m_striker = &theGAME()->batsmen[0];
    m_striker->card = striker;
    m_kept_hand = card_player(*striker)->left_handed;
    card_player(*striker)->left_handed = 0;
  }
  void TearDown() override {
    shot_attributes[SHOT_COVER] = m_kept_cover;
    shot_attributes[SHOT_RECORD_BATPAD] = m_kept_batpad;
    if (striker != nullptr) card_player(*striker)->left_handed = m_kept_hand;
    batting.shot_speed_bonus = 0.0f;
    m_world.close();
  }

  // Every timing grade of both tables of the record gets this aim, spread 0.
  static void fix_aim(const int shot, const float direction, const float frame, const float power) {
    for (auto& table : shot_attributes[shot].aim)
      for (ShotAim& a : table) a = ShotAim{12, frame, direction, 0.0f, power, 0.0f};
  }

  // The ball comes on at `speed` physics units along +z, meets the bat, and leaves.
  D3DXVECTOR4 play(const int shot, const int outcome, const int timing, const float speed) {
    BallState& ball = theGAME()->ball;
    const D3DXVECTOR4 pos(0.0f, 0.03f, 0.95f, 1.0f);
    const D3DXVECTOR4 vel(0.0f, 0.0f, speed, 0.0f);
    ball_set_position(&ball, &pos);
    ball_set_velocity(&ball, &vel);
    ball_set_state(&ball, BALL_ON_BAT);
    m_striker->shot_id = shot;
    m_striker->outcome = outcome;
    m_striker->timing = timing;
    m_striker->lofted = 0;
    m_striker->bat_point = D3DXVECTOR4(0.0f, 3.0f, 94.0f, 1.0f);
    bat_ball_contact(theGAME(), m_striker);
    EXPECT_EQ(ball.state, BALL_FREE);
    EXPECT_EQ(m_striker->state, BAT_BALL_GONE);
    return ball.vel;
  }

  delivery::World m_world;
  BatsmanState* m_striker = nullptr;
  ShotAttributes m_kept_cover{}, m_kept_batpad{};
  uint8_t m_kept_hand = 0;
};

float ground_speed(const D3DXVECTOR4& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST_F(BatContact, TheAimEntryGivesDirectionElevationAndPowerMirroredForALeftHander) {
  const struct {
    const char* what;
    float direction, frame, power;
    int left_handed;
    float vx, vy, vz; // physics units: 0.275 x power, split by direction and elevation
  } cases[] = {
      {"square on the off side, level", 1024, 2048, 20, 0, 5.5f, 0.0f, 0.0f},
      {"the same for a left-hander goes the other way", 1024, 2048, 20, 1, -5.5f, 0.0f, 0.0f},
      {"straight back past the bowler", 2048, 2048, 20, 0, 0.0f, 0.0f, -5.5f},
      {"towards the keeper", 0, 2048, 10, 0, 0.0f, 0.0f, 2.75f},
      {"straight back, lofted at 45 degrees", 2048, 1024, 20, 0, 0.0f, 3.889f, -3.889f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    card_player(*striker)->left_handed = static_cast<uint8_t>(c.left_handed);
    fix_aim(SHOT_COVER, c.direction, c.frame, c.power);
    const D3DXVECTOR4 v = play(SHOT_COVER, SHOT_CLEAN, 2, 6.0f);
    // 3.14 stands for pi in the turn to radians, so allow a hair.
    EXPECT_NEAR(v.x, c.vx, 0.01f);
    EXPECT_NEAR(v.y, c.vy, 0.01f);
    EXPECT_NEAR(v.z, c.vz, 0.01f);
  }
}

TEST_F(BatContact, AnEdgeFliesByThePlayedStrokesFactorAndTheBallsSpeed) {
  const struct {
    int shot;
    float ball_speed;
    float factor; // edge speed factor + 2.1
  } cases[] = {
      {SHOT_LEAVE, 6.0f, 12.0f}, // the ball's speed counts up to 4.8
      {SHOT_COVER, 6.0f, 3.2f},
      {SHOT_COVER, 3.0f, 3.2f},
      {SHOT_SWEEP, 4.0f, 2.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shot_file_names[c.shot]);
    play(c.shot, SHOT_EDGE, 2, c.ball_speed);
    EXPECT_EQ(m_striker->shot_id, SHOT_RECORD_EDGES);
    EXPECT_FLOAT_EQ(m_striker->hit_speed, c.factor * std::min(c.ball_speed, 4.8f));
    EXPECT_GE(m_striker->timing, 0);
    EXPECT_LE(m_striker->timing, 4);
  }
}

TEST_F(BatContact, ABatPadTakesTheBatPadRecordAlongTheGround) {
  fix_aim(SHOT_RECORD_BATPAD, 700, 2048, 4);
  const D3DXVECTOR4 v = play(SHOT_COVER, SHOT_BAT_PAD, 2, 6.0f);
  EXPECT_EQ(m_striker->shot_id, SHOT_RECORD_BATPAD);
  EXPECT_EQ(m_striker->lofted, 0);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
  EXPECT_NEAR(ground_speed(v), 0.275f * 4.0f, 1e-3f);
  EXPECT_NEAR(std::atan2(v.x, v.z), 700.0f / 4096.0f * 2.0f * 3.14f, 1e-3f);
}

TEST_F(BatContact, TheSuperBatsmanHitsFasterByTheBonus) {
  fix_aim(SHOT_COVER, 2048, 2048, 20);
  const float plain = ground_speed(play(SHOT_COVER, SHOT_CLEAN, 2, 6.0f));
  batting.shot_speed_bonus = 20.0f;
  const float bonus = ground_speed(play(SHOT_COVER, SHOT_CLEAN, 2, 6.0f));
  EXPECT_NEAR(bonus / plain, 47.5f / 27.5f, 1e-4f);
}

} // namespace
