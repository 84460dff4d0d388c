#!/usr/bin/env bash
# The browser tests of the web build: Debian's chromium driven by playwright-core and lighthouse (npm ci from
# package-lock.json), against build-web/site and beside build/src/vorrel. Arguments go to node's
# test runner (a file name, --test-name-pattern=...). Build both first: ./dev web-build and
# ./dev test.
set -euo pipefail
cd "$(dirname "$0")"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v chromium >/dev/null && [ -z "${CHROMIUM:-}" ]; then
  echo "Installing chromium"
  as_root flock /tmp/apt.lock apt-get install -y -q chromium
fi
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 20 ]; then
  echo "tests/web needs node 20 or newer (found $(node --version))" >&2
  exit 1
fi

site="${VORREL_SITE:-../../build-web/site}"
if [ ! -f "$site/.stamp" ] || [ ! -f "$site/$(cat "$site/.stamp")/vorrel.wasm" ]; then
  echo "No web build in $site: run ./dev web-build first" >&2
  exit 1
fi
# The browser's runs are compared with the native program's.
native="${VORREL_NATIVE:-../../build/src/vorrel}"
if [ ! -x "$native" ]; then
  echo "No native program at $native: run ./dev test (or ./dev play) first" >&2
  exit 1
fi

npm ci --prefer-offline --no-audit --no-fund --loglevel=error
# One file at a time: each starts its own browser on the few cores CI has.
exec node --test --test-concurrency=1 "${@:-.}"
