/*
 * Implements Canvas, where every write goes through blend_pixel except set_pixel and clear. Shapes
 * reduce to a bounding box plus an inside test handed to cover. cover counts hits over a 4 x 4
 * grid of sub-samples in each pixel and blends with the hit fraction as coverage. Rectangles and
 * gradients bypass cover and blend whole pixels through fill_rect, and the radial gradient does
 * the same pixel by pixel.
 */
#include "tools/mkdata/canvas.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

constexpr int kSamples = 4; // per axis: 16 sub-samples a pixel

uint8_t to_byte(const float value) {
  // Rounds to nearest after clamping, so out-of-range blend results saturate at 0 or 255 instead
  // of wrapping.
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

} // namespace

Rgba mix(const Rgba from, const Rgba to, const float fraction) {
  // Interpolates each channel linearly; for example, red 0 to 255 at fraction 0.5 gives 127.5,
  // rounded to 128.
  const float u = std::clamp(fraction, 0.0f, 1.0f);
  return Rgba{to_byte(from.r + (to.r - from.r) * u), to_byte(from.g + (to.g - from.g) * u),
              to_byte(from.b + (to.b - from.b) * u), to_byte(from.a + (to.a - from.a) * u)};
}

// Negative sizes become an empty canvas; the pixel count is computed in size_t so large sizes do
// not overflow int.
Canvas::Canvas(const int width, const int height, const Rgba background)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), background) {}

Rgba Canvas::pixel(const int x, const int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Rgba{0, 0, 0, 0};
  return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Canvas::set_pixel(const int x, const int y, const Rgba colour) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<size_t>(y) * m_width + x] = colour;
}

void Canvas::blend_pixel(const int x, const int y, const Rgba colour, const float coverage) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  const float alpha = colour.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
  // Returning here also keeps outAlpha above zero, so the division below is never by zero.
  if (alpha <= 0.0f) return;
  Rgba& dst = m_pixels[static_cast<size_t>(y) * m_width + x];
  const float dstAlpha = dst.a / 255.0f;
  // Source-over on straight (not premultiplied) colours: the output alpha is a + d(1 - a), and
  // each channel is the alpha-weighted sum divided by the output alpha. For example, half-alpha
  // white over a transparent pixel stays white with alpha 128.
  const float outAlpha = alpha + dstAlpha * (1.0f - alpha);
  const auto channel = [&](const uint8_t src, const uint8_t under) {
    return to_byte((src * alpha + under * dstAlpha * (1.0f - alpha)) / outAlpha);
  };
  dst = Rgba{channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b),
             to_byte(outAlpha * 255.0f)};
}

void Canvas::clear(const Rgba colour) { std::fill(m_pixels.begin(), m_pixels.end(), colour); }

void Canvas::fill_rect(const int x, const int y, const int width, const int height, const Rgba colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // Clips to the canvas; a zero or negative width or height leaves the loops empty.
  const int x1 = std::min(x + width, m_width), y1 = std::min(y + height, m_height);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) blend_pixel(px, py, colour);
}

void Canvas::frame_rect(const int x, const int y, const int width, const int height, const int thickness,
                        const Rgba colour) {
  // Caps the thickness at half of each side so the bands cannot overlap. The side bands cover only
  // the rows between the top and bottom bands, so no pixel is blended twice and translucent
  // corners do not darken.
  const int t = std::min({thickness, width / 2, height / 2});
  if (t <= 0) return;
  fill_rect(x, y, width, t, colour);
  fill_rect(x, y + height - t, width, t, colour);
  fill_rect(x, y + t, t, height - 2 * t, colour);
  fill_rect(x + width - t, y + t, t, height - 2 * t, colour);
}

void Canvas::vertical_gradient(const int x, const int y, const int width, const int height, const Rgba top,
                               const Rgba bottom) {
  for (int row = 0; row < height; ++row) {
    // Row 0 gets top and the last row gets bottom; a single row gets top.
    const float t = height > 1 ? static_cast<float>(row) / (height - 1) : 0.0f;
    fill_rect(x, y + row, width, 1, mix(top, bottom, t));
  }
}

void Canvas::horizontal_gradient(const int x, const int y, const int width, const int height, const Rgba left,
                                 const Rgba right) {
  for (int column = 0; column < width; ++column) {
    const float t = width > 1 ? static_cast<float>(column) / (width - 1) : 0.0f;
    fill_rect(x + column, y, 1, height, mix(left, right, t));
  }
}

