// Draws a piece of a laid out line in its cells, with its highlights: the
// one way the rows and the detail pane draw text.
#pragma once

#include <QtGlobal>

#include "ui/viewer/line_layout.h"
#include "ui/viewer/viewer_colors.h"

class QPainter;

// The piece with its left edge at x, in a line of the given top and height.
void DrawPiece(QPainter& painter, const Piece& piece, qreal x, int top, int height,
               const CellFont& font, const ViewerColors& colors);
