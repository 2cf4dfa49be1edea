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
echo "bundle round trip ok"
