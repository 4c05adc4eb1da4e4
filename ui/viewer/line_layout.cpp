#include "ui/viewer/line_layout.h"

#include <cmath>

#include "core/inline_diff_chars.h"
#include "platform/display_width.h"

namespace {

// A run of characters drawn with one call is cut here, so that drawing a very
// long line costs by what is visible.
constexpr int kMaxRunColumns = 256;

void AppendCode(QString& out, char32_t code) {
  if (QChar::requiresSurrogates(code)) {
    out += QChar(QChar::highSurrogate(code));
    out += QChar(QChar::lowSurrogate(code));
  } else {
    out += QChar(static_cast<char16_t>(code));
  }
}

void AppendByteText(QString& out, unsigned char byte) { out += QString::asprintf("\\x%02X", byte); }

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// ^@ .. ^_ and ^? for the C0 controls and DEL; <80> .. <9F> for the others.
QString ControlText(char32_t code) {
  if (code < 0x20) return QString("^") + QChar(static_cast<char16_t>(code + 0x40));
  if (code == 0x7F) return "^?";
  return QString("<%1>").arg(static_cast<unsigned>(code), 2, 16, QChar('0')).toUpper();
}

// Whether a byte offset lies in one of the sorted ranges; `next` walks along.
bool Inside(const std::vector<ByteRange>& ranges, std::size_t& next, std::size_t pos) {
  while (next < ranges.size() && ranges[next].end <= pos) ++next;
  return next < ranges.size() && ranges[next].begin <= pos;
}

class LayoutBuilder {
 public:
  explicit LayoutBuilder(LineLayout& layout) : layout_(layout) {}

  void Add(QString text, int columns, std::uint8_t style, bool joinable) {
    std::vector<Piece>& pieces = layout_.pieces;
    if (joinable && lastJoinable_ && !pieces.empty() && pieces.back().style == style &&
        pieces.back().columns + columns <= kMaxRunColumns) {
      pieces.back().text += text;
      pieces.back().columns += columns;
    } else {
      pieces.push_back({std::move(text), layout_.columns, columns, style});
    }
    lastJoinable_ = joinable;
    layout_.columns += columns;
  }

 private:
  LineLayout& layout_;
  bool lastJoinable_ = false;
};

}  // namespace

CellFont::CellFont(const QFont& font)
    : font_(font), metrics_(font), cell_(metrics_.horizontalAdvance(QChar('0'))) {}

bool CellFont::Fits(char32_t code, int columns) const {
  if (code >= 0x20 && code < 0x7F) return true;  // the font is monospaced
  const auto known = fits_.constFind(code);
  if (known != fits_.constEnd()) return known.value();
  QString text;
  AppendCode(text, code);
  const bool fits = std::abs(metrics_.horizontalAdvance(text) - columns * cell_) < 0.01 &&
                    metrics_.inFontUcs4(static_cast<uint>(code));
  fits_.insert(code, fits);
  return fits;
}

LineLayout LayOutLine(std::string_view text, bool utf8, const std::vector<ByteRange>& changed,
                      ByteRange found, const CellFont& font, std::size_t maxColumns) {
  LineLayout layout;
  LayoutBuilder out(layout);
  std::size_t nextChanged = 0;
  const std::vector<ByteRange> foundRanges =
      found.end > found.begin ? std::vector<ByteRange>{found} : std::vector<ByteRange>{};
  std::size_t nextFound = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<std::size_t>(layout.columns) >= maxColumns) {
      out.Add(QString(" … (残り %1 バイト)").arg(text.size() - pos), 0, kPieceByte, false);
      break;
    }
    std::uint8_t style = 0;
    if (Inside(changed, nextChanged, pos)) style |= kPieceChanged;
    if (Inside(foundRanges, nextFound, pos)) style |= kPieceFound;
    const std::size_t end = CharEnd(text, pos, utf8);
    const LineUnit first = LineUnitAt(text, pos, utf8);
    if (first.invalid()) {
      QString bytes;
      for (int i = 0; i < first.invalidCount; ++i)
        AppendByteText(bytes, first.invalidBytes[static_cast<std::size_t>(i)]);
      out.Add(bytes, 4 * first.invalidCount, style | kPieceByte, false);
    } else if (first.code == '\t') {
      const int columns = kTabColumns - layout.columns % kTabColumns;
      out.Add(QString(columns, QChar(' ')), columns, style, true);
    } else if (IsControl(first.code)) {
      const QString shown = ControlText(first.code);
      out.Add(shown, static_cast<int>(shown.size()), style | kPieceByte, false);
    } else {
      QString shown;
      for (std::size_t p = pos; p < end;) {
        const LineUnit unit = LineUnitAt(text, p, utf8);
        AppendCode(shown, unit.code);
        p += unit.length;
      }
      // A mark with no letter before it still takes a column, to be seen.
      const int columns = std::max(1, CharColumns(first.code));
      const bool single = first.length == end - pos;
      const bool joinable = single && font.Fits(first.code, columns);
      out.Add(shown, columns, joinable ? style : style | kPieceAlone, joinable);
    }
    pos = end;
  }
  return layout;
}

QString LineDisplayText(std::string_view text, bool utf8) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t pos = 0; pos < text.size();) {
    const LineUnit unit = LineUnitAt(text, pos, utf8);
    if (unit.invalid()) {
      for (int i = 0; i < unit.invalidCount; ++i)
        AppendByteText(out, unit.invalidBytes[static_cast<std::size_t>(i)]);
    } else {
      AppendCode(out, unit.code);
    }
    pos += unit.length;
  }
  return out;
}
