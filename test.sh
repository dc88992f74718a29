#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tm_install_missing
tm_build
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
