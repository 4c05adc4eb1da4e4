/*
 * Checks the JSON form of a two-file report. One whole document is compared byte for byte; other
 * tests cut out parts, chiefly the row entries, which sit one per line four spaces in. Texts
 * become JSON strings, followed by a base64 bytes field wherever the string would not give the
 * bytes back. File records give path, name, size, times and encoding, and the summary counts marks
 * and says whether the files are the same, adding bytes_same only when the bytes were compared.
 * Most tests go through FeedRowList, while the verdict tests call Begin, Row and End directly.
 */
#include "report/json_report.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "report/changes_only.h"
#include "report_output.h"
#include "report_time_zone.h"
#include "settings/compare_settings.h"

namespace {

const FileRec kOld = FactsOnly("/work/old.txt", "old.txt", "812", "2026/12/12 9:05:03");
const FileRec kNew =
    FactsOnly("/work/new.txt", "new.txt", "790", "2026/12/12 10:05:03", TextEncoding::Utf8);

// Writes a whole document for the rows, with kOld and kNew as the files unless others are given;
// utf8Lines false makes line_encoding CP932.
std::string Json(const std::vector<ResultRow>& rows, bool utf8Lines = false,
                 const Settings& settings = DefaultSettings("/nowhere"), const FileRec& a = kOld,
                 const FileRec& b = kNew) {
  return WrittenBy([&](BufferedOutput& out) {
    JsonReport json(out);
    FeedRowList(json, ReportStart{a, b, settings, utf8Lines, std::nullopt}, rows);
  });
}

// The entries of the rows' list: one line each, four blanks in.
std::vector<std::string> Entries(const std::string& json) {
  std::vector<std::string> entries;
  std::size_t pos = 0;
  for (std::size_t end; (end = json.find('\n', pos)) != std::string::npos; pos = end + 1) {
    const std::string line = json.substr(pos, end - pos);
    // Gap objects also begin with "    {", so they are kept too. The length find_last_of('}') - 3
    // runs from the opening brace at index 4 up to and including the last closing brace, so a
    // trailing comma is dropped: in "    {x}," the brace at index 6 gives a length of 3.
    if (line.starts_with("    {")) entries.push_back(line.substr(4, line.find_last_of('}') - 3));
  }
  return entries;
}

TEST(JsonReport, WritesFactsSettingsRowsAndSummary) {
  const ScopedTimeZone zone("JST-9");
  // Checks and tab settings that differ from the defaults, so the settings object shows set
  // values; the quotes in TAB_CHAR come out escaped.
  Settings s = DefaultSettings("/nowhere");
  s.CHK_OPT = 0;
  s.CHK_LIN = 3;
  s.CHK_LIN_E = 0;
  s.TAB_CODE = 2;
  s.TAB_CHAR = "\"→\"";
  const std::string json = Json(
      {
          {"abc", RowMark::Same, "abc", 3, 3},
          {"gone", RowMark::OnlyA, "", 4, 0},
          {"", RowMark::OnlyB, "new", 0, 4},
          {"x = 1;", RowMark::Modified, "x = 2;", 5, 5},
      },
      false, s);
  // This is the only place the whole document is fixed. lines_a and lines_b are 5, the highest
  // line numbers given, not the three rows on each side that have a number. Rows without a number
  // on a side get null there.
  EXPECT_EQ(
      json,
      "{\n"
      "  \"format\": \"pairlet-report\",\n"
      "  \"version\": 1,\n"
      "  \"files\": {\n"
      "    \"a\": {\"path\": \"/work/old.txt\", \"name\": \"old.txt\", \"size\": 812, "
      "\"modified\": \"2026/12/12 9:05:03\", \"modified_iso\": \"2026-12-12T09:05:03+09:00\", "
      "\"encoding\": \"CP932\"},\n"
      "    \"b\": {\"path\": \"/work/new.txt\", \"name\": \"new.txt\", \"size\": 790, "
      "\"modified\": \"2026/12/12 10:05:03\", \"modified_iso\": \"2026-12-12T10:05:03+09:00\", "
      "\"encoding\": \"UTF-8\"}\n"
      "  },\n"
      "  \"settings\": {\"CHK_OPT\": 0, \"CHK_LIN\": 3, \"CHK_LIN_E\": 0, \"CHK_BUF\": " +
          std::to_string(s.CHK_BUF) + ", \"IN_CODE\": " + std::to_string(s.IN_CODE) +
          ", \"IN_EOL\": " + std::to_string(s.IN_EOL) + ", \"RET_CODE\": " +
          std::to_string(s.RET_CODE) + ", \"SPC_CHK\": " + std::to_string(s.SPC_CHK) +
          ", \"TAB_CODE\": 2, \"TAB_NUM\": " + std::to_string(s.TAB_NUM) +
          ", \"TAB_CHAR\": \"\\\"→\\\"\"},\n"
          "  \"context\": null,\n"
          "  \"line_encoding\": \"CP932\",\n"
          "  \"rows\": [\n"
          "    {\"row\": 1, \"mark\": \"same\", \"line_a\": 3, \"line_b\": 3, \"text_a\": \"abc\", "
          "\"text_b\": \"abc\"},\n"
          "    {\"row\": 2, \"mark\": \"only_a\", \"line_a\": 4, \"line_b\": null, "
          "\"text_a\": \"gone\", \"text_b\": \"\"},\n"
          "    {\"row\": 3, \"mark\": \"only_b\", \"line_a\": null, \"line_b\": 4, "
          "\"text_a\": \"\", \"text_b\": \"new\"},\n"
          "    {\"row\": 4, \"mark\": \"changed\", \"line_a\": 5, \"line_b\": 5, "
          "\"text_a\": \"x = 1;\", \"text_b\": \"x = 2;\"}\n"
          "  ],\n"
          "  \"summary\": {\"same\": 1, \"changed\": 1, \"only_a\": 1, \"only_b\": 1, "
          "\"lines_a\": 5, \"lines_b\": 5, \"files_same\": false}\n"
          "}\n");
}

// CHK_ALG is absent at its default. Once set to 1 it is written right after CHK_BUF, whose default
// is 15.
TEST(JsonReport, NamesTheMatcherOnlyWhenItIsNotTheLookAhead) {
  Settings s = DefaultSettings("/nowhere");
  EXPECT_EQ(Json({}, false, s).find("CHK_ALG"), std::string::npos);
  s.CHK_ALG = 1;
  EXPECT_NE(Json({}, false, s).find("\"CHK_BUF\": 15, \"CHK_ALG\": 1, \"IN_CODE\""),
            std::string::npos);
}

// With no rows the list is written as [] on one line, every count is 0, and files_same is true.
TEST(JsonReport, EmptyFilesGiveAnEmptyListAndSameFiles) {
  const std::string json = Json({});
  EXPECT_NE(json.find("  \"rows\": [],\n"), std::string::npos) << json;
  EXPECT_NE(json.find("\"summary\": {\"same\": 0, \"changed\": 0, \"only_a\": 0, \"only_b\": 0, "
                      "\"lines_a\": 0, \"lines_b\": 0, \"files_same\": true}\n}\n"),
            std::string::npos)
      << json;
}

TEST(JsonReport, IdenticalFilesAreTheSame) {
  const std::string json = Json({{"a", RowMark::Same, "a", 1, 1}, {"b", RowMark::Same, "b", 2, 2}});
  EXPECT_NE(json.find("\"same\": 2, \"changed\": 0, \"only_a\": 0, \"only_b\": 0, \"lines_a\": 2, "
                      "\"lines_b\": 2, \"files_same\": true"),
            std::string::npos)
      << json;
}

struct TextCase {
  const char* name;
  bool utf8Lines;
  std::string text;
  std::string expected;  // the fields the text gives
};

// Row texts in both forms; bytes fields carry the text's bytes in base64
// wherever the string alone would not give them back.
const std::vector<TextCase> kTextCases = {
    {"markup", true, "<a href=\"x\">&amp;</a>", R"("text_a": "<a href=\"x\">&amp;</a>")"},
    {"backslashes", false, "C:\\dir\\file", R"("text_a": "C:\\dir\\file")"},
    {"control characters", true, "a\tb\x01\x1f\x7f\b\f",
     R"("text_a": "a\tb\u0001\u001f\u007f\b\f")"},
    {"line feed kept inside a line", true, "a\nb", R"("text_a": "a\nb")"},
    {"line and paragraph separators", true, "a\u2028b\u2029c", R"("text_a": "a\u2028b\u2029c")"},
    // A reader of JSON sees the characters by their codes anyway.
    {"hidden characters as they are", true, "a\u202Eb\u200Bc\uFEFF",
     "\"text_a\": \"a\u202Eb\u200Bc\uFEFF\""},
    {"wide and combining characters", true, "日本語 e\u0301",
     R"("text_a": "日本語 e)"
     "\u0301\""},
    {"CP932 wide and half-width characters", false, "\x93\xfa\x96\x7b\xb6\xc5 \x81\x5f",
     R"("text_a": "日本ｶﾅ ＼")"},
    {"CP932 lead byte without a trail byte", false, "a\x82 b",
     "\"text_a\": \"a\xEF\xBF\xBD b\", \"bytes_a\": \"YYIgYg==\""},
    {"CP932 lead byte at the end", false, "\x82",
     "\"text_a\": \"\xEF\xBF\xBD\", \"bytes_a\": \"gg==\""},
    // Both bytes of a code no character has are invalid: its trail byte is no "@".
    {"CP932 code no character has", false, "\x85\x40",
     "\"text_a\": \"\xEF\xBF\xBD\xEF\xBF\xBD\", \"bytes_a\": \"hUA=\""},
    {"CP932 code that shares its character", false, "\xed\x40",
     "\"text_a\": \"\xE7\xBA\x8A\", \"bytes_a\": \"7UA=\""},
    {"escaped byte of the working form", true,
     "a\xED\xB2\x82"
     "b",
     "\"text_a\": \"a\xEF\xBF\xBD"
     "b\", \"bytes_a\": \"YYJi\""},
    {"stray byte of the working form", true,
     "a\xFF"
     "b",
     "\"text_a\": \"a\xEF\xBF\xBD"
     "b\", \"bytes_a\": \"Yf9i\""},
    {"surrogate that is no escape", true, "\xED\xA0\x80",
     "\"text_a\": \"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\", \"bytes_a\": \"7aCA\""},
};

