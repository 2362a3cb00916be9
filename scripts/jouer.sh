#!/usr/bin/env bash
# Installs what is missing, builds, then starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer-dependances.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target valdorine
exec ./build/valdorine
