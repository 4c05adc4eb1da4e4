#include "ui/common/japanese_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

// The user-interface fonts of Japanese Windows, the newest first.
const QStringList& WindowsInterfaceFamilies() {
  static const QStringList families = {QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo"),
                                       QStringLiteral("MS UI Gothic")};
  return families;
}

// The fonts tried, in order, for a family the system does not have: the
// preferred ones, then the others that have Japanese characters.
QStringList Substitutes(const QStringList& preferred, const QStringList& japanese) {
  QStringList substitutes = preferred;
  for (const QString& family : japanese)
    if (!substitutes.contains(family)) substitutes.append(family);
  return substitutes;
}

#ifndef Q_OS_WIN
// Latin monospaced fonts that draw 0x5C as a backslash, the likeliest first.
const QStringList& LatinMonospacedFamilies() {
  static const QStringList families = {
      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
      QStringLiteral("Noto Sans Mono"),   QStringLiteral("Noto Mono"),
      QStringLiteral("Ubuntu Mono"),      QStringLiteral("FreeMono")};
  return families;
}
#endif

}  // namespace

void InstallJapaneseFonts() {
  // The fixed-pitch Gothic first for the fixed-pitch name (under its English
  // name on a Windows of another language), the proportional one for the
  // proportional name, and each as the other's fallback.
  const QStringList fixedPitch =
      QStringList{QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                  QStringLiteral("IPAPGothic")} +
      WindowsInterfaceFamilies();
  const QStringList proportional =
      WindowsInterfaceFamilies() + QStringList{QStringLiteral("MS PGothic"),
                                               QStringLiteral("IPAPGothic"),
                                               QStringLiteral("IPAGothic")};
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  QFont::insertSubstitutions(QString::fromUtf8(kGothicFamily), Substitutes(fixedPitch, japanese));
  QFont::insertSubstitutions(QString::fromUtf8(kProportionalGothicFamily),
                             Substitutes(proportional, japanese));

  QFont windowFont = JapaneseFont(kProportionalGothicFamily, 9);
  for (const QString& family : WindowsInterfaceFamilies()) {
    if (QFontDatabase::hasFamily(family)) {
      windowFont.setFamily(family);
      break;
    }
  }
  QApplication::setFont(windowFont);
}

QFont JapaneseFont(const char* family, double pointSize) {
  QFont font(QString::fromUtf8(family));
  font.setPointSizeF(pointSize);
  return font;
}

QFont LineTextFont(double pointSize) {
  QFont font = JapaneseFont(kGothicFamily, pointSize);
#ifndef Q_OS_WIN
  for (const QString& family : LatinMonospacedFamilies()) {
    if (!QFontDatabase::hasFamily(family)) continue;
    // The Gothic by its name and by the fonts that stand for it, as a list
    // of families does not look substitutions up.
    font.setFamilies(QStringList{family, QString::fromUtf8(kGothicFamily)} +
                     QFont::substitutes(QString::fromUtf8(kGothicFamily)));
    break;
  }
#endif
  return font;
}
