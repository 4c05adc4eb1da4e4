// How the viewer cuts a line's characters into columns, finds a column in a
// long line, and lays out a stretch of its columns.
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_escape.h"
#include "ui/common/japanese_fonts.h"
#include "ui/viewer/model/line_columns.h"
#include "ui/viewer/line_layout.h"

// Registering CharKind as a metatype lets it be a data column in addColumn and be read back with
// QFETCH.
Q_DECLARE_METATYPE(CharKind)

namespace {

// Returns only the text that AppendByteEscape writes for one byte, so a row can hand the viewer an
// already escaped byte.
std::string Escape(unsigned char byte) {
  std::string text;
  AppendByteEscape(text, byte);
  return text;
}

// The places of every character of a line, found by walking it from the
// start, and the line's end.
std::vector<LinePlace> AllPlaces(std::string_view text, bool utf8) {
  // Walks the text one shown character at a time and records where each starts, then appends the
  // end place, so there is always one more place than characters.
  std::vector<LinePlace> places;
  LinePlace at;
  while (at.byte < text.size()) {
    places.push_back(at);
    const ShownChar shown = ShownCharAt(text, at.byte, utf8, at.column);
    // The next place starts at the byte where the character ends, and its column is moved on by
    // the character's width; the current column is passed because a tab's width depends on where
    // it starts.
    at = {shown.end, at.column + static_cast<std::size_t>(shown.columns)};
  }
  places.push_back(at);
  return places;
}

// A line of a few thousand columns of every kind of character, mixed so
// that wide characters, tabs and codes fall across the places kept.
std::string MixedLine(bool utf8) {
  // The UTF-8 list has nine kinds and the CP932 list has eight, each a row of shownChar_data's
  // kind.
  const std::vector<std::string> kinds =
      utf8 ? std::vector<std::string>{"ab",           "\t",        "あ",
                                      "\n",           "e\xCC\x81", Escape(0x83),
                                      "\xE2\x80\x8B", "xyz",       "\xE3\x82\xAB\xE3\x82\x99"}
           : std::vector<std::string>{"ab", "\t", "\x82\xA0", "\n", "\xB1", "\x83", "xyz", "\\"};
  std::string line;
  // The index (i * 7 + i / 5) % size mixes the kinds without a short cycle; with nine kinds, i = 1
  // gives 7, i = 2 gives 5 and i = 5 gives 36 % 9 = 0, over 3000 pieces.
  for (std::size_t i = 0; i < 3000; ++i) line += kinds[(i * 7 + i / 5) % kinds.size()];
  return line;
}

// The texts of the pieces, from column `from` on (a piece that begins
// before it belongs to the stretch before).
QString TextFrom(const LineLayout& layout, std::size_t from) {
  QString text;
  for (const Piece& piece : layout.pieces)
    if (piece.column >= from) text += piece.text;
  return text;
}

}  // namespace

class LineLayoutTest : public QObject {
  Q_OBJECT

  std::unique_ptr<CellFont> cells_;

 private slots:
  // One cell font is built once, after main installs the fonts, and every layout in the tests
  // draws with it.
  void initTestCase() { cells_ = std::make_unique<CellFont>(LineTextFont(10)); }

