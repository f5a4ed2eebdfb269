# Shared by the scripts beside it. Leaves the project's root in $root.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the project's Debian packages, and of any given here, that are missing.
install_packages() {
  local package missing=() as_root=()
  for package in $(cat "$root/scripts/packages.txt") "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing ${missing[*]}"
  [ "$(id -u)" = 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Fails, naming them, if any of the project's Debian packages or of those given here is missing: for the tests, which
# install nothing (scripts/test installs them all before they run).
check_packages() {
  local package missing=()
  for package in $(cat "$root/scripts/packages.txt") "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] || { echo "Missing packages: ${missing[*]} (scripts/test installs them)" >&2; return 1; }
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset"
  ninja -C "$root/build/$preset" "$@"
}

# start_postgresql: starts a PostgreSQL cluster of the run's own, in a temporary folder, on a free port of 127.0.0.1,
# and names it in QUENZO_TEST_POSTGRESQL as a connection URL. It is stopped, and its folder removed, when the script
# exits. initdb refuses to run as root, so under root the cluster belongs to the user nobody.
start_postgresql() {
  local bin owner port
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$bin/initdb" ] || { echo "PostgreSQL's initdb is missing: install the package postgresql" >&2; return 1; }
  owner=()
  if [ "$(id -u)" = 0 ]; then
    # In /tmp, which nobody can reach, whatever TMPDIR says.
    postgresql_folder=$(mktemp -d /tmp/quenzo-postgresql.XXXXXX)
    chown nobody "$postgresql_folder"
    owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  else
    postgresql_folder=$(mktemp -d "${TMPDIR:-/tmp}/quenzo-postgresql.XXXXXX")
  fi
  # A port that nothing answers on.
  port=$((20000 + RANDOM % 20000))
  while (: </dev/tcp/127.0.0.1/$port) 2>/dev/null; do port=$((20000 + RANDOM % 20000)); done
  "${owner[@]}" "$bin/initdb" -D "$postgresql_folder/data" -A trust -U quenzo --no-sync >"$postgresql_folder/initdb.log"
  # Nothing here outlives the run, so nothing is written to disk in earnest.
  local settings="-p $port -k $postgresql_folder -c listen_addresses=127.0.0.1 -c max_connections=400"
  settings+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  "${owner[@]}" "$bin/pg_ctl" -D "$postgresql_folder/data" -l "$postgresql_folder/log" -w -o "$settings" start >/dev/null
  postgresql_bin=$bin
  postgresql_owner=("${owner[@]}")
  trap stop_postgresql EXIT
  export QUENZO_TEST_POSTGRESQL="postgresql://quenzo@127.0.0.1:$port/postgres"
}

stop_postgresql() {
  [ -n "${postgresql_folder:-}" ] || return 0
  "${postgresql_owner[@]}" "$postgresql_bin/pg_ctl" -D "$postgresql_folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$postgresql_folder"
  postgresql_folder=
}
