// The light rig: defaults, light files (with and without the device's
// doubling), mirroring for a change of ends, and short or damaged files (bad
// numbers, shadow bytes outside 0..255) refused whole.
#include "engine/lights.h"

#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/pack_archive.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using test_support::ScopedWorkingFolder;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// A light file in the layout the loader reads: a title line, an ambient colour, three lights given
// as colour then direction, a second such set after the set B line, then the sky colour, the
// shadow byte with its direction, the second shadow byte with its direction, and the ground
// colour. L0's direction (0.5, -0.7, 0.5) has length sqrt(0.99).
constexpr char kFile[] = R"(Light file for the tests
0.3 0.3 0.3
L0 0.4 0.4 0.4  0.5 -0.7 0.5
L1 0.2 0.2 0.2  0 -1 0
L2 0.1 0.1 0.1  1 0 0
set B 0.25 0.2 0.15
L0 0.3 0.3 0.3  0 -1 0
L1 0.1 0.1 0.1  1 0 0
L2 0.1 0.1 0.1  0 0 1
sky colour 0.5 0.5 0.6
shadow light 128 dir 0 -2 0
second shadow 40 dir 0 -1 0
ground colour 0.4 0.4 0.4
)";

// The test file (or text) with its first from replaced.
std::string with(const char* const from, const std::string& to, std::string text = kFile) {
  // The from text must occur in the text, because find would return npos and replace would then
  // throw; each call here names a string that is present.
  text.replace(text.find(from), std::strlen(from), to);
  return text;
}

// Light files a damaged pack could hold: each is refused whole.
struct Damaged {
  const char* name;
  std::string text;
};
std::vector<Damaged> damaged_files() {
  std::string cut = kFile;
  // Cutting at the ground colour line leaves a file that ends one field early.
  cut.resize(cut.find("ground colour"));
  return {
      {"short", cut},
      {"colour not a number", with("0.25 0.2", "dark 0.2")},
      {"shadow byte 256", with("light 128", "light 256")},
      {"shadow byte -1", with("light 128", "light -1")},
      {"shadow byte past the integers", with("light 128", "light 99999999999999999999")},
      {"shadow byte not a number", with("light 128", "light dark")},
      {"shadow byte with a fraction", with("light 128", "light 12.5")},
      {"shadow byte of dashes", with("light 128", "light --")},
      {"second shadow byte 300", with("shadow 40", "shadow 300")},
      {"second shadow byte past the integers", with("shadow 40", "shadow -4294967296")},
      {"shadow direction past a float", with("dir 0 -2 0", "dir 0 -" + std::string(60, '9') + " 0")},
      {"shadow direction past a double", with("dir 0 -2 0", "dir 0 -" + std::string(400, '9') + ".5 0")},
      {"shadow direction of two numbers run together", with("dir 0 -2 0", "dir 0 -2-1 0")},
  };
}

class LightsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every file goes into one pack, configs.dat, under configs\lights\, and each test loads it by
    // that path from the scratch folder the fixture makes the working folder. The sources point
    // into these strings, so the strings must live until pack_build has run.
    std::vector<std::pair<std::string, std::string>> files = {{"configs\\lights\\test.opt", kFile},
                                                              {"configs\\lights\\edges.opt", edges}};
    for (const Damaged& d : damaged_files())
      files.push_back({std::string("configs\\lights\\") + d.name, d.text});
    std::vector<PackSource> sources;
    for (const auto& [name, text] : files)
      sources.push_back(PackSource{name.c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                                   static_cast<uint32_t>(text.size())});
    std::vector<uint8_t> pack, table;
    ASSERT_EQ(pack_build(sources.data(), static_cast<int>(sources.size()), 1, &pack, &table), 0);
    ASSERT_TRUE(write_host_file(folder.at("configs.dat"), std::string(pack.begin(), pack.end())));
    std::strcpy(RootPath, ".\\");
    lights_default(&rig);
  }
  // The doubling test leaves g_canMod2X at 0; setting it back to 1 keeps later tests from
  // inheriting that value.
  void TearDown() override { g_canMod2X = 1; }

  // The bytes' own ends of their range.
  const std::string edges = with("shadow 40", "shadow 255", with("light 128", "light 000"));
  ScratchFolder folder{"lights_test", true};
  ScopedWorkingFolder cwd{folder.path()};
  LightRig rig = {};
};

