/*
 * Turns doubles into exact decimal digit strings, then rounds them into cents or into text by a
 * picture. Each double first goes through ShortestDecimal, which reads its shortest round-trip
 * text. Multiply and RoundTo then work digit by digit on that, and ToCents or FormatDecimal end
 * the chain. Every builder of a Decimal calls Normalise last, so the digits never carry leading
 * zeros.
 */
#include "core/common/Money.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace corvena {

namespace {

// A decimal number: digits x 10^exponent, the digits without leading zeros ("0" for
// zero).
struct Decimal {
    bool negative = false;
    QByteArray digits = QByteArrayLiteral("0");
    int exponent = 0;
};

// Strips leading zeros but keeps one digit, and clears the sign of zero so that a negative value
// rounded to 0 shows no minus. Trailing zeros stay, so one value can appear with different digits
// and exponents.
void Normalise(Decimal& d) {
    qsizetype lead = 0;
    while (lead + 1 < d.digits.size() && d.digits.at(lead) == '0') {
        ++lead;
    }
    d.digits.remove(0, lead);
    if (d.digits == "0") {
        d.negative = false;
    }
}

// The shortest decimal text that reads back as the same double.
Decimal ShortestDecimal(double value) {
    if (!std::isfinite(value)) {
        throw std::range_error("not a finite number");
    }
    char buffer[64];
    // Scientific form without a precision gives the shortest digits that read back as the same
    // double, so 1.005 becomes "1.005e+00".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) {
        throw std::range_error("number not representable");
    }
    // "-d.ddde+xx"
    Decimal d;
    d.digits.clear();
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        d.digits.append(*p);
        if (inFraction) {
            ++fractionDigits;
        }
    }
    int exponent = 0;
    if (p != end) {
        ++p;  // 'e'
        if (*p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
    }
    // Each fraction digit moves the point one place: "1.005e+00" gives digits 1005 and exponent 0
    // - 3 = -3.
    d.exponent = exponent - fractionDigits;
    Normalise(d);
    return d;
}

Decimal Multiply(const Decimal& a, const Decimal& b) {
    // Schoolbook multiplication: an m-digit by n-digit product fits in m+n digits, and slot i+j+1
    // collects its column sums before the carries.
    QList<int> product(a.digits.size() + b.digits.size(), 0);
    for (qsizetype i = a.digits.size() - 1; i >= 0; --i) {
        for (qsizetype j = b.digits.size() - 1; j >= 0; --j) {
            product[i + j + 1] += (a.digits.at(i) - '0') * (b.digits.at(j) - '0');
        }
    }
    // Carries run from the lowest place upward; slot 0 needs none out because the product fits its
    // m+n slots. For example, 5e-1 times 201e-2 gives 1005e-3.
    for (qsizetype k = product.size() - 1; k > 0; --k) {
        product[k - 1] += product.at(k) / 10;
        product[k] %= 10;
    }
    Decimal d;
    d.digits.clear();
    for (const int digit : std::as_const(product)) {
        d.digits.append(static_cast<char>('0' + digit));
    }
    d.negative = a.negative != b.negative;
    d.exponent = a.exponent + b.exponent;
    Normalise(d);
    return d;
}

// Rounded to `decimals` places, halves away from zero: the result has exponent
// -decimals.
Decimal RoundTo(const Decimal& d, int decimals) {
    Decimal r = d;
    // drop counts the digits below the kept places: digits 1005 with exponent -3, kept to 2
    // decimals, gives a drop of 1.
    const int drop = -decimals - d.exponent;
    if (drop <= 0) {
        // The value already fits, so it is padded with zeros to reach the exponent exactly: 15e-1
        // to 2 places becomes 150e-2.
        r.digits.append(QByteArray(-drop, '0'));
        r.exponent = -decimals;
        Normalise(r);
        return r;
    }
    // Digits beyond what is kept decide only through the first of them: a 5 or more
    // goes away from zero.
    bool up = false;
    // The first dropped place lies above the leading digit, so the value is below half a unit and
    // rounds to 0.
    if (drop > d.digits.size()) {
        r.digits = "0";
    } else {
        // For 1005 with a drop of 1, the dropped '5' rounds up: the kept 100 becomes 101, that is
        // 1.01.
        up = d.digits.at(d.digits.size() - drop) >= '5';
        r.digits = d.digits.left(d.digits.size() - drop);
        if (r.digits.isEmpty()) {
            r.digits = "0";
        }
    }
    if (up) {
        // The carry runs through trailing nines: 999 becomes 1000, with a new leading 1.
        qsizetype i = r.digits.size() - 1;
        while (i >= 0 && r.digits.at(i) == '9') {
            r.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            r.digits.prepend('1');
        } else {
            r.digits[i] = static_cast<char>(r.digits.at(i) + 1);
        }
    }
    r.exponent = -decimals;
    Normalise(r);
    return r;
}

