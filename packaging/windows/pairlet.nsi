; Pairlet's installer for Windows: installs for the user who runs it, without
; administrator rights, into %LOCALAPPDATA%\Programs\Pairlet, with a Start
; menu entry and an uninstaller that Apps & features lists. /S installs (and
; the uninstaller uninstalls) without asking.
;
; Made by the target pairlet-windows-installer (cmake/windows-package.cmake),
; which passes:
;   PAIRLET_VERSION  the program's version, three numbers
;   PAIRLET_FILES    the staged files' install and uninstall lines (files.nsh)
;   PAIRLET_OUTFILE  the installer to write
;   PAIRLET_ICON     the program's icon, when the build has made one

; A 64-bit installer for a 64-bit program: it runs wherever the program can,
; and Wine runs it without its 32-bit half.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "${PAIRLET_FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pairlet"
; The file whose presence beside pairlet.exe makes it keep its settings and
; results in the user's folders rather than beside itself.
!define INSTALLED_MARKER "Pairlet.installed"

Name "Pairlet ${PAIRLET_VERSION}"
OutFile "${PAIRLET_OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pairlet"
; Installing again offers the folder of the installed copy.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetOverwrite on

!ifdef PAIRLET_ICON
  !define MUI_ICON "${PAIRLET_ICON}"
  !define MUI_UNICON "${PAIRLET_ICON}"
!endif
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pairlet.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used when the system's is neither.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${PAIRLET_VERSION}.0"
VIFileVersion "${PAIRLET_VERSION}.0"
!macro VERSION_KEYS LANGUAGE DESCRIPTION
  VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "Pairlet"
  VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "Pairlet Team"
  VIAddVersionKey /LANG=${LANGUAGE} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${PAIRLET_VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${PAIRLET_VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "Pairlet Team"
!macroend
!insertmacro VERSION_KEYS ${LANG_JAPANESE} "Pairlet セットアップ"
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "Pairlet Setup"

Section
  !insertmacro PairletInstallFiles
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\${INSTALLED_MARKER}" w
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of the Start menu entry is the install folder, which
  ; the program does not depend on.
  CreateShortcut "$SMPROGRAMS\Pairlet.lnk" "$INSTDIR\pairlet.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pairlet"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${PAIRLET_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pairlet Team"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pairlet.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${PAIRLET_INSTALLED_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the section above put there, by name: the user's settings
; (%APPDATA%\Pairlet) and results (%LOCALAPPDATA%\Pairlet) stay, and so does
; any file of the user's in the install folder, with the folders that hold it.
Section "Uninstall"
  !insertmacro PairletUninstallFiles
  Delete "$INSTDIR\${INSTALLED_MARKER}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Pairlet.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
