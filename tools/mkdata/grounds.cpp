// The grounds (their stadiums are built in stadiums.cpp), the sky dome and
// the skies, the pitches with their wear stages, and the practice nets.
// Texture sets (.tex) name the pictures in the order the models' materials
// use them.
#include "engine/grounds.h"
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/game_files.h"
#include "tools/mkdata/ground_looks.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/stadium_pictures.h"
#include "tools/mkdata/stadiums.h"
#include "tools/mkdata/xfile_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace mkdata {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBoundary = 760.0f; // world units from the middle of the pitch
constexpr int kTextureSize = 64;

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

Canvas solid(const Rgba colour) { return Canvas(kTextureSize, kTextureSize, colour); }

Canvas sky_picture(const int index) {
  // Top of the dome at v = 0, the horizon at v = 1.
  struct Sky {
    Rgba top, bottom;
    int clouds;
  };
  static const Sky kSkies[SKY_COUNT] = {
      {rgba(90, 130, 190), rgba(200, 215, 230), 6},   {rgba(100, 135, 185), rgba(205, 215, 225), 9},
      {rgba(110, 130, 170), rgba(210, 215, 220), 12}, {rgba(5, 8, 25), rgba(25, 35, 70), 0},
      {rgba(8, 10, 30), rgba(40, 40, 70), 2},         {rgba(120, 125, 135), rgba(185, 190, 195), 4},
      {rgba(110, 112, 120), rgba(170, 172, 178), 6},  {rgba(150, 155, 165), rgba(200, 202, 205), 3},
      {rgba(140, 145, 150), rgba(190, 192, 195), 5},  {rgba(130, 132, 138), rgba(180, 182, 185), 8},
      {rgba(40, 100, 200), rgba(160, 200, 240), 0},   {rgba(50, 110, 205), rgba(170, 205, 240), 2},
      {rgba(60, 120, 210), rgba(180, 210, 240), 4},   {rgba(60, 70, 140), rgba(250, 170, 90), 2},
      {rgba(70, 60, 130), rgba(245, 140, 80), 3},     {rgba(50, 50, 110), rgba(235, 120, 70), 4},
      {rgba(35, 35, 90), rgba(220, 100, 60), 2}};
  const Sky& sky = kSkies[index];
  // The dome wraps the picture four times round; clouds are soft heaps of
  // puffs, wrapped at the picture's sides, thinning towards the top.
  constexpr int kSize = 128;
  Canvas c(kSize, kSize, sky.top);
  c.vertical_gradient(0, 0, kSize, kSize, sky.top, sky.bottom);
  const Rgba cloud = sky.bottom.r > sky.bottom.b ? rgba(250, 210, 180, 46) : rgba(250, 250, 252, 46);
  for (int k = 0; k < sky.clouds; ++k) {
    const float x = static_cast<float>((k * 47 + index * 13) % kSize);
    const float y = 50.0f + static_cast<float>((k * 29 + index * 7) % 64);
    const float size = 0.6f + y / kSize;
    for (int puff = 0; puff < 14; ++puff) {
      const float dx = static_cast<float>((puff * 37 + k * 11) % 29) - 14.0f;
      const float dy = static_cast<float>((puff * 17 + k * 5) % 9) - 4.0f;
      for (const float wrap : {-1.0f, 0.0f, 1.0f})
        c.fill_ellipse(x + dx * size + wrap * kSize, y + dy * size * 0.5f, 7.0f * size, 3.5f * size, cloud);
    }
  }
  return c;
}