// Each text is the A side of a changed row against "x". The piece from "text_a" up to ",
// \"text_b\"" is compared, so a bytes_a field written between them is included.
TEST(JsonReport, EscapesTextsAndKeepsTheirBytes) {
  for (const TextCase& c : kTextCases) {
    const std::vector<std::string> entries =
        Entries(Json({{c.text, RowMark::Modified, "x", 1, 1}}, c.utf8Lines));
    ASSERT_EQ(entries.size(), 1u) << c.name;
    const std::string& row = entries[0];
    const std::size_t at = row.find("\"text_a\"");
    const std::size_t end = row.find(", \"text_b\"");
    ASSERT_NE(end, std::string::npos) << c.name;
    EXPECT_EQ(row.substr(at, end - at), c.expected) << c.name;
  }
}

// With a context of 1, the two leading same rows become one gap object that gives the skipped
// count, the row it starts at, and the first and last line on each side. Row c stays as context
// before the only-B row, and row numbering carries on across the gap.
TEST(JsonReport, ReportsAGapWithTheLinesItLeftOut) {
  const std::string json = WrittenBy([](BufferedOutput& out) {
    JsonReport writer(out);
    ChangesOnly changes(writer, 1);
    FeedRowList(changes, ReportStart{kOld, kNew, DefaultSettings("/nowhere"), false, std::nullopt},
                {{"a", RowMark::Same, "a", 1, 1},
                 {"b", RowMark::Same, "b", 2, 2},
                 {"c", RowMark::Same, "c", 3, 3},
                 {"", RowMark::OnlyB, "x", 0, 4}});
  });
  EXPECT_NE(json.find("  \"context\": 1,\n"), std::string::npos) << json;
  EXPECT_EQ(
      Entries(json),
      (std::vector<std::string>{
          R"({"skipped": 2, "first_row": 1, "lines_a": [1, 2], "lines_b": [1, 2]})",
          R"({"row": 3, "mark": "same", "line_a": 3, "line_b": 3, "text_a": "c", "text_b": "c"})",
          R"({"row": 4, "mark": "only_b", "line_a": null, "line_b": 4, "text_a": "", "text_b": "x"})",
      }));
}

