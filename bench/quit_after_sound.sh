#!/usr/bin/env bash
# Quits right after sound under load: N processes quit as a clip starts and N
# as a take stops on the test microphone, beside 8 CPU hogs, each ending the
# way the app does (tst_app_processes quitRightAfterSoundEndsNormally); prints
# how many exits were abnormal (a crash or abort, another exit code, the sound
# engine's teardown run, a microphone left running or a take not kept).
#   bash bench/quit_after_sound.sh [BUILD] [N]    (N: 200; BUILD: build, or build-sanitize)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/quillet" # sets ROOT
BUILD="${1:-${QUILLET_BUILD_DIR:-$ROOT/build}}"
N="${2:-200}"
[[ "$BUILD" == *sanitize* ]] && sanitizer_env
hogs=()
finish() {
  ((${#hogs[@]})) && kill "${hogs[@]}" 2>/dev/null || true
  stop_pulse
}
trap finish EXIT
trap "exit 1" INT TERM
start_pulse
export QT_QPA_PLATFORM=offscreen QUILLET_QUIT_RUNS="$N"
export QTEST_FUNCTION_TIMEOUT=$((N * 30000)) # each row takes minutes
for _ in $(seq 8); do yes >/dev/null & hogs+=($!); done
start=$SECONDS
out="$("$BUILD/tests/tst_app_processes" "quitRightAfterSoundEndsNormally:a clip starts" \
  "quitRightAfterSoundEndsNormally:a take stops" 2>&1 || true)"
# Each row's count, with each kind of abnormal exit counted.
grep -E "quits after|^Totals" <<<"$out" || true
echo "$((SECONDS - start)) s for $((2 * N)) quits"
