// The light rig: built-in defaults, light files, and the derived direction
// and colour matrices that the shaders and the fixed-function path read.
#include "engine/lights.h"

#include "app/d3d_device.h"
#include "app/tokens.h"
#include "app/trace.h"
#include "app/vector_math.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Pack that lights_load opens the named light file from, through token_open_pack.
constexpr char kLightPack[] = "configs.dat";
constexpr float kShadowPlane = 10.0f; // planar projection onto y = 1 / 10 (just above the grass)

// Every direction and colour vector built here has w set to 1.
D3DXVECTOR4 v4(const float x, const float y, const float z) { return D3DXVECTOR4(x, y, z, 1.0f); }

// Normalises through vec_normalize, then forces w back to 1 whatever vec_normalize left there.
void normalize_in_place(D3DXVECTOR4* const v) {
  vec_normalize(v, v);
  v->w = 1.0f;
}

// At LIGHT_ENDS_MIRRORED (1) x and z are negated, a half turn about the vertical axis; ends 0 and
// 2 return the vector as given.
D3DXVECTOR4 mirrored(const D3DXVECTOR4& v, const int ends) {
  return ends == 1 ? D3DXVECTOR4(-v.x, v.y, -v.z, v.w) : v;
}

// Normalises the stored directions in place but mirrors only copies, so a set always keeps
// unmirrored, normalised directions and lights_rebuild can derive both matrices again after ends
// changes without mirroring twice. Repeated calls are harmless because normalising a unit vector
// leaves it unchanged. The colour matrix takes the three colours as rows, then the ambient.
void build_set(LightSet* const set, const int ends) {
  for (D3DXVECTOR4& d : set->directions) normalize_in_place(&d);
  const D3DXVECTOR4 d0 = mirrored(set->directions[0], ends);
  const D3DXVECTOR4 d1 = mirrored(set->directions[1], ends);
  const D3DXVECTOR4 d2 = mirrored(set->directions[2], ends);
  mat_light_directions(&set->direction_matrix, &d0, &d1, &d2);
  mat_from_rows(&set->colour_matrix, &set->colours[0], &set->colours[1], &set->colours[2], &set->ambient);
}

// An ambient-only colour matrix: three black rows and the given colour as the fourth.
void ambient_matrix(D3DXMATRIX* const out, const D3DXVECTOR4* const colour) {
  const D3DXVECTOR4 black(0, 0, 0, 1);
  mat_from_rows(out, &black, &black, &black, colour);
}

// Same rule as build_set: the stored shadow direction stays normalised and unmirrored, and only
// the copy handed to mat_planar_shadow is mirrored.
void build_shadow(LightRig* const rig) {
  normalize_in_place(&rig->shadow_direction);
  const D3DXVECTOR4 light = mirrored(rig->shadow_direction, rig->ends);
  mat_planar_shadow(&rig->shadow_matrix, &light, 0.0f, kShadowPlane, 0.0f, 0);
}

// The file's numbers, read in order.  The end of the file, a token that is
// not wholly a number, a number too large for a float or a byte outside
// 0..255 marks the file damaged.
struct Cursor {
  TokenReader* reader;
  // Sticky: no later read clears it, and reads after damage still consume tokens and return zeros,
  // so lights_load can read the whole layout and test once at the end.
  bool damaged = false;
  char token[TOKEN_MAX + 1];

  // Only the end of the file marks damage here; any other token is dropped, whatever its kind.
  void skip(const int n) {
    for (int i = 0; i < n; ++i)
      if (token_next(token, reader) == TOKEN_END) damaged = true;
  }
  float number() {
    const int kind = token_next(token, reader);
    char* end = nullptr;
    // For a token that is neither real nor integer, strtod is never called and end stays null,
    // which the test below counts as damage.
    const double value = kind == TOKEN_REAL || kind == TOKEN_INTEGER ? std::strtod(token, &end) : 0.0;
    // The negated comparison also rejects NaN, since every comparison with NaN is false; a token
    // such as 1e40 parses fully but exceeds FLT_MAX and is refused.
    if (end == nullptr || end == token || *end != 0 || !(std::fabs(value) <= FLT_MAX)) {
      damaged = true;
      return 0.0f;
    }
    return static_cast<float>(value);
  }
  int byte() {
    const int kind = token_next(token, reader);
    char* end = nullptr;
    // Only integer tokens are parsed; the -1 for other kinds also fails the range test. So 60
    // reads as 60, while 256, -3 or 1.5 mark the file damaged.
    const long value = kind == TOKEN_INTEGER ? std::strtol(token, &end, 10) : -1;
    if (end == nullptr || end == token || *end != 0 || value < 0 || value > 255) {
      damaged = true;
      return 0;
    }
    return static_cast<int>(value);
  }
  // The three reads sit in separate statements so x, y and z are taken in file order; as arguments
  // to one call their order would be unspecified.
  D3DXVECTOR4 vec() {
    const float x = number();
    const float y = number();
    const float z = number();
    return v4(x, y, z);
  }
};

} // namespace

