/*
 * Turns keys into the PC key events the keyboard side reads, and picks out the few a host keeps as
 * its own commands. Scripted keys take their code straight from the key and its modifiers, while
 * real keys first pass rules that weigh what was typed against what is held. A caller asks for a
 * host command first and builds the key event only when it gets nullopt. The set of command keys
 * now down is the one state that lasts between events, and the caller owns it.
 */
#include "host/keys/key_rules.h"

#include <algorithm>
#include <array>

namespace vp {

namespace {

// What every event carries before its code: press or release, and the
// modifiers held.
PcKeyEvent held_key_event(bool press, PcModifiers held) {
  PcKeyEvent event;
  event.press = press;
  event.shift = held.shift;
  event.ctrl = held.ctrl;
  event.alt = held.alt;
  return event;
}

// Insert switches the insert mode, as the lock keys switch theirs.
bool is_lock(NamedPcKey key) {
  return key == NamedPcKey::insert;
}

PcKeyEvent with_code(PcKeyEvent event, PcKeyCode code, bool is_lock_key) {
  event.character = code.character;
  event.extended = code.extended;
  event.is_modifier_or_lock = is_lock_key;
  return event;
}

// Special keys carry no character code, so only flags change here, except that pause and break
// hand the whole event to their own builders. Ctrl+Num Lock outside Windows arrives as num_lock
// with event.ctrl already set.
PcKeyEvent with_effect(PcKeyEvent event, SpecialKeyEffect effect) {
  switch (effect) {
    case SpecialKeyEffect::plain:
      break;
    case SpecialKeyEffect::modifier_or_lock:
      event.is_modifier_or_lock = true;
      break;
    case SpecialKeyEffect::num_lock:
      event.is_num_lock = true;
      event.is_modifier_or_lock = true;
      break;
    case SpecialKeyEffect::pause:
      return pause_combination(event);
    case SpecialKeyEffect::brk:
      return break_combination(event);
  }
  return event;
}

// A special key or an empty variant falls through to an empty code.
PcKeyCode code_as_the_pc_gives(const RealKey& key, PcModifiers held) {
  if (const auto* named = std::get_if<NamedPcKey>(&key)) return pc_key_code(*named, held);
  if (const auto* character = std::get_if<CharacterKey>(&key)) {
    return pc_key_code(*character, held);
  }
  return {};
}

bool is_left_to_the_system(PcModifiers held) {
  return held.ctrl && held.alt;
}

bool is_printable(PcKeyCode code) {
  return code.character >= ' ' && code.character <= '~';
}

PcKeyCode real_key_code(const RealKeyEvent& event) {
  // This test must precede the one for typed text: AltGr reported as Ctrl+Alt may come with a
  // typed character, which would otherwise be dropped into the Ctrl and Alt branch and given a
  // code.
  if (is_left_to_the_system(event.held)) return {};
  const bool is_combination = event.held.ctrl || event.held.alt;
  if (!is_combination && event.typed) return {static_cast<std::uint8_t>(*event.typed), 0};
  const PcKeyCode code = code_as_the_pc_gives(event.key, event.held);
  // A printable character comes from what was typed alone, so that a key
  // that typed nothing (a dead key, a release) gives no character either.
  if (!is_combination && is_printable(code)) return {};
  return code;
}

std::optional<CommandKey> command_key_of(const RealKey& key) {
  if (const auto* special = std::get_if<SpecialKey>(&key);
      special && *special == SpecialKey::print_screen) {
    return CommandKey::print_screen;
  }
  if (const auto* named = std::get_if<NamedPcKey>(&key)) {
    if (*named == NamedPcKey::f12) return CommandKey::f12;
    if (*named == NamedPcKey::enter) return CommandKey::enter;
  }
  // Matching the unshifted character lets Alt+Shift+P count as Alt+P.
  if (const auto* character = std::get_if<CharacterKey>(&key);
      character && character->plain == 'p') {
    return CommandKey::p;
  }
  return std::nullopt;
}

bool any_held(PcModifiers) {
  return true;
}
bool ctrl_held(PcModifiers held) {
  return held.ctrl;
}
bool alt_without_ctrl(PcModifiers held) {
  return held.alt && !held.ctrl;
}

struct CommandKeyRule {
  CommandKey key;
  bool (*wants)(PcModifiers held);
  HostCommand command;
};

// The first rule that fits and whose command the host offers decides.
constexpr std::array command_key_rules{
    CommandKeyRule{CommandKey::print_screen, ctrl_held, HostCommand::toggle_recording},
    CommandKeyRule{CommandKey::print_screen, any_held, HostCommand::save_screenshot},
    CommandKeyRule{CommandKey::f12, ctrl_held, HostCommand::toggle_recording},
    CommandKeyRule{CommandKey::f12, any_held, HostCommand::save_screenshot},
    CommandKeyRule{CommandKey::enter, alt_without_ctrl, HostCommand::toggle_fullscreen},
    CommandKeyRule{CommandKey::p, alt_without_ctrl, HostCommand::toggle_side_view},
};

// Rules whose command is not offered are passed over, not treated as a stop. With only
// save_screenshot and toggle_fullscreen offered, Ctrl+F12 skips toggle_recording and lands on the
// any_held rule, giving save_screenshot. An empty offer matches nothing.
std::optional<HostCommand> command_of(CommandKey key, PcModifiers held,
                                      std::span<const HostCommand> offered) {
  const auto rule =
      std::find_if(command_key_rules.begin(), command_key_rules.end(), [&](const auto& candidate) {
        return candidate.key == key && candidate.wants(held) &&
               std::find(offered.begin(), offered.end(), candidate.command) != offered.end();
      });
  if (rule == command_key_rules.end()) return std::nullopt;
  return rule->command;
}

}  // namespace

PcKeyEvent pc_key_press(NamedPcKey key, PcModifiers held) {
  return with_code(held_key_event(true, held), pc_key_code(key, held), is_lock(key));
}

PcKeyEvent pc_key_press(const CharacterKey& key, PcModifiers held) {
  return with_code(held_key_event(true, held), pc_key_code(key, held), false);
}

PcKeyEvent real_key_event(const RealKeyEvent& event) {
  const PcKeyEvent pc = held_key_event(event.press, event.held);
  // Special keys leave before the Ctrl+Alt rule, so Ctrl+Alt+Pause is still a break.
  if (const auto* special = std::get_if<SpecialKey>(&event.key)) {
    return with_effect(pc, effect_of(*special, event.held.ctrl));
  }
  const auto* named = std::get_if<NamedPcKey>(&event.key);
  return with_code(pc, real_key_code(event), named && is_lock(*named));
}

std::optional<HostCommand> host_command(const RealKeyEvent& event,
                                        std::span<const HostCommand> offered,
                                        CommandKeysDown& down) {
  const auto key = command_key_of(event.key);
  if (!key) return std::nullopt;
  if (!event.press) {
    // Run before the Print Screen test, so that the key's mark is cleared in either case.
    const bool went_down_as_command = down.release(*key);
    if (went_down_as_command || *key == CommandKey::print_screen) return HostCommand::none;
    return std::nullopt;
  }
  const auto command = command_of(*key, event.held, offered);
  if (!command) return std::nullopt;
  // Marked only once a command matched: a plain Enter stays unmarked, and its release goes on to
  // the keyboard side.
  down.press(*key);
  return event.repeat ? HostCommand::none : *command;
}

}  // namespace vp
