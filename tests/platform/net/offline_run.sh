#!/bin/sh
# Runs a test program in a network namespace of its own where only the
# loopback is up, as on a machine cut off from every network. Exit 77
# (skipped) where the system offers no such namespace to an ordinary run.
# Usage: offline_run.sh <test program> [its arguments]
set -u
[ $# -ge 1 ] || { echo "usage: offline_run.sh <program> [args]" >&2; exit 2; }
if ! unshare -rn true 2>/dev/null; then
  echo "offline_run: no network namespaces here: skipped"
  exit 77
fi
if ! command -v ip >/dev/null 2>&1; then
  echo "offline_run: no ip command to raise the loopback: skipped"
  exit 77
fi
exec unshare -rn sh -c '
  ip link set lo up || exit 77
  if ip -o addr show scope global | grep -q .; then echo "offline_run: a network is still there" >&2; exit 1; fi
  exec "$@"' offline_run "$@"
