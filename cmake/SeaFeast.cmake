# Shared build settings for the project's own targets.

if(SEAFEAST_SANITIZE AND SEAFEAST_SANITIZE_THREAD)
  message(FATAL_ERROR "SEAFEAST_SANITIZE and SEAFEAST_SANITIZE_THREAD cannot be on together")
endif()
if(SEAFEAST_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(SEAFEAST_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SEAFEAST_LIBFUZZER AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SEAFEAST_LIBFUZZER needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()

# Warnings are errors for our own code only; third-party headers come in as SYSTEM.
function(seafeast_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # The fuzz build is the only clang build; its warnings are not the gate.
  if(SEAFEAST_LIBFUZZER)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
  # GCC 12 at -O3 reports overlaps inside std::string concatenation that
  # cannot happen (GCC bug 105329); the check stays on for every other compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Collects the sources below the given folders (relative to src/), new files
# included without editing this file.
function(seafeast_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
