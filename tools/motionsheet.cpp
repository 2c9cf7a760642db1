// motionsheet: draws captures of the data set as stick figures into a PNG
// contact sheet, a band per capture: every few frames seen from the side and
// from the front, with the bat, so a person can judge a motion without the
// renderer.  Frames the simulation relies on are framed in red (a stroke's
// contact, a delivery's release, a take's catch, a throw's release).
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/motion_capture.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace mkdata;

namespace {

// Width and height in pixels of one frame cell; -z multiplies it and g_scale by the same zoom, so
// zoom 2 gives 264 and 2.7.
int g_cell = 132;          // pixels per frame cell
constexpr int kLabel = 16; // pixels of the label line
double g_scale = 1.35;     // pixels per capture unit (both set by -z)
// Cap on frame columns per band; chosen_frames() aims for one fewer evenly spaced frames plus the
// last.
constexpr int kMaxColumns = 14;
// Set by -f: "20-40" draws frames 20 to 40, "20" from 20 to the end.
int g_first = 0, g_last = -1; // frames drawn (set by -f; last -1: to the end)

const Rgba kPaper = rgba(250, 248, 240);
const Rgba kGround = rgba(150, 170, 130);
const Rgba kSpine = rgba(30, 30, 30);
// kLeft and kRight draw the two sides' limbs; kRight also draws bails, and kMark the frames of
// marked cells, their numbers and the sweet spot.
const Rgba kLeft = rgba(40, 90, 200);
const Rgba kRight = rgba(200, 50, 40);
const Rgba kBat = rgba(150, 100, 40);
const Rgba kMark = rgba(220, 30, 30);
const Rgba kInk = rgba(20, 20, 20);

// A 3 x 5 pixel font for the labels: digits, letters and a few signs.
const char* glyph(const char c) {
  // Lower-case letters fold to upper case by subtracting 32; each glyph is 15 characters read row
  // by row, three per row over five rows, and any other character draws blank.
  switch (c >= 'a' && c <= 'z' ? c - 32 : c) {
  case '0':
    return "111101101101111";
  case '1':
    return "010110010010111";
  case '2':
    return "111001111100111";
  case '3':
    return "111001111001111";
  case '4':
    return "101101111001001";
  case '5':
    return "111100111001111";
  case '6':
    return "111100111101111";
  case '7':
    return "111001001010010";
  case '8':
    return "111101111101111";
  case '9':
    return "111101111001111";
  case 'A':
    return "010101111101101";
  case 'B':
    return "110101110101110";
  case 'C':
    return "011100100100011";
  case 'D':
    return "110101101101110";
  case 'E':
    return "111100110100111";
  case 'F':
    return "111100110100100";
  case 'G':
    return "011100101101011";
  case 'H':
    return "101101111101101";
  case 'I':
    return "111010010010111";
  case 'J':
    return "001001001101010";
  case 'K':
    return "101101110101101";
  case 'L':
    return "100100100100111";
  case 'M':
    return "101111111101101";
  case 'N':
    return "110101101101101";
  case 'O':
    return "010101101101010";
  case 'P':
    return "110101110100100";
  case 'Q':
    return "010101101110011";
  case 'R':
    return "110101110101101";
  case 'S':
    return "011100010001110";
  case 'T':
    return "111010010010010";
  case 'U':
    return "101101101101111";
  case 'V':
    return "101101101101010";
  case 'W':
    return "101101111111101";
  case 'X':
    return "101101010101101";
  case 'Y':
    return "101101010010010";
  case 'Z':
    return "111001010100111";
  case '_':
    return "000000000000111";
  case '\\':
    return "100100010001001";
  case '.':
    return "000000000000010";
  case '-':
    return "000000111000000";
  case ':':
    return "000010000010000";
  default:
    return "000000000000000";
  }
}

// Each lit glyph cell becomes a size x size square and the pen advances 4 * size, leaving one
// blank column; at size 2 a glyph is 6 x 10 pixels on an 8-pixel pitch.
void text(Canvas* c, int x, const int y, const std::string& s, const Rgba colour, const int size = 2) {
  for (const char ch : s) {
    const char* g = glyph(ch);
    for (int i = 0; i < 15; ++i)
      if (g[i] == '1') c->fill_rect(x + (i % 3) * size, y + (i / 3) * size, size, size, colour);
    x += 4 * size;
  }
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file yields an empty vector, not an error; the decoders then get a size of 0.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int write_png(const std::string& path, const Canvas& c) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return -1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where the structures and file are released and -1
  // returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return -1;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, c.width(), c.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < c.height(); ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(&c.pixels()[static_cast<size_t>(y) * c.width()]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 ? 0 : -1;
}

// One capture ready to draw: stump captures fill only stumps, player captures fill body and, with
// a bat, bat; marked holds the frames drawn in red.
struct Loaded {
  const CaptureDef* def;
  std::vector<BodyPose> body;
  std::vector<RigidFrame> bat;
  std::vector<StumpsFrame> stumps;
  std::set<int> marked; // frames to frame in red
};

std::string host(const std::string& data, std::string game) {
  // Capture names use backslashes, which become slashes under the data folder: name a\b under
  // build/data reads build/data/a/b.
  std::replace(game.begin(), game.end(), '\\', '/');
  return data + "/" + game;
}

int load(const std::string& data, const CaptureDef* def, Loaded* out) {
  out->def = def;
  const std::vector<uint8_t> bytes = read_file(host(data, def->name));
  // Stump captures return straight from their decoder and get no marked frames.
  if (def->stumps) return decode_five_part(bytes.data(), bytes.size(), &out->stumps);
  std::vector<double> stored;
  // The skeletal decoder also fills `stored`, which the bat's rigid decoder takes, so the bat is
  // read only after the body.
  if (decode_skeletal(bytes.data(), bytes.size(), &out->body, &stored) != 0) return -1;
  if (def->with_bat) {
    const std::vector<uint8_t> bat = read_file(host(data, bat_capture_name(def->name)));
    if (decode_rigid(bat.data(), bat.size(), stored, &out->bat) != 0) return -1;
  }
  const int m = def->motion;
  // Strokes are motions from 300 on, indexed from there, so 311 marks STROKE_FRAMES[11].contact;
  // the other tables are matched on their motion field, and a negative hold_first or release marks
  // nothing.
  if (m >= 300 && m < 300 + STROKE_COUNT) out->marked.insert(STROKE_FRAMES[m - 300].contact);
  for (const DeliveryFrames& d : DELIVERY_FRAMES)
    if (d.motion == m) out->marked.insert(d.release);
  for (const CaptureFrames& c : CAPTURE_FRAMES)
    if (c.motion == m) {
      if (c.hold_first >= 0) out->marked.insert(c.hold_first);
      if (c.release >= 0) out->marked.insert(c.release);
    }
  for (const NamedFrame& n : NAMED_FRAMES)
    if (n.motion == m) out->marked.insert(n.frame);
  return 0;
}

int frame_count(const Loaded& l) { return static_cast<int>(l.def->stumps ? l.stumps.size() : l.body.size()); }

// Evenly spread frames of the chosen range, with the marked ones among them.
std::vector<int> chosen_frames(const Loaded& l) {
  const int n = frame_count(l);
  // g_last below 0 means the last frame, and a g_last before first is raised to first.
  const int first = std::clamp(g_first, 0, std::max(0, n - 1));
  const int last = g_last < 0 ? n - 1 : std::clamp(g_last, first, std::max(0, n - 1));
  const int span = last - first + 1;
  // The step spreads the range over kMaxColumns - 1 frames, rounding up: 100 frames give 112 / 13
  // = 8, so 0, 8, ..., 96 and then 99, 14 in all.
  const int step = std::max(1, (span + kMaxColumns - 2) / (kMaxColumns - 1));
  std::set<int> frames;
  // Marked frames go in first so even spacing never crowds them out; the even frames stop once the
  // set holds kMaxColumns - 1, and the set drops duplicates.
  for (const int m : l.marked)
    if (m >= first && m <= last) frames.insert(m);
  for (int f = first; f <= last && static_cast<int>(frames.size()) < kMaxColumns - 1; f += step)
    frames.insert(f);
  frames.insert(last);
  std::vector<int> out;
  // With no frames, last is -1 or 0 and this filter leaves the list empty.
  for (const int f : frames)
    if (f >= 0 && f < n) out.push_back(f);
  return out;
}

// One view: `across` picks the horizontal axis (0: capture x, seen from -y;
// 1: capture y, seen from +x).  The cell's middle follows the root.
void draw_player(Canvas* c, const int x0, const int y0, const Loaded& l, const int f, const int across) {
  const BodyPoints p = forward_kinematics(player_skeleton(), l.body[f], SKELETON_USE_PLAYER);
  const double mid = across == 0 ? l.body[f].root.x : l.body[f].root.y;
  const int ground = y0 + g_cell - 14;
  auto at = [&](const Vec3 v) {
    const double h = across == 0 ? v.x : v.y;
    return PointF{static_cast<float>(x0 + g_cell / 2 + (h - mid) * g_scale),
                  static_cast<float>(ground - v.z * g_scale)};
  };
  c->line(x0 + 4, ground, x0 + g_cell - 4, ground, 1.5f, kGround);
  // Ticks on the ground every 20 units show how far the body travels.
  for (double g = std::floor((mid - 50) / 20) * 20; g <= mid + 50; g += 20) {
    const PointF t = at(across == 0 ? Vec3{g, 0, 0} : Vec3{0, g, 0});
    if (t.x > x0 + 2 && t.x < x0 + g_cell - 2) c->line(t.x, ground, t.x, ground + 4, 1.0f, kGround);
  }
  auto bone = [&](const int a, const int b, const Rgba colour, const float width) {
    const PointF pa = at(p.pos[a]), pb = at(p.pos[b]);
    c->line(pa.x, pa.y, pb.x, pb.y, width, colour);
  };
  // Joint 0 has no parent, so bones start at 1; the joint code's low byte picks the colour: 1 or 3
  // left, 2 or 4 right, else spine.
  for (int j = 1; j < JOINT_COUNT; ++j) {
    const int parent = joint_parent_index(j);
    const int limb = g_Joints[j].code & 255;
    const Rgba colour = limb == 1 || limb == 3 ? kLeft : (limb == 2 || limb == 4 ? kRight : kSpine);
    bone(parent, j, colour, 2.2f);
  }
  for (const int side : {0, 1}) {
    const int hand = side == 0 ? JOINT_LHAND : JOINT_RHAND;
    const PointF a = at(p.pos[hand]), b = at(p.hand_point[side]);
    c->line(a.x, a.y, b.x, b.y, 2.0f, side == 0 ? kLeft : kRight);
    Vec3 sole[3];
    sole_points(p, side, sole);
    const PointF h = at(sole[0]), t = at(sole[2]);
    c->line(h.x, h.y, t.x, t.y, 2.0f, side == 0 ? kLeft : kRight);
  }
  // The head disc sits 4.5 units along the head's local z; the nose reaches 5 units further along
  // its local x.
  const Vec3 head_top = p.pos[JOINT_HEAD] + rotate(p.rot[JOINT_HEAD], Vec3{0, 0, 4.5});
  const PointF head = at(head_top);
  c->fill_circle(head.x, head.y, 4.0f * static_cast<float>(g_scale), kSpine);
  // The nose shows which way the head faces.
  const PointF nose = at(head_top + rotate(p.rot[JOINT_HEAD], Vec3{5, 0, 0}));
  c->line(head.x, head.y, nose.x, nose.y, 1.5f, kSpine);
  // Skipped when there is no bat frame for f, as for every capture without a bat. Points along the
  // bat's local x give a thin handle down to x = 7 and a thick blade to the toe; the stroke at x =
  // 18 runs 5 units along local z.
  if (static_cast<size_t>(f) < l.bat.size()) {
    const RigidFrame& b = l.bat[f];
    const PointF top = at(b.pos + rotate(b.rot, Vec3{BAT_HANDLE_TOP, 0, 0}));
    const PointF shoulder = at(b.pos + rotate(b.rot, Vec3{7, 0, 0}));
    const PointF toe = at(b.pos + rotate(b.rot, Vec3{BAT_TOE, 0, 0}));
    c->line(top.x, top.y, shoulder.x, shoulder.y, 1.5f, kBat);
    c->line(shoulder.x, shoulder.y, toe.x, toe.y, 4.0f, kBat);
    const PointF face = at(b.pos + rotate(b.rot, Vec3{18, 0, 0}));
    const PointF normal = at(b.pos + rotate(b.rot, Vec3{18, 0, 5}));
    c->line(face.x, face.y, normal.x, normal.y, 1.0f, kBat);
    const PointF sweet = at(b.pos + rotate(b.rot, bat_sweet_offset()));
    c->fill_circle(sweet.x, sweet.y, 2.2f, kMark);
  }
}

void draw_stumps(Canvas* c, const int x0, const int y0, const Loaded& l, const int f, const int across) {
  const StumpsFrame& s = l.stumps[f];
  const int ground = y0 + g_cell - 14;
  // A fixed scale that -z leaves alone, centred on the cell and not on a moving point.
  const double scale = 6.0; // pixels per world unit
  auto at = [&](const Vec3 v) {
    return PointF{static_cast<float>(x0 + g_cell / 2 + (across == 0 ? v.x : v.y) * scale),
                  static_cast<float>(ground - v.z * scale)};
  };
  c->line(x0 + 4, ground, x0 + g_cell - 4, ground, 1.5f, kGround);
  const Vec3 draw{0.10724907, 0.11976257, 0.11976257};
  for (int k = 0; k < STUMP_PARTS; ++k) {
    const Vec3 place{s.pos[k].x * draw.x, s.pos[k].y * draw.y, s.pos[k].z * draw.z};
    // Parts 0 and 1 are bails, drawn as level bars 1.1 units long; the rest rise 8.6 units along
    // their local z.
    const bool bail = k < 2;
    const Vec3 a = bail ? Vec3{-0.55, 0, 0} : Vec3{0, 0, 0};
    const Vec3 b = bail ? Vec3{0.55, 0, 0} : Vec3{0, 0, 8.6};
    const PointF pa = at(place + rotate(s.rot[k], a)), pb = at(place + rotate(s.rot[k], b));
    c->line(pa.x, pa.y, pb.x, pb.y, bail ? 3.0f : 2.5f, bail ? kRight : kBat);
  }
}

} // namespace