int write_skies(const Context& ctx) {
  static const char* const kNames[SKY_COUNT] = {
      "cloudy_1", "cloudy_2", "cloudy_3", "Night_1", "Night_2",  "Grey_1",   "Grey_2",   "Ovrcst1", "Ovrcst2",
      "Ovrcst3",  "Blue_1",   "Blue_2",   "Blue_3",  "sunset_1", "sunset_2", "sunset_3", "sunset_4"};
  // A dome: rings from the horizon (v = 1) to the top (v = 0), seen from inside.
  XMeshBuilder dome(1);
  constexpr int kRings = 8, kSegments = 24;
  constexpr float kRadius = 4500.0f;
  for (int r = 0; r < kRings; ++r) {
    const float e0 = -0.1f + (kPi / 2 + 0.1f) * static_cast<float>(r) / kRings;
    const float e1 = -0.1f + (kPi / 2 + 0.1f) * static_cast<float>(r + 1) / kRings;
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments,
                  a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      auto at = [&](const float a, const float e, const float u) {
        const float x = std::cos(e) * std::sin(a), y = std::sin(e), z = std::cos(e) * std::cos(a);
        const float v = 1.0f - std::max(0.0f, e) / (kPi / 2);
        return XVertex{kRadius * x, kRadius * y, kRadius * z, -x, -y, -z, u, v};
      };
      const float u0 = 4.0f * static_cast<float>(s) / kSegments,
                  u1 = 4.0f * static_cast<float>(s + 1) / kSegments;
      dome.quad(at(a0, e0, u0), at(a1, e0, u1), at(a1, e1, u1), at(a0, e1, u0), 0, false);
    }
  }
  if (write_game_text(ctx, "models\\sky\\sky.x", dome.text()) != 0) return -1;
  for (int i = 0; i < SKY_COUNT; ++i) {
    const std::string name = kNames[i];
    if (write_texture_set(ctx, "models\\sky\\" + name + ".tex",
                          {{"models\\sky\\" + lower(name) + ".tga", sky_picture(i)}}) != 0)
      return -1;
  }
  return 0;
}

// Bowling and popping lines and the return creases, at both ends of a strip picture.
void paint_creases(Canvas& c) {
  const Rgba white = rgba(250, 250, 250);
  for (const int y : {8, 16, 112, 120}) c.fill_rect(0, y, 32, 1, white);
  for (const int x : {6, 25}) {
    c.fill_rect(x, 4, 1, 13, white);
    c.fill_rect(x, 111, 1, 13, white);
  }
}

Canvas pitch_picture(const int type, const int stage) {
  static const Rgba kBase[10] = {rgba(120, 140, 80),  rgba(110, 150, 70),  rgba(185, 170, 120),
                                 rgba(200, 185, 140), rgba(205, 180, 130), rgba(195, 175, 135),
                                 rgba(210, 190, 140), rgba(205, 185, 140), rgba(110, 120, 85),
                                 rgba(180, 165, 115)};
  Canvas c(32, 128, kBase[type]);
  // Wear: bare patches on a good length at both ends grow with the stage.
  for (int k = 0; k < stage; ++k) {
    const float y = (k % 2 == 0 ? 28.0f : 100.0f) + static_cast<float>((k * 7) % 9) - 4.0f;
    c.fill_ellipse(8.0f + static_cast<float>((k * 5) % 16), y, 3.0f + 0.2f * k, 2.0f + 0.2f * k,
                   rgba(160, 130, 90, 140));
  }
  paint_creases(c);
  return c;
}

// The nets' strip: coir matting, darker along its bound edges, with the creases.
Canvas matting_picture() {
  Canvas c(32, 128, rgba(196, 164, 112));
  for (const int x : {0, 1, 30, 31}) c.fill_rect(x, 0, 1, 128, rgba(150, 120, 80));
  paint_creases(c);
  return c;
}

int write_pitches(const Context& ctx) {
  static const char* const kNames[10] = {"damp",   "green", "normal", "hard", "dusty",
                                         "hardwi", "dry",   "drywi",  "wet",  "norm2"};
  XMeshBuilder strip(1);
  strip.quad({-18, 0.3f, -140, 0, 1, 0, 0, 1}, {18, 0.3f, -140, 0, 1, 0, 1, 1},
             {18, 0.3f, 140, 0, 1, 0, 1, 0}, {-18, 0.3f, 140, 0, 1, 0, 0, 0}, 0, false);
  for (int type = 0; type < 10; ++type) {
    const std::string name = kNames[type];
    const std::string folder = type == 9 ? "normal2" : name;
    if (write_game_text(ctx, "models\\pitch\\" + name + "\\pitchlo.x", strip.text()) != 0) return -1;
    for (int stage = 1; stage <= pitch_wear_stages(type); ++stage) {
      char file[64];
      std::snprintf(file, sizeof file, "%s%02d", name.c_str(), stage);
      const std::string base = "gfx\\pitch\\" + folder + "\\" + file;
      if (write_texture_set(ctx, base + ".tex", {{base + ".tga", pitch_picture(type, stage - 1)}}) != 0)
        return -1;
    }
  }
  if (write_game_text(ctx, "models\\pitch\\practice\\pitch.x", strip.text()) != 0) return -1;
  return write_texture_set(ctx, "gfx\\pitch\\matting.tex", {{"gfx\\pitch\\matting.tga", matting_picture()}});
}

