# Building Varnhold for the web host with Debian's emscripten (em++, the
# package emscripten, with node-acorn): the core library over
# src/platform/web/, linked twice, as the page build/web/varnhold.html and
# as a program that node runs on the real file system, for the tests.
set(VARNHOLD_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
include(${VARNHOLD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
set(VARNHOLD_WEB ON CACHE BOOL "Build the web host's page and node program" FORCE)

# Emscripten's link runs its JavaScript optimiser under node, which needs
# the acorn parser that Debian installs in /usr/share/nodejs; a node that
# is not Debian's own does not look there. The links made while CMake
# configures, and every link of the build, are given the path.
set(VARNHOLD_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds acorn for emscripten")
set(ENV{NODE_PATH} ${VARNHOLD_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${VARNHOLD_NODE_PATH})

# Nothing of the program throws, and nothing looks at types at run time.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti")
