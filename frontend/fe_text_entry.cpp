// A one-line typing box: a list of character nodes behind a sentinel blank,
// with overwrite at the caret, a width and length limit, and a blinking caret.
#include "frontend/fe_text_entry.h"

#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fonts.h"
#include "frontend/menu_manager.h"

namespace {
constexpr float BLINK_SECONDS = 0.5f;
constexpr int CARET_LEAD = 8; // caret pixels before the insertion point
constexpr float DEFAULT_TEXTURE_SIZE = 128.0f;
constexpr int TEXT_ENTRY_Z = 10;

// Characters that would change what a typed name does as a path.
bool IsPathSeparator(const int c) { return c == '\\' || c == '/'; }
} // namespace

CFETextEntry::CFETextEntry() = default;

CFETextEntry::~CFETextEntry() {
  FreeNodes();
  delete m_pLabel;
  delete m_pBackground;
  delete m_pCaret;
}

void CFETextEntry::FreeNodes() {
  Node* node = m_pHead;
  while (node != nullptr) {
    Node* const next = node->next;
    delete node;
    node = next;
  }
  m_pHead = m_pTail = nullptr;
  m_iLength = 0;
}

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
  FreeNodes();
  m_iCaretPosition = 0;
  delete m_pLabel;
  delete m_pBackground;
  delete m_pCaret;
  m_pLabel = new CFETextBlock(
      TextBlockDef{.rect = m_rEntry, .text = " ", .font = def.font, .colourIndex = def.colourIndex, .z = 1});
  m_rEntry.bottom += 2;
  const int width = RectWidth(m_rEntry);
  const int height = RectHeight(m_rEntry);
  m_pBackground = new CFESprite(SpriteDef{.rect = m_rEntry, .size = width, .z = TEXT_ENTRY_Z});
  m_pBackground->SetColour(def.red, def.green, def.blue, def.transparency);
  m_pBackground->SetScale(static_cast<float>(width) / DEFAULT_TEXTURE_SIZE,
                          static_cast<float>(height) / DEFAULT_TEXTURE_SIZE);
  m_pCaret = new CFESprite(SpriteDef{.rect = m_rEntry, .size = width, .z = TEXT_ENTRY_Z});
  m_pCaret->SetColour(16, 48, 96, 12);
  m_pCaret->SetScale(0.078125f, static_cast<float>(height - 2) / DEFAULT_TEXTURE_SIZE);
  if (def.maxChars + 2 < TEXT_ENTRY_MAX_LENGTH) m_iMaxLength = def.maxChars + 2;
  Clear();
}

void CFETextEntry::AppendNode(const char character) {
  Node* const node = new Node{m_pTail, nullptr, character};
  if (m_pTail != nullptr)
    m_pTail->next = node;
  else
    m_pHead = node;
  m_pTail = node;
  ++m_iLength;
}

CFETextEntry::Node* CFETextEntry::NodeAt(const int position) const {
  Node* node = m_pHead;
  for (int i = 0; node != nullptr && i < position; ++i) node = node->next;
  return node;
}

int CFETextEntry::WidthOfFirst(const int nodes) const {
  const FEFont& font = GetFontManager()->Font(m_iFont);
  int width = 0;
  const Node* node = m_pHead;
  for (int i = 0; node != nullptr && i < nodes; ++i, node = node->next) {
    const FEGlyph* const glyph = FontGlyph(font, static_cast<unsigned char>(node->character));
    if (glyph != nullptr) width += GlyphWidth(*glyph) + font.extraAdvance;
  }
  return width;
}

void CFETextEntry::ResetBlink() {
  m_fBlinkTimer = 0.0f;
  m_bCaretVisible = 1;
}

void CFETextEntry::PlaceCaret() {
  if (m_pCaret != nullptr) m_pCaret->SetOffset(WidthOfFirst(m_iCaretPosition) - CARET_LEAD, 0);
}

