#!/usr/bin/env bash
# blastfield-tool bundle: pack a folder, unpack it again and compare; a bundle under another key
# is refused with exit status 2.
set -euo pipefail
tool="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/UI/deep"
printf 'icon' > "$work/src/UI/Icon.txt"
printf '{"a": []}' > "$work/src/UI/deep/manifest.json"
head -c 5000 /dev/urandom > "$work/src/blob.bytes"
printf '{"AssetBundleKey": "0123456789abcdef0123456789ABCDEF"}' > "$work/key.json"
printf '{"AssetBundleKey": "ffffffffffffffffffffffffffffffff"}' > "$work/other.json"
"$tool" bundle pack "$work/src" "$work/ui.bundle" --settings "$work/key.json"
"$tool" bundle unpack "$work/ui.bundle" "$work/out" --settings "$work/key.json"
diff -r "$work/src" "$work/out"
if "$tool" bundle unpack "$work/ui.bundle" "$work/wrong" --settings "$work/other.json" 2> "$work/err"; then
  echo "a bundle under another key was opened" >&2
  exit 1
else
  status=$?
fi
[[ $status -eq 2 ]] || { echo "wrong key gave status $status" >&2; exit 1; }
grep -q "cannot be decrypted" "$work/err"

# Single-bit flips all over the bundle: each is refused with status 2 and writes nothing, or
# (where the bit does not matter, e.g. in a time stamp) gives back exactly the packed files.
size=$(stat -c %s "$work/ui.bundle")
refused=0
for ((at = 0; at < size; at += 97)); do
  cp "$work/ui.bundle" "$work/flip.bundle"
  byte=$(od -An -tu1 -j "$at" -N1 "$work/flip.bundle" | tr -d ' ')
  printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$work/flip.bundle" bs=1 seek="$at" conv=notrunc status=none
  rm -rf "$work/flip"
  set +e
  "$tool" bundle unpack "$work/flip.bundle" "$work/flip" --settings "$work/key.json" > /dev/null 2> "$work/err"
  status=$?
  set -e
  if [[ $status -eq 0 ]]; then
    diff -r "$work/src" "$work/flip" > /dev/null || { echo "a flip at byte $at unpacked changed files" >&2; exit 1; }
  else
    [[ $status -eq 2 ]] || { echo "a flip at byte $at gave status $status" >&2; cat "$work/err" >&2; exit 1; }
    [[ ! -e "$work/flip" ]] || { echo "a refused bundle (flip at $at) left files" >&2; exit 1; }
    refused=$((refused + 1))
  fi
done
[[ $refused -gt 0 ]] || { echo "no flip was refused" >&2; exit 1; }
echo "$refused flips refused"

# A symbolic link already in the target folder is never written through, and nothing is unpacked.
mkdir -p "$work/linked" "$work/elsewhere"
printf 'keep' > "$work/elsewhere/Icon.txt"
ln -s "$work/elsewhere" "$work/linked/UI"
if "$tool" bundle unpack "$work/ui.bundle" "$work/linked" --settings "$work/key.json" 2> "$work/err"; then
  echo "unpacked through a symbolic link" >&2
  exit 1
fi
grep -q "symbolic link" "$work/err"
[[ "$(cat "$work/elsewhere/Icon.txt")" == keep ]] || { echo "the link's target was changed" >&2; exit 1; }
[[ ! -e "$work/linked/blob.bytes" ]] || { echo "a refused unpack left files" >&2; exit 1; }
# Into an existing folder, files are replaced.
mkdir -p "$work/again/UI"
printf 'old' > "$work/again/UI/Icon.txt"
"$tool" bundle unpack "$work/ui.bundle" "$work/again" --settings "$work/key.json" > /dev/null
diff -r "$work/src" "$work/again"
[[ -z "$(ls -A "$work" | grep unpack-)" ]] || { echo "a staging folder was left" >&2; exit 1; }
echo "bundle round trip ok"
