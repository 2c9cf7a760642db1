// The renderers' helpers beside those the object drawing calls
// (engine/internal/render_parts.h): the shadow quad's corners and alpha, and the
// projection of a point along the shadow light onto the ground.
#pragma once

#include "platform/d3dx8_math.h"

void shadow_quad_reset();                                 // back to the 14 x 14 square
void shadow_quad_set_corners(const D3DXVECTOR4* corners); // four points, in the quad's order
void shadow_quad_set_alpha(float alpha);                  // black, alpha x 255
// Where the line through point along the light meets y = 0: 0, or -1 (nothing
// written) when the light runs parallel to the ground.
int project_to_ground(const D3DXVECTOR4* light, const D3DXVECTOR4* point, float* x, float* z);
