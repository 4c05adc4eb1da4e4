/*
 * Builds and runs the report save dialog and turns the user's answer into a SaveRequest. The
 * kFormats table ties each report format to its filter text and file suffix, and every lookup by
 * format, filter or name goes through it. AskWhereToSave seeds the dialog from the remembered
 * SaveDialogChoices and adds a changes-only row below the standard parts. When a save is accepted,
 * it writes the folder, format and changes-only settings back into choices for the next call.
 */
#include "ui/viewer/save/save_report_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <array>

namespace {

struct FormatEntry {
  ReportFormat format;
  const char* filter;  // the dialog's file type
  const char* suffix;
};

constexpr std::array<FormatEntry, 3> kFormats = {{
    {ReportFormat::Text, "テキスト - 結果ファイルと同じ形式 (*.txt)", "txt"},
    {ReportFormat::Html, "HTML - ブラウザで見る表 (*.html *.htm)", "html"},
    {ReportFormat::Json, "JSON - プログラムで読むデータ (*.json)", "json"},
}};

constexpr int kMaxContext = 99999;

const FormatEntry& EntryOf(ReportFormat format) {
  for (const FormatEntry& entry : kFormats)
    if (entry.format == format) return entry;
  // A format missing from the table falls back to the first entry, the text format.
  return kFormats[0];
}

const FormatEntry& EntryOfFilter(const QString& filter) {
  for (const FormatEntry& entry : kFormats)
    if (filter == QString(entry.filter)) return entry;
  // A filter matching none of the table's strings also falls back to the text entry.
  return kFormats[0];
}

// The format of a file name's extension, if it is one of theirs.
const FormatEntry* EntryOfName(const QString& path) {
  const std::optional<ReportFormat> format = ReportFormatOfName(path);
  return format ? &EntryOf(*format) : nullptr;
}

QString BaseName(const FileRec& file) {
  // Uses the file's name when it has one, else its full path; completeBaseName keeps everything
  // before the last dot, so "a.tar.gz" gives "a.tar".
  return QFileInfo(QString::fromStdString(file.FileName.empty() ? file.FullPath : file.FileName))
      .completeBaseName();
}

// The changes-only choice, in a row of its own below the file types.
struct ChangesOnlyControls {
  QCheckBox* changesOnly;
  QSpinBox* context;
};

ChangesOnlyControls AddChangesOnlyControls(QFileDialog& dialog, const SaveDialogChoices& choices) {
  auto* row = new QWidget(&dialog);
  row->setObjectName("fra_ChangesOnly");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* changesOnly = new QCheckBox("変更のある行だけを保存する(&C)", row);
  changesOnly->setObjectName("chk_ChangesOnly");
  changesOnly->setToolTip("同じ行を省き、変更のある行とその前後の行だけを保存します");
  auto* label = new QLabel("前後に残す行数(&R):", row);
  auto* context = new QSpinBox(row);
  context->setObjectName("txt_Context");
  context->setRange(0, kMaxContext);
  context->setGroupSeparatorShown(false);
  label->setBuddy(context);
  layout->addWidget(changesOnly);
  layout->addSpacing(16);
  layout->addWidget(label);
  layout->addWidget(context);
  layout->addStretch(1);
  changesOnly->setChecked(choices.changesOnly);
  context->setValue(choices.context);
  // The context controls start enabled only when changes-only is checked, and follow the
  // checkbox's toggles after that.
  context->setEnabled(choices.changesOnly);
  label->setEnabled(choices.changesOnly);
  QObject::connect(changesOnly, &QCheckBox::toggled, context, &QWidget::setEnabled);
  QObject::connect(changesOnly, &QCheckBox::toggled, label, &QWidget::setEnabled);
  // The dialog Qt draws itself lays out its parts in a grid: the row goes
  // below them, across the whole width.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(row, grid->rowCount(), 0, 1, grid->columnCount());
  else if (dialog.layout() != nullptr)
    dialog.layout()->addWidget(row);
  return {changesOnly, context};
}

}  // namespace

QString SuggestedReportName(const FileRec& a, const FileRec& b, ReportFormat format) {
  return QString("%1_vs_%2.%3").arg(BaseName(a), BaseName(b), EntryOf(format).suffix);
}

std::optional<SaveRequest> AskWhereToSave(QWidget* parent, const FileRec& a, const FileRec& b,
                                          SaveDialogChoices& choices,
                                          const SaveDialogAnswer& answer) {
  QFileDialog dialog(parent, "名前を付けて保存");
  dialog.setObjectName("cmo_SaveDialog");
  // Qt's own dialog is required so that dialog.layout() exists for the changes-only row to be
  // added to.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const FormatEntry& entry : kFormats) filters << entry.filter;
  dialog.setNameFilters(filters);
  const FormatEntry& first = EntryOf(choices.format);
  dialog.selectNameFilter(first.filter);
  dialog.setDefaultSuffix(first.suffix);
  QString folder = choices.folder;
  if (folder.isEmpty()) folder = QString::fromStdString(a.DirPath);
  // A remembered or derived folder that no longer exists falls back to the home folder.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  dialog.setDirectory(folder);
  // The suggested name takes the remembered format's suffix: files a.txt and b.csv with HTML give
  // a_vs_b.html.
  dialog.selectFile(SuggestedReportName(a, b, choices.format));
  const ChangesOnlyControls controls = AddChangesOnlyControls(dialog, choices);

  // Another file type: the dialog gives the name its extension in place of
  // the old one, and a name typed without one gets the type's.
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog,
      [&dialog](const QString& filter) { dialog.setDefaultSuffix(EntryOfFilter(filter).suffix); });

  // When answer is set, it is called in place of exec(), and its return value decides acceptance.
  const bool accepted = answer ? answer(dialog) : dialog.exec() == QDialog::Accepted;
  if (!accepted) return std::nullopt;
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().value(0));
  // An empty selection or a folder path returns nothing, as if cancelled, and choices is left
  // unchanged.
  if (path.isEmpty() || QFileInfo(path).isDir()) return std::nullopt;

  SaveRequest request;
  request.path = path;
  // A name typed with a format's extension ("report.json") gets that format,
  // whatever the file type says; any other name, the file type's.
  const FormatEntry* named = EntryOfName(path);
  request.choice.format = (named ? *named : EntryOfFilter(dialog.selectedNameFilter())).format;
  // The context is set only when changes-only is checked; otherwise the request keeps its default
  // choice.
  if (controls.changesOnly->isChecked())
    request.choice.context = static_cast<std::uint32_t>(controls.context->value());

  // Only an accepted save updates choices, including the spin box value even with changes-only
  // off.
  choices.folder = QFileInfo(path).absolutePath();
  choices.format = request.choice.format;
  choices.changesOnly = controls.changesOnly->isChecked();
  choices.context = controls.context->value();
  return request;
}

std::optional<ReportFormat> ReportFormatOfName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // "htm" has no table entry, so it is mapped to HTML before the lookup; toLower makes the match
  // case-insensitive, so REPORT.JSON gives JSON.
  if (suffix == "htm") return ReportFormat::Html;
  for (const FormatEntry& entry : kFormats)
    if (suffix == QString(entry.suffix)) return entry.format;
  return std::nullopt;
}
