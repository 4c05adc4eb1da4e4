#include "ui/japanese_fonts.h"

#include <QApplication>
#include <QString>

void InstallJapaneseFonts() {
  // The fixed-pitch IPA Gothic first, the proportional one as its fallback,
  // and the other way round.
  QFont::insertSubstitutions(QString::fromUtf8(kGothicFamily),
                             {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
  QFont::insertSubstitutions(QString::fromUtf8(kProportionalGothicFamily),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  QApplication::setFont(JapaneseFont(kProportionalGothicFamily, 9));
}

QFont JapaneseFont(const char* family, double pointSize) {
  QFont font(QString::fromUtf8(family));
  font.setPointSizeF(pointSize);
  return font;
}
