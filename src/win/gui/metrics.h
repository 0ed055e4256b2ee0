#pragma once
// The fonts and sizes the windows are laid out with: the system's message font (and its bold
// form), scaled for the screen's DPI, since the program declares itself DPI aware.
#include <windows.h>

#include <string_view>

namespace zarvik::win::gui {

class Metrics {
 public:
  Metrics();
  ~Metrics();
  Metrics(const Metrics&) = delete;
  Metrics& operator=(const Metrics&) = delete;

  HFONT Font(bool bold = false) const { return bold ? bold_ : font_; }
  // A length given at 96 DPI, at the screen's DPI.
  int Px(int at_96_dpi) const { return MulDiv(at_96_dpi, dpi_, 96); }
  SIZE Text(std::string_view text, bool bold = false) const;
  int AverageChar() const { return average_char_; }
  int Digit() const { return digit_; }
  int Line() const { return line_; }

 private:
  HFONT font_ = nullptr;
  HFONT bold_ = nullptr;
  int dpi_ = 96;
  int average_char_ = 6;
  int digit_ = 6;
  int line_ = 13;
};

}  // namespace zarvik::win::gui
