/*
 * Builds a Frm_Config on the caller's settings and runs it modally until one of its buttons or the
 * close box ends it.
 */
#include "ui/settings_dialog/config_dialog.h"

#include "ui/settings_dialog/config_window.h"

void ShowConfigDialog(QWidget* parent, Settings& settings, const AppPlaces& places,
                      const std::string& appDir) {
  Frm_Config dialog(settings, places, appDir, parent);
  dialog.exec();
}
