// The whole program's arithmetic and drawing, pinned: after a number of frames
// of a key script, the hash of the picture and the bits of the state must be
// exactly these, on every build and platform. A change to the arithmetic or
// the drawing changes them, and must do so knowingly.
//
// Self-contained (the program's libraries and a host that shows nothing), so
// that cross and software-arithmetic builds can run it too. An emulated run
// may leave out the 20,000-frame cases with --gtest_filter=-*_after_20000.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "program/session.h"
#include "testing/fake_host.h"

namespace vp {
namespace {

// FNV-1a, 64 bits: for each byte, xor it in, then multiply by the prime.
class Fnv1a64 {
 public:
  void add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
      value_ ^= byte;
      value_ *= prime;
    }
  }
  std::uint64_t value() const { return value_; }

 private:
  static constexpr std::uint64_t offset_basis = 0xCBF29CE484222325;
  static constexpr std::uint64_t prime = 0x100000001B3;
  std::uint64_t value_ = offset_basis;
};

std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string bits(double value) {
  return hex(std::bit_cast<std::uint64_t>(value));
}

// The picture (its palette included) and the state, as one line of text, so
// that a mismatch shows every part.
std::string fingerprint(const Display& display, const Pendulum& pendulum) {
  Fnv1a64 picture;
  picture.add(display.frame_buffer.pixels());
  for (const PaletteEntry& entry : display.frame_buffer.palette()) {
    picture.add(std::array{entry.register_value, entry.rgb.red, entry.rgb.green, entry.rgb.blue});
  }
  return "picture " + hex(picture.value()) + " theta " + bits(pendulum.state(1)) + " omega " +
         bits(pendulum.state(2)) + " tau " + bits(pendulum.state(3)) + " A " + bits(pendulum.A) +
         " time_step " + bits(pendulum.time_step);
}

// The key typed before a frame's poll, by frame number (from 1); 0 for none.
using KeySchedule = char (*)(std::int64_t frame);

char no_keys(std::int64_t) {
  return 0;
}
char thirty_presses_of_a(std::int64_t frame) {
  return frame <= 30 ? 'a' : 0;
}
// A and the time step up and down, and two clears, over the first 48 frames.
char a_h_k_and_c_mixed(std::int64_t frame) {
  constexpr char keys[] = "aahakaachaakaahkaaaahkkaaaacahhakkaaahaakaaaakha";
  return frame <= 48 ? keys[frame - 1] : 0;
}

// The program started on a host that shows nothing, with any key at the
// title and the panel, then frame after frame with the schedule's keys.
std::string fingerprint_after(std::int64_t frames, KeySchedule schedule) {
  Requests requests;
  testing_support::FakeHost host(requests);
  Keyboard& keyboard = host.display().keyboard;
  std::int64_t frame = 0;
  host.on_look = [&](KeyboardLook look) {
    const char key = look == KeyboardLook::frame_poll ? schedule(++frame) : 'x';
    if (key != 0) keyboard.deliver({.character = static_cast<std::uint8_t>(key)});
  };
  Session session(host);
  Program& program = session.start_up();
  for (std::int64_t shown = 0; shown < frames; ++shown) {
    if (!program.run_frame()) return "the run left the animation at frame " + std::to_string(frame);
  }
  return fingerprint(host.display(), program.pendulum());
}

struct Expected {
  const char* schedule_name;
  KeySchedule schedule;
  std::int64_t frames;
  const char* fingerprint;
};

class Determinism : public ::testing::TestWithParam<Expected> {};

TEST_P(Determinism, FingerprintAfterTheFrames) {
  const Expected& expected = GetParam();
  EXPECT_EQ(fingerprint_after(expected.frames, expected.schedule), expected.fingerprint)
      << expected.schedule_name << " after " << expected.frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(
    Pinned, Determinism,
    ::testing::Values(
        Expected{"no_keys", no_keys, 1,
                 "picture a87a2111b2e93685 theta 3fb998a8ceb92d1a omega bf63944289676e75 tau "
                 "3f889374bc6a7efa A 3fd0000000000000 time_step 3f689374bc6a7efa"},
        Expected{"no_keys", no_keys, 1000,
                 "picture ad695817d36173a5 theta 3fb9be101fea39d2 omega bf82c65c2249d23c tau "
                 "40049a0e033378e5 A 3fd0000000000000 time_step 3f689374bc6a7efa"},
        Expected{"no_keys", no_keys, 20000,
                 "picture 0280ab7fd83dd442 theta bfd3e9486e282c90 omega bfef88d13fd325a6 tau "
                 "3ff3d2c5f7854898 A 3fd0000000000000 time_step 3f689374bc6a7efa"},
        Expected{"thirty_presses_of_a", thirty_presses_of_a, 1,
                 "picture c94952253b1f1457 theta 3fb998a8ceb92d1a omega bf63944289676e75 tau "
                 "3f889374bc6a7efa A 3fd028f5c28f5c29 time_step 3f689374bc6a7efa"},
        Expected{"thirty_presses_of_a", thirty_presses_of_a, 1000,
                 "picture 3d6de3085bc8efc1 theta 3fd0691720421577 omega bf7677b85f85bc24 tau "
                 "40049a0e033378e5 A 3fd590ca0634dccc time_step 3f689374bc6a7efa"},
        Expected{"thirty_presses_of_a", thirty_presses_of_a, 20000,
                 "picture 04c6e70822e63653 theta bfc84d9c77131cba omega bff5b5baed540de4 tau "
                 "3ff3d2c5f7854898 A 3fd590ca0634dccc time_step 3f689374bc6a7efa"},
        Expected{"a_h_k_and_c_mixed", a_h_k_and_c_mixed, 1,
                 "picture c94952253b1f1457 theta 3fb998a8ceb92d1a omega bf63944289676e75 tau "
                 "3f889374bc6a7efa A 3fd028f5c28f5c29 time_step 3f689374bc6a7efa"},
        Expected{"a_h_k_and_c_mixed", a_h_k_and_c_mixed, 1000,
                 "picture e91a1ada4bec2a72 theta 3fb4771cce67ef60 omega bfba3e1db79af3b8 tau "
                 "3f5dbb5f94423800 A 3fd55a20bca3dd25 time_step 3f589374bc6a7efa"},
        Expected{"a_h_k_and_c_mixed", a_h_k_and_c_mixed, 20000,
                 "picture f655ab170ef20d4a theta 3fd260841c0c012c omega bff86cf9e7b6f6ac tau "
                 "3fecf17e49711789 A 3fd55a20bca3dd25 time_step 3f589374bc6a7efa"}),
    [](const ::testing::TestParamInfo<Expected>& param_info) {
      return std::string(param_info.param.schedule_name) + "_after_" +
             std::to_string(param_info.param.frames);
    });

}  // namespace
}  // namespace vp