// Copies the ambient and then exactly three colours and three directions, so both arrays must hold
// at least three vectors; the matrices follow the rig's ends at the time of the call.
void lights_set_a(LightRig* const rig, const D3DXVECTOR4* const ambient, const D3DXVECTOR4* const colours,
                  const D3DXVECTOR4* const directions) {
  rig->a.ambient = *ambient;
  for (int i = 0; i < 3; ++i) {
    rig->a.colours[i] = colours[i];
    rig->a.directions[i] = directions[i];
  }
  build_set(&rig->a, rig->ends);
}

// As lights_set_a, for set b.
void lights_set_b(LightRig* const rig, const D3DXVECTOR4* const ambient, const D3DXVECTOR4* const colours,
                  const D3DXVECTOR4* const directions) {
  rig->b.ambient = *ambient;
  for (int i = 0; i < 3; ++i) {
    rig->b.colours[i] = colours[i];
    rig->b.directions[i] = directions[i];
  }
  build_set(&rig->b, rig->ends);
}

void lights_set_sky(LightRig* const rig, const D3DXVECTOR4* const colour) {
  rig->sky_colour = *colour;
  ambient_matrix(&rig->sky_matrix, &rig->sky_colour);
}

void lights_set_ground(LightRig* const rig, const D3DXVECTOR4* const colour) {
  rig->ground_colour = *colour;
  ambient_matrix(&rig->ground_matrix, &rig->ground_colour);
}

// Darkness is divided by 256 with no range check: the default byte 60 gives 0.234375, and 255
// gives about 0.996.
void lights_set_shadow(LightRig* const rig, const int darkness, const D3DXVECTOR4* const direction) {
  rig->shadow_darkness = static_cast<float>(darkness) / 256.0f;
  rig->shadow_direction = *direction;
  build_shadow(rig);
}

// Stored as given: unlike the main shadow, this direction is not normalised and no matrix is built
// from it.
void lights_set_second_shadow(LightRig* const rig, const int byte, const D3DXVECTOR4* const direction) {
  rig->second_shadow_byte = byte;
  rig->second_shadow_direction = *direction;
}

// Builds every derived matrix again from the stored inputs; the setters mirror only for the ends
// value current when they run, so this is needed after ends changes.
void lights_rebuild(LightRig* const rig) {
  build_set(&rig->a, rig->ends);
  build_set(&rig->b, rig->ends);
  ambient_matrix(&rig->sky_matrix, &rig->sky_colour);
  ambient_matrix(&rig->ground_matrix, &rig->ground_colour);
  build_shadow(rig);
}

// The memset clears every field, matrices included; ends is saved around it so a mirrored rig
// stays mirrored.
void lights_default(LightRig* const rig) {
  const int ends = rig->ends;
  std::memset(rig, 0, sizeof *rig);
  rig->ends = ends;
  const D3DXVECTOR4 a_dirs[3] = {v4(-0.266696f, -0.895996f, 0.355057f), v4(0.615765f, -0.682866f, 0.393101f),
                                 v4(-0.749502f, -0.407067f, -0.522057f)};
  const D3DXVECTOR4 a_cols[3] = {v4(0.35f, 0.35f, 0.35f), v4(0.2f, 0.2f, 0.2f), v4(0.25f, 0.25f, 0.25f)};
  const D3DXVECTOR4 a_amb = v4(0.15f, 0.15f, 0.15f);
  const D3DXVECTOR4 b_dirs[3] = {v4(-0.18767f, -0.929971f, 0.316124f), v4(-0.931342f, -0.359437f, -0.05837f),
                                 v4(0.889337f, 0.186676f, 0.41741f)};
  const D3DXVECTOR4 b_cols[3] = {v4(0.35f, 0.35f, 0.35f), v4(0.1f, 0.1f, 0.1f), v4(0.1f, 0.1f, 0.1f)};
  const D3DXVECTOR4 b_amb = v4(0.23f, 0.23f, 0.23f);
  lights_set_a(rig, &a_amb, a_cols, a_dirs);
  lights_set_b(rig, &b_amb, b_cols, b_dirs);
  const D3DXVECTOR4 sky = v4(0.45f, 0.45f, 0.45f);
  lights_set_sky(rig, &sky);
  const D3DXVECTOR4 shadow = v4(-0.151187f, -0.961966f, 0.227516f);
  lights_set_shadow(rig, 60, &shadow);
  // Called after lights_set_shadow, so the second shadow takes the already normalised direction.
  lights_set_second_shadow(rig, 40, &rig->shadow_direction);
  const D3DXVECTOR4 ground = v4(0.41f, 0.39f, 0.41f);
  lights_set_ground(rig, &ground);
  // Set explicitly after the setters; nothing they do touches the mode.
  rig->light_mode = LIGHT_MODE_DAYLIGHT;
}