int main(const int argc, char** const argv) {
  std::string data = "build/data";
  std::vector<std::string> names;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-d") == 0 && i + 1 < argc) {
      data = argv[++i];
    } else if (std::strcmp(argv[i], "-f") == 0 && i + 1 < argc) {
      // "20-40" sets both ends, "20" only the first; an unparsable or negative first falls back to
      // 0.
      if (std::sscanf(argv[++i], "%d-%d", &g_first, &g_last) < 1 || g_first < 0) g_first = 0;
    } else if (std::strcmp(argv[i], "-z") == 0 && i + 1 < argc) {
      const double zoom = std::clamp(std::atof(argv[++i]), 0.5, 4.0);
      g_cell = static_cast<int>(132 * zoom);
      g_scale = 1.35 * zoom;
    } else {
      names.push_back(argv[i]);
    }
  }
  // The last positional argument is the output and must end in .png with something before it, or
  // the usage is printed and 2 returned.
  if (names.size() >= 2) {
    out = names.back();
    names.pop_back();
  }
  if (names.empty() || out.size() < 5 || out.compare(out.size() - 4, 4, ".png") != 0) {
    std::fprintf(stderr,
                 "usage: motionsheet [-d DATA_FOLDER] [-z ZOOM] [-f FIRST-LAST] NAME... OUT.png\n"
                 "  NAME: a motion index (311), a capture's name (cover_0, milling\\\\clapping) or 'all'\n"
                 "  DATA_FOLDER defaults to build/data; -f draws only frames FIRST to LAST\n");
    return 2;
  }
  std::vector<const CaptureDef*> defs;
  for (const std::string& n : names) {
    // "all" adds every catalog entry in order; any other unknown name stops the program with 1.
    if (n == "all") {
      for (const CaptureDef& c : motion_catalog()) defs.push_back(&c);
      continue;
    }
    const CaptureDef* d = find_capture(n);
    if (!d) {
      std::fprintf(stderr, "motionsheet: no capture named %s\n", n.c_str());
      return 1;
    }
    defs.push_back(d);
  }
  std::vector<Loaded> loaded(defs.size());
  for (size_t i = 0; i < defs.size(); ++i)
    if (load(data, defs[i], &loaded[i]) != 0 || frame_count(loaded[i]) == 0) {
      std::fprintf(stderr, "motionsheet: cannot read %s below %s\n", defs[i]->name.c_str(), data.c_str());
      return 1;
    }
  // Label line, side view over front view, and 6 pixels of spacing: 286 pixels at the default
  // cell.
  const int band = kLabel + 2 * g_cell + 6;
  size_t columns = 1;
  // The widest band sets the sheet's width, from 1 up to kMaxColumns columns; shorter bands leave
  // their right side blank.
  for (const Loaded& l : loaded) columns = std::max(columns, chosen_frames(l).size());
  columns = std::min(columns, static_cast<size_t>(kMaxColumns));
  Canvas sheet(static_cast<int>(columns) * g_cell, static_cast<int>(loaded.size()) * band, kPaper);
  for (size_t i = 0; i < loaded.size(); ++i) {
    const Loaded& l = loaded[i];
    const int y = static_cast<int>(i) * band;
    char label[256];
    std::snprintf(label, sizeof label, "%d %s  %d FRAMES", l.def->motion, l.def->name.c_str(),
                  frame_count(l));
    text(&sheet, 4, y + 3, label, kInk);
    const std::vector<int> frames = chosen_frames(l);
    for (size_t k = 0; k < frames.size() && k < static_cast<size_t>(kMaxColumns); ++k) {
      const int x = static_cast<int>(k) * g_cell;
      const int f = frames[k];
      for (const int view : {0, 1}) {
        const int cy = y + kLabel + view * g_cell;
        if (l.marked.count(f)) sheet.frame_rect(x + 1, cy + 1, g_cell - 2, g_cell - 2, 2, kMark);
        if (l.def->stumps)
          draw_stumps(&sheet, x, cy, l, f, view);
        else
          draw_player(&sheet, x, cy, l, f, view);
      }
      // Frame number at the side view's top left, red when marked.
      text(&sheet, x + 5, y + kLabel + 4, std::to_string(f), l.marked.count(f) ? kMark : kInk);
    }
    sheet.line(0, static_cast<float>(y + band - 2), static_cast<float>(sheet.width()),
               static_cast<float>(y + band - 2), 1.0f, kGround);
  }
  if (write_png(out, sheet) != 0) {
    std::fprintf(stderr, "motionsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
