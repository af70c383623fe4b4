#include <gtest/gtest.h>

#include <string>

#include "platform/Result.h"

using namespace ventaro;

namespace {

using platform::Failure;

TEST(FailureText, PutsTheFileAndLineInFrontOfTheReason) {
  struct Case {
    Failure failure;
    const char* text;
  };
  const Case cases[] = {
      {{"\"abc\" is not a number (Flow of record 1)", "Job.vpj", 17},
       "Job.vpj, line 17: \"abc\" is not a number (Flow of record 1)."},
      {{"the file is not a regular file", "/tmp/x.cfg"},
       "/tmp/x.cfg: the file is not a regular file."},
      {{"the file is damaged: line 16 holds a value.", "X.vpj", 16},
       "X.vpj, line 16: the file is damaged: line 16 holds a value."},
      // The writer's reasons name their file already: they stand as they are.
      {platform::FailNaming("cannot write p.pdf: Permission denied", "p.pdf"),
       "cannot write p.pdf: Permission denied"},
      {platform::FailNaming("cannot write J.Pip: J.Pip is read-only.", "J.Pip"),
       "cannot write J.Pip: J.Pip is read-only."},
      // What the reason starts with says nothing: only the failure says it names its file.
      {{"cannot hold more than 32767 ducts", "cannot"},
       "cannot: cannot hold more than 32767 ducts."},
      // A reason may hold the file's name by chance, and a faulty line may quote it; the place
      // is still given.
      {{"the file is not a regular file", "file"}, "file: the file is not a regular file."},
      {{"the file cannot be read: No such file or directory", "read"},
       "read: the file cannot be read: No such file or directory."},
      {{"a number expected, found \"x\"", "x", 3}, "x, line 3: a number expected, found \"x\"."},
      {{"not enough memory", {}}, "not enough memory"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FailureText(c.failure), c.text);
}

TEST(FailureText, UnderAHeadingThatNamesTheFileGivesTheReasonOnALineOfItsOwn) {
  const std::string heading = "The project could not be saved as /tmp/J.vpj.";
  EXPECT_EQ(platform::FailureText(heading, platform::Fail("not enough memory", "/tmp/J.vpj")),
            heading + "\nnot enough memory");
  EXPECT_EQ(platform::FailureText(
                heading,
                platform::FailNaming("cannot write /tmp/J.vpj: Permission denied", "/tmp/J.vpj")),
            heading + "\ncannot write /tmp/J.vpj: Permission denied");
}

}  // namespace
