/*
 * Holds the results in a map by canonical code, with a separate list for their age, and turns both
 * into JSON and back. Reading goes through _from_root() and writing through _root(). A save reads
 * the file again and lets _merge_into() add this copy's values to it, and merged_copies() uses the
 * same merge. Wins and merges both enter through _add(), which keeps the map and the list holding
 * the same codes.
 */
#include "core/generated_results.h"

#include <algorithm>

#include "core/grid.h"
#include "core/integer_mix.h"
#include "core/json_text.h"
#include "core/puzzle_code.h"
#include "core/store_file.h"

namespace gf {

namespace {

// Keeps endless seeds apart from the days' seeds.
constexpr std::uint32_t ENDLESS_SALT = 0x2b9e41d7u;

// The canonical form of a code; empty when it does not parse.
std::string canonical_code(std::string_view code) {
  const PuzzleCodeResult parsed = PuzzleCode::parse(code);
  return parsed.ok ? PuzzleCode::of(parsed.recipe) : std::string();
}

// Zero fails in 500 seconds beats one fail in 60. An equal result is not better, so the one
// already kept stays.
bool is_better(const GeneratedResults::Best& one, const GeneratedResults::Best& other) {
  return one.fails < other.fails || (one.fails == other.fails && one.seconds < other.seconds);
}

struct ReadResult {
  std::string code;
  GeneratedResults::Best best;
};

std::optional<ReadResult> read_result(const StoreJson& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto code = entry.find("code");
  if (code == entry.end() || !code->is_string()) return std::nullopt;
  const auto fails = stored_count(entry, "fails", GeneratedResults::MAX_FAILS);
  const auto seconds = stored_count(entry, "seconds", GeneratedResults::MAX_SECONDS);
  std::string canonical = canonical_code(code->get_ref<const std::string&>());
  // An entry lacking either number is dropped as a whole, since a missing count read as zero would
  // pass for a perfect play.
  if (!fails || !seconds || canonical.empty()) return std::nullopt;
  return ReadResult{std::move(canonical), {static_cast<int>(*fails), *seconds}};
}

GeneratedResults::Choice read_choice(const StoreJson& root) {
  GeneratedResults::Choice choice;
  const auto found = root.find("choice");
  if (found == root.end() || !found->is_object()) return choice;
  const auto width = stored_count(*found, "width", Grid::MAX_SIZE);
  const auto height = stored_count(*found, "height", Grid::MAX_SIZE);
  // Each side is judged alone: a width of 4 leaves the default 10 while a usable height beside it
  // is still taken.
  if (width && *width >= Grid::MIN_SIZE) choice.width = static_cast<int>(*width);
  if (height && *height >= Grid::MIN_SIZE) choice.height = static_cast<int>(*height);
  const auto difficulty = found->find("difficulty");
  if (difficulty != found->end() && difficulty->is_string()) {
    choice.difficulty = difficulty_from_word(difficulty->get_ref<const std::string&>()).value_or(choice.difficulty);
  }
  return choice;
}

}  // namespace

std::string GeneratedResults::path_beside(const std::string& stats_path) {
  return StoreFile::path_beside(stats_path, FILE_NAME);
}

GeneratedResults GeneratedResults::_from_root(const StoreJson& root) {
  GeneratedResults results;
  if (!root.is_object()) return results;
  // A counter that cannot be read starts again at 0 without costing the choice or the results.
  results._seed_counter = stored_count(root, "seed_counter", MAX_SEED_COUNTER).value_or(0);
  results._choice = read_choice(root);
  const auto listed = root.find("results");
  if (listed == root.end() || !listed->is_array()) return results;
  // From the newest back, so a long list keeps its newest codes.
  std::vector<std::string> newest_first;
  for (auto entry = listed->rbegin(); entry != listed->rend(); ++entry) {
    std::optional<ReadResult> read = read_result(*entry);
    if (!read) continue;
    const auto kept = results._best.find(read->code);
    if (kept != results._best.end()) {
      // An older duplicate can improve the result but leaves the code at its newer place. This
      // also works once the list is full, because only new codes count against MAX_CODES.
      if (is_better(read->best, kept->second)) kept->second = read->best;
    } else if (newest_first.size() < MAX_CODES) {
      results._best.emplace(read->code, read->best);
      newest_first.push_back(std::move(read->code));
    }
  }
  // Collected from the newest, so it is turned round to keep _order oldest first, as _add()
  // expects when it drops the front.
  results._order.assign(newest_first.rbegin(), newest_first.rend());
  return results;
}

GeneratedResults GeneratedResults::parse(std::string_view text) {
  return _from_root(parse_store_json_text(text).value);
}

StoreJson GeneratedResults::_root() const {
  StoreJson listed = StoreJson::array();
  for (const std::string& code : _order) {
    // at() throws for an absent key, so every code in _order must have its entry in _best.
    const Best& best = _best.at(code);
    listed.push_back({{"code", code}, {"fails", best.fails}, {"seconds", best.seconds}});
  }
  const StoreJson choice = {
      {"difficulty", difficulty_word(_choice.difficulty)}, {"height", _choice.height}, {"width", _choice.width}};
  return {{"choice", choice}, {"results", std::move(listed)}, {"seed_counter", _seed_counter}};
}

std::string GeneratedResults::serialize() const { return StoreFile::text_of(_root()); }

bool GeneratedResults::load_from(const std::string& path) { return StoreFile(path).load_into(*this, _from_root); }

bool GeneratedResults::save_to(const std::string& path) {
  return StoreFile(path).save_merged(*this, _from_root, &GeneratedResults::_root, &GeneratedResults::_merge_into);
}

void GeneratedResults::_merge_into(GeneratedResults& file) const {
  // Added oldest first, so this copy's codes keep their own order behind the file's. A file with
  // B, A and a copy with B, C give A, B, C.
  for (const std::string& code : _order) file._add(code, _best.at(code));
  // A copy that lags behind never sets the file back: 7 here and 9 in the file keep 9.
  file._seed_counter = std::max(file._seed_counter, _seed_counter);
  if (_choice_made) file._choice = _choice;
}

StoreJson GeneratedResults::merged_copies(const StoreJson& base, const StoreJson& mine, const StoreJson& theirs) {
  GeneratedResults copy = _from_root(mine);
  // _from_root() leaves the flag false, so it is derived here; without it the merge would always
  // keep the choice of theirs.
  copy._choice_made = copy._choice != _from_root(base)._choice;
  GeneratedResults file = _from_root(theirs);
  copy._merge_into(file);
  return file._root();
}

std::optional<GeneratedResults::Best> GeneratedResults::best(const std::string& code) const {
  // A code that does not parse becomes the empty string, which is never a key of _best, so the
  // lookup finds nothing.
  const auto found = _best.find(canonical_code(code));
  if (found == _best.end()) return std::nullopt;
  return found->second;
}

void GeneratedResults::record_win(const std::string& code, int fails, std::int64_t seconds) {
  const std::string canonical = canonical_code(code);
  if (canonical.empty() || fails < 0 || fails > MAX_FAILS || seconds < 0) return;
  _add(canonical, {fails, std::min(seconds, MAX_SECONDS)});
}

void GeneratedResults::_add(const std::string& code, const Best& result) {
  // try_emplace leaves an existing entry untouched, so the old result is still there to compare
  // with.
  const auto [entry, inserted] = _best.try_emplace(code, result);
  if (!inserted) {
    if (is_better(result, entry->second)) entry->second = result;
    // The old place is removed so the push below leaves the code in the list once. Even a worse
    // result makes its code the newest.
    _order.erase(std::find(_order.begin(), _order.end(), code));
  }
  _order.push_back(code);
  // A call adds at most one code, so dropping one is enough; the front is never the code just
  // pushed.
  if (_order.size() > MAX_CODES) {
    _best.erase(_order.front());
    _order.erase(_order.begin());
  }
}

// Only the counter's low 32 bits enter the mix, so counter 2^32 gives the seed of counter 0 again.
std::uint32_t GeneratedResults::take_next_seed() {
  // The mix is a bijection: 2^32 takes in a row never repeat a seed.
  const std::uint32_t seed = mix32(static_cast<std::uint32_t>(_seed_counter) ^ ENDLESS_SALT);
  if (_seed_counter < MAX_SEED_COUNTER) ++_seed_counter;
  return seed;
}

std::uint32_t GeneratedResults::take_seed_in(const std::string& path) {
  GeneratedResults results;
  results.load_from(path);
  const std::uint32_t seed = results.take_next_seed();
  results.save_to(path);
  return seed;
}

void GeneratedResults::set_choice(const Choice& choice) {
  // A refused choice also leaves _choice_made alone, so a later save keeps the file's choice.
  if (!Grid::is_valid_size(choice.width, choice.height) || !is_known_difficulty(choice.difficulty)) return;
  _choice = choice;
  _choice_made = true;
}

}  // namespace gf
