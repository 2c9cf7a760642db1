// The camera director's geometry: applying the render camera as the device
// view (with the tilt offset and the stumps wobble), the chase placement
// behind an object, the fielding camera's zoom, the automatic tilt, pushing
// the camera out of players, camera-relative moves, the inside-the-ground
// test and the curve path the bowling marker also follows.  World units and
// radians unless a comment says otherwise.  Main thread only.
#pragma once

#include "engine/camera_record.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

class CEngineCamera;
struct GameObject;

extern StumpsWobble stumps_wobble; // zero at start-up

// Vectors of the camera code: x, y and z only, w of a result 0.
float camera_length3(const D3DXVECTOR4& vector);
D3DXVECTOR4 camera_unit3(const D3DXVECTOR4& vector); // a zero vector stays zero
D3DXVECTOR4 camera_cross3(const D3DXVECTOR4& left, const D3DXVECTOR4& right);
// vector turned by the angles in radians, as the render camera turns: about x, then y, then z.
D3DXVECTOR4 camera_turned(const D3DXVECTOR4& vector, const D3DXVECTOR4& angles);

// Rotation, view, planes and projection from the lens, the position, the
// stored forward and up vectors and the angles (plus the tilt offset when
// the switch is set, and the wobble); the stored angles are not changed.
void CameraApplyView(CEngineCamera* camera);
// Lens 512, position and angles zero, up (0, -1, 0), forward (0, 0, 1), offsets 0; then applied.
void reset_camera_view(CEngineCamera* camera);
// Forward = unit vector from the camera to the point; the camera itself is
// not rebuilt.  A point at the camera keeps the forward vector.
void camera_look_at(CEngineCamera* camera, const D3DXVECTOR4* point);
void camera_reset_angles(CEngineCamera* camera); // angles zero and lens 512, not rebuilt
// Folds the forward vector into the angles; forward becomes (0, 0, 1).
void camera_angles_from_forward(CEngineCamera* camera);
// Where the chase view stands and the way it looks, from the shot's object b and offsets.
void camera_chase_view(D3DXVECTOR4* position, D3DXVECTOR4* direction, const CameraShot* shot);
// The fielding camera's lens for the ball's distance, or -1 when another camera is chosen.
float fielding_lens(GameObject* game);
// The tilt offset that keeps between 4.2 % (6 % when not a ball shot) and 25 %
// of the view's lower edge on the ground; 0 when it already is.
float camera_tilt(const CEngineCamera* camera, int ball_shot);
// Moves the point out of each player's exclusion sphere: 45 ahead of the
// render camera, 15 beside it.
void camera_push_out_of_players(D3DXVECTOR4* position);
// position - side x offsets.x - up x offsets.y + forward x offsets.z, side = forward x up.
void camera_move_relative(D3DXVECTOR4* out, const D3DXVECTOR4* position, const D3DXVECTOR4* forward,
                          const D3DXVECTOR4* up, const D3DXVECTOR4* offsets);
// Along the ground: sideways and ahead of the forward vector, then up by offsets.y.
void camera_move_level(D3DXVECTOR4* out, const D3DXVECTOR4* position, const D3DXVECTOR4* forward,
                       const D3DXVECTOR4* offsets);
// 1 when the point, widened by 1.2, lies outside the ball's boundary polygon; else 0.
int point_outside_ground(GameObject* game, const D3DXVECTOR4* point);
// The point at fraction (0..1) of the smooth path through count control points (count even,
// at least 4): from point 0 through the midpoints of points 2 and 3, 4 and 5
// ... to the last point.  fraction is clamped; an odd count drops the last point; fewer
// than 4 points give point 0, or the origin without points.
void EvalCurvePath(D3DXVECTOR4* out, float fraction, int count, const D3DXVECTOR4* points);
