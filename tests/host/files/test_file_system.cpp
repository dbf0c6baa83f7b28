// The calls that differ between POSIX and Windows, as atomic files use them:
// these run under wine as well.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/files/atomic_file.h"
#include "testing/file_contents.h"
#include "testing/scratch_folder.h"

namespace vp {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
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

// Until it is complete, a file of the series has only its hidden temporary
// name; then it takes the first number no entry has.
TEST(FileSystem, ANumberedFileTakesTheFirstFreeNumberOnlyWhenComplete) {
  ScratchFolder folder;
  write_file_atomically(folder.file("vibrated-pendulum-002.gif"), "older");
  const FileTarget series = FileTarget::numbered("gif", folder.path().string());
  AtomicFile first(series);
  std::fputs("first", first.stream());
  EXPECT_THAT(folder.entries(),
              UnorderedElementsAre("vibrated-pendulum-002.gif", StartsWith(".vibrated-pendulum.")));
  first.commit();
  EXPECT_EQ(first.name(), folder.file("vibrated-pendulum-001.gif"));
  AtomicFile second(series);
  std::fputs("second", second.stream());
  second.commit();
  EXPECT_EQ(second.name(), folder.file("vibrated-pendulum-003.gif"));
  EXPECT_THAT(folder.entries(),
              UnorderedElementsAre("vibrated-pendulum-001.gif", "vibrated-pendulum-002.gif",
                                   "vibrated-pendulum-003.gif"));
  EXPECT_EQ(testing::read_file(folder.file("vibrated-pendulum-001.gif")), "first");
  EXPECT_EQ(testing::read_file(folder.file("vibrated-pendulum-002.gif")), "older");
  EXPECT_EQ(testing::read_file(folder.file("vibrated-pendulum-003.gif")), "second");
}

// Writers racing for the same numbers, as two windows in one folder do:
// each file gets a number of its own, and none is written over.
TEST(FileSystem, NumberedFilesFinishedAtOnceNeverShareANumber) {
  ScratchFolder folder;
  const FileTarget series = FileTarget::numbered("png", folder.path().string());
  constexpr int writers = 8, files_each = 25;
  std::vector<std::thread> threads;
  for (int writer = 0; writer < writers; ++writer) {
    threads.emplace_back([&series, writer] {
      for (int file = 0; file < files_each; ++file) {
        AtomicFile numbered(series);
        std::fprintf(numbered.stream(), "%d.%d", writer, file);
        numbered.commit();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> contents;
  for (int number = 1; number <= writers * files_each; ++number) {
    contents.insert(testing::read_file(series.numbered_name(number)));
  }
  EXPECT_EQ(folder.entries().size(), std::size_t{writers * files_each});
  EXPECT_EQ(contents.size(), std::size_t{writers * files_each});
  EXPECT_EQ(contents.count(""), 0u);
}

}  // namespace
}  // namespace vp
