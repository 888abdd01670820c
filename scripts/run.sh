#!/usr/bin/env bash
# Installs what is missing, builds Relumo and runs its main job: a demonstration
# card image of real files, some deleted, scanned and recovered into recovered/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
bash scripts/demo.sh
