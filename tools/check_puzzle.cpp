// The puzzle authors' tool: check, build and hack puzzle files. The resource
// tree is the current folder.
#include <iostream>

#include "core/game_args.h"
#include "lib/puzzle_tool.h"

int main(int argc, char** argv) {
  gf::PuzzleTool tool(std::cout, std::cerr);
  return tool.run(gf::GameArgs::from_command_line(argc, argv));
}
