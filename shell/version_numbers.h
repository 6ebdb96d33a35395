/* The program's version, as plain macros so that the Windows resource script can read them too.
   C++ code uses shell/version.h. */
#pragma once

#define KOBANTO_VERSION_MAJOR 1
#define KOBANTO_VERSION_MINOR 0
#define KOBANTO_VERSION_PATCH 0
#define KOBANTO_VERSION_BUILD 0

#define KOBANTO_PRODUCT_NAME "Kobanto"
#define KOBANTO_COMPANY_NAME " "
#define KOBANTO_VERSION_TEXT "1.00"
#define KOBANTO_INTERNAL_NAME "kobanto"
#define KOBANTO_ORIGINAL_FILENAME "kobanto.exe"
#define KOBANTO_COPYRIGHT "© 2026 Kobanto developers"
