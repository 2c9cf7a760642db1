// The stadium shade sets (dark, medium and light): two crowd pictures in the
// shade at entries 0-1 and 10-11, and four frames of the big screens' moving
// picture.  A frame is two columns of two tiles: the left column a waving
// crowd, the same picture top and bottom; the right column a batsman striking
// the ball high out of the picture, top and bottom halves.  Frame f (0..3) puts
// its tiles at entries 2 + 2f (top left), 3 + 2f (top right), 12 + 2f (bottom
// left) and 13 + 2f (bottom right), where the game's screens look for them.
#include "tools/mkdata/video_screens.h"

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/tga_writer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace mkdata {
namespace {

constexpr int kTile = 64;
constexpr int kFrames = 4;
constexpr int kEntries = 20;
constexpr float kPi = 3.14159265f;

Rgba scaled(const Rgba c, const float k) {
  const auto ch = [k](const int v) { return std::min(255, static_cast<int>(static_cast<float>(v) * k)); };
  return rgba(ch(c.r), ch(c.g), ch(c.b), c.a);
}

// Rows of supporters, their arms going up in a wave across the frames.
Canvas crowd_tile(const int frame, const float light) {
  Canvas c(kTile, kTile, scaled(rgba(24, 28, 44), light));
  static const Rgba kShirts[] = {rgba(230, 60, 50), rgba(250, 210, 60), rgba(60, 140, 230),
                                 rgba(245, 245, 245), rgba(60, 190, 90)};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) {
      const float x = 7.0f + static_cast<float>(col) * 12.5f + (row % 2 == 0 ? 0.0f : 5.0f);
      const float y = 14.0f + static_cast<float>(row) * 15.0f;
      const Rgba shirt = scaled(kShirts[(row * 5 + col * 3) % 5], light);
      const Rgba skin = scaled(rgba(220, 170, 130), light);
      // The wave passes along the row: arms up where it is this frame.
      const bool up = (col + row + frame) % 4 < 2;
      c.fill_rect(static_cast<int>(x) - 4, static_cast<int>(y) + 2, 9, 8, shirt);
      c.fill_circle(x + 0.5f, y - 1.0f, 3.2f, skin);
      if (up) {
        c.line(x - 3.0f, y + 3.0f, x - 6.0f, y - 8.0f, 2.0f, skin);
        c.line(x + 4.0f, y + 3.0f, x + 7.0f, y - 8.0f, 2.0f, skin);
      } else {
        c.line(x - 4.0f, y + 3.0f, x - 6.0f, y + 9.0f, 2.0f, shirt);
        c.line(x + 5.0f, y + 3.0f, x + 7.0f, y + 9.0f, 2.0f, shirt);
      }
    }
  // A flashing border, yellow and white in turn.
  c.frame_rect(0, 0, kTile, kTile, 2,
               scaled(frame % 2 == 0 ? rgba(250, 200, 40) : rgba(250, 250, 250), light));
  return c;
}

// The right column, 64 x 128: sky over grass, the batsman at the bottom
// swinging through, the ball climbing out of the top.
Canvas strike_column(const int frame, const float light) {
  Canvas c(kTile, 2 * kTile);
  c.vertical_gradient(0, 0, kTile, 92, scaled(rgba(40, 90, 200), light), scaled(rgba(130, 190, 240), light));
  c.vertical_gradient(0, 92, kTile, 36, scaled(rgba(60, 150, 60), light), scaled(rgba(40, 110, 45), light));
  const Rgba kit = scaled(rgba(250, 250, 250), light), pads = scaled(rgba(235, 235, 225), light);
  const Rgba bat = scaled(rgba(210, 180, 120), light), skin = scaled(rgba(200, 150, 110), light);
  // The batsman, side on, facing right.
  const float hx = 22.0f, hy = 88.0f; // hips
  c.line(hx, hy, hx - 5.0f, 118.0f, 5.0f, pads);
  c.line(hx, hy, hx + 6.0f, 118.0f, 5.0f, pads);
  c.line(hx, hy, hx + 1.0f, 70.0f, 7.0f, kit);
  c.fill_circle(hx + 2.0f, 64.0f, 5.0f, skin);
  c.fill_circle(hx + 2.0f, 62.5f, 5.2f, scaled(rgba(30, 50, 130), light)); // cap
  // The bat from the hands round through the swing: back, down, through, up high.
  static const float kSwing[kFrames] = {-2.3f, -0.2f, 0.9f, 2.2f};
  const float ang = kSwing[frame];
  const float gx = hx + 5.0f, gy = 76.0f;
  const float bx = gx + 22.0f * std::sin(ang + kPi / 2), by = gy - 22.0f * std::cos(ang + kPi / 2);
  c.line(hx + 1.0f, 72.0f, gx, gy, 3.0f, kit);
  c.line(gx, gy, bx, by, 4.0f, bat);
  // The ball: at the bat, then higher and further each frame.
  static const PointF kBall[kFrames] = {{54, 104}, {42, 96}, {48, 52}, {56, 14}};
  c.fill_circle(kBall[frame].x, kBall[frame].y, 3.0f, scaled(rgba(200, 30, 30), light));
  if (frame >= 2)
    for (int t = 1; t <= 3; ++t)
      c.fill_circle(kBall[frame].x - static_cast<float>(t) * 3.0f,
                    kBall[frame].y + static_cast<float>(t) * 9.0f, 2.0f - static_cast<float>(t) * 0.4f,
                    scaled(rgba(255, 240, 200, 160), light));
  // The top frame bursts in the batting side's celebration colours.
  if (frame == 3) {
    for (int ray = 0; ray < 12; ++ray) {
      const float a = static_cast<float>(ray) * kPi / 6.0f;
      c.line(32.0f + 8.0f * std::cos(a), 30.0f + 8.0f * std::sin(a), 32.0f + 24.0f * std::cos(a),
             30.0f + 24.0f * std::sin(a), 2.0f, scaled(rgba(255, 220, 60), light));
    }
  }
  c.frame_rect(0, 0, kTile, 2 * kTile, 2, scaled(rgba(250, 250, 250), light));
  return c;
}

Canvas crop(const Canvas& source, const int y) {
  Canvas c(kTile, kTile);
  c.draw(source, 0, -y);
  return c;
}

// Seats full of a crowd in the shade of the stands.
Canvas shade_crowd(const float light, const int variant) {
  Canvas c(kTile, kTile, scaled(rgba(70, 72, 80), light));
  for (int y = 2; y < kTile; y += 8)
    for (int x = 1 + (y / 8 + variant) % 2 * 2; x < kTile; x += 4) {
      const unsigned h = static_cast<unsigned>(x * 37 + y * 11 + variant * 5) * 2654435761u;
      c.fill_rect(x, y + 2, 3, 4,
                  scaled(rgba(static_cast<int>(h >> 24), static_cast<int>((h >> 16) & 255),
                              static_cast<int>((h >> 8) & 255)),
                         light * 0.8f));
      c.fill_rect(x + 1, y, 1, 2, scaled(rgba(210, 165, 125), light));
    }
  return c;
}

std::string host_path(const Context& ctx, const std::string& game_path) {
  std::string out = ctx.root + game_path;
  for (char& ch : out)
    if (ch == '\\') ch = '/';
  return out;
}

int write_shade_set(const Context& ctx, const char* const name, const float light) {
  const std::string dir = std::string("models\\stadiums\\shade\\") + name + "_";
  std::vector<Canvas> pictures(kEntries, Canvas(kTile, kTile));
  pictures[0] = shade_crowd(light, 0);
  pictures[1] = shade_crowd(light, 1);
  pictures[10] = shade_crowd(light, 2);
  pictures[11] = shade_crowd(light, 3);
  for (int f = 0; f < kFrames; ++f) {
    const Canvas crowd = crowd_tile(f, light);
    const Canvas strike = strike_column(f, light);
    pictures[static_cast<size_t>(2 + 2 * f)] = crowd;
    pictures[static_cast<size_t>(12 + 2 * f)] = crowd;
    pictures[static_cast<size_t>(3 + 2 * f)] = crop(strike, 0);
    pictures[static_cast<size_t>(13 + 2 * f)] = crop(strike, kTile);
  }
  std::string text = "[Textures]\nNumTextures = " + std::to_string(kEntries) + "\n";
  for (int i = 0; i < kEntries; ++i) {
    const std::string picture = dir + (i < 10 ? "0" : "") + std::to_string(i) + ".tga";
    text += "Texture" + std::to_string(i + 1) + " = " + picture + "\n";
    if (write_tga(host_path(ctx, picture), pictures[static_cast<size_t>(i)], TGA_32) != 0) return -1;
  }
  const std::string tex = std::string("models\\stadiums\\") + name + "_a.tex";
  return write_file(host_path(ctx, tex), text.data(), text.size());
}

} // namespace

