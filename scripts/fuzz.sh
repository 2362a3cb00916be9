#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and the bounds checks of the C++ library (_GLIBCXX_ASSERTIONS, set by
# VALDORINE_FUZZ) in build-fuzz/, then runs each for SECONDES seconds (default 30)
# on a copy of its seed corpus. A crash, a sanitizer report or a broken property fails.
#   bash scripts/fuzz.sh                 every harness, 30 s each
#   bash scripts/fuzz.sh 3600 registre   one harness for an hour
set -euo pipefail
cd "$(dirname "$0")/.."
secondes="${1:-30}"
shift || true
harnais=("$@")

# clang and its libFuzzer / sanitizer runtimes.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "Installation de clang et de libFuzzer"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev >/dev/null \
        || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang >/dev/null
fi

drapeaux="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVALDORINE_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$drapeaux" >/dev/null
cmake --build build-fuzz --target valdorine_fuzz -j "${FUZZ_JOBS:-4}"

if [ ${#harnais[@]} -eq 0 ]; then
    for f in fuzz/*.cpp; do harnais+=("$(basename "$f" .cpp)"); done
fi
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echecs=()
for h in "${harnais[@]}"; do
    travail="build-fuzz/corpus/$h"
    mkdir -p "$travail" "build-fuzz/crashes/$h"
    echo "== $h : ${secondes} s"
    # New inputs go to the working corpus; the seeds in fuzz/corpus stay as committed.
    if ! "build-fuzz/fuzz/fuzz_$h" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$h/" \
            "$travail" "fuzz/corpus/$h" 2>"build-fuzz/$h.log"; then
        tail -n 60 "build-fuzz/$h.log"
        echecs+=("$h")
    else
        # A harness may also say how often it reached its bounds.
        grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|bornes:)" "build-fuzz/$h.log" || true
    fi
done
if [ ${#echecs[@]} -gt 0 ]; then
    echo "Échec du fuzzing : ${echecs[*]} (entrées gardées dans build-fuzz/crashes/)" >&2
    exit 1
fi
