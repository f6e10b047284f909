#!/usr/bin/env bash
# Builds and runs the loader fuzzer with clang's libFuzzer and AddressSanitizer.
#   xmlbinding/fuzz/build-fuzzer.sh [seconds]     (default 60)
#   TALVO_FUZZ_TARGET=cte xmlbinding/fuzz/build-fuzzer.sh   (the CT-e readers)
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang++ >/dev/null || { echo "build-fuzzer: needs clang (apt-get install clang)" >&2; exit 1; }
B=${TALVO_FUZZ_BUILD:-build-fuzz}
cmake -S . -B "$B" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
T=loader; C=corpus
if [ "${TALVO_FUZZ_TARGET:-}" = cte ]; then T=cte; C=corpus-cte; fi
cmake --build "$B" --target "talvo_xmlbinding_fuzz_$T"
mkdir -p "$B/fuzz-$C"
"$B/bin/talvo_xmlbinding_fuzz_$T" -max_total_time="${1:-60}" -max_len=65536 \
  "$B/fuzz-$C" "xmlbinding/fuzz/$C"
