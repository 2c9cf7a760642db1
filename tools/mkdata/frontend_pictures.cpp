// The front-end framework's pictures: the default texture, the pointer, the
// scrolling background strips, the message bar, the dialogs and their
// buttons, item arrows, the spinner, coin and disc animations, the shared
// page frame, the back button and the match-condition icons.  Pictures with
// words show them in the DejaVu faces.  Sizes are the ones the front end
// draws them at; pictures stretched over items may be any size.
#include "tools/mkdata/art.h"
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/fonts_raster.h"
#include "tools/mkdata/mkdata.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace mkdata;

int save(const mkdata::Context& ctx, const std::string& name, const Canvas& canvas) {
  return mkdata::save_feg(ctx, name, canvas);
}

// A light button with a word: items glow yellow by modulation, so the face is
// white and the fill translucent.
int write_manager_pictures(const mkdata::Context& ctx) {
  const FontRaster title(mkdata::FACE_SANS_BOLD, 22);
  const FontRaster label(mkdata::FACE_SANS_BOLD, 14);
  const FontRaster big(mkdata::FACE_CONDENSED_BOLD, 34);
  if (!title.ok() || !label.ok() || !big.ok()) return -1;
  int failed = 0;

  // Opaque white: the fade, the progress bar, typing boxes and carets tint it.
  failed |= save(ctx, "default", Canvas(128, 128, kWhite));

  {
    Canvas c(32, 32);
    const std::vector<PointF> arrow = {{1, 1},      {1, 23},     {6.5f, 18},    {10.5f, 27},
                                       {14, 25.5f}, {10, 16.5f}, {17.5f, 16.5f}};
    std::vector<PointF> shadow = arrow;
    for (PointF& p : shadow) p = {p.x + 2, p.y + 2};
    c.fill_polygon(shadow, rgba(1, 1, 1, 90));
    c.fill_polygon(arrow, kInk);
    std::vector<PointF> inner = {{2.5f, 4.5f},   {2.5f, 19.5f}, {7, 15.5f}, {11.2f, 24.6f},
                                 {12.2f, 24.1f}, {8, 15},       {13.8f, 15}};
    c.fill_polygon(inner, kWhite);
    failed |= save(ctx, "cursor", c);
  }

  // Scrolling background strips, drawn faint over the white page.
  for (int set = 1; set <= 2; ++set)
    for (int half = 0; half < 2; ++half) {
      Canvas c(256, 64);
      const Rgba ink = set == 1 ? rgba(30, 100, 60) : rgba(120, 70, 30);
      for (int k = 0; k < 4; ++k) {
        const float x = 32.0f + k * 64.0f;
        if ((k + half + set) % 2 == 0)
          stumps(c, x, 58.0f, 40.0f, 3.0f, ink);
        else if (set == 1)
          c.fill_circle(x, 36.0f, 12.0f, ink);
        else
          bat(c, x - 22.0f, 50.0f, 50.0f, -0.5f, ink);
      }
      char name[16];
      std::snprintf(name, sizeof(name), "crktbg%d%c", set, half == 0 ? 'a' : 'b');
      failed |= save(ctx, name, c);
    }

  {
    Canvas c(16, 16);
    cricket_ball(c, 8.0f, 8.0f, 7.0f, 0.6f);
    failed |= save(ctx, "z_ball", c);
  }

  // The message bar: two caps and a middle stretched 16.5 times.
  {
    Canvas bar(96, 32);
    rounded_rect(bar, 1, 1, 94, 30, 14, kGold);
    rounded_rect(bar, 3, 3, 90, 26, 12, kCream);
    failed |= save(ctx, "helpbr_1", cut(bar, 0, 0, 32, 32));
    failed |= save(ctx, "helpbr_2", cut(bar, 32, 0, 32, 32));
    failed |= save(ctx, "helpbr_3", cut(bar, 64, 0, 32, 32));
  }

  // The "please wait" panel shown while a file is written.
  {
    Canvas c(256, 256);
    panel(c, 8, 56, 240, 144, 18);
    title.draw_centred(c, "PLEASE WAIT", 8, 70, 240, 40, kGreen);
    cricket_ball(c, 128.0f, 150.0f, 22.0f, 0.4f);
    failed |= save(ctx, "dialogue", c);
  }

  // The question panel: one 320 x 256 drawing cut into its two pictures.
  {
    Canvas c(320, 256);
    panel(c, 6, 40, 308, 190, 20);
    rounded_rect(c, 20, 52, 280, 34, 10, kGreen);
    title.draw_centred(c, "QUESTION", 20, 52, 280, 34, kGold);
    failed |= save(ctx, "dialogu1", cut(c, 0, 0, 256, 256));
    failed |= save(ctx, "dialogu2", cut(c, 256, 0, 64, 256));
  }
  {
    Canvas c(160, 64);
    big.draw_centred(c, "QUIT?", 0, 0, 160, 64, kDarkGreen);
    failed |= save(ctx, "quit_01", cut(c, 0, 0, 128, 64));
    failed |= save(ctx, "quit_02", cut(c, 128, 0, 32, 64));
  }
  failed |= save(ctx, "quit_y", word_button(64, 32, "YES", label));
  failed |= save(ctx, "quit_n", word_button(64, 32, "NO", label));

  {
    Canvas c(256, 128);
    panel(c, 4, 8, 248, 112, 18);
    title.draw_centred(c, "PRESS A KEY", 4, 26, 248, 36, kGreen);
    label.draw_centred(c, "or a controller button", 4, 62, 248, 36, kDarkGreen);
    failed |= save(ctx, "select", c);
  }
  return failed;
}

