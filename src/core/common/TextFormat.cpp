/*
 * Formats numbers for displays and stored texts and reads them back. A non-empty picture goes to
 * Money. An empty picture gives the general form, written by a locale without group separators,
 * and ParseNumber reads it back with a C-locale fallback.
 */
#include "core/common/TextFormat.h"

#include <QLocale>
#include <charconv>
#include <cmath>

#include "core/common/Money.h"

namespace corvena {

namespace {

QLocale PlainLocale() {
    QLocale locale = QLocale::system();
    // Omitting group separators makes GeneralNumber write 1234.5 rather than 1,234.5, which keeps
    // stored texts free of grouping.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

QString PadText(const QString& text, int width) {
    // Cutting at the width keeps fixed-width columns aligned, even for an overlong text.
    if (text.size() > width) {
        return text.left(width);
    }
    return text.leftJustified(width, QLatin1Char(' '));
}

QString FormatAmount(int width, double value) {
    const QString text = FormatNumber(QStringLiteral("#,##0.00"), value).trimmed();
    return text.rightJustified(width, QLatin1Char(' '));
}

QString FormatAmount(int width, Money value) {
    const QString text = value.Format(QStringLiteral("#,##0.00")).trimmed();
    return text.rightJustified(width, QLatin1Char(' '));
}

QString FormatNumber(const QString& picture, double value) {
    if (picture.trimmed().isEmpty()) {
        return GeneralNumber(value);
    }
    return Money::FormatValue(picture, value);
}

QString FormatNumber(const QString& picture, Money value) {
    if (picture.trimmed().isEmpty()) {
        return GeneralNumber(value.ToDouble());
    }
    return value.Format(picture);
}

QString GeneralNumber(double value) {
    // Zero, including -0, returns "0" directly.
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    const QLocale locale = PlainLocale();
    const double magnitude = std::fabs(value);
    // Very large or very small magnitudes take exponent form with their shortest round-trip
    // digits, instead of being cut to fifteen.
    if (magnitude >= 1e15 || magnitude < 1e-5) {
        return locale.toString(value, 'E', QLocale::FloatingPointShortest);
    }
    // Fifteen significant digits, as a double holds them, without trailing zeros.
    QString text = locale.toString(value, 'g', 15);
    return text;
}

double SettledNumber(double value) {
    const double magnitude = std::fabs(value);
    if (value == 0.0 || magnitude >= 1e15 || magnitude < 1e-5 || !std::isfinite(value)) {
        return value;  // GeneralNumber shows these in their shortest exact form
    }
    char text[32];
    // Rounding to 15 significant digits and reading back turns the sum 0.1 + 0.2, held as
    // 0.30000000000000004, into the double nearest 0.3.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double settled = value;
    std::from_chars(text, written.ptr, settled);
    return settled;
}

double ParseNumber(const QString& text, bool* ok) {
    const QString trimmed = text.trimmed();
    bool good = false;
    double value = PlainLocale().toDouble(trimmed, &good);
    if (!good) {
        // The C locale reads texts with '.' on systems whose decimal separator is ','.
        value = QLocale::c().toDouble(trimmed, &good);
    }
    // "nan", "inf" and their kin are words, not numbers: they would pass every
    // comparison or poison every sum.
    good = good && std::isfinite(value);
    if (ok != nullptr) {
        *ok = good;
    }
    // Any failure returns 0, so a caller who cares must pass ok.
    return good ? value : 0.0;
}

}  // namespace corvena
