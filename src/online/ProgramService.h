// The program-wide web-service client of the web pages, the exchange rates
// and the currency list: made on first use with the program's identifier,
// its own version and its title, and kept until the program ends.
#pragma once

#include "online/ZAVFeedback.h"
#include "ports/RateProvider.h"
#include "ports/WebPages.h"

#include <functional>
#include <memory>

namespace balanzo {

class ProgramService final : public RateProvider, public WebPageDirectory
{
public:
    // How the client is made from the identifier; by default over the
    // network (the tests give their own HTTP client and time-outs).
    using Maker = std::function<std::unique_ptr<TZAVFeedback>(int programId)>;

    ProgramService(QString programName, ServiceSettings settings, Maker maker = {});
    ~ProgramService() override;

    // The main window sets it when it is made, before any use.
    void setProgramId(int programId) { m_programId = programId; }
    void setBusyIndicator(BusyIndicator *busy);

    // Raises "No ha inicializado ProgramId" while the identifier is 0.
    TZAVFeedback &client();

    // RateProvider
    Currency rateOf(std::string_view currencyCode) override;
    QStringList currencyCodes() override;
    bool configured() const override { return m_configured; }
    // WebPageDirectory
    QString pageAddress(const QString &name) override;

private:
    Maker m_maker;
    bool m_configured;
    int m_programId = 0;
    BusyIndicator *m_busy = nullptr;
    std::unique_ptr<TZAVFeedback> m_client;
};

} // namespace balanzo
