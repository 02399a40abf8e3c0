# Building Varnhold for DOS as .COM programs with Debian's own g++: C++20
# compiled for the 386 and assembled for 16-bit real mode (-m16, which puts
# 32-bit operand and address prefixes where the code needs them), linked
# into one flat 64 KB segment that DOS loads at offset 100h (cmake/dos_com.ld).
#
# Nothing built for 32-bit mode can be linked in: libgcc and any C library
# would decode differently in a 16-bit code segment. The few routines the
# compiler calls by itself (memcpy, the 64-bit divisions) come from
# src/platform/dos/ instead, built with these same flags.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(VARNHOLD_DOS ON CACHE BOOL "Build the DOS programs (.COM)" FORCE)

set(CMAKE_CXX_COMPILER g++)
# A program cannot be linked before the start-up code exists: the compiler
# check builds a static library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -m16 -march=i386: code that runs on a 386 in real mode. -mregparm=3: the
# first three integer arguments in registers, for every function, the
# compiler's own calls of the run-time routines included (they are built
# here with the same flag), which makes the code an eighth smaller.
# -mpreferred-stack-boundary=2: the stack kept aligned to 4 bytes only,
# since no SSE instruction needs more. Freestanding: no C library, no
# exceptions, no run-time type information, no unwind tables. Fills that
# the compiler writes out itself (the blanks of each text column) store four
# bytes a step: rep stosb takes a step a byte, and a record's text columns
# have some 370 blanks to fill.
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -mregparm=3 -mpreferred-stack-boundary=2 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector -fno-threadsafe-statics -fno-gnu-unique -ffunction-sections -fdata-sections -mmemset-strategy=rep_4byte:-1:noalign")
# Every build type is -O2: the program and its stack share one 64 KB
# segment, and -O2 converts about a third faster than -Os for a tenth more
# code (44 KB against 40 KB when VARNHOLD.COM was that small; bench/README.md
# has the figures and its size now); -O3 gains little more for a tenth more
# again. (GCC's own defaults, such as -O3 for Release,
# are appended to the _INIT flags, hence the cache values themselves.)
foreach(config RELEASE MINSIZEREL RELWITHDEBINFO DEBUG)
  set(CMAKE_CXX_FLAGS_${config} "-O2 -DNDEBUG" CACHE STRING "" FORCE)
endforeach()

# The link: no start files or libraries of the host, the .COM layout of
# dos_com.ld, unused sections dropped, any section the script does not
# place is an error, and a map of the image beside each program.
set(VARNHOLD_DOS_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/dos_com.ld)
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-nostdlib -static -no-pie -Wl,-T,${VARNHOLD_DOS_LINKER_SCRIPT} -Wl,--gc-sections -Wl,--orphan-handling=error -Wl,--build-id=none")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
