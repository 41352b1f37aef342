#!/usr/bin/env bash
# The Windows packages as a user gets them, under Wine on a virtual display.
#   windows_package_test.sh zip PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER
#       the portable ZIP holds the program with exactly the libraries and
#       plugins it needs, and the program runs from the unpacked folder alone;
#   windows_package_test.sh installer PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER
#       the installer, run silently, installs the program and its Start-menu
#       shortcut; the installed program runs; the uninstaller removes both,
#       and leaves no registry key under the vendor's name.
# Running: the window titled 通风管道阻力计算 appears, 200 x 200 at 1000 m³/h
# is entered and calculated with the keyboard alone, moving by TAB_ORDER (the
# main window's controls from its first tab stop on, separated by commas), the velocity field reads
# 7.01 (through the clipboard, which Wine shares with X), and closing the
# window as its title bar does ends the program with status 0.
set -euo pipefail
mode=$1 prefix=$2 zip=$3 installer=$4 closer=$5 vendor=$6
IFS=, read -r -a tab_order <<<"$7"

title='通风管道阻力计算'
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
work=$(mktemp -d "${TMPDIR:-/tmp}/windows-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Keys through the window system, to whichever window has the focus.
keys() { xdotool key --delay 50 "$@"; }

# The place of a control in the tab order.
stop() {
    local i
    for i in "${!tab_order[@]}"; do
        [ "${tab_order[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    fail "$1 is not in the tab order"
}

# KEY as often as it takes from one control to another in the tab order.
keys_between() {
    local key=$1 count=$(($3 - $2)) presses=()
    [ "$count" -lt 0 ] && count=$((-count))
    for ((; count > 0; count--)); do presses+=("$key"); done
    keys "${presses[@]}"
}

run_program() {
    local exe=$1 pid window= clip status=0
    wine "$exe" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no visible window titled $title from $exe"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.5
    # From the first tab stop (the rectangular shape, 200 x 200) to the flow,
    # on to 计算, then back to the velocity field.
    keys_between Tab "$(stop "${tab_order[0]}")" "$(stop Edit_InG)"
    xdotool type --delay 50 1000
    keys_between Tab "$(stop Edit_InG)" "$(stop Button_H_cal)"
    keys Return
    sleep 0.5
    keys_between shift+Tab "$(stop Button_H_cal)" "$(stop Edit_V)"
    keys ctrl+a ctrl+c
    sleep 0.5
    clip=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$clip" = "                  7.01" ] || fail "the velocity field reads '$clip', not 7.01 right-aligned"
    "$closer" "$window"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running after its window was closed"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}

case "$mode" in
zip)
    (cd "$work" && cmake -E tar xf "$zip")
    expected='DuctCalc.exe
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
styles/qwindowsvistastyle.dll'
    contents=$(cd "$work" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$contents" = "$expected" ] || fail "the ZIP holds:"$'\n'"$contents"
    headers=$(x86_64-w64-mingw32-objdump -p "$work/DuctCalc.exe")
    grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "DuctCalc.exe is not a GUI-subsystem program"
    run_program "$work/DuctCalc.exe"
    echo "PASS: the ZIP holds the program and what it needs; it runs from its folder"
    ;;
installer)
    wine "$installer" /S >/dev/null 2>&1
    wineserver -w
    installed=$(find "$prefix/drive_c" -name DuctCalc.exe -path '*DuctCalc/DuctCalc.exe' | head -n 1)
    [ -n "$installed" ] || fail "nothing installed"
    shortcut=$(find "$prefix/drive_c" -name "$title.lnk" | head -n 1)
    [ -n "$shortcut" ] || fail "no Start-menu shortcut named $title"
    case "$shortcut" in *"Start Menu"*) ;; *) fail "the shortcut is not in the Start menu: $shortcut" ;; esac
    run_program "$installed"
    folder=$(dirname "$installed")
    wine "$folder/Uninstall.exe" /S >/dev/null 2>&1
    wineserver -w
    [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -n 5)"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
    for root in HKLM HKCU; do
        ! wine reg query "$root\\Software\\$vendor" >/dev/null 2>&1 || fail "the uninstaller left $root\\Software\\$vendor"
    done
    echo "PASS: installed into ${folder#"$prefix/"} with its shortcut; it runs; the uninstaller removes both and its registry keys"
    ;;
*)
    echo "usage: package_test.sh zip|installer PREFIX ZIP INSTALLER X11_CLOSE VENDOR" >&2
    exit 2
    ;;
esac