TEST_F(LightsTest, DefaultsBuildNegatedNormalisedDirectionColumns) {
  EXPECT_EQ(rig.light_mode, LIGHT_MODE_DAYLIGHT);
  // The default darkness is a byte of 60 over 256. Loaded bytes are scaled the same way, so a byte
  // of 128 gives 0.5.
  EXPECT_NEAR(rig.shadow_darkness, 60.0f / 256.0f, 1e-6f);
  for (int i = 0; i < 3; ++i) {
    const D3DXVECTOR4& d = rig.a.directions[i];
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0f, 1e-5f);
    // Each column of the direction matrix holds one light's unit direction, negated.
    EXPECT_NEAR(rig.a.direction_matrix.m[0][i], -d.x, 1e-5f);
    EXPECT_NEAR(rig.a.direction_matrix.m[1][i], -d.y, 1e-5f);
    EXPECT_NEAR(rig.a.direction_matrix.m[2][i], -d.z, 1e-5f);
  }
  EXPECT_FLOAT_EQ(rig.a.colour_matrix.m[3][0], 0.15f); // the ambient row
  EXPECT_FLOAT_EQ(rig.sky_matrix.m[3][1], 0.45f);
  EXPECT_FLOAT_EQ(rig.sky_matrix.m[0][0], 0.0f);
}

TEST_F(LightsTest, FilesLoadWithTheDoublingRuleAndMirrorForEnds) {
  // With g_canMod2X at 0 the ambient and sky colours are doubled, so 0.3 becomes 0.6 and 0.5
  // becomes 1.0. With 1 they stay as written.
  struct Case {
    BYTE mod2x;
    float ambient_a, sky;
  } const cases[] = {{1, 0.3f, 0.5f}, {0, 0.6f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mod2x);
    g_canMod2X = c.mod2x;
    // The same rig is loaded on each pass, so the doubled values must come fresh from the file
    // each time and never from the previous load's 0.6.
    ASSERT_EQ(lights_load(&rig, "configs\\lights\\test.opt"), 0);
    EXPECT_FLOAT_EQ(rig.a.ambient.x, c.ambient_a);
    EXPECT_FLOAT_EQ(rig.a.colours[0].x, 0.4f); // light colours never doubled
    EXPECT_FLOAT_EQ(rig.sky_colour.x, c.sky);
    EXPECT_FLOAT_EQ(rig.ground_colour.x, 0.4f); // nor colour D
    EXPECT_NEAR(rig.shadow_darkness, 0.5f, 1e-6f);
    EXPECT_NEAR(rig.shadow_direction.y, -1.0f, 1e-6f); // normalised
  }
  const float n = 1.0f / std::sqrt(0.99f);
  EXPECT_NEAR(rig.a.directions[0].x, 0.5f * n, 1e-5f);
  // Ends only affect the built matrix, so lights_rebuild must run after setting them; the stored
  // directions keep the file's values.
  rig.ends = 1;
  lights_rebuild(&rig);
  EXPECT_NEAR(rig.a.directions[0].x, 0.5f * n, 1e-5f);          // stored: not mirrored
  EXPECT_NEAR(rig.a.direction_matrix.m[0][0], 0.5f * n, 1e-5f); // used: (-0.5, -0.7, -0.5), negated
  EXPECT_NEAR(rig.a.direction_matrix.m[1][0], 0.7f * n, 1e-5f);
  EXPECT_NEAR(rig.a.direction_matrix.m[2][0], 0.5f * n, 1e-5f);
}

