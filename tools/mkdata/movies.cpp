// The game's four movies: the studio ident and the title sequence played at
// start-up, the promotion and the credits roll of the front end.  Each is
// drawn frame by frame on a 4:3 canvas (the player stretches every movie to
// the 4:3 screen), scaled to the movie's picture size, given a synthesised
// sound track, and encoded as an MPEG-1 system stream (MPEG-1 video, MPEG
// audio layer II).  The encoders run single-threaded with bit-exact flags
// and fixed time stamps, so every build writes the same bytes.
//
// Picture sizes follow the player's texture rectangles: the square movies
// fill a power-of-two texture; the promotion is 512 x 384 in a 512 x 512
// texture, of which the front end shows the lower three quarters.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/fonts_raster.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/sounds_synth.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using mkdata::Canvas;
using mkdata::Clip;
using mkdata::FontRaster;
using mkdata::mix;
using mkdata::Rgba;
using mkdata::rgba;
using mkdata::SYNTH_RATE;

constexpr int FPS = 25;
constexpr int DESIGN_W = 640; // every frame is drawn at the screen's shape
constexpr int DESIGN_H = 480;
constexpr int VIDEO_QUALITY = 4; // MPEG quantiser: lower is sharper and larger
constexpr int AUDIO_BIT_RATE = 64000;
constexpr double PI = 3.14159265358979323846;

float clamp01(const float t) { return std::clamp(t, 0.0f, 1.0f); }
// 0 before frame a, 1 after frame b, eased between.
float ramp(const int frame, const int a, const int b) {
  const float t = clamp01(static_cast<float>(frame - a) / static_cast<float>(std::max(1, b - a)));
  return t * t * (3.0f - 2.0f * t);
}

// Draws a layer over the canvas at (x, y) with its alpha scaled by opacity.
void composite(Canvas& canvas, const Canvas& layer, const int x, const int y, const float opacity) {
  if (opacity <= 0.0f) return;
  for (int row = 0; row < layer.height(); ++row)
    for (int column = 0; column < layer.width(); ++column) {
      const Rgba p = layer.pixels()[static_cast<size_t>(row) * layer.width() + column];
      if (p.a != 0) canvas.blend_pixel(x + column, y + row, p, opacity);
    }
}

// The canvas towards a colour (a fade).
void fade_to(Canvas& canvas, const Rgba colour, const float amount) {
  if (amount <= 0.0f) return;
  canvas.fill_rect(
      0, 0, canvas.width(), canvas.height(),
      Rgba{colour.r, colour.g, colour.b, static_cast<uint8_t>(std::lround(255.0f * clamp01(amount)))});
}

// A text layer the size of its words, with a soft shadow.
Canvas text_layer(const FontRaster& font, const std::string& text, const Rgba colour) {
  const int pad = 4;
  Canvas layer(font.text_width(text) + 2 * pad, font.line_height() + 2 * pad);
  font.draw_text(layer, text, pad + 2, pad + 2, rgba(0, 0, 0, 140));
  font.draw_text(layer, text, pad, pad, colour);
  return layer;
}

void centre_text(Canvas& canvas, const Canvas& layer, const int centreY, const float opacity,
                 const int shiftX = 0) {
  composite(canvas, layer, (canvas.width() - layer.width()) / 2 + shiftX, centreY - layer.height() / 2,
            opacity);
}

// A cricket ball: red leather, a pale seam and a highlight.
void draw_ball(Canvas& canvas, const float x, const float y, const float r, const float spin) {
  canvas.fill_circle(x + r * 0.25f, y + r * 0.3f, r, rgba(0, 0, 0, 70));
  canvas.fill_circle(x, y, r, rgba(168, 22, 28));
  canvas.fill_circle(x - r * 0.3f, y - r * 0.3f, r * 0.45f, rgba(220, 70, 70, 160));
  const float c = std::cos(spin), s = std::sin(spin);
  canvas.line(x - c * r * 0.9f, y - s * r * 0.9f, x + c * r * 0.9f, y + s * r * 0.9f,
              std::max(1.0f, r * 0.12f), rgba(240, 230, 200, 220));
}

