// The path boxes of the main window and their frames: they tell when the box
// gets or leaves the focus, and take a file dropped from the file manager.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>

class QMimeData;

// The paths of the local files in a drag, in the order given (none for a
// drag of text or of remote addresses).
QStringList DroppedFilePaths(const QMimeData* data);

class PathBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit PathBox(QWidget* parent = nullptr);

 signals:
  void focusEntered();
  // Only when the focus moves inside the program's windows: switching to
  // another program, the menu bar, a popup menu or a message box does not
  // count.
  void focusLeft();
  void filesDropped(const QStringList& paths);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// A frame that takes dropped files for the box inside it.
class PathFrame : public QGroupBox {
  Q_OBJECT
 public:
  explicit PathFrame(const QString& caption, QWidget* parent = nullptr);

 signals:
  void filesDropped(const QStringList& paths);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
