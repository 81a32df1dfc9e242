# Sourced by the benchmark scripts: random_bank OUT makes pixels.raw, 500
# sprites of 32 x 32 random pixel words stacked, and OUT, the same sprites as
# a full bank (count, then per sprite its size and its words).
random_bank() {
  local sprites=500 k
  head -c $((sprites * 2048)) /dev/urandom >pixels.raw
  {
    printf '\xf4\x01'
    for ((k = 0; k < sprites; k++)); do
      printf '\x20\x00\x20\x00'
      dd if=pixels.raw bs=2048 skip="$k" count=1 status=none
    done
  } >"$1"
  [ "$(stat -c %s "$1")" -eq 1026002 ] || { echo "$1 has the wrong size" >&2; exit 1; }
}
