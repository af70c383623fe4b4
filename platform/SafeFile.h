// Writing a whole file so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target. Reading a whole file that cannot be endless: regular files
// only, and no more bytes than its format can hold.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace ventaro::platform {

// The steps of a save, in order. Link only happens with an unnamed temporary.
enum class SaveStep { Create, Write, Sync, Close, Link, Rename, SyncFolder };

// A save that fails at `step` with `error` (an errno value). At Write, `afterBytes` bytes
// reach the temporary file first; at Sync, Close and SyncFolder, the call itself is made and
// its outcome replaced, so that the path a real failure takes is the one tested.
struct SaveFault {
  SaveStep step = SaveStep::Write;
  int error = 0;
  std::size_t afterBytes = 0;
};

// The port through which a save flushes a descriptor to disk: the temporary file's
// (SaveStep::Sync) and then the folder's (SaveStep::SyncFolder), as fsync() does, returning 0
// or -1 with errno set. The writer's tests put in one that watches or fails the flushes.
class DiskSync {
 public:
  virtual ~DiskSync() = default;
  virtual int Sync(SaveStep step, int fd) = 0;
};

// What the writer's own tests put into a save, handed to it rather than kept in the process:
// a fault at one step, a file system without unnamed files, a watch on the flushes. A save
// given none (as every caller in the program is) meets only the real file system.
struct SaveSeams {
  std::optional<SaveFault> fault;
  // False: the save behaves as on a file system that cannot make unnamed files.
  bool unnamedTemporaries = true;
  // Null: fsync() itself. Not owned; it outlives the save.
  DiskSync* sync = nullptr;
};

// The reason of a failure names the file and what went wrong: "cannot write <file>: <why>".
// A file the user may not write is refused as "<name> is read-only." (for root: a file whose
// owner may not write it), a folder that cannot take the new file is named as the cause, and
// the limits of the account read "file too large" and "too many open files".
//
// A symlink is written through, to the file it names (which may not exist yet), and stays a
// symlink; in a sticky folder that everyone may write, only a link of the user's own or of the
// folder's owner is followed, as the kernel does. A target that exists and is not a regular
// file (a folder, a device, a FIFO) is refused. A replaced file keeps its mode and, where
// allowed, its owner and group; a new file gets the usual mode, 0666 less the umask.
//
// The temporary is an unnamed file that gets a name only just before the rename; where the
// file system cannot make unnamed files, it is a named one from the start. Its name is short
// (".vt" + 12 hex digits + ".tmp") so that it fits wherever the target's name fits. The
// writer holds a lock on its temporary for as long as it lives, so a save first removes
// every temporary of that pattern in the folder that belongs to the user and is no longer
// locked: what a killed save left behind.
Result<void> WriteFileSafely(const std::filesystem::path& target, std::string_view bytes,
                             const SaveSeams& seams = {});

// The same for a writer that must be given a file name (a printer's PDF output): fill writes
// the whole file at the temporary path it is handed and says whether it succeeded. A fill that
// fails, or leaves the file empty or cut at the largest file the account may write, leaves the
// target as it was and no temporary behind.
Result<void> WriteFileSafelyThrough(const std::filesystem::path& target,
                                    const std::function<bool(const std::filesystem::path&)>& fill,
                                    const SaveSeams& seams = {});

// Reads a whole regular file of at most maxBytes bytes. A FIFO, a device or a folder is refused
// without waiting on it, and a longer file without reading past maxBytes + 1, so no input can
// block the reader or exhaust its memory. The failure's file is the path; its reason says what
// is wrong with "the file" as its subject ("the file is not a regular file", "the file is
// larger than 65536 bytes", "the file cannot be read: Permission denied"), so that each caller
// puts the path where its own messages have it. A file whose size or modification time moved
// during the read, or that gave fewer or more bytes than its size, is refused as "the file
// changed while it was read" rather than handed over part old and part new.
// For the reader's own tests, `meanwhile` runs once just after the first read that returned
// bytes, as another program writing the file at that moment would; the program passes none.
Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                  const std::function<void()>& meanwhile = {});

}  // namespace ventaro::platform
