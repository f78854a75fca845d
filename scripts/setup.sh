# Shared by ./run and ./test: install what is missing, then build.
# Sourced, not run: sets ZEP_ROOT.

ZEP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian 12 packages the build, the tests and the editor need.
ZEP_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmuparser-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core locales-all
)

zep_install_packages() {
  local missing=()
  local package
  for package in "${ZEP_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
  apt-get install -y -qq --no-install-recommends "${missing[@]}" || { echo "apt-get install failed" >&2; exit 1; }
}

# zep_build DIR [cmake options...]
zep_build() {
  local dir=$1
  shift
  if [ ! -f "$ZEP_ROOT/$dir/build.ninja" ]; then
    cmake -S "$ZEP_ROOT" -B "$ZEP_ROOT/$dir" -G Ninja "$@" || exit 1
  fi
  cmake --build "$ZEP_ROOT/$dir" --parallel "$(nproc)" || exit 1
}
