#!/usr/bin/env bash
# A private PostgreSQL cluster for the database tests and benchmarks: its own
# data directory, a free port and a Unix socket in that directory (no TCP),
# run by a non-root user, trust authentication for its one role.
#
#   tools/pg-cluster.sh start DIR [durable]
#                                   creates and starts the cluster in DIR (a
#                                   new or empty directory) and prints the
#                                   connection as shell assignments:
#                                   KAVO_PG_HOST (the socket directory),
#                                   KAVO_PG_PORT, KAVO_PG_USER, KAVO_PG_DBNAME
#   tools/pg-cluster.sh stop DIR    stops it and removes DIR
#
# Without "durable" the server skips flushing to disk (fsync, synchronous
# commit and full-page writes off): tests need no crash safety. Benchmarks
# of writing want the server's usual settings and pass "durable".
#
# Use as: eval "$(tools/pg-cluster.sh start "$dir")"; trap 'tools/pg-cluster.sh stop "$dir"' EXIT
# Run as root, the server runs as the user "postgres" (created when missing).
# KAVO_PG_BIN names the directory of initdb and pg_ctl; by default the
# newest under /usr/lib/postgresql, else those on the PATH.
set -euo pipefail

usage() { echo "usage: $0 start DIR [durable] | stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || [ $# -eq 3 ] || usage
action=$1 dir=$2 mode=${3:-}
role=kavo

bin=${KAVO_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}
tool() { if [ -n "$bin" ]; then echo "$bin/$1"; else command -v "$1"; fi; }

# The server refuses to run as root: run its tools as "postgres" then.
as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case $action in
  start)
    if [ "$(id -u)" = 0 ] && ! id postgres >/dev/null 2>&1; then
      useradd --system --no-create-home --shell /usr/sbin/nologin postgres
    fi
    mkdir -p "$dir"
    [ -z "$(ls -A "$dir")" ] || { echo "$dir is not empty" >&2; exit 1; }
    chmod 700 "$dir"
    if [ "$(id -u)" = 0 ]; then
      chown postgres "$dir"
      runuser -u postgres -- test -w "$dir" ||
        { echo "the user postgres cannot reach $dir; choose a directory under /tmp" >&2; exit 1; }
    fi
    # A port that nothing listens on, neither over TCP nor as a socket here.
    port=
    for _ in $(seq 50); do
      candidate=$((20000 + RANDOM % 20000))
      if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
    done
    [ -n "$port" ] || { echo "no free port found" >&2; exit 1; }
    as_owner "$(tool initdb)" \
      -D "$dir/data" -U "$role" --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    options="-p $port -c listen_addresses='' -c unix_socket_directories='$dir'"
    case $mode in
      durable) ;;
      "") options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off" ;;
      *) usage ;;
    esac
    as_owner "$(tool pg_ctl)" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" start \
      >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    printf 'KAVO_PG_HOST=%q\nKAVO_PG_PORT=%s\nKAVO_PG_USER=%s\nKAVO_PG_DBNAME=postgres\n' \
      "$dir" "$port" "$role"
    printf 'export KAVO_PG_HOST KAVO_PG_PORT KAVO_PG_USER KAVO_PG_DBNAME\n'
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_owner "$(tool pg_ctl)" \
        -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *) usage ;;
esac
