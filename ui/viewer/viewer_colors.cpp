/*
 * Builds the viewer's colours from a palette. The lightness of the palette's base colour picks the
 * dark or the light variant of every fixed colour. The palette itself gives the text, selection,
 * current-row and header colours, and the shared mark table gives the row and mark colours.
 * MarkSymbol turns a mark's symbol from that same table into a QString.
 */
#include "ui/viewer/viewer_colors.h"

#include <QPalette>

#include "report/mark_style.h"

namespace {

// QColor::fromRgb of a QRgb ignores the alpha byte, so every table colour comes out fully opaque.
QColor Rgb(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace

ViewerColors ColorsFor(const QPalette& palette) {
  ViewerColors c;
  const QColor base = palette.color(QPalette::Base);
  // Lightness runs 0 to 255, so a base of 0x1E1E1E (lightness 30) picks the dark set and white
  // (255) picks the light one.
  c.dark = base.lightness() < 128;
  c.text = palette.color(QPalette::Text);
  c.selection = palette.color(QPalette::Highlight);
  // The alpha lets the row colours show through the selection: 110 of 255 on dark, 80 on light.
  c.selection.setAlpha(c.dark ? 110 : 80);
  c.current = palette.color(QPalette::Text);
  c.header = palette.color(QPalette::Window);
  // The marks' colours are the reports' too.
  for (std::size_t mark = 0; mark < kMarkStyles.size(); ++mark) {
    const MarkStyle& style = kMarkStyles[mark];
    // Only these three marks tint the row; every other mark keeps the base colour behind its row
    // but still gets its own mark colour.
    const bool own = mark == static_cast<std::size_t>(RowMark::OnlyA) ||
                     mark == static_cast<std::size_t>(RowMark::OnlyB) ||
                     mark == static_cast<std::size_t>(RowMark::Modified);
    c.row[mark] = own ? Rgb(c.dark ? style.rowDark : style.rowLight) : base;
    c.mark[mark] = Rgb(c.dark ? style.markDark : style.markLight);
  }
  c.changedChars = Rgb(c.dark ? kChangedCharsDark : kChangedCharsLight);
  if (!c.dark) {
    c.number = QColor(0x70, 0x70, 0x70);
    c.blankSide = QColor(0xEC, 0xEC, 0xEC);
    c.byteText = QColor(0x9C, 0x00, 0x8A);
    c.byteBack = QColor(0xF6, 0xD8, 0xF2);
    c.foundBack = QColor(0x8F, 0xE3, 0x8F);
    c.fold = QColor(0xE4, 0xE8, 0xEE);
    c.rule = QColor(0xB4, 0xB4, 0xB4);
  } else {
    c.number = QColor(0xA0, 0xA0, 0xA0);
    c.blankSide = base.lighter(135);
    c.byteText = QColor(0xFF, 0x8C, 0xE8);
    c.byteBack = QColor(0x4A, 0x24, 0x48);
    c.foundBack = QColor(0x2E, 0x6B, 0x2E);
    c.fold = QColor(0x33, 0x3A, 0x44);
    c.rule = QColor(0x60, 0x60, 0x60);
  }
  return c;
}

QString MarkSymbol(RowMark mark) {
  const std::string_view symbol = StyleOf(mark).symbol;
  // The size is passed explicitly because a string_view need not end in a null character.
  return QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
}
