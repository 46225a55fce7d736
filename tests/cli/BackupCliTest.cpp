// balanzo-cli backup and restore on the settings' work folder: one line per
// file, the closing line, where a restore kept what it replaced, failures
// with the file and the reason, and restore refused while the program runs.
#include "app/SingleInstance.h"
#include "cli/CliFixture.h"
#include "config/Config.h"
#include "support/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The home folder must be declared before the two paths, since members are initialised in that
// order and both are built from it. Each test starts with three files in the work folder, one of
// them in a subfolder, and an empty folder for the copies.
class BackupCliTest : public CliFixture
{
protected:
    ScopedHome home;
    QString work = home.filePath(QStringLiteral("user/ZAV/Balanzo/Cuentas"));
    QString copies = home.filePath(QStringLiteral("Copias"));

    void SetUp() override
    {
        writeBytes(QDir(work).filePath(QStringLiteral("Cuenta.lgr")), "cuenta");
        writeBytes(QDir(work).filePath(QStringLiteral("Adjuntos/factura.pdf")), "pdf");
        writeBytes(QDir(work).filePath(QStringLiteral("Balanzo.xmf")), "comun");
        QDir().mkpath(copies);
    }

    std::string copiesPath() const { return QDir::toNativeSeparators(copies).toStdString(); }
};

} // namespace

TEST_F(BackupCliTest, BackupPrintsEachFileThenTheClosingLine)
{
    const CliRun result = run({QStringLiteral("backup"), copies});
    ASSERT_EQ(result.code, 0) << result.err;
    // The order is fixed: the account, its attachment, then the common file, with the closing line
    // after them. Names are relative to the work folder and use forward slashes.
    EXPECT_EQ(result.out,
              "Cuenta.lgr\nAdjuntos/factura.pdf\nBalanzo.xmf\nLa copia ha terminado.\n");
    EXPECT_TRUE(result.err.empty());
    EXPECT_EQ(fileBytes(QDir(copies).filePath(QStringLiteral("Adjuntos/factura.pdf"))), "pdf");
    // A finished backup leaves its folder in the settings, in native form and with a separator at
    // the end, although the argument had none.
    TConfig config;
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("BackupPath"), {}),
              QDir::toNativeSeparators(copies) + QDir::separator());
}

TEST_F(BackupCliTest, RestoreSaysWhereTheReplacedFilesWereKept)
{
    // Cuenta.lgr is in both folders and so gets replaced, while Grupos.txt is new to the work
    // folder. Different contents, "cuenta" and "copia", tell afterwards which version is where.
    writeBytes(QDir(copies).filePath(QStringLiteral("Cuenta.lgr")), "copia");
    writeBytes(QDir(copies).filePath(QStringLiteral("Grupos.txt")), "Casa");
    const CliRun result = run({QStringLiteral("restore"), copies});
    ASSERT_EQ(result.code, 0) << result.err;
    const QStringList lines = QString::fromStdString(result.out).split(QLatin1Char('\n'));
    // Two files, the closing line, the line with the folder, and the empty text that split() gives
    // after the last line end. Asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 5) << result.out;
    EXPECT_EQ(lines[0], QStringLiteral("Cuenta.lgr"));
    EXPECT_EQ(lines[1], QStringLiteral("Grupos.txt"));
    EXPECT_EQ(lines[2], QString::fromUtf8("La restauración ha terminado."));
    const QString prefix = QString::fromUtf8("Los archivos reemplazados se han guardado en ");
    ASSERT_TRUE(lines[3].startsWith(prefix)) << result.out;
    // What follows the prefix is the folder itself, printed with native separators, so it is
    // turned back before being compared with Qt paths.
    const QString kept = QDir::fromNativeSeparators(lines[3].mid(prefix.size()));
    EXPECT_TRUE(
        kept.startsWith(home.filePath(QStringLiteral("user/ZAV/Balanzo/Antes de restaurar/"))));
    // The replaced version must be in the kept folder and the copy in its place in the work
    // folder; checking just one would miss a file that was moved but not restored, or overwritten
    // without being kept.
    EXPECT_EQ(fileBytes(QDir(kept).filePath(QStringLiteral("Cuenta.lgr"))), "cuenta");
    EXPECT_EQ(fileBytes(QDir(work).filePath(QStringLiteral("Cuenta.lgr"))), "copia");
    EXPECT_EQ(lines[4], QString());
}

