# Installing and building, shared by ./run, ./test and bench/run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Tests name their build folder in DAVERIZE_BUILD.
build=${DAVERIZE_BUILD:-$root/build}

packages_of() {
  awk -v group="[$1]" '/^\[/ { wanted = ($0 == group); next } wanted && /^[a-z0-9]/ { print $1 }' "$root/packages.txt"
}

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages GROUP...
install_packages() {
  local group package missing=()
  for group; do
    for package in $(packages_of "$group"); do
      [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
}

unpack_packages() {
  local package folder=$build/unpacked
  mkdir -p "$folder"
  for package in $(packages_of unpack); do
    [ ! -e "$folder/.$package" ] || continue
    echo "Unpacking $package"
    (
      cd "$folder"
      download() { apt-get download -qq -o APT::Sandbox::User="$(id -un)" "$package"; }
      download || { as_root apt-get update -qq && download; }
      dpkg-deb -x "${package}"_*.deb .
      rm "${package}"_*.deb
      touch ".$package"
    )
  done
}

# build_suite [CMAKE-OPTION...]
build_suite() {
  if [ ! -e "$build/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING "$@" >/dev/null
  fi
  cmake --build "$build"
}

# The web engine's sandbox refuses to start as root.
allow_web_engine_as_root() {
  [ "$(id -u)" != 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
}

# A build of its own in which the first finding of AddressSanitizer or UBSan ends the program. Every instrumented
# process writes its findings to a file of its own in $sanitizer_reports, because many of them are started by the
# suite's programs rather than by a test, and a test only sees the end of those it started itself.
use_sanitizers() {
  build=$root/build-sanitize
  sanitizer_reports=$build/sanitizer-reports
  rm -rf "$sanitizer_reports"
  mkdir -p "$sanitizer_reports"
  local common="abort_on_error=1:log_path=$sanitizer_reports/report:print_summary=1"
  # Only the GoogleTest programs look for leaks (see daverize_test). The programs of the suite hold memory of Qt,
  # fontconfig, GLib, the sound server and the web engine until exit on purpose, and the stacks of those allocations
  # end where the libraries have no frame pointers; a suppression of them would hide our own leaks too.
  # Each program may have more options in scripts/sanitizers/PROGRAM.asan. Those that load the web engine do not
  # compare the sizes of new and delete: the engine deletes objects through a smaller type of its own when a page
  # closes, and no option can spare only its code.
  export ASAN_OPTIONS="$common:detect_leaks=0:check_initialization_order=1:strict_init_order=1"
  ASAN_OPTIONS+=":include_if_exists=$root/scripts/sanitizers/%b.asan"
  export UBSAN_OPTIONS="$common:halt_on_error=1:print_stacktrace=1"
}

show_sanitizer_reports() {
  local report found=
  for report in "$sanitizer_reports"/report.*; do
    [ -e "$report" ] || continue
    found=1
    echo "== $report" >&2
    cat "$report" >&2
  done
  [ -z "$found" ]
}
