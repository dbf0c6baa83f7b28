#include "host/keys/browser_key_mapping.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vp {

namespace {

struct BrowserKeyName {
  std::string_view key;
  NamedPcKey pc_key;
};

// The browser's names of the keys that type no printable character, and
// Space (whose `key` is " ").
constexpr std::array browser_named_keys{
    BrowserKeyName{" ", NamedPcKey::space},
    BrowserKeyName{"Enter", NamedPcKey::enter},
    BrowserKeyName{"Escape", NamedPcKey::esc},
    BrowserKeyName{"Backspace", NamedPcKey::backspace},
    BrowserKeyName{"Tab", NamedPcKey::tab},
    BrowserKeyName{"F1", NamedPcKey::f1},
    BrowserKeyName{"F2", NamedPcKey::f2},
    BrowserKeyName{"F3", NamedPcKey::f3},
    BrowserKeyName{"F4", NamedPcKey::f4},
    BrowserKeyName{"F5", NamedPcKey::f5},
    BrowserKeyName{"F6", NamedPcKey::f6},
    BrowserKeyName{"F7", NamedPcKey::f7},
    BrowserKeyName{"F8", NamedPcKey::f8},
    BrowserKeyName{"F9", NamedPcKey::f9},
    BrowserKeyName{"F10", NamedPcKey::f10},
    BrowserKeyName{"F11", NamedPcKey::f11},
    BrowserKeyName{"F12", NamedPcKey::f12},
    BrowserKeyName{"Home", NamedPcKey::home},
    BrowserKeyName{"ArrowUp", NamedPcKey::up},
    BrowserKeyName{"PageUp", NamedPcKey::page_up},
    BrowserKeyName{"ArrowLeft", NamedPcKey::left},
    BrowserKeyName{"ArrowRight", NamedPcKey::right},
    BrowserKeyName{"End", NamedPcKey::end},
    BrowserKeyName{"ArrowDown", NamedPcKey::down},
    BrowserKeyName{"PageDown", NamedPcKey::page_down},
    BrowserKeyName{"Insert", NamedPcKey::insert},
    BrowserKeyName{"Delete", NamedPcKey::del},
};

// Keys that change what other keys mean, or switch a mode, and give no code.
constexpr std::array modifier_and_lock_keys{
    std::string_view{"Shift"},      std::string_view{"Control"},  std::string_view{"Alt"},
    std::string_view{"AltGraph"},   std::string_view{"CapsLock"}, std::string_view{"NumLock"},
    std::string_view{"ScrollLock"}, std::string_view{"Meta"},
};

std::optional<NamedPcKey> named_key_of(std::string_view key) {
  const auto found = std::find_if(browser_named_keys.begin(), browser_named_keys.end(),
                                  [&](const BrowserKeyName& name) { return name.key == key; });
  if (found == browser_named_keys.end()) return std::nullopt;
  return found->pc_key;
}

bool is_modifier_or_lock(std::string_view key) {
  return std::find(modifier_and_lock_keys.begin(), modifier_and_lock_keys.end(), key) !=
         modifier_and_lock_keys.end();
}

// The printable ASCII character a key types, if that is what its name is.
std::optional<char> printable_character(std::string_view key) {
  if (key.size() != 1 || key.front() < ' ' || key.front() > '~') return std::nullopt;
  return key.front();
}

// Browsers name Ctrl+Pause "Cancel", as the PC's own code set does.
bool is_pause_key(const BrowserKeyEvent& event) {
  return event.code == "Pause" || event.key == "Pause" || event.key == "Cancel";
}

MappedBrowserKey command(PageCommand page_command) {
  return {MappedBrowserKey::Kind::command, page_command, {}};
}

std::optional<MappedBrowserKey> page_command_of(const BrowserKeyEvent& event) {
  const bool is_print_screen = event.key == "PrintScreen" || event.code == "PrintScreen";
  const bool is_full_screen = event.key == "Enter" && event.held.alt && !event.held.ctrl;
  if (!is_print_screen && !is_full_screen) return std::nullopt;
  if (!event.press || event.repeat) return MappedBrowserKey{};
  return command(is_print_screen ? PageCommand::save_screenshot : PageCommand::toggle_fullscreen);
}

PcKeyEvent with_modifiers(const BrowserKeyEvent& event) {
  PcKeyEvent pc;
  pc.press = event.press;
  pc.shift = event.held.shift;
  pc.ctrl = event.held.ctrl;
  pc.alt = event.held.alt;
  return pc;
}

// What the key gives; both codes 0 when the PC set has nothing for it.
PcKeyCode code_of(const BrowserKeyEvent& event) {
  // Systems keep Ctrl+Alt for their own shortcuts, and some layouts report
  // AltGr as it.
  if (event.held.ctrl && event.held.alt) return {};
  if (auto named = named_key_of(event.key)) return pc_key_code(*named, event.held);
  const auto typed = printable_character(event.key);
  if (!typed) return {};
  // Alone or with Shift the character comes as the layout typed it; Ctrl and
  // Alt combinations are made from the key that types it.
  if (!event.held.ctrl && !event.held.alt) return {static_cast<std::uint8_t>(*typed), 0};
  const auto character_key = character_key_typing(*typed);
  if (!character_key) return {};
  return pc_key_code(*character_key, event.held);
}

}  // namespace

MappedBrowserKey map_browser_key(const BrowserKeyEvent& event) {
  if (auto page_command = page_command_of(event)) return *page_command;
  PcKeyEvent pc = with_modifiers(event);
  if (is_pause_key(event) || (event.code == "ScrollLock" && event.held.ctrl)) {
    pc = event.held.ctrl ? break_combination(pc) : pause_combination(pc);
    return {MappedBrowserKey::Kind::key, PageCommand::none, pc};
  }
  if (is_modifier_or_lock(event.key)) {
    pc.is_modifier_or_lock = true;
    pc.is_num_lock = event.key == "NumLock";
    return {MappedBrowserKey::Kind::key, PageCommand::none, pc};
  }
  // A key the PC set gives no code for is still a key: it resumes a held run.
  const PcKeyCode code = code_of(event);
  pc.character = code.character;
  pc.extended = code.extended;
  // Insert switches the insert mode, as the lock keys switch theirs.
  pc.is_modifier_or_lock = event.key == "Insert";
  return {MappedBrowserKey::Kind::key, PageCommand::none, pc};
}

}  // namespace vp
