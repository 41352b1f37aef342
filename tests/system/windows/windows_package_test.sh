#!/usr/bin/env bash
# The Windows packages as a user gets them, under Wine on a virtual display.
#   windows_package_test.sh zip PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER EXAMPLE
#       the portable ZIP holds one folder, ZIP_FOLDER, with the program and
#       exactly the libraries, plugins and translations it needs and the
#       notices naming every library and how Qt was built (its configure
#       options and source change, from QT_OPTIONS and QT_SOURCE_PATCH, the
#       files it is built by), in UTF-8 with a byte-order mark and Windows'
#       line ends, all without symbols or build-machine paths, and the
#       program runs from the unpacked folder alone, as does the console
#       program ductcalc-cli.exe, computing a segment;
#   windows_package_test.sh installer PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER EXAMPLE
#       the installer, run silently, installs for all users (as Wine's
#       user is an administrator), the same DuctCalc.exe and
#       ductcalc-cli.exe as the ZIP's, its
#       Start-menu shortcuts and its Add/Remove entry, named with the Latin
#       name too; the installed program runs; the entry's quiet uninstall
#       fails with status 2 while the program runs and leaves everything;
#       from the Start menu, the uninstaller asks to close the program, and
#       once it is closed and the user retries, removes everything, the
#       folder too, and leaves no registry key under the vendor's name. Then
#       the same for the user alone (/CurrentUser), the quiet uninstall
#       returning once everything is removed. In either mode, an install
#       while the other mode's is there stops with status 3, silently or
#       with a box naming the other install; an upgrade over an older
#       version's install removes what that one installed and this one no
#       longer ships, but for a file held open then, which the uninstall
#       removes later; with a file held open, the quiet uninstall fails
#       with status 2 and removes nothing; /D= installs into the folder
#       it names, blanks and Chinese included, in either mode, and the
#       uninstall removes the folders above it that the install created,
#       but not a file of the user's there; an install into another
#       folder than the program is installed in installs nothing, stopping
#       with status 4 or, not silent, staying on its folder page; the version
#       information (RESOURCE_TEST) of Uninstall.exe and of the uninstaller
#       proper it runs, Uninstall.dat, is theirs, not the installer's;
#   windows_package_test.sh pages PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER EXAMPLE
#       the installer's pages, clicked through in the locale CTest sets
#       (LC_ALL), printed, and checked: the Latin name on English pages, no
#       licence page, and a finish page whose "run" box starts the program;
#       while it runs, the installer and the uninstaller, asked to close it
#       and cancelled, say that they were cancelled, and end with status 2;
#   windows_package_test.sh menu PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER EXAMPLE
#       an edit's context menu, in the ZIP's folder, is in the language of
#       the locale CTest sets (MENU_TEST, context_menu_test.exe, checks it).
# From the environment: PROBE, installer_probe.exe; RESOURCE_TEST,
# resource_test.exe; ZIP_FOLDER, QT_OPTIONS, QT_SOURCE_PATCH (above); BUILD_PATHS, the folders
# of the build machine (separated by ':') that no shipped file may name;
# LOCPATH, where the Unix locales Wine takes its own from are.
# Running: the window titled 通风管道阻力计算 appears, the worked example
# EXAMPLE (typed_example.cpp: the flow typed, then the velocity field's text;
# 200 x 200 at 1000 m³/h) is entered and calculated with the keyboard alone,
# moving by TAB_ORDER (a file of the main window's controls from its first
# tab stop on, separated by commas), the velocity field reads its text
# (through the clipboard, which Wine shares with X), and closing the window
# as its title bar does ends the program with status 0.
set -euo pipefail
mode=$1 prefix=$2 zip=$3 installer=$4 closer=$5 vendor=$6
IFS=, read -r -a tab_order <"$7"
{ IFS= read -r example_flow; IFS= read -r example_velocity; } <"$8"

