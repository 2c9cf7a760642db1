/*
 * Drives the animation controller through its C interface. ac_init starts a controller with one
 * item, and AddAnimationItem appends items to its linked list, inserting a generated blend item
 * when an MBCFG entry asks for one. ac_advance moves the play position across items by speed and
 * by each item's flags, ac_set_state followed by ac_command applies commands, and ac_rebase moves
 * the whole list. The fixture fills three skeletal motions whose root x equals the frame number,
 * so a root read back names its frame. Most tests set the controller's fields by hand, make one
 * call and compare the item, frame, position and state.
 */
#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/internal/anim_blend.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine_test::EngineTables;
using engine_test::fill_skeletal;
using engine_test::near_point;

namespace {

// Motions of the table used here: 300 has 11 frames, 301 two, 302 eight.
constexpr int kLong = 300, kShort = 301, kMid = 302;

// Each test owns one controller, m_ac; SetUp fills the motion table entries it plays and TearDown
// frees whatever items the controller holds.
class AnimTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The root moves one unit along x per frame at depth 10, so kLong's frames 0 to 10 have roots
    // at x 0 to 10.
    fill_skeletal(motion(kLong), 11, [](int f) { return D3DXVECTOR4(f, 0, 10, 1); });
    fill_skeletal(motion(kShort), 2, [](int f) { return D3DXVECTOR4(f, 0, 10, 1); });
    fill_skeletal(motion(kMid), 8, [](int f) { return D3DXVECTOR4(f, 0, 10, 1); });
  }
  void TearDown() override { ac_free_items(&m_ac); }

  CMotion* motion(const int index) { return cmotion_raw(index); }

  // A list of the motions with the flags, started at the origin.
  void start(const std::vector<std::pair<int, uint32_t>>& items) {
    ac_free_items(&m_ac);
    const D3DXVECTOR4 origin(0, 0, 0, 1);
    // A failed ASSERT here only leaves start; the calling test carries on with whatever list was
    // built.
    ASSERT_EQ(ac_init(&m_ac, 1, &origin, 0.0f, motion(items[0].first), nullptr, items[0].second), 0);
    for (size_t i = 1; i < items.size(); ++i)
      ASSERT_EQ(AddAnimationItem(&m_ac, motion(items[i].first), nullptr, items[i].second, nullptr), 0);
  }

  // Walks k links from the first item and yields nullptr when the list is shorter, which the blend
  // tests use to ask whether a generated item was inserted.
  AnimItem* item(int k) {
    AnimItem* it = m_ac.first;
    while (k-- > 0 && it != nullptr) it = it->next;
    return it;
  }

  // Turns an item pointer back into its place in the list, or -1 when it is not in the list, so
  // the tables can name expected items by index.
  int item_index(const AnimItem* const wanted) {
    int k = 0;
    for (AnimItem* it = m_ac.first; it != nullptr; it = it->next, ++k)
      if (it == wanted) return k;
    return -1;
  }

  EngineTables m_tables;
  ac m_ac = {};
};

} // namespace

