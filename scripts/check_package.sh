#!/usr/bin/env bash
# Builds the Debian package in a build directory with cpack and checks it
# without installing it: its file list, its run-time dependencies, that it
# has no maintainer scripts, what lintian finds in it (an error fails the
# check; the tags found are printed), and the programs, manual pages,
# changelog and desktop entry unpacked into a temporary directory (zep-cli
# there must find its plot module beside it).
# Usage: scripts/check_package.sh [BUILD DIRECTORY, default build]
set -euo pipefail
ZEP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$ZEP_ROOT/build}" && pwd)

python_dir=./usr/lib/python3/dist-packages/zep
python_extension=_zep$(/usr/bin/python3 -c "import sysconfig; print(sysconfig.get_config_var('EXT_SUFFIX'))")
expected_files="./usr/bin/fg81x-sim
./usr/bin/zep
./usr/bin/zep-cli
$python_dir/__init__.py
$python_dir/__init__.pyi
$python_dir/$python_extension
$python_dir/py.typed
./usr/lib/zep/libfg81x-ni488-sim.so
./usr/lib/zep/libfg81x-visa-sim.so
./usr/lib/zep/libzep-cli-formula.so
./usr/lib/zep/libzep-cli-plot.so
./usr/share/applications/zep.desktop
./usr/share/doc/zep/README.md
./usr/share/doc/zep/changelog.gz
./usr/share/doc/zep/copyright
./usr/share/icons/hicolor/scalable/apps/zep.svg
./usr/share/man/man1/fg81x-sim.1.gz
./usr/share/man/man1/zep-cli.1.gz
./usr/share/man/man1/zep.1.gz"
expected_depends="libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core python3 python3-numpy"

fail() {
  echo "check_package.sh: $*" >&2
  exit 1
}

cd "$build"
rm -f zep_*.deb
cpack -G DEB > cpack.log 2>&1 || { cat cpack.log >&2; fail "cpack failed"; }
package=$(ls zep_*.deb)

files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected_files" ] || fail "$package holds other files than expected:
$(diff <(echo "$expected_files") <(echo "$files"))"

depends=$(dpkg-deb -f "$package" Depends)
for name in $expected_depends; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$name\b" || fail "$package does not depend on $name: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -Eq '(pre|post)(inst|rm)$' &&
  fail "$package has maintainer scripts: $(dpkg-deb --ctrl-tarfile "$package" | tar -t | tr '\n' ' ')"
lintian_report=$(lintian --fail-on error --tag-display-limit 0 "$package" 2>&1 |
  grep -v '^running with root privileges is not recommended!$'; exit "${PIPESTATUS[0]}") ||
  fail "lintian finds errors in $package:
$lintian_report"

dpkg-deb -x "$package" "$unpacked"
bin=$unpacked/usr/bin
[ "$("$bin/zep-cli" --version)" = "$("$build/cli/zep-cli" --version)" ] || fail "the packed zep-cli is not the one built"
"$bin/zep-cli" make sine --points 100 --periods 2 --vpp 3 -o "$unpacked/wave.wav"
"$bin/zep-cli" plot "$unpacked/wave.wav" -o "$unpacked/wave.png" || fail "the packed zep-cli cannot plot"
"$bin/zep-cli" edit "$unpacked/wave.wav" --formula "v/2" -o "$unpacked/half.wav" ||
  fail "the packed zep-cli cannot evaluate a formula"
"$bin/zep" --version > /dev/null && "$bin/fg81x-sim" --version > /dev/null || fail "a packed program does not start"
PYTHONPATH=$unpacked/$python_dir/.. /usr/bin/python3 -c "import zep; zep.sine(100, 2, 3).save('$unpacked/python.wav')" &&
  cmp -s "$unpacked/python.wav" "$unpacked/wave.wav" || fail "the packed Python module does not make the waveform zep-cli makes"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
changelog=$unpacked/usr/share/doc/zep/changelog.gz
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$(dpkg-deb -f "$package" Version)" ] ||
  fail "the changelog's last entry is not for version $(dpkg-deb -f "$package" Version)"
[ "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" = "$(dpkg-deb -f "$package" Maintainer)" ] ||
  fail "the changelog's last entry is not signed by the package's maintainer"
desktop-file-validate "$unpacked/usr/share/applications/zep.desktop" || fail "zep.desktop is not valid"
echo "check_package.sh: $package: $(echo "$files" | wc -l) files, Depends: $depends"
echo "check_package.sh: lintian: ${lintian_report:-no tags}"
