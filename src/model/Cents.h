// Sums kept in whole cents (balances, reports, charts, the loan table) back
// as money, to be shown or formatted.
#pragma once

#include <cstdint>

namespace balanzo {

inline double CentsValue(std::int64_t cents)
{
    return double(cents) / 100.0;
}

} // namespace balanzo
