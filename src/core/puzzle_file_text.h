#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hack_map.h"

namespace gf {

// The text of a puzzle file as the authors' tool writes it: tab indentation,
// the members name, lives, rows, picture and (when anything is hidden)
// hacked in that order, one line feed at the end.
std::string puzzle_file_text(const std::string& name, std::int64_t lives, const std::vector<std::string>& rows,
                             const std::vector<std::string>& picture, const HackMap& hacks = {});

}  // namespace gf
