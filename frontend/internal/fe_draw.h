// Device helpers shared by the front-end elements (private to the front end):
// every element owns a managed vertex buffer of CFEVertex and draws it on
// stage 0 with its texture.
#pragma once

#include "frontend/fe_element.h"

struct IDirect3DDevice8;
struct IDirect3DVertexBuffer8;
struct IDirect3DTexture8;

// The device, or null when there is none (no diagnostic).
IDirect3DDevice8* fe_device();
// A managed buffer of count vertices; null without a device or on failure.
IDirect3DVertexBuffer8* fe_create_vertex_buffer(int count);
// Locks the whole buffer and copies count vertices in.
void fe_write_vertex_buffer(IDirect3DVertexBuffer8* buffer, const CFEVertex* vertices, int count);
void fe_release_vertex_buffer(IDirect3DVertexBuffer8*& buffer);

// Stage 0 alpha: from the texture alone, or texture times diffuse.
enum FEAlphaMode { FE_ALPHA_TEXTURE, FE_ALPHA_MODULATE };
// Sets the texture, binds the buffer, draws, then unbinds texture and stream.
void fe_draw_buffer(IDirect3DVertexBuffer8* buffer, IDirect3DTexture8* texture, bool strip, int primitives,
                    FEAlphaMode alpha);
