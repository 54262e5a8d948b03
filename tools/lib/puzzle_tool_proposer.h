#pragma once

#include <string>
#include <vector>

namespace gf {

// An authoring aid: a mine layout for a picture that deduction alone can
// finish. Mines only ever stand on cells without picture colour.
struct MineProposal {
  bool ok = false;
  std::string error;
  std::vector<std::string> rows;  // "#" for a mine, "." for a safe cell
  int candidate_count = 0;
  int dropped_count = 0;

  // Starts from every colourless picture cell as a mine (or only those that
  // `candidate_rows` marks with "#", when given) and, while the solver leaves
  // cells open, makes the first undecided mine in reading order safe.
  // The same input always gives the same layout.
  static MineProposal for_picture(const std::vector<std::string>& picture,
                                  const std::vector<std::string>& candidate_rows);
};

}  // namespace gf
