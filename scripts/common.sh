# Installing and building, shared by ./run, ./test and bench/run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build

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
