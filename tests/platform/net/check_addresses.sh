#!/bin/sh
# Fails when a test source names a network address a test could reach
# other than 127.0.0.1: a dotted IPv4 address (version numbers aside), the
# loopback's or any address's other names, or a URL whose host is not
# 127.0.0.1 or a reserved name that never resolves (".example", ".test",
# ".invalid"). A URL text that stops at a quote is built from parts, which
# are checked themselves.
# Usage: check_addresses.sh <tests folder> | --self-test
set -u
if [ "${1:-}" = "--self-test" ]; then
  # Planted addresses must be found, and the allowed forms pass.
  d=$(mktemp -d /tmp/skh_addr_XXXXXX)
  trap 'rm -rf "$d"' EXIT
  ok='C("127.0.0.1"); D("http://127.0.0.1:80/x"); E("https://va.skyhollow.test/"); F("version 1.8.3.0");'
  echo "$ok" >"$d/ok_test.cpp"
  sh "$0" "$d" >/dev/null || { echo "self-test: allowed forms refused"; exit 1; }
  for planted in 'A("10.0.0.1");' 'B("http://weather.example.com.evil/wx");' 'C("localhost");' \
                 'D("https://[::1]/");' 'E(INADDR_ANY);'; do
    echo "$planted" >"$d/bad_test.cpp"
    sh "$0" "$d" >/dev/null && { echo "self-test: not found: $planted"; exit 1; }
  done
  echo "check_addresses: self-test passed"
  exit 0
fi
root=${1:?tests folder}
files=$(find "$root" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' \) \
        ! -path '*/fuzz/corpus/*' ! -name check_addresses.sh | sort)
bad=0
# shellcheck disable=SC2086
hits=$(grep -nE '(^|[^0-9.])([0-9]{1,3}\.){3}[0-9]{1,3}([^0-9.]|$)' $files |
       sed -E 's/[Vv]ersion ([0-9]+\.){3}[0-9]+//g; s/(^|[^0-9.])127\.0\.0\.1([^0-9.]|$)/\1\2/g' |
       grep -E '(^|[^0-9.])([0-9]{1,3}\.){3}[0-9]{1,3}([^0-9.]|$)')
[ -n "$hits" ] && { echo "address other than 127.0.0.1:"; echo "$hits"; bad=1; }
# shellcheck disable=SC2086
hits=$(grep -noE '[a-z]+://[][A-Za-z0-9.:%-]*.?' $files |
       grep -vE '://127\.0\.0\.1([^0-9.]|$)' |
       grep -vE '://[A-Za-z0-9.-]*\.(example|test|invalid)([^A-Za-z0-9.-]|$)' |
       grep -vE '://[A-Za-z0-9.%-]*"$' |
       grep -vE '^[^:]*:[0-9]+:(file|unix)://')
[ -n "$hits" ] && { echo "URL of another host:"; echo "$hits"; bad=1; }
# shellcheck disable=SC2086
hits=$(grep -nwE 'localhost|INADDR_ANY|in6addr_any|in6addr_loopback|0\.0\.0\.0' $files)
[ -n "$hits" ] && { echo "another name of an address:"; echo "$hits"; bad=1; }
[ "$bad" -eq 0 ] && echo "check_addresses: the tests name 127.0.0.1 only"
exit "$bad"
