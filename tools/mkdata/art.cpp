#include "tools/mkdata/art.h"

#include "tools/mkdata/tga_writer.h"

#include <cmath>

namespace mkdata {

std::vector<PointF> rounded_rect_points(const float x, const float y, const float w, const float h, float r) {
  r = std::fmin(r, std::fmin(w, h) * 0.5f);
  std::vector<PointF> points;
  const float cx[4] = {x + w - r, x + w - r, x + r, x + r};
  const float cy[4] = {y + r, y + h - r, y + h - r, y + r};
  const float start[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= 8; ++step) {
      const float a = (start[corner] + step * 90.0f / 8.0f) * kPi / 180.0f;
      points.push_back({cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a)});
    }
  return points;
}

void rounded_rect(Canvas& c, const float x, const float y, const float w, const float h, const float r,
                  const Rgba colour) {
  c.fill_polygon(rounded_rect_points(x, y, w, h, r), colour);
}

void panel(Canvas& c, const float x, const float y, const float w, const float h, const float r) {
  rounded_rect(c, x, y, w, h, r, kGold);
  rounded_rect(c, x + 2, y + 2, w - 4, h - 4, r - 2, kDarkGreen);
  rounded_rect(c, x + 6, y + 6, w - 12, h - 12, r - 5, kCream);
}

void cricket_ball(Canvas& c, const float cx, const float cy, const float r, const float seamAngle) {
  c.fill_circle(cx, cy, r, kRed);
  c.radial_gradient(cx - r * 0.35f, cy - r * 0.35f, r * 0.9f, rgba(255, 150, 140, 160), rgba(170, 25, 30, 0));
  // The seam is a great circle seen at an angle: an ellipse turned about the centre.
  const float ca = std::cos(seamAngle), sa = std::sin(seamAngle);
  const float rx = r * 0.35f, ry = r * 0.97f;
  for (int i = 0; i < 48; ++i) {
    const float t0 = i * 2.0f * kPi / 48.0f, t1 = (i + 1) * 2.0f * kPi / 48.0f;
    const float x0 = rx * std::cos(t0), y0 = ry * std::sin(t0);
    const float x1 = rx * std::cos(t1), y1 = ry * std::sin(t1);
    c.line(cx + x0 * ca - y0 * sa, cy + x0 * sa + y0 * ca, cx + x1 * ca - y1 * sa, cy + x1 * sa + y1 * ca,
           std::fmax(1.0f, r * 0.07f), rgba(245, 235, 215));
  }
}

void stumps(Canvas& c, const float x, const float base, const float height, const float width,
            const Rgba colour) {
  for (int i = -1; i <= 1; ++i)
    c.line(x + i * width * 2.2f, base, x + i * width * 2.2f, base - height, width, colour);
  c.line(x - width * 2.8f, base - height - width * 0.6f, x + width * 2.8f, base - height - width * 0.6f,
         width * 0.7f, colour);
}

void bat(Canvas& c, const float x, const float y, const float length, const float angle, const Rgba colour) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  const auto at = [&](const float u, const float v) {
    return PointF{x + u * ca - v * sa, y + u * sa + v * ca};
  };
  const float blade = length * 0.68f, w = length * 0.11f;
  c.fill_polygon({at(0, -w), at(blade, -w), at(blade + w * 0.4f, 0), at(blade, w), at(0, w)}, colour);
  const PointF h0 = at(blade, 0), h1 = at(length, 0);
  c.line(h0.x, h0.y, h1.x, h1.y, w * 0.55f, colour);
}

// Cuts a piece out of a larger drawing.
Canvas cut(const Canvas& source, const int x, const int y, const int w, const int h) {
  Canvas piece(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) piece.set_pixel(px, py, source.pixel(x + px, y + py));
  return piece;
}

Canvas word_button(const int w, const int h, const std::string& word, const FontRaster& font) {
  Canvas c(w, h);
  rounded_rect(c, 1, 1, w - 2.0f, h - 2.0f, h * 0.35f, rgba(255, 255, 255, 235));
  rounded_rect(c, 3, 3, w - 6.0f, h - 6.0f, h * 0.3f, rgba(40, 110, 70, 230));
  font.draw_centred(c, word, 0, 0, w, h, kWhite, rgba(1, 1, 1, 160));
  return c;
}

void outlined_text(Canvas& c, const FontRaster& font, const std::string& text, const int x, const int y,
                   const Rgba fill, const Rgba outline, const int thickness) {
  for (int dy = -thickness; dy <= thickness; ++dy)
    for (int dx = -thickness; dx <= thickness; ++dx)
      if (dx != 0 || dy != 0) font.draw_text(c, text, x + dx, y + dy, outline);
  font.draw_text(c, text, x, y, fill);
}

void outlined_centred(Canvas& c, const FontRaster& font, const std::string& text, const int boxX,
                      const int boxY, const int boxW, const int boxH, const Rgba fill, const Rgba outline,
                      const int thickness) {
  const int x = boxX + (boxW - font.text_width(text)) / 2;
  const int y = boxY + (boxH - font.line_height()) / 2;
  outlined_text(c, font, text, x, y, fill, outline, thickness);
}

int save_feg(const Context& ctx, const std::string& name, const Canvas& canvas) {
  return write_tga(ctx.root + "feg/" + name + ".tga", canvas, TGA_32);
}

} // namespace mkdata
