// How the folder window shows each status: a symbol, a word, a colour.
#pragma once

#include <QColor>
#include <QString>

#include "core/folder_entry.h"

struct StatusLook {
  QString symbol;
  QString word;
  QColor colour;
};

StatusLook LookOf(EntryStatus status);
