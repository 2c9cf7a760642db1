// The animation's cost per tick: every animated object of a match (fifteen
// players, two bats, two sets of stumps) posed from its controller and its
// bones built for drawing; and loading every motion capture of the data set,
// as a match start does.
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/services.h"
#include "app/tokens.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A hierarchy with every joint at a plausible place (skeleton units).
std::string skeleton_text() {
  // Builds a hierarchy text with one entry per joint, ROOT for the first and JOINT for the rest,
  // then three end joints, so skeleton_parse gets the same text for every player.
  std::string text;
  for (int j = 0; j < JOINT_COUNT; ++j) {
    // The low byte of the joint's code picks the offset: limbs 1 and 3 sit at x = 8, limbs 2 and 4
    // at x = -8, any other at x = 0. Every limb of 3 or above sits at z = -12 and the rest at z =
    // 6; for example limb 3 gives OFFSET 8 0 -12 and limb 0 gives OFFSET 0 0 6.
    const int limb = g_Joints[j].code & 0xFF;
    const float x = limb == 1 || limb == 3 ? 8.0f : (limb == 2 || limb == 4 ? -8.0f : 0.0f);
    const float z = limb >= 3 ? -12.0f : 6.0f;
    text += std::string(j == 0 ? "ROOT " : "JOINT ") + g_Joints[j].name + " { OFFSET " + std::to_string(x) +
            " 0 " + std::to_string(z) + " }\n";
  }
  return text +
         "JOINT lhandend { OFFSET 2 0 0 } JOINT rhandend { OFFSET -2 0 0 } JOINT headend { OFFSET 0 0 4 }\n";
}

// Allocates count zero-filled elements of T through the engine's allocator, so every pointer and
// count in them starts null or zero; the destructor returns them with mem_free.
template <typename T> T* zeroed(const int count) { return static_cast<T*>(mem_calloc(count, sizeof(T))); }

// The engine's tables with a match's animated objects, each playing a
// minute-long capture with every joint moving.
class PosedMatch {
public:
  // Fills the engine's object, model and motion tables from scratch; the tables stay live in
  // theGAME() until the destructor empties them, so only one PosedMatch should exist at a time.
  PosedMatch() {
    Engine& e = theGAME()->engine;
    e.cobject = zeroed<CObject>(ENGINE_OBJECT_COUNT);
    e.object_count = ENGINE_OBJECT_COUNT;
    e.models = zeroed<cmodel>(ENGINE_MODEL_COUNT);
    e.model_count = ENGINE_MODEL_COUNT;
    e.motions = zeroed<CMotion>(ENGINE_MOTION_COUNT);
    e.motion_count = ENGINE_MOTION_COUNT;
    fill_motions();
    const std::string text = skeleton_text();
    const D3DXVECTOR4 origin(0, 0, 0, 1);
    // Bats and stumps get parts, each with one rigid state; batsmen, keeper, fielders and umpires
    // get a parsed skeleton. Any other index in the range is skipped and keeps no model.
    for (int index = INDEX_BATSMAN_1; index <= INDEX_UMPIRE_2; ++index) {
      cmodel& model = e.models[index];
      model.lights = &e.lights;
      CObject* const object = &e.cobject[index];
      if (index == INDEX_BAT_1 || index == INDEX_BAT_2 || index == INDEX_STUMPS_NEAR ||
          index == INDEX_STUMPS_FAR) {
        // A bat is one rigid part; stumps get MOTION_PART_COUNT parts to match the five-part
        // motion at slot 700.
        const int parts = index == INDEX_BAT_1 || index == INDEX_BAT_2 ? 1 : MOTION_PART_COUNT;
        model.mmode = parts == 1 ? MMODE_BAT : MMODE_STUMPS;
        model.parts.count = parts;
        model.parts.parts = zeroed<ModelPart>(parts);
        for (int k = 0; k < parts; ++k) model.parts.parts[k].rigid = zeroed<RigidBodyState>(1);
      } else if (index <= INDEX_KEEPER || index >= INDEX_UMPIRE_1) {
        model.mmode = index == INDEX_BATSMAN_1 || index == INDEX_BATSMAN_2 ? MMODE_BATSMAN : MMODE_FIELDER;
        model.levels = zeroed<SkinnedLevel>(MODEL_LEVELS);
        model.level = &model.levels[0];
        TokenReader reader = {text.c_str(), static_cast<uint32_t>(text.size()), 0, {}};
        skeleton_parse(&model.level->skeleton, model.mmode, &reader);
        model.joint_points = zeroed<D3DXVECTOR4>(BATSMAN_BODY_POINTS);
      } else {
        continue;
      }
      object->model = &model;
      mat_identity(&object->world);
      const bool stumps = model.mmode == MMODE_STUMPS;
      // A bat starts no motion of its own: tick passes it to cobject_animate as its batsman's
      // partner, which drives it from the batsman's second motion at slot 350.
      if (model.mmode == MMODE_BAT) continue; // posed with its batsman
      CMotion* const second =
          index == INDEX_BATSMAN_1 || index == INDEX_BATSMAN_2 ? &e.motions[350] : nullptr;
      // Players play the skeletal motion at slot 300 and stumps the one at slot 700, looped, with
      // 10 x index as the per-object value passed after the origin.
      cobject_start_motion(object, nullptr, 0, &origin, 10.0f * index, &e.motions[stumps ? 700 : 300], second,
                           ANIM_LOOP);
      ac_set_sampling(object->ac, SAMPLE_INTERPOLATE);
      ac_set_speed(object->ac, 0.9f);
    }
  }

