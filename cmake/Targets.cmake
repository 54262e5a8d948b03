# Sets `out` to TRUE when every named target exists. Test and benchmark
# programs whose libraries are not part of this build (a core-only or web
# build) are left out.
function(gf_targets_exist out)
  foreach(target ${ARGN})
    if(NOT TARGET ${target})
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()
