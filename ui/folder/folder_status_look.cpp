/*
 * Maps each entry status to its symbol, word and colour by indexing a fixed table with the
 * enumerator's value.
 */
#include "ui/folder/folder_status_look.h"

#include <array>

StatusLook LookOf(EntryStatus status) {
  // In the order of EntryStatus.
  static const std::array<StatusLook, kEntryStatusCount> kLooks = {{
      {"=", "同じ", QColor(0, 0, 0)},
      {"≒", "同じ (テキスト)", QColor(0, 96, 0)},
      {"≠", "違いあり", QColor(192, 0, 0)},
      {"◀", "A のみ", QColor(0, 0, 192)},
      {"▶", "B のみ", QColor(128, 0, 128)},
      {"◆", "種類が違う", QColor(160, 96, 0)},
      {"！", "エラー", QColor(224, 0, 0)},
      {"－", "対象外", QColor(128, 128, 128)},
  }};
  // The cast works only if the table rows follow EntryStatus exactly, so a new status needs its
  // row at the same position.
  return kLooks[static_cast<std::size_t>(status)];
}