int write_arrow_pictures(const mkdata::Context& ctx) {
  int failed = 0;
  const auto triangle = [&](const int size, const bool left, const float inset, const Rgba fill) {
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    std::vector<PointF> points =
        left ? std::vector<PointF>{{s - inset, inset}, {s - inset, s - inset}, {inset, s * 0.5f}}
             : std::vector<PointF>{{inset, inset}, {inset, s - inset}, {s - inset, s * 0.5f}};
    c.fill_polygon(points, kInk);
    const float in = size >= 16 ? 2.5f : 1.0f;
    std::vector<PointF> face = left ? std::vector<PointF>{{s - inset - in, inset + in * 2},
                                                          {s - inset - in, s - inset - in * 2},
                                                          {inset + in * 2, s * 0.5f}}
                                    : std::vector<PointF>{{inset + in, inset + in * 2},
                                                          {inset + in, s - inset - in * 2},
                                                          {s - inset - in * 2, s * 0.5f}};
    c.fill_polygon(face, fill);
    return c;
  };
  failed |= save(ctx, "ed_l1", triangle(32, true, 6.0f, kWhite));
  failed |= save(ctx, "ed_r1", triangle(32, false, 6.0f, kWhite));
  failed |= save(ctx, "ex_cursl", triangle(8, true, 0.5f, kWhite));
  failed |= save(ctx, "ex_cursr", triangle(8, false, 0.5f, kWhite));
  // Chevrons for the list items.
  for (int side = 0; side < 2; ++side) {
    Canvas c(32, 32);
    const float d = side == 0 ? -1.0f : 1.0f;
    c.line(16 - d * 5, 6, 16 + d * 6, 16, 8, kInk);
    c.line(16 + d * 6, 16, 16 - d * 5, 26, 8, kInk);
    c.line(16 - d * 5, 7.5f, 16 + d * 4.5f, 16, 4, kWhite);
    c.line(16 + d * 4.5f, 16, 16 - d * 5, 24.5f, 4, kWhite);
    failed |= save(ctx, side == 0 ? "arrow_l" : "arrow_r", c);
  }
  return failed;
}