  // Releases in reverse: each object's animation controller, each model's levels, joint points and
  // parts, the motions, then the tables. It then nulls the pointers and zeroes the counts so
  // nothing left in the engine points at freed memory.
  ~PosedMatch() {
    Engine& e = theGAME()->engine;
    for (int i = 0; i < e.object_count; ++i)
      if (e.cobject[i].ac != nullptr) {
        ac_free_items(e.cobject[i].ac);
        mem_free(e.cobject[i].ac);
      }
    for (int i = 0; i < e.model_count; ++i) {
      cmodel& model = e.models[i];
      mem_free(model.levels);
      mem_free(model.joint_points);
      for (int k = 0; k < model.parts.count; ++k) mem_free(model.parts.parts[k].rigid);
      mem_free(model.parts.parts);
    }
    for (int i = 0; i < e.motion_count; ++i) motion_free(&e.motions[i]);
    mem_free(e.cobject);
    mem_free(e.models);
    mem_free(e.motions);
    e.cobject = nullptr;
    e.models = nullptr;
    e.motions = nullptr;
    e.object_count = e.model_count = e.motion_count = 0;
  }

  // One tick: every animated object posed and advanced, every player's bones built.
  void tick() {
    Engine& e = theGAME()->engine;
    for (int index = INDEX_BATSMAN_1; index <= INDEX_UMPIRE_2; ++index) {
      CObject* const object = &e.cobject[index];
      // Indices that never started a motion (the bats and any skipped index) have no controller
      // and are not animated directly.
      if (object->ac == nullptr) continue;
      CObject* const partner = index == INDEX_BATSMAN_1   ? &e.cobject[INDEX_BAT_1]
                               : index == INDEX_BATSMAN_2 ? &e.cobject[INDEX_BAT_2]
                                                          : nullptr;
      cobject_animate(object, partner);
      // Only skinned models get their bones built; the final argument is true for the first
      // batsman alone.
      if (object->model->mmode & MMODE_SKINNED)
        pose_player(object->model, &object->world, &object->draw, index == INDEX_BATSMAN_1);
    }
  }

private:
  // Fills slots 300, 350 and 700 with 1500 frames each. Per-joint and per-part arrays are
  // frame-major: frame 2, joint 3 sits at 2 x JOINT_COUNT + 3.
  static void fill_motions() {
    Engine& e = theGAME()->engine;
    constexpr int kFrames = 1500;
    CMotion& body = e.motions[300];
    body.type = MOTION_SKELETAL;
    body.skel = skeletal_data_alloc(kFrames);
    CMotion& bat = e.motions[350];
    bat.type = MOTION_RIGID;
    bat.rigid = rigid_data_alloc(kFrames);
    CMotion& stumps = e.motions[700];
    stumps.type = MOTION_FIVE_PART;
    stumps.parts = five_part_data_alloc(kFrames);
    for (int f = 0; f < kFrames; ++f) {
      // The root moves 0.5 along x per frame with y following sin(0.1 f), so frame 1499 is at x =
      // 749.5.
      body.skel->roots[f] = D3DXVECTOR4(f * 0.5f, std::sin(f * 0.1f), 40, 1);
      for (int j = 0; j < JOINT_COUNT; ++j)
        motion_angles_to_quat(&body.skel->rotations[f * JOINT_COUNT + j], std::sin(f * 0.05f + j),
                              std::cos(f * 0.07f + j) * 0.5f, std::sin(f * 0.03f) * 0.3f);
      bat.rigid->positions[f] = D3DXVECTOR4(5, 0, 60, 1);
      motion_angles_to_quat(&bat.rigid->rotations[f], f * 0.01f, 0.2f, 0);
      for (int k = 0; k < MOTION_PART_COUNT; ++k) {
        stumps.parts->positions[f * MOTION_PART_COUNT + k] = D3DXVECTOR4(k, 0, 3, 1);
        motion_angles_to_quat(&stumps.parts->rotations[f * MOTION_PART_COUNT + k], 0, f * 0.001f, 0);
      }
    }
  }
};

