// Text rendered through FreeType from the DejaVu faces, for the front-end
// font atlases and for the words on front-end pictures.
#pragma once

#include "tools/mkdata/canvas.h"

#include <memory>
#include <string>

namespace mkdata {

enum FontFace { FACE_SANS, FACE_SANS_BOLD, FACE_CONDENSED_BOLD };

// One face at one pixel size.  Glyph metrics are whole pixels.
class FontRaster {
public:
  FontRaster(FontFace face, int pixelSize);
  ~FontRaster();
  FontRaster(const FontRaster&) = delete;
  FontRaster& operator=(const FontRaster&) = delete;

  bool ok() const;
  int ascender() const;    // pixels above the baseline
  int line_height() const; // ascender plus descender
  int advance(char character) const;
  int text_width(const std::string& text) const;
  // Blends the glyph's coverage in colour with its pen at (x, baseline),
  // clipped to the box clipLeft..clipRight (pixels) when clipRight > clipLeft.
  void draw_glyph(Canvas& canvas, char character, int x, int baseline, Rgba colour, int clipLeft = 0,
                  int clipRight = 0) const;
  // Draws a line of text with its top-left at (x, y).
  void draw_text(Canvas& canvas, const std::string& text, int x, int y, Rgba colour) const;
  // Draws text centred in the box, with a drop shadow when shadow.a > 0.
  void draw_centred(Canvas& canvas, const std::string& text, int boxX, int boxY, int boxWidth, int boxHeight,
                    Rgba colour, Rgba shadow = Rgba{0, 0, 0, 0}) const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

} // namespace mkdata
