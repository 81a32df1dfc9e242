#!/usr/bin/env bash
# pixmoor-tool as git's diff and merge driver, set up as the README says, in a
# repository of its own: a one-pixel change is one changed line under its
# sprite's heading, branches that changed different sprites merge cleanly,
# and a sprite changed differently on both sides is named.
#
#   check_git_drivers.sh TOOL
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t \
       GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
fail() { echo "FAILED: $*" >&2; exit 1; }

# A bank of three 16 x 16 sprites, all words 0.
bank() {
  { printf '\x03\x00'
    for _ in 1 2 3; do printf '\x10\x00\x10\x00'; head -c 2048 /dev/zero; done; } > "$1"
}
# poke FILE SPRITE X Y BYTE: the word at (X, Y) of the sprite becomes BYTE BYTE.
poke() {
  local offset=$((2 + $2 * 2052 + 4 + 2 * (32 * $4 + $3)))
  printf "\\x$5\\x$5" | dd of="$1" bs=1 seek=$offset conv=notrunc status=none
}

git init -q -b main "$work/repo"
cd "$work/repo"
echo '*.bin diff=pixmoor merge=pixmoor' > .gitattributes
git config diff.pixmoor.textconv "'$tool' textconv --format rgb565"
git config merge.pixmoor.name "Pixmoor sprite banks"
git config merge.pixmoor.driver "'$tool' merge %O %A %B --format rgb565"
bank art.bin
git add .gitattributes art.bin
git commit -qm base

# One pixel, deep in sprite 1: one line out, one in, under the sprite's line.
poke art.bin 1 3 10 12
diff_out=$(git diff)
changed=$(grep -c '^[-+][^-+]' <<<"$diff_out" || true)
[ "$changed" = 2 ] || fail "git diff shows $changed changed lines: $diff_out"
grep -q '^@@ .* @@ sprite 1: 16x16$' <<<"$diff_out" || fail "no heading: $diff_out"
grep -q '^+  10: 0000 0000 0000 1212 ' <<<"$diff_out" || fail "the row: $diff_out"
git commit -qam "one pixel"
git log -p -1 | grep -q '^@@ .* @@ sprite 1: 16x16$' || fail "git log -p shows no sprite"
git reset -q --hard HEAD~1

# Two branches, each changing another sprite: a clean merge holding both.
git checkout -qb left
poke art.bin 0 1 1 aa
git commit -qam left
git checkout -q main
git checkout -qb right
poke art.bin 2 5 5 bb
git commit -qam right
git checkout -q left
git merge -q --no-edit right || fail "the merge of different sprites is not clean"
bank expected.bin
poke expected.bin 0 1 1 aa
poke expected.bin 2 5 5 bb
"$tool" diff art.bin expected.bin --format rgb565 || fail "the merge lost a change"

# Both sides changing sprite 1 differently: a conflict naming it, ours kept.
git checkout -q main
git checkout -qb ours
poke art.bin 1 0 0 01
git commit -qam ours
git checkout -q main
git checkout -qb theirs
poke art.bin 1 0 0 02
git commit -qam theirs
git checkout -q ours
if merge_out=$(git merge --no-edit theirs 2>&1); then fail "a conflict merged cleanly"; fi
grep -q 'sprite 1: changed on both sides; ours kept' <<<"$merge_out" || fail "$merge_out"
bank expected.bin
poke expected.bin 1 0 0 01
"$tool" diff art.bin expected.bin --format rgb565 || fail "ours was not kept"
echo "git drivers: all checks passed"
