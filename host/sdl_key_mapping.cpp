#include "host/sdl_key_mapping.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vp {

namespace {

struct HeldModifiers {
  bool shift, ctrl, alt;
};

HeldModifiers held_modifiers(std::uint16_t mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

// The extended code of a key in its four forms: alone (or with Shift where
// Shift changes nothing), with Shift, with Ctrl, with Alt. 0: the standard
// set has no code for that combination.
struct ExtendedCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

std::uint8_t pick(ExtendedCodes codes, HeldModifiers held) {
  if (held.alt) return held.ctrl ? 0 : codes.alt;
  if (held.ctrl) return codes.ctrl;
  return held.shift ? codes.shift : codes.plain;
}

std::optional<ExtendedCodes> function_key_codes(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const auto n = static_cast<std::uint8_t>(key - SDLK_F1);
    return ExtendedCodes{static_cast<std::uint8_t>(59 + n), static_cast<std::uint8_t>(84 + n),
                         static_cast<std::uint8_t>(94 + n), static_cast<std::uint8_t>(104 + n)};
  }
  if (key == SDLK_F11) return ExtendedCodes{133, 135, 137, 139};
  if (key == SDLK_F12) return ExtendedCodes{134, 136, 138, 140};
  return std::nullopt;
}

// The keypad's digits and point stand for the cursor keys whenever they type
// no digit (Num Lock off, or Shift held).
SDL_Keycode cursor_key_of_keypad(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return SDLK_HOME;
    case SDL_SCANCODE_KP_8:
      return SDLK_UP;
    case SDL_SCANCODE_KP_9:
      return SDLK_PAGEUP;
    case SDL_SCANCODE_KP_4:
      return SDLK_LEFT;
    case SDL_SCANCODE_KP_6:
      return SDLK_RIGHT;
    case SDL_SCANCODE_KP_1:
      return SDLK_END;
    case SDL_SCANCODE_KP_2:
      return SDLK_DOWN;
    case SDL_SCANCODE_KP_3:
      return SDLK_PAGEDOWN;
    case SDL_SCANCODE_KP_0:
      return SDLK_INSERT;
    case SDL_SCANCODE_KP_PERIOD:
      return SDLK_DELETE;
    default:
      return SDLK_UNKNOWN;
  }
}

std::optional<ExtendedCodes> cursor_key_codes(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME:
      return ExtendedCodes{71, 71, 119, 0};
    case SDLK_UP:
      return ExtendedCodes{72, 72, 0, 0};
    case SDLK_PAGEUP:
      return ExtendedCodes{73, 73, 132, 0};
    case SDLK_LEFT:
      return ExtendedCodes{75, 75, 115, 0};
    case SDLK_RIGHT:
      return ExtendedCodes{77, 77, 116, 0};
    case SDLK_END:
      return ExtendedCodes{79, 79, 117, 0};
    case SDLK_DOWN:
      return ExtendedCodes{80, 80, 0, 0};
    case SDLK_PAGEDOWN:
      return ExtendedCodes{81, 81, 118, 0};
    case SDLK_INSERT:
      return ExtendedCodes{82, 82, 0, 0};
    case SDLK_DELETE:
      return ExtendedCodes{83, 83, 0, 0};
    default:
      return std::nullopt;
  }
}

// Alt with a letter gives the letter key's position code on the PC keyboard.
constexpr std::array<std::uint8_t, 26> alt_letter_codes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
};

std::uint8_t alt_character_key_code(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return alt_letter_codes[static_cast<std::size_t>(key - SDLK_a)];
  if (key >= SDLK_1 && key <= SDLK_9) return static_cast<std::uint8_t>(120 + (key - SDLK_1));
  switch (key) {
    case SDLK_0:
      return 129;
    case SDLK_MINUS:
      return 130;
    case SDLK_EQUALS:
      return 131;
    default:
      return 0;
  }
}

