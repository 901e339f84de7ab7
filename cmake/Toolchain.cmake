# Compiler, linker and cache settings shared by every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Pet stats depend on exact single precision, so the compiler may not fuse a multiplication and an addition.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off)
# GCC 12 reports overlapping copies and overflows inside std::string's own inlined code.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# A box overrides the one form of RefreshContent that it shows and leaves the others to its base.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
add_link_options(-fuse-ld=lld)
# clang writes the times of the headers into a precompiled header, which would make every build miss the cache.
add_compile_options("$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")

if(FROSTMOOR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang: use the fuzz preset")
    endif()
    set(FROSTMOOR_SANITIZE ON)
    # Everything records the coverage that guides the fuzzer; only the fuzz targets link its driver.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(FROSTMOOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

# Thin archives only point at their objects, which keeps a one-file rebuild quick.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qST <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Every .cpp below a folder, as paths from the repository's root.
function(frostmoor_sources result folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Precompiles the library headers that nearly every file needs, and any given after the target.
function(frostmoor_precompile target)
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map>
        <memory> <optional> <set> <span> <string> <string_view> <unordered_map> <variant> <vector>
        <boost/shared_ptr.hpp> <boost/make_shared.hpp> <json/json.h> ${ARGN})
endfunction()
