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
void vec_add(D3DXVECTOR4* out, const D3DXVECTOR4* left, const D3DXVECTOR4* right); // all four
void vec_sub(D3DXVECTOR4* out, const D3DXVECTOR4* left, const D3DXVECTOR4* right); // all four
void vec_scale(D3DXVECTOR4* out, const D3DXVECTOR4* vector, float scale);          // all four
void vec_scale_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* vector, float scale);      // out.w kept
void vec_divide(D3DXVECTOR4* out, const D3DXVECTOR4* vector, float divisor);     // all four, x (1 / divisor)
void vec_divide_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* vector, float divisor); // out.w = vector.w
float vec_dot(const D3DXVECTOR4* left, const D3DXVECTOR4* right);                // x, y, z only
void vec_cross(D3DXVECTOR4* out, const D3DXVECTOR4* left, const D3DXVECTOR4* right); // out.w = 0
void vec_normalize(D3DXVECTOR4* out, const D3DXVECTOR4* vector); // out.w = 0; zero stays zero
void vec_lerp(D3DXVECTOR4* out, const D3DXVECTOR4* from, const D3DXVECTOR4* to,
              float fraction); // from x fraction + to x (1 - fraction)
void vec_lerp_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* from, const D3DXVECTOR4* to,
                  float fraction); // out.w = from.w
void vec_copy(D3DXVECTOR4* out, const D3DXVECTOR4* source);
void vec_copy_xyz(D3DXVECTOR4* out, const D3DXVECTOR4* source);                            // out.w kept
void vec_set(D3DXVECTOR4* out, float x, float y, float z);                                 // w = 1
void vec_transform(D3DXVECTOR4* out, const D3DXMATRIX* matrix, const D3DXVECTOR4* vector); // vector x matrix
// point x matrix divided by its w (w kept), then x and y (and in mode 0 also z and w)
// times 16, truncated: screen positions with 4 bits of fraction.  Values
// beyond the int range saturate and a NaN gives 0.
void vec_project_screen(int out[4], const D3DXMATRIX* matrix, const D3DXVECTOR4* point, int mode);
void vec_print(const D3DXVECTOR4* vector); // to the debug trace

// Matrices.
void mat_identity(D3DXMATRIX* matrix);
void mat_copy(D3DXMATRIX* out, const D3DXMATRIX* source);
void mat_from_rows(D3DXMATRIX* out, const D3DXVECTOR4* r0, const D3DXVECTOR4* r1, const D3DXVECTOR4* r2,
                   const D3DXVECTOR4* r3);
float* mat_element(D3DXMATRIX* matrix, int row, int column);
void mat_rotate_x(D3DXMATRIX* out, const D3DXMATRIX* matrix, float angle); // matrix x RotationX(angle)
void mat_rotate_y(D3DXMATRIX* out, const D3DXMATRIX* matrix, float angle); // matrix x RotationY(angle)
void mat_rotate_z(D3DXMATRIX* out, const D3DXMATRIX* matrix, float angle); // matrix x RotationZ(angle)
// An object's rotation: matrix x RotationZ(rotation.z) x RotationY(rotation.y) x RotationX(rotation.x).
void mat_rotate_xyz(D3DXMATRIX* out, const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation);
void mat_translate(D3DXMATRIX* out, const D3DXMATRIX* matrix,
                   const D3DXVECTOR4* offset);               // matrix x Translation(offset)
void mat_inverse(D3DXMATRIX* out, const D3DXMATRIX* matrix); // a singular matrix leaves out unchanged
void mat_transpose(D3DXMATRIX* out, const D3DXMATRIX* matrix);
// Rows normalize(-d0), normalize(-d1), normalize(-d2), (0, 0, 0, 1), transposed.
void mat_light_directions(D3DXMATRIX* out, const D3DXVECTOR4* d0, const D3DXVECTOR4* d1,
                          const D3DXVECTOR4* d2);
// Projection onto the plane plane_a x + plane_b y + plane_c z = 1 along the light: a direction
// (positional 0) or a point (positional non-zero).  A direction parallel to
// the plane casts no shadow: the zero matrix.
void mat_planar_shadow(D3DXMATRIX* out, const D3DXVECTOR4* light, float plane_a, float plane_b, float plane_c,
                       int positional);