// The invalid byte becomes a replacement character in path and name, path_bytes and name_bytes
// keep the raw bytes, and the empty size gives null.
TEST(JsonReport, KeepsThePathBytesThatAreNotUtf8) {
  const FileRec odd = FactsOnly("/work/\xff.txt", "\xff.txt", "", "2026/12/12 9:05:03");
  const std::string json = Json({}, false, DefaultSettings("/nowhere"), odd, kNew);
  EXPECT_NE(
      json.find("\"path\": \"/work/\xEF\xBF\xBD.txt\", \"path_bytes\": \"L3dvcmsv/y50eHQ=\", "
                "\"name\": \"\xEF\xBF\xBD.txt\", \"name_bytes\": \"/y50eHQ=\", \"size\": null"),
      std::string::npos)
      << json;
}

// A file record as the run makes it, and the object the report gives it.
struct FileCase {
  const char* name;
  FileRec file;
  std::string expected;
};

// Takes the record by value, so the FactsOnly result given to it is changed and returned, not a
// shared one.
FileRec SevenBit(FileRec file) {
  file.SevenBit = true;
  return file;
}

// An empty size, as for a pipe or standard input, gives null. So does "007", though "0" gives 0. A
// stamp that cannot be read keeps its text in modified, and modified_iso is null then and for an
// empty stamp.
const std::vector<FileCase> kFileCases = {
    // A pipe's size is not known; a record without a name is named by its path.
    {"FIFO named by the run", FactsOnly("/dev/fd/63", "63", "", "2026/12/12 9:05:03"),
     R"({"path": "/dev/fd/63", "name": "63", "size": null, "modified": "2026/12/12 9:05:03", )"
     R"("modified_iso": "2026-12-12T09:05:03+09:00", "encoding": "CP932"})"},
    {"record without a name", FactsOnly("/dev/stdin", "", "", "2026/12/12 9:05:03"),
     R"({"path": "/dev/stdin", "name": "stdin", "size": null, "modified": "2026/12/12 9:05:03", )"
     R"("modified_iso": "2026-12-12T09:05:03+09:00", "encoding": "CP932"})"},
    {"standard input", FactsOnly("-", "-", "", ""),
     R"({"path": "-", "name": "-", "size": null, "modified": "", "modified_iso": null, )"
     R"("encoding": "CP932"})"},
    {"empty file", FactsOnly("e.txt", "e.txt", "0", "2026/01/02 23:59:59"),
     R"({"path": "e.txt", "name": "e.txt", "size": 0, "modified": "2026/01/02 23:59:59", )"
     R"("modified_iso": "2026-01-02T23:59:59+09:00", "encoding": "CP932"})"},
    {"size that is no number", FactsOnly("x", "x", "007", "bad stamp"),
     R"({"path": "x", "name": "x", "size": null, "modified": "bad stamp", "modified_iso": null, )"
     R"("encoding": "CP932"})"},
    // A file of 7-bit bytes is ASCII in any encoding ASCII is part of.
    {"7-bit CP932", SevenBit(FactsOnly("a", "a", "1", "")),
     R"({"path": "a", "name": "a", "size": 1, "modified": "", "modified_iso": null, )"
     R"("encoding": "ASCII"})"},
    {"7-bit UTF-8", SevenBit(FactsOnly("a", "a", "1", "", TextEncoding::Utf8)),
     R"({"path": "a", "name": "a", "size": 1, "modified": "", "modified_iso": null, )"
     R"("encoding": "ASCII"})"},
    {"7-bit EUC-JP", SevenBit(FactsOnly("a", "a", "1", "", TextEncoding::EucJp)),
     R"({"path": "a", "name": "a", "size": 1, "modified": "", "modified_iso": null, )"
     R"("encoding": "ASCII"})"},
    // ISO-2022-JP is 7-bit with its kanji; UTF-16 of ASCII characters is no ASCII.
    {"ISO-2022-JP", SevenBit(FactsOnly("a", "a", "1", "", TextEncoding::Iso2022Jp)),
     R"({"path": "a", "name": "a", "size": 1, "modified": "", "modified_iso": null, )"
     R"("encoding": "ISO-2022-JP"})"},
    {"7-bit UTF-16", SevenBit(FactsOnly("a", "a", "2", "", TextEncoding::Utf16Le)),
     R"({"path": "a", "name": "a", "size": 2, "modified": "", "modified_iso": null, )"
     R"("encoding": "UTF-16LE"})"},
};

