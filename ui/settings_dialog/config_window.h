// Frm_Config, the settings dialog: six pages of settings behind a tab strip
// and five buttons. Each showing is built afresh from the settings it is
// handed, which it changes in place and saves.
#pragma once

#include <QDialog>
#include <string>

#include "platform/app_places.h"
#include "settings/compare_settings.h"

#include "ui/dialogs/dir_chooser.h"
#include "ui/settings_dialog/config_controls.h"
#include "ui/settings_dialog/config_editor_chooser.h"

class QKeyEvent;
class QLineEdit;

class Frm_Config : public QDialog {
  Q_OBJECT

 public:
  // Builds the window, places it at the top-left corner of the screen, shows
  // the first page and fills every control from settings. places tell where
  // the settings file and the help are; appDir is where the editor's file
  // dialog starts.
  Frm_Config(Settings& settings, const AppPlaces& places, const std::string& appDir,
             QWidget* parent = nullptr);

  const ConfigControls& controls() const { return c_; }

  // Copies CompareSettings into the controls and sets which dependent
  // controls are enabled.
  void ShowSettingsInDialog();
  // Copies the controls into CompareSettings and saves the settings file.
  void ApplySettings();

  // Tests answer the folder and editor choosers in place of the user; an
  // empty function restores the real dialog.
  void SetDirChooserForTests(DirChooser chooser) { dirChooser_ = std::move(chooser); }
  void SetEditorChooserForTests(EditorChooser chooser) { editorChooser_ = std::move(chooser); }

 protected:
  // Installed on the application, so that the dialog sees a key before the
  // focused control does: Ctrl+Tab, Enter on a button, the number boxes' key
  // filters (input-method text included), and selecting a box's text when
  // it gets the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void ConnectHandlers();
  void ShowSelectedPage(int tabIndex);
  bool FilterNumberBoxKey(QLineEdit* box, QKeyEvent* event);
  // The number box that widget is, or nullptr.
  QLineEdit* NumberBox(QWidget* widget) const;
  // Sends each character of text to box as a typed key.
  void RetypeCommittedText(QLineEdit* box, const QString& text);

  void HandleBtnClick(int index);
  void HandleDirClick(int index);
  void HandleOutStyleClick(int index);
  void HandleChkLineClick(bool ticked);
  void HandleStartClick(bool ticked);
  void HandleEndClick(bool ticked);
  void HandleTabClick(bool ticked);
  void HandleTabConvClick(int index);
  void HandleColOptClick(bool ticked);
  void HandleOpnStaClick(bool ticked);

  ConfigControls c_;
  Settings& CompareSettings;  // the owner's settings, changed on OK and Apply
  const AppPlaces Places;
  const std::string AppDir;
  DirChooser dirChooser_;
  EditorChooser editorChooser_;
};
