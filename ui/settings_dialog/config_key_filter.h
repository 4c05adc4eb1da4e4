// The key filters of the settings dialog's number boxes. Each takes the code
// of a typed character and returns the code to pass on to the box; 0 drops
// the key.
#pragma once

#include <QString>

inline constexpr int kEnterCode = 13;
inline constexpr int kBackspaceCode = 8;

// Digits, "/", Enter and Backspace pass; every other key is dropped. (Enter
// also moves the focus on; the dialog does that, not this filter.)
int FilterNumericKey(int code);

// txt_buf, after FilterNumericKey: a digit is dropped when the box already
// holds two characters or more, selected or not.
int LimitTwoDigitKey(int code, const QString& boxText);

// txt_Blank, after FilterNumericKey: as LimitTwoDigitKey, and a digit is also
// dropped when the text with the digit appended would read above 12.
int LimitTabWidthKey(int code, const QString& boxText);
