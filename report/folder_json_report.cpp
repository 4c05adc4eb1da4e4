/*
 * Writes the folder report as JSON through a BufferedOutput, draining after each call. Begin opens
 * the top object with the folders, the settings and the quick flag, then opens the entries array.
 * Entry appends one object per entry on its own line. End closes the array and adds the counts per
 * status. anyEntry_ carries between calls whether a comma must precede the next entry and how the
 * array closes.
 */
#include "report/folder_json_report.h"

#include "report/append_number.h"
#include "report/folder_entry_text.h"
#include "report/json_text.h"

namespace {

void AppendOptionalNumber(std::string& out, const std::optional<std::uint64_t>& n) {
  if (n)
    AppendDecimal(out, *n);
  else
    out += "null";
}

// `, "name_a": …, "name_b": …` with each side's value, or null.
template <typename Append>
void AppendSides(std::string& out, std::string_view name, const FolderEntry& entry,
                 Append append) {
  // Writes the two sides' fields one after the other: for the name "size" this gives , "size_a":
  // 10, "size_b": null.
  for (const auto& [side, letter] : {std::pair{&entry.a, "_a"}, std::pair{&entry.b, "_b"}}) {
    out += ", \"";
    out += name;
    out += letter;
    out += "\": ";
    append(*side);
  }
}

void AppendQuotedOrNull(std::string& out, const std::optional<std::string>& text) {
  if (text)
    AppendJsonString(out, *text, TextForm::Utf8);
  else
    out += "null";
}

}  // namespace

void FolderJsonReport::Begin(const FolderReportStart& start) {
  anyEntry_ = false;
  std::string& out = out_.buffer();
  out += "{\n  \"format\": \"pairlet-folder-report\",\n  \"version\": 1,\n  \"folders\": {\n";
  out += "    \"a\": {";
  AppendTextField(out, "path", "path_bytes", start.folderA, TextForm::Utf8);
  out += "},\n    \"b\": {";
  AppendTextField(out, "path", "path_bytes", start.folderB, TextForm::Utf8);
  out += "}\n  },\n  \"settings\": ";
  AppendJsonSettings(out, start.settings);
  out += ",\n  \"quick\": ";
  out += start.quick ? "true" : "false";
  out += ",\n  \"entries\": [";
  out_.Drain();
}

void FolderJsonReport::Entry(const FolderEntry& entry) {
  std::string& out = out_.buffer();
  // A comma goes before every entry but the first, so no trailing comma comes before the closing
  // bracket.
  out += anyEntry_ ? ",\n    {" : "\n    {";
  anyEntry_ = true;
  AppendTextField(out, "path", "path_bytes", entry.path, TextForm::Utf8);
  AppendSides(out, "kind", entry, [&out](const EntrySide& side) {
    if (side.kind) {
      out += '"';
      out += KindWord(*side.kind);
      out += '"';
    } else {
      out += "null";
    }
  });
  out += ", \"status\": \"";
  out += StatusWord(entry.status);
  out += "\", \"files\": ";
  AppendOptionalNumber(out, entry.files);
  out += ", \"binary\": ";
  out += entry.binary ? "true" : "false";
  AppendSides(out, "size", entry,
              [&out](const EntrySide& side) { AppendOptionalNumber(out, side.size); });
  AppendSides(out, "modified", entry,
              [&out](const EntrySide& side) { AppendQuotedOrNull(out, SideIsoStamp(side)); });
  AppendSides(out, "encoding", entry, [&out](const EntrySide& side) {
    // An empty encoding name, meaning the side was not read as text, becomes null instead of an
    // empty string.
    const std::string_view name = SideEncodingName(side);
    AppendQuotedOrNull(out, name.empty() ? std::nullopt : std::optional<std::string>(name));
  });
  out += ", \"rows\": ";
  // A missing rows value gives null instead of four zeros, so counts that were never taken stay
  // distinct from zero counts.
  if (entry.rows) {
    out += "{\"same\": ";
    AppendDecimal(out, entry.rows->Rows(RowMark::Same));
    out += ", \"changed\": ";
    AppendDecimal(out, entry.rows->Rows(RowMark::Modified));
    out += ", \"only_a\": ";
    AppendDecimal(out, entry.rows->Rows(RowMark::OnlyA));
    out += ", \"only_b\": ";
    AppendDecimal(out, entry.rows->Rows(RowMark::OnlyB));
    out += "}";
  } else {
    out += "null";
  }
  out += ", \"error\": ";
  // Errors are written in English here, while the HTML page writes them in Japanese.
  AppendQuotedOrNull(out, entry.error ? std::optional<std::string>(EntryErrorText(
                                            *entry.error, ReasonLanguage::English))
                                      : std::nullopt);
  out += "}";
  out_.Drain();
}

void FolderJsonReport::End(const FolderSummary& summary) {
  std::string& out = out_.buffer();
  // With no entries the array closes as []; otherwise the bracket goes on a line of its own.
  out += anyEntry_ ? "\n  ],\n" : "],\n";
  out += "  \"summary\": {";
  for (std::size_t s = 0; s < kEntryStatusCount; ++s) {
    // Writes every status as a key, in enum order, with a comma between each pair.
    if (s != 0) out += ", ";
    out += '"';
    out += StatusWord(static_cast<EntryStatus>(s));
    out += "\": ";
    AppendDecimal(out, summary.entries[s]);
  }
  out += "}\n}\n";
  out_.Drain();
}