title='通风管道阻力计算'
latin_title="$title (DuctCalc)"  # English pages, the Add/Remove entry
schedule_title='风管水力计算表'  # the schedule window's shortcut
. "$(dirname "$0")/wine_env.sh" "$prefix"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
work=$(mktemp -d "${TMPDIR:-/tmp}/windows-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# On stderr: a failure inside $(...) must show too.
fail() { echo "FAIL: $*" >&2; exit 1; }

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

# KEY as often as it takes from control FROM to control TO in the tab order.
#   keys_between KEY FROM TO
keys_between() {
    local key=$1 from to count presses=()
    # Apart, so that a control not in the tab order stops the test here.
    from=$(stop "$2")
    to=$(stop "$3")
    count=$((to - from))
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
    keys_between Tab "${tab_order[0]}" Edit_InG
    xdotool type --delay 50 "$example_flow"
    keys_between Tab Edit_InG Button_H_cal
    keys Return
    sleep 0.5
    keys_between shift+Tab Button_H_cal Edit_V
    keys ctrl+a ctrl+c
    sleep 0.5
    clip=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$clip" = "$example_velocity" ] || fail "the velocity field reads '$clip', not '$example_velocity'"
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

# The ZIP, unpacked into $work/zip: the program's folder is $zip_folder.
zip_folder=$work/zip/$ZIP_FOLDER
unpack_zip() {
    mkdir -p "$work/zip"
    (cd "$work/zip" && cmake -E tar xf "$zip")
    [ "$(ls -A "$work/zip")" = "$ZIP_FOLDER" ] || fail "the ZIP holds more than the folder $ZIP_FOLDER: $(ls -A "$work/zip")"
}

# What the installer installs beside the ZIP's files.
installer_files='Uninstall.dat
Uninstall.exe
Uninstall.lst'

# The Windows form of a Unix path.
windows_path() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# The Add/Remove entry's value NAME under ROOT (HKLM or HKCU), or nothing.
entry_value() { probe value "$1" "$2" || true; }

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
    local installed folder shortcut uninstall_shortcut schedule_shortcut other
    installed=$(find "$prefix/drive_c" -path "*$where/DuctCalc/DuctCalc.exe" | head -n 1)
    [ -n "$installed" ] || fail "nothing installed in $where"
    folder=$(dirname "$installed")
    for exe in DuctCalc.exe ductcalc-cli.exe; do
        cmp -s "$folder/$exe" "$zip_folder/$exe" || fail "the installed $exe is not the ZIP's"
    done
    [ "$(files_of "$folder")" = "$( (files_of "$zip_folder"; echo "$installer_files") | LC_ALL=C sort)" ] ||
        fail "the installer installed other files than the ZIP holds and $installer_files"
    shortcut=$(find "$prefix/drive_c" -path "*$menu/$title/$title.lnk" | head -n 1)
    uninstall_shortcut=$(find "$prefix/drive_c" -path "*$menu/$title/卸载$title.lnk" | head -n 1)
    [ -n "$shortcut" ] && [ -n "$uninstall_shortcut" ] ||
        fail "no Start-menu shortcuts $title and 卸载$title under $menu"
    # The schedule window's, which starts the program with --schedule (a
    # link keeps its arguments in UTF-16, at an even or an odd offset).
    schedule_shortcut=$(find "$prefix/drive_c" -path "*$menu/$title/$schedule_title.lnk" | head -n 1)
    [ -n "$schedule_shortcut" ] || fail "no Start-menu shortcut $schedule_title under $menu"
    local link_text
    link_text=$({ iconv -c -f UTF-16LE -t UTF-8 <"$schedule_shortcut" || true
        tail -c +2 "$schedule_shortcut" | iconv -c -f UTF-16LE -t UTF-8 || true; } 2>/dev/null | tr -d '\0')
    [[ $link_text == *--schedule* ]] || fail "the shortcut $schedule_title does not start the program with --schedule"

    local windows_folder kilobytes
    windows_folder=$(windows_path "$folder")
    [ "$(entry_value "$root" DisplayName)" = "$latin_title" ] ||
        fail "the Add/Remove entry under $root is named '$(entry_value "$root" DisplayName)', not '$latin_title'"
    [ "$(entry_value "$root" InstallLocation)" = "$windows_folder" ] || fail "InstallLocation is not $windows_folder"
    [ "$(entry_value "$root" QuietUninstallString)" = "\"$windows_folder\\Uninstall.exe\" /$install_mode /S" ] ||
        fail "QuietUninstallString is '$(entry_value "$root" QuietUninstallString)'"
    # Both processes that run while it uninstalls, as Task Manager names them.
    local resources uninstaller
    for uninstaller in Uninstall.exe Uninstall.dat; do
        resources=$(wine "$RESOURCE_TEST" uninstaller "$folder/$uninstaller" 2>/dev/null | tr -d '\r') ||
            fail "the resources of $uninstaller:"$'\n'"$(grep -v '^PASS' <<<"$resources")"
    done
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
    [ "$(files_of "$folder")" = "$( (files_of "$zip_folder"; echo "$installer_files") | LC_ALL=C sort)" ] ||
        fail "the uninstall that failed removed files"
    [ -e "$shortcut" ] && [ -n "$(entry_value "$root" UninstallString)" ] ||
        fail "the uninstall that failed removed the shortcut or the Add/Remove entry"
    if [ "$install_mode" = AllUsers ]; then
        # As a user does it, from the Start menu (which starts it in the
        # program's folder): asked to close the program, closes it and
        # retries.
        local caption="$latin_title Uninstall" box
        wine start /unix "$uninstall_shortcut" >/dev/null 2>&1
        page "&Uninstall" >/dev/null
        probe click "$caption" "&Uninstall"
        box=$(page "Retry")
        grep -qF "$latin_title is running. Close it, then click Retry." <<<"$box" ||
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
        # Done when it returns: a deployment script may install next.
        probe uninstall "$root" || fail "the quiet uninstall ended with status $?"
    fi
    [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -n 5)"
    [ ! -e "$shortcut" ] && [ ! -e "$uninstall_shortcut" ] && [ ! -e "$schedule_shortcut" ] ||
        fail "the uninstaller left the shortcuts"
    local key
    for key in HKLM HKCU; do
        ! wine reg query "$key\\Software\\$vendor" >/dev/null 2>&1 || fail "the uninstaller left $key\\Software\\$vendor"
    done
    echo "PASS: for $install_mode, installed into ${folder#"$prefix/"}, the ZIP's files, with its shortcuts and Add/Remove entry under $root; it runs; the quiet uninstall fails with status 2 while it runs; once it is closed, the uninstall removes everything"
}

# The installer run silently as a deployment script writes it (/D= last and
# unquoted), with the options given; its exit status.
install_as_deployed() {
    local status=0
    probe run "\"$(windows_path "$installer")\" /S $*" || status=$?
    wineserver -w
    return "$status"
}

# With the program installed in mode MODE (AllUsers or CurrentUser, the
# installer's options OPTION...), an install in the other mode stops with
# status 3 and installs nothing: silently, and with a box naming the
# install that is there, for the user to remove first.
other_mode_stops() {
    local install_mode=$1 other_root other_option expected status=0 box
    shift
    if [ "$install_mode" = AllUsers ]; then
        other_root=HKCU other_option=/CurrentUser expected="$latin_title is already installed for all users of this computer, in"
    else
        other_root=HKLM other_option=/AllUsers expected="$latin_title is already installed for you alone, in"
    fi
    install_as_deployed "$@" || fail "the installer $* ended with status $?"
    install_as_deployed "$other_option" || status=$?
    [ "$status" -eq 3 ] || fail "the install $other_option beside the one for $install_mode ended with status $status, not 3"
    [ -z "$(entry_value "$other_root" DisplayName)" ] || fail "an Add/Remove entry under $other_root beside the one for $install_mode"
    status=0
    wine "$installer" "$other_option" >/dev/null 2>&1 &
    local pid=$! caption="$latin_title Setup"
    box=$(page "OK")
    grep -qF "$expected" <<<"$box" || fail "the install $other_option does not say which install is there:"$'\n'"$box"
    probe click "$caption" "OK"
    wait "$pid" || status=$?
    [ "$status" -eq 3 ] || fail "the install $other_option, its box closed, ended with status $status, not 3"
    [ -z "$(entry_value "$other_root" DisplayName)" ] || fail "an Add/Remove entry under $other_root beside the one for $install_mode"
    probe uninstall "$([ "$install_mode" = AllUsers ] && echo HKLM || echo HKCU)" || fail "the quiet uninstall ended with status $?"
    echo "PASS: with the program installed for $install_mode, an install $other_option stops with status 3, silently and with a box naming it"
}

# /D=FOLDER (a Windows path) with the options given installs there, and the
# quiet uninstall removes it and the folders above it that the install
# created, up to KEPT (a Unix path), which was there before and stays.
folder_chosen() {
    local folder=$1 root=$2 kept unix above
    kept=$(realpath -m "$3")
    shift 3
    install_as_deployed "$@" "/D=$folder" || fail "the installer $* /D=$folder ended with status $?"
    unix=$(realpath -m "$(winepath -u "$folder" 2>/dev/null)")  # through drive_c, as KEPT
    [ -f "$unix/DuctCalc.exe" ] || fail "the installer $* /D=$folder installed elsewhere"
    [ "$(entry_value "$root" InstallLocation)" = "$folder" ] ||
        fail "with /D=$folder, InstallLocation is '$(entry_value "$root" InstallLocation)'"
    probe uninstall "$root" || fail "the quiet uninstall ended with status $?"
    above=$unix
    while [ "$above" != "$kept" ] && [ "$above" != / ]; do
        [ ! -e "$above" ] || fail "the uninstaller left $above, which the install created"
        above=$(dirname "$above")
    done
    [ -d "$kept" ] || fail "the uninstaller removed $kept, which was there before"
    echo "PASS: ${*:+$* }/D=$folder installs there; the uninstall removes the folders the install created"
}

# Another program holding FILE (a Unix path) open, as one reading it does,
# until release.
hold_open() {
    local out
    out=$(mktemp "$work/held.XXXXXX")
    wine "$PROBE" hold "$(windows_path "$1")" >"$out" 2>/dev/null &
    held=$!
    for _ in $(seq 100); do
        grep -q held "$out" && return
        sleep 0.1
    done
    fail "could not hold $1 open"
}
release() {
    kill "$held"
    wait "$held" 2>/dev/null || true
}

# The folder of the program installed for all users.
installed_folder() {
    find "$prefix/drive_c" -path '*/Program Files/DuctCalc/DuctCalc.exe' -printf '%h\n' | head -n 1
}

# An upgrade over the install of an older version, whose files this one
# no longer ships (Qt6Network.dll, translations\qtbase_old.qm, put there
# and into the folder's list as its install did), removes them but one held
# open by another program at the time, which stays listed; once that is
# released, the uninstall removes it too, and the folder.
upgrade_removes_unshipped() {
    local folder old
    install_as_deployed || fail "the installer ended with status $?"
    folder=$(installed_folder)
    mkdir -p "$folder/translations"
    for old in Qt6Network.dll translations/qtbase_old.qm; do
        echo "an older version's" >"$folder/$old"
        printf '%s\r\n' "${old//\//\\}" | iconv -t UTF-16LE >>"$folder/Uninstall.lst"
    done
    hold_open "$folder/Qt6Network.dll"
    # Not waiting for every Wine process to end, as install_as_deployed
    # does: the one holding the file runs on.
    probe run "\"$(windows_path "$installer")\" /S" || fail "the upgrade ended with status $?"
    release
    [ "$(files_of "$folder")" = "$( (files_of "$zip_folder"; echo "$installer_files"; echo Qt6Network.dll) | LC_ALL=C sort)" ] ||
        fail "after the upgrade, the folder holds other files than this version's and the held one:"$'\n'"$(files_of "$folder")"
    probe uninstall HKLM || fail "the quiet uninstall after the upgrade ended with status $?"
    [ ! -e "$folder" ] || fail "the uninstall after the upgrade left $(find "$folder" | head -n 5)"
    echo "PASS: an upgrade removes what the version before it installed and it does not ship, but a file held open, which the uninstall removes"
}

# With one installed file held open by another program, the quiet
# uninstall fails with status 2 and removes nothing: every file, the
# shortcuts and the Add/Remove entry stay; once it is released, it removes
# everything.
held_file_stops_uninstall() {
    local folder before status=0
    install_as_deployed || fail "the installer ended with status $?"
    folder=$(installed_folder)
    before=$(files_of "$folder")
    hold_open "$folder/THIRD-PARTY-NOTICES.txt"
    probe uninstall HKLM || status=$?
    release
    [ "$status" -eq 2 ] || fail "the quiet uninstall with a file held open ended with status $status, not 2"
    [ "$(files_of "$folder")" = "$before" ] ||
        fail "the uninstall that failed removed:"$'\n'"$(comm -23 <(echo "$before") <(files_of "$folder"))"
    [ -n "$(find "$prefix/drive_c" -path "*/$title/$title.lnk")" ] && [ -n "$(entry_value HKLM UninstallString)" ] ||
        fail "the uninstall that failed removed the shortcut or the Add/Remove entry"
    probe uninstall HKLM || fail "the quiet uninstall once the file was released ended with status $?"
    [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | head -n 5)"
    echo "PASS: with a file held open, the quiet uninstall fails with status 2 and removes nothing; released, it removes everything"
}

# A folder chosen with /D= that holds the user's own files keeps them, and
# so the folder: the uninstall removes only what the install put there.
own_files_stay() {
    local folder='C:\Tools\DuctCalc' unix own='笔记.txt'
    unix=$(winepath -u "$folder" 2>/dev/null)
    mkdir -p "$unix"
    echo "the user's" >"$unix/$own"
    install_as_deployed "/D=$folder" || fail "the installer /D=$folder ended with status $?"
    probe uninstall HKLM || fail "the quiet uninstall ended with status $?"
    [ "$(files_of "$unix")" = "$own" ] || fail "the uninstaller left in $unix:"$'\n'"$(files_of "$unix")"
    rm -r "$(dirname "$unix")"
    echo "PASS: the uninstall keeps the user's own file in the folder chosen, and removes all the install put there"
}

# An install into another folder (/D=) than the one the program is
# installed in, in the same mode, installs nothing: silently it stops with
# status 4; else its folder page says where the program is and stays until
# that folder is chosen (here the user cancels, status 1). The install
# there stays as it is.
second_folder_stops() {
    local first='C:\Apps\DuctCalc' second='C:\Other\DuctCalc' status=0 pid box button caption="$latin_title Setup"
    install_as_deployed "/D=$first" || fail "the installer /D=$first ended with status $?"
    install_as_deployed "/D=$second" || status=$?
    [ "$status" -eq 4 ] || fail "the install /D=$second beside the one in $first ended with status $status, not 4"
    wine "$installer" "/D=$second" >/dev/null 2>&1 &
    pid=$!
    for button in '&Next >' '&Next >' '&Install'; do
        page "$button" >/dev/null
        probe click "$caption" "$button"
    done
    box=$(page OK)
    grep -qF "$latin_title is already installed in $first. Install it there, or" <<<"$box" ||
        fail "the folder page does not say where the program is installed:"$'\n'"$box"
    probe click "$caption" OK
    page '&Install' >/dev/null
    probe click "$caption" Cancel
    page '&Yes' >/dev/null
    probe click "$caption" '&Yes'
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 1 ] || fail "the install /D=$second, cancelled on its folder page, ended with status $status, not 1"
    [ ! -e "$(winepath -u "$second" 2>/dev/null)" ] || fail "the install /D=$second beside the one in $first wrote there"
    [ "$(entry_value HKLM InstallLocation)" = "$first" ] ||
        fail "after the install /D=$second, InstallLocation is '$(entry_value HKLM InstallLocation)'"
    probe uninstall HKLM || fail "the quiet uninstall ended with status $?"
    echo "PASS: with the program installed in $first, an install /D=$second stops with status 4, or stays on its folder page, saying where it is"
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
ductcalc-cli.exe
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
styles/qwindowsvistastyle.dll'
    contents=$(files_of "$zip_folder")
    [ "$(grep -v '^translations/' <<<"$contents")" = "$expected" ] || fail "the ZIP holds:"$'\n'"$contents"
    translations=$(grep '^translations/' <<<"$contents")
    for language in zh_CN zh_TW; do
        grep -qx "translations/qtbase_$language.qm" <<<"$translations" || fail "no Qt translation for $language"
    done
    ! grep -qv '^translations/qtbase_.*\.qm$' <<<"$translations" || fail "other files in translations/"
    # The notices, as every Notepad reads them, and how Qt was built, as the
    # files Qt is built by say.
    notices=$zip_folder/THIRD-PARTY-NOTICES.txt
    [ "$(head -c 3 "$notices" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the notices have no UTF-8 byte-order mark"
    ! grep -q $'[^\r]$\|^$' "$notices" || fail "the notices have lines not ended as Windows ends them"
    text=$(tr -d '\r' <"$notices")
    while IFS= read -r option; do
        grep -qxF -- "    $option" <<<"$text" || fail "the notices do not give Qt's configure option $option"
    done < <(grep -v -e '^#' -e '^$' "$QT_OPTIONS")
    [[ "$text" == *"$(cat "$QT_SOURCE_PATCH")"* ]] || fail "the notices do not give Qt's source change $QT_SOURCE_PATCH"
    for dll in $(grep '\.dll$' <<<"$contents"); do
        grep -qF "${dll//\//\\}" "$notices" || fail "the notices do not name ${dll//\//\\}"
        x86_64-w64-mingw32-nm "$zip_folder/$dll" 2>&1 | grep -q 'no symbols' || fail "$dll keeps symbols"
    done
    for exe in DuctCalc.exe ductcalc-cli.exe; do
        x86_64-w64-mingw32-nm "$zip_folder/$exe" 2>&1 | grep -q 'no symbols' || fail "$exe keeps symbols"
    done
    IFS=: read -r -a build_paths <<<"$BUILD_PATHS"
    for path in "${build_paths[@]}"; do
        named=$(cd "$work/zip" && grep -rlaF -- "$path" . || true)
        [ -z "$named" ] || fail "shipped files name $path: $named"
    done
    headers=$(x86_64-w64-mingw32-objdump -p "$zip_folder/DuctCalc.exe")
    grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "DuctCalc.exe is not a GUI-subsystem program"
    headers=$(x86_64-w64-mingw32-objdump -p "$zip_folder/ductcalc-cli.exe")
    grep -q '^Subsystem.*(Windows CUI)' <<<"$headers" || fail "ductcalc-cli.exe is not a console-subsystem program"
    run_program "$zip_folder/DuctCalc.exe"
    # The console program, alone in a folder: it needs nothing beside it.
    mkdir "$work/console"
    cp "$zip_folder/ductcalc-cli.exe" "$work/console/"
    velocity=$(wine "$work/console/ductcalc-cli.exe" --rect 200x200 --flow 1000 2>/dev/null | head -n 1 | cut -f2)
    [ "$velocity" = 7.01 ] || fail "ductcalc-cli.exe gives the velocity '$velocity' for 200 x 200 at 1000 m3/h"
    echo "PASS: the ZIP holds the folder $ZIP_FOLDER with the program, what it needs, Qt's translations and the notices naming every library and how Qt was built, and the console program, without symbols or build paths; the program runs from its folder, the console program from any"
    ;;
installer)
    unpack_zip
    install_and_uninstall HKLM "Program Files" "ProgramData/Microsoft/Windows/Start Menu/Programs" AllUsers
    install_and_uninstall HKCU "AppData/Local/Programs" "AppData/Roaming/Microsoft/Windows/Start Menu/Programs" \
        CurrentUser /CurrentUser
    other_mode_stops AllUsers
    other_mode_stops CurrentUser /CurrentUser
    upgrade_removes_unshipped
    held_file_stops_uninstall
    folder_chosen 'C:\工具 软件\风管 计算' HKLM "$prefix/drive_c"
    mkdir -p "$prefix/drive_c/Apps"
    folder_chosen 'C:\Apps\DuctCalc' HKCU "$prefix/drive_c/Apps" /CurrentUser
    rmdir "$prefix/drive_c/Apps"
    own_files_stay
    second_folder_stops
    ;;
pages)
    case "$LC_ALL" in
    zh*)
        name=$title caption="$title 安装" uninstall_caption="$title 卸载"
        next='下一步(&N) >' install='安装(&I)' uninstall='卸载(&U)' finish='完成(&F)' cancel='取消(&C)'
        run="运行 $title(&R)" welcome="欢迎使用 $title 安装程序"
        running="$title正在运行。请先关闭它，再点“重试”。" box_cancel='取消'
        install_cancelled="安装已取消，因为$title正在运行。" uninstall_cancelled="卸载已取消，因为$title正在运行。"
        ;;
    *)
        name=$latin_title caption="$latin_title Setup" uninstall_caption="$latin_title Uninstall"
        next='&Next >' install='&Install' uninstall='&Uninstall' finish='&Finish' cancel='Cancel'
        run="&Run $latin_title" welcome="Welcome to $latin_title Setup"
        running="$latin_title is running. Close it, then click Retry." box_cancel='Cancel'
        install_cancelled="The installation was cancelled because $latin_title is running."
        uninstall_cancelled="The uninstallation was cancelled because $latin_title is running."
        ;;
    esac
    wine "$installer" >/dev/null 2>&1 &
    grep -qF -- "$welcome" <<<"$(page "$next")" || fail "the welcome page does not say '$welcome'"
    probe click "$caption" "$next"
    page "$next"  # for all users or the user alone: Wine's user is an administrator
    probe click "$caption" "$next"
    page "$install"
    probe click "$caption" "$install"
    page "$finish"
    grep -qxF -- "$run" <<<"$(probe texts "$caption")" || fail "the finish page offers no '$run'"
    probe click "$caption" "$finish"
    window=$(program_window "the finish page")
    wait $! || true

    # While it runs, asked to close it, the user cancels.
    # cancelled CAPTION BUTTONS TEXT COMMAND...: the installer or uninstaller
    # COMMAND starts, once the user has clicked BUTTONS (separated by '|'),
    # page by page, asks to close the program; cancelled, its page says TEXT
    # and no longer asks to retry, and cancelled again it ends with status 2.
    cancelled() {
        local caption=$1 buttons=$2 text=$3 pid status=0 box shown button
        shift 3
        "$@" >/dev/null 2>&1 &
        pid=$!
        IFS='|' read -r -a buttons <<<"$buttons"
        for button in "${buttons[@]}"; do
            page "$button" >/dev/null
            probe click "$caption" "$button"
        done
        box=$(page "$running")
        probe click "$caption" "$box_cancel"
        shown=$(page "$text")
        ! grep -qF -- "$running" <<<"$shown" || fail "the cancelled page still asks to close the program and retry"
        probe click "$caption" "$cancel"
        wait "$pid" || status=$?
        [ "$status" -eq 2 ] || fail "cancelled, it ended with status $status, not 2"
    }
    cancelled "$caption" "$next|$next|$install" "$install_cancelled" wine "$installer"
    uninstaller=$(find "$prefix/drive_c" -path '*/DuctCalc/Uninstall.exe' | head -n 1)
    cancelled "$uninstall_caption" "$uninstall" "$uninstall_cancelled" wine "$uninstaller" /AllUsers
    "$closer" "$window"
    wineserver -w
    probe uninstall HKLM || fail "the quiet uninstall ended with status $?"
    echo "PASS: the installer's pages in $LC_ALL, named $name, without a licence page; its finish page runs the program; while it runs, the installer and the uninstaller, cancelled, say so and end with status 2"
    ;;
menu)
    unpack_zip
    cp "$MENU_TEST" "$zip_folder/"
    wine "$zip_folder/$(basename "$MENU_TEST")" "${LC_ALL%%.*}" 2>/dev/null | tr -d '\r' ||
        fail "an edit's context menu is not in ${LC_ALL%%.*}"
    ;;
*)
    echo "usage: windows_package_test.sh zip|installer|pages|menu PREFIX ZIP INSTALLER X11_CLOSE VENDOR TAB_ORDER" >&2
    exit 2
    ;;
esac