// Moving past an item's last frame carries the excess into the next item, where reaching frame 0
// uses one unit of it. From 9 at speed 2.5, kLong ends at 11.5, which is 1.5 past frame 10, so
// kMid starts at 0.5 (frame 1). With speed 4 the carry of 3 enters kShort at 2, 1 past its last
// frame, so play moves on to frame 0 of the following item or, past the last item, of the first.
TEST_F(AnimTest, AdvanceTable) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, uint32_t>> items;
    int at_item;
    float position;
    float speed;
    int expect_item;
    int expect_frame;
    float expect_position;
    int expect_state;
  } const cases[] = {
      {"inside the item", {{kLong, ANIM_PLAY}}, 0, 3.0f, 1.0f, 0, 4, 4.0f, AC_PLAYING},
      {"a half rounds up", {{kLong, ANIM_PLAY}}, 0, 4.0f, 0.5f, 0, 5, 4.5f, AC_PLAYING},
      {"just under a half rounds down", {{kLong, ANIM_PLAY}}, 0, 3.99f, 0.5f, 0, 4, 4.49f, AC_PLAYING},
      {"speed 2.5 carries 1.5 into the next item",
       {{kLong, ANIM_PLAY}, {kMid, ANIM_PLAY}},
       0,
       9.0f,
       2.5f,
       1,
       1,
       0.5f,
       AC_PLAYING},
      {"the carry passes a short item",
       {{kLong, ANIM_PLAY}, {kShort, ANIM_PLAY}, {kMid, ANIM_PLAY}},
       0,
       9.0f,
       4.0f,
       2,
       0,
       0.0f,
       AC_PLAYING},
      {"a carry past the last item restarts the list",
       {{kLong, ANIM_PLAY}, {kShort, ANIM_PLAY}},
       0,
       9.0f,
       4.0f,
       0,
       0,
       0.0f,
       AC_PLAYING},
      {"loop", {{kLong, ANIM_LOOP}, {kMid, ANIM_PLAY}}, 0, 10.0f, 1.0f, 0, 0, 0.0f, AC_PLAYING},
      {"hold", {{kLong, ANIM_HOLD}, {kMid, ANIM_PLAY}}, 0, 10.0f, 1.0f, 0, 10, 10.0f, AC_PLAYING},
      {"stop keeps the frame",
       {{kLong, ANIM_STOP}, {kMid, ANIM_PLAY}},
       0,
       10.0f,
       1.0f,
       0,
       10,
       11.0f,
       AC_STOPPED},
      {"restart the list",
       {{kLong, ANIM_PLAY}, {kMid, ANIM_RESTART_LIST}},
       1,
       7.0f,
       1.0f,
       0,
       0,
       0.0f,
       AC_PLAYING},
      {"the last item wraps to the first",
       {{kLong, ANIM_PLAY}, {kMid, ANIM_PLAY}},
       1,
       7.0f,
       1.0f,
       0,
       0,
       0.0f,
       AC_PLAYING},
      {"backwards inside", {{kLong, ANIM_PLAY}}, 0, 5.0f, -1.5f, 0, 4, 3.5f, AC_PLAYING},
      {"backwards from an item's start",
       {{kLong, ANIM_PLAY}, {kMid, ANIM_PLAY}},
       1,
       0.0f,
       -1.0f,
       0,
       10,
       10.0f,
       AC_PLAYING},
      {"backwards from the first item",
       {{kLong, ANIM_PLAY}, {kMid, ANIM_PLAY}},
       0,
       0.0f,
       -1.0f,
       1,
       7,
       7.0f,
       AC_PLAYING},
      {"backwards past the start", {{kLong, ANIM_PLAY}}, 0, 1.0f, -3.0f, 0, 0, 0.0f, AC_PLAYING},
      {"speed 0", {{kLong, ANIM_PLAY}}, 0, 6.0f, 0.0f, 0, 6, 6.0f, AC_PLAYING},
  };
  for (const Case& c : cases) {
    start(c.items);
    m_ac.current = item(c.at_item);
    m_ac.position = c.position;
    // The frame is set with the same rounding the advance applies: trunc(4.5 + 0.5) is 5 but
    // trunc(4.49 + 0.5) is 4, as the two rounding cases check.
    m_ac.frame = static_cast<int>(std::trunc(c.position + 0.5f));
    m_ac.speed = c.speed;
    ac_advance(&m_ac);
    EXPECT_EQ(item_index(m_ac.current), c.expect_item) << c.what;
    EXPECT_EQ(m_ac.frame, c.expect_frame) << c.what;
    EXPECT_FLOAT_EQ(m_ac.position, c.expect_position) << c.what;
    EXPECT_EQ(m_ac.state, c.expect_state) << c.what;
  }
}

