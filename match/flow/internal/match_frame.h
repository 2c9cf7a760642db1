// The match's 3D frame: what one tick draws and in which order, the two small
// vertex buffers of the field markers and the pitch band, the live picture
// of the ground's video screen, the overhead inset of the batsmen and keeper,
// and the object-drawing helpers that honour the per-object draw flags.
// The match loop calls render_match_frame once per tick before its pose step;
// without a device (the headless tools and tests) nothing is drawn.
#pragma once

#include "match/flow/match_loop.h" // the frame, the inset and the marker buffers the loop calls

#include <cstdint>

struct GameObject;

// One vertex of the marker buffers: position (world units before the
// marker's scale) and an A8R8G8B8 colour; position-and-colour vertex format.
struct MarkerVertex {
  float x, y, z;
  uint32_t colour;
};
static_assert(sizeof(MarkerVertex) == 16, "marker vertices are 16 bytes: resync the vertex buffers' strides");

inline constexpr int FIELD_MARKER_VERTICES = 54;  // 18 triangles; the first 16 are drawn
inline constexpr int FIELD_MARKER_TRIANGLES = 16; // drawn of the 18
inline constexpr int PITCH_BAND_VERTICES = 4;     // a strip of two triangles
inline constexpr int THIRTY_YARD_MARKERS = 18;    // one every 20 degrees
inline constexpr float THIRTY_YARD_RADIUS = 310.0f;
inline constexpr float THIRTY_YARD_MARKER_SIZE = 2.0f;
inline constexpr float BALL_MARKER_SIZE = 3.0f;    // on the ground
inline constexpr float BALL_MARKER_GROWTH = 0.1f;  // per world unit of ball height
inline constexpr int VIDEO_SCREEN_SHOT_MS = 5000;  // a new shot at most this often
inline constexpr int THIRD_UMPIRE_PIP_ABSENT = -1; // no picture, nothing traced
inline constexpr int THIRD_UMPIRE_PIP_FIRST = 30;  // 30 off, 31 red, 32 green
inline constexpr int THIRD_UMPIRE_PIP_LAST = 32;

// The contents of the two buffers (also what the tests check).
void field_marker_vertices(MarkerVertex out[FIELD_MARKER_VERTICES]);
void pitch_band_vertices(MarkerVertex out[PITCH_BAND_VERTICES]);
// Ground point of 30-yard marker `marker` (0..17).
void thirty_yard_marker_point(int marker, float* x, float* z);

// The buffers: 0 made or already there, -1 when the buffer cannot be
// created, -2 when it cannot be filled (it is released again).
int create_field_markers();
int create_pitch_band();

// The live picture of the ground's video screen into its render target
// (nothing when the target was not made).
void render_video_screen(GameObject* game);

// A replay's frame from the objects' recorded frames (the match loop skips
// its own frame meanwhile): the world as the match frame draws it, the LBW
// replay's pitch band, the players, the ball and the bats, the video screen
// and the HUD, presented.
void render_replay_frame(GameObject* game);

// The sky, the horizon and the stadium, as though drawn in that order: the
// sky and horizon are blended over the clear and the stadium's solid part
// hides most of them, so it is drawn first and they fill in only where it
// left the far depth; its other parts follow.  Every pixel comes out as in
// the plain order, with far less of the sky drawn.
void draw_backdrop_and_stadium();
// Off: the plain order, sky first (to show that both give the same picture).
void set_backdrop_behind_solids(bool on);

// Draws the object when its draw flag is 1 and it has a model.  Players
// choose their level of detail, then are posed from their controller (advance
// 1 also steps it; the match frame passes 0, its pose step follows the
// frame).  with_bat draws a batsman's bat with him.
void draw_object_if_animated(int object, int advance, int with_bat);
void draw_skinned_object(int object, int advance, int with_bat);
// Players, stumps and umpires farthest first; replay 1 poses them from their
// replay frames instead and ignores the draw flags and bats.
void draw_sorted_players(GameObject* game, int replay);
// A batsman or keeper at the lowest detail, with his bat (3 and 4).
void draw_player_lod3(int object);
// The marker fan scaled by size at a point, when that sphere is in view.
void draw_field_marker(float x, float y, float z, float size);
int draw_pitch_band(); // 1

// Ordering of two records by their first float, ascending: -1, 0 or 1.
int compare_distance(const void* left, const void* right);
void identity_matrix(float matrix[16]);

// What the frame draws, step by step, for tests and diagnostics: each drawn
// object by index, and the other steps by these codes.
enum MatchFrameStep {
  FRAME_STEP_OBJECT = 0, // value: the object index
  FRAME_STEP_VIDEO_PICTURE,
  FRAME_STEP_FLOODLIGHTS,
  FRAME_STEP_CIRCLE_MARKER,
  FRAME_STEP_BALL_MARKER, // value: the marker's size x 100
  FRAME_STEP_HUD,
  FRAME_STEP_THIRD_UMPIRE_PIP, // value: the picture state
  FRAME_STEP_PITCH_BAND,
  FRAME_STEP_PRESENT,
};
using MatchFrameObserver = void (*)(MatchFrameStep step, int value);
extern MatchFrameObserver match_frame_observer;
