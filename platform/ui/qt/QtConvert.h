// Conversions between the control model's values and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/ui/Controls.h"

namespace qz58::ui {

inline QString ToQString(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

inline std::u16string FromQString(const QString& text) {
  return text.toStdU16String();
}

inline QColor ToQColor(Color color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline Color FromQColor(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The font asked for, with families that stand in for it where it is not installed (the
// Windows fonts the layout was drawn with are rarely present on Linux).
QFont ToQFont(const FontSpec& spec);

}  // namespace qz58::ui
