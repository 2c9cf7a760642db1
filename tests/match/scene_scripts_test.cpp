// The match scene scripts driven tick by tick with the skip button given:
// their timelines, skip rules and endings, the replays they ask for, the
// pavilion frame and the walk-off motions, over engine tables whose motions
// are short stand-in captures.
#include "app/game_object.h"
#include "engine/engine.h"
#include "match/flow/scenes.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "tests/support/engine_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The three inputs the tests feed the scenes: NONE leaves both fields zero, PRESS sets both, and
// HOLD sets only the second. The milestone, walk-out and walk-off tests show that HOLD alone is
// enough to end those scenes.
constexpr SceneInput NONE{0, 0};
constexpr SceneInput PRESS{1, 1};
constexpr SceneInput HOLD{0, 1};

// Every motion the scripts start, as 60-frame captures that stand still.
constexpr int MOTIONS[] = {100, 101, 102, 105, 107, 108, 125, 128, 200, 201, 202, 203, 205, 208,
                           209, 210, 211, 213, 214, 261, 262, 268, 269, 270, 271, 404, 405, 413,
                           414, 431, 432, 434, 435, 436, 437, 438, 650, 655, 656, 661, 666};

// SetUp copies the whole game object and the ground, gives every scripted motion a capture, idles
// all scenes and seeds the random generator. TearDown idles the scenes again and puts the copy
// back, keeping the current engine member. Every test therefore starts with no scene half-way
// through and leaves no state for the next one.
class SceneScripts : public ::testing::Test {
protected:
  // Each id in MOTIONS becomes a skeletal capture of 60 frames. This lets any scene start any
  // motion the scripts name.
  void fill_motions() {
    for (const int id : MOTIONS) {
      CMotion* const m = GetCMotion(id);
      m->type = MOTION_SKELETAL;
      m->skel = skeletal_data_alloc(60);
      // 60 frames of 24 rotations each. (0,0,0,1) is the identity quaternion in D3DX's x,y,z,w
      // order, so no frame turns anything and every frame looks the same.
      for (int i = 0; i < 60 * 24; ++i) m->skel->rotations[i] = D3DXQUATERNION(0, 0, 0, 1);
    }
  }

  // Every scene idle, and the words the scenes read at their defaults.
  static void clean() {
    GameObject* const game = theGAME();
    scenes_headless = 1; // ends whatever a test left half-way
    // While headless, each step function returns 1 on its first call, as the headless test checks.
    // One call each is therefore enough to leave every scene idle, whatever step a test stopped it
    // at.
    cutscene_third_umpire_step(game, NONE);
    cutscene_dismissal_step(game, NONE);
    cutscene_innings_start_step(game, 50.0f, NONE);
    cutscene_walk_off_step(game, NONE);
    cutscene_milestone_step(game, 8, NONE);
    // Scenes are shown again for the test itself. A test that wants the headless path sets it
    // after SetUp.
    scenes_headless = 0;
    game->in_play.dismissal_scene_kind = 0;
    game->in_play.dismissal_scene_param = 0;
    game->in_play.run_out_result = 0;
    game->in_play.ball_holder = -1;
    game->umpire.lbw_decision = 0;
    game->ball.events = 0;
    game->hud.mode = 0;
    game->match_display.match_state = 0;
    game->match_display.ends_swapped = 0;
    game->fielding.chosen_object = 0;
    ball_who_out = 1;
    // The pavilion test reads the scripted point of ground 0. The real ground is saved in m_ground
    // and put back in TearDown.
    g.ground = 0;
    // The third-umpire run-out test checks the level-of-detail overrides of both batsmen. An
    // override left by an earlier scene would change what it reads.
    clear_lod_overrides();
    // Begin arms a restart that only the next scene called takes, as
    // BeginRestartsOnlyTheNextSceneCalled shows. The first scene a test calls therefore starts
    // from its first step.
    cutscene_begin();
  }

