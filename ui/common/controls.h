// Labels and buttons placed in pixels, as every window builds them.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place);

// A named button that is never a default button: Enter presses a button only
// when it has the focus, and the window does that itself.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place);
