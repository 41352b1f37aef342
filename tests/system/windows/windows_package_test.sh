#!/usr/bin/env bash
# The Windows packages as a user gets them, under Wine on a virtual display.
#   windows_package_test.sh zip PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER
#       the portable ZIP holds the program with exactly the libraries,
#       plugins and translations it needs and the notices naming every
#       library, all without symbols or build-machine paths, and the
#       program runs from the unpacked folder alone;
#   windows_package_test.sh installer PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER
#       the installer, run silently, installs for all users (as Wine's
#       user is an administrator), the same DuctCalc.exe as the ZIP's, its
#       Start-menu shortcuts and its Add/Remove entry; the installed program
#       runs; the entry's quiet uninstall fails with status 2 while the
#       program runs and leaves everything; run by the user, the uninstaller
#       asks to close the program, and once it is closed and the user
#       retries, removes everything and leaves no registry key under the
#       vendor's name. Then the same for the user alone (/CurrentUser), the
#       quiet uninstall removing everything once the program is closed;
#   windows_package_test.sh pages PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER
#       the installer's pages, clicked through in the locale CTest sets
#       (LC_ALL), printed, and checked: no licence page, and a finish page
#       whose "run" box starts the program;
#   windows_package_test.sh menu PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER
#       an edit's context menu, in the ZIP's folder, is in the language of
#       the locale CTest sets (MENU_TEST, context_menu_test.exe, checks it).
# From the environment: PROBE, installer_probe.exe; BUILD_PATHS, the folders
# of the build machine (separated by ':') that no shipped file may name;
# LOCPATH, where the Unix locales Wine takes its own from are.
# Running: the window titled 通风管道阻力计算 appears, 200 x 200 at 1000 m³/h
# is entered and calculated with the keyboard alone, moving by TAB_ORDER (the
# main window's controls from its first tab stop on, separated by commas), the velocity field reads
# 7.01 (through the clipboard, which Wine shares with X), and closing the
# window as its title bar does ends the program with status 0.
set -euo pipefail
mode=$1 prefix=$2 zip=$3 installer=$4 closer=$5 vendor=$6
IFS=, read -r -a tab_order <<<"$7"

title='通风管道阻力计算'
. "$(dirname "$0")/wine_env.sh" "$prefix"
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

# The program's visible main window, waited for.
program_window() {
    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no visible window titled $title from $1"
    echo "$window"
}

