// The error report's lines, from a made-up computer.
#include "online/ErrorReport.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// The figures are chosen to exercise the number format: 15890.5 needs a thousands point and a
// padded decimal, 1862.646 rounds up to 1.862,65 and 1000.004 rounds down to 1.000,00.
SystemDescription madeUpComputer()
{
    SystemDescription system;
    system.cpuGHz = 2.4;
    system.systemName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    system.systemMajor = 6;
    system.systemMinor = 1;
    system.systemBuild = 76;
    system.memoryMb = 15890.5;
    system.freeMemoryMb = 8000;
    system.diskGb = 1862.646;
    system.freeDiskGb = 1000.004;
    system.screen = QSize(1920, 1080);
    return system;
}

} // namespace

TEST(ErrorReport, LinesGiveTheErrorThenTheComputer)
{
    const QStringList lines = ErrorReportLines(
        QStringLiteral("std::runtime_error"), QStringLiteral("Algo falló"), {}, madeUpComputer());
    // Without extra text a single empty line parts the error from the computer. The ADO and Word
    // lines appear though madeUpComputer sets nothing for them.
    EXPECT_EQ(
        lines,
        (QStringList{
            QStringLiteral("std::runtime_error"),
            QStringLiteral("Algo falló"),
            QString(),
            QStringLiteral("Velocidad de la CPU: 2,40 GHz"),
            QStringLiteral("Sistema operativo: Debian GNU/Linux 12 (bookworm) 6.1  (build 76)"),
            QString::fromUtf8("Versión de ADO: No detectado"),
            QString::fromUtf8("Versión de Word: No instalado"),
            QStringLiteral("Memoria: 15.890,50 Mb (libre: 8.000,00 Mb)"),
            QStringLiteral("Disco duro: 1.862,65 Gb (1.000,00 Gb libres)"),
            QString::fromUtf8("Resolución pantalla: 1920x1080"),
        }));
    // Nothing that names the machine or what runs on it.
    const QString text = lines.join(u'\n');
    EXPECT_FALSE(text.contains(QStringLiteral("Nombre del equipo")));
    EXPECT_FALSE(text.contains(QStringLiteral("procesos")));
    EXPECT_FALSE(text.contains(QStringLiteral("Impresoras")));
}

TEST(ErrorReport, ExtraTextComesAfterAnEmptyLine)
{
    const QStringList lines = ErrorReportLines(QStringLiteral("Tipo"),
                                               QStringLiteral("Mensaje"),
                                               {QStringLiteral("uno"), QStringLiteral("dos")},
                                               madeUpComputer());
    // Two lines of error, an empty one, two of extra text and another empty one fill indexes 0 to
    // 5, so the computer's description starts at index 6.
    EXPECT_EQ(lines.mid(0, 6),
              (QStringList{QStringLiteral("Tipo"),
                           QStringLiteral("Mensaje"),
                           QString(),
                           QStringLiteral("uno"),
                           QStringLiteral("dos"),
                           QString()}));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Velocidad de la CPU: ")));
    // Every line gets a CRLF, the last one too, and an empty line is kept as a bare CRLF.
    EXPECT_EQ(ReportText({QStringLiteral("a"), QString(), QStringLiteral("b")}),
              QStringLiteral("a\r\n\r\nb\r\n"));
}

// Runs on whatever machine builds the tests, so it checks relations rather than values: some
// memory, and no more of it free than there is. The screen size is passed in and must come back
// unchanged.
TEST(ErrorReport, ThisComputerIsDescribed)
{
    const SystemDescription system = ReadSystemDescription(QSize(1280, 800));
    EXPECT_FALSE(system.systemName.isEmpty());
    EXPECT_GT(system.memoryMb, 0);
    EXPECT_GE(system.memoryMb, system.freeMemoryMb);
    EXPECT_EQ(system.screen, QSize(1280, 800));
}
