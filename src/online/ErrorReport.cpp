/*
 * Gathers a few facts about the computer and turns them, with an error, into the lines and final
 * text of a report. ReadSystemDescription does the reading, from /proc, /sys and Qt; the other
 * functions work only on what they are given, so a made-up description gives predictable lines.
 * ErrorReportLines puts the error before the computer's lines, and ReportText joins the result. A
 * value that cannot be read stays 0 or empty rather than stopping the report.
 */
#include "online/ErrorReport.h"

#include "model/AnsiText.h"
#include "model/Formats.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>

namespace balanzo {

namespace {

QString twoDecimals(double value)
{
    return ansiToQString(Format("%.2n", {value}));
}

// The number after "key" in a line "key ... : number" of a /proc file.
double procValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // These files are small; the bound keeps a strange one from mattering.
    const QString text = QString::fromLatin1(file.read(1024 * 1024));
    // MultilineOption lets ^ match at each line's start, so the key must open a line. The first
    // match wins, which for "cpu MHz" means the first processor listed. Only digits and dots are
    // captured, leaving out a unit such as "kB".
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key)
                                      + QStringLiteral("\\s*:\\s*([0-9.]+)"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

// Prefers the current speed, in MHz: 2400.000 gives 2.4. Where /proc/cpuinfo has no such line, the
// maximum of the first processor is used, in kHz: 3600000 gives 3.6. With neither, the result is
// 0.
double cpuGHz()
{
    const double mhz = procValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("cpu MHz"));
    if (mhz > 0)
        return mhz / 1000;
    QFile maximum(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (maximum.open(QIODevice::ReadOnly))
        return maximum.read(64).trimmed().toDouble() / 1e6; // kHz
    return 0;
}

} // namespace

SystemDescription ReadSystemDescription(QSize screen)
{
    SystemDescription system;
    system.cpuGHz = cpuGHz();
    system.systemName = QSysInfo::prettyProductName();
    // A kernel "6.8.0-45-generic" splits into 6, 8, 0, 45 and generic, and the first three become
    // major, minor and build. value() gives an empty text for a part that is absent, which toInt
    // turns into 0.
    const QStringList kernel
        = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[.-]")));
    system.systemMajor = kernel.value(0).toInt();
    system.systemMinor = kernel.value(1).toInt();
    system.systemBuild = kernel.value(2).toInt();
    // In kB.
    system.memoryMb = procValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal")) / 1024;
    system.freeMemoryMb
        = procValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemAvailable")) / 1024;
    const QStorageInfo disk(QDir::currentPath());
    // An invalid volume leaves both disk figures at 0. The divisor is 1024 cubed, and the free
    // figure is what this user may still use, not all free blocks.
    if (disk.isValid()) {
        system.diskGb = double(disk.bytesTotal()) / 1073741824.0;
        system.freeDiskGb = double(disk.bytesAvailable()) / 1073741824.0;
    }
    system.screen = screen;
    return system;
}

// ReadSystemDescription leaves servicePack, adoVersion and wordVersion empty, so for this computer
// the last two lines show their fallback texts.
QStringList ComputerDescriptionLines(const SystemDescription &system)
{
    return {
        QString(),
        QStringLiteral("Velocidad de la CPU: %1 GHz").arg(twoDecimals(system.cpuGHz)),
        QString::fromUtf8("Sistema operativo: %1 %2.%3 %4 (build %5)")
            .arg(system.systemName)
            .arg(system.systemMajor)
            .arg(system.systemMinor)
            .arg(system.servicePack)
            .arg(system.systemBuild),
        QString::fromUtf8("Versión de ADO: ")
            + (system.adoVersion.isEmpty() ? QStringLiteral("No detectado") : system.adoVersion),
        QString::fromUtf8("Versión de Word: ")
            + (system.wordVersion.isEmpty() ? QStringLiteral("No instalado") : system.wordVersion),
        QStringLiteral("Memoria: %1 Mb (libre: %2 Mb)")
            .arg(twoDecimals(system.memoryMb), twoDecimals(system.freeMemoryMb)),
        QStringLiteral("Disco duro: %1 Gb (%2 Gb libres)")
            .arg(twoDecimals(system.diskGb), twoDecimals(system.freeDiskGb)),
        QString::fromUtf8("Resolución pantalla: %1x%2")
            .arg(system.screen.width())
            .arg(system.screen.height()),
    };
}

QStringList ErrorReportLines(const QString &kind,
                             const QString &message,
                             const QStringList &additionalText,
                             const SystemDescription &system)
{
    QStringList lines{kind, message};
    // The separator is added only with extra lines; the description brings its own empty line, so
    // the error is set apart from it either way.
    if (!additionalText.isEmpty())
        lines << QString() << additionalText;
    return lines << ComputerDescriptionLines(system);
}

// The last line gets its line end too, and an empty list gives an empty text.
QString ReportText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace balanzo
