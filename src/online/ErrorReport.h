// The error report sent to the maker: the error, then a description of the
// computer. It carries nothing that names the user or the machine (no
// computer name, no running programs, no printers) and the user sees it
// whole before it is sent.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace balanzo {

// What the report says of the computer; read by ReadSystemDescription, made
// up by the tests.
struct SystemDescription
{
    double cpuGHz = 0;
    QString systemName;
    int systemMajor = 0;
    int systemMinor = 0;
    QString servicePack;
    int systemBuild = 0;
    QString adoVersion;  // empty: "No detectado"
    QString wordVersion; // empty: "No instalado"
    double memoryMb = 0;
    double freeMemoryMb = 0;
    double diskGb = 0;
    double freeDiskGb = 0;
    QSize screen;
};

// This computer, its screen given by the windows. The processor's speed is
// what the system reports (no measuring at raised priorities).
SystemDescription ReadSystemDescription(QSize screen);

// The description's lines, from the empty line that opens it; the numbers
// with two decimals in the user's number format.
QStringList ComputerDescriptionLines(const SystemDescription &system);

// The error's kind name, its message, the extra lines after an empty line
// when there are any, then the computer's description.
QStringList ErrorReportLines(const QString &kind,
                             const QString &message,
                             const QStringList &additionalText,
                             const SystemDescription &system);

// The lines as sent: each followed by CR LF.
QString ReportText(const QStringList &lines);

} // namespace balanzo