int write_animation_pictures(const mkdata::Context& ctx) {
  int failed = 0;
  char name[32];
  // The spinner: a ball turning one twelfth per frame.
  for (int frame = 0; frame < 12; ++frame) {
    Canvas c(128, 128);
    c.fill_circle(68, 70, 40, rgba(1, 1, 1, 70));
    cricket_ball(c, 64, 64, 40, frame * 2.0f * kPi / 12.0f);
    std::snprintf(name, sizeof(name), "spin_%02d", frame + 1);
    failed |= save(ctx, name, c);
  }
  // The coin: a full turn in twelve frames, heads for the first half.
  for (int frame = 0; frame < 12; ++frame) {
    Canvas c(64, 64);
    const float turn = std::cos(frame * 2.0f * kPi / 12.0f);
    const float rx = std::fmax(2.0f, 28.0f * std::fabs(turn));
    const bool heads = turn >= 0.0f;
    c.fill_ellipse(32, 32, rx, 28, rgba(150, 110, 30));
    c.fill_ellipse(32, 32, rx * 0.9f, 25, heads ? rgba(240, 200, 80) : rgba(215, 175, 60));
    c.ellipse(32, 32, rx * 0.7f, 19, 2, rgba(170, 125, 35));
    if (heads)
      c.fill_ellipse(32, 32, rx * 0.3f, 8, rgba(170, 125, 35));
    else
      c.line(32 - rx * 0.4f, 40, 32 + rx * 0.4f, 24, 3, rgba(170, 125, 35));
    std::snprintf(name, sizeof(name), "coin_%02d", frame + 1);
    failed |= save(ctx, name, c);
  }
  // The disc behind the condition icons: a glint going round.
  for (int frame = 0; frame < 8; ++frame) {
    // The pages place the icon's centre 40 pixels into the disc's picture.
    Canvas c(128, 128);
    c.fill_circle(40, 40, 39, kGold);
    c.fill_circle(40, 40, 35, kGreen);
    c.radial_gradient(40, 40, 35, rgba(60, 140, 90), rgba(22, 78, 48));
    const float a = frame * 2.0f * kPi / 8.0f;
    c.radial_gradient(40 + 33 * std::cos(a), 40 + 33 * std::sin(a), 9, rgba(255, 250, 220, 230),
                      rgba(255, 250, 220, 0));
    std::snprintf(name, sizeof(name), "mc_dsc%d", frame + 1);
    failed |= save(ctx, name, c);
  }
  return failed;
}