  void shownChar_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("columns");
    QTest::addColumn<CharKind>("kind");
    const auto text = [](const std::string& bytes) {
      return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    // Each row gives the byte and column a character starts at, then the byte after it, its width
    // in columns and its kind.
    QTest::newRow("a letter") << text("ab") << true << 0 << 0 << 1 << 1 << CharKind::Text;
    QTest::newRow("a tab at a stop") << text("\tx") << true << 0 << 8 << 1 << 8 << CharKind::Tab;
    // A tab that starts at column 5 takes 3 columns and so ends at column 8, while the one above,
    // starting at 8, takes a full 8.
    QTest::newRow("a tab after 5") << text("\t") << true << 0 << 5 << 1 << 3 << CharKind::Tab;
    QTest::newRow("LF") << text("\nx") << true << 0 << 0 << 1 << 2 << CharKind::Code;
    QTest::newRow("DEL before a wide")
        << text("\x7F\xE3\x81\x82") << true << 0 << 0 << 1 << 2 << CharKind::Code;
    QTest::newRow("NEL, a C1 control")
        << text("\xC2\x85") << true << 0 << 0 << 2 << 4 << CharKind::Code;
    QTest::newRow("a wide character") << text("あ") << true << 0 << 0 << 3 << 2 << CharKind::Text;
    QTest::newRow("a letter and its mark")
        << text("e\xCC\x81x") << true << 0 << 0 << 3 << 1 << CharKind::Text;
    QTest::newRow("a zero-width space joins nothing")
        << text("a\xE2\x80\x8B") << true << 0 << 0 << 1 << 1 << CharKind::Text;
    // Six columns is the width of the code text, such as "<200B>" in shownText_data.
    QTest::newRow("U+200B") << text("\xE2\x80\x8B") << true << 0 << 0 << 3 << 6 << CharKind::Code;
    QTest::newRow("U+200D, the joiner")
        << text("\xE2\x80\x8D") << true << 0 << 0 << 3 << 6 << CharKind::Code;
    QTest::newRow("U+202E, right-to-left override")
        << text("\xE2\x80\xAE") << true << 0 << 0 << 3 << 6 << CharKind::Code;
    QTest::newRow("U+2066, left-to-right isolate")
        << text("\xE2\x81\xA6") << true << 0 << 0 << 3 << 6 << CharKind::Code;
    QTest::newRow("U+2060, word joiner")
        << text("\xE2\x81\xA0") << true << 0 << 0 << 3 << 6 << CharKind::Code;
    QTest::newRow("U+061C, Arabic letter mark")
        << text("\xD8\x9C") << true << 0 << 0 << 2 << 6 << CharKind::Code;
    // The character starts at byte 1 after the "x", and `end` is counted from the start of the
    // line, not from `pos`.
    QTest::newRow("U+FEFF inside a line")
        << text("x\xEF\xBB\xBF") << true << 1 << 1 << 4 << 6 << CharKind::Code;
    QTest::newRow("U+2028, line separator")
        << text("\xE2\x80\xA8") << true << 0 << 0 << 3 << 6 << CharKind::Code;
    QTest::newRow("a soft hyphen joins its letter")
        << text("a\xC2\xAD") << true << 0 << 0 << 3 << 1 << CharKind::Text;
    // The escape text of one byte is three bytes long here, yet it counts as one escaped byte four
    // columns wide.
    QTest::newRow("an escaped byte")
        << text(Escape(0xE9)) << true << 0 << 0 << 3 << 4 << CharKind::Bytes;
    QTest::newRow("a raw byte in UTF-8")
        << text("\xFF") << true << 0 << 0 << 1 << 4 << CharKind::Bytes;
    QTest::newRow("CP932 hiragana")
        << text("\x82\xA0") << false << 0 << 0 << 2 << 2 << CharKind::Text;
    QTest::newRow("CP932 half-width katakana")
        << text("\xB1") << false << 0 << 0 << 1 << 1 << CharKind::Text;
    QTest::newRow("CP932 lone lead byte")
        << text("\x83") << false << 0 << 0 << 1 << 4 << CharKind::Bytes;
    QTest::newRow("CP932 backslash") << text("\\") << false << 0 << 0 << 1 << 1 << CharKind::Text;
    std::string marks = "a";
    for (int i = 0; i < 20; ++i) marks += "\xCC\x81";
    // A letter with twenty marks of two bytes each ends at byte 1 + 15 * 2 = 31, so only fifteen
    // marks join the letter and the rest begin characters of their own.
    QTest::newRow("marks past sixteen units")
        << text(marks) << true << 0 << 0 << 1 + 15 * 2 << 1 << CharKind::Text;
  }
  void shownChar() {
    QFETCH(QByteArray, text);
    QFETCH(bool, utf8);
    QFETCH(int, pos);
    QFETCH(int, column);
    QFETCH(int, end);
    QFETCH(int, columns);
    QFETCH(CharKind, kind);
    // ShownCharAt takes the text, the byte to start at, the encoding, then the column where the
    // character starts.
    const ShownChar shown =
        ShownCharAt(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                    static_cast<std::size_t>(pos), utf8, static_cast<std::size_t>(column));
    QCOMPARE(shown.end, static_cast<std::size_t>(end));
    QCOMPARE(shown.columns, columns);
    QCOMPARE(shown.kind, kind);
  }

