#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

namespace corvena {

// An amount of money in exact hundredths. Every sum, rounding and formatting of money
// goes through here: doubles only carry values to and from the database and displays,
// and are read by their shortest decimal text, so 1.005 is taken as 1.005 and not as
// the binary 1.00499999999999989...
class Money {
public:
    constexpr Money() = default;
    static constexpr Money FromCents(qint64 cents) { return Money(cents); }
    // To the cent, halves away from zero (1.005 -> 1.01, -0.125 -> -0.13).
    static Money FromDouble(double value);
    // Quantity times unit price to the cent, halves away from zero, on the exact decimal
    // product (0.5 x 2.01 -> 1.01).
    static Money LineAmount(double quantity, double price);

    constexpr qint64 Cents() const { return cents_; }
    // The nearest double, for displays and database columns.
    double ToDouble() const { return static_cast<double>(cents_) / 100.0; }
    // Formatted by a picture such as "#,##0.00" (see FormatValue).
    QString Format(const QString& picture) const;

    // A number formatted by a picture of '#', '0', ',' and '.' with the system's
    // separators: rounded half away from zero on its shortest decimal text to the
    // picture's decimals, optional ('#') decimals without trailing zeros. FormatNumber
    // gives the general form for an empty picture before it comes here.
    static QString FormatValue(const QString& picture, double value);

    constexpr Money operator+(Money other) const { return Money(cents_ + other.cents_); }
    constexpr Money operator-(Money other) const { return Money(cents_ - other.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money& operator+=(Money other) {
        cents_ += other.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        cents_ -= other.cents_;
        return *this;
    }
    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}

    qint64 cents_ = 0;
};

}  // namespace corvena
