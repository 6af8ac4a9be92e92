; The Windows installer of rg7316: for the current user (default) or for all users (/AllUsers,
; as an administrator), with a Start-menu entry for the informants' launcher. Silent with /S.
; The uninstaller removes the program's own files only: the user's data (%LOCALAPPDATA%\rg7316),
; its host databases and its presentations are never touched.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DSTAGE=<staged installation> -DOUTFILE=<setup.exe> rg7316.nsi
; The staged installation holds bin\ (programs, DLLs, plugins) and share\rg7316\ (delivered files
; and rg7316.ini, which tells the program that it is installed).

; A 64-bit installer for a 64-bit program (it also runs where no 32-bit layer is installed).
Target amd64-unicode
SetCompressor /SOLID lzma

!define NOMBRE "Declaración R.G. 7316"
!define CLAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\rg7316"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "rg7316"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!include MultiUser.nsh
!include MUI2.nsh

Name "${NOMBRE}"
OutFile "${OUTFILE}"
BrandingText "rg7316 ${VERSION}"

!define MUI_ICON "${STAGE}\rg7316.ico"
!define MUI_UNICON "${STAGE}\rg7316.ico"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductName" "${NOMBRE}"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileDescription" "Instalador de ${NOMBRE}"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "LegalCopyright" "2026 Los desarrolladores de rg7316"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Programa" SecPrograma
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\bin"
  File /r "${STAGE}\share"
  File "${STAGE}\rg7316.ico"
  WriteUninstaller "$INSTDIR\desinstalar.exe"

  CreateShortcut "$SMPROGRAMS\${NOMBRE}.lnk" "$INSTDIR\bin\rg7316-inicio.exe" "" "$INSTDIR\rg7316.ico"

  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "DisplayName" "${NOMBRE}"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\rg7316.ico"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${CLAVE_DESINSTALAR}" "NoModify" 1
  WriteRegDWORD SHCTX "${CLAVE_DESINSTALAR}" "NoRepair" 1
SectionEnd

; Only what the installer laid down goes; RMDir without /r keeps a folder someone put files in.
Section "Uninstall"
  Delete "$SMPROGRAMS\${NOMBRE}.lnk"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share\rg7316"
  RMDir "$INSTDIR\share"
  Delete "$INSTDIR\rg7316.ico"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${CLAVE_DESINSTALAR}"
SectionEnd
