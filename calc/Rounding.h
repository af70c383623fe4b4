// Decimal rounding of doubles, worked out on the numbers themselves: what a figure is once it is
// rounded as the program shows or keeps it, without writing it as text and reading it back.
// Both functions are exact: the decimal value is rounded from the double's exact binary value,
// and the result is the double nearest that decimal value (ties to even), as reading its digits
// would give.
#pragma once

namespace ventaro::calc {

// The double nearest v rounded to `digits` significant decimal digits (1 to 17), halves to
// even on v's exact value: for 15 digits, the number v's shortest text of at most 15 digits
// reads back as. Zero of either sign gives 0; a value whose rounding lies beyond the largest
// double gives an infinity of its sign; NaN and the infinities are returned as they are.
double RoundToDigits(double v, int digits);

// The number a single's shortest text of at most `digits` significant digits (1 to 9) reads
// back as: the fewest digits whose nearest decimal is still v as a single, or else v rounded to
// `digits` digits. Zero of either sign gives 0; NaN and the infinities are returned as they are.
double RoundSingleToDigits(float v, int digits);

// The number a pattern of `decimals` places ("0" for 0, "0.00" for 2; up to 3) shows for v:
// v's 15-digit decimal value rounded to that many places, halves away from zero, and 0 (never
// -0) when that is zero. From 1E+15 on, where the 15 digits end before the units, the 15-digit
// value itself, and for a value whose 15 digits would round past the largest double the largest
// 15-digit value below it, 1.79769313486231E+308. NaN and the infinities have no pattern and
// give 0.
double RoundToPattern(double v, int decimals);

}  // namespace ventaro::calc
