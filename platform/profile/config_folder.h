#pragma once

#include <string>
#include <string_view>

namespace platform::profile {

// The program's folder of per-user configuration files by the XDG Base Directory rules:
// $XDG_CONFIG_HOME/program, or $HOME/.config/program when XDG_CONFIG_HOME is unset, empty or
// relative (the rules say a relative one is to be ignored). Empty when neither gives an absolute
// folder. Either argument may be null, as getenv returns it.
std::string XdgConfigFolder(const char* xdgConfigHome, const char* home, std::string_view program);

}  // namespace platform::profile
