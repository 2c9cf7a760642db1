// CFENumber: a number or a text of up to five characters in a bitmap font,
// centred in a box.
#pragma once

#include "frontend/fe_element.h"
#include "frontend/fonts.h"

struct IDirect3DVertexBuffer8;

inline constexpr int FE_NUMBER_MAX_CHARS = 5;
inline constexpr int FE_NUMBER_VERTICES = 36; // room for six characters

// A number element as data; omitted fields keep these defaults.
struct NumberDef {
  RECT rect{};   // the box the text is centred in (FERect)
  int value = 0; // -1 starts empty
  int font = FONT_DEFAULT;
  int colourIndex = 1; // entry of the front-end colour table
  int z = 0;
  int role = FE_NO_ROLE; // the page's name for the number
};

class CFENumber : public CFEElement {
public:
  CFENumber();
  ~CFENumber() override;
  CFENumber(const CFENumber&) = delete;
  CFENumber& operator=(const CFENumber&) = delete;

  void Create(const NumberDef& def);
  // The positional form: a null rect keeps the box.
  void Create(const RECT* rect, int value, int font, int colourIndex, int z);
  // Capped at 9999; -1 shows one blank.
  void SetValue(int value);
  void SetShortValue(uint16_t value);
  // The first five characters.
  void SetText(const char* text);
  // 2 moves the text to the right edge; a later change centres it again.
  void SetAlignment(int mode);
  const char* GetString() const { return m_szText; }
  int GetValue() const { return m_iValue; }
  int GetTextWidth() const { return m_iTextWidth; }
  int GetTriangleCount() const { return m_iTriangleCount; }
  const CFEVertex* GetVertices() const { return m_vertices; }

  void Draw() override;
  void SetOffset(int dx, int dy) override;

private:
  void FormatValue(int value);
  void SetChars(const char* text);
  void Layout();
  void WriteBuffer();

  char m_szText[FE_NUMBER_MAX_CHARS + 1] = {};
  int32_t m_iValue = 0;
  int32_t m_iFont = 0;
  uint32_t m_uColour = 0; // RGB of the colour entry, alpha 0
  int32_t m_iTriangleCount = 0;
  RECT m_rBox{};
  int32_t m_iTextWidth = 0;
  int32_t m_iLineHeight = 0;
  CFEVertex m_vertices[FE_NUMBER_VERTICES];
  float m_base[FE_NUMBER_VERTICES * 2] = {};
  IDirect3DVertexBuffer8* m_pVertexBuffer = nullptr;
  int32_t m_iOffsetX = 0, m_iOffsetY = 0;
};
