/*
 * Counts a character's columns from ICU tables: 0 for non-spacing marks, enclosing marks and
 * format characters, 2 for East Asian wide or fullwidth, and 1 otherwise, ambiguous width
 * included.
 */
#include "platform/char_columns.h"

#include <unicode/uchar.h>

int ColumnsFromTables(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  const auto category = static_cast<UCharCategory>(u_charType(cp));
  if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
    return 0;
  const auto width =
      static_cast<UEastAsianWidth>(u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH));
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}