void CFETextEntry::Clear() {
  FreeNodes();
  AppendNode(' ');
  m_iCaretPosition = 1;
  Refresh();
  PlaceCaret();
}

void CFETextEntry::SetText(const char* const text) {
  Clear();
  for (int i = 0; text != nullptr && text[i] != '\0'; ++i) InsertChar(static_cast<unsigned char>(text[i]));
}

void CFETextEntry::GetText(char* const buffer, const int size) const {
  if (buffer == nullptr || size <= 0) return;
  int n = 0;
  for (const Node* node = m_pHead != nullptr ? m_pHead->next : nullptr; node != nullptr && n + 1 < size;
       node = node->next)
    buffer[n++] = node->character;
  if (n == 0 && size >= 2) buffer[n++] = ' ';
  buffer[n] = '\0';
}

void CFETextEntry::Refresh() {
  if (m_pLabel == nullptr) return;
  char text[TEXT_ENTRY_MAX_LENGTH + 1];
  GetText(text, sizeof(text));
  m_pLabel->SetText(m_rEntry.left, text);
}

void CFETextEntry::CaretLeft() {
  if (m_iCaretPosition > 1) --m_iCaretPosition;
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::CaretRight() {
  if (m_iCaretPosition < m_iLength) ++m_iCaretPosition;
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::CaretToEnd() {
  m_iCaretPosition = m_iLength;
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::InsertChar(const int character) {
  const FEFont& font = GetFontManager()->Font(m_iFont);
  // Only characters the font can show, and never a path separator.
  const FEGlyph* const glyph = FontGlyph(font, character);
  if (glyph == nullptr || IsPathSeparator(character)) return;
  if (WidthOfFirst(m_iLength) + GlyphWidth(*glyph) > RectWidth(m_rEntry)) return;
  if (m_iCaretPosition < m_iLength) {
    Node* const node = NodeAt(m_iCaretPosition);
    if (node == nullptr) return;
    node->character = static_cast<char>(character);
    ++m_iCaretPosition;
    Refresh();
    ResetBlink();
    PlaceCaret();
    return;
  }
  if (m_iLength >= m_iMaxLength - 1) return;
  AppendNode(static_cast<char>(character));
  ++m_iCaretPosition;
  Refresh();
}

void CFETextEntry::Backspace() {
  if (m_iLength <= 1) return;
  if (m_iCaretPosition < m_iLength) {
    if (m_iCaretPosition <= 1) return; // the node before the caret is the sentinel
    Node* const node = NodeAt(m_iCaretPosition - 1);
    if (node == nullptr || node == m_pHead) return;
    node->prev->next = node->next;
    if (node->next != nullptr)
      node->next->prev = node->prev;
    else
      m_pTail = node->prev;
    delete node;
    --m_iLength;
    Refresh();
    if (m_iCaretPosition > 1) --m_iCaretPosition;
    ResetBlink();
    PlaceCaret();
    return;
  }
  Node* const last = m_pTail;
  m_pTail = last->prev;
  m_pTail->next = nullptr;
  delete last;
  --m_iLength;
  m_iCaretPosition = m_iLength;
  Refresh();
  ResetBlink();
  PlaceCaret();
}

void CFETextEntry::OnChar(const int character) {
  if (character == 8) {
    Backspace();
  } else if (character == 13) {
    Unhighlight();
  } else if (character != 27 && m_iLength < m_iMaxLength) {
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
    m_pLabel->SetColourIndex(m_iColour);
    m_pLabel->Draw();
  }
  if (!m_bHighlighted) return;
  m_fBlinkTimer += MenuMgr()->GetFrameTime();
  if (m_fBlinkTimer > BLINK_SECONDS) {
    m_fBlinkTimer = 0.0f;
    m_bCaretVisible = !m_bCaretVisible;
  }
  if (m_bCaretVisible && m_pCaret != nullptr) m_pCaret->Draw();
}
