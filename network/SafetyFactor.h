// The fan's safety factor: the percentage added to the index run's drop to give the fan
// pressure. It is a per-user setting kept in the per-user store beside the reminder's month,
// not in the configuration file, whose nine lines keep the format that other copies read; the
// command-line tool takes it as an option instead, so that a script gives the same answer on
// every account.
// Invariant: a factor handed out is within kMinSafety to kMaxSafety.
#pragma once

#include <string_view>

#include "platform/NumberText.h"
#include "platform/Result.h"
#include "platform/UserStore.h"

namespace ventaro::network {

inline constexpr double kDefaultSafety = 10;  // [%]
inline constexpr double kMinSafety = 0;       // [%]
inline constexpr double kMaxSafety = 100;     // [%]: twice the index drop, past any margin

inline constexpr const char* kSafetyValue = "SafetyFactor";
// The reason a factor out of range is refused.
inline constexpr const char* kSafetyRange = "The safety factor must be from 0 to 100 %.";

bool SafetyInRange(double safety);

// Reads a typed factor [%] ("10", "7.5"; "12,5" on a decimal-comma screen): a number in range,
// or the failure "\"abc\" is not a number." (or out of range of any number) or kSafetyRange.
platform::Result<double> ParseSafety(std::string_view text,
                                     platform::Where where = platform::Where::Screen);

// The stored factor [%]; kDefaultSafety when none is stored or what is stored is not a factor
// in range (a value edited by hand), so the analysis always has one.
double LoadSafetyFactor(platform::UserStore& store);
// Stores a factor in range as its shortest text with "."; a factor out of range
// is refused with kSafetyRange and stores nothing. The failure of the store is passed on.
platform::Result<void> SaveSafetyFactor(platform::UserStore& store, double safety);

}  // namespace ventaro::network
