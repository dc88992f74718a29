#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests or the
# benchmark), and starts Tolvanemark. It needs a graphical desktop.
set -euo pipefail
started_in="$PWD"
cd "$(dirname "$0")"
. ./scripts_common.sh
tm_absolute_data_dir "$started_in" "$@"
tm_install_missing
# The program alone brings the shipped database and the files beside it; each
# target named here would run the template step again, and tell it again.
tm_build tolvanemark
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Tolvanemark needs a graphical desktop: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi
exec ./build/tolvanemark "${TM_ARGS[@]}"
