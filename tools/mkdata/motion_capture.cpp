#include "tools/mkdata/motion_capture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mkdata {
namespace {

constexpr size_t kSkeletalFrame = 12 + JOINT_COUNT * 12;
constexpr size_t kRigidFrame = 12 + 3 * 12;
constexpr size_t kFivePartFrame = STUMP_PARTS * 24;

void put_f32(std::vector<uint8_t>* out, const double v) {
  const float f = static_cast<float>(v);
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void put_u32(std::vector<uint8_t>* out, const uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put_header(std::vector<uint8_t>* out, const char kind, const size_t frames) {
  const char tag[CAPTURE_HEADER_SIZE] = {'W', 'M', 'C', 'A', 'P', 'T', 'U', 'R', 'E', kind, '1', 0, 0, 0};
  out->insert(out->end(), tag, tag + CAPTURE_HEADER_SIZE);
  put_u32(out, static_cast<uint32_t>(frames));
}

void put_vec(std::vector<uint8_t>* out, const Vec3 v) {
  put_f32(out, v.x);
  put_f32(out, v.y);
  put_f32(out, v.z);
}

// The game makes a quaternion of a stored turn from its matrix's trace while
// that is positive, which loses all precision within a hair of half a turn;
// such a turn is stored a tenth of a degree short of it.
Quat clear_of_half_turn(const Quat q) {
  const Quat n = normalize(q);
  const double angle = rotation_angle(n);
  constexpr double kMargin = 0.1 * MOTION_PI / 180;
  if (angle <= MOTION_PI - kMargin) return n;
  const Vec3 axis = normalize(Vec3{n.x, n.y, n.z} * (n.w < 0 ? -1.0 : 1.0), Vec3{0, 0, 1});
  return axis_angle(axis, MOTION_PI - kMargin);
}

void put_turn(std::vector<uint8_t>* out, const Quat q) {
  const EulerZXY e = euler_zxy(clear_of_half_turn(q));
  put_f32(out, e.z);
  put_f32(out, e.x);
  put_f32(out, e.y);
}

double get_f32(const uint8_t* p) {
  const uint32_t bits = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

Vec3 get_vec(const uint8_t* p) { return {get_f32(p), get_f32(p + 4), get_f32(p + 8)}; }

Quat canonical(const Quat q) {
  const Quat n = normalize(q);
  return n.w < 0 ? Quat{-n.x, -n.y, -n.z, -n.w} : n;
}

// The game keeps a joint's turn as the quaternion whose column matrix is the
// stored row-vector matrix: the inverse of the turn in the usual sense, with
// w >= 0 for the turns of a body.  Its loader's fix-ups act on that form.
Quat game_quat(const Quat q) { return canonical(conjugate(q)); }

// The game's turn from three stored angles: its matrix, made a quaternion.
Quat get_turn(const uint8_t* p) {
  return canonical(from_euler_zxy({get_f32(p), get_f32(p + 4), get_f32(p + 8)}));
}

// Frames in a file of the given record size, or -1 when the count does not fit.
long frame_count(const uint8_t* data, const size_t size, const size_t record) {
  if (size < CAPTURE_HEADER_SIZE + 4) return -1;
  const uint8_t* p = data + CAPTURE_HEADER_SIZE;
  const uint32_t n = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  const size_t body = size - CAPTURE_HEADER_SIZE - 4;
  if (n == 0 || body / record < n || body != n * record) return -1;
  return static_cast<long>(n);
}

double with_sign(const double magnitude, const double sign) { return sign < 0 ? -magnitude : magnitude; }

// The loader's knee and foot rebuild.
void fix_leg(Quat* tibia, Quat* foot) {
  tibia->z = 0;
  tibia->w = with_sign(std::sqrt(std::max(0.0, 1 - tibia->x * tibia->x - tibia->y * tibia->y)), tibia->w);
  foot->x = 0;
  foot->y *= foot->y >= 0 ? 0.5 : 0.7;
  foot->z = 0;
  foot->w = with_sign(std::sqrt(std::max(0.0, 1 - foot->y * foot->y)), foot->w);
}

// The loader moves the shoulder's x twist into the shoulder dummy.
void fix_shoulder(Quat* shoulder, Quat* dummy) {
  const double s = shoulder->x;
  const double c = std::sqrt(std::max(0.0, 1 - s * s));
  *dummy = normalize(*dummy * Quat{s, 0, 0, c});
  shoulder->x = 0;
  *shoulder = normalize(*shoulder);
}

} // namespace

double stored_root_height(const double posed) { return (posed - 1.5) / 0.89; }
double posed_root_height(const double stored) { return stored * 0.89 + 1.5; }

std::vector<uint8_t> encode_skeletal(const std::vector<BodyPose>& frames) {
  std::vector<uint8_t> out;
  out.reserve(CAPTURE_HEADER_SIZE + 4 + frames.size() * kSkeletalFrame);
  put_header(&out, 'S', frames.size());
  for (const BodyPose& b : frames) {
    put_vec(&out, {b.root.x, b.root.y, stored_root_height(b.root.z)});
    for (int j = 0; j < JOINT_COUNT; ++j) {
      Quat q = canonical(b.local[j]);
      if (j == JOINT_LFOOT || j == JOINT_RFOOT) {
        // Stored so that the loader's scaling gives the ankle wanted (it
        // scales the y of the inverse turn).
        const Quat e = game_quat(q);
        const double y = std::clamp(e.y / (e.y >= 0 ? 0.5 : 0.7), -1.0, 1.0);
        q = conjugate(Quat{0, y, 0, std::sqrt(1 - y * y)});
      }
      put_turn(&out, q);
    }
  }
  return out;
}

std::vector<uint8_t> encode_rigid(const std::vector<RigidFrame>& bat, const std::vector<BodyPose>& body) {
  std::vector<uint8_t> out;
  put_header(&out, 'R', bat.size());
  for (size_t f = 0; f < bat.size(); ++f) {
    const double player = f < body.size() ? stored_root_height(body[f].root.z) : 0;
    put_vec(&out, {bat[f].pos.x, bat[f].pos.y, bat[f].pos.z + player * 0.11 - 1.5});
    put_turn(&out, bat[f].rot);
    put_turn(&out, Quat{});
    put_turn(&out, Quat{});
  }
  return out;
}

std::vector<uint8_t> encode_five_part(const std::vector<StumpsFrame>& frames) {
  std::vector<uint8_t> out;
  put_header(&out, 'F', frames.size());
  for (const StumpsFrame& f : frames)
    for (int k = 0; k < STUMP_PARTS; ++k) {
      put_vec(&out, f.pos[k]);
      put_turn(&out, f.rot[k]);
    }
  return out;
}

int decode_skeletal(const uint8_t* const data, const size_t size, std::vector<BodyPose>* const frames,
                    std::vector<double>* const stored_root_z) {
  const long n = frame_count(data, size, kSkeletalFrame);
  if (n < 0) return -1;
  frames->clear();
  if (stored_root_z) stored_root_z->clear();
  const uint8_t* p = data + CAPTURE_HEADER_SIZE + 4;
  for (long f = 0; f < n; ++f, p += kSkeletalFrame) {
    BodyPose b;
    const Vec3 root = get_vec(p);
    b.root = {root.x, root.y, posed_root_height(root.z)};
    if (stored_root_z) stored_root_z->push_back(root.z);
    Quat e[JOINT_COUNT];
    for (int j = 0; j < JOINT_COUNT; ++j) e[j] = game_quat(get_turn(p + 12 + j * 12));
    fix_leg(&e[JOINT_LTIBIA], &e[JOINT_LFOOT]);
    fix_leg(&e[JOINT_RTIBIA], &e[JOINT_RFOOT]);
    fix_shoulder(&e[JOINT_LSHOULDERJ], &e[JOINT_LDUMMY_SHO]);
    fix_shoulder(&e[JOINT_RSHOULDERJ], &e[JOINT_RDUMMY_SHO]);
    for (int j = 0; j < JOINT_COUNT; ++j) b.local[j] = conjugate(e[j]);
    frames->push_back(b);
  }
  return 0;
}

int decode_rigid(const uint8_t* const data, const size_t size, const std::vector<double>& stored_root_z,
                 std::vector<RigidFrame>* const frames) {
  const long n = frame_count(data, size, kRigidFrame);
  if (n < 0) return -1;
  frames->clear();
  const uint8_t* p = data + CAPTURE_HEADER_SIZE + 4;
  for (long f = 0; f < n; ++f, p += kRigidFrame) {
    RigidFrame r;
    const Vec3 pos = get_vec(p);
    const double player = static_cast<size_t>(f) < stored_root_z.size() ? stored_root_z[f] : 0;
    r.pos = {pos.x, pos.y, pos.z - player * 0.11 + 1.5};
    // M3 is turned first, then M2, then M1.
    r.rot = canonical(get_turn(p + 12) * get_turn(p + 24) * get_turn(p + 36));
    frames->push_back(r);
  }
  return 0;
}

int decode_five_part(const uint8_t* const data, const size_t size, std::vector<StumpsFrame>* const frames) {
  const long n = frame_count(data, size, kFivePartFrame);
  if (n < 0) return -1;
  frames->clear();
  const uint8_t* p = data + CAPTURE_HEADER_SIZE + 4;
  for (long f = 0; f < n; ++f, p += kFivePartFrame) {
    StumpsFrame s;
    for (int k = 0; k < STUMP_PARTS; ++k) {
      s.pos[k] = get_vec(p + k * 24);
      s.rot[k] = get_turn(p + k * 24 + 12);
    }
    frames->push_back(s);
  }
  return 0;
}

} // namespace mkdata
