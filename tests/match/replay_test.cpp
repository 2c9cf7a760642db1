// The action replay control: the playback speeds and the frames they land
// on, the user's replay under scripted pad input, a scene's replay of camera
// events, the recording's frame count and its cap, and the replay cameras.
#include "app/game_object.h"
#include "match/fe_settings.h"
#include "match/flow/replay.h"
#include "sim/fielding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

ReplayControl& control() { return theGAME()->replay; }

class Replay : public ::testing::Test {
protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    GameObject* const game = theGAME();
    game->replay = ReplayControl{};
    game->display.manual_camera = 0;
    game->match_display.match_state = 0;
    GetFieldingControl()->replay_count = 0;
    replay_headless = 0;
    reset_replay(game);
  }
  // A recording of n frames, finished.
  static void recorded(const int n) {
    control().frame_count = n;
    stop_replay(theGAME());
  }
  static int tick(const ReplayPadInput& input = {}) { return replay_control_input(theGAME(), input); }
  // The user's replay of a recording of n frames, started as the pause menu starts it.
  static void user_replay(const int n) {
    recorded(n);
    control().replay_request = 1;
    ASSERT_EQ(tick(), 1);
    ASSERT_EQ(control().replay_mode, REPLAY_PLAYING);
  }
};

ReplayPadInput held(const char* buttons) {
  ReplayPadInput in{};
  for (const char* b = buttons; *b != '\0'; ++b) {
    switch (*b) {
    case 'L':
      in.rewind = true;
      break;
    case 'R':
      in.forward = true;
      break;
    case 'S':
      in.slow = true;
      break;
    case 'X':
      in.play_toggle = true; // pressed this tick
      break;
    default:
      break;
    }
  }
  return in;
}

} // namespace

