/*
 * Looks for the resource tree in a fixed order of folders, taking the first that passes the root
 * test and falling back to the current folder untested.
 */
#include "platform/resources.h"

#include <SDL.h>

#include <system_error>

namespace gf {

#ifndef __EMSCRIPTEN__
namespace {

std::filesystem::path executable_folder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace
#endif

bool is_resource_root(const std::filesystem::path& folder) {
  // With an error code passed in, a failed lookup reads as false instead of throwing.
  std::error_code error;
  return !folder.empty() && (std::filesystem::is_directory(folder / "assets", error) ||
                             std::filesystem::is_regular_file(folder / "fonts/Play-Regular.ttf", error));
}

std::filesystem::path find_resource_root() {
#ifdef __EMSCRIPTEN__
  return "/";
#else
  const std::filesystem::path beside_executable = executable_folder();
  if (is_resource_root(beside_executable)) return beside_executable;
  // An install under any prefix: <prefix>/bin/program and <prefix>/share/glitchfield.
  const std::filesystem::path relocated = beside_executable / ".." / "share" / "glitchfield";
  // An empty executable folder would turn this into a path relative to the current folder;
  // normalizing makes /usr/bin/../share/glitchfield into /usr/share/glitchfield.
  if (!beside_executable.empty() && is_resource_root(relocated)) return relocated.lexically_normal();
  const std::filesystem::path installed(GF_INSTALLED_DATA_DIR);
  if (is_resource_root(installed)) return installed;
  return ".";
#endif
}

}  // namespace gf
