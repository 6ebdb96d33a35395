#pragma once

// What the shell's tests share: a settings folder of their own, a program end that can be
// survived, and a stand-in for the main window.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "tests/support/program_end.h"

namespace shell_test {

using testsupport::ProgramEnded;

// The keys of section "Data" of a settings file, and the order they stand in (the save's mark,
// which only tells which file holds the latest values, left out of the order).
struct SettingsFile {
    std::map<std::string, std::string> values;
    std::string keyOrder;  // "X,Y,POINT,"
    bool exists = false;
};
SettingsFile ReadSettings(const std::filesystem::path& path);

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the stand-in main window: borderless, 32 x 32 px, at (left, top) twips, its close
    // handling the closing sequence, registered with its points.
    void MakeMainForm(int left, int top, std::int32_t points);
    // The stand-in main window at (100, 100) px with 20 points, a left press on it starting a
    // drag of the window as the table's does; `onPress`, when given, hears of every press first.
    void MakeDraggableMainForm(std::function<void()> onPress = {});

    std::filesystem::path folder_;
    std::filesystem::path iniPath_;
    std::unique_ptr<platform::Form> form1_;
    std::int32_t points_ = 0;
    int ends_ = 0;
    std::optional<testsupport::ProgramEndThrows> endThrows_;
    // Every save, in order, as "key=value" of each value it stored in one transaction.
    std::vector<std::string> writes_;
};

}  // namespace shell_test
