#!/usr/bin/env bash
# Installs the Debian package PACKAGE with dpkg, upgrades it to the same package rebuilt with a higher version, removes
# it and purges it, in a copy of this machine that a throwaway overlay of its root holds, so that the machine itself
# is left alone and no package is fetched. The server's data, the operator's configuration and his enabling of the
# service, and a player's saves must outlive the upgrade; a purge must leave nothing of the package but its user, and
# the server's data only when the administrator answered that it stays, a question not asked when there is none.
# Usage: install_upgrade_purge.sh PACKAGE. It needs root, as the CI has, and exits 77 (skipped) without it.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  package=$(realpath "$1")
  [ "$(id -u)" = 0 ] || { echo "package: installing needs root" >&2; exit 77; }
  scratch=$(mktemp -d /tmp/quenzo-package.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  # The rebuilt package: the same files under a higher version.
  dpkg-deb --raw-extract "$package" "$scratch/rebuilt"
  version=$(dpkg-deb --field "$package" Version)
  newer=$version+rebuilt1
  sed -i "s/^Version: .*/Version: $newer/" "$scratch/rebuilt/DEBIAN/control"
  dpkg-deb --build --root-owner-group "$scratch/rebuilt" "$scratch/newer.deb" >/dev/null
  cp "$package" "$scratch/older.deb"
  unshare --mount --propagation private "$0" --inside "$scratch" "$version" "$newer"
  exit
fi

scratch=$2
version=$3
newer=$4
project=$(cd "$(dirname "$0")/../.." && pwd)
root=$scratch/root
mkdir -p "$scratch/upper" "$scratch/work" "$root"
mount -t overlay overlay -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" "$root"
mount --rbind /dev "$root/dev"
mount -t proc proc "$root/proc"
# No systemd runs in the copy, as in a container: the maintainer scripts' helpers keep the service's state alone.
mount -t tmpfs tmpfs "$root/run"
mkdir -p "$root/packages"
cp "$scratch/older.deb" "$scratch/newer.deb" "$root/packages/"

fail() {
  echo "package: $1" >&2
  exit 1
}
# Runs a command in the copy, with a clean environment and no terminal to ask questions on.
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
# dpkg says only what goes wrong.
dpkg_quietly() {
  local log
  log=$(inside dpkg --force-confold "$@" 2>&1) || fail "dpkg $* failed: $log"
}
status() { inside dpkg-query -W -f='${db:Status-Abbrev}${Version}' quenzo 2>/dev/null | tr -s ' ' || true; }
unit_link=/etc/systemd/system/multi-user.target.wants/quenzo-server.service

# Starts the installed server as the service would, from its configuration and on its data, and checks that it answers
# /health; then stops it.
serve() {
  local log=$scratch/server.log pid port="" health
  chroot --userspec=quenzo-server:quenzo-server "$root" env -i PATH=/usr/games:/usr/bin:/bin HOME=/var/lib/quenzo-server \
    sh -c 'cd /var/lib/quenzo-server && exec quenzo-server --config /etc/quenzo-server/config.yaml --listen 127.0.0.1 \
      --http-port 0 --room-port 0 --loopback' >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 150); do
    port=$(sed -n 's/^\[info\] Listening on 127.0.0.1: HTTP port \([0-9]*\),.*/\1/p' "$log")
    [ -z "$port" ] || break
    kill -0 "$pid" 2>/dev/null || fail "the installed server ended: $(cat "$log")"
    sleep 0.2
  done
  [ -n "$port" ] || fail "the installed server did not start: $(cat "$log")"
  health=$(curl --silent --max-time 10 --output /dev/null --write-out '%{http_code}' "http://127.0.0.1:$port/health")
  kill -TERM "$pid"
  wait "$pid" || true
  [ "$health" = 200 ] || fail "the installed server's /health answered $health: $(cat "$log")"
}
# The checksums of every file in a folder of the copy.
sums() { (cd "$root$1" && find . -type f -print0 | sort -z | xargs -0 -r md5sum); }

# Installation: the programs where Debian puts games, found on a player's PATH; the server's user and data folder;
# the service neither enabled nor started.
dpkg_quietly --install /packages/older.deb
[ "$(status)" = "ii $version" ] || fail "after installing, dpkg says '$(status)'"
player_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' "$root/etc/login.defs")
found=$(inside env PATH="$player_path" sh -c 'command -v quenzo') || fail "quenzo is not on a player's PATH ($player_path)"
[ "$found" = /usr/games/quenzo ] || fail "a player's PATH finds quenzo at $found"
said=$(inside env PATH="$player_path" quenzo --version) || fail "the installed quenzo --version failed"
[ "$said" = "quenzo ${version%-*}" ] || fail "the installed quenzo --version said '$said'"
inside getent passwd quenzo-server >/dev/null || fail "the server's user was not made"
owner=$(inside stat -c '%U %a' /var/lib/quenzo-server)
[ "$owner" = "quenzo-server 750" ] || fail "the data folder's owner and mode are $owner"
[ ! -e "$root$unit_link" ] || fail "installing enabled the service"

