# Shared by run.sh and test.sh: install what is missing, then build into build/.
TM_PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libsqlcipher-dev libxlsxwriter-dev libsodium-dev python3-openpyxl xvfb xauth fonts-dejavu-core clang-format"

tm_install_missing() {
  local missing=()
  for p in $TM_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# With target names, builds only those (and what they need); without, everything.
# TM_JOBS sets how many compilers run at once (default: every core).
tm_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build build -j "${TM_JOBS:-$(nproc)}" --target "$@"
  else
    cmake --build build -j "${TM_JOBS:-$(nproc)}"
  fi
}

# A relative data folder is meant from the folder the command was started in
# ($1), not from the source folder the scripts change into: makes the folder of
# --data-dir FOLDER, --data-dir=FOLDER and TOLVANEMARK_DATA_DIR absolute. The
# other arguments ($2...) are kept; the result is in TM_ARGS.
tm_absolute_data_dir() {
  local from="$1" next="" a
  shift
  absolute() { case "$1" in "" | /*) printf '%s' "$1" ;; *) printf '%s/%s' "$from" "$1" ;; esac; }
  TM_ARGS=()
  for a in "$@"; do
    if [ -n "$next" ]; then
      TM_ARGS+=("$(absolute "$a")")
      next=""
      continue
    fi
    case "$a" in
      --data-dir) TM_ARGS+=("$a"); next=1 ;;
      --data-dir=*) TM_ARGS+=("--data-dir=$(absolute "${a#--data-dir=}")") ;;
      *) TM_ARGS+=("$a") ;;
    esac
  done
  if [ -n "${TOLVANEMARK_DATA_DIR:-}" ]; then
    TOLVANEMARK_DATA_DIR="$(absolute "$TOLVANEMARK_DATA_DIR")"
    export TOLVANEMARK_DATA_DIR
  fi
}

# The same sources with AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-asan/ beside the normal build; undefined behaviour stops the program.
tm_build_sanitized() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build build-asan -j "${1:-$(nproc)}"
}
