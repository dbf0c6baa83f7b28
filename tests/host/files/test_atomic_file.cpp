/*
 * Checks what write_file_atomically leaves in a folder: the new contents under the target's name,
 * or, where a fifo or a symbolic link stands there, a FileWriteError and the old entries. Each
 * test looks at the folder's entries at the end, since a forgotten temporary file would show up
 * there.
 */
#include "host/files/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "testing/file_contents.h"
#include "testing/scratch_folder.h"

namespace vp {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

TEST(AtomicFile, NamesUpToTheLongestAFolderTakesAreWritten) {
  ScratchFolder folder;
  // Common Linux file systems take names of up to 255 bytes, so a temporary name made by
  // lengthening the longest target here would not fit.
  for (const std::size_t length : {1u, 241u, 255u}) {
    const std::string target = folder.file(std::string(length, 'n'));
    write_file_atomically(target, "contents");
    EXPECT_EQ(testing::read_file(target), "contents") << length;
  }
  EXPECT_EQ(folder.entries().size(), 3u) << "a temporary file was left behind";
}

// The script was read while these were still plain files, or not there.
TEST(AtomicFile, AFifoOrASymbolicLinkInPlaceOfTheTargetIsLeftAsItWas) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  std::ofstream(folder.file("real.txt")) << "kept";
  std::filesystem::create_symlink(folder.file("real.txt"), folder.file("link.txt"));
  // A rename would put a plain file in place of the fifo or the link itself, so the types of both
  // entries are checked afterwards as well as the text behind the link.
  for (const char* name : {"fifo", "link.txt"}) {
    try {
      write_file_atomically(folder.file(name), "new");
      ADD_FAILURE() << name << " was written";
    } catch (const FileWriteError& error) {
      EXPECT_THAT(error.message, HasSubstr("cannot write " + folder.file(name) + ": it is a"));
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.txt")));
  EXPECT_EQ(testing::read_file(folder.file("real.txt")), "kept");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("fifo", "real.txt", "link.txt"));
}

TEST(AtomicFile, ARegularFileIsReplacedWhole) {
  ScratchFolder folder;
  // The old text is longer than the new one, so writing over its start would leave a tail.
  std::ofstream(folder.file("old.txt")) << "an older and longer text";
  write_file_atomically(folder.file("old.txt"), "new");
  EXPECT_EQ(testing::read_file(folder.file("old.txt")), "new");
  EXPECT_EQ(folder.entries().size(), 1u);
}

}  // namespace
}  // namespace vp