// The frame every page shares, drawn whole and cut into its nine pieces.
int write_frame_pictures(const mkdata::Context& ctx) {
  const FontRaster label(mkdata::FACE_SANS_BOLD, 14);
  if (!label.ok()) return -1;
  // A header band and a footer band; the pages' pieces of the frame are cut
  // from one drawing, and pages that leave out the lower pieces (or place
  // them lower) still show a whole header.
  Canvas page(640, 480);
  page.vertical_gradient(0, 0, 640, 44, rgba(34, 100, 62), kDarkGreen);
  page.fill_rect(0, 44, 640, 3, kGold);
  page.fill_rect(0, 47, 640, 2, rgba(1, 1, 1, 70));
  page.line(4, 4, 636, 4, 1, rgba(222, 180, 70, 150));
  // A tab behind the title and the back button.
  rounded_rect(page, 6, 6, 320, 34, 10, rgba(6, 34, 20));
  page.line(84, 38, 318, 38, 2, rgba(222, 180, 70, 200));
  label.draw_text(page, "WENDMOOR", 520, 14, rgba(222, 180, 70, 230));
  page.fill_rect(0, 450, 640, 3, kGold);
  page.vertical_gradient(0, 453, 640, 27, kDarkGreen, rgba(34, 100, 62));
  page.fill_rect(0, 447, 640, 3, rgba(1, 1, 1, 50));
  // Side tabs where the pages put the small edge pieces.
  rounded_rect(page, -14, 200, 28, 48, 10, kDarkGreen);
  page.line(13, 206, 13, 242, 2, kGold);
  rounded_rect(page, 626, 236, 28, 108, 10, kDarkGreen);
  page.line(627, 242, 627, 338, 2, kGold);

  struct Piece {
    const char* name;
    int x, y, w, h;
  };
  static const Piece kPieces[] = {
      {"frm1", 0, 0, 256, 256},     {"frm2", 256, 0, 256, 256},   {"frm3", 512, 0, 128, 256},
      {"frm4", 0, 224, 256, 256},   {"frm5", 256, 352, 256, 128}, {"frm6", 512, 224, 128, 256},
      {"frm3b", 608, 224, 32, 128}, {"frm4b", 0, 192, 32, 64},
  };
  int failed = 0;
  for (const Piece& piece : kPieces)
    failed |= save(ctx, piece.name, cut(page, piece.x, piece.y, piece.w, piece.h));

  // The faint emblem in the middle of the page.
  {
    Canvas c(256, 256);
    c.fill_circle(128, 128, 120, rgba(30, 100, 60));
    c.fill_circle(128, 128, 108, rgba(90, 160, 90));
    stumps(c, 128, 196, 110, 9, rgba(240, 230, 200));
    cricket_ball(c, 176, 182, 22, 0.7f);
    failed |= save(ctx, "cn_bg", c);
  }
  {
    Canvas c(64, 32);
    rounded_rect(c, 1, 1, 62, 30, 10, rgba(255, 255, 255, 235));
    rounded_rect(c, 3, 3, 58, 26, 8, rgba(40, 110, 70, 230));
    c.fill_polygon({{8, 16}, {17, 9}, {17, 23}}, kWhite);
    label.draw_centred(c, "BACK", 18, 0, 44, 32, kWhite, rgba(1, 1, 1, 160));
    failed |= save(ctx, "back", c);
  }
  return failed;
}

