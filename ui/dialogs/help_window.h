// The help window: the help file's page beside a contents list of its
// headings, an index of its terms and a search box.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the help file at path; a file that cannot be read is told on the
  // page. Returns whether the file was read.
  bool OpenHelpFile(const QString& path);

  // One entry of the contents, the index or the search results: its text and
  // the place in the page it leads to.
  struct Entry {
    QString text;
    int position;
  };
  const std::vector<Entry>& Contents() const { return contents_; }
  const std::vector<Entry>& Index() const { return index_; }
  // Fills the result list with the headings of the sections that hold text.
  const std::vector<Entry>& Search(const QString& text);

  QTextBrowser* Page() const { return page_; }

 private:
  void CollectEntries();
  void FillList(QListWidget* list, const std::vector<Entry>& entries);
  void GoTo(int position, int length = 0);
  QString HeadingAt(int position) const;

  QTabWidget* tabs_;
  QListWidget* contentsList_;
  QListWidget* indexList_;
  QLineEdit* indexFilter_;
  QLineEdit* searchBox_;
  QListWidget* resultList_;
  QTextBrowser* page_;
  std::vector<Entry> contents_;
  std::vector<int> contentsLevels_;
  std::vector<Entry> index_;
  std::vector<Entry> results_;
  QString searchedText_;
};

// Shows the help file in the program's one help window, creating it the
// first time. owner is the window that asks for help.
void ShowHelpWindow(const QString& path, QWidget* owner = nullptr);