TEST_F(LightsTest, MissingShortOrDamagedFilesLeaveTheRig) {
  // The byte compare covers the whole rig, so a refused file may not leave any field written, not
  // even one read before the fault.
  const LightRig before = rig;
  EXPECT_LT(lights_load(&rig, "configs\\lights\\none.opt"), 0);
  EXPECT_EQ(std::memcmp(&rig, &before, sizeof rig), 0);
  for (const Damaged& d : damaged_files()) {
    SCOPED_TRACE(d.name);
    EXPECT_LT(lights_load(&rig, (std::string("configs\\lights\\") + d.name).c_str()), 0);
    EXPECT_EQ(std::memcmp(&rig, &before, sizeof rig), 0);
  }
}

TEST_F(LightsTest, ShadowBytesTakeTheirWholeRange) {
  ASSERT_EQ(lights_load(&rig, "configs\\lights\\edges.opt"), 0);
  EXPECT_EQ(rig.shadow_darkness, 0.0f);
  EXPECT_EQ(rig.second_shadow_byte, 255);
}

TEST_F(LightsTest, PresetLightsFlipComponentsBeyondTheirRange) {
  // A direction component beyond 3.14 comes back as the opposite end: an x of 4 gives -3.14 and a
  // y of -4 gives 3.14. Colour w becomes 128, and light 1's red appears in row 1 of the colour
  // matrix.
  PresetLights preset = {};
  lights_set_preset_light(&preset, 1, 0.5f, 0.25f, 0.125f, 4.0f, -4.0f, 1.0f);
  EXPECT_FLOAT_EQ(preset.lights[1].direction.x, -3.14f);
  EXPECT_FLOAT_EQ(preset.lights[1].direction.y, 3.14f);
  EXPECT_FLOAT_EQ(preset.lights[1].colour.w, 128.0f);
  EXPECT_FLOAT_EQ(preset.colour_matrix.m[1][0], 0.5f);
  lights_set_preset_light(&preset, 4, 1, 1, 1, 0, 0, 0); // past the record: ignored
}

// Every light file the match conditions name is in the data set, lights
// from above, and the morning and afternoon suns throw shadows opposite ways.
TEST(LightFiles, EveryConditionHasItsLights) {
  // Runs against the shipped data folder, so it checks the real light files rather than the pack
  // the fixture builds.
  ScopedWorkingFolder data{WENDMOOR_DATA_DIR};
  std::strcpy(RootPath, ".\\");
  for (const char* const weather : {"overcast", "night", "evening"}) {
    SCOPED_TRACE(weather);
    LightRig rig = {};
    lights_default(&rig);
    ASSERT_EQ(lights_load(&rig, (std::string("configs\\lights\\") + weather + ".opt").c_str()), 0);
    EXPECT_LT(rig.shadow_direction.y, -0.2f);
  }
  for (const char* const climate : {"aus", "eng", "wi", "ind"}) {
    float shadow_x[3] = {};
    int i = 0;
    for (const char* const time : {"morn", "lnch", "aftn"}) {
      const std::string name = std::string("configs\\lights\\") + climate + "_" + time + ".opt";
      SCOPED_TRACE(name);
      LightRig rig = {};
      lights_default(&rig);
      ASSERT_EQ(lights_load(&rig, name.c_str()), 0);
      EXPECT_LT(rig.a.directions[0].y, -0.2f) << "the sun shines down";
      EXPECT_LT(rig.shadow_direction.y, -0.2f);
      // A darkness between 0.05 and 0.6 means a shadow byte from 13 to 153 once divided by 256.
      EXPECT_GT(rig.shadow_darkness, 0.05f);
      EXPECT_LT(rig.shadow_darkness, 0.6f);
      shadow_x[i++] = rig.shadow_direction.x;
    }
    // Morning and afternoon shadows must lean to opposite sides in x, so their product is
    // negative; the lunch value is recorded but not compared.
    EXPECT_LT(shadow_x[0] * shadow_x[2], 0.0f) << climate << ": the sun moves across the sky";
  }
}

} // namespace
