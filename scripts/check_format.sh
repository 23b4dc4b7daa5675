#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from .clang-format's layout.
# JavaScript inside EM_JS blocks sits between "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' '*.c' | xargs -0 clang-format --dry-run -Werror
echo "format: clean"