run_program() {
    local exe=$1 pid window clip status=0
    wine "$exe" >/dev/null 2>&1 &
    pid=$!
    window=$(program_window "$exe")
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

probe() { wine "$PROBE" "$@" 2>/dev/null | tr -d '\r'; }

# Every file of an unpacked package, from its folder.
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# The ZIP, unpacked into $work/zip.
unpack_zip() {
    mkdir -p "$work/zip"
    (cd "$work/zip" && cmake -E tar xf "$zip")
}

# The Add/Remove entry's value NAME under ROOT (HKLM or HKCU), or nothing.
entry_value() {
    wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DuctCalc" /v "$2" 2>/dev/null |
        tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# install_and_uninstall ROOT FOLDER MENU MODE [OPTION...]: installs
# silently with the options given; checks the program folder in FOLDER, the
# shortcuts in MENU, and the Add/Remove entry under ROOT for MODE (AllUsers
# or CurrentUser); runs the program; the entry's quiet uninstall fails
# while the program runs and leaves all, then removes all.
install_and_uninstall() {
    local root=$1 where=$2 menu=$3 install_mode=$4
    shift 4
    wine "$installer" /S "$@" >/dev/null 2>&1 || fail "the installer $* ended with status $?"
    wineserver -w
    local installed folder shortcut uninstall_shortcut other
    installed=$(find "$prefix/drive_c" -path "*$where/DuctCalc/DuctCalc.exe" | head -n 1)
    [ -n "$installed" ] || fail "nothing installed in $where"
    folder=$(dirname "$installed")
    cmp -s "$installed" "$work/zip/DuctCalc.exe" || fail "the installed DuctCalc.exe is not the ZIP's"
    [ "$(files_of "$folder" | grep -v '^Uninstall\.exe$')" = "$(files_of "$work/zip")" ] ||
        fail "the installer installed other files than the ZIP holds"
    shortcut=$(find "$prefix/drive_c" -path "*$menu/$title/$title.lnk" | head -n 1)
    uninstall_shortcut=$(find "$prefix/drive_c" -path "*$menu/$title/卸载$title.lnk" | head -n 1)
    [ -n "$shortcut" ] && [ -n "$uninstall_shortcut" ] ||
        fail "no Start-menu shortcuts $title and 卸载$title under $menu"

    local windows_folder kilobytes
    windows_folder=$(winepath -w "$folder" 2>/dev/null | tr -d '\r')
    [ "$(entry_value "$root" DisplayName)" != "" ] || fail "no Add/Remove entry under $root"
    [ "$(entry_value "$root" InstallLocation)" = "$windows_folder" ] || fail "InstallLocation is not $windows_folder"
    [ "$(entry_value "$root" QuietUninstallString)" = "\"$windows_folder\\Uninstall.exe\" /$install_mode /S _?=$windows_folder" ] ||
        fail "QuietUninstallString is '$(entry_value "$root" QuietUninstallString)'"
    kilobytes=$(du -sk --apparent-size "$folder" | cut -f1)
    [ $(($(entry_value "$root" EstimatedSize))) -ge $((kilobytes * 9 / 10)) ] ||
        fail "EstimatedSize $(entry_value "$root" EstimatedSize) KB, the folder $kilobytes KB"
    other=HKLM
    [ "$root" = HKLM ] && other=HKCU
    [ -z "$(entry_value "$other" DisplayName)" ] || fail "an Add/Remove entry under $other too"

    run_program "$installed"

    # Uninstalling while the program runs.
    local pid status=0 window
    wine "$installed" >/dev/null 2>&1 &
    pid=$!
    window=$(program_window "$installed")
    probe uninstall "$root" || status=$?
    [ "$status" -eq 2 ] || fail "the quiet uninstall while the program ran ended with status $status, not 2"
    [ "$(files_of "$folder")" = "$( (files_of "$work/zip"; echo Uninstall.exe) | LC_ALL=C sort)" ] ||
        fail "the uninstall that failed removed files"
    [ -e "$shortcut" ] && [ -n "$(entry_value "$root" UninstallString)" ] ||
        fail "the uninstall that failed removed the shortcut or the Add/Remove entry"
    if [ "$install_mode" = AllUsers ]; then
        # As a user does it: asked to close the program, closes it and retries.
        local caption="$title Uninstall" box
        wine "$folder/Uninstall.exe" "/$install_mode" "_?=$windows_folder" >/dev/null 2>&1 &
        page "&Uninstall" >/dev/null
        probe click "$caption" "&Uninstall"
        box=$(page "Retry")
        grep -qF "$title is running. Close it, then click Retry." <<<"$box" ||
            fail "the uninstaller did not ask to close the program:"$'\n'"$box"
        "$closer" "$window"
        wait "$pid" || true
        probe click "$caption" "&Retry"
        page "Uninstallation Complete" >/dev/null
        probe click "$caption" "&Close"
        wineserver -w
    else
        "$closer" "$window"
        wait "$pid" || true
        probe uninstall "$root" || fail "the quiet uninstall ended with status $?"
    fi
    # The uninstaller's copy removes the uninstaller and the folder once it has ended.
    for _ in $(seq 100); do
        [ -e "$folder" ] || break
        sleep 0.1
    done
    [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -n 5)"
    [ ! -e "$shortcut" ] && [ ! -e "$uninstall_shortcut" ] || fail "the uninstaller left the shortcuts"
    local key
    for key in HKLM HKCU; do
        ! wine reg query "$key\\Software\\$vendor" >/dev/null 2>&1 || fail "the uninstaller left $key\\Software\\$vendor"
    done
    echo "PASS: for $install_mode, installed into ${folder#"$prefix/"}, the ZIP's files, with its shortcuts and Add/Remove entry under $root; it runs; the quiet uninstall fails with status 2 while it runs; once it is closed, the uninstall removes everything"
}

# The texts of the installer's window titled $caption, printed, once it
# shows TEXT.
page() {
    local texts=
    for _ in $(seq 100); do
        texts=$(probe texts "$caption" || true)
        grep -qF -- "$1" <<<"$texts" && break
        sleep 0.2
    done
    grep -qF -- "$1" <<<"$texts" || fail "no page with '$1'; the installer shows:"$'\n'"$texts"
    echo "--- page:"
    echo "$texts"
    ! grep -qiE 'licen[cs]e|许可' <<<"$texts" || fail "a licence page"
}

case "$mode" in
zip)
    unpack_zip
    expected='DuctCalc.exe
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
THIRD-PARTY-NOTICES.txt
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
styles/qwindowsvistastyle.dll'
    contents=$(files_of "$work/zip")
    [ "$(grep -v '^translations/' <<<"$contents")" = "$expected" ] || fail "the ZIP holds:"$'\n'"$contents"
    translations=$(grep '^translations/' <<<"$contents")
    for language in zh_CN zh_TW; do
        grep -qx "translations/qtbase_$language.qm" <<<"$translations" || fail "no Qt translation for $language"
    done
    ! grep -qv '^translations/qtbase_.*\.qm$' <<<"$translations" || fail "other files in translations/"
    for dll in $(grep '\.dll$' <<<"$contents"); do
        grep -qF "${dll//\//\\}" "$work/zip/THIRD-PARTY-NOTICES.txt" || fail "the notices do not name ${dll//\//\\}"
        x86_64-w64-mingw32-nm "$work/zip/$dll" 2>&1 | grep -q 'no symbols' || fail "$dll keeps symbols"
    done
    x86_64-w64-mingw32-nm "$work/zip/DuctCalc.exe" 2>&1 | grep -q 'no symbols' || fail "DuctCalc.exe keeps symbols"
    IFS=: read -r -a build_paths <<<"$BUILD_PATHS"
    for path in "${build_paths[@]}"; do
        named=$(cd "$work/zip" && grep -rlaF -- "$path" . || true)
        [ -z "$named" ] || fail "shipped files name $path: $named"
    done
    headers=$(x86_64-w64-mingw32-objdump -p "$work/zip/DuctCalc.exe")
    grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "DuctCalc.exe is not a GUI-subsystem program"
    run_program "$work/zip/DuctCalc.exe"
    echo "PASS: the ZIP holds the program, what it needs, Qt's translations and the notices naming every library, without symbols or build paths; it runs from its folder"
    ;;
installer)
    unpack_zip
    install_and_uninstall HKLM "Program Files" "ProgramData/Microsoft/Windows/Start Menu/Programs" AllUsers
    install_and_uninstall HKCU "AppData/Local/Programs" "AppData/Roaming/Microsoft/Windows/Start Menu/Programs" \
        CurrentUser /CurrentUser
    ;;
