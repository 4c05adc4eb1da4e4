#include "ui/settings_dialog/config_dialog.h"

#include "ui/settings_dialog/config_window.h"

void ShowConfigDialog(QWidget* parent) {
  Frm_Config dialog(parent);
  dialog.exec();
}
