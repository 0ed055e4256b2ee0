#pragma once
// Text between the stand's byte strings and Qt. The stand's strings are in the system's 8-bit
// code page (what the settings file and the client hold), which is what Qt calls "local 8-bit":
// the ANSI code page on Windows, UTF-8 elsewhere.
#include <QString>
#include <string>
#include <string_view>

namespace zarvik::gui {

inline QString ToQ(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<int>(text.size()));
}

inline std::string FromQ(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Texts that the program itself ships as UTF-8 (the help window's guide).
inline QString Utf8ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace zarvik::gui