// Each command is stored with ac_set_state and carried out by ac_command from item 1, frame 5.
// Pause, play and stop change only the state, the two restarts also go to frame 0 of the same item
// or of the first, and the value 70 is kept as the state with nothing else changed.
TEST_F(AnimTest, CommandsMoveBetweenStates) {
  start({{kLong, ANIM_PLAY}, {kMid, ANIM_PLAY}});
  struct Case {
    int command;
    int state;
    int item, frame; // -1: unchanged
  } const cases[] = {
      {AC_PAUSE, AC_PAUSED, -1, -1},       {AC_PLAY, AC_PLAYING, -1, -1},       {AC_STOP, AC_STOPPED, -1, -1},
      {AC_RESTART_ITEM, AC_PLAYING, 1, 0}, {AC_RESTART_LIST, AC_PLAYING, 0, 0}, {70, 70, -1, -1},
  };
  for (const Case& c : cases) {
    m_ac.current = item(1);
    m_ac.frame = 5;
    m_ac.position = 5.0f;
    ac_set_state(&m_ac, c.command);
    ac_command(&m_ac);
    EXPECT_EQ(m_ac.state, c.state) << c.command;
    EXPECT_EQ(item_index(m_ac.current), c.item < 0 ? 1 : c.item) << c.command;
    EXPECT_EQ(m_ac.frame, c.frame < 0 ? 5 : c.frame) << c.command;
  }
  EXPECT_EQ(ac_set_state(nullptr, AC_PLAY), -1);
  EXPECT_EQ(ac_free_items(nullptr), -1);

  // A paused controller does not advance.
  ac_set_state(&m_ac, AC_PAUSED);
  // The frame is still 5 from the last case, which changed nothing but the state.
  ac_advance(&m_ac);
  EXPECT_EQ(m_ac.frame, 5);
}

// Once match_state passes 12 the controllers stop advancing. force_anim_advance lets through just
// the next ac_advance call and is cleared by it, so the second controller advanced in the same
// tick stays on frame 0.
TEST_F(AnimTest, AboveMatchState12ControllersFreezeUnlessOneIsForced) {
  ac other = {};
  const D3DXVECTOR4 origin(0, 0, 0, 1);
  start({{kLong, ANIM_PLAY}});
  ASSERT_EQ(ac_init(&other, 2, &origin, 0.0f, motion(kLong), nullptr, ANIM_PLAY), 0);
  Engine& engine = m_tables.engine();
  theGAME()->match_display.match_state = 12;
  ac_advance(&m_ac);
  EXPECT_EQ(m_ac.frame, 1) << "12 still plays";

  theGAME()->match_display.match_state = 13;
  ac_advance(&m_ac);
  ac_advance(&other);
  EXPECT_EQ(m_ac.frame, 1);
  EXPECT_EQ(other.frame, 0);

  engine.force_anim_advance = 1;
  ac_advance(&m_ac); // spends the one-shot word
  ac_advance(&other);
  EXPECT_EQ(m_ac.frame, 2);
  EXPECT_EQ(other.frame, 0);
  EXPECT_EQ(engine.force_anim_advance, 0);
  ac_free_items(&other);
}

// A new item takes the last item's id plus one, wrapping from 9999 to 0, and is marked linked
// while the first item is not. With a blend, after id 5 the generated item gets 10006 and the
// plain item behind it gets 7.
TEST_F(AnimTest, ItemIdsCountOnWrapBelowTenThousandAndMarkGeneratedItems) {
  start({{kLong, ANIM_PLAY}});
  item(0)->id = 9998;
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kLong), nullptr, ANIM_PLAY, nullptr), 0);
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kLong), nullptr, ANIM_PLAY, nullptr), 0);
  EXPECT_EQ(item(1)->id, 9999);
  EXPECT_EQ(item(2)->id, 0);
  EXPECT_EQ(item(1)->linked, 1);
  EXPECT_EQ(item(0)->linked, 0);

  start({{kLong, ANIM_PLAY}});
  item(0)->id = 5;
  const MBCFG overlap = {1, kLong, kMid, BLEND_OVERLAP, 2, 0.0f, 0.0f};
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kMid), nullptr, ANIM_PLAY, &overlap), 0);
  EXPECT_EQ(item(1)->id, 10006);
  EXPECT_EQ(item(2)->id, 7);
}

