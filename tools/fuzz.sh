#!/usr/bin/env bash
# Coverage-guided fuzzing: builds the fuzz targets with clang, libFuzzer,
# ASan and UBSan in build-fuzz/ and runs each for N seconds, starting from
# the seed corpora in tests/fuzz/corpus/ plus what earlier runs on this
# machine found (build-fuzz/corpus/). A target passes when it finds nothing;
# an input that fails one is kept in build-fuzz/findings/<target>/.
#   tools/fuzz.sh [--seconds N] [TARGET...]   run (default 60 s; targets:
#                                             image export decoders plugins)
#   tools/fuzz.sh --seeds                     write the seed corpora again
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
seeds=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?--seconds needs a number}"; shift ;;
    --seeds) seeds=1 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: --seconds takes a whole number" >&2; exit 2 ;; esac
[ ${#targets[@]} -eq 0 ] && targets=(image export decoders plugins)

bash tools/install-deps.sh --fuzz
# The fuzz preset of CMakePresets.json: clang, no GUI, in build-fuzz/.
build=build-fuzz
cmake --preset fuzz -DQUILLOT_WERROR=ON >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

if [ "$seeds" = 1 ]; then
  rm -rf tests/fuzz/corpus
  "$build/tests/fuzz/make-fuzz-seeds" tests/fuzz/corpus
  echo "fuzz.sh: seed corpora written to tests/fuzz/corpus"
  exit 0
fi

# Which seed corpus and dictionary each target starts from, and the largest
# input it takes (whole images in their sparse form are the largest seeds).
seeds_of() { case "$1" in export) echo image ;; *) echo "$1" ;; esac; }
dict_of() {
  case "$1" in image|export) echo tests/fuzz/image.dict ;; decoders) echo tests/fuzz/decoders.dict ;; esac
}
max_len_of() { case "$1" in image|export) echo 131072 ;; *) echo 8192 ;; esac; }

# One target: its report on stdout, its status as the exit status.
fuzz_target() {  # fuzz_target TARGET
  local target=$1 program="$build/tests/fuzz/fuzz_$1"
  if [ ! -x "$program" ]; then
    echo "fuzz.sh: no fuzz target named $target"
    return 1
  fi
  local corpus="$build/corpus/$target" findings="$build/findings/$target" log="$build/fuzz-$target.log"
  mkdir -p "$corpus" "$findings"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len_of "$target")"
                 -print_final_stats=1 -artifact_prefix="$findings/")
  local dict
  dict="$(dict_of "$target")"
  [ -n "$dict" ] && options+=(-dict="$dict")
  echo "fuzz.sh: $target for $seconds s"
  # The outer limit only catches a fuzzer that does not stop by itself.
  if timeout --kill-after=30 $((seconds + 300)) "$program" "${options[@]}" \
       "$corpus" "tests/fuzz/corpus/$(seeds_of "$target")" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" | sed "s/^/  /"
  else
    echo "FAILED: $target (log: $log)"
    grep -E 'ERROR|fuzz check failed|runtime error|Test unit written' "$log" | head -5 | sed "s/^/  /"
    return 1
  fi
}

# A fuzzer runs on one core: the targets run side by side, as many at once
# as there are cores, each for its whole budget; reports in target order.
cores=$(nproc)
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
for i in "${!targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
  { fuzz_target "${targets[$i]}" >"$reports/$i" 2>&1; echo $? >"$reports/$i.status"; } &
done
wait
passed=0
failed=0
for i in "${!targets[@]}"; do
  cat "$reports/$i"
  if [ "$(cat "$reports/$i.status" 2>/dev/null)" = 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
