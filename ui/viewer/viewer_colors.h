// The viewer's colours, one set for light desktops and one for dark ones
// (the marks' own from report/mark_style.h, shared with the reports),
// chosen by the lightness of the palette's base colour. Every row colour is
// dark enough (light set) or light enough (dark set) behind the palette's
// own text colour to keep the text readable.
#pragma once

#include <QColor>
#include <QString>
#include <array>

#include "core/records.h"

class QPalette;

struct ViewerColors {
  std::array<QColor, 5> row;   // a row's background by its mark (RowMark order)
  std::array<QColor, 5> mark;  // the overview strip's and the mark column's, stronger
  QColor text;                 // line texts
  QColor number;               // line numbers
  QColor blankSide;            // the side of a row that shows no line
  QColor changedChars;         // characters that differ on a changed row
  QColor byteText;             // bytes that are not valid, and control characters
  QColor byteBack;
  QColor foundBack;  // what the search found
  QColor fold;       // a stretch of rows left out
  QColor selection;  // laid over selected rows
  QColor current;    // the frame of the current row
  QColor rule;       // the lines between the columns
  QColor header;     // the file names above the columns
  bool dark = false;
};

ViewerColors ColorsFor(const QPalette& palette);

inline const QColor& RowColor(const ViewerColors& colors, RowMark mark) {
  return colors.row[static_cast<std::size_t>(mark)];
}
inline const QColor& MarkColor(const ViewerColors& colors, RowMark mark) {
  return colors.mark[static_cast<std::size_t>(mark)];
}

// The symbol of each mark in the middle column and in copied rows, so that
// no mark depends on colour alone.
QString MarkSymbol(RowMark mark);
