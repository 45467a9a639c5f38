# Compiler settings, and the functions that declare a library, a program or a test.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG")

# Programs find their libraries and the shipped files relative to themselves, so the build tree has the installed shape.
set(DAVERIZE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(DAVERIZE_SHARE_DIR ${CMAKE_BINARY_DIR}/share/daverize)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/daverize)
set(CMAKE_INSTALL_RPATH $ORIGIN/../lib/daverize $ORIGIN)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-error=invalid-pch -fPIC
                    -ffunction-sections)
add_compile_definitions(_REENTRANT QT_NO_KEYWORDS)
add_link_options(-Wl,--as-needed -Wl,--gc-sections)

# A build for finding memory faults and undefined behaviour: the first finding ends the program. A floating-point
# number converted to an integer that cannot hold it is undefined too, but g++ checks that only when asked.
option(DAVERIZE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DAVERIZE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
endif()
include_directories(${PROJECT_SOURCE_DIR}/src)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=1 CCACHE_DEPEND=1 ${CCACHE})
  add_compile_options(-fpch-preprocess)
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

function(daverize_precompile name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINK")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  target_precompile_headers(${name} PRIVATE <algorithm> <filesystem> <functional> <map> <memory> <optional> <variant>
                            <vector> <QDateTime> <QHash> <QObject> <QStringList> <QTimer> ${arg_HEADERS})
endfunction()
daverize_precompile(core_headers LINK Qt6::Core)
daverize_precompile(widget_headers HEADERS <QAbstractButton> <QApplication> <QDialog> <QLabel> <QLineEdit> <QListView>
                    <QMouseEvent> <QPainter> LINK Qt6::Widgets)

function(daverize_configure target widgets)
  if(widgets)
    target_link_libraries(${target} PUBLIC Qt6::Widgets ${ARGN})
    target_precompile_headers(${target} REUSE_FROM widget_headers)
  else()
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARGN})
    target_precompile_headers(${target} REUSE_FROM core_headers)
  endif()
endfunction()

# daverize_library(name [WIDGETS] [SHARED | MODULE] SOURCES ... LINK ...)
function(daverize_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS;SHARED;MODULE" "" "SOURCES;LINK")
  set(kind STATIC)
  if(arg_SHARED)
    set(kind SHARED)
  elseif(arg_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${arg_SOURCES})
  if(NOT kind STREQUAL STATIC)
    install(TARGETS ${name} DESTINATION lib/daverize)
  endif()
  daverize_configure(${name} ${arg_WIDGETS} ${arg_LINK})
endfunction()

# daverize_tool(name [WIDGETS] SOURCES ... LINK ...): an executable that is not part of the suite.
function(daverize_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "SOURCES;LINK")
  add_executable(${name} ${arg_SOURCES})
  daverize_configure(${name} ${arg_WIDGETS} ${arg_LINK})
endfunction()

# daverize_program(name [WIDGETS] SOURCES ... LINK ...): a program of the suite.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.cpp.in ${CMAKE_BINARY_DIR}/version.cpp)
function(daverize_program name)
  daverize_tool(${name} ${ARGN})
  target_sources(${name} PRIVATE ${CMAKE_BINARY_DIR}/version.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DAVERIZE_BIN_DIR})
  install(TARGETS ${name} DESTINATION bin)
endfunction()

function(daverize_add_test name)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/private-desktop ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT DAVERIZE_BUILD=${CMAKE_BINARY_DIR})
endfunction()

# daverize_test(name SOURCES ... LINK ...): a GoogleTest program with a QApplication, run on a private desktop.
function(daverize_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE test_support ${arg_LINK})
  target_precompile_headers(${name}_test REUSE_FROM test_headers)
  daverize_add_test(${name} $<TARGET_FILE:${name}_test> --gtest_brief=1)
  if(DAVERIZE_SANITIZE)
    # These end on their own after using only our code and Qt, so what they leave unfreed is a leak.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION ASAN_OPTIONS=string_append::detect_leaks=1)
  endif()
endfunction()
