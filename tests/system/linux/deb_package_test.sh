#!/usr/bin/env bash
# Checks of the Debian package as a user's machine receives it.
# Usage: deb_package_test.sh CHECK DEB [ARGS]
#   contents DEB APP-ID SCHEDULE-APP-ID ICON-SIZE...
#                                     exactly the files a user needs, with
#                                     Debian's owners and modes, the Depends
#                                     it needs, one version throughout,
#                                     hardened executables
#   lintian DEB                       no error or warning
#   desktop DEB APP-ID [schedule]     the menu entry (the program's, or the
#                                     schedule window's) validates, names the
#                                     packaged executable (with --schedule
#                                     and a file for the schedule's) and
#                                     icon, and names the program or the
#                                     window in every Chinese session, in
#                                     its script
#   appstream DEB APP-ID [schedule]   the metainfo validates, launches the
#                                     packaged menu entry and names the
#                                     program as the menu entry does
#   start DEB X11_CLOSE               unpacked into a temporary root, the
#                                     program starts there and closes with 0,
#                                     and the console program computes a
#                                     segment there
set -euo pipefail
check=$1 deb=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*"; exit 1; }

# The program's name in the Chinese sessions, Simplified or Traditional,
# and the schedule window's.
chinese_names=(
    zh_CN=通风管道阻力计算 zh_SG=通风管道阻力计算
    zh_TW=通風管道阻力計算 zh_HK=通風管道阻力計算
)
schedule_names=(
    zh_CN=风管水力计算表 zh_SG=风管水力计算表
    zh_TW=風管水力計算表 zh_HK=風管水力計算表
)
# The menu entry checked, its names and what it runs beside the executable.
entry_names() {
    if [ "${1:-}" = schedule ]; then
        names=("${schedule_names[@]}") arguments=" --schedule %f"
    else
        names=("${chinese_names[@]}") arguments=""
    fi
}

# What the package runs: the program and the console program.
executables=(usr/bin/DuctCalc usr/bin/ductcalc-cli)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

case "$check" in
contents)
    id=$1 schedule_id=$2 docs=usr/share/doc/$(dpkg-deb -f "$deb" Package)
    shift 2
    expected=(
        "${executables[@]}"
        "usr/share/applications/$id.desktop"
        "usr/share/metainfo/$id.metainfo.xml"
        "usr/share/applications/$schedule_id.desktop"
        "usr/share/metainfo/$schedule_id.metainfo.xml"
        usr/share/man/man1/DuctCalc.1.gz
        usr/share/man/man1/ductcalc-cli.1.gz
        "$docs/copyright"
        "$docs/changelog.gz"
        "usr/share/icons/hicolor/scalable/apps/$id.svg"
    )
    for size in "$@"; do
        expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
    done
    listing=$(dpkg-deb -c "$deb")
    files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)
    want=$(printf '%s\n' "${expected[@]}" | sort)
    [ "$files" = "$want" ] || fail "files differ from the expected ones:
