/*
 * Pads version texts to four parts and detects a version change, upgrade or downgrade alike, by
 * comparing the texts exactly.
 */
#include "session/VersionChange.h"

#include "config/Config.h"

#include <QStringList>

namespace balanzo {

QString FourPartVersion(const QString &version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    // Only pads: "1.2.3.4.5" keeps its five parts, and an empty text splits into one empty part,
    // giving ".0.0.0".
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.join(QLatin1Char('.'));
}

QString RunningVersion()
{
    return FourPartVersion(QStringLiteral(BALANZO_VERSION));
}

VersionChange CheckVersionChange(TConfig &config, const QString &running)
{
    const QString name = QStringLiteral("Version");
    VersionChange result;
    result.previous = config.readString(ConfigScope::User, name, QString());
    result.current = running;
    result.changed = result.previous != running;
    if (result.changed)
        config.WriteUserValue(name, ConfigValue::string(running));
    return result;
}

} // namespace balanzo
