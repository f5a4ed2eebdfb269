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
# The programs' symbols are all bound as they start, and the table of them is then made read-only, as Debian links.
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(QUENZO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(QUENZO_STANDARD_HEADERS
    algorithm any array chrono cmath coroutine cstdint deque filesystem functional limits map memory numeric optional
    ranges set span string string_view typeindex unordered_map unordered_set utility variant vector fmt/format.h)

set(QUENZO_SCENE_HEADERS engine/scene/scene.h engine/base/date_time.h engine/base/text.h)

# A precompiled header for code built with FLAGS. CMake's own holds the checkout's path, which would keep two checkouts
# from sharing anything in the cache; this one reaches our headers through a link in the working folder.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/sources SYMBOLIC)
function(quenzo_precompile name)
  cmake_parse_arguments(ARG "" "" "FLAGS;HEADERS" ${ARGN})
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  get_directory_property(options COMPILE_OPTIONS)
  string(REPLACE "SHELL:" "" options "${CMAKE_CXX_FLAGS_${config}};${options}")
  string(REPLACE " " ";" options "${options}")
  if(ARG_HEADERS MATCHES "engine/")
    set(search_path -I/proc/self/cwd/sources)
  endif()
  list(TRANSFORM ARG_HEADERS PREPEND "--include=")
  add_custom_command(
    OUTPUT ${name}.pch DEPFILE ${name}.pch.d COMMENT "Precompiling the ${name} headers" VERBATIM
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} ${options} ${ARG_FLAGS} ${ARG_HEADERS} -fpch-instantiate-templates
            ${search_path} -ffile-compilation-dir=. -MD -MF ${name}.pch.d -x c++-header /usr/include/stdc-predef.h -o ${name}.pch)
  add_custom_target(pch_${name} DEPENDS ${name}.pch)
  set_target_properties(pch_${name} PROPERTIES FLAGS "${ARG_FLAGS}")
endfunction()

quenzo_precompile(standard HEADERS ${QUENZO_STANDARD_HEADERS})
quenzo_precompile(game HEADERS ${QUENZO_STANDARD_HEADERS} ${QUENZO_SCENE_HEADERS})
# Baking, mixing and collision are too slow to play with unoptimised, even while developing.
quenzo_precompile(optimised HEADERS ${QUENZO_STANDARD_HEADERS} FLAGS $<IF:$<CONFIG:Debug>,-O1,-O2>)
# Test bodies gain nothing from the optimiser and are slow to compile with it.
quenzo_precompile(testing HEADERS ${QUENZO_STANDARD_HEADERS} ${QUENZO_SCENE_HEADERS} gtest/gtest.h
                  FLAGS -O0 -DGTEST_HAS_PTHREAD=1)

# `flavour` is one of the four above.
function(quenzo_common_settings target flavour)
  get_target_property(flags pch_${flavour} FLAGS)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE quenzo_libraries)
  target_compile_options(${target} PRIVATE ${flags} "SHELL:-include-pch ${flavour}.pch")
  add_dependencies(${target} pch_${flavour})
endfunction()
