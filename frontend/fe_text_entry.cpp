// A one-line typing box: the typed characters behind a sentinel blank,
// with overwrite at the caret, a width and length limit, and a blinking caret.
#include "frontend/fe_text_entry.h"

#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fonts.h"
#include "frontend/menu_manager.h"

namespace {
// The caret toggles between shown and hidden each time more than this much time has built up.
constexpr float BLINK_SECONDS = 0.5f;
constexpr int CARET_LEAD = 8; // caret pixels before the insertion point
// Sprites are scaled against this texture width: a scale is a pixel size divided by 128. For
// example, a box 256 wide gets x scale 2.
constexpr float DEFAULT_TEXTURE_SIZE = 128.0f;
constexpr int TEXT_ENTRY_Z = 10;
// Characters of WM_CHAR that edit rather than type.
constexpr int CHAR_BACKSPACE = '\b';
constexpr int CHAR_RETURN = '\r';
constexpr int CHAR_ESCAPE = 0x1B;
// The caret: a dark blue block, nearly opaque, ten pixels of the 128 wide texture.
constexpr int CARET_RED = 16, CARET_GREEN = 48, CARET_BLUE = 96, CARET_TRANSPARENCY = 12;
constexpr float CARET_SCALE_X = 10.0f / DEFAULT_TEXTURE_SIZE;

// Characters that would change what a typed name does as a path.
bool IsPathSeparator(const int c) { return c == '\\' || c == '/'; }
} // namespace

CFETextEntry::CFETextEntry() = default;

CFETextEntry::~CFETextEntry() = default;

// The three unnamed arguments are not read.
void CFETextEntry::Create(const RECT& rect, const int& maxChars, const int& font, const int&, const int& mode,
                          const int& colour, const int& secondColour, const int&, const int&, const int& red,
                          const int& green, const int& blue, const int& transparency) {
  Create(TextEntryDef{.rect = rect,
                      .maxChars = maxChars,
                      .font = font,
                      .mode = mode,
                      .colourIndex = colour,
                      .secondColour = secondColour,
                      .red = red,
                      .green = green,
                      .blue = blue,
                      .transparency = transparency});
}

void CFETextEntry::Create(const TextEntryDef& def) {
  m_rEntry = def.rect;
  m_iFont = def.font;
  m_iMode = def.mode;
  m_iColour = def.colourIndex;
  m_iSecondColour = def.secondColour;
  m_iZ = TEXT_ENTRY_Z;
  m_sChars.clear();
  m_iCaretPosition = 0;
  // The label takes the rectangle before its bottom grows by 2. For example, a rect 20 high gives
  // a background of 22 pixels, with scale 22/128, and a caret of 20 pixels.
  m_pLabel = std::make_unique<CFETextBlock>(
      TextBlockDef{.rect = m_rEntry, .text = " ", .font = def.font, .colourIndex = def.colourIndex, .z = 1});
  m_rEntry.bottom += 2;
  const int width = RectWidth(m_rEntry);
  const int height = RectHeight(m_rEntry);
  m_pBackground = std::make_unique<CFESprite>(SpriteDef{.rect = m_rEntry, .size = width, .z = TEXT_ENTRY_Z});
  m_pBackground->SetColour(def.red, def.green, def.blue, def.transparency);
  m_pBackground->SetScale(static_cast<float>(width) / DEFAULT_TEXTURE_SIZE,
                          static_cast<float>(height) / DEFAULT_TEXTURE_SIZE);
  m_pCaret = std::make_unique<CFESprite>(SpriteDef{.rect = m_rEntry, .size = width, .z = TEXT_ENTRY_Z});
  m_pCaret->SetColour(CARET_RED, CARET_GREEN, CARET_BLUE, CARET_TRANSPARENCY);
  m_pCaret->SetScale(CARET_SCALE_X, static_cast<float>(height - 2) / DEFAULT_TEXTURE_SIZE);
  // With maxChars 15 the limit is 17. At 62 or more the previous limit stays.
  if (def.maxChars + 2 < TEXT_ENTRY_MAX_LENGTH) m_iMaxLength = def.maxChars + 2;
  Clear();
}

// Counting starts at index 0, so the sentinel blank's advance is included. The caret at position 1
// therefore sits one blank's width in, minus the 8-pixel lead.
int CFETextEntry::WidthOfFirst(const int characters) const {
  const FEFont& font = GetFontManager()->Font(m_iFont);
  int width = 0;
  for (int i = 0; i < characters && i < GetLength(); ++i) {
    const FEGlyph* const glyph = FontGlyph(font, static_cast<unsigned char>(m_sChars[i]));
    if (glyph != nullptr) width += GlyphWidth(*glyph) + font.extraAdvance;
  }
  return width;
}

void CFETextEntry::ResetBlink() {
  m_fBlinkTimer = 0.0f;
  m_bCaretVisible = 1;
}

void CFETextEntry::PlaceCaret() {
  // The offset shifts the caret sprite from its home, which is the box's left edge.
  if (m_pCaret != nullptr) m_pCaret->SetOffset(WidthOfFirst(m_iCaretPosition) - CARET_LEAD, 0);
}

void CFETextEntry::Clear() {
  m_sChars.assign(1, ' ');
  m_iCaretPosition = 1;
  Refresh();
  PlaceCaret();
}

