# The game as a shared library for a Java application, and the test that loads it in a real JVM. Playing needs
# neither, so both are left out when there is no JDK.
find_program(JAVAC javac)
if(JAVAC)
    file(REAL_PATH ${JAVAC} javac)
    cmake_path(GET javac PARENT_PATH jdkTools)
    cmake_path(GET jdkTools PARENT_PATH jdk)
endif()
if(NOT JAVAC OR NOT EXISTS ${jdk}/include/jni.h)
    return()
endif()

frostmoor_sources(jniSources src/platform/host/jni)
add_library(frostmoor-jni SHARED ${jniSources})
target_include_directories(frostmoor-jni SYSTEM PUBLIC ${jdk}/include ${jdk}/include/linux)
target_link_libraries(frostmoor-jni PRIVATE frostmoor)
target_link_options(frostmoor-jni PRIVATE LINKER:--no-undefined)

if(NOT GTest_FOUND)
    return()
endif()

add_library(frostmoor-jni-probe SHARED tests/platform/host/java/Probe.cc)
target_include_directories(frostmoor-jni-probe PRIVATE src)
target_link_libraries(frostmoor-jni-probe PRIVATE frostmoor-jni)

set(javaFolder ${CMAKE_BINARY_DIR}/java)
file(GLOB javaSources CONFIGURE_DEPENDS tests/platform/host/java/*.java)
add_custom_command(OUTPUT ${javaFolder}/JavaBridgeTest.class
    COMMAND ${javac} -encoding UTF-8 -d ${javaFolder} ${javaSources}
    DEPENDS ${javaSources})
add_custom_target(frostmoor-java-test ALL DEPENDS ${javaFolder}/JavaBridgeTest.class)

set(javaEnvironment XDG_DATA_HOME=${javaFolder}/data FROSTMOOR_KEY_DIR=${javaFolder}/keys SDL_AUDIODRIVER=dummy)
if(FROSTMOOR_SANITIZE)
    # The sanitizer has to be loaded before the JVM, which handles its own faults and never frees everything.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so OUTPUT_VARIABLE sanitizer
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND javaEnvironment LD_PRELOAD=${sanitizer}:libstdc++.so.6 ASAN_OPTIONS=detect_leaks=0:handle_segv=0)
endif()
add_test(NAME JavaBridge
    COMMAND ${jdkTools}/java -Xcheck:jni -cp ${javaFolder} JavaBridgeTest
            $<TARGET_FILE:frostmoor-jni> $<TARGET_FILE:frostmoor-jni-probe> ${javaFolder}/data)
set_tests_properties(JavaBridge PROPERTIES ENVIRONMENT "${javaEnvironment}" TIMEOUT 120
                                           FAIL_REGULAR_EXPRESSION "WARNING in native method")
