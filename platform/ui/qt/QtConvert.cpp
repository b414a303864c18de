#include "platform/ui/qt/QtConvert.h"

#include <QStringList>

namespace qz58::ui {

QFont ToQFont(const FontSpec& spec) {
  QFont font;
  QStringList families{ToQString(spec.name)};
  if (spec.charset == FontCharset::ShiftJis) {
    // A Japanese monospaced face keeps the swatch's full-width blanks as wide as intended.
    families << QStringLiteral("MS Gothic") << QStringLiteral("Noto Sans Mono CJK JP")
             << QStringLiteral("Noto Sans CJK JP") << QStringLiteral("monospace");
    font.setStyleHint(QFont::TypeWriter);
  } else {
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Noto Sans CJK JP")
             << QStringLiteral("sans-serif");
    font.setStyleHint(QFont::SansSerif);
  }
  font.setFamilies(families);
  font.setPixelSize(spec.pixelHeight);
  return font;
}

}  // namespace qz58::ui
