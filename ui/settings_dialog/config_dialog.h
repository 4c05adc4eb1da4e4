// The settings dialog Frm_Config.
#pragma once

#include <string>

#include "platform/app_places.h"
#include "settings/compare_settings.h"

class QWidget;

// Shows the settings dialog modally on settings and returns when it closes,
// by whichever of its buttons; OK and Apply change settings and save them.
void ShowConfigDialog(QWidget* parent, Settings& settings, const AppPlaces& places,
                      const std::string& appDir);
