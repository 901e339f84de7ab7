# The tests, the soak runs and the benchmarks. Playing needs none of them, so they are left out when their libraries
# are missing.
enable_testing()
find_package(GTest CONFIG QUIET)
find_package(benchmark CONFIG QUIET)
# The tests' own HTTP servers and clients.
pkg_check_modules(TestHttp QUIET IMPORTED_TARGET cpp-httplib)
if(NOT GTest_FOUND OR NOT TestHttp_FOUND)
    return()
endif()

# The driver, the fixtures and the players, which all three use.
frostmoor_sources(supportSources tests/support)
add_library(frostmoor_support STATIC ${supportSources})
target_include_directories(frostmoor_support PUBLIC tests)
target_link_libraries(frostmoor_support PUBLIC frostmoor_server GTest::gmock PkgConfig::Server PkgConfig::TestHttp)
frostmoor_precompile(frostmoor_support <gtest/gtest.h>)
add_dependencies(frostmoor_support content)

frostmoor_sources(testSources tests)
list(FILTER testSources EXCLUDE REGEX "^tests/support/")
add_executable(frostmoor-tests ${testSources})
target_link_libraries(frostmoor-tests PRIVATE frostmoor_soak PkgConfig::Sdl)
# Some of the hostile-client tests start the local server on its own.
if(TARGET frostmoor-server)
    add_dependencies(frostmoor-tests frostmoor-server)
endif()
frostmoor_precompile(frostmoor-tests <gtest/gtest.h> <gmock/gmock.h>)
include(GoogleTest)
gtest_discover_tests(frostmoor-tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

# The soak's player and runs, which its tests use too.
frostmoor_sources(soakSources tools/soak)
list(FILTER soakSources EXCLUDE REGEX "^tools/soak/main\\.cpp$")
add_library(frostmoor_soak STATIC ${soakSources})
target_link_libraries(frostmoor_soak PUBLIC frostmoor_support)
add_executable(frostmoor-soak tools/soak/main.cpp)
target_link_libraries(frostmoor-soak PRIVATE frostmoor_soak)
add_test(NAME Soak.InputsOfAVeteran COMMAND frostmoor-soak inputs veteran 1 4000)
add_test(NAME Soak.InputsOfANewPlayer COMMAND frostmoor-soak inputs new 2 4000)
add_test(NAME Soak.Faults COMMAND frostmoor-soak faults veteran 3 20)
add_test(NAME Soak.Replies COMMAND frostmoor-soak replies veteran 4 2000)

if(benchmark_FOUND)
    frostmoor_sources(benchSources tools/bench)
    add_executable(frostmoor-bench ${benchSources})
    target_link_libraries(frostmoor-bench PRIVATE frostmoor_support PkgConfig::Sdl benchmark::benchmark)
    if(FROSTMOOR_SANITIZE)
        set_target_properties(frostmoor-bench PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
endif()