// Icons of the pitch, sky, temperature and rain choices (64 x 64 each).
int write_condition_icons(const mkdata::Context& ctx) {
  int failed = 0;
  const auto pitch = [&](const char* name, const Rgba surface, const Rgba mark, const int kind) {
    Canvas c(64, 64);
    rounded_rect(c, 4, 4, 56, 56, 10, rgba(60, 130, 60));
    c.fill_polygon({{24, 6}, {40, 6}, {46, 58}, {18, 58}}, surface);
    c.line(21, 16, 43, 16, 2, kWhite);
    c.line(19, 48, 45, 48, 2, kWhite);
    for (int i = 0; i < 6; ++i) {
      const float x = 24.0f + (i * 37 % 17), y = 20.0f + (i * 23 % 26);
      if (kind == 1) c.fill_circle(x, y, 2.5f, mark);                // drops
      if (kind == 2) c.line(x - 2, y + 2, x + 2, y - 3, 1.5f, mark); // grass
      if (kind == 3) c.line(x - 3, y, x + 3, y + 1, 1.2f, mark);     // cracks
      if (kind == 4) c.fill_circle(x, y, 1.5f, mark);                // dust
    }
    failed |= save(ctx, name, c);
  };
  pitch("mc_pdamp", rgba(150, 140, 100), rgba(80, 120, 200), 1);
  pitch("mc_pgren", rgba(120, 160, 80), rgba(40, 100, 30), 2);
  pitch("mc_pnorm", rgba(200, 180, 120), rgba(0, 0, 0, 0), 0);
  pitch("mc_phard", rgba(220, 200, 150), rgba(120, 100, 60), 3);
  pitch("mc_pdsty", rgba(225, 200, 140), rgba(170, 140, 90), 4);
  pitch("mc_pdry", rgba(235, 215, 160), rgba(150, 120, 70), 3);
  pitch("mc_pwet", rgba(120, 120, 110), rgba(60, 110, 220), 1);

  const auto cloud = [](Canvas& c, const float x, const float y, const float s, const Rgba colour) {
    c.fill_circle(x - 10 * s, y + 2 * s, 9 * s, colour);
    c.fill_circle(x + 2 * s, y - 4 * s, 12 * s, colour);
    c.fill_circle(x + 13 * s, y + 3 * s, 8 * s, colour);
    c.fill_rect(static_cast<int>(x - 10 * s), static_cast<int>(y + 2 * s), static_cast<int>(23 * s),
                static_cast<int>(9 * s), colour);
  };
  const auto sky = [&](const char* name, const Rgba back, const int suns, const int clouds,
                       const Rgba cloudColour) {
    Canvas c(64, 64);
    rounded_rect(c, 4, 4, 56, 56, 10, back);
    if (suns) {
      for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4.0f;
        c.line(32 + 14 * std::cos(a), 30 + 14 * std::sin(a), 32 + 21 * std::cos(a), 30 + 21 * std::sin(a), 3,
               rgba(255, 220, 60));
      }
      c.fill_circle(clouds ? 24.0f : 32.0f, clouds ? 24.0f : 30.0f, 11, rgba(255, 210, 40));
    }
    for (int i = 0; i < clouds; ++i) cloud(c, 30.0f + i * 4, 34.0f + i * 8, 1.0f - i * 0.15f, cloudColour);
    failed |= save(ctx, name, c);
  };
  sky("mc_wsun", rgba(90, 160, 230), 1, 0, kWhite);
  sky("mc_wcldy", rgba(110, 165, 220), 1, 1, rgba(245, 245, 245));
  sky("mc_wovct", rgba(150, 165, 185), 0, 2, rgba(225, 228, 232));
  sky("mc_wgrey", rgba(110, 115, 125), 0, 2, rgba(160, 162, 168));

  const auto thermometer = [&](const char* name, const float level, const Rgba back, const bool humid) {
    Canvas c(64, 64);
    rounded_rect(c, 4, 4, 56, 56, 10, back);
    rounded_rect(c, 27, 8, 10, 40, 5, kWhite);
    c.fill_circle(32, 50, 8, kWhite);
    c.fill_circle(32, 50, 6, kRed);
    const float top = 46.0f - level * 34.0f;
    c.fill_rect(30, static_cast<int>(top), 4, static_cast<int>(48 - top), kRed);
    if (humid)
      for (int i = 0; i < 3; ++i)
        c.fill_circle(46.0f + (i % 2) * 5, 16.0f + i * 10, 2.5f, rgba(90, 150, 240));
    failed |= save(ctx, name, c);
  };
  thermometer("mc_thot", 0.95f, rgba(230, 120, 60), false);
  thermometer("mc_ththm", 0.85f, rgba(220, 130, 90), true);
  thermometer("mc_twarm", 0.65f, rgba(235, 175, 80), false);
  thermometer("mc_tmild", 0.4f, rgba(120, 170, 120), false);

  const auto rain = [&](const char* name, const int drops) {
    Canvas c(64, 64);
    rounded_rect(c, 4, 4, 56, 56, 10, rgba(120, 140, 170));
    cloud(c, 30, 22, 1.0f, rgba(230, 232, 236));
    for (int i = 0; i < drops; ++i) {
      const float x = 16.0f + (i * 11) % 34, y = 38.0f + (i * 7) % 14;
      c.line(x, y, x - 2, y + 6, 2, rgba(60, 110, 230));
    }
    if (drops == 0) c.line(22, 46, 42, 46, 3, rgba(250, 250, 250, 200));
    failed |= save(ctx, name, c);
  };
  rain("mc_rnone", 0);
  rain("mc_rlow", 2);
  rain("mc_ravrg", 5);
  rain("mc_rlhi", 9);
  return failed;
}

} // namespace

MKDATA_WRITER(frontend_pictures, STAGE_FILES) {
  if (write_manager_pictures(ctx) != 0) return 1;
  if (write_arrow_pictures(ctx) != 0) return 1;
  if (write_animation_pictures(ctx) != 0) return 1;
  if (write_frame_pictures(ctx) != 0) return 1;
  if (write_condition_icons(ctx) != 0) return 1;
  return 0;
}