pages)
    case "$LC_ALL" in
    zh*) caption="$title 安装" next='下一步(&N) >' install='安装(&I)' finish='完成(&F)' run="运行 $title(&R)" ;;
    *) caption="$title Setup" next='&Next >' install='&Install' finish='&Finish' run="&Run $title" ;;
    esac
    wine "$installer" >/dev/null 2>&1 &
    page "$next"
    probe click "$caption" "$next"
    page "$next"  # for all users or the user alone: Wine's user is an administrator
    probe click "$caption" "$next"
    page "$install"
    probe click "$caption" "$install"
    page "$finish"
    grep -qxF -- "$run" <<<"$(probe texts "$caption")" || fail "the finish page offers no '$run'"
    probe click "$caption" "$finish"
    window=$(program_window "the finish page")
    "$closer" "$window"
    wineserver -w
    uninstaller=$(find "$prefix/drive_c" -path '*/DuctCalc/Uninstall.exe' | head -n 1)
    wine "$uninstaller" /S "_?=$(winepath -w "$(dirname "$uninstaller")" | tr -d '\r')" >/dev/null 2>&1
    wineserver -w
    echo "PASS: the installer's pages in $LC_ALL, without a licence page; its finish page runs the program"
    ;;
menu)
    unpack_zip
    cp "$MENU_TEST" "$work/zip/"
    wine "$work/zip/$(basename "$MENU_TEST")" "${LC_ALL%%.*}" 2>/dev/null | tr -d '\r' ||
        fail "an edit's context menu is not in ${LC_ALL%%.*}"
    ;;
*)
    echo "usage: windows_package_test.sh zip|installer|pages|menu PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER" >&2
    exit 2
    ;;
esac
