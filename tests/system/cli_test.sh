#!/usr/bin/env bash
# ductcalc-cli as a user runs it, on Linux or under Wine: its statuses, its
# output byte for byte and read back, its JSON parsed, hostile files, its
# usage errors, its languages and one segment.
#   cli_test.sh SCHEDULES VERSION PROGRAM [ARGUMENT...]
# SCHEDULES: the checked-in schedules (tests/schedules) and the bytes the
# program must write for them, the same on every platform; VERSION: the
# version --version gives; PROGRAM [ARGUMENT...]: the command that runs the
# program (under Wine, the runner and the .exe). The cases run in order in
# one folder with the schedules, each printing PASS or FAIL; the status is
# 1 when any failed.
set -uo pipefail
schedules=$(cd "$1" && pwd) version=$2
shift 2
program=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/cli-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

# The program, with the arguments given: VAR=VALUE arguments first set the
# environment, one "<FILE" gives its standard input, one ">FILE" takes its
# standard output (else out). Into out, err, status.
run() {
    local environment=() arguments=() input=/dev/null output=out
    while [ $# -gt 0 ] && [[ $1 == [A-Z_]*=* ]]; do environment+=("$1"); shift; done
    for argument in "$@"; do
        case $argument in
        '<'*) input=${argument#<} ;;
        '>'*) output=${argument#>} ;;
        *) arguments+=("$argument") ;;
        esac
    done
    : >out
    status=0
    env "${environment[@]}" "${program[@]}" "${arguments[@]}" <"$input" >"$output" 2>err || status=$?
}

# Checks, run after the program; each prints what is wrong and fails.
same() { cmp -s "$1" "$2" || { echo "$1 differs from $2: $(cmp "$1" "$2" 2>&1)"; return 1; }; }
empty() { [ ! -s "$1" ] || { echo "$1 is not empty: $(head -c 300 "$1")"; return 1; }; }
says() { grep -qF -- "$1" err || { echo "standard error does not say '$1': $(head -c 300 err)"; return 1; }; }
prints() { grep -qF -- "$1" out || { echo "standard output does not say '$1': $(head -c 300 out)"; return 1; }; }
only_files() {
    local files
    files=$(ls -A | grep -v -x -e out -e err -e '.*\.csv' -e '.*\.txt' -e '.*\.out' -e folder || true)
    [ -z "$files" ] || { echo "files left beside the schedules: $files"; return 1; }
}
# Standard output read back by the program, as CSV: EXPECTED's bytes.
reads_back_as() {
    cp out readback.txt
    env "${program[@]}" readback.txt >readback.out 2>/dev/null
    same readback.out "$1"
}
lines() { [ "$(wc -l <out)" -eq "$1" ] || { echo "standard output has $(wc -l <out) lines, not $1"; return 1; }; }

# The JSON parsed: its rows' entries, extra cells and results, in order,
# are the cells of the CSV the program writes for the same SCHEDULE; its
# runs end where no row joins; the critical run's rows are those marked,
# and its resistance its end's 累计阻力.
json_agrees() {
    env "${program[@]}" "$1" >agrees.out 2>/dev/null
    python3 - agrees.out <<'PY'
import csv, json, sys
data = json.load(open("out", encoding="utf-8"))
lines = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))
header, rows = lines[1], lines[2:]
assert len(data["rows"]) == len(rows), f'{len(data["rows"])} rows, the CSV {len(rows)}'
for number, (row, cells) in enumerate(zip(data["rows"], rows), 1):
    assert row["row"] == number, row["row"]
    values = list(row["entries"].values()) + [x["text"] for x in row["extra"]] + list(row["results"].values())
    # The CSV marks formula-like texts; the JSON holds them as they are.
    unmarked = [c[1:] if c.startswith("'") else c for c in cells]
    assert values == unmarked, f"row {number}: {values} against {unmarked}"
    assert [x["header"] for x in row["extra"]] == header[len(row["entries"]):len(row["entries"]) + len(row["extra"])]