void BM_PoseEveryObjectForOneTick(benchmark::State& state) {
  PosedMatch match;
  for (auto _ : state) {
    match.tick();
    // Makes the pose writes count as observed so they are not optimised away.
    benchmark::ClobberMemory();
  }
  // A rate counter: iterations divided by elapsed time gives ticks per second.
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PoseEveryObjectForOneTick);

// Every capture file below captures\ of the data set: bat captures (_1) as
// rigid motions, the stumps' as five-part motions, the rest as players'.
void BM_LoadTheMotionLibrary(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(WENDMOOR_DATA_DIR);
  std::vector<std::pair<std::string, uint32_t>> captures;
  if (fs::is_directory(root / "captures"))
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "captures")) {
      // Only regular files ending in .bin are counted as captures.
      if (!entry.is_regular_file() || entry.path().extension() != ".bin") continue;
      std::string name = fs::relative(entry.path(), root).string();
      // Paths are turned to backslash form as the game writes them; the stumps test below matches
      // on backslashes.
      for (char& c : name)
        if (c == '/') c = '\\';
      // A name ending in _1.bin is a bat capture; this test comes first, so a stumps file ending
      // in _1.bin still loads as rigid. The size check keeps compare inside the string.
      const bool bat = name.size() > 6 && name.compare(name.size() - 6, 6, "_1.bin") == 0;
      const bool stumps = name.find("captures\\stumps\\") == 0;
      captures.emplace_back(name, bat ? MOTION_RIGID : stumps ? MOTION_FIVE_PART : MOTION_SKELETAL);
    }
  if (captures.empty()) {
    state.SkipWithError("no motion library in the data set");
    return;
  }
  const fs::path previous = fs::current_path();
  // RootPath is set to the current folder as well, so motion_load resolves the relative names from
  // the data folder; the previous folder is restored after the loop.
  fs::current_path(root); // the game runs in its data folder
  std::strcpy(RootPath, ".\\");
  std::vector<CMotion> motions(captures.size());
  int64_t frames = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < captures.size(); ++i)
      frames += motion_load(&motions[i], captures[i].second, captures[i].first.c_str());
    // Freeing is kept out of the timing so each iteration measures loading alone.
    state.PauseTiming();
    for (CMotion& motion : motions) motion_free(&motion);
    state.ResumeTiming();
  }
  fs::current_path(previous);
  state.counters["captures"] = static_cast<double>(captures.size());
  // The average frames loaded per iteration; max(1, ...) keeps the divisor non-zero.
  state.counters["frames"] =
      static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_LoadTheMotionLibrary)->Unit(benchmark::kMillisecond);

} // namespace
