/*
 * Builds the front end's shared drawings out of Canvas primitives. Rounded shapes become an
 * outline of arc points that fill_polygon fills, and panel and word_button stack several of them.
 * The ball, stumps and bat are made of circles, gradients, lines and polygons. Outlined text
 * stamps the font around the fill position, and cut and save_feg turn finished drawings into
 * pieces and files under feg/.
 */
#include "tools/mkdata/art.h"

#include "tools/mkdata/tga_writer.h"

#include <cmath>

namespace mkdata {

std::vector<PointF> rounded_rect_points(const float x, const float y, const float width, const float height,
                                        float radius) {
  // Caps the radius at half the shorter side so opposite corner arcs cannot cross; for example, a
  // 40 x 10 box asked for radius 8 gets radius 5.
  radius = std::fmin(radius, std::fmin(width, height) * 0.5f);
  std::vector<PointF> points;
  // Corner centres run top-right, bottom-right, bottom-left, top-left with y growing downwards.
  // With start angles -90, 0, 90 and 180, each arc sweeps a quarter turn clockwise on screen into
  // the next one, so the points form one continuous outline.
  const float cx[4] = {x + width - radius, x + width - radius, x + radius, x + radius};
  const float cy[4] = {y + radius, y + height - radius, y + height - radius, y + radius};
  const float start[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // Nine points per corner, both ends included, give 36 points in all; the straight edges are the
  // gaps between one arc's last point and the next arc's first.
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= 8; ++step) {
      // Each step adds 11.25 degrees, converted to radians for cos and sin.
      const float a = (start[corner] + step * 90.0f / 8.0f) * kPi / 180.0f;
      points.push_back({cx[corner] + radius * std::cos(a), cy[corner] + radius * std::sin(a)});
    }
  return points;
}

void rounded_rect(Canvas& canvas, const float x, const float y, const float width, const float height,
                  const float radius, const Rgba colour) {
  canvas.fill_polygon(rounded_rect_points(x, y, width, height, radius), colour);
}

void panel(Canvas& canvas, const float x, const float y, const float width, const float height,
           const float radius) {
  rounded_rect(canvas, x, y, width, height, radius, kGold);
  // Each layer is inset and its radius reduced so the layers stay roughly concentric: 2 px of gold
  // rim, then dark green from 2 to 6 px in, then the cream face.
  rounded_rect(canvas, x + 2, y + 2, width - 4, height - 4, radius - 2, kDarkGreen);
  rounded_rect(canvas, x + 6, y + 6, width - 12, height - 12, radius - 5, kCream);
}

void cricket_ball(Canvas& canvas, const float cx, const float cy, const float radius, const float seamAngle) {
  canvas.fill_circle(cx, cy, radius, kRed);
  // The highlight is offset up and left and fades to transparent red at 0.9 of the radius, so its
  // edge does not show against the ball.
  canvas.radial_gradient(cx - radius * 0.35f, cy - radius * 0.35f, radius * 0.9f, rgba(255, 150, 140, 160),
                         rgba(170, 25, 30, 0));
  // The seam is a great circle seen at an angle: an ellipse turned about the centre.
  const float ca = std::cos(seamAngle), sa = std::sin(seamAngle);
  // A narrow ellipse, nearly as tall as the ball, reads as a tilted great circle; seamAngle
  // (radians) turns it about the centre.
  const float rx = radius * 0.35f, ry = radius * 0.97f;
  // 48 straight segments of 7.5 degrees each approximate the ellipse; the stroke is never thinner
  // than 1 px.
  for (int i = 0; i < 48; ++i) {
    const float t0 = i * 2.0f * kPi / 48.0f, t1 = (i + 1) * 2.0f * kPi / 48.0f;
    const float x0 = rx * std::cos(t0), y0 = ry * std::sin(t0);
    const float x1 = rx * std::cos(t1), y1 = ry * std::sin(t1);
    // Rotates each ellipse point by seamAngle (x cos - y sin, x sin + y cos) before offsetting it
    // to the centre.
    canvas.line(cx + x0 * ca - y0 * sa, cy + x0 * sa + y0 * ca, cx + x1 * ca - y1 * sa,
                cy + x1 * sa + y1 * ca, std::fmax(1.0f, radius * 0.07f), rgba(245, 235, 215));
  }
}

void stumps(Canvas& canvas, const float x, const float base, const float height, const float width,
            const Rgba colour) {
  // Three stumps 2.2 widths apart; with width 4, they stand at x - 8.8, x and x + 8.8, rising from
  // base upwards since y grows downwards.
  for (int i = -1; i <= 1; ++i)
    canvas.line(x + i * width * 2.2f, base, x + i * width * 2.2f, base - height, width, colour);
  // The bail spans 2.8 widths either side of centre and sits 0.6 widths above the stump tops.
  canvas.line(x - width * 2.8f, base - height - width * 0.6f, x + width * 2.8f, base - height - width * 0.6f,
              width * 0.7f, colour);
}

void bat(Canvas& canvas, const float x, const float y, const float length, const float angle,
         const Rgba colour) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  // at(u, v) maps bat coordinates (u along the bat, v across it) onto the canvas by turning them
  // through angle about (x, y).
  const auto at = [&](const float u, const float v) {
    return PointF{x + u * ca - v * sa, y + u * sa + v * ca};
  };
  const float blade = length * 0.68f, w = length * 0.11f;
  canvas.fill_polygon({at(0, -w), at(blade, -w), at(blade + w * 0.4f, 0), at(blade, w), at(0, w)}, colour);
  const PointF h0 = at(blade, 0), h1 = at(length, 0);
  canvas.line(h0.x, h0.y, h1.x, h1.y, w * 0.55f, colour);
}