critical = [r["row"] for r in data["rows"] if r["critical"]]
if data["critical_run"] is not None:
    assert data["critical_run"]["rows"] == critical, (data["critical_run"], critical)
    end = data["rows"][data["critical_run"]["end"] - 1]
    assert data["critical_run"]["resistance"] == end["results"]["to_fan"]
ids = {r["entries"]["joins"].strip() for r in data["rows"]}
for run in data["runs"]:
    assert data["rows"][run["end"] - 1]["entries"]["id"].strip() not in ids, run
assert all(isinstance(data["settings"][k], str) for k in data["settings"])
PY
}

# The note of text.csv's row, whatever its characters, is the JSON's, and
# the JSON holds none of them unescaped.
json_keeps_note() {
    python3 - <<'PY'
import csv, json
raw = open("out", encoding="utf-8").read()
note = list(csv.reader(open("text.csv", encoding="utf-8", newline="")))[1][6]
assert json.loads(raw)["rows"][0]["entries"]["note"] == note, json.loads(raw)["rows"][0]["entries"]["note"]
assert not [c for c in raw if (ord(c) < 0x20 and c != "\n") or c in "\x7f\u2028"], "unescaped"
PY
}

# Every row named on standard error is one the program could not compute
# (no size in its results, or a link problem, as its message says), with
# the message of its 提示 cell; and there is at least one.
rows_named() {
    python3 - <<'PY'
import csv, re
rows = list(csv.reader(open("out", encoding="utf-8-sig", newline="")))[2:]
named = [re.fullmatch(r".*: row (\d+) \((.*)\): (.*)", line) for line in open("err", encoding="utf-8").read().splitlines()]
assert named and all(named), open("err", encoding="utf-8").read()
for match in named:
    row = [c[1:] if c.startswith("'") else c for c in rows[int(match[1]) - 1]]  # the marks taken away
    assert row[0] == match[2] and row[-1] == match[3], (row, match.groups())
PY
}

# One segment's lines, "caption<TAB>text", agree with the schedule's cells
# for the same entries: velocity, specific friction, and the total loss
# with the friction loss (ROW: the row as CSV, under ROW_HEADER).
segment_agrees() {
    printf '%s\n%s\n' "$1" "$2" >segment.csv
    env "${program[@]}" segment.csv >segment.out 2>/dev/null
    python3 - <<'PY'
import csv
shown = dict(line.split("\t") for line in open("out", encoding="utf-8").read().splitlines())
assert len(shown) == 9, shown
lines = list(csv.reader(open("segment.out", encoding="utf-8-sig", newline="")))
cells = dict(zip(lines[1], lines[2]))
for window, schedule in [("流速(m/s)", "流速(m/s)"), ("比摩阻(Pa/m)", "比摩阻(Pa/m)"), ("总阻力(Pa)", "沿程阻力(Pa)")]:
    assert shown[window] == cells[schedule], (window, shown[window], schedule, cells[schedule])
PY
}

# Usage errors: status 2, nothing written, the argument named.
usage_error() { empty out && says "$1" && says -- "--help"; }

# Under one language and under another, different texts.
differs_from() { ! cmp -s "$1" "$2" || { echo "$1 and $2 are the same"; return 1; }; }

# check NAME STATUS CHECK ARGUMENT...: the program's status must be STATUS
# and the checks (a command line of the checks above) must pass.
check() {
    local name=$1 expected=$2 checks=$3 why
    shift 3
    run "$@"
    if [ "$status" -ne "$expected" ]; then
        why="status $status, not $expected; standard error: $(head -c 300 err)"
    elif ! why=$(eval "$checks" 2>&1); then
        :
    else
        echo "PASS: $name"
        return
    fi
    echo "FAIL: $name: $why"
    failures=$((failures + 1))
}

