// Authoring aid: reads a layout file, proposes a mine layout that deduction
// alone can finish for its picture, and prints the complete layout.
#include <iostream>

#include "core/game_args.h"
#include "core/io.h"
#include "lib/puzzle_tool_layout.h"
#include "lib/puzzle_tool_proposer.h"

namespace {

constexpr const char* USAGE = "Usage: -- propose_layout <layout.txt>";

// Writes the header with the colon that PuzzleLayout::parse looks for, so the printed layout can
// be read back in.
void print_section(std::string_view header, const std::vector<std::string>& entries) {
  std::cout << header << ":\n";
  for (const auto& entry : entries) std::cout << entry << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const gf::GameArgs args = gf::GameArgs::from_command_line(argc, argv);
  if (args.list().size() != 1) {
    std::cerr << USAGE << '\n';
    return 1;
  }
  const std::string& path = args.list().front();
  const std::optional<std::string> text = gf::io().read_text(path);
  if (!text) {
    std::cerr << "propose_layout: cannot read " << path << '\n';
    return 1;
  }
  const gf::PuzzleLayout::Result layout = gf::PuzzleLayout::parse(*text);
  // Only a stray line fails here. A missing section arrives as an empty list: for_picture refuses
  // an empty picture, and takes empty rows as leave to use every colourless cell.
  if (!layout.ok) {
    std::cerr << "propose_layout: line before any header: " << layout.stray_line << '\n';
    return 1;
  }
  const gf::MineProposal proposal = gf::MineProposal::for_picture(layout.picture, layout.rows);
  if (!proposal.ok) {
    std::cerr << "propose_layout: " << path << ": " << proposal.error << '\n';
    return 1;
  }
  print_section(gf::PuzzleLayout::SECTION_ROWS, proposal.rows);
  print_section(gf::PuzzleLayout::SECTION_PICTURE, layout.picture);
  // The tally goes to standard error, so redirected standard output holds nothing but the layout.
  // With 40 candidates and 6 dropped it reads "kept 34 of 40".
  std::cerr << path << ": kept " << proposal.candidate_count - proposal.dropped_count << " of "
            << proposal.candidate_count << " candidate mines\n";
  return 0;
}
