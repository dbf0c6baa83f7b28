/*
 * Checks which paths why_windows_refuses turns down and that its message names the broken rule.
 * The table calls it directly and so runs on every platform; the last test goes through
 * why_target_is_unwritable, where the platform decides whether the rule counts.
 */
#include "host/files/windows_file_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/files/atomic_file.h"

namespace vp {
namespace {

using ::testing::HasSubstr;

struct NameCase {
  const char* path;
  const char* rule;  // a part of the message naming the rule; "" when allowed
};

class WindowsFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(WindowsFileNames, AreRefusedWithTheRuleNamed) {
  const std::string problem = why_windows_refuses(GetParam().path);
  // Every text contains the empty string, so HasSubstr would let a refusal of an allowed name
  // pass: these cases need the comparison with "".
  if (*GetParam().rule == '\0') {
    EXPECT_EQ(problem, "") << GetParam().path;
  } else {
    EXPECT_THAT(problem, HasSubstr(GetParam().rule)) << GetParam().path;
  }
}

// A device name counts in any case, up to the first dot and without the spaces before it, so
// "Nul.tar.gz" and "aux .txt" are refused, while "CONSOLE.png" is a longer word and passes.
// Folders in the path are judged too, though ".." may end in a dot. A colon is allowed after a
// drive letter, names a hidden stream in the last part and is a forbidden character in a folder's
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsFileNames,
    ::testing::Values(
        NameCase{"trail.png", ""}, NameCase{"C:\\Users\\pupil\\shot.png", ""},
        NameCase{"C:shot.png", ""}, NameCase{"sub/dir\\shot.png", ""}, NameCase{"../shot.png", ""},
        NameCase{"Bild-\xC3\xA4\xC3\xB6\xC3\xBC.png", ""}, NameCase{"CONSOLE.png", ""},
        NameCase{"COM0.png", ""}, NameCase{"CON", "is a device"},
        NameCase{"con.png", "is a device"}, NameCase{"Nul.tar.gz", "is a device"},
        NameCase{"COM1.gif", "is a device"}, NameCase{"lpt9", "is a device"},
        NameCase{"aux .txt", "is a device"}, NameCase{"CONOUT$", "is a device"},
        NameCase{"prn/shot.png", "is a device"}, NameCase{"x?.png", "may not hold"},
        NameCase{"a<b.png", "may not hold"}, NameCase{"a|b.png", "may not hold"},
        NameCase{"\"q\".png", "may not hold"}, NameCase{"star*/shot.png", "may not hold"},
        NameCase{"shot.png:hidden", "hidden stream"}, NameCase{"folder:x/shot.png", "may not hold"},
        NameCase{"trail.png.", "drops a dot or a space"},
        NameCase{"trail.png ", "drops a dot or a space"},
        NameCase{"folder./shot.png", "drops a dot or a space"}));

// Only the Windows build applies the rule: elsewhere these are plain names.
TEST(WindowsFileNames, AreRefusedForFilesOnWindowsOnly) {
#ifdef _WIN32
  EXPECT_THAT(why_target_is_unwritable("CON.png"), HasSubstr("is a device"));
  EXPECT_THAT(why_target_is_unwritable("shot.png:hidden"), HasSubstr("hidden stream"));
#else
  EXPECT_EQ(why_target_is_unwritable("CON.png"), "");
  EXPECT_EQ(why_target_is_unwritable("shot.png:hidden"), "");
#endif
}

}  // namespace
}  // namespace vp
