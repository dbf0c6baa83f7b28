#include "host/window/sdl_key_mapping.h"

#include <array>
#include <cstdint>
#include <optional>

#include "host/keys/key_table.h"

namespace vp {

namespace {

constexpr std::array window_commands{
    WindowCommand::save_screenshot, WindowCommand::toggle_recording,
    WindowCommand::toggle_fullscreen, WindowCommand::toggle_side_view};

PcModifiers held_modifiers(std::uint16_t mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

// A printable key's keycode is the character it types without Shift.
std::optional<CharacterKey> character_key_of(SDL_Keycode key) {
  if (key < ' ' || key > '~') return std::nullopt;
  return character_key_unshifted(static_cast<char>(key));
}

// The keypad's keys count by where they are, as their keycodes say what
// they type with Num Lock on; the other named keys by what the layout makes
// of them, so that a key the user made Esc is Esc; the keys with no code by
// where they are.
RealKey real_key_of(const SDL_Keysym& keysym) {
  if (auto cursor = named_key_of_sdl_keypad_scancode(keysym.scancode)) return *cursor;
  if (auto named = named_key_of_sdl_keycode(keysym.sym)) return *named;
  if (auto special = special_key_of_sdl_scancode(keysym.scancode)) return *special;
  if (auto character_key = character_key_of(keysym.sym)) return *character_key;
  return {};
}

// The one printable ASCII character a text event typed, if that is what it is.
std::optional<char> single_typed_character(const SDL_TextInputEvent& text) {
  const auto first = static_cast<unsigned char>(text.text[0]);
  if (first < 32 || first > 126 || text.text[1] != '\0') return std::nullopt;
  return static_cast<char>(first);
}

RealKeyEvent real_key_event_of(const SDL_KeyboardEvent& key, std::optional<char> typed) {
  return {real_key_of(key.keysym), key.type == SDL_KEYDOWN, key.repeat != 0,
          held_modifiers(key.keysym.mod), typed};
}

std::optional<WindowCommand> window_command(RealKeyEvent event, std::optional<bool> alt_at_server,
                                            WindowKeys& window_keys) {
  event.held.alt = event.held.alt && alt_at_server.value_or(true);
  return host_command(event, window_commands, window_keys);
}

}  // namespace

std::vector<MappedKeyEvent> map_key_events(std::span<const QueuedKeyEvent> events,
                                           WindowKeys& window_keys) {
  std::vector<MappedKeyEvent> mapped;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& event = events[i].event;
    const std::optional<bool> alt_at_server = events[i].alt_at_server;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      std::optional<char> typed;
      // The text a press typed comes right behind it; it belongs to this
      // press and is not a key of its own.
      if (event.type == SDL_KEYDOWN && i + 1 < events.size() &&
          events[i + 1].event.type == SDL_TEXTINPUT) {
        typed = single_typed_character(events[++i].event.text);
      }
      const RealKeyEvent key = real_key_event_of(event.key, typed);
      if (auto command = window_command(key, alt_at_server, window_keys)) {
        if (*command != WindowCommand::none) mapped.push_back({*command, {}});
        continue;
      }
      mapped.push_back({WindowCommand::none, real_key_event(key)});
    } else if (event.type == SDL_TEXTINPUT) {
      // Text with no press of its own (an input method's composition).
      RealKeyEvent text_alone;
      text_alone.typed = single_typed_character(event.text);
      if (text_alone.typed) mapped.push_back({WindowCommand::none, real_key_event(text_alone)});
    }
  }
  return mapped;
}

}  // namespace vp
