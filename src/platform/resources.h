#pragma once

#include <filesystem>

namespace gf {

// The folder holding the program's resource tree ("assets/...", "fonts/..."):
// beside the executable, else share/glitchfield next to the executable's
// bin folder, else the installed data folder, else the current folder; "/"
// in the browser, where the tree is preloaded.
std::filesystem::path find_resource_root();

// Whether a folder holds a resource tree.
bool is_resource_root(const std::filesystem::path& folder);

}  // namespace gf
