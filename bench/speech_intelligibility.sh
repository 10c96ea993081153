#!/usr/bin/env bash
# Intelligibility of the chosen voices to an offline recogniser (pocketsphinx,
# US-English model, the same settings for every voice): the word error rate
# on 30 built-in sentences and how many of 40 built-in words come back exactly.
#   bash bench/speech_intelligibility.sh [BUILD]    (needs pocketsphinx, pocketsphinx-en-us)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-${QUILLET_BUILD_DIR:-$ROOT/build}}"
command -v pocketsphinx_continuous >/dev/null || { echo "apt-get install pocketsphinx pocketsphinx-en-us" >&2; exit 2; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$BUILD/bench/bench_speech_voices" --wav-dir "$WORK" >/dev/null
recognise() { # wav -> the recogniser's text, one line
  ffmpeg -v error -y -i "$1" -ar 16000 -ac 1 "$1.16k.wav"
  pocketsphinx_continuous -infile "$1.16k.wav" -logfn /dev/null 2>/dev/null | tr '\n' ' '
}
export -f recognise
for voice in "$WORK"/*/; do
  ls "$voice"*.wav | grep -v 16k | xargs -P "$(nproc)" -I{} bash -c 'recognise "{}" > "{}.txt"'
done

python3 - "$WORK" <<'PY'
import os, re, sys
work = sys.argv[1]
refs = dict(line.rstrip('\n').split('\t', 1) for line in open(os.path.join(work, 'references.tsv'), encoding='utf-8'))
def words(t):
    t = t.lower().replace('\u2019', "'")
    return re.sub(r"[^a-z0-9' ]+", ' ', t).split()
def distance(a, b):
    d = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        prev, d[0] = d[0], i
        for j, y in enumerate(b, 1):
            prev, d[j] = d[j], min(d[j] + 1, d[j - 1] + 1, prev + (x != y))
    return d[len(b)]
print('voice        sentence WER   words right')
for voice in sorted(d for d in os.listdir(work) if os.path.isdir(os.path.join(work, d))):
    errors = total = right = count = 0
    for key, ref in refs.items():
        hyp = open(os.path.join(work, voice, key + '.wav.txt'), encoding='utf-8').read()
        if key.startswith('s'):
            errors += distance(words(ref), words(hyp))
            total += len(words(ref))
        else:
            count += 1
            right += words(hyp) == words(ref)
    print(f'{voice:12} {100.0 * errors / total:11.1f} %   {right}/{count}')
PY
