#!/usr/bin/env bash
# Fails when a source file includes what its folder's layer may not use.
# The layers, lowest first: core, look, platform (and SDL), audio, ui and vfx
# beside each other, main (the play screen), programs. A quoted include names
# its folder first ("core/grid.h"); a name without a folder must be a file
# beside the includer; "../" is never allowed. The build enforces the same
# through its include roots, but only for what is compiled: this also covers
# headers nobody includes yet and builds that leave the SDL parts out.
# Usage: scripts/check_layers.sh [source root]   (default: this repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# folder (the longest that holds the file applies), then what it may include:
# folders by name, single headers as folder/file, and SDL for <SDL...>.
rules='
src/core              core
src/look              look core
src/platform          platform look core SDL
src/audio             audio platform look core SDL
src/ui                ui audio platform look core SDL
src/vfx               vfx audio platform look core SDL
src/main              main ui vfx audio platform look core SDL
src/programs          main ui vfx audio platform look core SDL
tools                 lib look core
tests/support         support core
tests/screen_support  screen_support support platform look core SDL
tests/core            support core
tests/look            support look core
tests/platform        screen_support support platform look core SDL
tests/audio           support lib audio platform look core SDL
tests/ui              screen_support support ui audio platform look core SDL
tests/menu            screen_support support main ui vfx audio platform look core SDL
tests/play            screen_support support main ui vfx audio platform look core SDL
tests/tools           support lib look core
bench                 lib main ui vfx audio platform look core SDL
fuzz                  lib look core platform/font.h platform/truetype_check.h
'

folders=()
for folder in src tools tests bench fuzz; do
  [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -gt 0 ] || { echo "check_layers: no source folders in $PWD" >&2; exit 2; }

# grep finding nothing at all is no failure; an unreadable file is.
{ grep -rHnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cc' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${folders[@]}" || [ $? -eq 1 ]; } |
  awk -v rules="$rules" '
    BEGIN {
      rule_count = split(rules, lines, "\n")
      for (i = 1; i <= rule_count; i++) {
        n = split(lines[i], words, " ")
        if (n == 0) continue
        shown[words[1]] = words[2]
        for (j = 3; j <= n; j++) shown[words[1]] = shown[words[1]] " " words[j]
        allowed[words[1]] = " " shown[words[1]] " "
      }
      bad = 0
    }
    # The folder rule for a file: its longest folder with a rule.
    function rule_of(file,    folder) {
      folder = file
      while (sub(/\/[^\/]*$/, "", folder)) {
        if (folder in allowed) return folder
      }
      return ""
    }
    function fail(message) {
      print location ": " message > "/dev/stderr"
      bad = 1
    }
    {
      # grep -Hn prints file:line:text
      first = index($0, ":")
      file = substr($0, 1, first - 1)
      rest = substr($0, first + 1)
      second = index(rest, ":")
      location = file ":" substr(rest, 1, second - 1)
      text = substr(rest, second + 1)
      folder = rule_of(file)
      if (folder == "") { fail("no layer rule for this folder in scripts/check_layers.sh"); next }
      if (match(text, /<SDL[^>]*>/)) {
        if (index(allowed[folder], " SDL ") == 0) fail("includes SDL, which " folder " may not use")
        next
      }
      if (!match(text, /"[^"]*"/)) next
      name = substr(text, RSTART + 1, RLENGTH - 2)
      if (index(name, "../") > 0 || index(name, "./") == 1) { fail("includes \"" name "\": name its folder instead of a relative path"); next }
      slash = index(name, "/")
      if (slash == 0) {
        dir = file
        sub(/\/[^\/]*$/, "", dir)
        if ((getline line < (dir "/" name)) < 0) fail("includes \"" name "\", which is not beside it")
        close(dir "/" name)
        next
      }
      top = substr(name, 1, slash - 1)
      if (index(allowed[folder], " " top " ") == 0 && index(allowed[folder], " " name " ") == 0)
        fail("includes \"" name "\", which " folder " may not use (it may use " shown[folder] ")")
    }
    END { exit bad }
  '
