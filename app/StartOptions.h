#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace netrel::app {

// What the window program answers without opening a window: the text of --help or --version
// (--help wins), or nothing when the arguments ask for the window. Every other argument is left
// to Qt, which takes its own options and ignores the rest.
std::optional<std::string> StartAnswer(std::span<const std::string_view> arguments);

}  // namespace netrel::app
