#pragma once

// A real main window, with a deck dealt in a known order, its settings
// in a folder of its own, and the game over's message and close counted instead of shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/support/random_sources.h"
#include "view/form1.h"

namespace testsupport {

class Form1Fixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file before the window loads: lines of "[Data]" content.
    void WriteSettings(const std::string& text);
    std::string ReadSettings() const;

    // Makes and loads the window; shows it unless told otherwise.
    view::Form1& Start(bool show = true);

    // Waits until the window is on the screen.
    bool WaitShown() const;
    // What the window shows now, 32 x 32 pixels.
    platform::Image Grab() const;

    // Real mouse input through the window system's hit-testing, at table pixel (x, y).
    void Click(int x, int y, int button = platform::vbLeftButton);
    void DoubleClick(int x, int y);

    ScriptedRandom random;  // zeros unless a test scripts it: the deck stays in order
    int gameOverMessages = 0;
    int closes = 0;
    std::filesystem::path folder;
    std::unique_ptr<view::Form1> form1;
};

}  // namespace testsupport