TEST_F(Replay, AdvanceMovesByTheSpeedStateAndStaysInsideTheRecording) {
  const struct {
    const char* what;
    int state;
    float slow_speed, position, event_speed;
    int events;
    float to;
    int a, b;
    float blend;
    int state_after;
  } cases[] = {
      {"fast forward", REPLAY_FAST_FORWARD, 1.0f, 10.0f, 0, 0, 11.5f, 11, 12, 0.5f, REPLAY_FAST_FORWARD},
      {"fast rewind", REPLAY_FAST_REWIND, 1.0f, 10.0f, 0, 0, 8.5f, 8, 9, 0.5f, REPLAY_FAST_REWIND},
      {"a step back lands between n - 1 and n", REPLAY_STEP_BACK, 1.0f, 10.0f, 0, 0, 9.5f, 9, 10, 0.5f,
       REPLAY_PAUSED},
      {"a step back from between frames starts from the frame's middle", REPLAY_STEP_BACK, 1.0f, 10.25f, 0, 0,
       9.5f, 9, 10, 0.5f, REPLAY_PAUSED},
      {"a step forward", REPLAY_STEP_FORWARD, 1.0f, 10.0f, 0, 0, 11.5f, 11, 12, 0.5f, REPLAY_PAUSED},
      {"play", REPLAY_PLAY, 1.0f, 10.0f, 0, 0, 11.0f, 11, 12, 0.0f, REPLAY_PLAY},
      {"play never below half speed", REPLAY_PLAY, 0.2f, 10.0f, 0, 0, 10.5f, 10, 11, 0.5f, REPLAY_PLAY},
      {"a scene's event keeps its speed", REPLAY_PLAY, 1.0f, 10.0f, 2.0f, 1, 12.0f, 12, 13, 0.0f,
       REPLAY_PLAY},
      {"slow motion", REPLAY_SLOW, 1.0f, 10.0f, 0, 0, 10.25f, 10, 11, 0.25f, REPLAY_SLOW},
      {"rewound onto the first frame", REPLAY_FAST_REWIND, 1.0f, 2.0f, 0, 0, 1.0f, 1, 2, 0.0f,
       REPLAY_FAST_REWIND},
      {"forward onto the last frame", REPLAY_FAST_FORWARD, 1.0f, 19.0f, 0, 0, 20.0f, 20, 19, 0.0f,
       REPLAY_FAST_FORWARD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayControl& r = control();
    r.first_frame = 1;
    r.last_frame = 20;
    r.position = c.position;
    r.slow_speed = c.slow_speed;
    r.speed = c.event_speed;
    r.event_count = c.events;
    r.replay_speed_state = c.state;
    replay_advance(theGAME());
    EXPECT_FLOAT_EQ(r.position, c.to);
    EXPECT_EQ(r.frame_a, c.a);
    EXPECT_EQ(r.frame_b, c.b);
    EXPECT_FLOAT_EQ(r.blend, c.blend);
    EXPECT_EQ(r.replay_speed_state, c.state_after);
  }
}

TEST_F(Replay, PausedNothingMoves) {
  ReplayControl& r = control();
  r.first_frame = 1;
  r.last_frame = 20;
  r.position = 7.25f;
  r.frame_a = 7;
  r.frame_b = 8;
  r.blend = 0.25f;
  r.replay_speed_state = REPLAY_PAUSED;
  replay_advance(theGAME());
  EXPECT_FLOAT_EQ(r.position, 7.25f);
  EXPECT_EQ(r.frame_a, 7);
  EXPECT_FLOAT_EQ(r.blend, 0.25f);
}

// Ticks of the user's replay: L held steps back one frame a tick for ten
// ticks, then rewinds at 1.5; released it pauses; S starts slow motion that
// outlasts the button; X toggles play and pause; R mirrors L.
TEST_F(Replay, ThePadDrivesTheUserReplay) {
  user_replay(200);
  // The first tick played from frame 1: move to the middle to have room both ways.
  control().position = 100.0f;
  control().replay_speed_state = REPLAY_PAUSED;
  struct Step {
    const char* buttons;
    int ticks;
    float position;
    int state;
  };
  // A step back from n lands between n - 1 and n, a step forward between
  // n + 1 and n + 2; held, either moves a frame a tick; both pause after each step.
  const Step script[] = {
      {"", 1, 100.0f, REPLAY_PAUSED},        {"L", 10, 90.5f, REPLAY_PAUSED},
      {"L", 2, 87.5f, REPLAY_FAST_REWIND},   {"", 3, 87.5f, REPLAY_PAUSED},
      {"S", 1, 87.75f, REPLAY_SLOW},         {"", 3, 88.5f, REPLAY_SLOW},
      {"X", 1, 89.5f, REPLAY_PLAY},          {"", 1, 90.5f, REPLAY_PLAY},
      {"X", 1, 90.5f, REPLAY_PAUSED},        {"R", 10, 100.5f, REPLAY_PAUSED},
      {"R", 2, 103.5f, REPLAY_FAST_FORWARD}, {"", 1, 103.5f, REPLAY_PAUSED},
      {"LR", 1, 102.5f, REPLAY_PAUSED},
  };
  int tick_number = 0;
  for (const Step& step : script) {
    for (int i = 0; i < step.ticks; ++i) {
      ++tick_number;
      ASSERT_EQ(tick(held(step.buttons)), 1) << "tick " << tick_number;
    }
    EXPECT_FLOAT_EQ(control().position, step.position)
        << "after \"" << step.buttons << "\", tick " << tick_number;
    EXPECT_EQ(control().replay_speed_state, step.state)
        << "after \"" << step.buttons << "\", tick " << tick_number;
  }
}

TEST_F(Replay, PlaybackStopsAtTheLastFrameWithFrameBBeforeIt) {
  user_replay(12);
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_FLOAT_EQ(control().position, 11.0f);
  EXPECT_EQ(control().frame_a, 11);
  EXPECT_EQ(control().frame_b, 10);
  for (int i = 0; i < 20; ++i) tick(held("L"));
  EXPECT_FLOAT_EQ(control().position, 1.0f);
  EXPECT_EQ(control().frame_a, 1);
  EXPECT_EQ(control().frame_b, 2);
}

// A scene's replay: each event plays from its start to its end at its
// speed, holds on its end for its hold, then the next; after the last the
// replay stops.
TEST_F(Replay, SceneEventsPlayInTurnWithTheirHolds) {
  recorded(100);
  GameObject* const game = theGAME();
  const D3DXVECTOR4 from(0, 10, 50, 1), at(0, 0, 0, 1);
  ASSERT_EQ(start_replay_events(game, 10.0f, 14.0f, 1.0f, 2, &from, &at, 2000.0f, 18), 0);
  ASSERT_EQ(record_replay_event(game, 40.0f, 41.0f, 0.5f, 0, &from, &at, 2000.0f, 18), 1);
  EXPECT_EQ(GetFieldingControl()->replay_count, 1);
  struct Seen {
    int event;
    float position;
  };
  std::vector<Seen> seen;
  do {
    EXPECT_EQ(tick(), 1);
    seen.push_back({control().current_event, control().position});
  } while (control().replay_mode == REPLAY_PLAYING && seen.size() < 30);
  const std::vector<Seen> expected = {
      {0, 11.0f}, {0, 12.0f}, {0, 13.0f}, {0, 14.0f}, // event 0 up to its end
      {0, 14.0f}, {0, 14.0f},                         // held two ticks
      {1, 40.5f}, {1, 41.0f},                         // event 1 at half speed
      {2, 41.5f},                                     // no event left: stopped
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].event, expected[i].event) << "tick " << i;
    EXPECT_FLOAT_EQ(seen[i].position, expected[i].position) << "tick " << i;
  }
  EXPECT_EQ(control().replay_mode, REPLAY_OFF);
}

