/*
 * Opens the settings dialog modally over parent and returns once the user closes it.
 */
#include "ui/config_dialog.h"

#include "ui/config_window.h"

void ShowConfigDialog(QWidget* parent, Settings& settings, const AppPlaces& places,
                      const std::string& appDir) {
  Frm_Config dialog(settings, places, appDir, parent);
  dialog.exec();
}