Canvas ground_screen_tile(const int code, const int tile, const Rgba seats, const Rgba roof) {
  // The still picture is two columns: the ground's colours down the left, a
  // badge over bars on the right (its top and bottom halves).
  if (tile >= 2) {
    Canvas c(kTile, kTile, seats);
    c.fill_rect(0, 0, kTile, 6, roof);
    c.fill_rect(0, kTile - 6, kTile, 6, roof);
    c.fill_polygon({{32, 12}, {52, 32}, {32, 52}, {12, 32}}, rgba(245, 245, 240));
    c.fill_polygon({{32, 20}, {44, 32}, {32, 44}, {20, 32}}, roof);
    return c;
  }
  Canvas column(kTile, 2 * kTile, rgba(22, 26, 34));
  column.fill_circle(32, 36, 22, seats);
  column.circle(32, 36, 22, 3, rgba(245, 245, 240));
  for (int spoke = 0; spoke < 3 + code % 4; ++spoke) {
    const float a = static_cast<float>(spoke) * 2.0f * kPi / static_cast<float>(3 + code % 4);
    column.line(32, 36, 32 + 18 * std::sin(a), 36 - 18 * std::cos(a), 3, roof);
  }
  for (int bar = 0; bar < 4; ++bar)
    column.fill_rect(10, 72 + bar * 12, 20 + ((code * 7 + bar * 13) % 25), 6,
                     bar % 2 == 0 ? rgba(240, 200, 60) : rgba(230, 230, 230));
  column.frame_rect(0, 0, kTile, 2 * kTile, 2, roof);
  return crop(column, tile == 0 ? 0 : kTile);
}

} // namespace mkdata

MKDATA_WRITER(stadium_shades, STAGE_FILES) {
  if (mkdata::write_shade_set(ctx, "dark", 0.72f) != 0) return 1;
  if (mkdata::write_shade_set(ctx, "medium", 0.86f) != 0) return 1;
  return mkdata::write_shade_set(ctx, "light", 1.0f) != 0 ? 1 : 0;
}
