#include "analysis/AccountPool.h"

#include "ports/AccountView.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "ports/UserMessages.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace balanzo {
namespace {

constexpr qsizetype kMaxAccounts = std::numeric_limits<decltype(TApunte::AccountIndex)>::max() + 1;

void setAccountIndex(TDataObject &account, int index)
{
    for (TApunte &entry : account.Apuntes)
        entry.AccountIndex = std::uint8_t(index);
}

} // namespace

TDataObjectMultiCpt::TDataObjectMultiCpt(const TDataObject &open,
                                         const QString &openName,
                                         const QString &workFolder)
    : m_open(open)
    , m_workFolder(workFolder)
    , m_names{openName}
{
}

TDataObjectMultiCpt::~TDataObjectMultiCpt() = default;

bool TDataObjectMultiCpt::AddAccount(const QString &name,
                                     const PoolPorts &ports,
                                     const AnsiString &lastPassword)
{
    return AddAccountFile(
        QDir(m_workFolder).filePath(name + QStringLiteral(".lgr")), ports, lastPassword);
}

bool TDataObjectMultiCpt::AddAccountFile(const QString &path,
                                         const PoolPorts &ports,
                                         const AnsiString &lastPassword)
{
    const QString name = QFileInfo(path).completeBaseName();
    if (m_names.contains(name) || m_names.size() >= kMaxAccounts)
        return false;
    if (!QFileInfo(path).isFile())
        return false;
    if (RefuseReadOnlyFile(path, QString(), ports.messages))
        return false;

    BusyScope busy(ports.busy);
    auto account = std::make_unique<TDataObject>();
    NoProgress progress;
    NoRates rates;
    const LoadPorts load{ports.messages,
                         progress,
                         rates,
                         [&](const AccountInfos &infos) -> std::optional<AnsiString> {
                             // Accounts sharing the password of the last one
                             // opened do not ask again.
                             if (!lastPassword.empty()
                                 && PasswordMatches(lastPassword, infos.idc, infos.crypt))
                                 return lastPassword;
                             if (!ports.password)
                                 return std::nullopt;
                             return ports.password(infos);
                         }};
    const QString fileName = QFileInfo(path).fileName();
    LoadResult result;
    try {
        // The file is only read, never written back: an earlier version
        // needs no conversion.
        result = LoadAccount(path, *account, load, true);
    } catch (const std::exception &) {
        ports.messages.ShowError(QStringLiteral("No se ha podido abrir el archivo"), fileName);
        return false;
    }
    switch (result.outcome) {
    case LoadOutcome::Loaded:
        break;
    case LoadOutcome::VersionRefused:
        ports.messages.ShowMessageBox(
            QString::fromUtf8("Archivo no compatible con esta versión de Balanzo"),
            MessageKind::Warning,
            MessageButtons::Ok);
        return false;
    case LoadOutcome::PasswordRefused:
        return false;
    case LoadOutcome::UnreadablePart:
        // Half an account would give the reports wrong sums: none of it.
        ports.messages.ShowError(QStringLiteral("No se ha podido abrir el archivo"), fileName);
        return false;
    }
    // What a lossy read dropped is said as opening the account says it; the
    // file is never written, so no original is kept.
    TellReadProblems(ports.messages, result.problems, 12, QString());

    account->SortEntries();
    setAccountIndex(*account, int(m_names.size()));
    const bool otherCurrency
        = account->Cuenta.CURRENCYSTRING.str() != m_open.Cuenta.CURRENCYSTRING.str();
    m_names << name;
    m_others.push_back(std::move(account));
    sortOthers();
    if (otherCurrency && !m_currencyWarned) {
        m_currencyWarned = true;
        ports.messages.Warn(QString::fromUtf8("Las cuentas seleccionadas no usan la misma divisa"),
                            QString::fromUtf8("Sus importes se suman sin conversión."));
    }
    return true;
}

void TDataObjectMultiCpt::RemoveAccount(const QString &name)
{
    const qsizetype place = m_names.indexOf(name);
    if (place <= 0)
        return;
    m_names.removeAt(place);
    m_others.erase(m_others.begin() + (place - 1));
    for (qsizetype i = place - 1; i < qsizetype(m_others.size()); ++i)
        setAccountIndex(*m_others[size_t(i)], int(i + 1));
    sortOthers();
}

AnsiString TDataObjectMultiCpt::AccountNames() const
{
    return qstringToAnsi(m_names.join(QStringLiteral(", ")));
}

namespace {

bool earlier(const TApunte *a, const TApunte *b)
{
    return a->DATE < b->DATE;
}

} // namespace

void TDataObjectMultiCpt::sortOthers()
{
    m_othersByDate.clear();
    for (const auto &account : m_others) {
        for (const TApunte &entry : account->Apuntes)
            m_othersByDate.push_back(&entry);
    }
    // Gathered account by account in list order: a stable sort on the date
    // alone keeps both tie orders.
    std::stable_sort(m_othersByDate.begin(), m_othersByDate.end(), earlier);
}

std::vector<const TApunte *> TDataObjectMultiCpt::Entries() const
{
    std::vector<const TApunte *> open;
    open.reserve(size_t(m_open.Apuntes.count()));
    for (const TApunte &entry : m_open.Apuntes)
        open.push_back(&entry);
    // The open account's list is kept in date order; the sort is for a list
    // caught between an edit and its sort.
    if (!std::is_sorted(open.begin(), open.end(), earlier))
        std::stable_sort(open.begin(), open.end(), earlier);
    // The others were sorted when they came: one merge, the open account's
    // entries first among equal dates.
    std::vector<const TApunte *> entries(open.size() + m_othersByDate.size());
    std::merge(open.begin(),
               open.end(),
               m_othersByDate.begin(),
               m_othersByDate.end(),
               entries.begin(),
               earlier);
    return entries;
}

bool TDataObjectMultiCpt::hasMixedCurrencies() const
{
    return std::any_of(m_others.begin(), m_others.end(), [this](const auto &account) {
        return account->Cuenta.CURRENCYSTRING.str() != m_open.Cuenta.CURRENCYSTRING.str();
    });
}

} // namespace balanzo
