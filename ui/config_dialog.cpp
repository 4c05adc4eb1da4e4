#include "ui/config_dialog.h"

#include "ui/config_window.h"

void ShowConfigDialog(QWidget* parent) {
  Frm_Config dialog(parent);
  dialog.exec();
}
