#!/usr/bin/env bash
# Saves one screenshot of each state of the game, made headless with
# glitchfield_shot, to look at by eye: build/shots/<state>.png. With
# --readme it also refreshes the README's pictures in docs/screenshots/.
# Usage: scripts/screenshots.sh [--readme]   (after a build into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
shot=build/bin/glitchfield_shot
[ -x "$shot" ] || { echo "build the game first: cmake --build build" >&2; exit 1; }
out=build/shots
mkdir -p "$out"
puzzles=assets/data/puzzles
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# take NAME SIZE FRAMES GAME-ARGUMENTS...: the saved files go to a scratch
# folder, so the shots neither read nor change the player's own; frames are
# 16 ms apart. With prepare=FUNCTION the function writes saved files first.
take() {
  local name=$1 size=$2 frames=$3
  shift 3
  rm -f "$scratch"/*.json  # each shot starts as a new player who has been through the how-to
  printf '{"seen": true}\n' >"$scratch/how_to.json"
  if [ -n "${prepare:-}" ]; then "$prepare"; fi
  "$shot" "--out=$out/$name.png" "--size=$size" "--frames=$frames" -- \
    "--stats-file=$scratch/stats.json" "--settings-file=$scratch/settings.json" "$@"
  echo "$out/$name.png"
}

# A player who won yesterday's and today's boards, with a best run of five days.
two_days_won() {
  printf '{"best_streak": 5, "finished": ["%s", "%s"]}\n' "$(date -d yesterday +%F)" "$(date +%F)" >"$scratch/daily.json"
}

# Every shipped level won, the first five without hints.
all_levels_won() {
  local levels="" hint_free="" n=0 name
  for name in $(cd "$puzzles" && ls ./*.json); do
    name=${name#./}
    levels+="${levels:+, }\"$name\": 0"
    n=$((n + 1))
    if [ $n -le 5 ]; then hint_free+="${hint_free:+, }\"$name\""; fi
  done
  printf '{"levels": {%s}, "won_without_hints": [%s]}\n' "$levels" "$hint_free" >"$scratch/stats.json"
}

# Nothing saved at all: the game opens on the how-to.
nothing_saved() {
  rm -f "$scratch"/*.json
}

prepare=nothing_saved take first_start 1280x720 10
prepare=nothing_saved take first_start_phone 390x844 10 --mobile
for card in 2 3 4 5 6; do
  take "how_to_$card" 1280x720 10 "--demo-how-to=$card"
  take "how_to_${card}_phone" 390x844 10 --mobile "--demo-how-to=$card"
done
prepare=two_days_won take menu_home 1280x720 10
take menu_levels 1280x720 10 --demo-group=1
take menu_settings 1280x720 10 --demo-settings
take menu_portrait 720x1280 10 --mobile --demo-group=2
prepare=all_levels_won take menu_levels_hint_free 1280x720 10 --demo-group=1
prepare=all_levels_won take menu_levels_hint_free_portrait 540x960 10 --mobile --demo-group=1
prepare=two_days_won take menu_home_portrait 540x960 10 --mobile
take menu_endless 1280x720 10 --demo-endless
take menu_endless_portrait 540x960 10 --mobile --demo-endless
take menu_bad_code 1280x720 10 --demo-code=K7Q2M-9XDA
take menu_bad_code_portrait 540x960 10 --mobile --demo-code=K7Q2M-9XDA
take play_start 1280x720 10 "--puzzle=$puzzles/level_26_skyline.json"
take play_flags_and_clears 1280x720 10 "--puzzle=$puzzles/level_26_skyline.json" --demo-clears
take play_blast_top_left 1280x720 90 "--puzzle=$puzzles/level_20_cocktail.json" --demo-hit=0,0
take play_portrait 720x1280 10 --mobile "--puzzle=$puzzles/level_26_skyline.json" --demo-clears
# A hint on the board: a count's mines halfway through Mountain, and the same on a phone.
take play_hint 1280x720 10 "--puzzle=$puzzles/level_23_mountain.json" --demo-half --demo-show-hint
take play_hint_phone 390x844 10 --mobile "--puzzle=$puzzles/level_23_mountain.json" --demo-half --demo-show-hint
take play_hint_line_phone 540x960 10 --mobile "--puzzle=$puzzles/level_20_cocktail.json" --demo-hit=0,0 --demo-show-hint
# The pad's button badges beside the bar's and the mode bar's controls.
take play_pad 1280x720 10 "--puzzle=$puzzles/level_26_skyline.json" --demo-clears --demo-pad
take play_pad_phone 390x844 10 --mobile "--puzzle=$puzzles/level_26_skyline.json" --demo-clears --demo-pad
take menu_levels_pad 1280x720 10 --demo-group=1 --demo-pad
# Skyline played by hints alone, to its win.
take result_by_hints 1280x720 400 "--puzzle=$puzzles/level_26_skyline.json" --demo-hints
take reveal_dissolve_half 1280x720 35 "--puzzle=$puzzles/level_26_skyline.json" --demo-win
take result_win 1280x720 300 "--puzzle=$puzzles/level_26_skyline.json" --demo-win
take result_loss 1280x720 400 "--puzzle=$puzzles/level_26_skyline.json" --demo-half --demo-fail
take result_loss_board 1280x720 400 "--puzzle=$puzzles/level_26_skyline.json" --demo-half --demo-fail --demo-show-board
# A 4:3 window: the panel in one column beside the won picture, and the final board beside it.
take result_win_4_3 1024x768 300 "--puzzle=$puzzles/level_26_skyline.json" --demo-win
take result_loss_board_4_3 1024x768 400 "--puzzle=$puzzles/level_26_skyline.json" --demo-half --demo-fail --demo-show-board
take result_loss_portrait 540x960 400 --mobile "--puzzle=$puzzles/level_26_skyline.json" --demo-half --demo-fail
take result_loss_board_portrait 540x960 400 --mobile "--puzzle=$puzzles/level_26_skyline.json" --demo-half --demo-fail \
  --demo-show-board
# The last level: a new player is offered the first unwon level, one who has won them all is done.
take result_last_unwon 1280x720 300 "--puzzle=$puzzles/level_30_horizon.json" --demo-win
prepare=all_levels_won take result_all_complete 1280x720 300 "--puzzle=$puzzles/level_30_horizon.json" --demo-win
take result_not_counted_portrait 540x960 300 --mobile "--puzzle=$puzzles/level_01_sunset.json" --demo-hit="0,0;4,0;0,3" \
  --demo-win
take result_portrait 720x1280 300 --mobile --safe-top=40 "--puzzle=$puzzles/level_01_sunset.json" --demo-win
take load_error 1280x720 10 --puzzle=no_such_puzzle.json
# Generated boards: one from a code (10 x 10 Normal, seed 7), the day's board won, a
# code that names none.
take generated_play 1280x720 10 --code=UZQTK-FLLXQ --demo-clears
take generated_play_mobile 540x960 10 --mobile --code=UZQTK-FLLXQ --demo-clears
take daily_result 1280x720 300 --daily=2027-01-08 --demo-hit=0,0 --demo-win
take daily_result_mobile 540x960 300 --mobile --daily=2027-01-08 --demo-win
take bad_code 1280x720 10 --code=K7Q2M-9XDA0

if [ "${1:-}" = "--readme" ]; then
  cp "$out/menu_levels.png" docs/screenshots/menu.png
  cp "$out/play_flags_and_clears.png" docs/screenshots/play.png
  cp "$out/menu_endless.png" docs/screenshots/endless.png
  cp "$out/daily_result.png" docs/screenshots/daily.png
  cp "$out/play_hint.png" docs/screenshots/hint.png
  echo "docs/screenshots/menu.png docs/screenshots/play.png docs/screenshots/endless.png docs/screenshots/daily.png" \
    "docs/screenshots/hint.png"
fi
