// Vector, matrix, quaternion and ground-plane helpers shared by the engine,
// the cameras, the animation and the simulation.
//
// Conventions (those of the D3DX maths underneath):
// - a vector is D3DXVECTOR4: positions carry w = 1, directions w = 0;
// - matrices are row-major 4 x 4 used with row vectors, v' = v x M, so in
//   A x B the transform A is applied first; the translation is row 3;
// - quaternions are (x, y, z, w) with w the scalar part;
// - angles are radians; a heading in the x-z ground plane is atan2(z, x).
// Outputs come first and may alias an input.  Nothing allocates or keeps
// state.
#pragma once

#include "platform/d3dx8_math.h"
#include "platform/win32_types.h"

// pi is deliberately one unit in the last place below the float nearest pi:
// angle wrapping then leaves the nearest float to pi where it is.
inline constexpr float MATH_PI = 3.1415925f;
inline constexpr float MATH_TWO_PI = 6.2831855f;
inline constexpr float MATH_INV_TWO_PI = 0.15915494f;
inline constexpr float MATH_HALF_PI = 1.5707963f;

// Vectors.
void vec_add(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b);   // all four
void vec_sub(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b);   // all four
void vec_scale(D3DXVECTOR4* out, const D3DXVECTOR4* v, float s);              // all four
void vec_scale_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* v, float s);          // out.w kept
void vec_divide(D3DXVECTOR4* out, const D3DXVECTOR4* v, float q);             // all four, x (1 / q)
void vec_divide_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* v, float q);         // out.w = v.w
float vec_dot(const D3DXVECTOR4* a, const D3DXVECTOR4* b);                    // x, y, z only
void vec_cross(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b); // out.w = 0
void vec_normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v);                   // out.w = 0; zero stays zero
void vec_lerp(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b, float t);     // a t + b (1 - t)
void vec_lerp_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b, float t); // out.w = a.w
void vec_copy(D3DXVECTOR4* out, const D3DXVECTOR4* v);
void vec_copy_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* v);                       // out.w kept
void vec_set(D3DXVECTOR4* out, float x, float y, float z);                       // w = 1
void vec_transform(D3DXVECTOR4* out, const D3DXMATRIX* m, const D3DXVECTOR4* v); // v x m
// v x m divided by its w (w kept), then x and y (and in mode 0 also z and w)
// times 16, truncated: screen positions with 4 bits of fraction.  Values
// beyond the int range saturate and a NaN gives 0.
void vec_project_screen(int out[4], const D3DXMATRIX* m, const D3DXVECTOR4* v, int mode);
void vec_print(const D3DXVECTOR4* v); // to the debug trace

// Matrices.
void mat_identity(D3DXMATRIX* m);
void mat_copy(D3DXMATRIX* out, const D3DXMATRIX* m);
void mat_from_rows(D3DXMATRIX* out, const D3DXVECTOR4* r0, const D3DXVECTOR4* r1, const D3DXVECTOR4* r2,
                   const D3DXVECTOR4* r3);
float* mat_element(D3DXMATRIX* m, int row, int column);
void mat_rotate_x(D3DXMATRIX* out, const D3DXMATRIX* m, float a); // m x RotationX(a)
void mat_rotate_y(D3DXMATRIX* out, const D3DXMATRIX* m, float a); // m x RotationY(a)
void mat_rotate_z(D3DXMATRIX* out, const D3DXMATRIX* m, float a); // m x RotationZ(a)
// An object's rotation: m x RotationZ(r.z) x RotationY(r.y) x RotationX(r.x).
void mat_rotate_xyz(D3DXMATRIX* out, const D3DXMATRIX* m, const D3DXVECTOR4* r);
void mat_translate(D3DXMATRIX* out, const D3DXMATRIX* m, const D3DXVECTOR4* v); // m x Translation(v)
void mat_inverse(D3DXMATRIX* out, const D3DXMATRIX* m); // a singular m leaves out unchanged
void mat_transpose(D3DXMATRIX* out, const D3DXMATRIX* m);
// Rows normalize(-d0), normalize(-d1), normalize(-d2), (0, 0, 0, 1), transposed.
void mat_light_directions(D3DXMATRIX* out, const D3DXVECTOR4* d0, const D3DXVECTOR4* d1,
                          const D3DXVECTOR4* d2);
