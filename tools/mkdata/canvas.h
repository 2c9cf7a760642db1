// An RGBA picture for the data builder to draw the game's pictures on:
// fills, gradients, lines, circles, ellipses, polygons and rectangles, all
// blended source-over with their alpha, edges smoothed by 4 x 4 sub-samples.
// Coordinates are pixels from the top left; pixel (x, y) covers the square
// x..x+1, y..y+1, so a shape's edge at a whole number falls between pixels.
// Deterministic: the same calls give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace mkdata {

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

constexpr Rgba rgba(const int red, const int green, const int blue, const int alpha = 255) {
  return Rgba{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
              static_cast<uint8_t>(alpha)};
}

// from at fraction = 0, to at fraction = 1 (fraction is clamped), every channel alpha included.
Rgba mix(Rgba from, Rgba to, float fraction);

struct PointF {
  float x, y;
};

class Canvas {
public:
  Canvas(int width, int height, Rgba background = Rgba{0, 0, 0, 0});

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Row-major from the top left, width x height.
  const std::vector<Rgba>& pixels() const { return m_pixels; }

  // Outside the picture: transparent black, and writes are ignored.
  Rgba pixel(int x, int y) const;
  void set_pixel(int x, int y, Rgba colour);
  // Source-over with the colour's alpha scaled by coverage (0..1).
  void blend_pixel(int x, int y, Rgba colour, float coverage = 1.0f);

  void clear(Rgba colour);
  void fill_rect(int x, int y, int width, int height, Rgba colour);
  // A border of the given thickness inside the rectangle.
  void frame_rect(int x, int y, int width, int height, int thickness, Rgba colour);
  void vertical_gradient(int x, int y, int width, int height, Rgba top, Rgba bottom);
  void horizontal_gradient(int x, int y, int width, int height, Rgba left, Rgba right);
  // inner at the centre to outer at the radius; nothing beyond it.
  void radial_gradient(float cx, float cy, float radius, Rgba inner, Rgba outer);

  // A straight stroke with square-cut ends.
  void line(float x0, float y0, float x1, float y1, float thickness, Rgba colour);
  void fill_circle(float cx, float cy, float radius, Rgba colour);
  // A ring centred on the radius.
  void circle(float cx, float cy, float radius, float thickness, Rgba colour);
  void fill_ellipse(float cx, float cy, float rx, float ry, Rgba colour);
  void ellipse(float cx, float cy, float rx, float ry, float thickness, Rgba colour);
  // Any simple or self-crossing polygon, filled by the even-odd rule.
  void fill_polygon(const std::vector<PointF>& points, Rgba colour);

  // Draws another canvas over this one with its top left at (x, y).
  void draw(const Canvas& source, int x, int y);

private:
  // Blends the colour over the box x0..x1, y0..y1 (pixels) wherever inside(x, y) holds
  // for the sub-samples, smoothing the edges.
  template <typename Inside>
  void cover(float x0, float y0, float x1, float y1, Rgba colour, const Inside& inside);

  int m_width;
  int m_height;
  std::vector<Rgba> m_pixels;
};

} // namespace mkdata
