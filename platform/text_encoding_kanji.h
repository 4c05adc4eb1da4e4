// Lists of kanji as UTF-8, by how common they are in everyday text.
#pragma once

extern const char* const kFirstGradesKanji;
extern const char* const kLaterGradesKanji;
extern const char* const kOtherEverydayKanji;
