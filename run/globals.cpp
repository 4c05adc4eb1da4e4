/*
 * Defines the process-wide instances the header declares, each default-initialized.
 */
#include "run/globals.h"

Settings CompareSettings;
std::string AppDir;
AppPlaces Places;
std::string ChooserPath;