// The rig is not touched until the whole file has been read and checked; an open failure returns
// the reader's own negative result before any reading.
int lights_load(LightRig* const rig, const char* const name) {
  TokenReader reader = {};
  if (const int opened = token_open_pack(&reader, kLightPack, name); opened < 0) return opened;
  Cursor in{&reader, false, {}};
  // Fixed layout: five leading tokens, set a's ambient, three groups of one token, a colour and a
  // direction; two tokens and the same for set b; then sky, shadow byte and direction, second
  // shadow byte and direction, and ground, each behind skipped tokens.
  in.skip(5);
  D3DXVECTOR4 a_amb = in.vec();
  D3DXVECTOR4 a_cols[3], a_dirs[3];
  for (int i = 0; i < 3; ++i) {
    in.skip(1);
    a_cols[i] = in.vec();
    a_dirs[i] = in.vec();
  }
  in.skip(2);
  D3DXVECTOR4 b_amb = in.vec();
  D3DXVECTOR4 b_cols[3], b_dirs[3];
  for (int i = 0; i < 3; ++i) {
    in.skip(1);
    b_cols[i] = in.vec();
    b_dirs[i] = in.vec();
  }
  in.skip(2);
  D3DXVECTOR4 sky = in.vec();
  in.skip(2);
  const int shadow_byte = in.byte();
  in.skip(1);
  const D3DXVECTOR4 shadow = in.vec();
  in.skip(2);
  const int second_byte = in.byte();
  in.skip(1);
  const D3DXVECTOR4 second = in.vec();
  in.skip(2);
  const D3DXVECTOR4 ground = in.vec();
  // Closed before the damage test, so the reader is released whichever way the function ends.
  token_close(&reader);
  // A short or damaged file would light the ground with zeros or wrong
  // shadows: refuse it whole.
  if (in.damaged) {
    trace("Light file %s is short or damaged, lights unchanged", name);
    return -1;
  }
  // When g_canMod2X is clear, the ambients of sets a and b and the sky colour are doubled in x, y
  // and z, leaving w and the ground colour as read; an ambient of 0.15 becomes 0.3.
  if (!g_canMod2X) {
    for (D3DXVECTOR4* const c : {&a_amb, &b_amb, &sky}) {
      c->x *= 2.0f;
      c->y *= 2.0f;
      c->z *= 2.0f;
    }
  }
  lights_set_a(rig, &a_amb, a_cols, a_dirs);
  lights_set_b(rig, &b_amb, b_cols, b_dirs);
  lights_set_ground(rig, &ground);
  // The setters write separate fields, so their order here changes no result.
  lights_set_second_shadow(rig, second_byte, &second);
  lights_set_shadow(rig, shadow_byte, &shadow);
  lights_set_sky(rig, &sky);
  trace("Loaded lights %s", name);
  return 0;
}

void lights_set_preset_light(PresetLights* const preset, const int light, const float red, const float green,
                             const float blue, const float x, const float y, const float z) {
  // A null preset or a light index outside 0..3 is ignored without a result.
  if (preset == nullptr || light < 0 || light > 3) return;
  // Components outside ±3.14 are replaced by the opposite limit, not reduced: 3.2 becomes -3.14
  // and -4 becomes 3.14, while 3.14 itself is kept.
  auto wrap = [](const float c) { return c > 3.14f ? -3.14f : c < -3.14f ? 3.14f : c; };
  preset->lights[light].direction = v4(wrap(x), wrap(y), wrap(z));
  preset->lights[light].colour = D3DXVECTOR4(red, green, blue, 128.0f);
  // Both matrices are built again from all four lights on every call, so after lights 0..3 are set
  // in turn they hold the whole preset; the direction matrix uses lights 0..2 as given,
  // unnormalised, and light 3 enters only as the colour matrix's fourth row.
  mat_light_directions(&preset->direction_matrix, &preset->lights[0].direction, &preset->lights[1].direction,
                       &preset->lights[2].direction);
  mat_from_rows(&preset->colour_matrix, &preset->lights[0].colour, &preset->lights[1].colour,
                &preset->lights[2].colour, &preset->lights[3].colour);
}
