# Shared by ./run and ./test: install what is missing, then build.
# Sourced, not run: sets ZEP_ROOT.

ZEP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian 12 packages that build and run the programs (./run needs only these).
ZEP_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev
  libmuparser-dev
  libfftw3-dev libsamplerate0-dev
  pybind11-dev python3-dev python3-numpy
  fonts-dejavu-core
)

# What the tests, benchmarks, fuzz targets and the package check need besides
# (./test installs both lists).
ZEP_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  clang libclang-rt-14-dev
  locales-all
  hyperfine time python3-numpy python3-pytest python3-scipy
  dpkg-dev desktop-file-utils groff-base lintian
  socat ser2net
  xvfb xauth xdotool imagemagick qt6-qpa-plugins
)

# zep_install_packages PACKAGE...
zep_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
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
# Configures every time with the options given, so ./run and ./test can share
# one build directory: each turns on or off what it needs, whatever the other
# left there. The programs are at DIR/zep, DIR/cli/zep-cli and
# DIR/sim/fg81x-sim either way.
zep_build() {
  local dir=$1
  shift
  cmake -S "$ZEP_ROOT" -B "$ZEP_ROOT/$dir" -G Ninja "$@" > /dev/null || exit 1
  cmake --build "$ZEP_ROOT/$dir" --parallel "$(nproc)" || exit 1
}
