// Loading motion captures: binary frames read through the bounded file
// cursor, text captures through the token reader.  Counts from a file are
// checked against the bytes or tokens that can hold them before anything is
// allocated.
#include "engine/engine.h"
#include "engine/motion.h"

#include "app/file_load.h"
#include "app/services.h"
#include "app/tokens.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/internal/angles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Smallest room one number takes in a text capture: a digit and a separator.
constexpr uint32_t kMinTextBytesPerValue = 2;

// Zero-filled array of count elements through mem_calloc; the count is widened to size_t before
// the size multiply inside the allocator.
template <typename T> T* alloc_array(const int count) {
  return static_cast<T*>(mem_calloc(static_cast<size_t>(count), sizeof(T)));
}

// Only the last character decides: "bat.bin" is binary, "bat.bvh" is text, and an empty name is
// text.
bool name_is_binary(const char* const name) {
  const size_t length = std::strlen(name);
  return length > 0 && (name[length - 1] == 'n' || name[length - 1] == 'N');
}

// Little-endian reads from a buffer whose size was checked beforehand.
uint32_t read_u32(const uint8_t* const p) {
  // Built byte by byte, low byte first, so the result depends neither on the host's byte order nor
  // on p's alignment.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

float read_f32(const uint8_t* const p) {
  // The bits are copied into the float rather than read through a cast pointer; any bit pattern,
  // NaN included, comes through unchanged.
  const uint32_t bits = read_u32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The frame count of a binary capture: -1 unless 1..n frames of frame_bytes
// each follow the header within size.
int binary_frame_count(const uint8_t* const data, const uint32_t size, const uint32_t frame_bytes) {
  // The header and the four-byte count must both fit before the count is read.
  if (data == nullptr || size < MOTION_HEADER_BYTES + 4) return -1;
  // Held in 64 bits so count * frame_bytes cannot wrap: even 0xFFFFFFFF * 300 fits. For skeletal
  // frames, size 618 (14 + 4 + 2 * 300) allows a count of 2, and 617 refuses it.
  const uint64_t count = read_u32(data + MOTION_HEADER_BYTES);
  const uint64_t needed = MOTION_HEADER_BYTES + 4 + count * frame_bytes;
  // The upper bound keeps the cast to int positive; bytes after the last frame are allowed.
  if (count < 1 || count > 0x7FFFFFFF || needed > size) return -1;
  return static_cast<int>(count);
}

// Three consecutive floats, taken as z, x and y in radians.
void quat_from_triple(D3DXQUATERNION* const out, const uint8_t* const p) {
  motion_angles_to_quat(out, read_f32(p), read_f32(p + 4), read_f32(p + 8));
}

// Rotation of a rigid frame from its three triples M1, M2, M3: M3 x M2 x M1.
void rigid_rotation(D3DXQUATERNION* const out, const float (&angles)[9]) {
  // Each triple becomes its own quaternion before the three are combined.
  D3DXQUATERNION m[3];
  for (int i = 0; i < 3; ++i)
    motion_angles_to_quat(&m[i], angles[3 * i], angles[3 * i + 1], angles[3 * i + 2]);
  D3DXQUATERNION m32;
  // M3 is combined with M2 first and that result with M1; normalizing afterwards removes rounding
  // drift from the two products.
  quat_multiply(&m32, &m[2], &m[1]);
  quat_multiply(out, &m32, &m[0]);
  quat_normalize(out);
}

// ---- text captures -------------------------------------------------------

struct TextCursor {
  // Not owned: with_text opens and closes the reader around the parse.
  TokenReader* reader;
  // Room for TOKEN_MAX characters and the terminator.
  char token[TOKEN_MAX + 1];
  // Kind of the last token read; TOKEN_END once the text is used up.
  int kind;

  // Stores the kind as well as returning it, so is() and number() always see the latest token.
  int next() { return kind = token_next(token, reader); }
  // After the end the stale token text never matches, even if it spells the word.
  bool is(const char* const word) const { return kind != TOKEN_END && std::strcmp(token, word) == 0; }
  // Unread bytes, 0 if the cursor has passed the size; used to bound frame counts before any
  // allocation.
  uint32_t bytes_left() const { return reader->size > reader->cursor ? reader->size - reader->cursor : 0; }

  // The next token as a number; false at the end or for anything that is
  // not wholly a number.
  bool number(float* const out) {
    // A bracket where a number belongs fails the value rather than being skipped.
    if (next() == TOKEN_END || kind == TOKEN_BRACKET) return false;
    char* end = nullptr;
    // strtof takes signs and exponents; "12abc" leaves end on 'a' and is refused, and "inf" or
    // "nan" parse but fail the finiteness test.
    const float value = std::strtof(token, &end);
    if (end == token || *end != '\0' || !std::isfinite(value)) return false;
    *out = value;
    return true;
  }

  // Skips to the token word; false when the text ends first.
  bool skip_to(const char* const word) {
    // The matching token is consumed, so the next read starts just after it.
    while (next() != TOKEN_END)
      if (is(word)) return true;
    return false;
  }
};

// After "MOTION": the frame count ("Frames:" n, or the second of two tokens),
// then everything up to "Time:" and the frame time after it.  -1 unless the
// count is 1 or more and the rest of the text can hold that many frames of
// values_per_frame numbers.
int text_frame_count(TextCursor* const text, const int values_per_frame) {
  // First token after MOTION.
  if (text->next() == TOKEN_END) return -1;
  // When that token is "Frames:" the count comes next; otherwise one more token is passed over,
  // making the count the third token after MOTION.
  if (!text->is("Frames:") && text->next() == TOKEN_END) return -1;
  if (text->next() == TOKEN_END) return -1;
  char* end = nullptr;
  const long count = std::strtol(text->token, &end, 10);
  // A whole base-10 token of at least 1: "40" passes, "40.5", "0" and "x" fail.
  if (end == text->token || *end != '\0' || count < 1) return -1;
  // The frame time is read and passed over, so frame values start right after it.
  if (!text->skip_to("Time:") || text->next() == TOKEN_END) return -1;
  // Each value needs at least a digit and a separator. A skeletal capture has 75 values per frame,
  // so 100 frames need 15000 bytes; the + 1 lets the last value end without a separator.
  // bytes_left is at most 2^32 - 1 and callers pass 6 or more values per frame, so any count that
  // passes fits an int.
  const uint64_t needed =
      static_cast<uint64_t>(count) * static_cast<uint64_t>(values_per_frame) * kMinTextBytesPerValue;
  if (needed > text->bytes_left() + 1) return -1;
  return static_cast<int>(count);
}

// Three degrees z, x, y as a quaternion.
bool text_triple(TextCursor* const text, D3DXQUATERNION* const out) {
  float angle[3];
  // Angles are read in file order z, x, y, each wrapped by wrap_degrees before conversion to
  // radians.
  for (float& a : angle)
    if (!text->number(&a)) return false;
  motion_angles_to_quat(out, wrap_degrees(angle[0]) * DEG_TO_RAD, wrap_degrees(angle[1]) * DEG_TO_RAD,
                        wrap_degrees(angle[2]) * DEG_TO_RAD);
  return true;
}

bool text_point(TextCursor* const text, D3DXVECTOR4* const out) {
  float p[3];
  for (float& v : p)
    if (!text->number(&v)) return false;
  *out = D3DXVECTOR4(p[0], p[1], p[2], 1.0f);
  return true;
}

int parse_rigid_text(RigidMotionData** const out, TokenReader* const reader) {
  // Text rigid frames hold a position and three angle triples, 12 values, in degrees; the rotation
  // is combined as for binary frames.
  TextCursor text{reader, {}, 0};
  if (!text.skip_to("MOTION")) return -1;
  const int frames = text_frame_count(&text, 12);
  if (frames < 0) return -1;
  // Allocated only after the count has been checked against the remaining text.
  RigidMotionData* const data = rigid_data_alloc(frames);
  if (data == nullptr) return -1;
  for (int f = 0; f < frames; ++f) {
    float angles[9];
    // A missing or bad value in any frame frees the whole record and leaves *out untouched.
    bool ok = text_point(&text, &data->positions[f]);
    for (int i = 0; ok && i < 9; ++i)
      if ((ok = text.number(&angles[i]))) angles[i] = wrap_degrees(angles[i]) * DEG_TO_RAD;
    if (!ok) {
      rigid_data_free(data);
      return -1;
    }
    rigid_rotation(&data->rotations[f], angles);
  }
  *out = data;
  return frames;
}

// Five sections, one per part; every section must have the first one's count.
int parse_five_part_text(FivePartMotionData** const out, TokenReader* const reader, const char* const name) {
  TextCursor text{reader, {}, 0};
  FivePartMotionData* data = nullptr;
  int frames = 0;
  for (int part = 0; part < MOTION_PART_COUNT; ++part) {
    // Each section begins with its own MOTION search and frame header.
    const int count = text.skip_to("MOTION") ? text_frame_count(&text, 6) : -1;
    // The first section fixes the count; sections of 60, 60 and 59 frames are refused at section 2
    // and everything read so far is freed.
    if (count < 0 || (part > 0 && count != frames)) {
      std::printf("five-part motion %s: section %d has %d frames, not %d\n", name, part, count, frames);
      five_part_data_free(data);
      return -1;
    }
    if (part == 0) {
      frames = count;
      data = five_part_data_alloc(frames);
      if (data == nullptr) return -1;
    }
    for (int f = 0; f < frames; ++f) {
      // Frame-major layout: part 2 of frame 3 goes to 3 * 5 + 2 = 17, the same index the binary
      // parser fills.
      const size_t k = static_cast<size_t>(f) * MOTION_PART_COUNT + part;
      if (!text_point(&text, &data->positions[k]) || !text_triple(&text, &data->rotations[k])) {
        five_part_data_free(data);
        return -1;
      }
      // The bails never sink into the stumps.
      if (part < 2 && data->positions[k].z < 2.5f) data->positions[k].z = 2.5f;
    }
  }
  *out = data;
  return frames;
}

// The parse receives a void pointer so one helper serves every record type; a non-zero open result
// is returned unchanged, and the reader is closed whatever the parse returns.
int with_text(const char* const name, int (*parse)(TokenReader*, void*, const char*), void* const out) {
  TokenReader reader;
  const int opened = token_open_file(&reader, name);
  if (opened != 0) return opened;
  const int result = parse(&reader, out, name);
  token_close(&reader);
  return result;
}

// A loaded binary file handed to a parser and released.
template <typename Data, typename Parse>
int with_binary(Data** const out, const char* const name, const Parse& parse) {
  // A file that fails to load gives -1; once loaded it is closed after the parse, which copies all
  // values into its own arrays.
  LoadedFile* const file = file_load(name);
  if (file == nullptr) return -1;
  const int result = parse(out, file->data, file->size);
  file_close(file);
  return result;
}

} // namespace

int motion_parse_skeletal_text(SkeletalMotionData** const out, const uint32_t type, TokenReader* const reader,
                               const char* const name) {
  // Joint names come first (after ROOT or JOINT), then the MOTION section; order maps each column
  // group of a frame to a joint index.
  TextCursor text{reader, {}, 0};
  int order[JOINT_COUNT];
  int listed = 0;
  bool seen[JOINT_COUNT] = {};
  for (;;) {
    if (text.next() == TOKEN_END) {
      std::printf("LoadPlayerMotionBVH: no MOTION in %s\n", name);
      return -1;
    }
    if (text.is("MOTION")) break;
    // Every other token before MOTION, braces and offsets included, is passed over.
    if (!text.is("ROOT") && !text.is("JOINT")) continue;
    text.next();
    const int joint = joint_from_name(text.kind == TOKEN_END ? nullptr : text.token);
    // Unknown and repeated names are both refused; together with seen, this means at most
    // JOINT_COUNT names are ever stored, so order cannot overflow.
    if (joint < 0 || seen[joint]) {
      std::printf("LoadPlayerMotionBVH: %s joint %s in %s\n", joint < 0 ? "unknown" : "repeated", text.token,
                  name);
      return -1;
    }
    seen[joint] = true;
    order[listed++] = joint;
  }
  // Every joint must be named exactly once before the frames can be read.
  if (listed != JOINT_COUNT) {
    std::printf("LoadPlayerMotionBVH: %d of %d joints in %s\n", listed, JOINT_COUNT, name);
    return -1;
  }
  // Three root values and one triple per joint.
  const int frames = text_frame_count(&text, 3 + 3 * JOINT_COUNT);
  if (frames < 0) {
    std::printf("LoadPlayerMotionBVH: bad frame count in %s\n", name);
    return -1;
  }
  SkeletalMotionData* const data = skeletal_data_alloc(frames);
  if (data == nullptr) return -1;
  for (int f = 0; f < frames; ++f) {
    D3DXQUATERNION* const rotations = data->rotations + static_cast<size_t>(f) * JOINT_COUNT;
    bool ok = text_point(&text, &data->roots[f]);
    // The file's j-th triple is stored at joint order[j], so frames end up in joint-index order
    // whatever the listing order.
    for (int j = 0; ok && j < JOINT_COUNT; ++j) ok = text_triple(&text, &rotations[order[j]]);
    if (!ok) {
      std::printf("LoadPlayerMotionBVH: frame %d of %d cut short in %s\n", f, frames, name);
      skeletal_data_free(data);
      return -1;
    }
    // Fix-ups run once the frame's full set of rotations is in place.
    motion_fix_joints(rotations, type);
  }
  *out = data;
  return frames;
}

void motion_angles_to_quat(D3DXQUATERNION* const out, const float z, const float x, const float y) {
  D3DXMATRIX m;
  // From the identity, y, x and z turns are applied in that call order, then the matrix becomes a
  // normalized quaternion.
  mat_identity(&m);
  mat_rotate_y(&m, &m, y);
  mat_rotate_x(&m, &m, x);
  mat_rotate_z(&m, &m, z);
  quat_from_matrix_normalized(out, &m);
}

void motion_fix_joints(D3DXQUATERNION* const frame, const uint32_t type) {
  // w again from the other three, keeping its sign.
  const auto recompute_w = [](D3DXQUATERNION* const q) {
    // x, y and z have just changed, so w is rebuilt to keep unit length; when they already reach
    // length 1, w becomes 0.
    const float rest = 1.0f - q->x * q->x - q->y * q->y - q->z * q->z;
    const float w = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    q->w = q->w < 0.0f ? -w : w;
  };
  // Type 768 keeps knees and feet as captured; only the shoulder step applies to it.
  if (type != MOTION_SKELETAL_KNEES) {
    for (const int tibia : {JOINT_LTIBIA, JOINT_RTIBIA}) {
      frame[tibia].z = 0.0f;
      recompute_w(&frame[tibia]);
    }
    for (const int foot : {JOINT_LFOOT, JOINT_RFOOT}) {
      D3DXQUATERNION* const q = &frame[foot];
      q->x = 0.0f;
      // A positive y is halved (0.4 becomes 0.2); a negative one is scaled by 0.7 (-0.4 becomes
      // -0.28).
      q->y *= q->y >= 0.0f ? 0.5f : 0.7f;
      q->z = 0.0f;
      recompute_w(q);
    }
  }
  const int pairs[2][2] = {{JOINT_LSHOULDERJ, JOINT_LDUMMY_SHO}, {JOINT_RSHOULDERJ, JOINT_RDUMMY_SHO}};
  for (const auto& pair : pairs) {
    D3DXQUATERNION* const shoulder = &frame[pair[0]];
    D3DXQUATERNION* const dummy = &frame[pair[1]];
    const float s = shoulder->x;
    const float rest = 1.0f - s * s;
    // A pure x turn of the shoulder's x part: s = 0.6 gives w = 0.8.
    const D3DXQUATERNION twist(s, 0.0f, 0.0f, rest > 0.0f ? std::sqrt(rest) : 0.0f);
    // The twist follows the dummy's own turn, where the shoulder applied it.
    quat_multiply(dummy, dummy, &twist);
    // The shoulder's w is left as it was; the normalization below rescales it.
    shoulder->x = 0.0f;
  }
  // Runs after both pairs so every shoulder and dummy quaternion is left unit length.
  for (const auto& pair : pairs) {
    quat_normalize(&frame[pair[0]]);
    quat_normalize(&frame[pair[1]]);
  }
}

SkeletalMotionData* skeletal_data_alloc(const int frames) {
  // The record is zeroed, so an array that failed to allocate is null when skeletal_data_free
  // runs.
  if (frames < 1) return nullptr;
  SkeletalMotionData* const data = alloc_array<SkeletalMotionData>(1);
  if (data == nullptr) return nullptr;
  data->frame_count = frames;
  data->roots = alloc_array<D3DXVECTOR4>(frames);
  data->rotations = alloc_array<D3DXQUATERNION>(frames * JOINT_COUNT);
  if (data->roots == nullptr || data->rotations == nullptr) {
    skeletal_data_free(data);
    return nullptr;
  }
  return data;
}

// Same pattern as the skeletal allocator, one position and one rotation per frame.
RigidMotionData* rigid_data_alloc(const int frames) {
  if (frames < 1) return nullptr;
  RigidMotionData* const data = alloc_array<RigidMotionData>(1);
  if (data == nullptr) return nullptr;
  data->frame_count = frames;
  data->positions = alloc_array<D3DXVECTOR4>(frames);
  data->rotations = alloc_array<D3DXQUATERNION>(frames);
  if (data->positions == nullptr || data->rotations == nullptr) {
    rigid_data_free(data);
    return nullptr;
  }
  return data;
}

// Five positions and five rotations per frame.
FivePartMotionData* five_part_data_alloc(const int frames) {
  if (frames < 1) return nullptr;
  FivePartMotionData* const data = alloc_array<FivePartMotionData>(1);
  if (data == nullptr) return nullptr;
  data->frame_count = frames;
  data->positions = alloc_array<D3DXVECTOR4>(frames * MOTION_PART_COUNT);
  data->rotations = alloc_array<D3DXQUATERNION>(frames * MOTION_PART_COUNT);
  if (data->positions == nullptr || data->rotations == nullptr) {
    five_part_data_free(data);
    return nullptr;
  }
  return data;
}

void skeletal_data_free(SkeletalMotionData* const data) {
  // Arrays are freed before the record that points to them.
  if (data == nullptr) return;
  mem_free(data->roots);
  mem_free(data->rotations);
  mem_free(data);
}

void rigid_data_free(RigidMotionData* const data) {
  if (data == nullptr) return;
  mem_free(data->positions);
  mem_free(data->rotations);
  mem_free(data);
}

void five_part_data_free(FivePartMotionData* const data) {
  if (data == nullptr) return;
  mem_free(data->positions);
  mem_free(data->rotations);
  mem_free(data);
}

int motion_parse_skeletal_bin(SkeletalMotionData** const out, const uint32_t type, const uint8_t* const data,
                              const uint32_t size) {
  // binary_frame_count has checked every frame's 300 bytes, so no read in the loop goes past size.
  const int frames = binary_frame_count(data, size, MOTION_SKELETAL_FRAME_BYTES);
  if (frames < 0) return -1;
  SkeletalMotionData* const motion = skeletal_data_alloc(frames);
  if (motion == nullptr) return -1;
  const uint8_t* p = data + MOTION_HEADER_BYTES + 4;
  for (int f = 0; f < frames; ++f) {
    motion->roots[f] = D3DXVECTOR4(read_f32(p), read_f32(p + 4), read_f32(p + 8), 1.0f);
    p += 12;
    D3DXQUATERNION* const rotations = motion->rotations + static_cast<size_t>(f) * JOINT_COUNT;
    // 24 triples of 12 bytes follow the 12-byte root.
    for (int j = 0; j < JOINT_COUNT; ++j, p += 12) quat_from_triple(&rotations[j], p);
    motion_fix_joints(rotations, type);
  }
  *out = motion;
  return frames;
}

// Binary rigid frames: 12 bytes of position, then nine radians at offsets 12 to 44, with no degree
// conversion.
int motion_parse_rigid_bin(RigidMotionData** const out, const uint8_t* const data, const uint32_t size) {
  const int frames = binary_frame_count(data, size, MOTION_RIGID_FRAME_BYTES);
  if (frames < 0) return -1;
  RigidMotionData* const motion = rigid_data_alloc(frames);
  if (motion == nullptr) return -1;
  const uint8_t* p = data + MOTION_HEADER_BYTES + 4;
  for (int f = 0; f < frames; ++f, p += MOTION_RIGID_FRAME_BYTES) {
    motion->positions[f] = D3DXVECTOR4(read_f32(p), read_f32(p + 4), read_f32(p + 8), 1.0f);
    float angles[9];
    for (int i = 0; i < 9; ++i) angles[i] = read_f32(p + 12 + 4 * i);
    rigid_rotation(&motion->rotations[f], angles);
  }
  *out = motion;
  return frames;
}

int motion_parse_five_part_bin(FivePartMotionData** const out, const uint8_t* const data,
                               const uint32_t size) {
  const int frames = binary_frame_count(data, size, MOTION_FIVE_PART_FRAME_BYTES);
  if (frames < 0) return -1;
  FivePartMotionData* const motion = five_part_data_alloc(frames);
  if (motion == nullptr) return -1;
  const uint8_t* p = data + MOTION_HEADER_BYTES + 4;
  // One flat pass over frames * 5 parts of 24 bytes each, in frame-major order.
  for (int k = 0; k < frames * MOTION_PART_COUNT; ++k, p += 24) {
    motion->positions[k] = D3DXVECTOR4(read_f32(p), read_f32(p + 4), read_f32(p + 8), 1.0f);
    quat_from_triple(&motion->rotations[k], p + 12);
  }
  *out = motion;
  return frames;
}

int LoadPlayerMotionBIN(SkeletalMotionData** const out, const uint32_t type, const char* const name) {
  LoadedFile* const file = file_load(name);
  if (file == nullptr) {
    trace("LoadPlayerMotionBIN could not load file %s", name);
    return -1;
  }
  const int result = motion_parse_skeletal_bin(out, type, file->data, file->size);
  file_close(file);
  // Any parse failure, whether short data, a zero count or out of memory, gets this one message.
  if (result < 0) std::printf("LoadPlayerMotionBIN: %s is short or has no frames\n", name);
  return result;
}

int LoadPlayerMotionBVH(SkeletalMotionData** const out, const uint32_t type, const char* const name) {
  // Names ending in n go to the binary reader; all others are read as text.
  if (name_is_binary(name)) return LoadPlayerMotionBIN(out, type, name);
  // The lambda has no captures so it can convert to a function pointer; the output and type travel
  // to it through this struct instead.
  struct Args {
    SkeletalMotionData** out;
    uint32_t type;
  } args{out, type};
  return with_text(
      name,
      [](TokenReader* const reader, void* const a, const char* const file) {
        Args* const args = static_cast<Args*>(a);
        return motion_parse_skeletal_text(args->out, args->type, reader, file);
      },
      &args);
}

int LoadRigidMotion(RigidMotionData** const out, const char* const name) {
  if (name_is_binary(name)) return with_binary(out, name, motion_parse_rigid_bin);
  return with_text(
      name,
      [](TokenReader* const reader, void* const o, const char*) {
        return parse_rigid_text(static_cast<RigidMotionData**>(o), reader);
      },
      out);
}

int LoadFivePartMotion(FivePartMotionData** const out, const char* const name) {
  if (name_is_binary(name)) return with_binary(out, name, motion_parse_five_part_bin);
  return with_text(
      name,
      [](TokenReader* const reader, void* const o, const char* const file) {
        return parse_five_part_text(static_cast<FivePartMotionData**>(o), reader, file);
      },
      out);
}

// Records already holding data are refused before any loader runs.
int motion_load(CMotion* const motion, const uint32_t type, const char* const name) {
  if (motion == nullptr || name == nullptr) return -1;
  // A record holding data of any kind is refused, so nothing is re-typed or leaked.
  if (motion->type != MOTION_EMPTY || motion->skel != nullptr || motion->rigid != nullptr ||
      motion->parts != nullptr)
    return -1;
  int result = -1;
  // Types other than the four listed leave result at -1 and are refused.
  if (type == MOTION_RIGID) {
    result = LoadRigidMotion(&motion->rigid, name);
  } else if (type == MOTION_FIVE_PART) {
    result = LoadFivePartMotion(&motion->parts, name);
  } else if (type == MOTION_SKELETAL || type == MOTION_SKELETAL_KNEES) {
    result = LoadPlayerMotionBVH(&motion->skel, type, name);
  }
  if (result < 0) {
    std::printf("error %s\n", name);
    return -1;
  }
  // The type is set only on success, so a failed load leaves an empty record; the return is the
  // frame count.
  motion->type = type;
  return result;
}

int motion_free(CMotion* const motion) {
  if (motion == nullptr) return -1;
  // Every member is freed and the record reset in all cases; -1 only reports that it held nothing.
  const bool had = motion->skel != nullptr || motion->rigid != nullptr || motion->parts != nullptr;
  skeletal_data_free(motion->skel);
  rigid_data_free(motion->rigid);
  five_part_data_free(motion->parts);
  motion->skel = nullptr;
  motion->rigid = nullptr;
  motion->parts = nullptr;
  motion->type = MOTION_EMPTY;
  return had ? 0 : -1;
}

int motion_frames(const CMotion* const motion) {
  if (motion == nullptr) return 0;
  // The first data member that is present gives the count; an empty or null record gives 0.
  if (motion->skel != nullptr) return motion->skel->frame_count;
  if (motion->parts != nullptr) return motion->parts->frame_count;
  if (motion->rigid != nullptr) return motion->rigid->frame_count;
  return 0;
}
