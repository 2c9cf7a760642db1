// Device helpers shared by the front-end elements (private to the front end):
// every element owns a managed vertex buffer of CFEVertex and draws it on
// stage 0 with its texture.
#pragma once

#include "frontend/fe_element.h"

struct IDirect3DDevice8;
struct IDirect3DVertexBuffer8;
struct IDirect3DTexture8;
struct ID3DXSprite;

// The device, or null when there is none (no diagnostic).
IDirect3DDevice8* fe_device();
// A managed buffer of count vertices; null without a device or on failure.
IDirect3DVertexBuffer8* fe_create_vertex_buffer(int count);
// Locks the whole buffer and copies count vertices in.
void fe_write_vertex_buffer(IDirect3DVertexBuffer8* buffer, const CFEVertex* vertices, int count);
void fe_release_vertex_buffer(IDirect3DVertexBuffer8*& buffer);

// Stage 0 alpha: from the texture alone, or texture times diffuse.
enum FEAlphaMode { FE_ALPHA_TEXTURE, FE_ALPHA_MODULATE };
// Sets the texture, binds the buffer, draws, then unbinds texture and stream
// (while the page cache holds the page's draws back, records the draw instead).
void fe_draw_buffer(IDirect3DVertexBuffer8* buffer, IDirect3DTexture8* texture, bool strip, int primitives,
                    FEAlphaMode alpha);
// fe_draw_buffer's draw from vertices in memory (as many as the primitives take).
void fe_draw_vertices(const CFEVertex* vertices, IDirect3DTexture8* texture, bool strip, int primitives,
                      FEAlphaMode alpha);

// A front-end sprite's draw: its picture scaled, turned about the centre and
// moved, tinted by colour.
struct FESpriteDraw {
  float scale[2] = {1.0f, 1.0f};
  float centre[2] = {0.0f, 0.0f}; // pixels
  float rotation = 0.0f;          // radians
  float position[2] = {0.0f, 0.0f};
  uint32_t colour = 0xFFFFFFFF; // ARGB
};
// Sets stage 0's alpha to texture times diffuse and draws through the D3DX
// sprite (when there is one); recorded instead while the page cache holds
// the page's draws back.
void fe_draw_sprite(ID3DXSprite* sprite, IDirect3DTexture8* texture, const FESpriteDraw& draw);

// The page cache's side of the two draws (frontend/page_cache.cpp): true while
// it holds the page's draws back, each recorded here.
bool fe_page_recording();
void fe_record_buffer(IDirect3DVertexBuffer8* buffer, IDirect3DTexture8* texture, bool strip, int primitives,
                      FEAlphaMode alpha);
void fe_record_sprite(ID3DXSprite* sprite, IDirect3DTexture8* texture, const FESpriteDraw& draw);
// The vertices a draw of `primitives` triangles takes, as a strip or a list.
inline int fe_vertices_for(const bool strip, const int primitives) {
  return primitives <= 0 ? 0 : (strip ? primitives + 2 : primitives * 3);
}
