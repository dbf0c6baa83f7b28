; The per-user installer: no administrator rights, the program under
; %LOCALAPPDATA%\Programs, a Start-menu entry, and an uninstaller that Windows
; lists in its installed apps. scripts/package windows passes VERSION, STAGE
; (the folder of the zip's files) and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vibrated-pendulum"
!define TITLE "Chaos and catastrophe for a vibrated pendulum"

Name "${TITLE}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\vibrated-pendulum"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Started from the menu, the program's current folder is the user's
  ; Pictures folder: screenshots and recordings go there, never into the
  ; program's own folder, which the uninstaller removes.
  SetOutPath "$PICTURES"
  CreateShortcut "$SMPROGRAMS\Vibrated pendulum.lnk" "$INSTDIR\vibrated-pendulum-window.exe" "" \
                 "$INSTDIR\vibrated-pendulum-window.exe" 0 SW_SHOWNORMAL "" "${TITLE}"
  WriteRegStr HKCU "${KEY}" "DisplayName" "Vibrated pendulum"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "Publisher" "The vibrated-pendulum developers"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\vibrated-pendulum-window.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: anything else in the folder stays, and
; so does the folder then.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Vibrated pendulum.lnk"
  Delete "$INSTDIR\vibrated-pendulum.exe"
  Delete "$INSTDIR\vibrated-pendulum-window.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