$(diff <(echo "$want") <(echo "$files") | grep '^[<>]')"

    bad=$(awk '$2 != "root/root" ||
               ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
               ($1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x") ||
               ($1 !~ /^d/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--")' <<<"$listing")
    [ -z "$bad" ] || fail "owners or modes:
$bad"

    for size in "$@"; do
        kind=$(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
        [[ $kind == "PNG image data, $size x $size,"* ]] || fail "the ${size}x$size icon is $kind"
    done
    kind=$(file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg")
    [[ $kind == "SVG Scalable Vector Graphics image"* ]] || fail "the scalable icon is $kind"

    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6core6 libqt6gui6 libqt6widgets6 fonts-arphic-uming; do
        grep -Eq "(^|[ ,|])$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done

    version=$(dpkg-deb -f "$deb" Version)
    zcat "$root/$docs/changelog.gz" >"$root/changelog"
    changelog=$(dpkg-parsechangelog -l "$root/changelog" -S Version)
    [ "$changelog" = "$version" ] || fail "version $version, the changelog's latest entry $changelog"
    for metainfo in "$id" "$schedule_id"; do
        release=$(grep -o -m1 '<release version="[^"]*"' "$root/usr/share/metainfo/$metainfo.metainfo.xml" | cut -d'"' -f2)
        [ "$release" = "$version" ] || fail "version $version, $metainfo's latest release $release"
    done

    for executable in "${executables[@]}"; do
        program=$root/$executable
        dynamic=$(readelf -d "$program")
        grep -Eq 'RPATH|RUNPATH' <<<"$dynamic" && fail "$executable carries a library search path"
        # Hardening that lintian does not insist on: immediate binding, with
        # its relocations read-only afterwards, and the stack protector.
        grep -Eq 'FLAGS_1.*NOW.*PIE' <<<"$dynamic" || fail "$executable is not position-independent, bound at start-up"
        grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "$executable has no read-only relocations"
        grep -q __stack_chk_fail <<<"$(readelf --dyn-syms -W "$program")" || fail "$executable has no stack protector"
    done
    echo "PASS: ${#expected[@]} files, modes, icon sizes, Depends: $depends, version $version"
    ;;
lintian)
    lintian --fail-on error,warning --display-info "$deb"
    echo "PASS: lintian"
    ;;
desktop)
    id=$1
    entry_names "${2:-}"
    entry=$root/usr/share/applications/$id.desktop
    desktop-file-validate "$entry"
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    grep -qxF "Exec=$exec$arguments" "$entry" || fail "Exec=$exec does not run$arguments: $(grep ^Exec= "$entry")"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not a packaged executable"
    [ -n "$(find "$root/usr/share/icons/hicolor" -name "$icon.png")" ] || fail "Icon=$icon is not a packaged icon"
    for name in "${names[@]}"; do
        grep -qx "Name\[${name%%=*}\]=${name#*=}" "$entry" || fail "no Name[${name%%=*}]=${name#*=}"
    done
    echo "PASS: desktop-file-validate; Exec=$exec$arguments and Icon=$icon are in the package; named in ${names[*]%%=*}"
    ;;
appstream)
    id=$1
    entry_names "${2:-}"
    metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    appstreamcli validate --no-net "$metainfo"
    launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$metainfo")
    [ -f "$root/usr/share/applications/$launchable" ] || fail "launchable $launchable is not a packaged menu entry"
    for name in "${names[@]}"; do
        grep -qx "  <name xml:lang=\"${name%%=*}\">${name#*=}</name>" "$metainfo" ||
            fail "no <name xml:lang=\"${name%%=*}\">${name#*=}</name>"
    done
    echo "PASS: appstreamcli validate; launchable $launchable is in the package; named in ${names[*]%%=*}"
    ;;
start)
    closer=$1
    program=$root/usr/bin/DuctCalc
    # Only system libraries: none from a build tree, none missing.
    libraries=$(ldd "$program")
    outside=$(awk '$2 == "=>" && ($3 == "not" || $3 !~ /^\/(usr\/)?lib/)' <<<"$libraries")
    [ -z "$outside" ] || fail "libraries from outside the system:
$outside"
    # A clean environment: nothing of the build's reaches the program.
    env -i PATH=/usr/bin:/bin HOME="$root" LC_ALL=C.UTF-8 \
        xvfb-run -a "$here/executable_test.sh" "$program" "$closer"
    # The console program needs no display, and no library beyond the C++ runtime.
    console=$root/usr/bin/ductcalc-cli
    outside=$(ldd "$console" | awk '$2 == "=>" && $1 !~ /^lib(stdc\+\+|m|gcc_s|c)\.so/')
    [ -z "$outside" ] || fail "the console program links more than the C++ runtime:
$outside"
    velocity=$(env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 "$console" --rect 200x200 --flow 1000 | head -n 1 | cut -f2)
    [ "$velocity" = 7.01 ] || fail "the console program gives the velocity '$velocity' for 200 x 200 at 1000 m3/h"
    echo "PASS: the console program computes 200 x 200 at 1000 m3/h there"
    ;;
*)
    echo "usage: package_test.sh contents|lintian|desktop|appstream|start DEB [ARGS]" >&2
    exit 2
    ;;
esac