// The a object is cut from just after its key to the first ",\n", which ends the a line because b
// follows it. The zone fixes the +09:00 offsets.
TEST(JsonReport, DescribesEachFile) {
  const ScopedTimeZone zone("JST-9");
  for (const FileCase& c : kFileCases) {
    const std::string json = Json({}, false, DefaultSettings("/nowhere"), c.file, kNew);
    const std::string start = "    \"a\": ";
    const std::size_t at = json.find(start);
    ASSERT_NE(at, std::string::npos) << c.name;
    const std::size_t end = json.find(",\n", at);
    EXPECT_EQ(json.substr(at + start.size(), end - at - start.size()), c.expected) << c.name;
    // The lines' encoding is what the rows hold, whatever the files are named.
    EXPECT_NE(json.find("\"line_encoding\": \"CP932\""), std::string::npos) << c.name;
  }
}

struct VerdictCase {
  const char* name;
  std::vector<RowMark> marks;
  std::optional<bool> bytesSame;
  std::string summaryEnd;  // the summary from files_same on
};

// bytes_same is there only when every row is the same and the run compared
// the bytes.
const std::vector<VerdictCase> kVerdictCases = {
    {"same bytes", {RowMark::Same}, true, R"("files_same": true, "bytes_same": true})"},
    {"same by the settings only", {RowMark::Same}, false,
     R"("files_same": true, "bytes_same": false})"},
    {"bytes not compared", {RowMark::Same}, std::nullopt, R"("files_same": true})"},
    {"empty files", {}, true, R"("files_same": true, "bytes_same": true})"},
    {"files that differ", {RowMark::Same, RowMark::OnlyA}, false, R"("files_same": false})"},
};

// Rows are counted and written by hand, numbered from 1, so the totals match the rows. Only the
// end of the output is compared, which shows empty files with bytesSame true still get bytes_same.
TEST(JsonReport, SaysWhetherTheBytesAreTheSameToo) {
  for (const VerdictCase& c : kVerdictCases) {
    const std::string json = WrittenBy([&](BufferedOutput& out) {
      JsonReport writer(out);
      writer.Begin(ReportStart{kOld, kNew, DefaultSettings("/nowhere"), false, std::nullopt});
      ReportTotals totals;
      for (std::uint32_t i = 0; i < c.marks.size(); ++i) {
        totals.Count(c.marks[i]);
        writer.Row(i + 1, ResultRow{"a", c.marks[i], "a", i + 1, i + 1});
      }
      totals.bytesSame = c.bytesSame;
      writer.End(totals);
    });
    EXPECT_TRUE(json.ends_with(c.summaryEnd + "\n}\n")) << c.name << "\n" << json;
  }
}

}  // namespace
