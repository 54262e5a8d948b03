# gf_require_targets(user lib...): stops the configure when a library the
# user links is not part of this build, instead of leaving the user out.
function(gf_require_targets user)
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "${user} links ${lib}, which this build does not have")
    endif()
  endforeach()
endfunction()

# gf_include_root(target [FOLDER folder]): makes the folder's headers
# reachable as "<name>/x.h" (name: the folder's own) for the target and for
# whatever links it, and nothing more. The include root is a folder of the
# build tree holding one link, to this folder only, so a target sees the
# folders of what it links and an include from a layer above fails to
# compile. FOLDER defaults to the calling list file's folder.
function(gf_include_root target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "")
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  get_filename_component(name ${arg_FOLDER} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${arg_FOLDER} ${root}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
