#!/usr/bin/env bash
# Unpacks the Debian package PACKAGE as dpkg would install it, and checks that the unpacked programs run from another
# working folder: both answer --version with VERSION, the game finds its content, and the server, started from the
# service's configuration file, answers /health on 127.0.0.1. Then the desktop entry, the AppStream metadata, the
# icons, the manual pages, the service, the copyright and the changelogs must pass their checks.
# Usage: unpacked_package.sh PACKAGE VERSION
set -euo pipefail
package=$1
version=$2
scratch=$(mktemp -d)
server_pid=""

finish() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap finish EXIT

fail() {
  echo "package: $1" >&2
  exit 1
}

dpkg -x "$package" "$scratch/root"
usr=$scratch/root/usr
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"

for program in quenzo quenzo-server; do
  said=$(timeout 20 "$usr/games/$program" --version) || fail "$program --version failed"
  [ "$said" = "$program $version" ] || fail "$program --version said '$said'"
done

# The game reads its scenes from the content beside it before it opens a window.
if said=$(timeout 60 "$usr/games/quenzo" --offline --profile "$scratch/profile" --scene NoSuchScene 2>&1); then
  fail "an unknown scene was accepted"
fi
[[ $said == *'There is no scene "NoSuchScene"'* ]] || fail "the game did not read its content: $said"

# The service's own configuration, with the command line winning over its address and ports.
"$usr/games/quenzo-server" --config "$scratch/root/etc/quenzo-server/config.yaml" --data "$scratch/data" \
  --listen 127.0.0.1 --http-port 0 --room-port 0 --loopback >"$scratch/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 150); do
  port=$(sed -n 's/^\[info\] Listening on 127.0.0.1: HTTP port \([0-9]*\),.*/\1/p' "$scratch/server.log")
  [ -z "$port" ] || break
  kill -0 "$server_pid" 2>/dev/null || fail "the server ended: $(cat "$scratch/server.log")"
  sleep 0.2
done
[ -n "$port" ] || fail "the server did not start: $(cat "$scratch/server.log")"
status=$(curl --silent --max-time 10 --output /dev/null --write-out '%{http_code}' "http://127.0.0.1:$port/health")
[ "$status" = 200 ] || fail "/health answered $status: $(cat "$scratch/server.log")"

desktop-file-validate "$usr/share/applications/org.quenzo.Quenzo.desktop" || fail "the desktop entry is faulty"
appstreamcli validate --no-net "$usr/share/metainfo/org.quenzo.Quenzo.metainfo.xml" ||
  fail "the AppStream metadata is faulty"
for size in 16 24 32 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/org.quenzo.Quenzo.png
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "no $size-pixel icon"
done
for manual in quenzo quenzo-server; do
  page=$(MANWIDTH=80 man --local-file "$usr/share/man/man6/$manual.6.gz" 2>&1) || fail "man $manual failed"
  [[ $page == *"--version"* ]] || fail "the manual of $manual does not read as one"
done
unit=$usr/lib/systemd/system/quenzo-server.service
grep -q "^ExecStart=/usr/games/quenzo-server --config /etc/quenzo-server/config.yaml$" "$unit" ||
  fail "the service does not start the installed server"
[ -f "$scratch/root/etc/quenzo-server/config.yaml" ] || fail "the service's configuration is missing"

# The licence, and the release that the player's changelog, Debian's and the AppStream metadata name alike.
doc=$usr/share/doc/quenzo
grep -qx 'License: GPL-3.0+' "$doc/copyright" || fail "the copyright does not name the licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$usr/share/metainfo/org.quenzo.Quenzo.metainfo.xml" ||
  fail "the AppStream metadata does not name the licence"
released=$(zcat "$doc/changelog.gz" | sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' | head -n 1)
[ "${released% *}" = "$version" ] || fail "the changelog's latest release is '$released', not $version"
grep -q "<release version=\"$version\" date=\"${released#* }\">" "$usr/share/metainfo/org.quenzo.Quenzo.metainfo.xml" ||
  fail "the AppStream metadata does not name the release $released"
debian=$(zcat "$doc/changelog.Debian.gz" | head -n 1)
[[ $debian == "quenzo ($(dpkg-deb --field "$package" Version)) "* ]] ||
  fail "Debian's changelog begins '$debian', not with the package's version"
echo "package: $(basename "$package") runs unpacked"
