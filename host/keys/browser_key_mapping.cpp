#include "host/keys/browser_key_mapping.h"

#include <array>
#include <optional>

#include "host/keys/key_table.h"

namespace vp {

namespace {

constexpr std::array page_commands{PageCommand::save_screenshot, PageCommand::toggle_fullscreen};

// The printable ASCII character a key types, if that is what its name is.
std::optional<char> printable_character(std::string_view key) {
  if (key.size() != 1 || key.front() < ' ' || key.front() > '~') return std::nullopt;
  return key.front();
}

// The browser has already applied the layout: the key of the US layout
// that types the same character stands for the key.
RealKey real_key_of(const BrowserKeyEvent& event, std::optional<char> typed) {
  if (auto named = named_key_of_browser_key(event.key)) return *named;
  if (auto special = special_key_of_browser(event.key, event.code)) return *special;
  if (!typed) return {};
  if (auto character_key = character_key_typing(*typed)) return *character_key;
  return {};
}

}  // namespace

MappedBrowserKey map_browser_key(const BrowserKeyEvent& event, CommandKeysDown& page_keys) {
  const std::optional<char> typed = printable_character(event.key);
  const RealKeyEvent real{real_key_of(event, typed), event.press, event.repeat, event.held, typed};
  if (const auto command = host_command(real, page_commands, page_keys)) {
    if (*command == PageCommand::none) return {};
    return {MappedBrowserKey::Kind::command, *command, {}};
  }
  // A key the PC set gives no code for is still a key: it resumes a held run.
  return {MappedBrowserKey::Kind::key, PageCommand::none, real_key_event(real)};
}

}  // namespace vp
