// Text elements: CFEText (at most 50 characters in a fixed buffer) and
// CFETextBlock (storage sized to its text).  Both lay text out the same way
// from a font's glyph table and share the alignment helpers.
#pragma once

#include "frontend/fe_element.h"
#include "frontend/fonts.h"

#include <string>
#include <vector>

struct IDirect3DVertexBuffer8;
struct FEFont;

inline constexpr int FE_TEXT_MAX_CHARS = 50;
inline constexpr int FE_TEXT_VERTICES = FE_TEXT_MAX_CHARS * 6; // 300

// A text as data; omitted fields keep these defaults.  The text is laid out
// from the rectangle's left; its top is the first line's top.
struct TextDef {
  RECT rect{}; // FERect
  const char* text = " ";
  int font = FONT_DEFAULT;
  int colourIndex = 1; // entry of the front-end colour table
  int z = 0;
  int role = FE_NO_ROLE; // the page's name for the text
};

// A text block as data: a text whose storage grows with it.
struct TextBlockDef {
  RECT rect{}; // FERect
  const char* text = " ";
  int font = FONT_DEFAULT;
  int colourIndex = 1;
  int z = 0;
  int role = FE_NO_ROLE; // the page's name for the block
};

// The fields and lay-out that both text classes share.
class CFETextBase : public CFEElement {
public:
  ~CFETextBase() override;

  // Lays the text out starting at x and rewrites the buffer.
  virtual void SetText(int x, const char* text) = 0;
  void SetOffset(int dx, int dy) override;
  void Draw() override;

  // Centres the text in the home rectangle's width.
  void Centre();
  // 0 left edge at x, 1 centred on x, 2 ending at x; other modes do nothing.
  void AlignAt(int x, int mode);
  // Initial, a dot and the rest without blanks, then FitWidth.
  void AbbreviateName(int x, int maxWidth);
  // Drops characters from the end until the text fits.
  void FitWidth(int x, int maxWidth);
  int GetTextWidth() const { return m_iTextWidth; }
  int GetLineHeight() const { return m_iLineHeight; }
  int GetFont() const { return m_iFont; }
  int GetTriangleCount() const { return m_iTriangleCount; }
  const char* GetString() const { return m_sText.c_str(); }
  const RECT& GetHomeRect() const { return m_rHome; }
  uint32_t GetColour() const { return m_uColour; }
  const CFEVertex* GetVertices() const { return m_pVertices; }
  int GetLaidOutChars() const { return m_iTriangleCount / 2; }
  // Where the first line's text starts (x given to the last SetText).
  int GetStartX() const { return m_iStartX; }

protected:
  // Vertices the element's buffer is made for.
  virtual int BufferCapacity() const = 0;
  // The fields both Creates set before laying the text out.
  void Setup(const RECT& rect, const char* text, int font, int colourIndex, int z);
  // Lays m_sText out at x into m_pVertices (at most capacity vertices).
  void Layout(int x, int capacity);
  void CreateBuffer(int vertexCount);
  void WriteBuffer();

  std::string m_sText;       // the text last set, the element's own copy
  int32_t m_iTextWidth = 0;  // summed advance of every laid-out character, pixels
  int32_t m_iLineHeight = 0; // the font's line height, pixels
  int32_t m_iFont = 0;
  uint32_t m_uColour = 0; // RGB of the colour entry, alpha 0
  int32_t m_iTriangleCount = 0;
  RECT m_rHome{}; // top = first line's top; Centre uses its width
  IDirect3DVertexBuffer8* m_pVertexBuffer = nullptr;
  int32_t m_iBufferVertices = 0;    // vertices the buffer holds
  CFEVertex* m_pVertices = nullptr; // laid-out vertices
  float* m_pBase = nullptr;         // x, y pairs without the page offset
  int32_t m_iOffsetX = 0, m_iOffsetY = 0;
  int32_t m_iStartX = 0;
};

class CFEText : public CFETextBase {
public:
  CFEText();
  ~CFEText() override;
  CFEText(const CFEText&) = delete;
  CFEText& operator=(const CFEText&) = delete;

  void Create(const TextDef& def);
  // The positional form: a null rect keeps the home rectangle.
  void Create(const RECT* rect, const char* text, int font, int colourIndex, int z);
  void SetText(int x, const char* text) override;

protected:
  int BufferCapacity() const override;

private:
  CFEVertex m_vertices[FE_TEXT_VERTICES];
  float m_base[FE_TEXT_VERTICES * 2];
};

class CFETextBlock : public CFETextBase {
public:
  CFETextBlock();
  explicit CFETextBlock(const TextBlockDef& def);
  CFETextBlock(const RECT* rect, const char* text, int font, int colourIndex, int z);
  ~CFETextBlock() override;
  CFETextBlock(const CFETextBlock&) = delete;
  CFETextBlock& operator=(const CFETextBlock&) = delete;

  void Create(const TextBlockDef& def);
  // The positional form: a null rect keeps the home rectangle.
  void Create(const RECT* rect, const char* text, int font, int colourIndex, int z);
  // An empty text becomes one blank.
  void SetText(int x, const char* text) override;
  void SetColourIndex(int colourIndex);
  void SetGlyphColour(int glyphIndex, int colourIndex);
  int GetCapacity() const { return m_iCapacity; }

protected:
  int BufferCapacity() const override;

private:
  void Allocate(int vertices);
  std::vector<CFEVertex> m_vertices; // m_pVertices points here
  std::vector<float> m_base;         // m_pBase points here
  int32_t m_iVertexCount = 0;        // 6 x (characters + 1)
  int32_t m_iCapacity = 0;           // vertices allocated
};