cp "$schedules"/*.csv .
cp system.csv '风管 系统.csv'
# Hostile files, made here.
header='编号,接至,形状,直径(mm),风量(m3/h),管长(m),备注'
{ echo "$header"; printf 'A,,圆形,500,5000,20,'; head -c 10000000 /dev/zero | tr '\0' x; echo; } >big_field.csv
{ echo "$header"; head -c 1000000 /dev/zero | tr '\0' ,; echo; } >wide.csv
{ echo "$header"; printf 'A,,圆形,500,5000,20,a\0b\n'; } >nul_byte.csv
{ echo "$header"; printf 'A,,圆形,500,5000,20,\xc3\x28\n'; } >bad_utf8.csv
{ echo "$header"; echo 'A,,圆形,500,5000,20,'; printf 'B,A,圆形,500,5000,20,"unclosed\nC,A,圆形,500,5000,20,\n'; } >unclosed.csv
{ echo "$header"; echo 'A,C,圆形,500,5000,20,'; echo 'B,A,圆形,500,5000,20,'; echo 'C,B,圆形,500,5000,20,';
  echo 'D,,圆形,500,5000,20,'; echo 'E,A,圆形,500,5000,20,'; } >loop.csv
{ echo "$header"; echo 'S1,,圆形,2000,1000,1,'; for i in $(seq 2 100000); do echo "S$i,S$((i - 1)),圆形,500,1000,1,"; done; } >chain.csv
{ echo "$header"; printf 'A,,圆形,500,5000,20,"ctl \x01\x1f \x7f quote "" backslash \\ tab \t line\r\nend \xe2\x80\xa8 风管"\n'; } >text.csv
: >empty.csv
{ echo "$header,X,X,"; echo 'A,,圆形,500,5000,20,,1,2,3'; } >extra.csv
{ echo '设置,长宽比上限,x4,不平衡率上限(%),'; echo "$header"; echo 'A,,圆形,500,5000,20,'; } >bad_settings.csv
mkdir folder

#     name                                             status  checks                                              arguments
check 'a schedule, to standard output'                 0 'same out system.computed.csv && empty err'             system.csv
check 'its output read back gives itself'              0 'same out system.computed.csv'                          system.computed.csv
check 'bad rows: named, every other row written'       1 'same out faults.computed.csv && rows_named'            faults.csv
check 'its output read back gives itself'              1 'same out faults.computed.csv'                          faults.computed.csv
check 'standard input'                                 0 'same out system.computed.csv'                          '<system.csv' -
check 'files named in Chinese, with a blank'           0 'same "风管 结果.csv" system.computed.csv && only_files' -o '风管 结果.csv' '风管 系统.csv'
check 'csv asked for'                                  0 'same out system.computed.csv'                          --format csv system.csv
check 'tsv, read back as the same schedule'            0 'reads_back_as system.computed.csv'                     --format tsv system.csv
check 'tsv from standard input'                        1 'reads_back_as faults.computed.csv'                     --format=tsv '<faults.csv' -
check 'json agrees with the csv'                       0 'json_agrees system.csv'                                --format json system.csv
check 'json of bad rows agrees with the csv'           1 'json_agrees faults.csv'                                --format json faults.csv
check 'json of repeated and empty extra headers'        0 'json_agrees extra.csv'                                 --format json extra.csv
check 'json of control characters, quotes, U+2028'     0 'json_keeps_note'                                       --format json text.csv
check '-o: the file, nothing on standard output'       0 'empty out && same result.csv system.computed.csv && only_files' -o result.csv system.csv
check '--output= replaces the file'                    1 'same result.csv faults.computed.csv && only_files'    --output=result.csv faults.csv
check '-o -: standard output'                          0 'same out system.computed.csv'                          -o - system.csv
check 'an unreadable schedule leaves the output'       2 'same result.csv faults.computed.csv && says missing.csv && only_files' -o result.csv missing.csv
check 'a malformed one leaves it too'                  2 'same result.csv faults.computed.csv && says unclosed.csv:3:7: && only_files' -o result.csv unclosed.csv
check 'an output in no folder'                         2 'says nofolder/result.csv && only_files'                -o nofolder/result.csv system.csv
check 'an output that is a folder'                     2 'says folder && only_files'                             -o folder system.csv
check 'settings that are not numbers'                  2 'empty out && says x4'                                  bad_settings.csv
check 'a full disk under standard output'              2 'says "standard output"'                                '>/dev/full' system.csv
check 'under the help too'                             2 'says "standard output"'                                '>/dev/full' --help
check 'a missing schedule'                             2 'empty out && says missing.csv'                         missing.csv
check 'a folder as the schedule'                       2 'empty out && says folder'                              folder
check 'an empty file'                                  2 'empty out && says empty.csv:'                          empty.csv
check 'a field of 10 MB'                               2 'empty out && says big_field.csv:2:7:'                  big_field.csv
check 'a million columns'                              2 'empty out && says wide.csv:2:'                         wide.csv
check 'a NUL byte'                                     2 'empty out && says nul_byte.csv:2:7:'              nul_byte.csv
check 'malformed UTF-8'                                2 'empty out && says bad_utf8.csv:2:7:'                   bad_utf8.csv
check 'an unclosed quote, named where it opens'        2 'empty out && says unclosed.csv:3:7:'                   unclosed.csv
check 'a loop of 接至: every row written'              1 'lines 7 && says "row 1 (A)" && says "row 3 (C)"'     loop.csv
check '100,000 rows, each joining the one before'      0 'lines 100002 && cp out chain.out'                     chain.csv
check 'written in blocks, read back as itself'         0 'same out chain.out'                                    chain.out
check 'an unknown option'                              2 'usage_error --bogus'                                   --bogus system.csv
check 'an unknown short option'                        2 'usage_error -x'                                        -x system.csv
check 'a value to an option without one'               2 'usage_error --help=x'                                  --help=x
check 'two schedules'                                  2 'usage_error faults.csv'                                system.csv faults.csv
check 'no schedule'                                    2 'usage_error --help'
check 'an unknown format'                              2 'usage_error xml'                                       --format xml system.csv
check 'a format without its value'                     2 'usage_error --format'                                  system.csv --format
check 'an option twice'                                2 'usage_error --format'                                  --format csv --format json system.csv
check 'a segment and a schedule'                       2 'usage_error system.csv'                                --round 500 --flow 1 system.csv
check 'two shapes'                                     2 'usage_error --rect'                                    --round 500 --rect 200x200
check 'sides without their x'                          2 'usage_error 200'                                       --rect 200 --flow 1
check 'a flow without a shape'                         2 'usage_error --flow'                                    --flow 1000
check 'an output for a segment'                        2 'usage_error --output'                                  -o x.csv --round 500 --flow 1
check 'after --, a file named like an option'          2 'empty out && says -odd.csv'                            -- -odd.csv
check 'the help'                                       0 'prints Usage: && prints --round && empty err && cp out help.txt' --help
check 'the help, in Chinese'                           0 'prints 用法 && differs_from out help.txt'                LC_ALL=zh_CN.UTF-8 --help
check 'LANG when LC_ALL and LC_MESSAGES are not set'   0 'prints 用法'                                          LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8 -h
check 'LC_ALL before LANG'                             0 'prints Usage:'                                         LC_ALL=en_US.UTF-8 LANG=zh_CN.UTF-8 --help
check 'a usage error, in Chinese'                      2 'usage_error --bogus && ! says "unknown option"'       LC_ALL=zh_CN.UTF-8 --bogus
check 'the version'                                    0 "[ \"\$(tr -d '\r' <out)\" = 'ductcalc-cli $version' ]" --version
check 'a round segment, as the schedule computes it'   0 'empty err && segment_agrees "编号,形状,直径(mm),风量(m3/h),管长(m)" "1,圆形,500,5000,20"' --round 500 --flow 5000 --length 20
check 'a rectangular one without a length'             0 'segment_agrees "编号,形状,长度(mm),宽度(mm),风量(m3/h)" "1,矩形,200,200,1000" && cp out rect.txt' --rect 200x200 --flow 1000
check 'its sides with ×, values after ='               0 'same out rect.txt'                                     --rect=200×200 --flow=1000
check 'no flow: the message box'                       1 'empty out && says 请输入风量'                            --round 500
check 'no convergence: the mark alone'                 1 'lines 1 && empty err'                                  --round 100 --flow 0.01
check 'not a number: the error box, naming it'         1 'empty out && says abc'                                 --rect abcx200 --flow 1
check 'an empty length: the message box'               1 'empty out && says 请输入管段长度'                        --round 500 --flow 5000 --length=

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