TEST_F(Replay, PadXEndsASceneReplay) {
  GameObject* const game = theGAME();
  const D3DXVECTOR4 from(0, 10, 50, 1), at(0, 0, 0, 1);
  const struct {
    const char* what;
    ReplayPadInput input;
    int tick;      // on which tick of the replay
    int ticks_run; // ticks until it stopped
  } cases[] = {
      {"pressed mid-event: the frame is drawn, then it stops", {.play_toggle = true}, 3, 3},
      {"held when the next event starts", {.skip = true}, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    recorded(100);
    start_replay_events(game, 10.0f, 12.0f, 1.0f, 1, &from, &at, 2000.0f, 18);
    record_replay_event(game, 40.0f, 60.0f, 1.0f, 0, &from, &at, 2000.0f, 18);
    int ticks = 0;
    while (ticks < 40) {
      ++ticks;
      EXPECT_EQ(tick(ticks >= c.tick ? c.input : ReplayPadInput{}), 1);
      if (control().replay_mode != REPLAY_PLAYING) break;
    }
    EXPECT_EQ(ticks, c.ticks_run);
    EXPECT_LT(control().position, 40.0f) << "the second event never played";
  }
}

TEST_F(Replay, AReplayOfTooFewFramesIsRefused) {
  GameObject* const game = theGAME();
  const D3DXVECTOR4 from(0, 10, 50, 1), at(0, 0, 0, 1);
  const struct {
    int frames;
    bool plays;
  } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}};
  for (const auto& c : cases) {
    for (const int record_state : {REPLAY_RECORD_IDLE, REPLAY_RECORD_REQUESTED}) {
      clear();
      control().frame_count = c.frames;
      if (record_state == REPLAY_RECORD_IDLE) stop_replay(game);
      control().replay_record_state = record_state;
      control().replay_mode = record_state == REPLAY_RECORD_REQUESTED ? REPLAY_RECORDING : REPLAY_OFF;
      start_replay_events(game, 0.0f, 50.0f, 1.0f, 0, &from, &at, 2000.0f, 18);
      tick();
      EXPECT_EQ(control().replay_mode == REPLAY_PLAYING, c.plays)
          << c.frames << " frames, state " << record_state;
      EXPECT_EQ(control().replay_request, 0);
      if (c.plays) {
        EXPECT_EQ(control().last_frame, 2);
      }
    }
  }
}

TEST_F(Replay, ReplayHasFramesOnlyBeyondTwo) {
  const struct {
    int frame_count, first, last;
    bool has;
  } cases[] = {
      {2, 0, 0, false}, {3, 0, 0, true}, {0, 1, 3, true}, {0, 1, 2, false}, {0, 0, 0, false},
  };
  for (const auto& c : cases) {
    control().frame_count = c.frame_count;
    control().first_frame = c.first;
    control().last_frame = c.last;
    EXPECT_EQ(replay_has_frames(theGAME()) != 0, c.has) << c.frame_count << " " << c.first << " " << c.last;
  }
  recorded(2);
  EXPECT_FALSE(replay_has_frames(theGAME()));
  recorded(3);
  EXPECT_TRUE(replay_has_frames(theGAME()));
}

