#pragma once
// Numbers read from and written as text, always in the "C" notation ('.' as the decimal
// point) whatever the process locale, and the two tests of numeric text.
#include <string>

// Leading decimal integer after optional blanks and sign; 0 when there is none. Values
// beyond the 32-bit range saturate.
int parseLeadingInt(const std::wstring& text);
// Leading decimal number (sign, digits, '.', exponent) after optional blanks; 0.0 when none.
double parseLeadingReal(const std::wstring& text);
// Reads "x,y,z" as the pattern "%lf,%lf,%lf" does: blanks may precede each number, the
// commas must follow the numbers directly. Returns how many numbers were read (0 to 3).
int scanPointText(const std::wstring& text, double xyz[3]);

// "%i" and "%.<decimals>lf". The text is as long as the number needs (the largest double
// prints more than 300 digits).
std::wstring formatInt(int value);
std::wstring formatFixed(double value, int decimals);

// The number test of the description language (one leading '-', at most one '.', digits).
bool isNumberText(const std::wstring& text);
// The number test of the property grid (digits, '-' only first, at most one '.'; "" passes).
bool isNumericText(const std::wstring& text);

// The number rounded to the given count of decimals (negative counts round to integers).
double roundToDecimals(double value, int decimals);
int clampInt(int value, int low, int high);
double degToRad(double degrees);
double radToDeg(double radians);

// A double truncated toward zero into the 32-bit range: saturated beyond it, 0 for NaN.
int truncateToInt(double value);