// View matrix of a camera at position looking along direction.
void mat_camera(D3DXMATRIX* out, const D3DXVECTOR4* position, const D3DXVECTOR4* direction,
                const D3DXVECTOR4* up);
// Left-handed view matrix of an eye looking at a target.
void mat_look_at(D3DXMATRIX* out, float eye_x, float eye_y, float eye_z, float target_x, float target_y,
                 float target_z, float up_x, float up_y, float up_z);
// The screen matrix: after the divide by w a point lands at
// (sx distance x / z + ox, sy distance y / z + oy) with depth za at z = far and zb at
// z = near.  Also sets the device's projection (mat_device_projection) and
// returns SetTransform's result; E_FAIL when there is no device.
HRESULT mat_screen_projection(D3DXMATRIX* out, float distance, float sx, float sy, float ox, float oy,
                              float za, float zb, float near_z, float far_z, float near_limit);
// The device projection that goes with a screen `distance`: left-handed
// perspective, field of view atan(512 / distance), aspect 1.333333, near
// min(distance x 0.01, near limit), far 6000, y flipped.
void mat_device_projection(D3DXMATRIX* out, float distance, float near_limit);

// Quaternions.
// The column-vector form of q's rotation (the transpose of D3DX's).
void quat_to_matrix(D3DXMATRIX* out, const D3DXQUATERNION* rotation);
void quat_to_matrix_transposed(D3DXMATRIX* out, const D3DXQUATERNION* rotation); // same matrix, through D3DX
void quat_from_matrix(D3DXQUATERNION* out, const D3DXMATRIX* matrix);            // not normalised
void quat_from_matrix_normalized(D3DXQUATERNION* out, const D3DXMATRIX* matrix);
void quat_normalize(D3DXQUATERNION* rotation); // a length below 1e-5 sets w = 1
void quat_slerp(D3DXQUATERNION* out, const D3DXQUATERNION* from, const D3DXQUATERNION* to, float fraction);
float float_acos(float x);

// Ground plane and angles.
float xz_length(const D3DXVECTOR4* vector);
float vec_xz_length(const D3DXVECTOR4* vector);
float yz_length(const D3DXVECTOR4* vector);
float vec_yz_length(const D3DXVECTOR4* vector);
float vec_length3(const D3DXVECTOR4* vector);
float xz_distance(const D3DXVECTOR4* from, const D3DXVECTOR4* to);
float xz_distance_coords(float x1, float z1, float x2, float z2);
float xz_distance_squared(const D3DXVECTOR4* from, const D3DXVECTOR4* to);
float yz_distance(const D3DXVECTOR4* from, const D3DXVECTOR4* to);
float vec_distance3(const D3DXVECTOR4* from, const D3DXVECTOR4* to);
float vec_heading(const D3DXVECTOR4* vector);                                    // atan2(z, x)
float heading_to_point(const D3DXVECTOR4* from, const D3DXVECTOR4* to);          // heading of to - from
float vec_heading_minus_90(const D3DXVECTOR4* vector);                           // wrapped heading - pi/2
float heading_to_point_minus_90(const D3DXVECTOR4* from, const D3DXVECTOR4* to); // of from - to
// Moves `from` and `to` relative to the centre (in place), then returns the
// wrapped heading of `from` minus the heading of `to`.
float angle_about_point(D3DXVECTOR4* from, const D3DXVECTOR4* centre, D3DXVECTOR4* to);
void vec_rotate_y(D3DXVECTOR4* out, const D3DXVECTOR4* vector, float angle); // turns x toward z; out.w kept
void vec_rotate_y_about(D3DXVECTOR4* out, const D3DXVECTOR4* point, const D3DXVECTOR4* centre, float angle);
float wrap_angle(float angle); // into [-pi, pi]; +-pi themselves unchanged
float float_abs(float x);
float float_ceil(float x);
float float_floor(float x);
float float_atan2(float y, float x);
// 1 when (x, z) lies inside the polygon of count corners, by the crossing-number
// rule with half-open edges (a point on a corner's z counts once); else 0.
int point_in_polygon(int count, const float* xs, const float* zs, float x, float z);
