#!/usr/bin/env bash
# The demo as a clerk starts it, twice in a row on a demo folder of its own: the first start
# makes the database (and, with --server, the cluster), the second reuses what the first kept.
#   DemoStartTwice.sh BUILD_DIR [--server]
# Each start logs in headless as DEMO and must end with 0.
set -euo pipefail
BUILD=$(realpath -m "$1")
shift
cd "$(dirname "$0")/../.."
DEMO=$(mktemp -d "${TMPDIR:-/tmp}/talvo-demo-start.XXXXXX")
chmod 755 "$DEMO"
if [ "$(id -u)" -eq 0 ]; then
  CLUSTER="/tmp/talvo-demo-pgcluster-$(printf '%s' "$DEMO" | sha256sum | cut -c1-12)"
else
  CLUSTER="$DEMO/pgcluster"
fi
trap 'scripts/pg-cluster stop "$CLUSTER" >/dev/null 2>&1 || true; rm -rf "$DEMO" "$CLUSTER"' EXIT
for vez in 1 2; do
  echo "== scripts/demo ${*:+$* }--headless ($vez.ª vez)"
  TALVO_BUILD_DIR="$BUILD" TALVO_DEMO_DIR="$DEMO" scripts/demo "$@" --headless
done