# A player's saves, a server's data, the operator's edit of the configuration and his enabling of the service.
mkdir -p "$root/home/player/.local/share"
cp -r "$project/tests/journeys/saved_profile" "$root/home/player/.local/share/quenzo"
saves=$(sums /home/player/.local/share/quenzo)
serve
[ -n "$(sums /var/lib/quenzo-server)" ] || fail "the server kept nothing in its data folder"
echo "# The operator's own line." >>"$root/etc/quenzo-server/config.yaml"
configuration=$(sums /etc/quenzo-server)
inside systemctl enable quenzo-server.service >/dev/null 2>&1 || fail "systemctl enable failed"
[ -L "$root$unit_link" ] || fail "the operator could not enable the service"
data=$(sums /var/lib/quenzo-server)

# The upgrade keeps all of it, and the server starts again on its data.
dpkg_quietly --install /packages/newer.deb
[ "$(status)" = "ii $newer" ] || fail "after the upgrade, dpkg says '$(status)'"
[ "$(sums /var/lib/quenzo-server)" = "$data" ] || fail "the upgrade changed the server's data"
[ "$(sums /etc/quenzo-server)" = "$configuration" ] || fail "the upgrade changed the operator's configuration"
[ "$(sums /home/player/.local/share/quenzo)" = "$saves" ] || fail "the upgrade changed the player's saves"
[ -L "$root$unit_link" ] || fail "the upgrade disabled the service"
serve
data=$(sums /var/lib/quenzo-server)

# Removal takes the programs and keeps the configuration and the data; the service is masked while its program is
# gone.
dpkg_quietly --remove quenzo
[ "$(status)" = "rc $newer" ] || fail "after removing, dpkg says '$(status)'"
[ ! -e "$root/usr/games/quenzo" ] && [ ! -e "$root/usr/share/quenzo" ] || fail "removing left the game's files"
[ "$(sums /etc/quenzo-server)" = "$configuration" ] || fail "removing changed the configuration"
[ -d "$root/var/lib/quenzo-server" ] || fail "removing took the server's data"
[ "$(readlink "$root/etc/systemd/system/quenzo-server.service")" = /dev/null ] || fail "removing did not mask the service"

# What may be left of a purge, besides the server's data when it was kept: dpkg's and debconf's own records, the
# user, who owns the data, and his lock, the caches of manual pages, icons and desktop entries that their packages'
# triggers write again without the game, and what this test put there itself.
caches=(/usr/share/icons/hicolor/icon-theme.cache /usr/share/applications/mimeinfo.cache)
kept='^/(var/lib/dpkg|var/log/dpkg\.log|var/cache/debconf|var/cache/man|packages|home/player)(/|$)'
kept+='|^/etc/(passwd|group|shadow|gshadow)-?$|^/etc/\.pwd\.lock$'
kept+="|^($(IFS='|'; echo "${caches[*]}"))\$"
leftovers() {
  local path
  (cd "$scratch/upper" && find . -mindepth 1 | sed 's|^\.||') | grep -Ev "$kept" | grep -Ev "${1:-^$}" |
    while read -r path; do
      # A folder that the machine has already was only touched.
      if [ -d "$scratch/upper$path" ] && [ ! -L "$scratch/upper$path" ] && [ -d "$path" ]; then continue; fi
      echo "$path"
    done
  for path in "${caches[@]}"; do
    if [ -f "$root$path" ] && grep -q org.quenzo.Quenzo "$root$path"; then echo "$path, which names the game"; fi
  done
}

# A purge after the administrator answered that the server's data stays: only the data is left.
echo "quenzo quenzo/keep-server-data boolean true" | inside debconf-set-selections
dpkg_quietly --purge quenzo
[ -z "$(status)" ] || fail "after purging, dpkg says '$(status)'"
[ "$(sums /var/lib/quenzo-server)" = "$data" ] || fail "the purge did not keep the data it was asked to keep"
left=$(leftovers '^/var/lib/quenzo-server(/|$)')
[ -z "$left" ] || fail "the purge left: $left"
[ -z "$(inside debconf-show quenzo 2>/dev/null)" ] || fail "the purge left debconf's answers"

# Installed again, the package finds its data; purged without an answer, it leaves nothing but its user.
dpkg_quietly --install /packages/newer.deb
serve
dpkg_quietly --purge quenzo
[ ! -e "$root/var/lib/quenzo-server" ] || fail "the purge kept the server's data unasked"
left=$(leftovers)
[ -z "$left" ] || fail "the purge left: $left"
inside getent passwd quenzo-server >/dev/null || fail "the purge removed the server's user, which Debian keeps"
[ "$(sums /home/player/.local/share/quenzo)" = "$saves" ] || fail "the purge changed the player's saves"

# A server that never ran left nothing to keep: its empty folder goes without the question, whatever its answer.
dpkg_quietly --install /packages/newer.deb
echo "quenzo quenzo/keep-server-data boolean true" | inside debconf-set-selections
dpkg_quietly --purge quenzo
[ ! -e "$root/var/lib/quenzo-server" ] || fail "the purge kept the data folder of a server that never ran"
left=$(leftovers)
[ -z "$left" ] || fail "the purge left: $left"
echo "package: installed, upgraded to $newer, removed and purged"