// ---------------------------------------------------------------------------
// The encoder: RGBA frames and mono sound into an MPEG-1 system stream in memory.

int write_packet(void* const opaque, uint8_t* const data, const int size) {
  auto* const out = static_cast<std::vector<uint8_t>*>(opaque);
  out->insert(out->end(), data, data + size);
  return size;
}

class MpegWriter {
public:
  MpegWriter(const int width, const int height) : m_width(width), m_height(height) {}
  ~MpegWriter() {
    av_frame_free(&m_picture);
    av_frame_free(&m_sound);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    if (m_format != nullptr) {
      if (m_format->pb != nullptr) {
        av_freep(&m_format->pb->buffer);
        avio_context_free(&m_format->pb);
      }
      avformat_free_context(m_format);
    }
  }

  bool Open() {
    if (avformat_alloc_output_context2(&m_format, nullptr, "mpeg", nullptr) < 0) return false;
    m_format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* const videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    const AVCodec* const audioCodec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (videoCodec == nullptr || audioCodec == nullptr) return false;

    m_video = avcodec_alloc_context3(videoCodec);
    m_video->width = m_width;
    m_video->height = m_height;
    m_video->time_base = AVRational{1, FPS};
    m_video->framerate = AVRational{FPS, 1};
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    m_video->gop_size = 2 * FPS; // a key picture every two seconds
    m_video->max_b_frames = 2;
    m_video->thread_count = 1;
    m_video->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    m_video->global_quality = FF_QP2LAMBDA * VIDEO_QUALITY;
    m_video->bit_rate = 1500000; // for the multiplexer's rate: the encoder keeps its quality
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER) m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_video, videoCodec, nullptr) < 0) return false;

    m_audio = avcodec_alloc_context3(audioCodec);
    m_audio->sample_fmt = AV_SAMPLE_FMT_S16;
    m_audio->sample_rate = SYNTH_RATE;
    av_channel_layout_default(&m_audio->ch_layout, 1);
    m_audio->bit_rate = AUDIO_BIT_RATE;
    m_audio->time_base = AVRational{1, SYNTH_RATE};
    m_audio->thread_count = 1;
    m_audio->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avcodec_open2(m_audio, audioCodec, nullptr) < 0) return false;

    AVStream* const video = avformat_new_stream(m_format, nullptr);
    AVStream* const audio = avformat_new_stream(m_format, nullptr);
    if (video == nullptr || audio == nullptr) return false;
    avcodec_parameters_from_context(video->codecpar, m_video);
    avcodec_parameters_from_context(audio->codecpar, m_audio);
    video->time_base = m_video->time_base;
    audio->time_base = m_audio->time_base;

    uint8_t* const buffer = static_cast<uint8_t*>(av_malloc(65536));
    if (buffer == nullptr) return false;
    m_format->pb = avio_alloc_context(buffer, 65536, 1, &m_bytes, nullptr, write_packet, nullptr);
    if (m_format->pb == nullptr) {
      av_free(buffer);
      return false;
    }
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_write_header(m_format, nullptr) < 0) return false;

    m_picture = av_frame_alloc();
    m_sound = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (m_picture == nullptr || m_sound == nullptr || m_packet == nullptr) return false;
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = m_width;
    m_picture->height = m_height;
    if (av_frame_get_buffer(m_picture, 0) < 0) return false;
    m_sound->format = AV_SAMPLE_FMT_S16;
    m_sound->sample_rate = SYNTH_RATE;
    av_channel_layout_default(&m_sound->ch_layout, 1);
    m_sound->nb_samples = m_audio->frame_size;
    return av_frame_get_buffer(m_sound, 0) >= 0;
  }

  // One picture (drawn at 4:3), then the sound up to its end.
  bool AddFrame(const Canvas& design, const Clip& sound) {
    if (av_frame_make_writable(m_picture) < 0) return false;
    ToYuv(design);
    m_picture->pts = m_frames++;
    m_picture->quality = m_video->global_quality;
    if (!Encode(m_video, m_picture, 0)) return false;
    const int64_t soundEnd = m_frames * SYNTH_RATE / FPS;
    while (m_samples < soundEnd)
      if (!AddSound(sound)) return false;
    return true;
  }

  bool Finish(const Clip& sound, std::vector<uint8_t>& bytes) {
    // The rest of the sound, then what the encoders still hold.
    while (m_samples < sound.frames())
      if (!AddSound(sound)) return false;
    if (!Encode(m_video, nullptr, 0) || !Encode(m_audio, nullptr, 1)) return false;
    if (av_write_trailer(m_format) < 0) return false;
    avio_flush(m_format->pb);
    bytes = m_bytes;
    return true;
  }