TEST_F(AnimTest, AppendingWithTheNullEntryOrAnOverlap) {
  start({{kLong, ANIM_PLAY}});
  // With this entry no item is generated: the previous item keeps its full range and the entry's
  // yaw of 90 is not applied.
  const MBCFG null_entry = {0, -1, -1, 0, 7, 0.0f, 90.0f};
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kMid), nullptr, ANIM_PLAY, &null_entry), 0);
  EXPECT_EQ(item(1)->motion, motion(kMid)) << "no generated item";
  EXPECT_EQ(item(0)->last_frame, 10);
  EXPECT_EQ(item(1)->first_frame, 0);
  EXPECT_FLOAT_EQ(item(1)->yaw, 0.0f);

  start({{kLong, ANIM_PLAY}});
  // An overlap of 5 frames cuts the previous item to 11 - 5 - 1 = 5 as its last frame and inserts
  // five generated frames. The next item then starts at frame 5, the first frame the blend did not
  // cover.
  const MBCFG overlap = {1, kLong, kMid, BLEND_OVERLAP, 5, 10.0f, 40.0f};
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kMid), nullptr, ANIM_PLAY, &overlap), 0);
  EXPECT_EQ(item(0)->last_frame, 5);
  ASSERT_NE(item(2), nullptr);
  EXPECT_EQ(item(1)->last_frame, 4) << "five generated frames";
  EXPECT_EQ(item(1)->flags, ANIM_PLAY);
  EXPECT_EQ(item(2)->first_frame, 5);
  EXPECT_FLOAT_EQ(item(2)->yaw, 30.0f);
  EXPECT_FLOAT_EQ(item(2)->accumulated_yaw, 30.0f);
  EXPECT_EQ(m_ac.last, item(2));

  // Behind a mirrored item the turn goes the other way.
  start({{kLong, ANIM_PLAY | ANIM_MIRROR}});
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kMid), nullptr, ANIM_PLAY, &overlap), 0);
  // The mirror flag on the previous item negates the yaw given to the following item: 30 becomes
  // -30.
  EXPECT_FLOAT_EQ(m_ac.last->yaw, -30.0f);
}

// Motion 350 is filled as a rigid motion rather than a skeletal one; both it and an empty motion
// are refused with -1, and the single starting item is left alone.
TEST_F(AnimTest, AMotionOfAnotherTypeIsRefusedWithNothingChanged) {
  start({{kLong, ANIM_PLAY}});
  CMotion* const bat = motion(350);
  engine_test::fill_rigid(
      bat, 11, [](int) { return D3DXVECTOR4(0, 0, 0, 1); }, nullptr);
  CMotion empty = {};
  EXPECT_EQ(AddAnimationItem(&m_ac, bat, nullptr, ANIM_PLAY, nullptr), -1);
  EXPECT_EQ(AddAnimationItem(&m_ac, &empty, nullptr, ANIM_PLAY, nullptr), -1);
  EXPECT_EQ(m_ac.first, m_ac.last);
  EXPECT_EQ(m_ac.first->next, nullptr);
}

