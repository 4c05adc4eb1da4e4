// Numbers as the settings dialog's boxes show and read them.
#pragma once

#include <optional>

#include <QString>

// A number as the settings file holds it: the shortest decimal form, without
// a leading blank and without an exponent.
QString NumberText(double value);

// The number at the start of a box's text (blanks before it skipped, an
// optional sign, digits, an optional fraction); nothing when the text does
// not start with a digit, as for "" or "/". A number box can hold "/" since
// its key filter lets "/" through.
std::optional<double> ReadBoxNumber(const QString& text);

// The integer that a box holds, kept within [low, high]; nothing when the box
// holds no number.
std::optional<int> ReadBoxInteger(const QString& text, int low, int high);