qint64 ToCents(const Decimal& d) {
    const Decimal cents = RoundTo(d, 2);
    // Eighteen digits always fit in a qint64; a longer amount throws range_error.
    if (cents.digits.size() > 18) {
        throw std::range_error("amount out of range");
    }
    const qint64 magnitude = cents.digits.toLongLong();
    return cents.negative ? -magnitude : magnitude;
}

struct Picture {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// Only counts matter: '0's before and after the point fix the minimum digits, '#'s after it add
// optional decimals, and any ',' before it turns on groups of three.
Picture ParsePicture(const QString& picture) {
    Picture p;
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? picture : picture.left(point);
    const QString decimalPart = point < 0 ? QString() : picture.mid(point + 1);
    p.grouping = integerPart.contains(QLatin1Char(','));
    p.minIntegerDigits = static_cast<int>(integerPart.count(QLatin1Char('0')));
    p.minDecimals = static_cast<int>(decimalPart.count(QLatin1Char('0')));
    p.maxDecimals = p.minDecimals + static_cast<int>(decimalPart.count(QLatin1Char('#')));
    return p;
}

QString FormatDecimal(const QString& pictureText, const Decimal& value) {
    const Picture p = ParsePicture(pictureText);
    const Decimal rounded = RoundTo(value, p.maxDecimals);
    QByteArray digits = rounded.digits;
    // Pads so that one digit stands before the point: 5e-2 with 2 decimals becomes 005, which
    // splits into 0 and 05.
    if (digits.size() <= p.maxDecimals) {
        digits.prepend(QByteArray(p.maxDecimals - digits.size() + 1, '0'));
    }
    QByteArray integer = digits.left(digits.size() - p.maxDecimals);
    QByteArray fraction = digits.right(p.maxDecimals);
    // Optional decimals ('#') drop their trailing zeros.
    while (fraction.size() > p.minDecimals && fraction.endsWith('0')) {
        fraction.chop(1);
    }
    // "#.##" writes 0.5 as ".5"; at least the picture's '0's stand before the point.
    while (integer.size() > p.minIntegerDigits && integer.startsWith('0')) {
        integer.remove(0, 1);
    }
    while (integer.size() < p.minIntegerDigits) {
        integer.prepend('0');
    }
    const QLocale locale = QLocale::system();
    QString text;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        // A separator goes before each digit that starts a group of three counted from the right,
        // so 1234567 gives 1,234,567.
        if (p.grouping && i > 0 && (integer.size() - i) % 3 == 0) {
            text += locale.groupSeparator();
        }
        text += QLatin1Char(integer.at(i));
    }
    if (!fraction.isEmpty()) {
        text += locale.decimalPoint() + QString::fromLatin1(fraction);
    }
    // The sign is taken from the rounded value, so -0.001 at two decimals shows as 0.00 with no
    // minus.
    if (rounded.negative) {
        text.prepend(locale.negativeSign());
    }
    return text;
}

}  // namespace

// Going through the shortest text, 1.005 becomes 101 cents, not the 100 that its binary value
// would give.
Money Money::FromDouble(double value) {
    return Money(ToCents(ShortestDecimal(value)));
}

// The decimal product is exact and is rounded once: 0.5 x 2.01 = 1.005 gives 101 cents.
Money Money::LineAmount(double quantity, double price) {
    return Money(ToCents(Multiply(ShortestDecimal(quantity), ShortestDecimal(price))));
}

QString Money::Format(const QString& picture) const {
    Decimal d;
    d.negative = cents_ < 0;
    // Built from the unsigned magnitude, so that the smallest qint64 has one too.
    const quint64 magnitude =
        cents_ < 0 ? 0 - static_cast<quint64>(cents_) : static_cast<quint64>(cents_);
    // Cents are read as digits with exponent -2, so 12345 cents formats as 123.45.
    d.digits = QByteArray::number(magnitude);
    d.exponent = -2;
    Normalise(d);
    return FormatDecimal(picture, d);
}

QString Money::FormatValue(const QString& picture, double value) {
    // ShortestDecimal throws on infinities and NaN, so these get the locale's own text instead.
    if (!std::isfinite(value)) {
        return QLocale::system().toString(value);
    }
    return FormatDecimal(picture, ShortestDecimal(value));
}

}  // namespace corvena
