#pragma once

#include <QString>

#include "core/common/Money.h"

namespace corvena {

// The text cut to its first `width` characters when longer, else padded with spaces
// on the right to `width`.
QString PadText(const QString& text, int width);

// The number formatted with "#,##0.00" (system separators), trimmed, then padded with
// spaces on the left to `width`; a longer text is returned whole.
QString FormatAmount(int width, double value);
QString FormatAmount(int width, Money value);

// A number formatted by a picture of '#', '0', ',' and '.' such as "#,##0.00", with the
// system's separators, rounded half away from zero on its decimal value (Money); an
// empty picture gives the general form.
QString FormatNumber(const QString& picture, double value);
QString FormatNumber(const QString& picture, Money value);

// The shortest general form of a number (up to 15 significant digits, no grouping),
// as order grids keep their numbers.
QString GeneralNumber(double value);

// The number GeneralNumber shows, as a number: a quantity is kept at the fifteen digits
// it is shown with, so that 0.1 + 0.2 is 0.3 (needs no locale).
double SettledNumber(double value);

// Reads a number written by GeneralNumber (or typed by a user) with the system's
// decimal separator; also accepts '.' so that stored texts read back anywhere. Words
// that the number readers take for values ("nan", "inf", "infinity") are refused.
double ParseNumber(const QString& text, bool* ok = nullptr);

}  // namespace corvena
