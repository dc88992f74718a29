#!/usr/bin/env bash
# ./run.sh started from another folder with a relative data folder hands the
# program that folder as the user meant it, under the folder the command was
# started in, never inside the source clone. The build and the program are
# stand-ins that print what they are given.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clone/build" "$work/bin" "$work/office"
cp "$source_dir/run.sh" "$source_dir/scripts_common.sh" "$work/clone/"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" "env=$TOLVANEMARK_DATA_DIR"\n' >"$work/clone/build/tolvanemark"
chmod +x "$work/bin/cmake" "$work/clone/build/tolvanemark"

check() {
  local expected="$1" got
  shift
  got="$(cd "$work/office" && env PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen "$@")"
  if [ "$got" != "$expected" ]; then
    printf 'run with: %s\nexpected:\n%s\ngot:\n%s\n' "$*" "$expected" "$got" >&2
    exit 1
  fi
}
office="$work/office"
check "--data-dir
$office/payroll
-x
env=$office/env-folder" TOLVANEMARK_DATA_DIR=env-folder ../clone/run.sh --data-dir payroll -x
check "--data-dir=$office/sub/payroll
env=/srv/payroll" TOLVANEMARK_DATA_DIR=/srv/payroll ../clone/run.sh --data-dir=sub/payroll
check "--data-dir
/media/usb/payroll
env=" TOLVANEMARK_DATA_DIR= ../clone/run.sh --data-dir /media/usb/payroll
echo "run.sh resolves relative data folders from where it was started"