  void shownText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("shown");
    // The literal is split so that a hex escape does not take in the letter after it, since
    // "\x8Bb" would be read as one longer escape.
    QTest::newRow("codes of invisible characters") << QByteArray(
                                                          "a\xE2\x80\x8B"
                                                          "b\xE2\x80\xAE"
                                                          "c\xEF\xBB\xBF")
                                                   << true << QString("a<200B>b<202E>c<FEFF>");
    QTest::newRow("controls") << QByteArray("\x01\x7F\n\xC2\x9F") << true << QString("^A^?^J<9F>");
    // "ab" ends at column 2, so the first tab is six blanks up to column 8; "c" ends at 9, so the
    // second is seven blanks up to 16.
    QTest::newRow("tabs to the stops")
        << QByteArray("ab\tc\td") << true << QString("ab      c       d");
    QTest::newRow("bytes not valid") << QByteArray("\x82\xA0\x83") << false << QString("あ\\x83");
    // In CP932 a backslash is shown as itself, one column of text, though escaped bytes are also
    // written with one.
    QTest::newRow("backslash of CP932") << QByteArray("C:\\x") << false << QString("C:\\x");
  }
  void shownText() {
    QFETCH(QByteArray, text);
    QFETCH(bool, utf8);
    QFETCH(QString, shown);
    LineColumns line(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                     utf8);
    // Nothing is marked as changed or found, and columns 0 to 1000 cover each of these short
    // lines.
    QCOMPARE(TextFrom(LayOutLine(line, {}, {}, *cells_, 0, 1000), 0), shown);
  }

  // Every column and every byte of a long line is found where a walk from
  // the start finds it, in whatever order they are asked about.
  void findsEveryColumnAndByte_data() {
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("farFirst");
    QTest::newRow("working form") << true << false;
    QTest::newRow("working form, the end asked first") << true << true;
    QTest::newRow("CP932") << false << false;
    QTest::newRow("CP932, the end asked first") << false << true;
  }
  void findsEveryColumnAndByte() {
    QFETCH(bool, utf8);
    QFETCH(bool, farFirst);
    const std::string text = MixedLine(utf8);
    const std::vector<LinePlace> places = AllPlaces(text, utf8);
    const LinePlace end = places.back();
    // The line must reach past 5 * 512 = 2560 columns for the lookups to cover a long line.
    QVERIFY(end.column > 5 * 512);
    LineColumns line(text, utf8);
    QVERIFY(!line.measured());
    // Until the line is walked, its column count is taken as its byte count.
    QCOMPARE(line.columns(), text.size());  // a byte a column until walked
    // A column past the end, asked for before any other, must come back as the end place.
    if (farFirst) QCOMPARE(line.PlaceAtColumn(end.column + 5), end);

    std::size_t next = 0;  // the first place after the column
    for (std::size_t column = 0; column <= end.column + 1; ++column) {
      while (next < places.size() && places[next].column <= column) ++next;
      // The last place at or before the column is the character covering it, so a column inside a
      // tab or a wide character maps to where that character starts; from the end column on, every
      // column maps to the end.
      const LinePlace expected = column >= end.column ? end : places[next - 1];
      if (line.PlaceAtColumn(column) != expected)
        QFAIL(qPrintable(QString("column %1").arg(column)));
    }
    next = 0;
    for (std::size_t byte = 0; byte <= text.size(); ++byte) {
      while (next < places.size() && places[next].byte <= byte) ++next;
      // A byte inside a multi-byte character likewise maps to the place where that character
      // starts.
      if (line.PlaceAtByte(byte) != places[next - 1])
        QFAIL(qPrintable(QString("byte %1").arg(byte)));
    }
    // Once every column and byte has been asked for, the line counts as measured and reports its
    // exact width.
    QVERIFY(line.measured());
    QCOMPARE(line.columns(), end.column);
  }

  void measuresInSlices() {
    const std::string text = MixedLine(true);
    LineColumns line(text, true);
    int slices = 0;
    // Measure is called until the line is measured; more than one call shows that each call
    // measures only part of the line.
    for (; !line.measured(); ++slices) line.Measure(1000);
    QVERIFY(slices > 1);
    QCOMPARE(line.columns(), AllPlaces(text, true).back().column);
  }

  // A stretch of columns holds the characters of those columns and no more;
  // stretches one after another hold the whole line once, cut as the
  // detail pane's wrapped lines are.
  void laysOutOnlyTheColumnsAskedFor_data() {
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<int>("width");
    QTest::newRow("working form, 37 columns") << true << 37;
    QTest::newRow("working form, 8 columns") << true << 8;
    QTest::newRow("CP932, 61 columns") << false << 61;
  }
  void laysOutOnlyTheColumnsAskedFor() {
    QFETCH(bool, utf8);
    QFETCH(int, width);
    const auto w = static_cast<std::size_t>(width);
    const std::string text = MixedLine(utf8);
    LineColumns line(text, utf8);
    // SIZE_MAX for the last column and the wrap lays the whole line out in one stretch, which the
    // stretches are checked against.
    const LineLayout whole = LayOutLine(line, {}, {}, *cells_, 0, SIZE_MAX, SIZE_MAX);
    const std::size_t columns = AllPlaces(text, utf8).back().column;

    QString joined;
    for (std::size_t first = 0; first < columns; first += w) {
      // Each stretch starts at a multiple of the width, and the width is also passed as the wrap.
      const LineLayout stretch = LayOutLine(line, {}, {}, *cells_, first, first + w, w);
      QVERIFY(!stretch.pieces.empty());
      // The first piece may start before the stretch when a tab or wide character crosses its
      // first column.
      QVERIFY(stretch.pieces.front().column <= first);
      for (std::size_t i = 0; i < stretch.pieces.size(); ++i) {
        const Piece& piece = stretch.pieces[i];
        QVERIFY(piece.column < first + w);
        if (i > 0) {
          const Piece& before = stretch.pieces[i - 1];
          // Pieces follow one another with no gap and no overlap.
          QCOMPARE(before.column + static_cast<std::size_t>(before.columns), piece.column);
        }
        // ASCII text, one character a column (blanks, codes, escapes, runs
        // of letters), is cut at the wrap; a wide character is drawn whole.
        const bool ascii = std::all_of(piece.text.begin(), piece.text.end(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        // An ASCII piece must lie within one wrapped row: with w = 8, a piece at column 6 two
        // columns wide has 6 / 8 == 7 / 8, but a piece three columns wide would end in row 1.
        if (ascii && piece.text.size() == piece.columns)
          QCOMPARE(piece.column / w,
                   (piece.column + static_cast<std::size_t>(piece.columns) - 1) / w);
      }
      joined += TextFrom(stretch, first);
    }
    // The stretches joined must give the text of the whole line exactly once.
    QCOMPARE(joined, TextFrom(whole, 0));
  }

  void marksTheChangedAndFoundBytesOfAStretch() {
    // The line is all ASCII, so bytes and columns agree: CHANGED is at columns 2000 to 2007 and
    // "found" is at 2107 to 2112.
    const std::string text = std::string(2000, 'x') + "CHANGED" + std::string(100, 'x') + "found" +
                             std::string(2000, 'x');
    LineColumns line(text, true);
    // One changed range and one found range are passed as byte ranges, with a stretch of columns
    // 1995 to 2120 wrapped at 8.
    const LineLayout stretch =
        LayOutLine(line, {{2000, 2007}}, {2107, 2112}, *cells_, 1995, 2120, 8);
    // The array runs past 2120 so pieces that reach beyond the stretch still fit, and -1 marks a
    // column no piece covers, which would fail the check.
    std::vector<int> styles(2130, -1);  // by column
    for (const Piece& piece : stretch.pieces)
      for (int c = 0; c < piece.columns; ++c)
        styles[piece.column + static_cast<std::size_t>(c)] = piece.style;
    for (std::size_t column = 1995; column < 2120; ++column) {
      const bool changed = column >= 2000 && column < 2007;
      const bool found = column >= 2107 && column < 2112;
      // The styles are bit flags, so a column inside both ranges would need both bits set.
      QCOMPARE(styles[column], (changed ? kPieceChanged : 0) | (found ? kPieceFound : 0));
    }
  }
};

int main(int argc, char** argv) {
  // A QApplication is made first so that fonts can be installed and a CellFont built in
  // initTestCase.
  QApplication app(argc, argv);
  InstallJapaneseFonts();
  LineLayoutTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_line_layout.moc"
