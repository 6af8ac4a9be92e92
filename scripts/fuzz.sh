#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them, one at a time.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     fuzzes each target for SECONDS (default 60)
#   scripts/fuzz.sh 0|--regresion [TARGET...] runs each target once over its committed corpus
#
# Fuzzing starts from fuzz/corpus/<target>/ and writes what it adds to build-fuzz/new-corpus/,
# never into the committed corpus. Every crash, leak, timeout or out-of-memory input is kept under
# build-fuzz/findings/<target>/ (RG_FUZZ_FINDINGS names another folder); the logs are in
# build-fuzz/logs/. The exit status is 1 when any target failed on any input.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=60
if [ $# -gt 0 ]; then
  case "$1" in
    --regresion|--regression) seconds=0 ;;
    ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS|--regresion] [TARGET...]" >&2; exit 2 ;;
    *) seconds=$1 ;;
  esac
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_lector_xml fuzz_xlsx fuzz_ods fuzz_fuente_planilla fuzz_csv fuzz_lineas
                                     fuzz_presentacion)

# The largest input while fuzzing: a line must be able to pass the line reader's 64 KB limit;
# archives and XML stay small enough to mutate quickly.
max_len() {
  case "$1" in
    fuzz_csv|fuzz_lineas) echo 81920 ;;
    *) echo 65536 ;;
  esac
}
dictionary() {
  case "$1" in
    fuzz_lector_xml|fuzz_xlsx|fuzz_ods|fuzz_fuente_planilla) echo "-dict=$root/fuzz/xml.dict" ;;
  esac
}

build=$root/build-fuzz
export CCACHE_BASEDIR="$root"  # lets checkouts share cached objects
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DRG_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" >/dev/null
fi
nice cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

findings=${RG_FUZZ_FINDINGS:-$build/findings}
logs=$build/logs
mkdir -p "$logs"
# The targets write each input into a file here; a crashed run leaves its file, so the folder goes.
scratch_parent=/dev/shm
[ -w "$scratch_parent" ] || scratch_parent=${TMPDIR:-/tmp}
export RG_FUZZ_TMP
RG_FUZZ_TMP=$(mktemp -d "$scratch_parent/rg7316-fuzz.XXXXXX")
trap 'rm -rf "$RG_FUZZ_TMP"' EXIT
limits=(-rss_limit_mb=1024 -timeout=10)

# "executions cov ft" from the last status line libFuzzer printed.
figures() {
  grep -aE '^#[0-9]+.*cov: ' "$1" | tail -n 1 | sed -E 's/^#([0-9]+):?[^c]*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2 \3/'
}
# The one-line verdict on a failed run: a target's own check, the sanitizer's or libFuzzer's.
verdict() {
  grep -aE '^rg7316-fuzz: |^SUMMARY: |ERROR: libFuzzer: ' "$1" | head -n 1 || true
}

# Every seed once in one process; when that fails, seed by seed, naming each one that fails.
regression() {
  local target=$1 bin=$2 corpus=$3 log=$4
  local out=$findings/$target
  mkdir -p "$out"
  rm -f "$log".*
  if nice "$bin" "${limits[@]}" -runs=0 -artifact_prefix="$out/" "$corpus" >"$log" 2>&1; then
    local execs cov ft
    read -r execs cov ft <<<"$(figures "$log")"
    printf '%-22s ok    seeds: %s  cov: %s  ft: %s\n' "$target" "$execs" "$cov" "$ft"
    return 0
  fi
  local failed=0 total=0 seed
  for seed in "$corpus"/*; do
    total=$((total + 1))
    if ! nice "$bin" "${limits[@]}" -artifact_prefix="$out/" "$seed" >"$log.seed" 2>&1; then
      failed=$((failed + 1))
      cp "$log.seed" "$log.$(basename "$seed")"
      printf '%-22s FAIL  %s: %s\n' "$target" "${seed#"$root"/}" "$(verdict "$log.seed")"
    fi
  done
  rm -f "$log.seed"
  printf '%-22s FAIL  %s of %s seeds\n' "$target" "$failed" "$total"
  return 1
}

# Counts the findings of one kind written since the run began.
count() { find "$1" -maxdepth 1 -name "$2-*" -newer "$3" | wc -l; }

# SECONDS of fuzzing in a forked worker that goes on after a finding, so that one run collects
# every fault it meets instead of stopping at the first.
fuzz() {
  local target=$1 bin=$2 corpus=$3 log=$4
  local out=$findings/$target fresh=$build/new-corpus/$target
  mkdir -p "$out" "$fresh"
  touch "$log.start"
  local status=0
  # shellcheck disable=SC2046
  nice "$bin" "${limits[@]}" -max_len="$(max_len "$target")" $(dictionary "$target") \
    -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -max_total_time="$seconds" \
    -artifact_prefix="$out/" "$fresh" "$corpus" >"$log" 2>&1 || status=$?
  local execs cov ft crash leak oom timeout
  read -r execs cov ft <<<"$(figures "$log")"
  crash=$(count "$out" crash "$log.start")
  leak=$(count "$out" leak "$log.start")
  oom=$(count "$out" oom "$log.start")
  timeout=$(count "$out" timeout "$log.start")
  printf '%-22s executions: %s  cov: %s  ft: %s  crash: %s  leak: %s  oom: %s  timeout: %s\n' \
    "$target" "${execs:-0}" "${cov:-0}" "${ft:-0}" "$crash" "$leak" "$oom" "$timeout"
  [ "$status" -eq 0 ] && [ $((crash + leak + oom + timeout)) -eq 0 ]
}

failed=0
for target in "${targets[@]}"; do
  if [ "$seconds" -eq 0 ]; then
    regression "$target" "$build/fuzz/$target" "$root/fuzz/corpus/$target" "$logs/$target.log" || failed=1
  else
    fuzz "$target" "$build/fuzz/$target" "$root/fuzz/corpus/$target" "$logs/$target.log" || failed=1
  fi
done
[ "$failed" -eq 0 ] || echo "Some target failed; the logs are in $logs/." >&2
exit "$failed"
