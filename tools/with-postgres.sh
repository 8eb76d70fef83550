#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL cluster on 127.0.0.1: the
# cluster lives in a temporary folder, listens on a free port and is removed
# when the command ends. The command sees RB_TEST_PGHOST, RB_TEST_PGPORT and
# RB_TEST_PGUSER.
# RB_PG_KEEP names a folder to keep the cluster in instead: made there on the
# first run, started from it on the next (books a bench took an hour to make
# stay for its next run), stopped cleanly and left in place at the end.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server binaries not found (run tools/install-deps.sh)" >&2; exit 1; }

as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

tmp=$(mktemp -d /tmp/ravenbook-pg.XXXXXX)
[ "$(id -u)" -eq 0 ] && chown postgres: "$tmp"
keep=${RB_PG_KEEP:-}
data="$tmp/data"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  keep=$(cd "$keep" && pwd)
  [ "$(id -u)" -eq 0 ] && chown postgres: "$keep"
  data="$keep/data"
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 20000)))

cleanup() {
  if [ -n "$keep" ]; then
    # A kept cluster is shut down cleanly: the next start needs no recovery.
    as_pg "$bindir/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$tmp"
    return
  fi
  as_pg "$bindir/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
  # The suite leaves a cluster of a few gigabytes of throw-away books; removing
  # it can take minutes on a busy disk, and nothing waits for it.
  nohup rm -rf "$tmp" >/dev/null 2>&1 &
}
trap cleanup EXIT

if [ ! -f "$data/PG_VERSION" ]; then
  as_pg "$bindir/initdb" -D "$data" -E UTF8 --locale=C.UTF-8 -A trust -U rbtest >"$tmp/initdb.log" 2>&1 \
    || { cat "$tmp/initdb.log" >&2; exit 1; }
fi
# The tests want no commit on the disk; a bench's figures of a save do
# (RB_PG_DURABLE=1: fsync, synchronous_commit and full_page_writes as a
# workstation's server keeps them).
durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
[ "${RB_PG_DURABLE:-}" = 1 ] && durability=""
as_pg "$bindir/pg_ctl" -D "$data" -l "$tmp/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $tmp $durability -c max_connections=300" \
  start >/dev/null || { cat "$tmp/server.log" >&2; exit 1; }

export RB_TEST_PGHOST=127.0.0.1 RB_TEST_PGPORT=$port RB_TEST_PGUSER=rbtest
export RB_PG_BINDIR="$bindir"
set +e
"$@"
rc=$?
set -e
exit $rc
