// The calls that differ between POSIX and Windows, as atomic files use them:
// these run under wine as well.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/files/atomic_file.h"
#include "testing/file_contents.h"
#include "testing/scratch_folder.h"

namespace vp {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Windows' C library turns "\n" into "\r\n" on a descriptor opened without
// O_BINARY, and its rename refuses a target that exists.
TEST(FileSystem, AnExistingFileIsReplacedByTheBytesAsGiven) {
  ScratchFolder folder;
  const std::string target = folder.file("shot.txt");
  write_file_atomically(target, "first\n");
  const std::string bytes("line\nwindows line\r\nend of file \x1a and a zero \0 byte\n", 49);
  write_file_atomically(target, bytes);
  EXPECT_EQ(testing::read_file(target), bytes);
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("shot.txt"));
}

TEST(FileSystem, AFolderOrAMissingFolderIsRefusedBeforeAnythingIsWritten) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.file("taken"));
  EXPECT_THAT(why_target_is_unwritable(folder.file("taken")), HasSubstr("it is a folder"));
  EXPECT_THAT(why_target_is_unwritable(folder.file("missing/shot.png")),
              HasSubstr("there is no folder"));
  EXPECT_EQ(why_target_is_unwritable(folder.file("new.png")), "");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("taken"));
}

// Dropped unfinished, the temporary file goes (Windows removes no file that
// is still open: it is closed first).
TEST(FileSystem, AFailedWriteLeavesNoTemporaryFile) {
  ScratchFolder folder;
  {
    AtomicFile file(folder.file("dropped.png"));
    std::fputs("partial", file.stream());
  }
  EXPECT_TRUE(folder.entries().empty());
}

}  // namespace
}  // namespace vp