  void SetUp() override {
    // A full copy is kept so TearDown can undo every word a test or scene changed, not only the
    // ones clean resets.
    m_saved = std::make_unique<GameObject>(*theGAME());
    m_ground = g.ground;
    // The captures must exist before clean runs the scenes, because a scene may start a motion by
    // id.
    fill_motions();
    clean();
    // A fixed seed makes the random walk-off frames and mirroring the same on every run.
    crt_srand(7);
  }
  void TearDown() override {
    clean();
    // The tables stay the fixture's own; everything else as the test found it.
    const Engine engine = theGAME()->engine;
    *theGAME() = *m_saved;
    // The engine member is taken from the current object and written back after the whole-object
    // restore. The restore therefore replaces everything but it.
    theGAME()->engine = engine;
    g.ground = m_ground;
  }
  // The motion id a scene last set on the object. 0 means none, which is why the umpire test
  // zeroes it before each case.
  static int scene_motion(const int object) { return GetCObject(object)->scene_motion; }
  static const ac* controller(const int object) { return GetCObject(object)->ac; }

  // Declared first, so it is built before the saved copy and destroyed after it.
  test_support::EngineTables m_tables;
  std::unique_ptr<GameObject> m_saved;
  // Restored in TearDown because clean forces g.ground to 0.
  int16_t m_ground = 0;
};

// Calls a scene until it ends or the limit: the calls made, and how many returned 1.
template <typename Call> std::pair<int, int> run_until_end(Call call, const int limit) {
  int ends = 0, calls = 0;
  while (calls < limit && ends == 0) {
    ++calls;
    ends += call();
  }
  return {calls, ends};
}

