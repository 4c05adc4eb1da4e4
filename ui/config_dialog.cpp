#include "ui/config_dialog.h"

// Placeholder until the settings dialog lands.
void ShowConfigDialog(QWidget*) {}
