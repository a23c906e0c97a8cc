#!/usr/bin/env bash
# A PostgreSQL server of the tests' own, on a Unix socket only (no port to clash with), in a temporary
# folder: `postgres.sh start DIR` starts it and writes its address to DIR/address; `postgres.sh stop DIR`
# stops it and removes the folder. PostgreSQL refuses to run as root: as root it runs as the user
# "postgres", which Debian's package makes.
set -euo pipefail
command="${1:?start or stop}"
dir="${2:?the folder for the address}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[[ -x "$bin/pg_ctl" ]] || { echo "postgres.sh: no PostgreSQL server (Debian's postgresql-15)" >&2; exit 1; }

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  [[ -f "$dir/cluster" ]] || return 0
  local cluster
  cluster="$(cat "$dir/cluster")"
  as_owner "$bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$cluster" "$dir"
}

case "$command" in
  start)
    stop
    mkdir -p "$dir"
    # Outside the build tree, whose parent folders the user "postgres" may not be let into.
    cluster="$(mktemp -d /tmp/mergefall-postgres.XXXXXX)"
    echo "$cluster" > "$dir/cluster"
    [[ $(id -u) -eq 0 ]] && chown postgres "$cluster"
    as_owner "$bin/initdb" -D "$cluster/data" -U mergefall --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    # The tests' data need not survive a crash: no syncing to disk.
    as_owner "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/log" -w \
      -o "-c listen_addresses='' -k $cluster -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
      start >/dev/null || { cat "$cluster/log" >&2; exit 1; }
    echo "postgresql://mergefall@/postgres?host=$cluster" > "$dir/address"
    ;;
  stop) stop ;;
  *) echo "postgres.sh: start or stop, not $command" >&2; exit 2 ;;
esac