// Projection onto the plane a x + b y + c z = 1 along the light: a direction
// (positional 0) or a point (positional non-zero).  A direction parallel to
// the plane casts no shadow: the zero matrix.
void mat_planar_shadow(D3DXMATRIX* out, const D3DXVECTOR4* light, float a, float b, float c, int positional);
// View matrix of a camera at p looking along d.
void mat_camera(D3DXMATRIX* out, const D3DXVECTOR4* p, const D3DXVECTOR4* d, const D3DXVECTOR4* up);
// Left-handed view matrix of an eye looking at a target.
void mat_look_at(D3DXMATRIX* out, float eye_x, float eye_y, float eye_z, float target_x, float target_y,
                 float target_z, float up_x, float up_y, float up_z);
// The screen matrix: after the divide by w a point lands at
// (sx d x / z + ox, sy d y / z + oy) with depth za at z = far and zb at
// z = near.  Also sets the device's projection (mat_device_projection) and
// returns SetTransform's result; E_FAIL when there is no device.
HRESULT mat_screen_projection(D3DXMATRIX* out, float d, float sx, float sy, float ox, float oy, float za,
                              float zb, float near_z, float far_z, float near_limit);
// The device projection that goes with a screen distance d: left-handed
// perspective, field of view atan(512 / d), aspect 1.333333, near
// min(d x 0.01, near limit), far 6000, y flipped.
void mat_device_projection(D3DXMATRIX* out, float d, float near_limit);

// Quaternions.
// The column-vector form of q's rotation (the transpose of D3DX's).
void quat_to_matrix(D3DXMATRIX* out, const D3DXQUATERNION* q);
void quat_to_matrix_transposed(D3DXMATRIX* out, const D3DXQUATERNION* q); // same matrix, through D3DX
void quat_from_matrix(D3DXQUATERNION* out, const D3DXMATRIX* m);          // not normalised
void quat_from_matrix_normalized(D3DXQUATERNION* out, const D3DXMATRIX* m);
void quat_normalize(D3DXQUATERNION* q); // a length below 1e-5 sets w = 1
void quat_slerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b, float t);
float float_acos(float x);

// Ground plane and angles.
float xz_length(const D3DXVECTOR4* v);
float vec_xz_length(const D3DXVECTOR4* v);
float yz_length(const D3DXVECTOR4* v);
float vec_yz_length(const D3DXVECTOR4* v);
float vec_length3(const D3DXVECTOR4* v);
float xz_distance(const D3DXVECTOR4* a, const D3DXVECTOR4* b);
float xz_distance_coords(float x1, float z1, float x2, float z2);
float xz_distance_squared(const D3DXVECTOR4* a, const D3DXVECTOR4* b);
float yz_distance(const D3DXVECTOR4* a, const D3DXVECTOR4* b);
float vec_distance3(const D3DXVECTOR4* a, const D3DXVECTOR4* b);
float vec_heading(const D3DXVECTOR4* v);                                     // atan2(z, x)
float heading_to_point(const D3DXVECTOR4* a, const D3DXVECTOR4* b);          // heading of b - a
float vec_heading_minus_90(const D3DXVECTOR4* v);                            // wrapped heading - pi/2
float heading_to_point_minus_90(const D3DXVECTOR4* a, const D3DXVECTOR4* b); // of a - b
// Moves a and b to be relative to the centre (in place), then returns the
// wrapped heading of a minus the heading of b.
float angle_about_point(D3DXVECTOR4* a, const D3DXVECTOR4* centre, D3DXVECTOR4* b);
void vec_rotate_y(D3DXVECTOR4* out, const D3DXVECTOR4* v, float a); // turns x toward z; out.w kept
void vec_rotate_y_about(D3DXVECTOR4* out, const D3DXVECTOR4* p, const D3DXVECTOR4* centre, float a);
float wrap_angle(float a); // into [-pi, pi]; +-pi themselves unchanged
float float_abs(float x);
float float_ceil(float x);
float float_floor(float x);
float float_atan2(float y, float x);
// 1 when (x, z) lies inside the polygon of n corners, by the crossing-number
// rule with half-open edges (a point on a corner's z counts once); else 0.
int point_in_polygon(int n, const float* xs, const float* zs, float x, float z);
