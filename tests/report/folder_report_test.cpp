// The three forms of the folder report, fed the same entries: the JSON
// fields, the text form's encoding and line ends, and names that are not
// UTF-8 or that look like markup.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/system_reason.h"
#include "report/folder_report_choice.h"
#include "report_output.h"
#include "report_time_zone.h"

namespace {

// The system's code for a file it would not let be read.
#ifdef _WIN32
constexpr int kDenied = 5;  // ERROR_ACCESS_DENIED
#else
// Elsewhere this is the errno value for a denied permission. The JSON test builds its expected
// error text from SystemReason of this same code, so the two cannot drift apart.
constexpr int kDenied = EACCES;
#endif


// The JSON and text tests expect this stamp, and this stamp plus 60, as local times in a zone nine
// hours ahead of UTC, so changing it changes their expected strings.
constexpr std::time_t kStamp = 1765670400;  // 2025-12-14 00:00:00 UTC

// Five entries, one for each case the three forms must handle: a text pair with row counts, a
// binary pair whose name is not UTF-8, a folder only in A whose name looks like markup, a pair
// whose read failed, and a skipped pair of other kinds.
std::vector<FolderEntry> Entries() {
  std::vector<FolderEntry> entries(5);
  FolderEntry& text = entries[0];
  text.path = "sub/日本語.txt";
  text.depth = 1;
  text.status = EntryStatus::Different;
  text.a = {EntryKind::File, 10, kStamp, TextEncoding::Utf8, false};
  // B is CP932 with its last field set, and the JSON test expects encoding_b to be ASCII, so that
  // field changes the name the report shows.
  text.b = {EntryKind::File, 12, kStamp + 60, TextEncoding::Cp932, true};
  // The optional must hold a value before its counts are set; the only-A count is left at zero,
  // and the reports show it as 0.
  text.rows = RowCounts{};
  text.rows->rowsByMark[static_cast<std::size_t>(RowMark::Same)] = 3;
  text.rows->rowsByMark[static_cast<std::size_t>(RowMark::Modified)] = 1;
  text.rows->rowsByMark[static_cast<std::size_t>(RowMark::OnlyB)] = 2;
  FolderEntry& raw = entries[1];
  // The name holds a byte that is not UTF-8 and a control character. JSON shows a replacement
  // character and adds path_bytes, while the text and HTML forms escape both bytes.
  raw.path = "\xff\x01.bin";
  raw.status = EntryStatus::Different;
  raw.binary = true;
  raw.a = {EntryKind::File, 3, kStamp, {}, false};
  // Both sides have the same facts, but binary is set, and that keeps the HTML form from linking
  // this pair to a pair report.
  raw.b = raw.a;
  FolderEntry& only = entries[2];
  only.path = "<b>&old";
  only.status = EntryStatus::OnlyA;
  only.a.kind = EntryKind::Folder;
  // The folder's file count, which the text form writes after the name and a trailing slash.
  only.files = 7;
  FolderEntry& failed = entries[3];
  failed.path = "locked.txt";
  failed.status = EntryStatus::Error;
  failed.a = {EntryKind::File, 1, kStamp, {}, false};
  failed.b = failed.a;
  // With these fields the JSON test expects the error as "B: " followed by the system's English
  // reason for kDenied.
  failed.error = EntryError{1, kDenied, false};
  FolderEntry& pipe = entries[4];
  pipe.path = "pipe";
  pipe.status = EntryStatus::Skipped;
  pipe.a.kind = EntryKind::Other;
  pipe.b.kind = EntryKind::Other;
  return entries;
}

// Runs one report of the given form over Entries and returns its bytes. Begin gets the two folder
// names, the settings and pairReports, and End gets a summary built from every entry's status.
// pairReports is the prefix that the HTML form puts in front of its links to per-pair reports.
std::string Written(ReportFormat format, const Settings& settings,
                    std::optional<std::string> pairReports = std::nullopt) {
  return WrittenBy([&](BufferedOutput& out) {
    const auto report = MakeFolderReport(format, out);
    const std::string a = "/data/旧", b = "/data/新";
    report->Begin({a, b, settings, false, pairReports});
    FolderSummary summary;
    for (const FolderEntry& entry : Entries()) {
      report->Entry(entry);
      // From Entries the summary comes to two different, one only-A, one error and one skipped,
      // which is what the JSON test expects.
      summary.Count(entry.status);
    }
    report->End(summary);
  });
}

TEST(FolderReport, JsonEntries) {
  // The zone makes modified times appear at +09:00; kStamp and kStamp + 60 become the 09:00:00 and
  // 09:01:00 times expected below.
  const ScopedTimeZone zone("JST-9");
  const std::string json = Written(ReportFormat::Json, DefaultSettings("/nowhere"));
  EXPECT_NE(json.find("\"format\": \"pairlet-folder-report\",\n  \"version\": 1,"),
            std::string::npos);
  EXPECT_NE(json.find("\"a\": {\"path\": \"/data/旧\"}"), std::string::npos);
  for (const std::string& expected : std::vector<std::string>{
           "{\"path\": \"sub/日本語.txt\", \"kind_a\": \"file\", \"kind_b\": \"file\", "
           "\"status\": \"different\", \"files\": null, \"binary\": false, \"size_a\": 10, "
           "\"size_b\": 12, \"modified_a\": \"2025-12-14T09:00:00+09:00\", \"modified_b\": "
           "\"2025-12-14T09:01:00+09:00\", \"encoding_a\": \"UTF-8\", \"encoding_b\": \"ASCII\", "
           "\"rows\": {\"same\": 3, \"changed\": 1, \"only_a\": 0, \"only_b\": 2}, \"error\": null}",
           // The bytes of a name that is not UTF-8, beside what can be shown of it.
           "{\"path\": \"\xef\xbf\xbd\\u0001.bin\", \"path_bytes\": \"/wEuYmlu\", ",
           "\"binary\": true,",
           "{\"path\": \"<b>&old\", \"kind_a\": \"folder\", \"kind_b\": null, \"status\": "
           "\"only_a\", \"files\": 7,",
           "\"error\": \"B: " + SystemReason(kDenied, ReasonLanguage::English) + "\"}",
           "{\"path\": \"pipe\", \"kind_a\": \"other\", \"kind_b\": \"other\", \"status\": "
           "\"skipped\"",
           "\"summary\": {\"same\": 0, \"same_text\": 0, \"different\": 2, \"only_a\": 1, "
           "\"only_b\": 0, \"type_differs\": 0, \"error\": 1, \"skipped\": 1}\n}\n",
       }) {
    // Each piece is searched for on its own rather than the whole document being compared, so
    // other fields and the text between entries may change freely.
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin\n" << json;
  }
}

TEST(FolderReport, TextFollowsOutCodeAndOutEol) {
  const ScopedTimeZone zone("JST-9");
  struct TextCase {
    const char* name;
    int outCode, outEol;
    std::string japanese;  // "日本語" as the report writes it
    std::string lineEnd;
  };
  const TextCase cases[] = {
      {"UTF-8 with LF", 2, 1, "日本語", "\n"},
      {"CP932 with CR LF", 1, 0, "\x93\xfa\x96\x7b\x8c\xea", "\r\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings = DefaultSettings("/nowhere");
    settings.OUT_CODE = static_cast<std::int16_t>(c.outCode);
    settings.OUT_EOL = static_cast<std::int16_t>(c.outEol);
    const std::string text = Written(ReportFormat::Text, settings);
    // The columns are: status, the two sizes, the two local times, the same, changed, only-A and
    // only-B counts, and the path, whose name bytes follow OUT_CODE.
    const std::string row =
        "different              10           12 2025/12/14 9:00:00  2025/12/14 9:01:00        3 "
        "      1       0       2 sub/" +
        c.japanese + ".txt" + c.lineEnd;
    EXPECT_NE(text.find(row), std::string::npos) << text;
    // A name's bytes that are not UTF-8, and its control characters, are escaped.
    EXPECT_NE(text.find(" \\xFF\\x01.bin"), std::string::npos);
    // A folder shows its name with a trailing slash and then its file count.
    EXPECT_NE(text.find("<b>&old/ (7 "), std::string::npos);
    EXPECT_NE(text.find(" error        1" + c.lineEnd), std::string::npos);
    // Only the LF case checks that no CR appears at all, since the CR LF case must contain them.
    if (c.lineEnd == "\n") {
      EXPECT_EQ(text.find('\r'), std::string::npos);
    }
  }
}

TEST(FolderReport, HtmlNamesAreNeverMarkup) {
  const std::string html = Written(ReportFormat::Html, DefaultSettings("/nowhere"));
  EXPECT_NE(html.find("&lt;b&gt;&amp;old/"), std::string::npos);
  EXPECT_EQ(html.find("<b>&old"), std::string::npos);
  EXPECT_NE(html.find("\\xFF\\x01.bin"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"only_a\">"), std::string::npos);
  EXPECT_NE(html.find("</html>\n"), std::string::npos);
  // Without pairReports nothing is linked.
  EXPECT_EQ(html.find("<a href"), std::string::npos);
  // With pair reports, each text pair that differs links to its own.
  const std::string linked =
      Written(ReportFormat::Html, DefaultSettings("/nowhere"), "pairs & \"more\"");
  // The prefix is percent-encoded as part of a URL and then escaped for the attribute: spaces and
  // quotes become %20 and %22, and & becomes &amp;.
  EXPECT_NE(linked.find("<a href=\"pairs%20&amp;%20%22more%22/pair-00001.html\">sub/日本語.txt</a>"),
            std::string::npos)
      << linked;
  EXPECT_EQ(linked.find("pair-00002"), std::string::npos);  // the binary pair has none
}

}  // namespace