std::uint8_t extended_code(const SDL_Keysym& keysym, HeldModifiers held) {
  SDL_Keycode key = keysym.sym;
  if (const SDL_Keycode cursor = cursor_key_of_keypad(keysym.scancode); cursor != SDLK_UNKNOWN) {
    key = cursor;
  }
  if (auto codes = function_key_codes(key)) return pick(*codes, held);
  if (auto codes = cursor_key_codes(key)) return pick(*codes, held);
  if (key == SDLK_TAB && held.shift && !held.ctrl && !held.alt) return 15;
  if (key == SDLK_2 && held.ctrl && !held.alt) return 3;  // the PC's Ctrl-@: the NUL key
  if (held.alt && !held.ctrl) return alt_character_key_code(key);
  return 0;
}

// Characters of keys that type no text, and of Ctrl combinations, whose text
// the window does not report.
std::uint8_t control_character(SDL_Keycode key, HeldModifiers held) {
  if (held.alt) return 0;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return held.ctrl ? 10 : 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return held.ctrl ? 127 : 8;
    case SDLK_TAB:
      return held.shift || held.ctrl ? 0 : 9;
    default:
      break;
  }
  if (!held.ctrl) return 0;
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint8_t>(1 + (key - SDLK_a));
  switch (key) {
    case SDLK_LEFTBRACKET:
      return 27;
    case SDLK_BACKSLASH:
      return 28;
    case SDLK_RIGHTBRACKET:
      return 29;
    case SDLK_6:
      return 30;
    case SDLK_MINUS:
      return 31;
    case SDLK_SPACE:
      return 32;
    default:
      return 0;
  }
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
  const HeldModifiers held = held_modifiers(key.keysym.mod);
  PcKeyEvent event;
  event.press = key.type == SDL_KEYDOWN;
  event.shift = held.shift;
  event.ctrl = held.ctrl;
  event.alt = held.alt;
  const SDL_Scancode scancode = key.keysym.scancode;
  if (scancode == SDL_SCANCODE_PAUSE && !held.ctrl) {
    // The PC has no Pause key of its own: it reports Ctrl+Num Lock.
    event.ctrl = true;
    event.is_num_lock = true;
    event.is_modifier_or_lock = true;
    return event;
  }
  if ((scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK) && held.ctrl) {
    event.is_break = true;
    return event;
  }
  event.is_modifier_or_lock = is_modifier_or_lock(scancode);
  event.is_num_lock = scancode == SDL_SCANCODE_NUMLOCKCLEAR;
  if (typed && !held.ctrl && !held.alt) {
    event.character = *typed;
    return event;
  }
  event.character = control_character(key.keysym.sym, held);
  if (event.character == 0) event.extended = extended_code(key.keysym, held);
  return event;
}

std::optional<WindowCommand> window_command(const SDL_KeyboardEvent& key) {
  const HeldModifiers held = held_modifiers(key.keysym.mod);
  const bool is_enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  if (key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
    return key.type == SDL_KEYDOWN && key.repeat == 0 ? WindowCommand::save_screenshot
                                                      : WindowCommand::none;
  }
  if (is_enter && held.alt && !held.ctrl) {
    return key.type == SDL_KEYDOWN && key.repeat == 0 ? WindowCommand::toggle_fullscreen
                                                      : WindowCommand::none;
  }
  return std::nullopt;
}

}  // namespace

std::vector<MappedKeyEvent> map_key_events(std::span<const SDL_Event> events) {
  std::vector<MappedKeyEvent> mapped;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& event = events[i];
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      std::optional<std::uint8_t> typed;
      // The text a press typed comes right behind it; it belongs to this
      // press and is not a key of its own.
      if (event.type == SDL_KEYDOWN && i + 1 < events.size() &&
          events[i + 1].type == SDL_TEXTINPUT) {
        typed = single_typed_character(events[++i].text);
      }
      if (auto command = window_command(event.key)) {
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
