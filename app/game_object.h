// The runtime game object `game`: one static record, zero at start-up, never
// saved as a whole (only its sound region goes into in-match saves, after g).
// Each region belongs to the subsystem that writes it and is declared in a
// record-only header (`<name>_record.h`) beside its owner; this record only fixes their order, which callers
// rely on: several subsystems reach a neighbouring region through one pointer
// to the object.
#pragma once

#include "engine/camera_record.h"
#include "engine/engine_record.h"
#include "frontend/screens/cheat_toggles_record.h"
#include "ingame_ui/hud_record.h"
#include "ingame_ui/match_options_record.h"
#include "match/fe_settings_record.h"
#include "match/flow_record.h"
#include "match/match_display_record.h"
#include "match/replay_record.h"
#include "match/side_controllers_record.h"
#include "match/venue_record.h"
#include "sim/ball_record.h"
#include "sim/batsman_record.h"
#include "sim/bowler_record.h"
#include "sim/field_record.h"
#include "sim/tick_events_record.h"
#include "sound/match_sound_record.h"

#include <cstdint>

// The regions, in this order (owner in brackets):
//  1 engine: pad holder (first word: the CInputManager pointer), light rig,
//    render-camera view, object, model, motion and motion-blend tables [engine]
//  2 stadium tree root [engine]
//  3 HudOverlay [ingame_ui]
//  4 camera shot queue [engine]
//  5 camera variants: fielding 0..3, batting 0..4 [engine]
//  6 camera and view state, with the controllers of the batting and bowling
//    sides (-1 = computer) [engine, match]
//  7 venue and pitch: stadium id, pitch kind, day, side-switch request [match]
//  8 replay control [match]
//  9 match display state: ends swapped, match state, floodlights [match]
// 10 BallState [sim]
// 11 BatsmanState x 2: striker, then non-striker [sim]
// 12 BowlerState [sim]
// 13 BowlingMarker [sim]
// 14 KeeperState [sim]
// 15 umpires [sim]
// 16 FieldingState [sim]
// 17 FieldPlacement x 11 [sim]
// 18 running state [sim]
// 19 ball-in-play context: ball holder, pitch condition 0..4 [sim, match]
// 20 sound: saved raw after g in in-match saves [sound]
// 21 front-end and match options [ingame_ui]
// 22 speed units: 1 = miles per hour [ingame_ui]
// 23 texture handles: kit, face and venue texture sets [engine]
// 24 cheat toggles [frontend/screens]
// 25 camera and display options [match, frontend/screens]
// 26 the tick's events for the sound, the commentary and the HUD [sim, match]
// 27 the match flow's phase, tick and nets words and the lower folders' requests [match/flow]
// Regions 2 and 23 have no member: nothing builds the stadium tree, and the
// code that loads the kit, face and venue textures keeps their handles.
// Each other region is a member named for it, in this order, whose type comes
// from its owner's record header.  Sources include the faces whose functions
// they call themselves: this header brings records only.
struct GameObject {
  Engine engine;                    // 1 the engine, its tables and the animation words [engine]
  HudOverlay hud;                   // 3 the heads-up display [ingame_ui]
  Camera shot_queue;                // 4 the camera director's shots [engine]
  CameraPlayChoice camera_play;     // 5 play-camera variants and the delivery's phase bits [engine]
  CameraViewState camera_view;      // 6 the director's and the manual camera's words [engine]
  SideControllers side_controllers; // 6 camera and view state: the sides' pads [match]
  VenueState venue;                 // 7 venue and pitch [match]
  ReplayControl replay;             // 8 replay control [match]
  MatchDisplayState match_display;  // 9 match display and flow words [match]

  BallState ball;                              // 10 the ball [sim]
  BatsmanState batsmen[2];                     // 11 striker, then non-striker [sim]
  BowlerState bowler;                          // 12 [sim]
  BowlingMarker marker;                        // 13 [sim]
  KeeperState keeper;                          // 14 [sim]
  UmpireState umpire;                          // 15 [sim]
  FieldingState fielding;                      // 16 [sim]
  FieldPlacement placements[FIELD_PLACEMENTS]; // 17 [sim]
  RunningState running;                        // 18 [sim]
  BallInPlayContext in_play;                   // 19 [sim]

  MatchSoundState sound; // 20: the match sound state [sound]
  // The crowd's excitement: 0 at every ball, raised to 25, 50 or 100 by the
  // crowd reactions; the renderer animates the crowd and the video screens by it [sound]
  int32_t applause_level;
  int32_t video_screen_ticks; // ticks since the video screens' picture last stepped [match]
  MatchOptions options;       // 21 front-end and match options [ingame_ui]

  int32_t speed_units;    // 22 speed units: 1 = miles per hour [ingame_ui]
  CheatToggles cheats;    // 24 cheat toggles [frontend/screens]
  DisplayOptions display; // 25 camera and display options [match, frontend/screens]
  TickEvents events;      // 26 what the tick tells the sound, commentary and HUD [sim, match]
  MatchFlow flow;         // 27 what the folders below the flow read of it and ask of it [match/flow]
};

extern GameObject game;

// The only way to reach the object.
GameObject* theGAME();
