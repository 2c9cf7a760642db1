// The light files of configs.dat (configs\lights\*.opt): morning, lunch and
// afternoon light for four climates, and an overcast sky, floodlights at
// night and an evening sun.  The sun is the first light of each set and the
// shadow light; a fill from the opposite side and a weak bounce from the
// ground soften the dark side.
#include "tools/mkdata/lights.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979;

struct Sky {
  const char* name;
  double elevation; // degrees above the horizon
  double azimuth;   // degrees round from +z, the direction the sun shines from
  double sun[3];    // sun colour
  double ambient;   // players' ambient, before the device's doubling
  int shadow;       // darkness byte: shadows are drawn in grey 1 - byte / 256
};

struct Climate {
  const char* prefix;
  double strength; // scales the sun
  double warmth;   // added to red, taken from blue
  int shadow;      // added to the darkness
  double haze;     // added to the ambient
};

const Climate kClimates[] = {
    {"aus", 1.08, 0.02, 15, 0.0},
    {"eng", 0.92, -0.02, -15, 0.02},
    {"wi", 1.04, 0.03, 10, 0.0},
    {"ind", 0.98, 0.04, -5, 0.04},
};

const Sky kTimes[] = {
    {"morn", 30, 100, {0.38, 0.36, 0.32}, 0.15, 80},
    {"lnch", 68, 170, {0.40, 0.40, 0.38}, 0.16, 100},
    {"aftn", 35, 255, {0.40, 0.36, 0.30}, 0.15, 85},
};

const Sky kWeathers[] = {
    {"overcast", 60, 160, {0.22, 0.22, 0.24}, 0.24, 25},
    {"night", 65, 200, {0.36, 0.36, 0.40}, 0.20, 45},
    {"evening", 15, 270, {0.40, 0.30, 0.22}, 0.14, 70},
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

// One light set: the sun, a fill from the opposite side, a bounce from below.
std::string light_set(const Sky& sky, const double scale) {
  double sun[3], fill[3], bounce[3];
  travel(sky.elevation, sky.azimuth, sun);
  travel(25.0, sky.azimuth + 180.0, fill);
  travel(-20.0, sky.azimuth + 90.0, bounce);
  const double sun_colour[3] = {sky.sun[0] * scale, sky.sun[1] * scale, sky.sun[2] * scale};
  const double fill_colour[3] = {0.12 * scale, 0.13 * scale, 0.15 * scale};
  const double bounce_colour[3] = {0.08 * scale, 0.09 * scale, 0.06 * scale};
  return "L0 " + numbers(sun_colour, 3) + "  " + numbers(sun, 3) + "\nL1 " + numbers(fill_colour, 3) + "  " +
         numbers(fill, 3) + "\nL2 " + numbers(bounce_colour, 3) + "  " + numbers(bounce, 3) + "\n";
}

std::string light_file(const std::string& name, const Sky& sky) {
  const double ambient[3] = {sky.ambient, sky.ambient, sky.ambient * 1.05};
  const double stadium_ambient[3] = {sky.ambient + 0.07, sky.ambient + 0.07, sky.ambient + 0.08};
  const double sky_colour[3] = {0.45, 0.45, 0.47};
  const double ground_colour[3] = {0.41, 0.39, 0.41};
  double shadow[3], second[3];
  travel(sky.elevation, sky.azimuth, shadow);
  travel(sky.elevation + 10.0, sky.azimuth + 40.0, second);
  char shadow_byte[16], second_byte[16];
  std::snprintf(shadow_byte, sizeof shadow_byte, "%d", sky.shadow);
  std::snprintf(second_byte, sizeof second_byte, "%d", sky.shadow * 2 / 3);
  // The first line is five words, skipped by the reader.
  return "Light file for " + name + " lights\n" + numbers(ambient, 3) + "\n" + light_set(sky, 1.0) +
         "set B " + numbers(stadium_ambient, 3) + "\n" + light_set(sky, 0.9) + "sky colour " +
         numbers(sky_colour, 3) + "\nshadow light " + shadow_byte + " dir " + numbers(shadow, 3) +
         "\nsecond shadow " + second_byte + " dir " + numbers(second, 3) + "\nground colour " +
         numbers(ground_colour, 3) + "\n";
}

} // namespace

namespace mkdata {

void add_light_files(std::vector<std::string>& names, std::vector<std::string>& texts) {
  for (const Climate& climate : kClimates)
    for (const Sky& time : kTimes) {
      Sky sky = time;
      for (double& c : sky.sun) c *= climate.strength;
      sky.sun[0] += climate.warmth;
      sky.sun[2] -= climate.warmth;
      sky.ambient += climate.haze;
      sky.shadow += climate.shadow;
      const std::string name = std::string(climate.prefix) + "_" + time.name;
      names.push_back("configs\\lights\\" + name + ".opt");
      texts.push_back(light_file(name, sky));
    }
  for (const Sky& weather : kWeathers) {
    names.push_back(std::string("configs\\lights\\") + weather.name + ".opt");
    texts.push_back(light_file(weather.name, weather));
  }
}

} // namespace mkdata