void CFETextEntry::SetText(const char* const text) {
  Clear();
  // Each character goes through InsertChar, so the glyph, separator, width and length limits
  // apply, but not the mode filter of OnChar. The caret ends at the end of the text.
  for (int i = 0; text != nullptr && text[i] != '\0'; ++i) InsertChar(static_cast<unsigned char>(text[i]));
}

void CFETextEntry::GetText(char* const buffer, const int size) const {
  if (buffer == nullptr || size <= 0) return;
  int n = 0;
  // Index 0 is the sentinel and is skipped. For example, size 4 with "abcde" typed writes "abc"
  // and a zero.
  for (int i = 1; i < GetLength() && n + 1 < size; ++i) buffer[n++] = m_sChars[i];
  if (n == 0 && size >= 2) buffer[n++] = ' ';
  buffer[n] = '\0';
}

void CFETextEntry::Refresh() {
  if (m_pLabel == nullptr) return;
  // One byte more than the maximum length, for the terminating zero.
  char text[TEXT_ENTRY_MAX_LENGTH + 1];
  GetText(text, sizeof(text));
  m_pLabel->SetText(m_rEntry.left, text);
}

void CFETextEntry::CaretLeft() {
  // Position 1 is the lowest, so the caret never moves before the sentinel.
  if (m_iCaretPosition > 1) --m_iCaretPosition;
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::CaretRight() {
  if (m_iCaretPosition < GetLength()) ++m_iCaretPosition;
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::CaretToEnd() {
  m_iCaretPosition = GetLength();
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::InsertChar(const int character) {
  const FEFont& font = GetFontManager()->Font(m_iFont);
  // Only characters the font can show, and never a path separator.
  const FEGlyph* const glyph = FontGlyph(font, character);
  if (glyph == nullptr || IsPathSeparator(character)) return;
  // The check uses the whole current text plus the new glyph, even when the character would
  // overwrite one. For example, with a box 100 wide, text 95 wide and a glyph 6 wide, the
  // character is refused.
  if (WidthOfFirst(GetLength()) + GlyphWidth(*glyph) > RectWidth(m_rEntry)) return;
  // With the caret strictly inside the text, the character replaces the one at the caret; the
  // length does not change.
  if (m_iCaretPosition >= 1 && m_iCaretPosition < GetLength()) {
    m_sChars[m_iCaretPosition] = static_cast<char>(character); // overwrite at the caret
    ++m_iCaretPosition;
    Refresh();
    ResetBlink();
    PlaceCaret();
    return;
  }
  // The length includes the sentinel. With maxChars 15 the limit is 17, so a 16th typed character
  // (length 16) is refused. At most maxChars characters are typed.
  if (GetLength() >= m_iMaxLength - 1) return;
  m_sChars.push_back(static_cast<char>(character));
  ++m_iCaretPosition;
  Refresh();
}

void CFETextEntry::Backspace() {
  if (GetLength() <= 1) return;
  if (m_iCaretPosition < GetLength()) {
    // The caret is inside the text: the character before it is removed and the caret moves back
    // one.
    if (m_iCaretPosition <= 1) return; // the character before the caret is the sentinel
    m_sChars.erase(static_cast<size_t>(m_iCaretPosition - 1), 1);
    Refresh();
    --m_iCaretPosition;
    ResetBlink();
    PlaceCaret();
    return;
  }
  // The caret is at the end: the last character is dropped.
  m_sChars.pop_back();
  m_iCaretPosition = GetLength();
  Refresh();
  ResetBlink();
  PlaceCaret();
}

// Return ends editing through Unhighlight. Escape is ignored, and InsertChar applies the final
// limits. Every path ends by restarting the blink and placing the caret, even for a refused
// character.
void CFETextEntry::OnChar(const int character) {
  if (character == CHAR_BACKSPACE) {
    Backspace();
  } else if (character == CHAR_RETURN) {
    Unhighlight();
  } else if (character != CHAR_ESCAPE && GetLength() < m_iMaxLength) {
    const bool accepted = m_iMode == TEXT_ENTRY_DIGITS
                              ? (character >= '0' && character <= '9')
                              : (character != '$' && character != '%' && character != '+');
    if (accepted) InsertChar(character);
  }
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::Highlight() {
  m_bHighlighted = 1;
  CaretToEnd();
}

void CFETextEntry::Draw() {
  if (m_pBackground != nullptr) m_pBackground->Draw();
  if (m_pLabel != nullptr) {
    // The label is recoloured every frame. SetColourIndex writes to the GPU only when the colour
    // differs.
    m_pLabel->SetColourIndex(m_iColour);
    m_pLabel->Draw();
  }
  if (!m_bHighlighted) return;
  // The blink timer advances only while the box is drawn and highlighted. For example, at 0.2 s
  // per frame the timer reaches 0.6 on the third frame. The caret then toggles and the 0.1 s
  // remainder is dropped.
  m_fBlinkTimer += MenuMgr()->GetFrameTime();
  if (m_fBlinkTimer > BLINK_SECONDS) {
    m_fBlinkTimer = 0.0f;
    m_bCaretVisible = !m_bCaretVisible;
  }
  if (m_bCaretVisible && m_pCaret != nullptr) m_pCaret->Draw();
}
