#pragma once

#include "model/Formats.h"

#include <string_view>

namespace balanzo {

// Exchange rates of currency codes (three letters), as fixed-point currency
// values; 0 when the rate cannot be had.
class RateProvider
{
public:
    virtual ~RateProvider() = default;
    virtual Currency rateOf(std::string_view currencyCode) = 0;
};

// Until the web service is reached, no rate is known.
class NoRates final : public RateProvider
{
public:
    Currency rateOf(std::string_view) override { return 0; }
};

} // namespace balanzo
