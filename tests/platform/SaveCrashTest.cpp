// A save killed at any moment: the target is then either the old file or the complete new one,
// byte for byte, and the next save leaves no temporary behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/SaveFixture.h"

using namespace ventaro;

namespace {

// About the size of a project of 32,767 ducts; the two differ in length and in every byte.
std::string Contents(char fill, std::size_t size) {
  std::string bytes(size, fill);
  for (std::size_t i = 0; i < size; i += 4096) bytes[i] = '\n';
  return bytes;
}

// Saves a and b by turns until killed, telling the parent through the pipe after each save.
[[noreturn]] void SaveForever(const std::filesystem::path& target, const std::string& a,
                              const std::string& b, int done, const platform::SaveSeams& seams) {
  for (unsigned i = 1;; ++i) {
    if (!platform::WriteFileSafely(target, i % 2 ? b : a, seams).ok()) ::_exit(1);
    const char tick = 1;
    if (::write(done, &tick, 1) != 1) ::_exit(2);
  }
}

// A kill, unlike a power cut, does not depend on what reached the disk, so the saves go to a
// memory-backed folder where one exists: there a sync costs nothing and 200 kills take a
// second rather than ten.
class SaveCrashTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK | X_OK) == 0) {
      here = shm / folder.path().filename();
      std::filesystem::create_directory(here, error);
      if (error) here = folder.path();
    }
  }
  void TearDown() override {
    std::error_code error;
    if (here != folder.path()) std::filesystem::remove_all(here, error);
    SaveTest::TearDown();
  }

  std::filesystem::path here = folder.path();
};

TEST_P(SaveCrashTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
  const std::string a = Contents('A', 3 << 20);
  const std::string b = Contents('B', (3 << 20) + 4321);
  const std::string small = Contents('C', 100);
  const auto target = here / "Office.vpj";

  // The kill lands anywhere in the child's first save or its second.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Save(target, a).ok());
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> delay(0, oneSave.count() + 100);
  std::uniform_int_distribution<int> savesFirst(0, 1);

  for (int kill = 0; kill < 200; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(target, a, b, pipeEnds[1], Seams());
    }
    ::close(pipeEnds[1]);
    for (int n = savesFirst(random); n > 0; --n) {
      char tick;
      ASSERT_EQ(::read(pipeEnds[0], &tick, 1), 1) << "the saving process stopped";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a save failed";

    const auto left = ReadBytes(target);
    ASSERT_TRUE(left == a || left == b || left == small)
        << "after kill " << kill << ": " << (left ? left->size() : 0) << " bytes";
    // A small save, to keep the test quick, is the next save that has to clean up.
    ASSERT_TRUE(Save(target, small).ok());
    ASSERT_EQ(NamesIn(here), std::vector<std::string>{"Office.vpj"}) << kill;
  }
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveCrashTest, ::testing::Bool(), TemporaryKind);

}  // namespace
