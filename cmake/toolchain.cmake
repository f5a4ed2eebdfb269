# Compiler settings shared by every target.

option(QUENZO_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths and a time-free precompiled header let a second checkout build from the cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
                    -Wno-unused-private-field -gline-tables-only -ffp-contract=off
                    "SHELL:-Xclang -fno-pch-timestamp")
# The standard library of Debian 12 trips this warning inside std::stable_sort.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold)
if(QUENZO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(QUENZO_STANDARD_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <limits>
    <map> <memory> <numeric> <optional> <ranges> <set> <span> <string> <string_view> <typeindex> <unordered_map>
    <unordered_set> <utility> <variant> <vector> <fmt/format.h>)

function(quenzo_common_settings target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE quenzo_libraries)
  target_precompile_headers(${target} PRIVATE ${QUENZO_STANDARD_HEADERS})
endfunction()

function(quenzo_always_optimise)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
  endforeach()
endfunction()
