#include "session/RecentAccounts.h"

#include "session/AccountFiles.h"

#include "config/Config.h"

#include <QDir>
#include <QFileInfo>

namespace balanzo {
namespace {

QString key(qsizetype position)
{
    return QStringLiteral("ExtraPane%1").arg(position);
}

// The same account written two ways ("a//b.lgr", "a/./b.lgr") is one entry;
// on Windows letter case does not make another file either.
bool samePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    return QDir::cleanPath(QDir::fromNativeSeparators(a))
               .compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), sensitivity)
           == 0;
}

} // namespace

QString RecentAccounts::DisplayName(const QString &path)
{
    return AccountName(path);
}

void RecentAccounts::Read(const TConfig &config)
{
    m_items.clear();
    for (qsizetype position = 0;; ++position) {
        const QString path = config.readString(ConfigScope::User, key(position), QString());
        if (path.isEmpty())
            break;
        m_items.append({path, DisplayName(path)});
    }
}

void RecentAccounts::Write(TConfig &config) const
{
    for (qsizetype position = 0; position < m_items.size(); ++position)
        config.WriteUserValue(key(position), ConfigValue::string(m_items[position].path));
    // Reading stops at the first empty value: one more entry stored from an
    // earlier, longer list would otherwise come back.
    const QString after = key(m_items.size());
    if (!config.readString(ConfigScope::User, after, QString()).isEmpty())
        config.WriteUserValue(after, ConfigValue::string(QString()));
}

bool RecentAccounts::AccountClosed(const QString &path)
{
    if (path.isEmpty())
        return false;
    for (const RecentAccount &item : std::as_const(m_items))
        if (samePath(item.path, path))
            return false;
    m_items.prepend({path, DisplayName(path)});
    return true;
}

} // namespace balanzo
