// The element base of the front end: the pre-transformed screen vertex that
// every element writes, the rectangle helpers of all layout code and the
// colour table that texts and numbers take their colours from.
#pragma once

#include "platform/win32_types.h"

#include <cstddef>
#include <cstdint>

// Pre-transformed, lit, single-texture vertex (XYZRHW | DIFFUSE | TEX1).
struct CFEVertex {
  float x = 0.0f;               // screen x, pixels
  float y = 0.0f;               // screen y, pixels
  float z = 0.0f;               // depth; the front end writes 10.0
  float rhw = 0.0f;             // always 1.0 when drawn
  uint32_t colour = 0xFFFFFFFF; // ARGB
  float u = 0.0f;
  float v = 0.0f;
};
static_assert(sizeof(CFEVertex) == 28, "CFEVertex is the 28-byte vertex-buffer layout");
static_assert(offsetof(CFEVertex, colour) == 16 && offsetof(CFEVertex, u) == 20,
              "CFEVertex field offsets follow XYZRHW | DIFFUSE | TEX1");

inline constexpr uint32_t FE_VERTEX_FVF = 0x004 | 0x040 | 0x100; // XYZRHW | DIFFUSE | TEX1
inline constexpr float FE_VERTEX_Z = 10.0f;

CFEVertex MakeScreenVertex(float x, float y, float z, float rhw, uint32_t colour, float tu, float tv);

// The picture every element falls back to; read from disk, never from a pack.
inline constexpr const char* FE_DEFAULT_TEXTURE = "feg\\default.tga";

// Rectangles: right and bottom lie one past the last pixel.
void SetRect(RECT& rect, int x, int y, int width, int height);
// SetRect as a value, for layout tables.
constexpr RECT FERect(const int x, const int y, const int width, const int height) {
  return RECT{x, y, x + width, y + height};
}
void SetRectEdges(RECT& rect, int left, int top, int right, int bottom);
int RectWidth(const RECT& rect);
int RectHeight(const RECT& rect);
// Strict test: a point on an edge is outside.  Every pointer hit test uses it.
bool PointInRect(const RECT& rect, int x, int y);

// Copies text (null counts as empty) into out of size bytes, clipped and
// always terminated: the fixed name and option fields of the elements.
void fe_copy_clipped(char* out, size_t size, const char* text);

// The front-end colour table: twelve RGB triples.
inline constexpr int FE_COLOUR_COUNT = 12;
struct FEColour {
  uint8_t r, g, b;
};
extern const FEColour g_feColours[]; // FE_COLOUR_COUNT entries
// RGB of a table entry with alpha 0 (glyph alpha comes from the font texture);
// an index outside the table gives black.
uint32_t FEColourRGB(int colourIndex);

// The role of an element no page code looks up.
inline constexpr int FE_NO_ROLE = -1;

// Base of every visible thing on a page.
class CFEElement {
public:
  CFEElement() = default;
  virtual ~CFEElement() = default;
  virtual void Highlight() { m_bHighlighted = 1; }
  virtual void Unhighlight() { m_bHighlighted = 0; }
  virtual void Refresh() {}
  virtual void Draw() {}
  // Place the element at its home position plus (dx, dy); never cumulative.
  virtual void SetOffset(int /*dx*/, int /*dy*/) {}
  virtual void SetRotation(float /*radians*/) {}
  virtual void SetScale(float /*sx*/, float /*sy*/) {}

  bool IsHighlighted() const { return m_bHighlighted != 0; }
  int GetZ() const { return m_iZ; }
  void SetZ(const int z) { m_iZ = z; }
  // The name its page finds it by (CMenuScreen::Find*), given by its layout row.
  int GetRole() const { return m_iRole; }
  void SetRole(const int role) { m_iRole = role; }

protected:
  int32_t m_iZ = 0;             // draw order: higher is drawn later, on top
  int32_t m_iRole = FE_NO_ROLE; // a value of the page's own enumeration
  uint8_t m_bHighlighted = 0;   // pointer over it, or keyboard focus
};
