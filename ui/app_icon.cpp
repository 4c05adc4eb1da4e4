/*
 * Paints the program's icon in code at four sizes, each drawn on the same 32-unit grid and
 * gathered into one QIcon.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Units below are those of a 32-pixel icon; at size 16 each is half a pixel.
  p.scale(size / 32.0, size / 32.0);
  const QColor ink(40, 60, 110);
  for (int page = 0; page < 2; ++page) {
    const QRectF sheet(2 + page * 17, 3, 13, 26);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    for (int row = 0; row < 5; ++row) {
      const double y = 8 + row * 4.5;
      // The third row differs between the pages.
      p.setPen(QPen(row == 2 ? QColor(220, 30, 30) : ink, 1.5));
      p.drawLine(QPointF(sheet.left() + 2.5, y), QPointF(sheet.right() - 2.5 - (row % 2) * 3, y));
    }
  }
  p.setPen(QPen(QColor(220, 30, 30), 2));
  // Joins the sheets' gap at y 17, the red third row's height.
  p.drawLine(QPointF(14.5, 17), QPointF(19.5, 17));
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
  return icon;
}
