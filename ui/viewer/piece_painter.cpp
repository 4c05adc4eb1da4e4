/*
 * Fills a piece's cells according to its style flags, found after changed so that it paints over
 * it, with a byte piece's inset box last, then draws the text on top.
 */
#include "ui/viewer/piece_painter.h"

#include <QPainter>

void DrawPiece(QPainter& painter, const Piece& piece, qreal x, int top, int height,
               const CellFont& font, const ViewerColors& colors) {
  const qreal width = piece.columns * font.cell();
  const QRectF cells(x, top, width, height);
  if ((piece.style & kPieceChanged) != 0) painter.fillRect(cells, colors.changedChars);
  if ((piece.style & kPieceFound) != 0) painter.fillRect(cells, colors.foundBack);
  if ((piece.style & kPieceByte) != 0) {
    painter.fillRect(cells.adjusted(1, 2, -1, -2), colors.byteBack);
    painter.setPen(colors.byteText);
  } else {
    painter.setPen(colors.text);
  }
  qreal textX = x;
  // A piece flagged alone has its text centred in its cells instead of starting at x.
  if ((piece.style & kPieceAlone) != 0)
    textX += (width - font.metrics().horizontalAdvance(piece.text)) / 2;
  painter.drawText(QPointF(textX, top + 1 + font.metrics().ascent()), piece.text);
}
