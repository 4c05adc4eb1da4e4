/*
 * Lets a path box and its frame take a dropped local file, and tells when the box gains or loses
 * the focus. DroppedFilePath picks one local file from a drag. Both classes accept a drag only
 * when it finds one, and then emit fileDropped with that path; the box passes any other drag to
 * QLineEdit.
 */
#include "ui/path_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QUrl>

QString DroppedFilePath(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

PathBox::PathBox(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(true); }

void PathBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit focusEntered();
}

void PathBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Moving to another program, a popup or the menu bar emits nothing; only moves inside the
  // program's windows count.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
      reason != Qt::MenuBarFocusReason)
    emit focusLeft();
}

void PathBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFilePath(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    QLineEdit::dragEnterEvent(event);
}

void PathBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFilePath(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    QLineEdit::dragMoveEvent(event);
}

void PathBox::dropEvent(QDropEvent* event) {
  // Only a drop with a local file bypasses QLineEdit, so such a drop never inserts text into the
  // box.
  const QString path = DroppedFilePath(event->mimeData());
  if (path.isEmpty()) {
    QLineEdit::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  emit fileDropped(path);
}

PathFrame::PathFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
  setAcceptDrops(true);
}

void PathFrame::dragEnterEvent(QDragEnterEvent* event) {
  // The frame has nothing to fall back on: a drag without a local file is just left unaccepted.
  if (!DroppedFilePath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PathFrame::dropEvent(QDropEvent* event) {
  const QString path = DroppedFilePath(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  emit fileDropped(path);
}
