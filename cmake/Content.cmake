# Bakes content/ into res/ (what ships with the game) and served/ (what the resource host offers).
add_custom_target(content ALL)

# Runs a baker over a source folder whenever the baker or one of the folder's files changes.
function(frostmoor_bake name baker source output inputFolder)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${inputFolder}/*)
    set(stamp ${CMAKE_BINARY_DIR}/${name}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${baker} ${source} ${output}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${baker} ${inputs}
        COMMENT "Baking the ${name}")
    add_custom_target(content-${name} DEPENDS ${stamp})
    add_dependencies(content content-${name})
endfunction()

frostmoor_sources(artBakerSources tools/bake/art)
if(artBakerSources)
    add_executable(frostmoor-bake-art ${artBakerSources})
    target_include_directories(frostmoor-bake-art PRIVATE .)
    target_link_libraries(frostmoor-bake-art PRIVATE PkgConfig::Sdl PkgConfig::JsonCpp PkgConfig::Platform mp3lame
                                                     Threads::Threads)
    # It paints every pixel of the game in every build, so it always runs at full speed.
    target_compile_options(frostmoor-bake-art PRIVATE -O2 -fno-sanitize=all)
    target_link_options(frostmoor-bake-art PRIVATE -fno-sanitize=all)
    frostmoor_bake(art frostmoor-bake-art ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/res
                   ${CMAKE_SOURCE_DIR}/content/art)
endif()

frostmoor_sources(tableBakerSources tools/bake/tables)
if(tableBakerSources)
    add_executable(frostmoor-bake-tables ${tableBakerSources})
    target_include_directories(frostmoor-bake-tables PRIVATE .)
    target_link_libraries(frostmoor-bake-tables PRIVATE frostmoor)
    frostmoor_bake(tables frostmoor-bake-tables ${CMAKE_SOURCE_DIR}/content/tables ${CMAKE_BINARY_DIR}/served
                   ${CMAKE_SOURCE_DIR}/content/tables)
    # For the baker's tests.
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content/tables ${CMAKE_BINARY_DIR}/table-sources SYMBOLIC)
endif()

# The game ends this file's lines at CRs, and would take an LF for part of a name.
set(nameSource ${CMAKE_SOURCE_DIR}/content/RandomName.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${nameSource})
file(READ ${nameSource} names)
string(REPLACE "\n" "\r" names "${names}")
file(WRITE ${CMAKE_BINARY_DIR}/res/RandomName.txt "${names}")
