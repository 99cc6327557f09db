// Helpers on zero-terminated UTF-16 character buffers that the caller provides: searching,
// comparing and copying, and numbers written and read in any base. Comparisons are by code unit,
// case-sensitive. The destination must be large enough; nothing here allocates.
// Not for platform::String (see text_field_helpers.h) and not a locale-aware formatter.
#pragma once

#include <cstdint>

// The index of the n-th occurrence (n from 0) of ch, counted from the start when forward is set,
// from the end otherwise; -1 when there are fewer, n is negative or the text is null or empty.
int FindCharN(const char16_t* text, char16_t ch, int n, bool forward);
// The index of the first character of text that occurs in set; -1 when none or either is empty.
int FindFirstOf(const char16_t* text, const char16_t* set);
// 1 when a character of text occurs in set; 0 otherwise, also when either is null or empty.
int ContainsAnyOf(const char16_t* text, const char16_t* set);

// 1 when both are non-null and equal; else 0.
int StrEqual(const char16_t* a, const char16_t* b);
// 1 when the first n characters are equal (1 for n below 1); a shorter text differs at its
// terminator. A null text counts as empty.
int StrEqualN(const char16_t* a, const char16_t* b, int n);
// 0 when equal; 1 when a's first differing character is the greater, -1 when b's is. Null is empty.
int StrCompare(const char16_t* a, const char16_t* b);

// n 0: copies the whole source with its terminator and returns its length; n above 0: copies
// exactly n characters (the source must hold them), a terminator when terminate is set, returns
// n; n below 0: copies nothing, a terminator at the start when terminate is set, returns 0.
int StrCopyN(char16_t* destination, const char16_t* source, int n, bool terminate);
// max 0: as StrCopyN with n 0; max above 0: up to max characters, stopping at the source's
// terminator, then a terminator when terminate is set; returns the count copied. max below 0:
// copies nothing (a terminator when asked) and returns 0.
int StrCopyMax(char16_t* destination, const char16_t* source, int max, bool terminate);
// The first min(n, length) characters and a terminator; returns that count (0 for n below 1).
int StrLeft(char16_t* destination, const char16_t* source, int n);
// The last min(n, length) characters and a terminator; returns that count (0 for n below 1).
int StrRight(char16_t* destination, const char16_t* source, int n);
// The text before the first ch; the whole text when ch does not occur.
void CopyBeforeChar(char16_t* destination, const char16_t* source, char16_t ch);
// The text after the first ch; empty when ch does not occur.
void CopyAfterChar(char16_t* destination, const char16_t* source, char16_t ch);
// Removes a last character equal to close, then a first character equal to open (independently).
void StripEnclosingChars(char16_t* text, char16_t open, char16_t close);

// 1 when ch is a digit of the base: "0" to base-1 up to base 10; above it "0"-"9" and the letters
// from "a" or "A" on for 10 to base-1 (running on past "z"/"Z" above base 36). 0 for a base below 2.
int IsDigitOfBase(char16_t ch, int16_t base);
// 1 when every character is a digit of the base, except a leading "-" (allowMinus) and one "."
// (allowPoint) that is neither first nor directly after the leading "-". An empty or null text is 1.
int IsNumberTextOfBase(const char16_t* text, int16_t base, bool allowMinus, bool allowPoint);
// Writes exactly width digits of value (its lowest ones, leading "0"s; width -1: as many as it
// needs), upper-case letters above 9, and a terminator; returns the width. A width above 29, a
// width below 1 other than -1, or a base below 2: empty destination and 0.
int NumberToText(char16_t* destination, uint32_t value, int16_t width, int16_t base);
// The value of the digits in the base (either letter case), in unsigned 32 bits; 0 for an empty or
// null text, any character that is not a digit of the base, or more than 10 characters.
uint32_t TextToNumber(const char16_t* text, int16_t base);
// 10 to the power n in unsigned 32 bits (wrapping from n 10 on); 1 for n below 1.
uint32_t PowerOfTen(int32_t n);
