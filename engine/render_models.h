// The renderers' helpers beside those the object drawing calls
// (engine/internal/render_parts.h): the shadow quad's corners and alpha, and the
// projection of a point along the shadow light onto the ground.
#pragma once

#include "platform/d3dx8_math.h"

struct ModelPart;

void shadow_quad_reset();                                 // back to the 14 x 14 square
void shadow_quad_set_corners(const D3DXVECTOR4* corners); // four points, in the quad's order
void shadow_quad_set_alpha(float alpha);                  // black, alpha x 255
// Where the line through point along the light meets y = 0: 0, or -1 (nothing
// written) when the light runs parallel to the ground.
int project_to_ground(const D3DXVECTOR4* light, const D3DXVECTOR4* point, float* x, float* z);

// Which of the stadium's parts its draws take: all of them, the solid first
// part alone, or the others after it (the solid part's states are still set,
// so the later parts see what they would after it).
enum class StadiumParts { ALL, SOLID, SEE_THROUGH };
void stadium_parts_drawn(StadiumParts parts);
// The sky and horizon drawn behind what is already on the depth buffer: at
// the far depth, without writing it, so only where nothing solid stands yet.
void backdrop_behind_drawn(bool on);
// Whether the static models leave out the runs of faces the view cannot see
// (on by default); off only to compare with every face drawn.
void unseen_runs_left_out(bool on);
// Whether any of the part's faces may show through `world` and `view` and the
// device's projection and viewport, by the runs it kept as it loaded; true
// when it kept none.
bool part_seen(const ModelPart& part, const D3DXMATRIX& world, const D3DXMATRIX& view);
