#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvanemark.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tm_install_missing
tm_build
exec ./build/tolvanemark "$@"
