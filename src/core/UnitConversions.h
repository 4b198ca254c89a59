#pragma once
// Conversions between the metric and imperial systems with their roundings, the text forms
// of values in each system, and the parsers and validity tests for typed-in text.

#include <string>

namespace vardell {

using TConvertUnitsFunction = double (*)(double AValue);
using TUnitsToStrFunction = std::string (*)(double AValue);
using TStrToUnitsFunction = double (*)(const std::string& AValue);
using TValidUnitsStr = bool (*)(const std::string& AValue);

// The separator between whole inches and their fraction in InchesToStr: a hyphen when set,
// else a blank. Set by TZRValue::AsString and TLength::ToString; keeps the last choice.
bool HyphenateInches();
void SetHyphenateInches(bool AValue);

// Rounding to the nearest whole number, halves to the even neighbour, in extended precision.
long double RoundHalfEven(long double AValue);
// The smallest whole number not below AValue, where a value within a relative 1e-15 of a whole
// number counts as that whole number: products and quotients of doubles carry a binary excess of
// a few units in the last place (0.9 x 2.0 is 1.8000000000000000444), and rounding that excess up
// would put a value lying on the grid one step above it.
long double CeilingOfNearWhole(long double AValue);

double InchesToMm(double AValue);
double MmToInches(double AValue);
double MmToNearestSixteenth(double AValue);
double SqFtToSqM(double AValue);
double SqMToSqFt(double AValue);
double LbToKg(double AValue);
double KgToLb(double AValue);

std::string InchesToStr(bool AFraction, double AValue);
std::string InchesToFractionStr(double AValue);
std::string MmToStr(double AValue);
std::string SqFtToStr(double AValue);
std::string SqMToStr(double AValue);
std::string LbToStr(double AValue);
std::string KgToStr(double AValue);

// "36", "36.5", "36 1/2", "36-1/2", "1/2", with an optional inch sign; EkwException
// "%s is not valid in inches" for text it cannot read.
double StrToInches(const std::string& AValue);
double StrToMm(const std::string& AValue);
double StrToSqFt(const std::string& AValue);
double StrToSqM(const std::string& AValue);
double StrToLb(const std::string& AValue);
double StrToKg(const std::string& AValue);

bool IsValidInchesStr(const std::string& AValue);
bool IsValidMmStr(const std::string& AValue);
bool IsValidSqFtStr(const std::string& AValue);
bool IsValidSqMStr(const std::string& AValue);
bool IsValidLbStr(const std::string& AValue);
bool IsValidKgStr(const std::string& AValue);

void SplitInchesText(const std::string& AText, std::string& AWhole, std::string& ANumerator,
                     std::string& ADenominator);
void SplitFraction(const std::string& AText, std::string& ANumerator, std::string& ADenominator);
// Halves both numbers while both are even and neither is 0: 12/16 gives 3/4, 32/16 gives 2/1.
void ReduceFraction(long long& ANumerator, long long& ADenominator);

// The smallest whole number not below AValue (by CeilingOfNearWhole); RoundUpToEvenInch adds 1 to an odd
// positive one. EConvertError naming AValue when the result is no int (not-a-number and the infinities too).
int RoundUpToInch(double AValue);
int RoundUpToEvenInch(double AValue);
// Halves away from zero.
double RoundToDecimals(int ADigits, double AValue);
// The smallest multiple of 10^-ADigits not below AValue, by CeilingOfNearWhole of the scaled value.
double RoundUpToDecimals(int ADigits, double AValue);

} // namespace vardell