// Run-out result 0 shows verdict 32 on the picture-in-picture word, and results 1 and 2 show 31.
// The scene ends on its 161st call.
TEST_F(SceneScripts, TheThirdUmpireShowsHisDecisionOnThePictureAndEndsOnStep160) {
  struct Case {
    int run_out_result;
    int verdict;
  };
  for (const Case c : {Case{0, 32}, Case{1, 31}, Case{2, 31}}) {
    SCOPED_TRACE(c.run_out_result);
    cutscene_begin();
    GameObject* const game = theGAME();
    game->in_play.run_out_result = c.run_out_result;
    // Cleared so that the zero expected before step 90 comes from the scene and not from an
    // earlier case.
    game->umpire.thirdUmpirePIP = 0;
    std::vector<int> pip;
    int ends = 0, end_call = 0;
    for (int call = 1; call <= 200 && ends == 0; ++call) {
      const int r = cutscene_third_umpire_step(game, NONE);
      ends += r;
      if (r) end_call = call;
      // pip[k] holds the word after call k+1. With the end on call THIRD_UMPIRE_END + 1, the
      // vector has exactly that many entries.
      pip.push_back(game->umpire.thirdUmpirePIP);
      if (call == 1) {
        EXPECT_EQ(scene_motion(INDEX_UMPIRE_1), 661); // signals for the third umpire
        EXPECT_EQ(game->umpire.third_umpire_word, 1);
      }
      if (call == 81) {
        EXPECT_EQ(cutscene_state(), 1); // the replay of the wicket is on
      }
      if (call == 82) {
        EXPECT_EQ(cutscene_state(), 0);
        EXPECT_EQ(scene_motion(INDEX_UMPIRE_1), 203); // placed for the decision
      }
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(end_call, THIRD_UMPIRE_END + 1);
    // 161 entries means the end came on call 161, matching THIRD_UMPIRE_END + 1 when the scene
    // ends on step 160.
    ASSERT_EQ(pip.size(), 161u);
    EXPECT_EQ(pip[89], 0);  // step 89
    // The word goes 0 up to index 89, then 30 from 90 to 119, then the verdict from 120 to 159. It
    // becomes -1 on the ending call at 160.
    EXPECT_EQ(pip[90], 30); // step 90: decision awaited
    EXPECT_EQ(pip[119], 30);
    EXPECT_EQ(pip[120], c.verdict);
    EXPECT_EQ(pip[159], c.verdict);
    EXPECT_EQ(pip[160], -1);
    EXPECT_EQ(game->umpire.third_umpire_word, -1);
    // The fielders celebrate a run out only.
    const int fielder = scene_motion(INDEX_FIELDER_FIRST);
    EXPECT_EQ(fielder == 270 || fielder == 271, c.run_out_result != 0) << fielder;
    EXPECT_EQ(cutscene_step(SCENE_THIRD_UMPIRE), 0);
  }
}

TEST_F(SceneScripts, ASkipBeforeTheThirdUmpiresReplayJumpsToItAndLaterSkipsDoNothing) {
  GameObject* const game = theGAME();
  for (int call = 0; call < 10; ++call) cutscene_third_umpire_step(game, NONE);
  // A skip early in the scene does not end it. It jumps to the replay request at step 81 and turns
  // the replay state on.
  EXPECT_EQ(cutscene_third_umpire_step(game, PRESS), 0);
  EXPECT_EQ(cutscene_step(SCENE_THIRD_UMPIRE), 81);
  EXPECT_EQ(cutscene_state(), 1);
  cutscene_third_umpire_step(game, NONE);
  // One plain call moved the step to 82. This press then only advances it by the usual one, to 83,
  // so skips after the replay do nothing.
  EXPECT_EQ(cutscene_third_umpire_step(game, PRESS), 0);
  EXPECT_EQ(cutscene_step(SCENE_THIRD_UMPIRE), 83);
}

TEST_F(SceneScripts, DismissalEntriesAndSkipsByKind) {
  struct Case {
    const char* name;
    int kind;
    int lbw_out;
    // Calls are counted from 1, so 0 never matches any call.
    int press_on_call; // 0: never
    int end_call;      // the call that returns 1
  };
  const Case cases[] = {
      {"run-out appeal turned down: ends after the not-out signal", 4, 0, 0, 51},
      {"LBW not given: ends after the bowler's reaction", 6, 0, 0, 94},
      {"a turned-down appeal skipped ends at once", 4, 0, 3, 3},
      {"an LBW not given skipped ends at once", 6, 0, 20, 20},
      {"a bowled dismissal: a second skip after the replay ends it", 0, 0, 5, 6},
  };
  GameObject* const game = theGAME();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cutscene_begin();
    game->in_play.dismissal_scene_kind = c.kind;
    // LBW cases get parameter 24 and the others 5.
    game->in_play.dismissal_scene_param = c.kind == 6 ? 24 : 5;
    game->umpire.lbw_decision = c.lbw_out;
    int call = 0;
    const auto [calls, ends] = run_until_end(
        [&] {
          ++call;
          // The bowled case presses twice: early, and once more on the next call.
          const bool press =
              c.press_on_call != 0 && (call == c.press_on_call || (c.kind == 0 && call == c.end_call));
          const int r = cutscene_dismissal_step(game, press ? PRESS : NONE);
          if (c.kind == 0 && call == c.press_on_call) {
            // Skipped straight to the replay request, not to the end.
            EXPECT_EQ(r, 0);
            // The first press on a bowled dismissal lands just past DISMISSAL_REPLAY with the
            // replay state on. Only the next press ends the scene.
            EXPECT_EQ(cutscene_step(SCENE_DISMISSAL), DISMISSAL_REPLAY + 1);
            EXPECT_EQ(cutscene_state(), 1);
          }
          return r;
        },
        1000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(calls, c.end_call);
    // Once ended, the scene is idle again and the replay state is off, so the next case's begin
    // starts clean.
    EXPECT_EQ(cutscene_step(SCENE_DISMISSAL), 0);
    EXPECT_EQ(cutscene_state(), 0);
  }
}

TEST_F(SceneScripts, TheUmpireWhoGivesADecisionAndHisSignal) {
  struct Case {
    int kind;
    int lbw_out;
    uint32_t events;
    int umpire;
    int motion;
  };
  const Case cases[] = {
      {3, 0, 0, INDEX_UMPIRE_1, 656},
      {3, 0, BALL_EVENT_NEAR_1, INDEX_UMPIRE_2, 656}, // the striker's end was broken
      {4, 0, 0, INDEX_UMPIRE_1, 666},
      {5, 0, 0, INDEX_UMPIRE_2, 656},
      {6, 1, 0, INDEX_UMPIRE_1, 656},
      {6, 0, 0, INDEX_UMPIRE_1, 666},
  };
  GameObject* const game = theGAME();
  for (const Case& c : cases) {
    // Builds the trace key as kind*100 + events*10 + lbw. For example, kind 6 with no events and
    // LBW given is 601.
    SCOPED_TRACE(c.kind * 100 + static_cast<int>(c.events) * 10 + c.lbw_out);
    // Both umpires are zeroed so that the check on the other umpire sees only what this case's
    // first step set.
    GetCObject(INDEX_UMPIRE_1)->scene_motion = GetCObject(INDEX_UMPIRE_2)->scene_motion = 0;
    cutscene_begin();
    game->in_play.dismissal_scene_kind = c.kind;
    game->umpire.lbw_decision = c.lbw_out;
    game->ball.events = c.events;
    cutscene_dismissal_step(game, NONE);
    EXPECT_EQ(scene_motion(c.umpire), c.motion);
    EXPECT_EQ(scene_motion(c.umpire == INDEX_UMPIRE_1 ? INDEX_UMPIRE_2 : INDEX_UMPIRE_1), 0);
    // The head shake is shown from its tenth frame.
    EXPECT_EQ(controller(c.umpire)->frame, c.motion == 666 ? 10 : 0);
    // Skips the scene to its end so the next case starts idle. A first press may only jump to the
    // replay request, as for a bowled dismissal, so a second press is made while the step is not
    // yet 0.
    cutscene_dismissal_step(game, PRESS);
    if (cutscene_step(SCENE_DISMISSAL) != 0) cutscene_dismissal_step(game, PRESS);
  }
}

TEST_F(SceneScripts, AThirdUmpireRunOutStartsWithTheDismissalCardAndTheWalkOff) {
  GameObject* const game = theGAME();
  // Kind 7 opens at step 145, past the replay that sits between steps 143 and 144. It starts with
  // the dismissal card (hud mode 1) and the walk-off.
  game->in_play.dismissal_scene_kind = 7;
  ball_who_out = 2; // the non-striker was run out
  EXPECT_EQ(cutscene_dismissal_step(game, NONE), 0);
  EXPECT_EQ(cutscene_step(SCENE_DISMISSAL), 145);
  EXPECT_EQ(game->hud.mode, 1);
  // With ball_who_out 2, batsman 2 is the one who walks. He gets override 0 while batsman 1 keeps
  // -1.
  EXPECT_EQ(get_lod_override(INDEX_BATSMAN_2), 0); // full detail for the walker
  EXPECT_EQ(get_lod_override(INDEX_BATSMAN_1), -1);
  const ac* const walker = controller(INDEX_BATSMAN_2);
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(walker->first, nullptr);
  EXPECT_EQ(walker->first->motion, GetCMotion(434));
  // Bit 128 is the flag the walk-off test compares across all items of one walk.
  EXPECT_EQ(walker->first->flags & 128u, 128u);
  int items = 0;
  for (const AnimItem* i = walker->first; i != nullptr; i = i->next) ++items;
  // Eleven animation items here, against the eight a plain walk-off queues.
  EXPECT_EQ(items, 11);
  EXPECT_EQ(cutscene_dismissal_step(game, PRESS), 1); // past the replay: the skip ends it
}

TEST_F(SceneScripts, TheReplayEachDismissalAsksFor) {
  struct Case {
    const char* name;
    DismissalReplayFacts facts;
    int count;
    float start0, end0, speed0;
    int hold0;
    float lens1; // the second event's lens, or the first's when there is one event
    int object0, follow0;
    float camera_z1; // the last event's camera z
  };
  const D3DXVECTOR4 off_side(50.0f, 0.0f, 40.0f, 1.0f), leg_side(-50.0f, 0.0f, 40.0f, 1.0f);
  const Case cases[] = {
      {"bowled, wide view", {0, 100, 12, 0, {}, 0, 1, 0}, 2, 25, 122, 0.3f, 0, 2412, 0, 0, -133.535f},
      {"bowled, stump camera", {0, 100, 12, 0, {}, 0, 3, 0}, 2, 25, 122, 0.3f, 0, 652, 0, 0, 117},
      {"caught by a fielder", {1, 100, 0, 30, off_side, 9, 0, 0}, 1, 90, 155, 0.7f, 0, 1812, 9, 0, -216.57f},
      {"caught by the keeper",
       {2, 100, 0, 0, {}, 0, 0, 0},
       1,
       85,
       140,
       0.7f,
       0,
       2312,
       INDEX_BALL,
       1,
       -216.57f},
      {"caught by the keeper early in the recording",
       {2, 10, 0, 0, {}, 0, 0, 0},
       1,
       0,
       50,
       0.7f,
       0,
       2312,
       INDEX_BALL,
       1,
       -216.57f},
      {"run out at the near end", {3, 100, 12, 0, {}, 0, 2, 0}, 2, 97, 117, 1.0f, 20, 3292, 0, 0, 99.465f},
      {"run out at the far end", {3, 100, 12, 0, {}, 0, 2, 1}, 2, 97, 117, 1.0f, 20, 3292, 0, 0, -99.465f},
      {"stumped", {5, 100, 40, 0, {}, 0, 0, 0}, 2, 95, 115, 1.0f, 20, 2412, 0, 0, 223.282f},
      {"LBW", {6, 100, 0, 0, {}, 0, 0, 0}, 2, 25, 45, 0.3f, 0, 3692, 0, 0, -401.214f},
      {"run-out appeal turned down", {4, 100, 0, 0, {}, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"run out on the third umpire's word", {7, 100, 0, 0, {}, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneReplayEvent e[2] = {};
    // Fills at most two events and returns how many it wrote.
    const int n = dismissal_replay_events(c.facts, e);
    ASSERT_EQ(n, c.count);
    // Kinds 4 and 7 ask for no replay, so their rows carry zeros that are never compared.
    if (n == 0) continue;
    EXPECT_FLOAT_EQ(e[0].start, c.start0);
    EXPECT_FLOAT_EQ(e[0].end, c.end0);
    EXPECT_FLOAT_EQ(e[0].speed, c.speed0);
    EXPECT_EQ(e[0].hold, c.hold0);
    // Index n-1 is the last event: the second when there are two, the only one otherwise.
    EXPECT_FLOAT_EQ(e[n - 1].lens, c.lens1);
    EXPECT_EQ(e[0].object, c.object0);
    EXPECT_EQ(e[0].follow, c.follow0);
    EXPECT_FLOAT_EQ(e[n - 1].camera.z, c.camera_z1);
  }
  // The catch is watched from the side away from it.
  DismissalReplayFacts catch_facts{1, 100, 0, 30, leg_side, 9, 0, 0};
  SceneReplayEvent e[2] = {};
  dismissal_replay_events(catch_facts, e);
  EXPECT_FLOAT_EQ(e[0].camera.x, 71.084f);
  EXPECT_FLOAT_EQ(e[0].look_at.x, -50.0f);
  EXPECT_FLOAT_EQ(e[0].look_at.y, 8.5f);
  catch_facts.catch_point = off_side;
  dismissal_replay_events(catch_facts, e);
  EXPECT_FLOAT_EQ(e[0].camera.x, -71.084f);
}

TEST_F(SceneScripts, TheThirdUmpiresReplayRunsTheWicketTwiceThenSlowlyFromTheChosenView) {
  for (const int far : {0, 1}) {
    SceneReplayEvent e[3] = {};
    // Three events are always returned. Each runs from 190 or 195 up to the frame given as 200.
    ASSERT_EQ(third_umpire_replay_events(200, 2, far, e), 3);
    // The far end mirrors every z through the centre. The same magnitudes are expected with the
    // sign flipped.
    const float s = far ? -1.0f : 1.0f;
    // The wicket plays once at normal speed, then again from 195 at 0.1, then from 190 at 0.1
    // through the 3292 lens. That lens and the 99.465 camera z match the near-end run-out replay.
    const float expected[3][4] = {{190, 200, 1.0f, 2332}, {195, 200, 0.1f, 2332}, {190, 200, 0.1f, 3292}};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 10 * far);
      EXPECT_FLOAT_EQ(e[i].start, expected[i][0]);
      EXPECT_FLOAT_EQ(e[i].end, expected[i][1]);
      EXPECT_FLOAT_EQ(e[i].speed, expected[i][2]);
      EXPECT_FLOAT_EQ(e[i].lens, expected[i][3]);
      EXPECT_EQ(e[i].follow, 0);
    }
    EXPECT_FLOAT_EQ(e[0].camera.z, 107.304f * s);
    EXPECT_FLOAT_EQ(e[0].look_at.z, 107.355f * s);
    EXPECT_FLOAT_EQ(e[2].camera.z, 99.465f * s);
  }
}

TEST_F(SceneScripts, ThePavilionFrameTurnsTheLocalAxisOntoThePavilion) {
  // Ground 0 at its normal ends: the pavilion at (-423.8, -710).
  EXPECT_NEAR(pavilion_angle(get_scripted_point(0), -700.0f), -0.538138f, 1e-5f);
  // The angles for q -700 and q +700 differ by pi, since 2.603455 + 0.538138 = 3.141593. Flipping
  // the sign of q turns the axis half around.
  EXPECT_NEAR(pavilion_angle(get_scripted_point(0), 700.0f), 2.603455f, 1e-5f);
  // The rule is checked over a sample of grounds, both end orders and both axis directions.
  for (const int swapped : {0, 1})
    for (const int ground : {0, 3, 4, 11, 21}) {
      theGAME()->match_display.ends_swapped = swapped;
      const D3DXVECTOR4 p = get_scripted_point(ground);
      for (const float q : {-700.0f, 700.0f}) {
        SCOPED_TRACE(ground * 10 + swapped + (q > 0 ? 100 : 0));
        const float a = pavilion_angle(p, q);
        // The angle stays within one half-turn either way.
        EXPECT_LE(std::fabs(a), 3.1415927f);
        // Turning the point (0, q) by the angle must point it at the pavilion. Since |q| is 700,
        // dividing by 700 gives the unit direction, which is compared with p's unit direction in x
        // and z.
        const D3DXVECTOR4 t = pavilion_turn(0.0f, q, a);
        const float length = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_NEAR(t.x / 700.0f, p.x / length, 1e-4f);
        EXPECT_NEAR(t.z / 700.0f, p.z / length, 1e-4f);
      }
    }
  // Swapped ends use the stored point; otherwise it is mirrored through the centre.
  theGAME()->match_display.ends_swapped = 1;
  EXPECT_FLOAT_EQ(get_scripted_point(0).x, 423.8f);
  theGAME()->match_display.ends_swapped = 0;
  EXPECT_FLOAT_EQ(get_scripted_point(0).x, -423.8f);
}

TEST_F(SceneScripts, AWalkOffStartsWalkingOrWalksOnByWhoWalksAndFromWhere) {
  struct Case {
    int object;
    bool from_point;
    int first, loop;
    int frame; // -1: any of 0..19
  };
  const Case cases[] = {
      {INDEX_BATSMAN_1, false, 431, 434, 5},          {INDEX_BATSMAN_1, true, 435, 435, 5},
      {INDEX_BATSMAN_2, false, 431, 434, 0},          {INDEX_BATSMAN_2, true, 434, 434, 0},
      {INDEX_FIELDER_FIRST + 3, false, 431, 434, -1}, {INDEX_UMPIRE_2, true, 434, 434, -1},
  };
  // The target lies straight along +z from the start, which is why the yaw checked below is -90.
  const D3DXVECTOR4 start(100.0f, 0.0f, 0.0f, 1.0f), target(100.0f, 0.0f, 500.0f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object * 10 + c.from_point);
    // Without a start point the walker sets off from where he stands. The first and loop motions
    // then differ for batsman 1 and batsman 2.
    cutscene_walk_off_player(c.object, c.from_point ? &start : nullptr, &target);
    const ac* const walker = controller(c.object);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(walker->first, nullptr);
    EXPECT_EQ(walker->first->motion, GetCMotion(c.first));
    int items = 0;
    const AnimItem* last = nullptr;
    // Counts the items and keeps the last one, so the loop motion is the one the walk ends on.
    for (const AnimItem* i = walker->first; i != nullptr; i = i->next, ++items) last = i;
    EXPECT_EQ(items, 8);
    EXPECT_EQ(last->motion, GetCMotion(c.loop));
    // Every item mirrored alike, by one coin.
    EXPECT_EQ(last->flags & 128u, walker->first->flags & 128u);
    // Batsman 1 starts at frame 5 and batsman 2 at 0. Fielders and umpires draw a frame from 0 to
    // 19, which the fixed seed makes repeatable.
    if (c.frame >= 0)
      EXPECT_EQ(walker->frame, c.frame);
    else
      EXPECT_TRUE(walker->frame >= 0 && walker->frame < 20) << walker->frame;
    if (c.from_point) {
      EXPECT_NEAR(walker->first->yaw, -90.0f, 1e-3f); // straight up the z axis
    }
  }
}

TEST_F(SceneScripts, AMilestoneEndsOnceAndAFiftyIsShorterThanAHundred) {
  GameObject* const game = theGAME();
  // A fifty (phase 8) ends on call 106 and a hundred (phase 9) on call MILESTONE_END + 1.
  for (const auto& [phase, end_call] : {std::pair{8, 106}, std::pair{9, MILESTONE_END + 1}}) {
    SCOPED_TRACE(phase);
    cutscene_begin();
    const auto [calls, ends] = run_until_end([&] { return cutscene_milestone_step(game, phase, NONE); }, 400);
    EXPECT_EQ(calls, end_call);
    EXPECT_EQ(ends, 1);
    // The batsman's motion is 438 for a hundred and 437 for a fifty.
    EXPECT_EQ(scene_motion(INDEX_BATSMAN_1), phase == 9 ? 438 : 437);
    // Idle again: the next call starts the scene from its first step.
    EXPECT_EQ(cutscene_milestone_step(game, phase, NONE), 0);
    EXPECT_EQ(cutscene_step(SCENE_MILESTONE), 1);
  }
  // Holding the skip ends it on the call.
  EXPECT_EQ(cutscene_milestone_step(game, 9, HOLD), 1);
}

TEST_F(SceneScripts, BeginRestartsOnlyTheNextSceneCalled) {
  GameObject* const game = theGAME();
  // After 20 calls the milestone is at step 20, and after 5 calls the walk-off is mid-scene.
  for (int i = 0; i < 20; ++i) cutscene_milestone_step(game, 9, NONE);
  for (int i = 0; i < 5; ++i) cutscene_walk_off_step(game, NONE);
  ASSERT_EQ(cutscene_step(SCENE_MILESTONE), 20);
  cutscene_begin();
  cutscene_milestone_step(game, 9, NONE);
  EXPECT_EQ(cutscene_step(SCENE_MILESTONE), 1);
  cutscene_walk_off_step(game, NONE);
  // Begin's restart was used up by the milestone call, so the walk-off goes on from 5 to 6 instead
  // of restarting.
  EXPECT_EQ(cutscene_step(SCENE_WALK_OFF), 6); // the flag was taken by the milestone
  // A scene left during its replay: the next start clears the replay-shown word.
  game->in_play.dismissal_scene_kind = 0;
  cutscene_begin();
  // A press on the first step of a bowled dismissal jumps to its replay request, leaving the
  // replay state on.
  cutscene_dismissal_step(game, PRESS);
  ASSERT_EQ(cutscene_state(), 1);
  cutscene_begin();
  cutscene_third_umpire_step(game, NONE);
  EXPECT_EQ(cutscene_state(), 0);
  // The walk-off ignores the skip on its first step only.
  cutscene_begin();
  // The first call ignores the held skip. The second call ends the scene.
  EXPECT_EQ(cutscene_walk_off_step(game, HOLD), 0);
  EXPECT_EQ(cutscene_walk_off_step(game, HOLD), 1);
}

TEST_F(SceneScripts, TheWalkOutWaitsWhileTheMatchIsFrozenButNeverForGood) {
  GameObject* const game = theGAME();
  // Match state 13 holds the walk-out at step 0. A hundred calls must neither advance it nor end
  // it.
  game->match_display.match_state = 13;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(cutscene_innings_start_step(game, 50.0f, NONE), 0);
  EXPECT_EQ(cutscene_step(SCENE_INNINGS_START), 0);
  // The skip still ends it.
  EXPECT_EQ(cutscene_innings_start_step(game, 50.0f, HOLD), 1);
  // Ending by skip also sets hud mode 1, as the kind 7 dismissal does on entry.
  EXPECT_EQ(game->hud.mode, 1);
  // Left frozen, it goes on after a bounded wait.
  cutscene_begin();
  int calls = 0;
  // Leaving step 0 within 1000 calls shows that the frozen wait is bounded.
  while (cutscene_step(SCENE_INNINGS_START) == 0 && calls < 1000) {
    cutscene_innings_start_step(game, 50.0f, NONE);
    ++calls;
  }
  EXPECT_LT(calls, 1000);
  EXPECT_EQ(scene_motion(INDEX_UMPIRE_1), 125); // the umpires walk out
  game->match_display.match_state = 0;
  // Once unfrozen, the rest takes exactly INNINGS_START_END calls.
  const auto [rest, ends] =
      run_until_end([&] { return cutscene_innings_start_step(game, 50.0f, NONE); }, 2000);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(rest, INNINGS_START_END);
}

TEST_F(SceneScripts, AHeadlessWorldEndsEverySceneAtOnceWithoutRandomDraws) {
  GameObject* const game = theGAME();
  scenes_headless = 1;
  game->in_play.dismissal_scene_kind = 0;
  // The generator state is compared after every scene ends. Headless scenes must draw no random
  // numbers, so later draws in the match stay the same.
  const uint32_t random = crt_rand_state();
  EXPECT_EQ(cutscene_third_umpire_step(game, NONE), 1);
  EXPECT_EQ(cutscene_dismissal_step(game, NONE), 1);
  EXPECT_EQ(cutscene_innings_start_step(game, 50.0f, NONE), 1);
  EXPECT_EQ(cutscene_walk_off_step(game, NONE), 1);
  EXPECT_EQ(cutscene_milestone_step(game, 9, NONE), 1);
  EXPECT_EQ(crt_rand_state(), random);
  // Headless scenes start no motions.
  EXPECT_EQ(scene_motion(INDEX_BATSMAN_1), 0);
}

} // namespace
