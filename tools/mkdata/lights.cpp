// The light files of configs.dat (configs\lights\*.opt): morning, lunch and
// afternoon light for four climates, and an overcast sky, an evening sun and
// floodlights at night.  The device doubles what the lights add up to, so
// 0.5 shows a picture as it is drawn.  By day the sun is the first light of
// each set and the shadow light, a fill from the sky on the opposite side
// and a weak bounce from the ground soften the dark side; at night three
// banks of floodlights high on the towers light the field from all round,
// and the sky, the stands' ambient and the horizon go dark.
#include "tools/mkdata/lights.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979;

struct Rgb {
  double r, g, b;
  Rgb operator*(const double k) const { return {r * k, g * k, b * k}; }
};

// One directional light: where it comes from and its colour.
struct Lamp {
  double elevation; // degrees above the horizon
  double azimuth;   // degrees round from +z, the way the light comes from
  Rgb colour;
};

struct Light {
  const char* name;
  Lamp lamps[3];      // the sun (or the main floodlights), then two more
  double ambient;     // players' ambient
  double stadium;     // the stadium's ambient (its lamps are the players' a little dimmer)
  double stadium_dim; // the stadium's lamps against the players'
  Rgb sky;            // sky dome and horizon
  Rgb ground;         // pitch and rope
  int shadow;         // darkness byte: shadows are drawn in grey 1 - byte / 256
  double shadow_elevation, shadow_azimuth;
};

// The sun through the day; each climate scales and warms it.
struct Time {
  const char* name;
  double elevation, azimuth;
  Rgb sun;
  double ambient;
  Rgb sky;
  int shadow;
};
const Time kTimes[] = {
    // Low over the far end: long shadows reaching back past the bowler, a
    // pale gold light, a clear pale sky.
    {"morn", 28, 40, {0.50, 0.46, 0.38}, 0.15, {0.44, 0.46, 0.50}, 138},
    // High and white, from the side: short, hard shadows, the ground
    // at its brightest.
    {"lnch", 55, 125, {0.42, 0.41, 0.38}, 0.15, {0.48, 0.49, 0.51}, 146},
    // Lower from the other side, warmer.
    {"aftn", 32, 300, {0.50, 0.43, 0.33}, 0.15, {0.48, 0.45, 0.42}, 138},
};

struct Climate {
  const char* prefix;
  double strength; // scales the sun
  double warmth;   // added to red, taken from blue
  int shadow;      // added to the darkness
  double haze;     // added to the ambient
};
const Climate kClimates[] = {
    {"aus", 1.08, 0.02, 6, 0.0},
    {"eng", 0.92, -0.02, -12, 0.02},
    {"wi", 1.04, 0.03, 4, 0.0},
    {"ind", 0.98, 0.04, -6, 0.04},
};

const Light kWeathers[] = {
    // A flat grey light from a high, hidden sun: soft, faint shadows.
    {"overcast",
     {{70, 160, {0.16, 0.16, 0.17}}, {40, 340, {0.10, 0.10, 0.11}}, {-20, 250, {0.05, 0.05, 0.05}}},
     0.26,
     0.27,
     0.92,
     {0.40, 0.40, 0.42},
     {0.36, 0.36, 0.37},
     60,
     70,
     160},
    // Floodlights: three banks high on the towers light the field from all
    // round; little ambient, so what they do not reach falls into the dark.
    {"night",
     {{68, 45, {0.26, 0.26, 0.28}}, {66, 225, {0.24, 0.24, 0.26}}, {60, 315, {0.18, 0.18, 0.20}}},
     0.05,
     0.02,
     0.90,
     {0.16, 0.16, 0.22},
     {0.40, 0.40, 0.42},
     125,
     76,
     45},
    // The sun low in the west: orange light, long shadows, a dim blue sky.
    {"evening",
     {{14, 250, {0.52, 0.34, 0.19}}, {25, 70, {0.08, 0.09, 0.13}}, {-20, 340, {0.05, 0.04, 0.03}}},
     0.14,
     0.17,
     0.90,
     {0.46, 0.38, 0.34},
     {0.40, 0.35, 0.31},
     150,
     14,
     250},
};

