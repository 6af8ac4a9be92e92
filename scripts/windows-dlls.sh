#!/usr/bin/env bash
# Puts beside the Windows executables of a folder exactly the DLLs they load (and those the
# DLLs load in turn), found in the toolchain's bin/ or Debian's mingw-w64 runtime, and the Qt
# plugins the programs need: the platforms (windows for the screen, offscreen for tests without
# one) and the native style. What Windows itself provides is left out.
#
#   scripts/windows-dlls.sh BUILD PREFIX    lays out BUILD/program and BUILD/tests
set -euo pipefail
build=$1
prefix=$2
objdump=x86_64-w64-mingw32-objdump
compiler=x86_64-w64-mingw32-g++-posix
search=("$prefix/bin" "$(dirname "$($compiler -print-file-name=libstdc++-6.dll)")" /usr/x86_64-w64-mingw32/lib)
plugins=(platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll)

# Where a DLL named in an import table is, or nothing for a system DLL.
find_dll() {
  local dir
  for dir in "${search[@]}"; do
    if [ -f "$dir/$1" ]; then echo "$dir/$1"; return; fi
  done
}

# Copies into $1 every DLL that the PE files $2... import, directly or not.
copy_imports() {
  local folder=$1; shift
  local pending=("$@") seen=" " file name path
  while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}; pending=("${pending[@]:1}")
    while read -r name; do
      case "$seen" in *" ${name,,} "*) continue ;; esac
      seen="$seen${name,,} "
      path=$(find_dll "$name")
      [ -n "$path" ] || continue
      cp -u "$path" "$folder/$name"
      pending+=("$path")
    done < <($objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done
}

lay_out() {
  local folder=$1; shift
  [ -d "$folder" ] || return 0
  local executables=("$folder"/*.exe)
  [ -e "${executables[0]}" ] || return 0
  local plugin files=()
  for plugin in "${plugins[@]}"; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp -u "$prefix/plugins/$plugin" "$folder/$plugin"
    files+=("$prefix/plugins/$plugin")
  done
  copy_imports "$folder" "${executables[@]}" "${files[@]}"
}

lay_out "$build/program"
lay_out "$build/tests"
