// The outcome of anything that can fail: its value, or the failure with its reason and, where
// they apply, the file and the line (1-based; 0 when the fault has no line) or the record at
// fault (a duct, by its number; 0 when none). FailureText words a failure from these parts, for
// the window and the tool alike.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace ventaro::platform {

struct Failure {
  std::string reason;
  std::string file;
  std::int64_t line = 0;
  std::int64_t record = 0;
  // The reason names the file itself ("cannot write Job.Pip: ..."), so it is shown as it stands.
  bool named = false;
  // The reason does not name the record at fault, which the window shows by other means (the
  // Duct Parameters on it); a reporter with nothing but the words names it in front.
  bool recordUnnamed = false;

  bool operator==(const Failure&) const = default;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT(google-explicit-constructor)
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Failure& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}  // NOLINT

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Failure& error() const { return failure_; }

 private:
  Failure failure_;
  bool ok_ = true;
};

inline Failure Fail(std::string reason, std::string file = {}, std::int64_t line = 0) {
  return Failure{std::move(reason), std::move(file), line};
}

// A failure whose reason names its file itself, as a writer's or a printer's does: "cannot
// write Job.Pip: Permission denied".
inline Failure FailNaming(std::string reason, std::string file) {
  Failure failure{std::move(reason), std::move(file)};
  failure.named = true;
  return failure;
}

// A failure as the user reads it, in a message box or on the tool's error stream alike: the
// file and, where one is at fault, its line in front of the reason, ended as a sentence, e.g.
// "Job.vpj, line 17: \"abc\" is not a number (Flow of record 1)." A reason that names its file
// itself (Failure::named) is shown as it stands, as is a failure of no file.
std::string FailureText(const Failure& failure);

// A failure under a heading that names the file already ("The project could not be saved as
// Job.vpj."): the heading, then the reason on a line of its own as it stands.
std::string FailureText(const std::string& heading, const Failure& failure);

}  // namespace ventaro::platform