// The practice nets: a small walled field with a pavilion and trees, and a
// netted lane round the batting end (+z) of the practice strip.
// The field's materials: 0 grass, 1 wall, 2 pavilion, 3 roof, 4 trees (blended).
// The lane's, from the nets' own first slot: 0 netting, 1 poles; the poles
// are the lane model's solid part and the netting its blended one.
constexpr float kNetsWall = kBoundary + 60.0f; // outside the rope the nets load too
constexpr float kLaneHalf = 24.0f, kLaneFrom = 10.0f, kLaneTo = 155.0f, kNetHeight = 32.0f;

std::string nets_field() {
  XMeshBuilder mesh(5);
  mesh.ring(0.0f, kNetsWall, 0.0f, 48, 1.0f / 120.0f, 0);
  mesh.ring(kNetsWall, 3600.0f, -1.0f, 48, 1.0f / 120.0f, 0);
  mesh.wall(kNetsWall, kNetsWall, 0.0f, 16.0f, 0.0f, 2.0f * kPi, 48, 60.0f, 1, true);
  // The pavilion behind the bowler's run-up, facing the nets.
  mesh.box(-90, 0, -kNetsWall - 70, 90, 60, -kNetsWall - 10, 2);
  mesh.box(-100, 60, -kNetsWall - 80, 100, 70, -kNetsWall, 3);
  return mesh.text();
}

// Trees beyond the wall: crossed upright cards, see-through round the crowns.
std::string nets_trees() {
  XMeshBuilder mesh(5);
  for (int t = 0; t < 28; ++t) {
    const float a = 2.0f * kPi * static_cast<float>(t) / 28.0f + 0.07f * static_cast<float>(t % 3);
    if (std::fabs(std::sin(a)) < 0.3f && std::cos(a) < 0) continue; // the pavilion's gap
    const float r = kNetsWall + 40.0f + 15.0f * static_cast<float>(t % 4);
    const float x = r * std::sin(a), z = r * std::cos(a), w = 30.0f + 5.0f * static_cast<float>(t % 3);
    const float h = 80.0f + 12.0f * static_cast<float>(t % 5);
    for (const float turn : {0.0f, kPi / 2}) {
      const float dx = w * std::cos(a + turn), dz = -w * std::sin(a + turn);
      const float nx = -std::sin(a + turn), nz = -std::cos(a + turn);
      mesh.quad({x - dx, 0, z - dz, nx, 0, nz, 0, 1}, {x + dx, 0, z + dz, nx, 0, nz, 1, 1},
                {x + dx, h, z + dz, nx, 0, nz, 1, 0}, {x - dx, h, z - dz, nx, 0, nz, 0, 0}, 4, true);
    }
  }
  return mesh.text();
}

// The netting: both sides of the lane and across its back.
std::string nets_netting() {
  XMeshBuilder mesh(2);
  const float len = (kLaneTo - kLaneFrom) / 8.0f, across = 2.0f * kLaneHalf / 8.0f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kLaneHalf;
    mesh.quad({x, 0, kLaneFrom, -side, 0, 0, 0, 4}, {x, 0, kLaneTo, -side, 0, 0, len, 4},
              {x, kNetHeight, kLaneTo, -side, 0, 0, len, 0}, {x, kNetHeight, kLaneFrom, -side, 0, 0, 0, 0}, 0,
              true);
  }
  mesh.quad({-kLaneHalf, 0, kLaneTo, 0, 0, -1, 0, 4}, {kLaneHalf, 0, kLaneTo, 0, 0, -1, across, 4},
            {kLaneHalf, kNetHeight, kLaneTo, 0, 0, -1, across, 0},
            {-kLaneHalf, kNetHeight, kLaneTo, 0, 0, -1, 0, 0}, 0, true);
  return mesh.text();
}

