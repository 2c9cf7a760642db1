// deliveries KIND COUNT SEED: bowls COUNT deliveries of one kind of bowler
// (fast, swing, offspin, legspin) at a computer batsman through the game's own
// tick loop without drawing, and prints for each the release speed, where it
// pitched, its height at the stumps, the stroke and its timing, what the bat
// (or the pad, or the stumps) met, and the ball's speed and direction off the
// bat; then a summary.  Runs in the data folder (the game's working folder).
//
// Lengths are metres from the striker's stumps (11.63 world units a metre);
// the line is the pitch point's distance across, + towards off for the
// batsman; directions are degrees from the keeper (90 square on the off side,
// 180 straight back past the bowler, 270 square on the leg side).
#include "tools/delivery_bench.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float WORLD_PER_METRE = 11.63f;
constexpr const char* TIMING[5] = {"v.late", "late", "ideal", "early", "v.early"};
constexpr const char* LENGTHS[5] = {"yorker", "full", "good", "back of a length", "short"};

bool parse_unsigned(const char* text, const unsigned long limit, unsigned long* out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v > limit) return false;
  *out = v;
  return true;
}

const char* length_name(const float metres) {
  if (metres < 1.5f) return LENGTHS[0];
  if (metres < 4.0f) return LENGTHS[1];
  if (metres < 7.0f) return LENGTHS[2];
  if (metres < 9.5f) return LENGTHS[3];
  return LENGTHS[4];
}

const char* contact_name(const delivery::Record& r) {
  if (r.hit_stumps) return "bowled";
  if (r.met_bat) return r.edged ? "edged" : "bat";
  if (r.hit_pad) return "pad";
  if (r.played) return "beaten";
  return "left";
}

struct Summary {
  int count = 0, released = 0, pitched = 0, played = 0, met = 0, edged = 0, beaten = 0, pad = 0, bowled = 0;
  int left = 0, wides = 0, defended = 0, on_aim = 0, aimed = 0;
  int lengths[5] = {};
  int on_length = 0;   // pitched within the kind's usual lengths
  int mishits[6] = {}; // by outcome 100..105 of the strokes
  float chance_sum = 0;
  float speed_min = 1e9f, speed_max = 0, speed_sum = 0;
  float height_sum = 0;
};

} // namespace

