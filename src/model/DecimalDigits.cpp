/*
 * Turns doubles into decimal digits and writes those as text. A value is split into up to 18
 * digits by decimalDigits, cut by roundDigits and then written by one of the appenders, so
 * rounding is done on decimal digits and not on the binary value. The appenders taking a double
 * deal with NaN and infinities first, because the digit functions accept finite values only. The
 * decimal separator is read from the shared format settings.
 */
#include "model/DecimalDigits.h"

#include "model/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace balanzo {
namespace {

void trimTrailingZeros(DecimalDigits &d)
{
    while (d.count > 0 && d.digits[size_t(d.count - 1)] == '0')
        --d.count;
    // Gives zero a single form, whatever it was rounded from.
    if (d.count == 0)
        d.pointPos = 0;
}

// Finite values only.
DecimalDigits decimalDigits(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    // to_chars, unlike printf, does not depend on the C locale Qt sets up.
    char text[40];
    // One digit before the point and 17 after it make the 18; text has room for them, the point
    // and the exponent.
    const auto end = std::to_chars(text,
                                   text + sizeof text,
                                   std::fabs(value),
                                   std::chars_format::scientific,
                                   DecimalDigits::kSignificant - 1)
                         .ptr;
    const char *p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits[size_t(d.count++)] = *p;
    }
    int exponent = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
    // read.
    if (p + 1 < end && p[1] == '+')
        ++p;
    std::from_chars(p + 1, end, exponent);
    // 1234.5 is written with exponent 3, so the point falls after 4 digits; 0.05 has exponent -2
    // and gives -1.
    d.pointPos = exponent + 1;
    trimTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits; the rest rounds the last kept one half away
// from zero. A negative `keep` leaves nothing that could round up.
void roundDigits(DecimalDigits &d, int keep)
{
    if (keep >= d.count)
        return;
    if (keep < 0) {
        d.count = 0;
        d.pointPos = 0;
        return;
    }
    // keep may be 0, when only the first digit decides: 0.5 to no decimals becomes "1" with
    // pointPos 1, and 0.4 becomes zero.
    const bool up = d.digits[size_t(keep)] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            --i;
        // Nothing but nines was kept, so the value grows by one place: 9.99 to one decimal turns
        // into "1" with pointPos 2, which is 10.
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.pointPos;
        } else {
            ++d.digits[size_t(i)];
            // The nines passed over have become zeros, and trailing zeros are not stored.
            d.count = i + 1;
        }
    }
    trimTrailingZeros(d);
}

// The integer part, "0" when there is none; grouped when thousands is set.
void appendIntegerPart(AnsiString &out, const DecimalDigits &d, char thousands)
{
    // At least one place, so values below 1 still get their "0".
    const int length = std::max(d.pointPos, 1);
    for (int i = 0; i < length; ++i) {
        out += d.pointPos > 0 ? d.at(i) : '0';
        // A separator follows a digit when a multiple of three digits is left: 1234567 gets one
        // after the 1 and one after the 4.
        const int left = length - 1 - i;
        if (thousands != 0 && left > 0 && left % 3 == 0)
            out += thousands;
    }
}

} // namespace

DecimalDigits roundedToDecimals(double value, int decimals)
{
    DecimalDigits d = decimalDigits(value);
    // Places before the point plus decimals is the number of digits to keep: 1234.567 to two
    // decimals keeps 4 + 2 and gives "123457". For 0.0004 it is -3 + 2, a negative count, and the
    // result is zero.
    roundDigits(d, d.pointPos + decimals);
    return d;
}

DecimalDigits roundedToSignificant(double value, int significant)
{
    DecimalDigits d = decimalDigits(value);
    roundDigits(d, significant);
    return d;
}

bool appendNonFinite(AnsiString &out, double value)
{
    if (std::isnan(value))
        out += "NAN";
    else if (std::isinf(value))
        out += value < 0 ? "-INF" : "INF";
    else
        return false;
    return true;
}

void appendUnsigned(AnsiString &out, std::uint64_t value, int minDigits, int base)
{
    // A 64-bit value has at most 20 decimal digits; they are stored last first and written
    // backwards.
    char text[24];
    int length = 0;
    do {
        text[length++] = "0123456789ABCDEF"[value % unsigned(base)];
        value /= unsigned(base);
    } while (value != 0);
    if (minDigits > length)
        out.append(size_t(minDigits - length), '0');
    while (length > 0)
        out += text[--length];
}

void appendUnsignedFixed(AnsiString &out, const DecimalDigits &d, int decimals, char thousands)
{
    appendIntegerPart(out, d, thousands);
    if (decimals > 0) {
        out += formatSettings().DecimalSeparator;
        // Positions outside the stored digits read as '0': 5 to two decimals gives "00", and 0.05,
        // starting at position -1, gives "05".
        for (int i = 0; i < decimals; ++i)
            out += d.at(d.pointPos + i);
    }
}

void appendFixed(AnsiString &out, double value, int decimals, char thousands)
{
    if (appendNonFinite(out, value))
        return;
    const DecimalDigits d = roundedToDecimals(value, decimals);
    if (d.showsMinus())
        out += '-';
    appendUnsignedFixed(out, d, decimals, thousands);
}

void appendScientific(AnsiString &out, double value, int significant)
{
    if (appendNonFinite(out, value))
        return;
    const DecimalDigits d = roundedToSignificant(value, significant);
    if (d.showsMinus())
        out += '-';
    out += d.at(0);
    if (significant > 1) {
        out += formatSettings().DecimalSeparator;
        for (int i = 1; i < significant; ++i)
            out += d.at(i);
    }
    // Zero has pointPos 0, which would otherwise show as an exponent of -1.
    const int exponent = d.isZero() ? 0 : d.pointPos - 1;
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    appendUnsigned(out, unsigned(std::abs(exponent)), 3);
}

void appendGeneral(AnsiString &out, double value, int significant)
{
    if (appendNonFinite(out, value))
        return;
    const DecimalDigits d = roundedToSignificant(value, significant);
    // Returns before the sign is written, so negative zero shows as a plain "0".
    if (d.isZero()) {
        out += '0';
        return;
    }
    if (d.negative)
        out += '-';
    const char separator = formatSettings().DecimalSeparator;
    const int exponent = d.pointPos - 1;
    // 0.00001 has exponent -5 and is still written in full; 0.000001 becomes "1E-6". At the other
    // end, a value with more integer digits than significant takes the exponent form.
    if (exponent >= significant || exponent < -5) {
        out += d.digits[0];
        if (d.count > 1) {
            out += separator;
            out.append(d.digits.data() + 1, size_t(d.count - 1));
        }
        out += 'E';
        if (exponent < 0)
            out += '-';
        appendUnsigned(out, unsigned(std::abs(exponent)));
        return;
    }
    appendIntegerPart(out, d, 0);
    // Written only when digits remain after the point, so whole numbers get no separator. A
    // negative pointPos starts the loop among the leading zeros: 0.05 gives "0,05".
    if (d.count > d.pointPos) {
        out += separator;
        for (int i = d.pointPos; i < d.count; ++i)
            out += d.at(i);
    }
}

} // namespace balanzo
