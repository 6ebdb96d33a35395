# What both mingw-w64 toolchain files share; KOBANTO_MINGW_TRIPLE names the target.
set(CMAKE_C_COMPILER ${KOBANTO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOBANTO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOBANTO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KOBANTO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12 reports -Wrestrict falsely on std::string concatenations that it inlines at -O3 (GCC bug
# 105329); the mingw builds are Release builds, so it would fire on correct code.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# One self-contained executable: the C++ runtime, libgcc and winpthread linked in, so that no DLL
# but the system's has to lie beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs and build-time tools run under Wine, each in the prefix the caller chose (see
# cmake/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine-run.sh)
