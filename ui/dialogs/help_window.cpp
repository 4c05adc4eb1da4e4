/*
 * Shows an HTML help file in a text browser beside tabs for a contents list built from its
 * headings, an index built from named anchors and a text search. OpenHelpFile loads the page and
 * then CollectEntries rebuilds contents_, index_ and their lists from the loaded document, so
 * every entry is a character position in that document. Clicking or activating an item calls GoTo,
 * which places the cursor there and scrolls that block to the top; a search result also selects
 * the searched text. ShowHelpWindow keeps one window across calls through a guarded static
 * pointer.
 */
#include "ui/dialogs/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "ui/common/app_icon.h"

namespace {

// Index terms are marked in the help file as anchors named "idx:" + term.
const QString kIndexPrefix = "idx:";

// The role under which each list item stores its document position for GoTo.
constexpr int kPositionRole = Qt::UserRole;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

// Qt::Window makes this a top-level window even when it is given a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle("Pairlet ヘルプ");
  setWindowIcon(AppIcon());
  resize(900, 620);

  auto* splitter = new QSplitter(this);
  tabs_ = new QTabWidget(splitter);
  tabs_->setObjectName("HelpTabs");

  // Made without a parent; addTab reparents it into the tab widget.
  contentsList_ = new QListWidget;
  contentsList_->setObjectName("HelpContents");
  tabs_->addTab(contentsList_, "目次");

  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(new QLabel("キーワードを入力してください:"));
  indexFilter_ = new QLineEdit;
  indexFilter_->setObjectName("HelpIndexFilter");
  indexLayout->addWidget(indexFilter_);
  indexList_ = new QListWidget;
  indexList_->setObjectName("HelpIndex");
  indexLayout->addWidget(indexList_);
  tabs_->addTab(indexPage, "キーワード");

  auto* searchPage = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(new QLabel("検索する語句を入力してください:"));
  searchBox_ = new QLineEdit;
  searchBox_->setObjectName("HelpSearchBox");
  searchLayout->addWidget(searchBox_);
  auto* searchButton = new QPushButton("検索");
  searchLayout->addWidget(searchButton);
  resultList_ = new QListWidget;
  resultList_->setObjectName("HelpResults");
  searchLayout->addWidget(resultList_);
  tabs_->addTab(searchPage, "検索");

  page_ = new QTextBrowser(splitter);
  page_->setObjectName("HelpPage");
  // A link to something outside the help file opens in the system's handler instead of replacing
  // the page.
  page_->setOpenExternalLinks(true);
  // Index 1 is the page, which takes three times the tab side's share of any resize; setSizes
  // gives the starting split.
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({260, 640});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);

  // A null item is ignored, as currentItem can be null when the index list is empty.
  auto goToItem = [this](QListWidgetItem* item) {
    if (item != nullptr) GoTo(item->data(kPositionRole).toInt());
  };
  connect(contentsList_, &QListWidget::itemClicked, this, goToItem);
  connect(contentsList_, &QListWidget::itemActivated, this, goToItem);
  connect(indexList_, &QListWidget::itemClicked, this, goToItem);
  connect(indexList_, &QListWidget::itemActivated, this, goToItem);
  connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& typed) {
    // Highlights the first term that begins with what was typed.
    for (int i = 0; i < indexList_->count(); ++i) {
      // The filter only moves the highlight and never hides items. An empty text matches the first
      // term.
      if (indexList_->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
        indexList_->setCurrentRow(i);
        return;
      }
    }
  });
  // Enter opens whichever term is current: the one the filter highlighted or the one clicked last.
  connect(indexFilter_, &QLineEdit::returnPressed, this,
          [this, goToItem] { goToItem(indexList_->currentItem()); });
  auto runSearch = [this] { Search(searchBox_->text()); };
  connect(searchBox_, &QLineEdit::returnPressed, this, runSearch);
  connect(searchButton, &QPushButton::clicked, this, runSearch);
  auto goToResult = [this](QListWidgetItem* item) {
    if (item != nullptr)
      GoTo(item->data(kPositionRole).toInt(), static_cast<int>(searchedText_.size()));
  };
  connect(resultList_, &QListWidget::itemClicked, this, goToResult);
  connect(resultList_, &QListWidget::itemActivated, this, goToResult);
}

bool HelpWindow::OpenHelpFile(const QString& path) {
  QFile file(path);
  const bool read = file.open(QIODevice::ReadOnly);
  if (read) {
    // The search path is the file's own folder, so relative image and link references in the HTML
    // resolve beside it.
    page_->setSearchPaths({QFileInfo(path).absolutePath()});
    // The file's bytes are decoded as UTF-8.
    page_->setHtml(QString::fromUtf8(file.readAll()));
  } else {
    // The message replaces the page, with the path and the error escaped so they show as plain
    // text.
    page_->setHtml(QString("<h2>ヘルプを表示できません</h2>"
                           "<p>ヘルプファイル「%1」を開けませんでした（%2）。</p>"
                           "<p>ヘルプファイル Pairlet.html がプログラムと同じフォルダにあるか、"
                           "読み取りできるかを確認してください。</p>")
                       .arg(Escaped(path), Escaped(file.errorString())));
  }
  // Runs after either branch, so no entry keeps a position in a page that is no longer shown.
  CollectEntries();
  return read;
}