private:
  bool AddSound(const Clip& sound) {
    if (av_frame_make_writable(m_sound) < 0) return false;
    int16_t* const out = reinterpret_cast<int16_t*>(m_sound->data[0]);
    for (int i = 0; i < m_sound->nb_samples; ++i) {
      const int64_t at = m_samples + i;
      const float v = at < sound.frames() ? const_cast<Clip&>(sound).at(static_cast<int>(at)) : 0.0f;
      out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    m_sound->pts = m_samples;
    m_samples += m_sound->nb_samples;
    return Encode(m_audio, m_sound, 1);
  }

  bool Encode(AVCodecContext* const codec, const AVFrame* const frame, const int stream) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    for (;;) {
      const int got = avcodec_receive_packet(codec, m_packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      m_packet->stream_index = stream;
      av_packet_rescale_ts(m_packet, codec->time_base, m_format->streams[stream]->time_base);
      if (av_interleaved_write_frame(m_format, m_packet) < 0) return false;
    }
  }

  // Scales the design canvas to the picture (bilinear) and converts to YUV 4:2:0 (BT.601, studio range).
  void ToYuv(const Canvas& design) {
    std::vector<int>& r = m_r;
    std::vector<int>& g = m_g;
    std::vector<int>& b = m_b;
    r.resize(static_cast<size_t>(m_width) * m_height);
    g.resize(r.size());
    b.resize(r.size());
    const std::vector<Rgba>& source = design.pixels();
    const int dw = design.width(), dh = design.height();
    const float sx = static_cast<float>(dw) / m_width, sy = static_cast<float>(dh) / m_height;
    for (int y = 0; y < m_height; ++y) {
      const float fy = std::max(0.0f, (y + 0.5f) * sy - 0.5f);
      const int y0 = std::min(static_cast<int>(fy), dh - 1), y1 = std::min(y0 + 1, dh - 1);
      const float ay = fy - y0;
      for (int x = 0; x < m_width; ++x) {
        const float fx = std::max(0.0f, (x + 0.5f) * sx - 0.5f);
        const int x0 = std::min(static_cast<int>(fx), dw - 1), x1 = std::min(x0 + 1, dw - 1);
        const float ax = fx - x0;
        const Rgba& p00 = source[static_cast<size_t>(y0) * dw + x0];
        const Rgba& p10 = source[static_cast<size_t>(y0) * dw + x1];
        const Rgba& p01 = source[static_cast<size_t>(y1) * dw + x0];
        const Rgba& p11 = source[static_cast<size_t>(y1) * dw + x1];
        const float w00 = (1 - ax) * (1 - ay), w10 = ax * (1 - ay), w01 = (1 - ax) * ay, w11 = ax * ay;
        const size_t i = static_cast<size_t>(y) * m_width + x;
        r[i] = static_cast<int>(p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11 + 0.5f);
        g[i] = static_cast<int>(p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11 + 0.5f);
        b[i] = static_cast<int>(p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11 + 0.5f);
      }
    }
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) {
        const size_t i = static_cast<size_t>(y) * m_width + x;
        m_picture->data[0][y * m_picture->linesize[0] + x] =
            static_cast<uint8_t>((66 * r[i] + 129 * g[i] + 25 * b[i] + 128) / 256 + 16);
      }
    for (int y = 0; y < m_height / 2; ++y)
      for (int x = 0; x < m_width / 2; ++x) {
        int rs = 0, gs = 0, bs = 0;
        for (int k = 0; k < 4; ++k) {
          const size_t i = static_cast<size_t>(2 * y + k / 2) * m_width + 2 * x + k % 2;
          rs += r[i];
          gs += g[i];
          bs += b[i];
        }
        rs /= 4;
        gs /= 4;
        bs /= 4;
        m_picture->data[1][y * m_picture->linesize[1] + x] =
            static_cast<uint8_t>((-38 * rs - 74 * gs + 112 * bs + 128) / 256 + 128);
        m_picture->data[2][y * m_picture->linesize[2] + x] =
            static_cast<uint8_t>((112 * rs - 94 * gs - 18 * bs + 128) / 256 + 128);
      }
  }

  const int m_width, m_height;
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVFrame* m_picture = nullptr;
  AVFrame* m_sound = nullptr;
  AVPacket* m_packet = nullptr;
  int64_t m_frames = 0, m_samples = 0;
  std::vector<uint8_t> m_bytes;
  std::vector<int> m_r, m_g, m_b; // the scaled picture, kept from frame to frame
};

