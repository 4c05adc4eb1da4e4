#include "ui/viewer/viewer_colors.h"

#include <QPalette>

ViewerColors ColorsFor(const QPalette& palette) {
  ViewerColors c;
  const QColor base = palette.color(QPalette::Base);
  c.dark = base.lightness() < 128;
  c.text = palette.color(QPalette::Text);
  c.selection = palette.color(QPalette::Highlight);
  c.selection.setAlpha(c.dark ? 110 : 80);
  c.current = palette.color(QPalette::Text);
  c.header = palette.color(QPalette::Window);
  // Only in A: warm; only in B: blue; changed: yellow. Told apart by hue and
  // by lightness, so that they differ in grey too.
  if (!c.dark) {
    c.row = {QColor(0xFF, 0xD9, 0xCC), QColor(0xD3, 0xE4, 0xFF), QColor(0xFF, 0xF1, 0xB0), base,
             base};
    c.mark = {QColor(0xE0, 0x6C, 0x4A), QColor(0x3D, 0x7F, 0xE0), QColor(0xD9, 0xA4, 0x00),
              QColor(0xC8, 0xC8, 0xC8), QColor(0xC8, 0xC8, 0xC8)};
    c.number = QColor(0x70, 0x70, 0x70);
    c.blankSide = QColor(0xEC, 0xEC, 0xEC);
    c.changedChars = QColor(0xFF, 0xC2, 0x4D);
    c.byteText = QColor(0x9C, 0x00, 0x8A);
    c.byteBack = QColor(0xF6, 0xD8, 0xF2);
    c.foundBack = QColor(0x8F, 0xE3, 0x8F);
    c.fold = QColor(0xE4, 0xE8, 0xEE);
    c.rule = QColor(0xB4, 0xB4, 0xB4);
  } else {
    c.row = {QColor(0x5E, 0x2E, 0x24), QColor(0x1F, 0x3B, 0x63), QColor(0x4E, 0x45, 0x1C), base,
             base};
    c.mark = {QColor(0xF0, 0x86, 0x66), QColor(0x6F, 0xA8, 0xFF), QColor(0xF0, 0xC8, 0x3C),
              QColor(0x55, 0x55, 0x55), QColor(0x55, 0x55, 0x55)};
    c.number = QColor(0xA0, 0xA0, 0xA0);
    c.blankSide = base.lighter(135);
    c.changedChars = QColor(0x8C, 0x6A, 0x10);
    c.byteText = QColor(0xFF, 0x8C, 0xE8);
    c.byteBack = QColor(0x4A, 0x24, 0x48);
    c.foundBack = QColor(0x2E, 0x6B, 0x2E);
    c.fold = QColor(0x33, 0x3A, 0x44);
    c.rule = QColor(0x60, 0x60, 0x60);
  }
  return c;
}

const char* MarkSymbol(RowMark mark) {
  switch (mark) {
    case RowMark::OnlyA:
      return "<";
    case RowMark::OnlyB:
      return ">";
    case RowMark::Modified:
      return "≠";
    default:
      return "=";
  }
}
