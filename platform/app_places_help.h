// The paragraph of the programs' --help that says where their files are: the
// rule of app_places.h as this system applies it, in English or Japanese.
#pragma once

enum class HelpOf { WindowProgram, BatchCommand };

// One paragraph, ending in a line break.
const char* PlacesHelp(HelpOf program, bool japanese);
