// The main of tests that make windows through the platform alone, on a backend without a toolkit
// application object of its own to set up.

#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!platform::InitApplication(argc, argv)) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