// The poles holding the netting up, and the rails along its top.
std::string nets_frame() {
  XMeshBuilder mesh(2);
  constexpr float kPole = 0.6f;
  for (const float side : {-1.0f, 1.0f})
    for (float z = kLaneFrom; z <= kLaneTo + 0.5f; z += (kLaneTo - kLaneFrom) / 4.0f) {
      const float x = side * kLaneHalf;
      mesh.box(x - kPole, 0, z - kPole, x + kPole, kNetHeight, z + kPole, 1);
    }
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kLaneHalf;
    mesh.box(x - 0.3f, kNetHeight - 0.6f, kLaneFrom, x + 0.3f, kNetHeight, kLaneTo, 1);
  }
  mesh.box(-kLaneHalf, kNetHeight - 0.6f, kLaneTo - 0.3f, kLaneHalf, kNetHeight, kLaneTo + 0.3f, 1);
  return mesh.text();
}

Canvas netting() {
  // Faintly tinted between the cords, so that the net still reads from afar
  // where the cords are too fine to show.
  Canvas c(kTextureSize, kTextureSize, rgba(25, 35, 30, 70));
  const Rgba cord = rgba(20, 30, 25, 255);
  for (int k = 0; k < kTextureSize; k += 8) {
    c.fill_rect(k, 0, 2, kTextureSize, cord);
    c.fill_rect(0, k, kTextureSize, 2, cord);
  }
  return c;
}

Canvas trees() {
  Canvas c(kTextureSize, kTextureSize, rgba(0, 0, 0, 0));
  c.fill_rect(29, 40, 6, 24, rgba(90, 65, 40));
  c.fill_ellipse(32, 24, 26, 22, rgba(45, 95, 45));
  c.fill_ellipse(24, 20, 12, 10, rgba(60, 115, 55));
  return c;
}

int write_nets(const Context& ctx) {
  const std::string dir = "models\\stadiums\\nets\\";
  if (write_game_text(ctx, dir + "new\\netsb.x", nets_field()) != 0) return -1;
  if (write_game_text(ctx, dir + "new\\netsb_alpha.x", nets_trees()) != 0) return -1;
  if (write_game_text(ctx, dir + "new\\netsa.x", nets_frame()) != 0) return -1;
  if (write_game_text(ctx, dir + "new\\netsa_alpha.x", nets_netting()) != 0) return -1;
  if (write_texture_set(ctx, dir + "nets.tex",
                        {{dir + "grass.tga", field_grass(22)},
                         {dir + "wall.tga", solid(rgba(150, 80, 60))},
                         {dir + "pavilion.tga", solid(rgba(235, 230, 215))},
                         {dir + "roof.tga", solid(rgba(70, 90, 80))},
                         {dir + "trees.tga", trees()}}) != 0)
    return -1;
  if (write_texture_set(
          ctx, dir + "mesh.tex",
          {{dir + "netting.tga", netting()}, {dir + "poles.tga", solid(rgba(200, 200, 195))}}) != 0)
    return -1;
  if (write_game_text(ctx, dir + "horizon.x", horizon_mesh()) != 0) return -1;
  return write_texture_set(ctx, dir + "horizon.tex",
                           {{dir + "horizon.tga", horizon_picture(ground_look(8), false)}});
}

} // namespace

MKDATA_WRITER(grounds, STAGE_FILES) {
  for (int code = 0; code < GROUND_TABLE_COUNT; ++code)
    if (write_stadium(ctx, *ground_info(code)) != 0) return 1;
  Canvas screen(kTextureSize, kTextureSize, rgba(20, 30, 60));
  screen.fill_rect(8, 24, 48, 16, rgba(240, 240, 240));
  if (write_texture_set(ctx, "models\\stadiums\\video.tex", {{"models\\stadiums\\video.tga", screen}}) != 0)
    return 1;
  if (write_texture_set(ctx, "models\\stadiums\\lights.tex",
                        {{"models\\stadiums\\lights.tga", solid(rgba(200, 200, 205))}}) != 0)
    return 1;
  if (write_skies(ctx) != 0 || write_pitches(ctx) != 0 || write_nets(ctx) != 0) return 1;
  return 0;
}

} // namespace mkdata
