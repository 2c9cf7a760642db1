// Controls of the Direct3D stand-in that Direct3D itself does not have: for
// tests, benchmarks and diagnostics, and the few that let the front end keep a
// still page as a picture.  No SDL or GL types here.
#pragma once

#include "platform/d3d8.h"
#include "platform/d3d8_vertex_shader.h"

#include <cstdint>
#include <vector>

// Holds the device lost, as a minimised full-screen window does, until released:
// while held, TestCooperativeLevel reports D3DERR_DEVICELOST; once released,
// D3DERR_DEVICENOTRESET until Reset succeeds.
void d3d8_hold_device_lost(IDirect3DDevice8* device, bool held);

// The GL state cache (every redundant GL call skipped); on by default, for the
// whole process.
void d3d8_set_state_cache(bool enabled);
bool d3d8_state_cache();

// Whether GL holds 16-bit textures at 8 bits a channel (on by default, for the
// whole process); off, it holds their own bits.  A texture follows the switch
// at its next draw.
void d3d8_set_texture_widening(bool enabled);

// Frames presented so far by every device of the process.
uint64_t d3d8_present_count();

// Primitives (triangles, lines or points) handed to GL so far by every device
// of the process.
uint64_t d3d8_primitive_count();

// A number that changes whenever the texture's pixels may have: it is new at
// the texture's creation and at every lock for writing or copy into it, and
// never handed out twice in a process.  0 for no texture, and for a render
// target, whose pixels change by drawing.
uint64_t d3d8_texture_stamp(IDirect3DTexture8* texture);

// A digest of every state a draw reads (render and stage states, textures,
// streams, shader, transforms, viewport, material, lights, constants, the
// render target and depth buffer): draws made under equal digests go the
// same way.
uint64_t d3d8_state_digest(IDirect3DDevice8* device);

// While on, draws blended by source alpha (SRCALPHA, INVSRCALPHA) keep in the
// target's alpha the coverage that a premultiplied picture needs:
// alpha = source alpha + target alpha x (1 - source alpha).  A target cleared
// to 0 and drawn so, then drawn with (ONE, INVSRCALPHA), puts those draws'
// colours over any background.
void d3d8_set_coverage_alpha(IDirect3DDevice8* device, bool on);

// The current render target's pixels as A8R8G8B8, rows top first.  0, or -1
// when the device cannot read them.
int d3d8_read_render_target(IDirect3DDevice8* device, std::vector<uint32_t>& pixels, UINT& width,
                            UINT& height);

// The last diagnostic the stand-in gave on this thread since the last clear
// (traced or not), so that a failed call can be explained; "" when none.
const char* d3d8_last_trace();
void d3d8_clear_last_trace();

// Fixed-function programs compiled so far by the device's GL context.
size_t d3d8_program_count(IDirect3DDevice8* device);

// Drops the programs compiled so far; each is made again at its next draw.
// Where the front end hands over to a match and back, most of one side's
// programs are dead weight to the other, and a software rasteriser keeps
// its generated code for each.
void d3d8_forget_programs(IDirect3DDevice8* device);

// Vertex shaders the device holds (they go with a Reset).
size_t d3d8_vertex_shader_count(IDirect3DDevice8* device);

// Resources of the device still alive (textures, surfaces, buffers,
// including its own back buffer and depth surface): for finding leaks.
size_t d3d8_resource_count(IDirect3DDevice8* device);

// Runs a vertex shader on GL over `count` vertices laid out by its
// declaration, with the device's constants, and reads its raw outputs back
// (position, diffuse, specular, texcoord 0 and fog only); for comparing GL
// with vs_execute.  D3D_OK or D3DERR_INVALIDCALL.
HRESULT d3d8_capture_vertex_shader(IDirect3DDevice8* device, DWORD handle, const void* vertices, UINT count,
                                   UINT stride, std::vector<VsOutput>& out);

// How the stand-in treats a state: used at any value, accepted only at its
// default value (another value is refused with D3DERR_INVALIDCALL), or refused.
enum D3DStateSupport : uint8_t {
  D3D_STATE_SUPPORTED,
  D3D_STATE_DEFAULT_ONLY,
  D3D_STATE_REFUSED,
};
D3DStateSupport d3d8_render_state_support(D3DRENDERSTATETYPE state);
D3DStateSupport d3d8_stage_state_support(DWORD stage, D3DTEXTURESTAGESTATETYPE type);
