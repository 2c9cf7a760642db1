// Values the 2D overlay draws take: a rectangle on the page, a colour and a
// texture's coordinates over a rectangle.
#pragma once

// A rectangle in screen pixels, (x0, y0) its top-left corner and (x1, y1) the
// bottom-right one, as the page is laid out.
struct Rect {
  int x0, y0; // top-left
  int x1, y1; // bottom-right
};

// A colour that modulates what is drawn: 0..128 per channel, 128 full
// intensity (a texture as it is) and alpha 128 opaque; values are taken
// modulo 256 when packed.
struct Colour {
  int r, g, b, a;
};

inline constexpr Colour COLOUR_WHITE{128, 128, 128, 128}; // a picture or text as drawn

// The same colour at another alpha (a fade level).
constexpr Colour with_alpha(const Colour colour, const int alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

// Texture coordinates at a rectangle's top-left corner (u0, v0) and its
// bottom-right corner (u1, v1).
struct UvRect {
  float u0, v0;
  float u1, v1;
};

inline constexpr UvRect UV_WHOLE{0.0f, 0.0f, 1.0f, 1.0f};   // the whole texture, upright
inline constexpr UvRect UV_FLIPPED{0.0f, 1.0f, 1.0f, 0.0f}; // the whole texture upside down
