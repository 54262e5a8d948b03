/*
 * Settles what a stored file holds after two copies of the game may both have changed it. The
 * three versions are first compared as raw bytes, which decides each case where one side left the
 * file alone or removed it. Only a file changed on both sides and listed in the rule table is
 * parsed, merged and written out as text again.
 */
#include "core/store_merge.h"

#include <array>

#include "core/daily_record.h"
#include "core/generated_results.h"
#include "core/how_to_record.h"
#include "core/stats.h"
#include "core/store_file.h"

namespace gf {

namespace {

using MergeRoots = StoreJson (*)(const StoreJson& base, const StoreJson& mine, const StoreJson& theirs);

struct MergeRule {
  std::string_view file_name;
  MergeRoots merge;
};

const std::array<MergeRule, 4> MERGE_RULES{{
    {Stats::FILE_NAME, &Stats::merged_copies},
    {GeneratedResults::FILE_NAME, &GeneratedResults::merged_copies},
    {DailyRecord::FILE_NAME, [](const StoreJson&, const StoreJson& mine,
                                const StoreJson& theirs) { return DailyRecord::merged_copies(mine, theirs); }},
    {HowToRecord::FILE_NAME, [](const StoreJson&, const StoreJson& mine,
                                const StoreJson& theirs) { return HowToRecord::merged_copies(mine, theirs); }},
}};

// A missing file reads as an empty one; a damaged one as what it still holds.
StoreJson root_of(const std::optional<std::string>& text) {
  return text ? StoreFile::judge(*text).root : StoreJson::object();
}

const MergeRule* rule_of(std::string_view name) {
  for (const MergeRule& rule : MERGE_RULES) {
    if (name == rule.file_name) return &rule;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> merge_stored_file(std::string_view name, const StoredVersions& versions) {
  const auto& [base, mine, theirs] = versions;
  const MergeRule* rule = rule_of(name);
  // Two absent files compare equal too, so a file gone on both sides gives nothing.
  if (mine == theirs) return mine;
  // No copy removes a record, so one gone from the storage was lost there.
  if (mine == base) return theirs.has_value() || rule == nullptr ? theirs : mine;
  // This also lets a removal by this copy through: mine is empty, the storage is unchanged, and
  // the result is no file.
  if (theirs == base) return mine;
  // Both sides differ from the base here, and at most one is absent, so the surviving one is kept.
  if (!mine || !theirs) return mine ? mine : theirs;
  if (rule == nullptr) return mine;
  return StoreFile::text_of(rule->merge(root_of(base), root_of(mine), root_of(theirs)));
}

}  // namespace gf
