#!/usr/bin/env bash
# Installs what is missing, builds Relumo and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
echo "Relumo is built in build/; the command-line recovery job arrives with the recovery core."