void Canvas::radial_gradient(const float cx, const float cy, const float radius, const Rgba inner,
                             const Rgba outer) {
  if (radius <= 0.0f) return;
  // The box runs from the floor to the ceiling of the circle's extent, and each pixel is tested at
  // its centre.
  const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
  const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      // The rim is a hard cut: a pixel centre is either inside the radius or skipped, with no
      // sub-sampling.
      if (d <= 1.0f) blend_pixel(px, py, mix(inner, outer, d));
    }
}

template <typename Inside>
void Canvas::cover(const float x0, const float y0, const float x1, const float y1, const Rgba colour,
                   const Inside& inside) {
  // Clips the box to the canvas; the ceilings make the loop ends exclusive while still taking
  // partly covered pixels.
  const int px0 = std::max(static_cast<int>(std::floor(x0)), 0);
  const int py0 = std::max(static_cast<int>(std::floor(y0)), 0);
  const int px1 = std::min(static_cast<int>(std::ceil(x1)), m_width);
  const int py1 = std::min(static_cast<int>(std::ceil(y1)), m_height);
  for (int py = py0; py < py1; ++py)
    for (int px = px0; px < px1; ++px) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Sub-sample offsets in each pixel are 0.125, 0.375, 0.625 and 0.875 on each axis.
          const float x = px + (sx + 0.5f) / kSamples, y = py + (sy + 0.5f) / kSamples;
          if (inside(x, y)) ++hits;
        }
      // Coverage is the fraction of the 16 samples that hit; for example, 6 hits blend at 0.375.
      if (hits > 0) blend_pixel(px, py, colour, static_cast<float>(hits) / (kSamples * kSamples));
    }
}

void Canvas::line(const float x0, const float y0, const float x1, const float y1, const float thickness,
                  const Rgba colour) {
  const float half = thickness * 0.5f;
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0.0f || half <= 0.0f) return;
  const float ux = dx / length, uy = dy / length;
  cover(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
        colour, [&](const float x, const float y) {
          // along is the distance along the unit direction from the start, and across is the
          // signed perpendicular distance. Limiting along to 0..length stops the stroke exactly at
          // its endpoints.
          const float along = (x - x0) * ux + (y - y0) * uy;
          const float across = -(x - x0) * uy + (y - y0) * ux;
          return along >= 0.0f && along <= length && std::fabs(across) <= half;
        });
}

void Canvas::fill_circle(const float cx, const float cy, const float radius, const Rgba colour) {
  fill_ellipse(cx, cy, radius, radius, colour);
}

void Canvas::circle(const float cx, const float cy, const float radius, const float thickness,
                    const Rgba colour) {
  ellipse(cx, cy, radius, radius, thickness, colour);
}

void Canvas::fill_ellipse(const float cx, const float cy, const float rx, const float ry, const Rgba colour) {
  if (rx <= 0.0f || ry <= 0.0f) return;
  cover(cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](const float x, const float y) {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1.0f;
  });
}

void Canvas::ellipse(const float cx, const float cy, const float rx, const float ry, const float thickness,
                     const Rgba colour) {
  const float half = thickness * 0.5f;
  if (half <= 0.0f || rx <= 0.0f || ry <= 0.0f) return;
  // The ring lies between the ellipses half a thickness outside and inside the radii. When the
  // thickness reaches the radius, the inner ellipse vanishes and the shape fills solid.
  const float outerX = rx + half, outerY = ry + half;
  const float innerX = rx - half, innerY = ry - half;
  cover(cx - outerX, cy - outerY, cx + outerX, cy + outerY, colour, [&](const float x, const float y) {
    const float ox = (x - cx) / outerX, oy = (y - cy) / outerY;
    if (ox * ox + oy * oy > 1.0f) return false;
    if (innerX <= 0.0f || innerY <= 0.0f) return true;
    const float ix = (x - cx) / innerX, iy = (y - cy) / innerY;
    return ix * ix + iy * iy > 1.0f;
  });
}

void Canvas::fill_polygon(const std::vector<PointF>& points, const Rgba colour) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (const PointF& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  cover(x0, y0, x1, y1, colour, [&](const float x, const float y) {
    bool inside = false;
    // A crossing-number test toggles for each edge (j to i) that straddles the sample row and
    // crosses it to the right of the sample. The strict half-open comparison counts a vertex on
    // the row once. A straddling edge always has a.y different from b.y, so the division is
    // defined.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const PointF a = points[i], b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  });
}

void Canvas::draw(const Canvas& source, const int x, const int y) {
  // Each source pixel is blended with its own alpha, so transparent source pixels leave this
  // canvas unchanged.
  for (int sy = 0; sy < source.height(); ++sy)
    for (int sx = 0; sx < source.width(); ++sx) blend_pixel(x + sx, y + sy, source.pixel(sx, sy));
}

} // namespace mkdata
