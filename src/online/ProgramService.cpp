/*
 * Serves exchange rates, currency codes and page addresses through one shared web-service client,
 * made by the first call that needs it. Each request goes through client(), which needs a non-zero
 * identifier beforehand; the busy indicator may be set before or after the client exists.
 */
#include "online/ProgramService.h"

#include "model/AnsiText.h"

#include <stdexcept>

namespace balanzo {

ProgramService::ProgramService(QString programName, ServiceSettings settings, Maker maker)
    : m_maker(std::move(maker))
    , m_configured(!settings.usableAddress().isEmpty())
{
    if (!m_maker)
        m_maker = [programName, settings](int programId) {
            // The empty version makes the client take RunningVersion().
            return std::make_unique<TZAVFeedback>(programId, QString(), programName, settings);
        };
}

ProgramService::~ProgramService() = default;

void ProgramService::setBusyIndicator(BusyIndicator *busy)
{
    m_busy = busy;
    if (m_client)
        m_client->setBusyIndicator(busy);
}

TZAVFeedback &ProgramService::client()
{
    // Tested on each call, even once the client exists. A client already made is not remade when
    // the identifier changes.
    if (m_programId == 0)
        throw std::runtime_error("No ha inicializado ProgramId");
    if (!m_client) {
        m_client = m_maker(m_programId);
        m_client->setBusyIndicator(m_busy);
    }
    return *m_client;
}

Currency ProgramService::rateOf(std::string_view currencyCode)
{
    return client().GetExchangeRate(ansiToQString(currencyCode));
}

QStringList ProgramService::currencyCodes()
{
    QStringList codes;
    client().GetCurrencyList(codes);
    return codes;
}

QString ProgramService::pageAddress(const QString &name)
{
    return client().GetPageAddress(name);
}

} // namespace balanzo
