// The save dialog of the viewer: where to save the report, in which format
// (the dialog's file types, or the extension of the name typed), and whether only the changes are saved, with how
// many rows around each (a check box and a number below the file types).
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "ui/viewer/save/save_report.h"

class QFileDialog;
class QWidget;

// What the dialog offers first: the user's last choices in this session.
struct SaveDialogChoices {
  QString folder;  // empty: the folder of the first file
  ReportFormat format = ReportFormat::Text;
  bool changesOnly = false;
  int context = 3;  // rows of context kept around each change
};

struct SaveRequest {
  QString path;  // with the system's separators
  ReportChoice choice;
};

// Tests answer the save dialog in place of the user: the function gets the
// set-up dialog, may change it as a user would, and returns true for Save and
// false for Cancel.
using SaveDialogAnswer = std::function<bool(QFileDialog& dialog)>;

// Asks where and how to save the report of the files a and b; nothing when
// the user cancels. On a choice, choices remembers it for the next time.
// answer, when set, stands in for the user.
std::optional<SaveRequest> AskWhereToSave(QWidget* parent, const FileRec& a, const FileRec& b,
                                          SaveDialogChoices& choices,
                                          const SaveDialogAnswer& answer = {});

// The name offered for the report: the two files' names without their
// extensions, then the format's extension ("old_vs_new.html").
QString SuggestedReportName(const FileRec& a, const FileRec& b, ReportFormat format);

// The report form that a file name's extension names (.txt, .html or .htm,
// .json, in any letter case); nothing for any other name.
std::optional<ReportFormat> ReportFormatOfName(const QString& path);

