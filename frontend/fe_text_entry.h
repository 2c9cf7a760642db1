// CFETextEntry: a one-line box the user types a short text into (a save name,
// a player's name, a number), with a coloured background and a blinking caret.
#pragma once

#include "frontend/fe_element.h"
#include "frontend/fonts.h"

#include <memory>
#include <string>

class CFETextBlock;
class CFESprite;

inline constexpr int TEXT_ENTRY_TEXT = 0;        // any character but "$", "%" and "+"
inline constexpr int TEXT_ENTRY_DIGITS = 1;      // digits only
inline constexpr int TEXT_ENTRY_MAX_LENGTH = 64; // maxLength at or above this is ignored

// A typing box as data; omitted fields keep these defaults.
struct TextEntryDef {
  RECT rect{};       // the box and its pointer target (FERect)
  int maxChars = 15; // characters the user may type; ignored at TEXT_ENTRY_MAX_LENGTH - 2 or more
  int font = FONT_DEFAULT;
  int mode = TEXT_ENTRY_TEXT;
  int colourIndex = 1; // the typed text's entry of the colour table
  int secondColour = 0;
  int red = 0, green = 0, blue = 0; // background
  int transparency = 0;             // background: 0 opaque, 255 invisible
  int role = FE_NO_ROLE;            // the page's name for the box
};

class CFETextEntry : public CFEElement {
public:
  CFETextEntry();
  ~CFETextEntry() override;
  CFETextEntry(const CFETextEntry&) = delete;
  CFETextEntry& operator=(const CFETextEntry&) = delete;

  void Create(const TextEntryDef& def);
  // The positional form; the three ignored arguments have no effect.
  void Create(const RECT& rect, const int& maxChars, const int& font, const int& ignored1, const int& mode,
              const int& colour, const int& secondColour, const int& ignored2, const int& ignored3,
              const int& red, const int& green, const int& blue, const int& transparency);
  void OnChar(int character);
  void SetText(const char* text);
  // Writes at most size - 1 typed characters and a zero; " " when nothing is typed.
  void GetText(char* buffer, int size) const;
  void Clear();
  void CaretLeft();
  void CaretRight();
  void CaretToEnd();
  void InsertChar(int character);
  void Backspace();

  void Highlight() override;
  void Refresh() override;
  void Draw() override;

  // Characters including the sentinel blank.
  int GetLength() const { return static_cast<int>(m_sChars.size()); }
  int GetCaretPosition() const { return m_iCaretPosition; }
  int GetMaxLength() const { return m_iMaxLength; }
  bool IsCaretVisible() const { return m_bCaretVisible != 0; }
  const RECT& GetRect() const { return m_rEntry; }
  CFETextBlock* GetLabel() const { return m_pLabel.get(); }
  int GetSecondColour() const { return m_iSecondColour; }

private:
  int WidthOfFirst(int characters) const;
  void ResetBlink();
  void PlaceCaret();

  int32_t m_iMaxLength = 0; // typed characters allowed plus 2
  std::string m_sChars;     // the sentinel blank, never shown, then the typed characters
  std::unique_ptr<CFETextBlock> m_pLabel;
  std::unique_ptr<CFESprite> m_pBackground;
  std::unique_ptr<CFESprite> m_pCaret;
  float m_fBlinkTimer = 0.0f; // seconds
  uint8_t m_bCaretVisible = 0;
  int32_t m_iMode = 0;
  RECT m_rEntry{};
  int32_t m_iFont = 0;
  int32_t m_iColour = 0;
  int32_t m_iSecondColour = 0;
  int32_t m_iCaretPosition = 0; // 1..GetLength(); the sentinel is position 0
};
