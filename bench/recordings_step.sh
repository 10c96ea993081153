#!/usr/bin/env bash
# The recordings step on two cores: the time to make every recording into an
# empty folder, the time of a second run (nothing changed), and the folder's
# size.   bash bench/recordings_step.sh [BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-${QUILLET_BUILD_DIR:-$ROOT/build}}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
run() {
  /usr/bin/time -f "%e s wall, %U s user + %S s system CPU" \
    taskset -c 0,1 "$BUILD/src/audio_service/quillet-recordings" --jobs 2 --folder "$OUT" 2>&1 | grep -v '^  '
}
echo "first run:"; run
echo "second run:"; run
echo "folder: $(du -sb "$OUT" | awk '{ printf "%.1f MB", $1 / 1e6 }') in $(find "$OUT" -name '*.mp3' | wc -l) files"
for d in Sentences Vocabulary Listening; do
  echo "  $d: $(du -sb "$OUT/$d" | awk '{ printf "%.1f MB", $1 / 1e6 }')"
done
