#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the normal build, then the sanitizer builds of the helper side and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# Address and undefined-behaviour checks of the helper side, with the fuzzers.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRELUMO_ENGINE_ONLY=ON \
  -DRELUMO_SANITIZE=ON -DRELUMO_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

# Thread checks of the helper's pause, resume and stop.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRELUMO_ENGINE_ONLY=ON \
  -DRELUMO_TSAN=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-tsan -j "$jobs"
ctest --test-dir build-tsan --output-on-failure -L tsan --timeout 900
