#!/usr/bin/env bash
# The layer check's own cases: each is one file in an otherwise empty tree
# (with an empty beside.h next to it) and whether scripts/check_layers.sh
# must accept it.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
while IFS='|' read -r file line expected; do
  [ -n "$file" ] || continue
  tree=$scratch/tree
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  : >"$tree/$(dirname "$file")/beside.h"
  if "$check" "$tree" 2>"$scratch/said"; then accepted=yes; else accepted=no; fi
  if [ "$accepted" != "$expected" ]; then
    echo "$file with '$line': accepted=$accepted, expected $expected; the check said:" >&2
    cat "$scratch/said" >&2
    failures=$((failures + 1))
  fi
done <<'EOF'
src/core/a.cpp|#include "core/grid.h"|yes
src/core/a.cpp|#include "look/palette.h"|no
src/look/a.cpp|#include "core/color.h"|yes
src/look/a.cpp|#include <SDL.h>|no
src/platform/a.cpp|#include "look/palette.h"|yes
src/platform/a.cpp|#include <SDL.h>|yes
src/platform/a.cpp|#include "ui/palette.h"|no
src/platform/a.cpp|#include "audio/audio_manager.h"|no
src/ui/a.h|#include "audio/audio_manager.h"|yes
src/ui/a.h|#include "vfx/explosion.h"|no
src/vfx/a.cpp|#include "ui/hud.h"|no
src/ui/a.cpp|#include "main/menu_screen.h"|no
src/main/a.cpp|#include "ui/hud.h"|yes
src/main/a.cpp|#include "../ui/hud.h"|no
src/main/a.cpp|#include "./beside.h"|no
src/core/a.cpp|#include "beside.h"|yes
src/core/a.cpp|#include "missing.h"|no
src/gadgets/a.cpp|#include "core/grid.h"|no
tools/a.cpp|#include "lib/synth.h"|yes
tools/lib/a.cpp|#include "platform/geometry.h"|no
tests/support/a.cpp|#include "platform/geometry.h"|no
tests/core/a.cpp|#include "support/test_io.h"|yes
tests/core/a.cpp|#include "screen_support/pixels.h"|no
fuzz/a.cpp|#include "platform/font.h"|yes
fuzz/a.cpp|#include "platform/app.h"|no
EOF
if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) of the layer check went wrong" >&2
  exit 1
fi
