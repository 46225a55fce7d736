#pragma once

#include "model/Formats.h"

#include <QStringList>

#include <string_view>

namespace balanzo {

// Exchange rates of currency codes (three letters), as fixed-point currency
// values; 0 when the rate cannot be had.
class RateProvider
{
public:
    virtual ~RateProvider() = default;
    virtual Currency rateOf(std::string_view currencyCode) = 0;
    // The currency codes the service knows, in its order; empty when the
    // list cannot be had.
    virtual QStringList currencyCodes() = 0;
    // False while there is no service to ask at all: the windows say so
    // instead of leaving the user before lists that stay empty.
    virtual bool configured() const { return true; }
};

// Until the web service is reached, no rate and no currency is known.
class NoRates final : public RateProvider
{
public:
    Currency rateOf(std::string_view) override { return 0; }
    QStringList currencyCodes() override { return {}; }
    bool configured() const override { return false; }
};

} // namespace balanzo