int main(const int argc, char** const argv) {
  unsigned long count = 0, seed = 0;
  const int style = argc == 4 ? delivery::style_of(argv[1]) : -1;
  if (style < 0 || !parse_unsigned(argv[2], 100000, &count) || count == 0 ||
      !parse_unsigned(argv[3], 0xFFFFFFFFul, &seed)) {
    std::fprintf(stderr,
                 "usage: deliveries fast|swing|offspin|legspin COUNT SEED   (run from the data folder)\n");
    return 2;
  }
  delivery::World world;
  if (!world.open(".", static_cast<unsigned>(seed))) {
    std::fprintf(stderr, "deliveries: the data set is incomplete (run from the data folder)\n");
    return 1;
  }
  std::printf("%4s %7s %6s %6s %6s %6s %6s  %-9s %-7s %-7s %6s %6s\n", "ball", "km/h", "aim m", "len m",
              "line", "stumps", "across", "stroke", "timing", "contact", "off", "dir");
  Summary sum;
  // Where a bowler of the kind pitches most balls, metres from the stumps.
  const bool spinner = style == STYLE_OFF_SPIN || style == STYLE_LEG_SPIN;
  const struct { float shortest, longest; } usual = {spinner ? 2.5f : 4.0f, spinner ? 5.0f : 8.0f};
  for (unsigned long i = 0; i < count; ++i) {
    world.set_bowler(style, static_cast<int>(i % 6));
    const delivery::Record r = world.bowl();
    ++sum.count;
    if (!r.released) {
      std::printf("%4lu  not bowled\n", i + 1);
      continue;
    }
    ++sum.released;
    sum.speed_min = std::min(sum.speed_min, r.speed_kmh);
    sum.speed_max = std::max(sum.speed_max, r.speed_kmh);
    sum.speed_sum += r.speed_kmh;
    sum.height_sum += r.stumps_height;
    const float metres = r.pitch_distance / WORLD_PER_METRE;
    if (r.pitched) {
      ++sum.pitched;
      const char* const name = length_name(metres);
      for (int k = 0; k < 5; ++k)
        if (std::strcmp(name, LENGTHS[k]) == 0) ++sum.lengths[k];
      sum.on_length += metres >= usual.shortest && metres <= usual.longest;
    }
    const bool stroke = r.played != 0;
    sum.played += stroke;
    sum.met += r.met_bat;
    sum.edged += r.edged;
    sum.pad += r.hit_pad && !r.met_bat;
    sum.bowled += r.hit_stumps;
    sum.beaten += stroke && !r.met_bat;
    sum.left += !stroke;
    if (stroke && r.outcome >= 100 && r.outcome <= 105) ++sum.mishits[r.outcome - 100];
    if (stroke) sum.chance_sum += r.mishit_chance;
    sum.wides += r.wide;
    if (r.shot_id == SHOT_FDEF || r.shot_id == SHOT_BDEF || r.shot_id == SHOT_BDEFSPIN) ++sum.defended;
    if (r.met_bat && !r.edged) {
      ++sum.aimed;
      sum.on_aim += delivery::left_on_aim(r);
    }
    char off[16] = "-", dir[16] = "-";
    if (r.met_bat) {
      std::snprintf(off, sizeof off, "%.1f", r.exit_speed * 4.3f * 3.6f); // physics units to km/h
      std::snprintf(dir, sizeof dir, "%.0f", r.exit_direction * 360.0f / 4096.0f);
    }
    char length[16] = "-", line[16] = "-";
    if (r.pitched) {
      std::snprintf(length, sizeof length, "%.1f", metres);
      std::snprintf(line, sizeof line, "%+.1f", r.pitch_line);
    }
    std::printf("%4lu %7.1f %6.1f %6s %6s %6.1f %+6.1f  %-9s %-7s %-7s %6s %6s%s\n", i + 1, r.speed_kmh,
                (117.0f - r.target_z) / WORLD_PER_METRE, length, line, r.stumps_height, r.stumps_line,
                r.shot_id >= 0 && r.shot_id < SHOT_RECORD_COUNT ? shot_file_names[r.shot_id] : "-",
                r.played ? TIMING[std::clamp(r.timing, 0, 4)] : "-", contact_name(r), off, dir,
                r.wide ? "  wide" : "");
  }
  const float n = static_cast<float>(std::max(sum.released, 1));
  std::printf("\n%s: %d deliveries, seed %lu\n", argv[1], sum.count, seed);
  std::printf("release speed km/h: min %.1f mean %.1f max %.1f\n", sum.released ? sum.speed_min : 0.0f,
              sum.speed_sum / n, sum.speed_max);
  std::printf("pitched %d: yorker %d, full %d, good %d, back of a length %d, short %d; wides %d\n",
              sum.pitched, sum.lengths[0], sum.lengths[1], sum.lengths[2], sum.lengths[3], sum.lengths[4],
              sum.wides);
  std::printf("pitched within %.1f-%.1f m of the stumps: %d (%.0f%% of those pitched)\n", usual.shortest,
              usual.longest, sum.on_length, 100.0f * sum.on_length / std::max(sum.pitched, 1));
  std::printf("mean height at the stumps: %.1f world units (the stumps stand 8.75)\n", sum.height_sum / n);
  std::printf("strokes %d (defensive %d), left %d; met the bat %d (%.0f%% of strokes), edged %d, beaten %d, "
              "pad %d, bowled %d\n",
              sum.played, sum.defended, sum.left, sum.met, 100.0f * sum.met / std::max(sum.played, 1),
              sum.edged, sum.beaten, sum.pad, sum.bowled);
  std::printf("mis-hits drawn (mean chance %.2f): edge %d, bat-pad %d, late %d, early %d, missed %d\n",
              sum.chance_sum / std::max(sum.played, 1), sum.mishits[1], sum.mishits[2], sum.mishits[3],
              sum.mishits[4], sum.mishits[5]);
  std::printf("off the bat in the stroke's direction: %d of %d\n", sum.on_aim, sum.aimed);
  return 0;
}
