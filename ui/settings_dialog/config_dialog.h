// The settings dialog Frm_Config.
#pragma once

class QWidget;

// Shows the settings dialog modally and returns when it closes, by whichever
// of its buttons.
void ShowConfigDialog(QWidget* parent);
