#!/bin/sh
# The installed game runs on machines that have neither the source checkout nor the build it came
# from. Installs it (cmake --install, or the contents of the .deb), hides the source and build
# folders under private mounts, and plays it through the driver: the advert catalogue loads and an
# advert shows and draws (its picture and the fonts come from the installed folder), and the
# reminders take their icons from the installed share folder.
# Usage: InstalledCopyTest.sh install|package BUILD_FOLDER SOURCE_FOLDER
# Exits 77 (skipped) where private mounts cannot be made.
set -eu
mode=$1
build=$(realpath "$2")
source=$(realpath "$3")
CMAKE=${CMAKE:-cmake}
CPACK=${CPACK:-cpack}

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# A private mount namespace: as root, or as a mapped root in a user namespace.
hide="unshare --mount --propagation private"
[ "$(id -u)" = 0 ] || hide="$hide --map-root-user"
command -v unshare >/dev/null || skip "no unshare command to hide the source tree with"
$hide sh -c 'mount -t tmpfs hidden "$1"' hide "$build" 2>/dev/null ||
  skip "private mounts are not allowed here ($hide, then mount -t tmpfs)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lexo-installed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
case $scratch/ in
  "$build"/* | "$source"/*) skip "the temporary folder $scratch is inside the folders to hide" ;;
esac

root=$scratch/root
case $mode in
  install)
    "$CMAKE" --install "$build" --prefix "$root/usr" >"$scratch/install.txt" ||
      fail "cmake --install failed: $(tail -n 5 "$scratch/install.txt")" ;;
  package)
    command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
      skip "no dpkg-deb and dpkg-shlibdeps to build and open the .deb with"
    "$CPACK" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.txt" 2>&1 ||
      fail "cpack failed: $(tail -n 5 "$scratch/cpack.txt")"
    dpkg-deb -x "$scratch"/deb/*.deb "$root"
    echo "the .deb installs $(find "$root" -type f -printf '%s\n' | awk '{s += $1} END {print s}') bytes of files;" \
      "its control file declares $(dpkg-deb -f "$scratch"/deb/*.deb Installed-Size) KiB" ;;
  *) fail "the mode must be install or package, not $mode" ;;
esac

shared=$root/usr/share/lexorama
data=$scratch/data
cat >"$scratch/commands" <<COMMANDS
{"cmd":"step","frames":300}
{"cmd":"ads","action":"show","kind":"RewardedVideo"}
{"cmd":"step","frames":30}
{"cmd":"screenshot","path":"$scratch/advert.png"}
{"cmd":"notifications"}
{"cmd":"quit"}
COMMANDS
# The source folder may hold the build folder, or the other way round: whichever is still there
# after the first mount is hidden too.
$hide sh -c '
  mount -t tmpfs hidden "$1" && { [ ! -d "$2" ] || mount -t tmpfs hidden "$2"; } || exit 1
  [ ! -e "$2/CMakeLists.txt" ] || { echo "the source tree is still visible"; exit 1; }
  exec "$3" --headless --drive --data-dir "$4" <"$5"' \
  hide "$build" "$source" "$root/usr/bin/lexorama" "$data" "$scratch/commands" >"$scratch/answers" 2>&1 ||
  fail "the installed game did not run: $(cat "$scratch/answers")"

answers=$(cat "$scratch/answers")
log=$(cat "$data/log.txt")
echo "$answers" | grep -q '"showing":{"advert":"' || fail "no advert shows: $answers
log: $log"
echo "$answers" | grep -q "\"path\":\"$scratch/advert.png\"" && [ -s "$scratch/advert.png" ] ||
  fail "the advert does not draw: $answers"
if echo "$log" | grep -E 'without adverts|missing data asset|Picture .* drawing its shape'; then
  fail "the installed game looked for assets it does not find"
fi
icons=$(echo "$answers" | sed -n 's/.*"iconFolder":"\([^"]*\)".*/\1/p')
icon=$(echo "$answers" | sed -n 's/.*"largeIcon":"\([^"]*\)".*/\1/p' | head -n 1)
[ "$icons" = "$shared/pictures" ] || fail "reminders take their icons from \"$icons\", not $shared/pictures"
[ -n "$icon" ] && [ -f "$icons/$icon.svg" ] || fail "the reminders' icon \"$icon\" is not installed in $icons"
echo "the installed copy ($mode) shows adverts and finds its reminder icons in $icons"
