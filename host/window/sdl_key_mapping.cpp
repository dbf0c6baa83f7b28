#include "host/window/sdl_key_mapping.h"

#include <cstdint>
#include <optional>

#include "host/keys/pc_key_codes.h"

namespace vp {

namespace {

PcModifiers held_modifiers(std::uint16_t mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

// The keypad's digits and point stand for the cursor keys whenever they type
// no digit (Num Lock off, or Shift held).
std::optional<NamedPcKey> cursor_key_of_keypad(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return NamedPcKey::home;
    case SDL_SCANCODE_KP_8:
      return NamedPcKey::up;
    case SDL_SCANCODE_KP_9:
      return NamedPcKey::page_up;
    case SDL_SCANCODE_KP_4:
      return NamedPcKey::left;
    case SDL_SCANCODE_KP_6:
      return NamedPcKey::right;
    case SDL_SCANCODE_KP_1:
      return NamedPcKey::end;
    case SDL_SCANCODE_KP_2:
      return NamedPcKey::down;
    case SDL_SCANCODE_KP_3:
      return NamedPcKey::page_down;
    case SDL_SCANCODE_KP_0:
      return NamedPcKey::insert;
    case SDL_SCANCODE_KP_PERIOD:
      return NamedPcKey::del;
    default:
      return std::nullopt;
  }
}

std::optional<NamedPcKey> named_key_of(const SDL_Keysym& keysym) {
  if (auto cursor = cursor_key_of_keypad(keysym.scancode)) return cursor;
  const SDL_Keycode key = keysym.sym;
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<NamedPcKey>(static_cast<int>(NamedPcKey::f1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_SPACE:
      return NamedPcKey::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return NamedPcKey::enter;
    case SDLK_ESCAPE:
      return NamedPcKey::esc;
    case SDLK_BACKSPACE:
      return NamedPcKey::backspace;
    case SDLK_TAB:
      return NamedPcKey::tab;
    case SDLK_HOME:
      return NamedPcKey::home;
    case SDLK_UP:
      return NamedPcKey::up;
    case SDLK_PAGEUP:
      return NamedPcKey::page_up;
    case SDLK_LEFT:
      return NamedPcKey::left;
    case SDLK_RIGHT:
      return NamedPcKey::right;
    case SDLK_END:
      return NamedPcKey::end;
    case SDLK_DOWN:
      return NamedPcKey::down;
    case SDLK_PAGEDOWN:
      return NamedPcKey::page_down;
    case SDLK_INSERT:
      return NamedPcKey::insert;
    case SDLK_DELETE:
      return NamedPcKey::del;
    default:
      return std::nullopt;
  }
}

// A printable key's keycode is the character it types without Shift.
std::optional<CharacterKey> character_key_of(SDL_Keycode key) {
  if (key < ' ' || key > '~') return std::nullopt;
  return character_key_unshifted(static_cast<char>(key));
}

PcKeyCode code_of_key(const SDL_Keysym& keysym, PcModifiers held) {
  if (auto named = named_key_of(keysym)) return pc_key_code(*named, held);
  if (auto character_key = character_key_of(keysym.sym)) return pc_key_code(*character_key, held);
  return {};
}

// What the key itself gives, for the presses whose text does not count.
PcKeyCode key_code(const SDL_Keysym& keysym, PcModifiers held) {
  // Systems keep Ctrl+Alt for their own shortcuts, and some report AltGr as
  // it: the window gives no key for it.
  if (held.ctrl && held.alt) return {};
  const PcKeyCode code = code_of_key(keysym, held);
  // Without Ctrl or Alt a printable character comes only from the text event,
  // so that layouts, Caps Lock and dead keys come out as typed.
  const bool is_printable = code.character >= ' ' && code.character <= '~';
  if (is_printable && !held.ctrl && !held.alt) return {};
  return code;
}

bool is_modifier_or_lock(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_MODE:
    case SDL_SCANCODE_CAPSLOCK:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK:
    case SDL_SCANCODE_INSERT:
      return true;
    default:
      return false;
  }
}

// The one printable ASCII character a text event typed, if that is what it is.
std::optional<std::uint8_t> single_typed_character(const SDL_TextInputEvent& text) {
  const auto first = static_cast<unsigned char>(text.text[0]);
  if (first < 32 || first > 126 || text.text[1] != '\0') return std::nullopt;
  return first;
}

PcKeyEvent pc_key_event(const SDL_KeyboardEvent& key, std::optional<std::uint8_t> typed) {
  const PcModifiers held = held_modifiers(key.keysym.mod);
  PcKeyEvent event;
  event.press = key.type == SDL_KEYDOWN;
  event.shift = held.shift;
  event.ctrl = held.ctrl;
  event.alt = held.alt;
  const SDL_Scancode scancode = key.keysym.scancode;
  if (scancode == SDL_SCANCODE_PAUSE && !held.ctrl) return pause_combination(event);
  if ((scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK) && held.ctrl) {
    return break_combination(event);
  }
  event.is_modifier_or_lock = is_modifier_or_lock(scancode);
  event.is_num_lock = scancode == SDL_SCANCODE_NUMLOCKCLEAR;
  if (typed && !held.ctrl && !held.alt) {
    event.character = *typed;
    return event;
  }
  const PcKeyCode code = key_code(key.keysym, held);
  event.character = code.character;
  event.extended = code.extended;
  return event;
}

std::optional<WindowCommand> window_command(const SDL_KeyboardEvent& key,
                                            std::optional<bool> alt_at_server) {
  PcModifiers held = held_modifiers(key.keysym.mod);
  held.alt = held.alt && alt_at_server.value_or(true);
  const bool is_enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  if (key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
    if (key.type != SDL_KEYDOWN || key.repeat != 0) return WindowCommand::none;
    return held.ctrl ? WindowCommand::toggle_recording : WindowCommand::save_screenshot;
  }
  // A command's release is known by its press (the window's keys); any other
  // release goes where its press went.
  if (key.type == SDL_KEYUP) return std::nullopt;
  const bool once = key.repeat == 0;
  if (is_enter && held.alt && !held.ctrl) {
    return once ? WindowCommand::toggle_fullscreen : WindowCommand::none;
  }
  if (key.keysym.scancode == SDL_SCANCODE_P && held.alt && !held.ctrl) {
    return once ? WindowCommand::toggle_side_view : WindowCommand::none;
  }
  return std::nullopt;
}

}  // namespace

std::vector<MappedKeyEvent> map_key_events(std::span<const QueuedKeyEvent> events,
                                           WindowKeys& window_keys) {
  std::vector<MappedKeyEvent> mapped;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& event = events[i].event;
    const std::optional<bool> alt_at_server = events[i].alt_at_server;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      std::optional<std::uint8_t> typed;
      // The text a press typed comes right behind it; it belongs to this
      // press and is not a key of its own.
      if (event.type == SDL_KEYDOWN && i + 1 < events.size() &&
          events[i + 1].event.type == SDL_TEXTINPUT) {
        typed = single_typed_character(events[++i].event.text);
      }
      const auto scancode = static_cast<std::size_t>(event.key.keysym.scancode);
      if (event.type == SDL_KEYUP && scancode < window_keys.size() && window_keys.test(scancode)) {
        window_keys.reset(scancode);
        continue;
      }
      if (auto command = window_command(event.key, alt_at_server)) {
        if (event.type == SDL_KEYDOWN && scancode < window_keys.size()) window_keys.set(scancode);
        if (*command != WindowCommand::none) mapped.push_back({*command, {}});
        continue;
      }
      mapped.push_back({WindowCommand::none, pc_key_event(event.key, typed)});
    } else if (event.type == SDL_TEXTINPUT) {
      // Text with no press of its own (an input method's composition).
      if (auto typed = single_typed_character(event.text)) {
        PcKeyEvent key;
        key.character = *typed;
        mapped.push_back({WindowCommand::none, key});
      }
    }
  }
  return mapped;
}

}  // namespace vp
