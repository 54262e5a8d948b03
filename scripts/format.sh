#!/usr/bin/env bash
# Formats every C++ source of the repository (the .h and .cpp files git
# tracks or would track) in place with clang-format 14 and .clang-format.
# Installs Debian's clang-format when it is missing; never reads standard
# input. The tests do not check the formatting.
# Usage: scripts/format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format-14 >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo -n)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq </dev/null >/dev/null
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-format-14 </dev/null >/dev/null
fi

# Another version lays the same options out a little differently.
git ls-files -z --cached --others --exclude-standard -- '*.h' '*.cpp' \
  | xargs -0 -r clang-format-14 -i --style=file
