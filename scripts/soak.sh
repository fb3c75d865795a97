#!/usr/bin/env bash
# The long runs the tests make short: a million random passes under the
# sanitizers, each decoder fuzzer for ten minutes, ten minutes of random real
# input in a real window (memory and pass rate watched), starts on a busy
# display, and the game from start to close under valgrind's memcheck.
# About fifty minutes in all; figures are printed and kept in build/soak/.
#   bash scripts/soak.sh                 # everything
#   bash scripts/soak.sh passes fuzz     # some of it: passes fuzz window busy valgrind
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"
build="$root/build"
out="$build/soak"

# What only these runs need, beyond the tests' own tools.
extra=(valgrind strace)
. "$root/scripts/packages.sh"
step "installing Debian packages"
install_missing "${extra[@]}"
step "setting up and building every test (scripts/setup.sh tests)"
bash "$root/scripts/setup.sh" tests

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(passes fuzz window busy valgrind)
mkdir -p "$out"
py=(/usr/bin/python3 -B)
game_args=(--game "$build/quarvel" --assets "$root/assets" --send-close "$build/tests/e2e/send_close")

for part in "${parts[@]}"; do
  echo "==== $part"
  step "the soak part '$part'"
  case "$part" in
    passes)
      "$build/tests/soak/random_passes" 1000000 ;;
    fuzz)
      for target in png wav ogg; do
        case "$target" in
          png) seeds=("$root"/assets/images/*.png); max_len=65536 ;;
          wav) seeds=("$root"/assets/sounds/*.wav); max_len=20000 ;;
          ogg) seeds=("$root"/assets/sounds/*.ogg); max_len=16384 ;;
        esac
        status=0
        "$root/tests/fuzz/run_fuzzer.sh" "$build/tests/fuzz/fuzz_$target" 600 "$out/fuzz_$target" "$max_len" \
          "${seeds[@]}" > "$out/fuzz_$target.log" 2>&1 || status=$?
        grep -E "DONE|stat::|ERROR|SUMMARY" "$out/fuzz_$target.log" || true
        [ "$status" -eq 0 ] || { echo "fuzz_$target found a fault: see $out/fuzz_$target.log"; exit 1; }
      done ;;
    window)
      "${py[@]}" "$root/tests/soak/window_soak.py" "${game_args[@]}" --out "$out/window" --minutes=10 ;;
    busy)
      "${py[@]}" "$root/tests/soak/busy_display.py" "${game_args[@]}" --out "$out/busy" --starts=100 ;;
    valgrind)
      "${py[@]}" "$root/tests/soak/valgrind_close.py" "${game_args[@]}" --out "$out/valgrind" ;;
    *)
      echo "unknown part: $part (passes fuzz window busy valgrind)" >&2
      exit 2 ;;
  esac
done
echo "==== all done"