// Previous motion: roots (k, 0, 10) over six frames; next motion: (100 + 2k, 0, 10).
// Mode 0 carries on from x = 5 with the velocity going from 1 to 2 over t = 1/4,
// 2/4, 3/4; modes 1 and 2 cross-fade the last frames with the next motion moved
// onto the previous one (mode 1 at its frame c - n, mode 2 at its last frame).
TEST_F(AnimTest, BlendModesOnShortMotions) {
  CMotion* const previous = motion(310);
  CMotion* const next = motion(311);
  fill_skeletal(previous, 6, [](int f) { return D3DXVECTOR4(f, 0, 10, 1); });
  fill_skeletal(
      next, 6, [](int f) { return D3DXVECTOR4(100 + 2 * f, 0, 10, 1); },
      [](int, int j) { return j == JOINT_BACK ? engine_test::quat_z(90) : engine_test::identity_quat(); });
  // Interpolation steps from x = 5 by 1.25, 1.5 and 1.75, giving 6.25, 7.75 and 9.5. It keeps the
  // previous item whole and starts the next at 0, while both overlaps end the previous item at 6 -
  // 2 - 1 = 3 and start the next at n = 2. The back turns are a quarter, a third and a sixth of 90
  // degrees. A yaw of 90 bends the root path but not the back.
  struct Case {
    const char* what;
    int mode, n;
    float yaw;
    std::vector<D3DXVECTOR4> roots;
    int previous_last, next_first;
    float back_turn; // degrees of the back at the first generated frame
  } const cases[] = {
      {"interpolate",
       BLEND_INTERPOLATE,
       3,
       0,
       {{6.25f, 0, 10, 1}, {7.75f, 0, 10, 1}, {9.5f, 0, 10, 1}},
       5,
       0,
       22.5f},
      {"overlap", BLEND_OVERLAP, 2, 0, {{4, 0, 10, 1}, {5.6666667f, 0, 10, 1}}, 3, 2, 30.0f},
      {"slow overlap",
       BLEND_SLOW_OVERLAP,
       2,
       0,
       {{4.1666667f, 0, 10, 1}, {4.3333333f, 0, 10, 1}, {6, 0, 10, 1}, {6.3333333f, 0, 10, 1}},
       3,
       2,
       15.0f},
      {"overlap turned", BLEND_OVERLAP, 2, 90, {{4, 0, 10, 1}, {4.3333333f, 1.3333333f, 10, 1}}, 3, 2, 30.0f},
  };
  for (const Case& c : cases) {
    ac_free_items(&m_ac);
    const D3DXVECTOR4 origin(0, 0, 0, 1);
    ASSERT_EQ(ac_init(&m_ac, 1, &origin, 0.0f, previous, nullptr, ANIM_PLAY), 0);
    const MBCFG entry = {1, 310, 311, c.mode, c.n, 0.0f, c.yaw};
    ASSERT_EQ(AddAnimationItem(&m_ac, next, nullptr, ANIM_PLAY, &entry), 0);
    const AnimItem* const generated = item(1);
    const AnimItem* const plain = item(2);
    ASSERT_NE(plain, nullptr) << c.what;
    ASSERT_EQ(motion_frames(generated->motion), static_cast<int>(c.roots.size())) << c.what;
    for (size_t k = 0; k < c.roots.size(); ++k)
      EXPECT_TRUE(near_point(generated->motion->skel->roots[k], c.roots[k].x, c.roots[k].y, c.roots[k].z))
          << c.what << " frame " << k;
    EXPECT_EQ(item(0)->last_frame, c.previous_last) << c.what;
    EXPECT_EQ(plain->first_frame, c.next_first) << c.what;

    // The back turns from none towards the next motion's quarter turn (plus the yaw for the root only).
    D3DXMATRIX m;
    quat_to_matrix(&m, &generated->motion->skel->rotations[JOINT_BACK]);
    // atan2 of the first row gives the rotation about z in radians; 57.29578 converts it to
    // degrees.
    const float turned = std::atan2(m.m[0][1], m.m[0][0]) * 57.29578f;
    EXPECT_NEAR(turned, c.back_turn, 1e-3f) << c.what;

    // The generated frames follow on from the previous item (the first item is
    // placed with its first root at the origin), and the next item from them.
    const int end = item(0)->last_frame;
    D3DXVECTOR4 start;
    vec_transform(&start, &generated->world_placement, &generated->motion->skel->roots[0]);
    // The first generated root lies one unit past the previous item's last root, since the first
    // item is placed with its first root, (0, 0, 10), at the origin.
    EXPECT_TRUE(near_point(start, end + 1.0f, 0, 0)) << c.what;
    D3DXVECTOR4 gen_end;
    vec_transform(&gen_end, &generated->world_placement, &generated->motion->skel->roots[c.roots.size() - 1]);
    D3DXVECTOR4 joined;
    const D3DXVECTOR4 next_first = next->skel->roots[plain->first_frame];
    const D3DXVECTOR4 next_second = next->skel->roots[plain->first_frame + 1];
    // Extrapolates the next motion one frame before its first played frame as 2 x first - second;
    // with first frame 2 the roots are 104 and 106, giving 102. Placed by the plain item, that
    // point must land on the last generated root.
    const D3DXVECTOR4 before(2 * next_first.x - next_second.x, 0, 10, 1);
    vec_transform(&joined, &plain->world_placement, &before);
    EXPECT_TRUE(near_point(joined, gen_end.x, gen_end.y, gen_end.z)) << c.what;
  }
}