// The way light travels from a source at this elevation and azimuth.
void travel(const double elevation, const double azimuth, double out[3]) {
  const double e = elevation * kPi / 180.0, a = azimuth * kPi / 180.0;
  out[0] = -std::cos(e) * std::sin(a);
  out[1] = -std::sin(e);
  out[2] = -std::cos(e) * std::cos(a);
}

std::string numbers(const double* const values, const int count) {
  std::string text;
  char number[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(number, sizeof number, "%s%.4f", i == 0 ? "" : " ", values[i]);
    text += number;
  }
  return text;
}

std::string colour(const Rgb& c) {
  const double v[3] = {c.r, c.g, c.b};
  return numbers(v, 3);
}

std::string light_set(const Lamp* const lamps, const double scale) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    double way[3];
    travel(lamps[i].elevation, lamps[i].azimuth, way);
    text += "L" + std::to_string(i) + " " + colour(lamps[i].colour * scale) + "  " + numbers(way, 3) + "\n";
  }
  return text;
}

std::string light_file(const Light& l) {
  double shadow[3], second[3];
  travel(l.shadow_elevation, l.shadow_azimuth, shadow);
  travel(l.shadow_elevation + 10.0, l.shadow_azimuth + 40.0, second);
  char bytes[32];
  std::snprintf(bytes, sizeof bytes, "%d", l.shadow);
  const std::string shadow_byte = bytes;
  std::snprintf(bytes, sizeof bytes, "%d", l.shadow * 2 / 3);
  const std::string second_byte = bytes;
  // The first line is five words, skipped by the reader.
  return std::string("Light file for ") + l.name + " lights\n" +
         colour({l.ambient, l.ambient, l.ambient * 1.05}) + "\n" + light_set(l.lamps, 1.0) + "set B " +
         colour({l.stadium, l.stadium, l.stadium * 1.04}) + "\n" + light_set(l.lamps, l.stadium_dim) +
         "sky colour " + colour(l.sky) + "\nshadow light " + shadow_byte + " dir " + numbers(shadow, 3) +
         "\nsecond shadow " + second_byte + " dir " + numbers(second, 3) + "\nground colour " +
         colour(l.ground) + "\n";
}

// A day's light: the sun, a fill from the sky opposite, a bounce from the grass.
Light day_light(const char* const name, const Time& time, const Climate& climate) {
  Rgb sun = time.sun * climate.strength;
  sun.r += climate.warmth;
  sun.b -= climate.warmth;
  const double ambient = time.ambient + climate.haze;
  Light l{};
  l.name = name;
  l.lamps[0] = {time.elevation, time.azimuth, sun};
  l.lamps[1] = {25, time.azimuth + 180, {0.10, 0.11, 0.14}};
  l.lamps[2] = {-20, time.azimuth + 90, {0.06, 0.07, 0.04}};
  l.ambient = ambient;
  l.stadium = ambient + 0.08; // the sky's light on the stands' upright faces
  l.stadium_dim = 0.92;
  l.sky = time.sky;
  l.ground = {0.41 + climate.warmth, 0.40, 0.40 - climate.warmth};
  l.shadow = time.shadow + climate.shadow;
  l.shadow_elevation = time.elevation;
  l.shadow_azimuth = time.azimuth;
  return l;
}

} // namespace

namespace mkdata {

void add_light_files(std::vector<std::string>& names, std::vector<std::string>& texts) {
  for (const Climate& climate : kClimates)
    for (const Time& time : kTimes) {
      const std::string name = std::string(climate.prefix) + "_" + time.name;
      names.push_back("configs\\lights\\" + name + ".opt");
      texts.push_back(light_file(day_light(name.c_str(), time, climate)));
    }
  for (const Light& weather : kWeathers) {
    names.push_back(std::string("configs\\lights\\") + weather.name + ".opt");
    texts.push_back(light_file(weather));
  }
}

} // namespace mkdata