// Cuts a piece out of a larger drawing.
Canvas cut(const Canvas& source, const int x, const int y, const int width, const int height) {
  // Source pixels outside the drawing read as transparent black, so a cut that overhangs the
  // source gets a transparent margin.
  Canvas piece(width, height);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) piece.set_pixel(px, py, source.pixel(x + px, y + py));
  return piece;
}

Canvas word_button(const int width, const int height, const std::string& word, const FontRaster& font) {
  Canvas c(width, height);
  // A near-white rim 2 px wide surrounds a translucent green face.
  rounded_rect(c, 1, 1, width - 2.0f, height - 2.0f, height * 0.35f, rgba(255, 255, 255, 235));
  rounded_rect(c, 3, 3, width - 6.0f, height - 6.0f, height * 0.3f, rgba(40, 110, 70, 230));
  font.draw_centred(c, word, 0, 0, width, height, kWhite, rgba(1, 1, 1, 160));
  return c;
}

void outlined_text(Canvas& canvas, const FontRaster& font, const std::string& text, const int x, const int y,
                   const Rgba fill, const Rgba outline, const int thickness) {
  // Stamps the outline colour at every offset in the (2 t + 1) square except the centre, which is
  // 8 stamps for thickness 1. The fill then goes on top; thickness 0 draws the fill alone.
  for (int dy = -thickness; dy <= thickness; ++dy)
    for (int dx = -thickness; dx <= thickness; ++dx)
      if (dx != 0 || dy != 0) font.draw_text(canvas, text, x + dx, y + dy, outline);
  font.draw_text(canvas, text, x, y, fill);
}

void outlined_centred(Canvas& canvas, const FontRaster& font, const std::string& text, const int boxX,
                      const int boxY, const int boxW, const int boxH, const Rgba fill, const Rgba outline,
                      const int thickness) {
  // Centres by integer halving; text wider than the box gets a negative offset and starts left of
  // the box.
  const int x = boxX + (boxW - font.text_width(text)) / 2;
  const int y = boxY + (boxH - font.line_height()) / 2;
  outlined_text(canvas, font, text, x, y, fill, outline, thickness);
}

int save_feg(const Context& ctx, const std::string& name, const Canvas& canvas) {
  // Returns write_tga's result unchanged.
  return write_tga(ctx.root + "feg/" + name + ".tga", canvas, TGA_32);
}

} // namespace mkdata