struct Movie {
  const char* path; // below the data folder
  int width, height;
  int frames;
  std::function<void(Canvas&, int)> draw; // one frame, on a design_height canvas DESIGN_W wide
  Clip sound;
  int design_height = DESIGN_H;
};

int write_movie(const mkdata::Context& ctx, const Movie& movie) {
  MpegWriter writer(movie.width, movie.height);
  std::vector<uint8_t> bytes;
  bool ok = writer.Open();
  Canvas frame(DESIGN_W, movie.design_height);
  for (int i = 0; ok && i < movie.frames; ++i) {
    movie.draw(frame, i);
    ok = writer.AddFrame(frame, movie.sound);
  }
  if (!ok || !writer.Finish(movie.sound, bytes)) {
    std::fprintf(stderr, "mkdata: cannot encode %s\n", movie.path);
    return -1;
  }
  return mkdata::write_file(ctx.root + movie.path, bytes.data(), bytes.size());
}

// ---------------------------------------------------------------------------
// Sound: notes and chords over the builder's synthesiser.

double note_hz(const int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft bell-like note: the fundamental with a quieter octave and fifth above.
void bell(Clip& clip, const double at, const double length, const int note, const double level) {
  const double hz = note_hz(note);
  clip.tone(at, length, hz, hz, level, 2.2);
  clip.tone(at, length * 0.7, hz * 2.0, hz * 2.0, level * 0.35, 3.5);
  clip.tone(at, length * 0.5, hz * 3.0, hz * 3.0, level * 0.12, 5.0);
}

// A held chord that swells in and fades (several slowly decaying tones).
void pad(Clip& clip, const double at, const double length, const std::vector<int>& notes,
         const double level) {
  for (const int note : notes) {
    const double hz = note_hz(note);
    clip.tone(at, length, hz, hz, level, 0.6);
    clip.tone(at, length, hz * 1.003, hz * 1.003, level * 0.5, 0.7); // a slight beat: warmth
  }
}

// ---------------------------------------------------------------------------
// The studio ident: a ball rolls to the centre, knocks, and the studio's name appears.

Movie studio_ident() {
  Movie movie{"video/cnlogo.mpg", 256, 256, 3 * FPS, {}, Clip(3 * SYNTH_RATE)};
  auto background = std::make_shared<Canvas>(DESIGN_W, DESIGN_H);
  background->clear(rgba(6, 20, 12));
  background->radial_gradient(320, 220, 360, rgba(30, 82, 48), rgba(6, 20, 12));
  auto name = std::make_shared<Canvas>(
      text_layer(FontRaster(mkdata::FACE_SANS_BOLD, 64), "FELLSIDE", rgba(246, 240, 220)));
  auto line = std::make_shared<Canvas>(
      text_layer(FontRaster(mkdata::FACE_SANS, 30), "g a m e s", rgba(200, 222, 200)));
  movie.draw = [background, name, line](Canvas& c, const int f) {
    c = *background;
    const float roll = ramp(f, 0, 25);
    const float x = -40.0f + (320.0f + 40.0f) * roll;
    // A ring spreads from the knock.
    if (f >= 25) {
      const float t = clamp01((f - 25) / 20.0f);
      c.circle(320, 180, 40.0f + 120.0f * t, 6.0f * (1.0f - t) + 1.0f,
               rgba(250, 240, 200, static_cast<int>(200 * (1.0f - t))));
    }
    draw_ball(c, x, 180, 34, roll * 9.0f);
    centre_text(c, *name, 300, ramp(f, 28, 45), static_cast<int>(40 * (1.0f - ramp(f, 28, 45))));
    centre_text(c, *line, 352, ramp(f, 38, 55));
    fade_to(c, rgba(0, 0, 0), ramp(f, 62, 75));
  };
  Clip& s = movie.sound;
  s.noise(0.0, 0.05, 0.85, 0.1, 0.05, 0.97, 11); // the roll on the grass
  s.knock(1.0, 180.0, 0.8, 18.0, 12);
  bell(s, 1.15, 1.6, 3, 0.22);  // C5
  bell(s, 1.35, 1.5, 7, 0.18);  // E5
  bell(s, 1.55, 1.4, 10, 0.18); // G5
  pad(s, 1.1, 1.9, {-9, -5, -2}, 0.05);
  return movie;
}

// ---------------------------------------------------------------------------
// The title sequence: a ground by day, a delivery that hits the stumps, and the game's name.

void draw_ground(Canvas& c) {
  c.vertical_gradient(0, 0, DESIGN_W, 200, rgba(92, 150, 214), rgba(188, 216, 238));
  // Stands all round, in tiers.
  c.fill_rect(0, 150, DESIGN_W, 70, rgba(96, 92, 104));
  for (int i = 0; i < 3; ++i) c.fill_rect(0, 158 + i * 20, DESIGN_W, 4, rgba(140, 136, 150));
  c.fill_rect(0, 140, DESIGN_W, 12, rgba(214, 218, 226)); // the roof's edge
  c.fill_ellipse(320, 420, 520, 240, rgba(58, 128, 52));
  // Mown stripes.
  for (int i = -6; i <= 6; i += 2)
    c.fill_polygon({{320.0f + i * 52.0f, 216},
                    {320.0f + (i + 1) * 52.0f, 216},
                    {320.0f + (i + 1) * 110.0f, 480},
                    {320.0f + i * 110.0f, 480}},
                   rgba(74, 146, 62, 90));
  c.fill_rect(0, 212, DESIGN_W, 3, rgba(240, 240, 240)); // the boundary rope
  // The pitch narrowing away from us, with the creases.
  c.fill_polygon({{296, 230}, {344, 230}, {392, 480}, {248, 480}}, rgba(198, 176, 120));
  c.line(290, 246, 350, 246, 2, rgba(250, 250, 250));
  c.line(262, 420, 378, 420, 3, rgba(250, 250, 250));
}

void draw_stumps(Canvas& c, const float x, const float baseY, const float bailsLift, const float fall) {
  for (int i = -1; i <= 1; ++i) {
    const float lean = i * fall * 10.0f + fall * 6.0f;
    c.line(x + i * 7.0f, baseY, x + i * 7.0f + lean, baseY - 50.0f + fall * 4.0f, 4.0f, rgba(238, 226, 190));
  }
  c.fill_rect(static_cast<int>(x - 10 + bailsLift * 18), static_cast<int>(baseY - 54 - bailsLift * 60), 10, 3,
              rgba(230, 210, 160));
  c.fill_rect(static_cast<int>(x + 1 - bailsLift * 14), static_cast<int>(baseY - 54 - bailsLift * 48), 10, 3,
              rgba(230, 210, 160));
}

Movie title_sequence() {
  constexpr int HIT = 45; // the frame the ball reaches the stumps
  Movie movie{"video/intro.mpg", 512, 512, 5 * FPS, {}, Clip(5 * SYNTH_RATE)};
  auto ground = std::make_shared<Canvas>(DESIGN_W, DESIGN_H);
  draw_ground(*ground);
  auto title = std::make_shared<Canvas>(
      text_layer(FontRaster(mkdata::FACE_SANS_BOLD, 88), "WENDMOOR", rgba(255, 248, 226)));
  auto tag = std::make_shared<Canvas>(text_layer(
      FontRaster(mkdata::FACE_SANS_BOLD, 28), "Every ball. Every run. Every wicket.", rgba(255, 236, 160)));
  movie.draw = [ground, title, tag](Canvas& c, const int f) {
    c = *ground;
    const float bails = f > HIT ? clamp01((f - HIT) / 14.0f) : 0.0f;
    draw_stumps(c, 320, 400, bails, f > HIT ? clamp01((f - HIT) / 10.0f) * 0.4f : 0.0f);
    if (f <= HIT + 8) {
      // Bowled from the far end: the ball grows as it comes, bouncing once on the pitch.
      const float t = clamp01(static_cast<float>(f) / HIT);
      const float bounce = t < 0.7f ? std::sin(t / 0.7f * static_cast<float>(PI)) * 70.0f * (1.0f - t)
                                    : std::sin((t - 0.7f) / 0.3f * static_cast<float>(PI)) * 24.0f;
      const float after = f > HIT ? (f - HIT) * 6.0f : 0.0f;
      draw_ball(c, 322.0f + 6.0f * t - after * 0.3f, 232.0f + 140.0f * t - bounce + after, 5.0f + 11.0f * t,
                f * 0.6f);
    }
    // A flash at the hit, then the name.
    if (f >= HIT && f < HIT + 6) fade_to(c, rgba(255, 255, 255), 0.5f * (1.0f - (f - HIT) / 6.0f));
    const float in = ramp(f, HIT + 10, HIT + 30);
    c.fill_rect(0, 40, DESIGN_W, 150, rgba(10, 30, 60, static_cast<int>(150 * in)));
    centre_text(c, *title, 100, in, static_cast<int>(-200 * (1.0f - in)));
    centre_text(c, *tag, 160, ramp(f, HIT + 30, HIT + 48));
    fade_to(c, rgba(0, 0, 0), ramp(f, 108, 125));
  };
  Clip& s = movie.sound;
  const double hit = static_cast<double>(HIT) / FPS;
  s.noise(0.0, 0.6, 3.6, 0.8, 0.06, 0.9, 21);       // the crowd's murmur
  s.knock(hit * 0.7, 260.0, 0.25, 40.0, 22);        // the bounce
  s.knock(hit, 420.0, 0.9, 25.0, 23);               // the stumps
  s.knock(hit + 0.08, 900.0, 0.3, 45.0, 24);        // the bails
  s.noise(hit + 0.1, 0.35, 0.8, 1.2, 0.2, 0.8, 25); // the cheer
  const double named = (HIT + 10.0) / FPS;
  pad(s, named, 5.0 - named, {-9, -5, -2, 3}, 0.045); // A minor 7th under the name
  bell(s, named, 1.2, 3, 0.2);
  bell(s, named + 0.25, 1.2, 7, 0.17);
  bell(s, named + 0.5, 1.8, 12, 0.17);
  return movie;
}

// ---------------------------------------------------------------------------
// The promotion: the game's offer, one line after another.

Movie promotion() {
  constexpr int LINE = 36; // frames per line
  Movie movie{"video/promo.mpg", 512, 384, 6 * FPS, {}, Clip(6 * SYNTH_RATE)};
  auto back = std::make_shared<Canvas>(DESIGN_W, DESIGN_H);
  back->vertical_gradient(0, 0, DESIGN_W, DESIGN_H, rgba(14, 34, 80), rgba(6, 12, 30));
  for (int i = 0; i < 9; ++i)
    back->fill_polygon(
        {{i * 90.0f - 120, 480}, {i * 90.0f - 80, 480}, {i * 90.0f + 120, 0}, {i * 90.0f + 80, 0}},
        rgba(255, 255, 255, 10));
  const FontRaster big(mkdata::FACE_SANS_BOLD, 34);
  const char* const lines[] = {"Test series and one-day cups", "Twenty sides to pick from",
                               "Every ball played out in 3D"};
  auto layers = std::make_shared<std::vector<Canvas>>();
  for (const char* const text : lines) layers->push_back(text_layer(big, text, rgba(255, 255, 255)));
  auto name = std::make_shared<Canvas>(
      text_layer(FontRaster(mkdata::FACE_SANS_BOLD, 80), "WENDMOOR", rgba(255, 214, 90)));
  auto cta = std::make_shared<Canvas>(
      text_layer(FontRaster(mkdata::FACE_SANS, 30), "Out now. Pad up.", rgba(220, 230, 255)));
  movie.draw = [back, layers, name, cta](Canvas& c, const int f) {
    c = *back;
    const int shown = std::min(f / LINE, 3);
    for (int i = 0; i < 3 && i <= shown; ++i) {
      const int start = i * LINE;
      const float in = ramp(f, start, start + 12);
      const float out = i < 3 ? 1.0f - ramp(f, start + LINE - 6, start + LINE) : 1.0f;
      if (i < shown && out <= 0.0f) continue;
      centre_text(c, (*layers)[static_cast<size_t>(i)], 240, in * out, static_cast<int>(400 * (1.0f - in)));
      draw_ball(c, 320.0f + 400.0f * (1.0f - in) - 260.0f, 240, 14.0f, f * 0.4f);
    }
    const float end = ramp(f, 3 * LINE, 3 * LINE + 14);
    centre_text(c, *name, 210, end);
    centre_text(c, *cta, 290, ramp(f, 3 * LINE + 8, 3 * LINE + 20));
  };
  Clip& s = movie.sound;
  // A bright arpeggio, two notes a beat at 120 beats a minute, over a chord a line.
  const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}};
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * static_cast<double>(LINE) / FPS;
    pad(s, at, 1.5, {chords[bar][0] - 12, chords[bar][1] - 12, chords[bar][2] - 12}, 0.035);
    for (int step = 0; step < 6; ++step) bell(s, at + step * 0.24, 0.4, chords[bar][step % 3] + 12, 0.09);
    s.knock(at, 120.0, 0.3, 30.0, 31 + bar);
  }
  bell(s, 4.4, 1.6, 15, 0.2);
  return movie;
}

