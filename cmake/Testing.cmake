# The tests, the soak runs and the benchmarks. Playing needs none of them, so they are left out when their libraries
# are missing.
enable_testing()
find_package(GTest CONFIG QUIET)
find_package(benchmark CONFIG QUIET)
if(NOT GTest_FOUND)
    return()
endif()

# The driver, the fixtures and the players, which all three use.
frostmoor_sources(supportSources tests/support)
add_library(frostmoor_support STATIC ${supportSources})
target_include_directories(frostmoor_support PUBLIC tests)
target_link_libraries(frostmoor_support PUBLIC frostmoor_server GTest::gmock PkgConfig::Server)
frostmoor_precompile(frostmoor_support <gtest/gtest.h>)
add_dependencies(frostmoor_support content)

frostmoor_sources(testSources tests)
list(FILTER testSources EXCLUDE REGEX "^tests/support/")
add_executable(frostmoor-tests ${testSources})
target_link_libraries(frostmoor-tests PRIVATE frostmoor_support)
frostmoor_precompile(frostmoor-tests <gtest/gtest.h> <gmock/gmock.h>)
include(GoogleTest)
gtest_discover_tests(frostmoor-tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

frostmoor_sources(soakSources tools/soak)
add_executable(frostmoor-soak ${soakSources})
target_link_libraries(frostmoor-soak PRIVATE frostmoor_support)

if(benchmark_FOUND)
    frostmoor_sources(benchSources tools/bench)
    add_executable(frostmoor-bench ${benchSources})
    target_link_libraries(frostmoor-bench PRIVATE frostmoor_support PkgConfig::Sdl benchmark::benchmark_main)
    if(FROSTMOOR_SANITIZE)
        set_target_properties(frostmoor-bench PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
endif()