// An overlap of 50 into the eight-frame kMid is cut to 7 so that kMid keeps a frame, leaving
// kLong's last frame at 11 - 7 - 1 = 3; into the two-frame kShort it is cut to 1, giving 9. Slow
// overlap doubles the 7 to 14. Interpolation is capped at BLEND_MAX_FRAMES and keeps kLong whole,
// and mode 3 or a negative count generates nothing.
TEST_F(AnimTest, BlendLengthsAreBoundedByTheMotions) {
  struct Case {
    const char* what;
    int next;
    int mode, n;
    int generated; // frames of the generated motion, 0 for none
    int previous_last;
  } const cases[] = {
      // The previous item keeps a frame and the next one starts inside its motion.
      {"overlap longer than both", kMid, BLEND_OVERLAP, 50, 7, 3},
      {"overlap into a motion of two frames", kShort, BLEND_OVERLAP, 5, 1, 9},
      {"slow overlap", kMid, BLEND_SLOW_OVERLAP, 20, 14, 3},
      {"interpolate capped", kMid, BLEND_INTERPOLATE, 100000, BLEND_MAX_FRAMES, 10},
      {"mode 3 makes nothing", kMid, 3, 5, 0, 10},
      {"negative frames", kMid, BLEND_OVERLAP, -4, 0, 10},
  };
  for (const Case& c : cases) {
    start({{kLong, ANIM_PLAY}});
    const MBCFG entry = {1, kLong, c.next, c.mode, c.n, 0.0f, 0.0f};
    ASSERT_EQ(AddAnimationItem(&m_ac, motion(c.next), nullptr, ANIM_PLAY, &entry), 0) << c.what;
    const bool made = item(2) != nullptr;
    EXPECT_EQ(made, c.generated > 0) << c.what;
    if (made) {
      EXPECT_EQ(motion_frames(item(1)->motion), c.generated) << c.what;
    }
    EXPECT_EQ(item(0)->last_frame, c.previous_last) << c.what;
  }
}

TEST_F(AnimTest, RebasingMovesTheWholeListAndKeepsItsShape) {
  start({{kLong, ANIM_PLAY}});
  const MBCFG turn = {1, kLong, kMid, BLEND_OVERLAP, 2, 0.0f, 45.0f};
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kMid), nullptr, ANIM_PLAY, &turn), 0);
  ASSERT_EQ(AddAnimationItem(&m_ac, motion(kLong), nullptr, ANIM_PLAY, nullptr), 0);
  std::vector<D3DXMATRIX> relative;
  D3DXMATRIX inverse;
  mat_inverse(&inverse, &item(0)->world_placement);
  for (AnimItem* it = m_ac.first; it != nullptr; it = it->next)
    relative.push_back(it->world_placement * inverse);
  const float yaw_last = m_ac.last->accumulated_yaw;

  const D3DXVECTOR4 there(50, 20, 0, 1);
  ac_rebase(&m_ac, &there, 90.0f);
  EXPECT_FLOAT_EQ(item(0)->accumulated_yaw, 90.0f);
  EXPECT_FLOAT_EQ(m_ac.last->accumulated_yaw, yaw_last + 90.0f);
  D3DXVECTOR4 first_root;
  // The rebase puts the first item's first root, (0, 0, 10) in the motion, on the given point.
  vec_transform(&first_root, &item(0)->world_placement, &motion(kLong)->skel->roots[0]);
  EXPECT_TRUE(near_point(first_root, 50, 20, 0));
  mat_inverse(&inverse, &item(0)->world_placement);
  size_t k = 0;
  for (AnimItem* it = m_ac.first; it != nullptr; it = it->next, ++k) {
    const D3DXMATRIX now = it->world_placement * inverse;
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(now.m[r][col], relative[k].m[r][col], 1e-4f) << k;
  }
}
