# The hardening flags Debian builds its packages with (dpkg-buildflags with hardening=+all):
# position-independent executables, a stack protector, checked libc calls where the size is
# known at compile time, and a GOT made read-only before the program starts (RELRO, BIND_NOW);
# and where the compiler has it, stack clash protection, which Debian's newer releases add.
# (Not control-flow protection: the C library's start-up objects here are built without it, so
# the linker drops the marking from the program and nothing would enforce it.)
# Not for the sanitizer and fuzzer builds, which instrument the same things their own way, nor
# for Windows, whose toolchains have flags of their own for this.

option(KOBANTO_HARDENING "Build with Debian's hardening flags" ON)

if(KOBANTO_HARDENING AND NOT KOBANTO_SANITIZE AND NOT KOBANTO_FUZZ AND NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fstack-clash-protection KOBANTO_HAS_STACK_CLASH_PROTECTION)
  if(KOBANTO_HAS_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
  endif()
  # _FORTIFY_SOURCE works only with optimisation (and says so without); a compiler that already
  # defines it gets the same level.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