// ---------------------------------------------------------------------------
// The credits: a roll of our own words over a dark green ground.

Movie credits() {
  Movie movie{"video/credits.mpg", 512, 512, 12 * FPS, {}, Clip(12 * SYNTH_RATE)};
  struct Line {
    const char* text;
    int kind; // 0 heading, 1 entry, 2 title, 3 space
  };
  const Line roll[] = {
      {"WENDMOOR", 2},
      {"", 3},
      {"Game design", 0},
      {"The Wendmoor team", 1},
      {"Programming", 0},
      {"The Wendmoor engineers", 1},
      {"Grounds, players and pictures", 0},
      {"Drawn by our own data builder", 1},
      {"Motions", 0},
      {"Posed by hand, frame by frame", 1},
      {"Sound and commentary", 0},
      {"Synthesised from scratch", 1},
      {"Testing", 0},
      {"Every ball, every tick", 1},
      {"", 3},
      {"Thank you for playing", 2},
  };
  // The titles at a size whose longest line, "Thank you for playing", fits
  // the picture's width with a margin on each side.
  const FontRaster heading(mkdata::FACE_SANS, 26), entry(mkdata::FACE_SANS_BOLD, 30),
      big(mkdata::FACE_SANS_BOLD, 40);
  // Drawn at the picture's own height, so that a whole-pixel scroll of the
  // roll is a whole-pixel move in the picture (cheap to encode).
  constexpr int ROLL_H = 512;
  movie.design_height = ROLL_H;
  int height = ROLL_H; // the roll starts below the screen
  std::vector<std::pair<Canvas, int>> placed;
  for (const Line& line : roll) {
    if (line.kind == 3) {
      height += 60;
      continue;
    }
    const FontRaster& font = line.kind == 0 ? heading : line.kind == 1 ? entry : big;
    const Rgba colour = line.kind == 0   ? rgba(170, 214, 170)
                        : line.kind == 1 ? rgba(255, 255, 255)
                                         : rgba(255, 220, 120);
    placed.emplace_back(text_layer(font, line.text, colour), height);
    height += placed.back().first.height() + (line.kind == 1 ? 28 : 4);
  }
  auto strip = std::make_shared<Canvas>(DESIGN_W, height + ROLL_H / 2);
  for (const auto& [layer, y] : placed) composite(*strip, layer, (DESIGN_W - layer.width()) / 2, y, 1.0f);
  auto back = std::make_shared<Canvas>(DESIGN_W, ROLL_H);
  back->vertical_gradient(0, 0, DESIGN_W, ROLL_H, rgba(12, 46, 26), rgba(4, 16, 10));
  // The roll stops with its last line in the middle, a second before the end.
  const int travel = height - ROLL_H / 2 - 40;
  const int speed = (travel + movie.frames - FPS - 1) / (movie.frames - FPS); // whole pixels a frame
  movie.draw = [back, strip, travel, speed](Canvas& c, const int f) {
    c = *back;
    const int offset = std::min(travel, f * speed);
    for (int y = 0; y < ROLL_H; ++y) {
      const int from = y + offset;
      if (from < 0 || from >= strip->height()) continue;
      for (int x = 0; x < DESIGN_W; ++x) {
        const Rgba p = strip->pixels()[static_cast<size_t>(from) * DESIGN_W + x];
        if (p.a != 0) c.blend_pixel(x, y, p);
      }
    }
    // Lines come out of the dark at the bottom and go into it at the top.
    c.vertical_gradient(0, 0, DESIGN_W, 50, rgba(12, 46, 26), rgba(12, 46, 26, 0));
    c.vertical_gradient(0, ROLL_H - 50, DESIGN_W, 50, rgba(4, 16, 10, 0), rgba(4, 16, 10));
  };
  Clip& s = movie.sound;
  // A slow chord progression with a simple tune over it.
  const int chords[6][3] = {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5},
                            {-7, -3, 0},  {-9, -5, -2},   {-7, -3, 0}};
  const int tune[12] = {3, 7, 10, 8, 5, 7, 3, 2, 3, 5, 7, 3};
  for (int bar = 0; bar < 6; ++bar) {
    pad(s, bar * 2.0, 2.3, {chords[bar][0], chords[bar][1], chords[bar][2]}, 0.06);
    bell(s, bar * 2.0, 1.2, tune[bar * 2], 0.2);
    bell(s, bar * 2.0 + 1.0, 1.2, tune[bar * 2 + 1], 0.17);
  }
  return movie;
}

} // namespace

MKDATA_WRITER(movies, STAGE_FILES) {
  av_log_set_level(AV_LOG_ERROR);
  const Movie movies[] = {studio_ident(), title_sequence(), promotion(), credits()};
  for (const Movie& movie : movies)
    if (write_movie(ctx, movie) != 0) return -1;
  return 0;
}
