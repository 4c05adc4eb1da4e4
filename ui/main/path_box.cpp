/*
 * Turns drags of local files onto the main window's path boxes and their frames into a list of
 * paths, and reports when a box gains or loses the focus. DroppedFilePaths is the one test every
 * drag handler uses: a PathBox or PathFrame accepts a drag only when it finds at least one local
 * file, then emits filesDropped with the whole list. A box hands any other drag, such as plain
 * text, to QLineEdit.
 */
#include "ui/main/path_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFocusEvent>
#include <QMimeData>
#include <QUrl>

QStringList DroppedFilePaths(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  // Remote URLs are skipped, so a drag of two local files and one remote address yields two paths;
  // separators become the platform's native ones.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << QDir::toNativeSeparators(url.toLocalFile());
  return paths;
}

PathBox::PathBox(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(true); }

void PathBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit focusEntered();
}

void PathBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Losing the focus to another program, a popup or the menu bar emits nothing, so only moves
  // inside the program's windows count as leaving the box.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
      reason != Qt::MenuBarFocusReason)
    emit focusLeft();
}

void PathBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFilePaths(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    QLineEdit::dragEnterEvent(event);
}

void PathBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFilePaths(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    QLineEdit::dragMoveEvent(event);
}

void PathBox::dropEvent(QDropEvent* event) {
  // A drop with a local file never reaches QLineEdit's handler, so it does not insert text; what
  // the box shows is left to the receiver of filesDropped.
  const QStringList paths = DroppedFilePaths(event->mimeData());
  if (paths.isEmpty()) {
    QLineEdit::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  emit filesDropped(paths);
}

PathFrame::PathFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
  setAcceptDrops(true);
}

void PathFrame::dragEnterEvent(QDragEnterEvent* event) {
  // The frame has no handler of its own to fall back on: a drag without a local file is just left
  // unaccepted.
  if (!DroppedFilePaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PathFrame::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedFilePaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  emit filesDropped(paths);
}