// The bowler's request starts the count at 0; it counts ticks below match
// state 13 and, at 448 frames, stops with the frames kept playable.
TEST_F(Replay, RecordingCountsFramesUpTo448) {
  control().replay_record_state = REPLAY_RECORD_REQUESTED;
  control().frame_count = 77; // a previous ball's count
  EXPECT_EQ(tick(), 2);
  EXPECT_EQ(control().replay_mode, REPLAY_RECORDING);
  EXPECT_EQ(control().frame_count, 1);
  theGAME()->match_display.match_state = 13;
  EXPECT_EQ(tick(), 2);
  EXPECT_EQ(control().frame_count, 1);
  theGAME()->match_display.match_state = 12;
  int ticks = 1;
  while (control().replay_record_state != REPLAY_RECORD_FULL && ticks < 1000) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(control().frame_count, REPLAY_RECORD_LIMIT);
  EXPECT_EQ(ticks, REPLAY_RECORD_LIMIT);
  testing::internal::CaptureStdout();
  EXPECT_EQ(tick(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR replay2\nend of backup.\n");
  EXPECT_EQ(control().replay_mode, REPLAY_OFF);
  EXPECT_EQ(control().replay_record_state, REPLAY_RECORD_IDLE);
  EXPECT_EQ(control().last_frame, REPLAY_RECORD_LIMIT - 1);
  EXPECT_TRUE(replay_has_frames(theGAME()));
}

// A playback that interrupts a recording resumes it afterwards, adding to
// the same frames; the next replay takes in the new ones.
TEST_F(Replay, RecordingResumesAfterAPlayback) {
  control().replay_record_state = REPLAY_RECORD_REQUESTED;
  for (int i = 0; i < 30; ++i) tick();
  ASSERT_EQ(control().frame_count, 30);
  control().replay_request = 1;
  EXPECT_EQ(tick(), 1);
  EXPECT_EQ(control().replay_record_state, REPLAY_RECORD_RESUME);
  EXPECT_EQ(control().last_frame, 29);
  stop_replay(theGAME());
  EXPECT_EQ(tick(), 2);
  EXPECT_EQ(control().replay_record_state, REPLAY_RECORD_REQUESTED);
  for (int i = 0; i < 9; ++i) tick();
  EXPECT_EQ(control().frame_count, 40);
  control().replay_record_state = REPLAY_RECORD_IDLE; // the ball ended
  stop_replay(theGAME());
  control().replay_request = 1;
  EXPECT_EQ(tick(), 1);
  EXPECT_EQ(control().last_frame, 39);
}

TEST_F(Replay, TheEventListHoldsTenEvents) {
  GameObject* const game = theGAME();
  const D3DXVECTOR4 from(1, 2, 3, 1), at(4, 5, 6, 1);
  EXPECT_EQ(start_replay_events(game, -5.0f, 10.0f, 1.0f, 0, &from, &at, 900.0f, 3), 0);
  EXPECT_FLOAT_EQ(control().events[0].start, 0.0f) << "a start before the recording is its first frame";
  EXPECT_EQ(control().current_event, -1);
  for (int i = 1; i < REPLAY_EVENTS; ++i)
    EXPECT_EQ(record_replay_event(game, i * 10.0f, i * 10.0f + 5, 1.0f, 0, &from, &at, 900.0f, 3), i);
  const ReplayEvent last = control().events[REPLAY_EVENTS - 1];
  EXPECT_EQ(record_replay_event(game, 500.0f, 600.0f, 1.0f, 0, &from, &at, 900.0f, 3), -1);
  EXPECT_EQ(control().event_count, REPLAY_EVENTS);
  EXPECT_EQ(std::memcmp(&control().events[REPLAY_EVENTS - 1], &last, sizeof last), 0);
  EXPECT_EQ(control().replay_request, 1);
}

TEST_F(Replay, CamerasWrapAroundWithAndWithoutTheManualCamera) {
  GameObject* const game = theGAME();
  const struct {
    int manual, from, to;
    const char* label;
  } cases[] = {
      {0, 10, 0, "BALL CAM"},   {1, 10, 10, "MANUAL CAM"}, {1, 11, 0, "BALL CAM"},
      {0, -1, 9, "ACTION CAM"}, {1, -1, 10, "MANUAL CAM"}, {0, 4, 4, "BATSMAN CAM"},
  };
  for (const auto& c : cases) {
    game->display.manual_camera = c.manual;
    control().replay_camera = c.from;
    set_replay_camera(game);
    EXPECT_EQ(control().replay_camera, c.to) << c.from << " manual " << c.manual;
    ASSERT_NE(get_replay_camera_label(), nullptr);
    EXPECT_STREQ(get_replay_camera_label(), c.label);
  }
  // The pad steps through them from the user's replay.
  user_replay(50);
  game->display.manual_camera = 0;
  control().replay_camera = 9;
  tick({.up = true});
  EXPECT_EQ(control().replay_camera, 0);
  tick({.down = true});
  EXPECT_EQ(control().replay_camera, 9);
}

TEST_F(Replay, AWorldThatNeverDrawsNeitherRecordsNorPlays) {
  replay_headless = 1;
  control().replay_record_state = REPLAY_RECORD_REQUESTED;
  EXPECT_EQ(tick(), 0);
  EXPECT_EQ(control().replay_mode, REPLAY_OFF);
  EXPECT_EQ(control().frame_count, 0);
  control().frame_count = 100;
  control().replay_request = 1;
  EXPECT_EQ(tick(), 0);
  EXPECT_NE(control().replay_mode, REPLAY_PLAYING);
}
