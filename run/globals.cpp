#include "run/globals.h"

FileRec FileA;
FileRec FileB;
ResultList Results;
Settings CompareSettings;
std::array<std::string, 5> MarkText;
std::string AppDir;
AppPlaces Places;
std::string HelpFilePath;
bool InfoShownByRun = false;
std::string ChooserPath;