TEST_F(BackupCliTest, AFailurePrintsTheFileAndTheReason)
{
    // Balanzo.xmf comes last in a good backup, so blocking it shows what happens to the files that
    // go before it. Nothing is printed on the output and Cuenta.lgr is not in the folder: one file
    // that cannot be written leaves no partial copy.
    const QString readOnly = QDir(copies).filePath(QStringLiteral("Balanzo.xmf"));
    writeBytes(readOnly, "old");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const CliRun result = run({QStringLiteral("backup"), copies});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "balanzo-cli: No se ha podido copiar el archivo Balanzo.xmf: el archivo está en "
              "modo solo lectura\n");
    EXPECT_EQ(fileBytes(readOnly), "old");
    EXPECT_FALSE(QFileInfo::exists(QDir(copies).filePath(QStringLiteral("Cuenta.lgr"))));
}

// Refusals end with code 1 and their reason on the error output, with nothing on the normal one. A
// wrong number of arguments, too few or too many, ends with 2.
TEST_F(BackupCliTest, TheWorkFolderAndEmptyListsAreRefused)
{
    struct Case
    {
        QStringList arguments;
        const char *error;
    };
    QTemporaryDir empty;
    const Case cases[] = {
        {{QStringLiteral("backup"), work},
         "balanzo-cli: Ha seleccionado la carpeta de trabajo de Balanzo, la carpeta de copia de "
         "seguridad debe ser diferente de la de la carpeta.\n"},
        {{QStringLiteral("backup"), QDir(work).filePath(QStringLiteral("Adjuntos"))},
         "balanzo-cli: Ha seleccionado una carpeta dentro de la carpeta de trabajo de Balanzo, la "
         "carpeta de copia de seguridad debe ser diferente de la de la carpeta.\n"},
        {{QStringLiteral("restore"), work},
         "balanzo-cli: Ha seleccionado la carpeta de trabajo de Balanzo, la carpeta de "
         "restauración debe ser diferente de esta carpeta.\n"},
        {{QStringLiteral("restore"), empty.path()},
         "balanzo-cli: La lista de archivos está vacía\n"},
    };
    for (const Case &c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.code, 1) << c.error;
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.out, "");
    }
    // Checked after all the refused runs, one of which named the work folder itself as the source
    // of a restore.
    EXPECT_EQ(fileBytes(QDir(work).filePath(QStringLiteral("Cuenta.lgr"))), "cuenta");
    EXPECT_EQ(run({QStringLiteral("backup")}).code, 2);
    EXPECT_EQ(run({QStringLiteral("restore"), copies, copies}).code, 2);
}

TEST_F(BackupCliTest, RestoreIsRefusedWhileTheProgramRuns)
{
    writeBytes(QDir(copies).filePath(QStringLiteral("Cuenta.lgr")), "copia");
    {
        // Stands for the open program. The inner block matters: leaving it destroys the instance,
        // and only then can the restore below go ahead.
        SingleInstance program;
        // If another instance already held the first role, the refusal below would prove nothing
        // about this one, so the test stops here.
        ASSERT_EQ(program.start(QString()), SingleInstance::Role::First);
        const CliRun refused = run({QStringLiteral("restore"), copies});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find("Balanzo está abierto"), std::string::npos) << refused.err;
        EXPECT_EQ(fileBytes(QDir(work).filePath(QStringLiteral("Cuenta.lgr"))), "cuenta");
        // A backup only reads the work folder: it goes on.
        EXPECT_EQ(run({QStringLiteral("backup"), copies}).code, 0);
    }
    // The backup just above has overwritten this file with "cuenta". Without writing "copia"
    // again, the restore would bring back the same bytes and the last check would fail.
    writeBytes(QDir(copies).filePath(QStringLiteral("Cuenta.lgr")), "copia");
    const CliRun restored = run({QStringLiteral("restore"), copies});
    EXPECT_EQ(restored.code, 0) << restored.err;
    EXPECT_EQ(fileBytes(QDir(work).filePath(QStringLiteral("Cuenta.lgr"))), "copia");
}