void HelpWindow::CollectEntries() {
  // Clearing first makes a repeated load replace the entries rather than add to them.
  contents_.clear();
  contentsLevels_.clear();
  index_.clear();
  const QTextDocument* doc = page_->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    // Only h1 to h3 headings with visible text become contents entries. contentsLevels_ stays
    // parallel to contents_ by index.
    if (level >= 1 && level <= 3 && !block.text().trimmed().isEmpty()) {
      contents_.push_back({block.text().trimmed(), block.position()});
      contentsLevels_.push_back(level);
    }
    // Anchors are read per text fragment. A fragment with several idx: anchors gives one entry for
    // each, and a term marked in two places gives two entries.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      for (const QString& name : fragment.charFormat().anchorNames())
        if (name.startsWith(kIndexPrefix))
          index_.push_back({name.mid(kIndexPrefix.size()), fragment.position()});
    }
  }
  // Stable, so equal terms keep their document order; locale-aware, so mixed and Japanese terms
  // follow the user's locale.
  std::stable_sort(index_.begin(), index_.end(), [](const Entry& a, const Entry& b) {
    return a.text.localeAwareCompare(b.text) < 0;
  });

  contentsList_->clear();
  for (std::size_t i = 0; i < contents_.size(); ++i) {
    // Three spaces for each level below 1: h1 is flush, h2 is indented three spaces and h3 six.
    auto* item = new QListWidgetItem(QString((contentsLevels_[i] - 1) * 3, ' ') + contents_[i].text,
                                     contentsList_);
    item->setData(kPositionRole, contents_[i].position);
  }
  FillList(indexList_, index_);
  // Old results would point into the previous document, so they are dropped.
  resultList_->clear();
}

void HelpWindow::FillList(QListWidget* list, const std::vector<Entry>& entries) {
  list->clear();
  for (const Entry& entry : entries) {
    auto* item = new QListWidgetItem(entry.text, list);
    item->setData(kPositionRole, entry.position);
  }
}

// contents_ is in document order, so the last heading at or before position names the section
// holding it. A position before the first heading gets the fallback label.
QString HelpWindow::HeadingAt(int position) const {
  QString heading;
  for (const Entry& entry : contents_) {
    if (entry.position > position) break;
    heading = entry.text;
  }
  return heading.isEmpty() ? QString("(はじめ)") : heading;
}

const std::vector<HelpWindow::Entry>& HelpWindow::Search(const QString& text) {
  results_.clear();
  // Trimmed so a stray space neither misses matches nor searches for blanks. The trimmed length is
  // what goToResult selects.
  searchedText_ = text.trimmed();
  if (!searchedText_.isEmpty()) {
    // Without flags, find matches regardless of case; each following find starts from the previous
    // match's cursor.
    QTextCursor found = page_->document()->find(searchedText_);
    QString lastHeading;
    while (!found.isNull()) {
      const QString heading = HeadingAt(found.selectionStart());
      // One entry per section, at the first match in it.
      if (results_.empty() || heading != lastHeading)
        results_.push_back({heading, found.selectionStart()});
      lastHeading = heading;
      found = page_->document()->find(searchedText_, found);
    }
  }
  FillList(resultList_, results_);
  // The notice is added only after a non-empty search that found nothing; an emptied box just
  // leaves the list empty.
  if (results_.empty() && !searchedText_.isEmpty())
    new QListWidgetItem("該当する項目はありません。", resultList_);
  return results_;
}

void HelpWindow::GoTo(int position, int length) {
  QTextCursor cursor(page_->document());
  cursor.setPosition(position);
  // With a length of 0 only the cursor moves; otherwise the anchor stays at position so that the
  // range is selected.
  if (length > 0) cursor.setPosition(position + length, QTextCursor::KeepAnchor);
  page_->setTextCursor(cursor);
  // The place goes to the top of the page, not merely into view.
  const QTextBlock block = page_->document()->findBlock(position);
  const QRectF rect = page_->document()->documentLayout()->blockBoundingRect(block);
  // The block's top in document coordinates is used directly as the scroll value. A value past the
  // maximum is clamped by the scroll bar.
  page_->verticalScrollBar()->setValue(static_cast<int>(rect.top()));
}

void ShowHelpWindow(const QString& path, QWidget* owner) {
  // QPointer becomes null once WA_DeleteOnClose deletes the closed window, so the next call builds
  // a new one.
  static QPointer<HelpWindow> window;
  if (!window) {
    window = new HelpWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the help window never ends the program, even when it is the last window shown.
    window->setAttribute(Qt::WA_QuitOnClose, false);
  }
  // Reloaded on every call, which also rebuilds the lists and clears the search results.
  window->OpenHelpFile(path);
  // The help window belongs to the window that asks, so that a modal asker
  // (the settings dialog) leaves it usable; it outlives that window all the
  // same, as it is not its child.
  window->winId();
  // owner->window() finds the asker's top-level window. With no owner the transient parent is
  // cleared, so a window kept from an earlier asker is released from it.
  QWidget* asker = owner != nullptr ? owner->window() : nullptr;
  window->windowHandle()->setTransientParent(asker != nullptr ? asker->windowHandle() : nullptr);
  window->show();
  window->raise();
  window->activateWindow();
}
