# The fuzz build: every library is instrumented for the fuzzer and checked by the address and undefined-behaviour
# sanitizers, so that a fault is caught where it happens and not only where it shows.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
endif()
set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# The precompiled headers must be made with the options of every library that uses them, threads included.
add_compile_options(-pthread)
add_compile_options(-fsanitize=fuzzer-no-link ${fuzz_sanitizers})
add_link_options(${fuzz_sanitizers})

# daverize_fuzz_target(name SOURCES ... LINK ...)
function(daverize_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(fuzz_${name} ${arg_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${arg_LINK})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz fuzz_${name})
endfunction()
