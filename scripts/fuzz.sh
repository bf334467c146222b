#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, ASan, UBSan) and runs
# each for a bounded time over its seed corpus, copied to a scratch folder.
# Fails on any finding: a crash, a sanitizer report, a failed check, a leak,
# an input that takes more than a second (a hang), or running out of memory.
# Findings are kept in build/fuzz/findings/ (or $TANDREL_FUZZ_FINDINGS); the
# inputs in fuzz/regressions/<target>/ (earlier findings) are always run again.
#
# Environment: FUZZ_SECONDS (per target, default 60); TANDREL_FUZZ_BUILD_DIR to
# build somewhere other than the preset's folder; TANDREL_FUZZ_STRICT=0 to let
# slow inputs pass (see below).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${FUZZ_SECONDS:-60}
# Slow inputs (over a second) are findings and fail the run like crashes,
# sanitizer reports, failed checks, leaks and running out of memory: the wizard
# evaluates again after every keystroke. TANDREL_FUZZ_STRICT=0 only lists and
# keeps them (in $findings/slow), for looking for more than one slow class in a
# run; crashes and the rest still fail it.
if [ "${TANDREL_FUZZ_STRICT:-1}" = "0" ]; then ignore_timeouts=1; else ignore_timeouts=0; fi
# Only the fuzz targets and what they link are built.
targets=(fuzz_search fuzz_textfile fuzz_builder)
if [ -n "${TANDREL_FUZZ_BUILD_DIR:-}" ]; then
  build=$TANDREL_FUZZ_BUILD_DIR
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" --target "${targets[@]}"
else
  build=$root/build/fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "${targets[@]}"
fi
findings=${TANDREL_FUZZ_FINDINGS:-$build/findings}
mkdir -p "$findings"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
bash fuzz/make_seeds.sh "$scratch/seeds"

declare -A dict=([fuzz_search]=dialect.dict [fuzz_builder]=dialect.dict [fuzz_textfile]=textfile.dict)
status=0
summary=""
for target in "${targets[@]}"; do
  exe=$build/fuzz/$target
  if [ ! -x "$exe" ]; then
    summary+="$target: not built (skipped)"$'\n'
    continue
  fi
  corpus=$scratch/corpus/$target
  mkdir -p "$corpus" "$scratch/artifacts/$target"
  cp "$scratch/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  # Earlier findings, kept as regression inputs, are always run again.
  if [ -d "fuzz/regressions/$target" ]; then cp fuzz/regressions/"$target"/* "$corpus"/ 2>/dev/null || true; fi

  log=$scratch/$target.log
  set +e
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$exe" -fork=1 -ignore_timeouts="$ignore_timeouts" -ignore_crashes=0 -ignore_ooms=0 \
    -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
    -dict="fuzz/dict/${dict[$target]}" -artifact_prefix="$scratch/artifacts/$target/" \
    -print_final_stats=1 "$corpus" >"$log" 2>&1
  rc=$?
  set -e
  execs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -1)
  slow=$(find "$scratch/artifacts/$target" -name 'timeout-*' | wc -l)
  # In fork mode libFuzzer exits with 70 after any timeout, also when told to
  # go on past them: then only the crash and out-of-memory counts decide.
  if [ "$rc" -eq 70 ] && [ "$ignore_timeouts" = "1" ]; then
    counts=$(sed -n 's/.*oom\/timeout\/crash: \([0-9]*\)\/[0-9]*\/\([0-9]*\).*/\1 \2/p' "$log" | tail -1)
    if [ "$counts" = "0 0" ]; then rc=0; fi
  fi
  if [ "$ignore_timeouts" = "1" ] && [ "$slow" -gt 0 ]; then
    mkdir -p "$findings/slow"
    cp "$scratch/artifacts/$target"/timeout-* "$findings/slow"/
    rm -f "$scratch/artifacts/$target"/timeout-*
    summary+="$target: $slow slow input(s) over a second, kept in $findings/slow (not strict)"$'\n'
  fi
  if [ "$rc" -ne 0 ] || [ -n "$(ls -A "$scratch/artifacts/$target")" ]; then
    status=1
    cp "$scratch/artifacts/$target"/* "$findings"/ 2>/dev/null || true
    cp "$log" "$findings/$target.log"
    echo "fuzz.sh: $target found a problem (exit $rc); inputs kept in $findings" >&2
    grep -E 'ERROR|SUMMARY|fuzz_[a-z]+:|Test unit written|runtime error' "$log" | head -40 >&2 || true
    summary+="$target: FINDING after ${execs:-?} executions"$'\n'
  else
    summary+="$target: ${execs:-?} executions in ${seconds}s, no finding"$'\n'
  fi
done
printf '%s' "$summary"
exit "$status"
