/*
 * Runs the account session and the program password check against real files in temporary folders,
 * with scripted dialogs and a recording view in place of a user. A session test writes an account
 * through the production writer, queues the answers the user will give, calls the session, and
 * then compares the recorded messages and view events, the document and the bytes on disk. The
 * program password tests have their own fixture, which points the configuration at a temporary
 * home. The fixed date and the format settings outlive a single test, so the session fixture puts
 * them back after each one.
 */
#include "config/Config.h"
#include "session/ProgramPassword.h"
#include "session/SessionFakes.h"
#include "storage/AccountFileWriter.h"
#include "storage/AccountLoad.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "storage/Scramble.h"
#include "support/SampleAccount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Lies far from the sample account's own modification date, 5 January 2013, so a file holding
// 2026-12-16 can only have been stamped by a save made during the test.
const TDateTime kToday = encodeDate(2026, 12, 16);

class AccountSessionTest : public ::testing::Test
{
protected:
    // Declared before the rig and therefore destroyed after it, so the session is gone before its
    // work folder is removed.
    QTemporaryDir folder;
    SessionRig rig;

    void SetUp() override
    {
        setFixedToday(kToday);
        // The open dialog compares the names of chosen files with the accounts in this folder, so
        // it must be the one writeAccount fills.
        rig.session.workFolder = folder.path();
    }
    void TearDown() override
    {
        setFixedToday(NoDate);
        // Opening an account changes these settings, for instance to USD in the first test. Left
        // alone, they would alter the captions and number texts that later tests expect.
        formatSettings() = TFormatSettings::spanish();
    }

    // Builds a name and creates nothing, which is why the same helper also serves for missing
    // files and for targets not yet written.
    QString path(const QString &name) const { return folder.filePath(name); }

    // Writes the sample account under that name, with that password.
    QString writeAccount(const QString &name,
                         const char *password = "",
                         const std::function<void(TDataObject &)> &change = {})
    {
        TDataObject document;
        fillSampleAccount(document);
        document.Cuenta.Password = password;
        // Runs after the sample values and the password are in place, so a test can override any
        // of them just before the file is written.
        if (change)
            change(document);
        // A separate recorder: whatever the writer might say here stays out of rig.messages, whose
        // exact size many tests check.
        ScriptedMessages messages;
        const QString file = path(name);
        // The function returns a value, so the fatal ASSERT form would not compile here; a failed
        // write is recorded and the test goes on.
        EXPECT_TRUE(SaveAccountFile(document, file, messages));
        return file;
    }
};

} // namespace

TEST_F(AccountSessionTest, OpensAnAccountAndShowsItsState)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"), "", [](TDataObject &d) {
        d.Cuenta.CURRENCYSTRING = "USD";
        d.Cuenta.RAPP = encodeDate(2013, 1, 2);
    });
    // The return value is the alert text, not success. Whether the account opened has to be read
    // from accountOpen or currentAccountPath.
    const AnsiString alerts = rig.session.OpenAccount(file);
    EXPECT_EQ(alerts, "") << "the overdraft alert is on but not exceeded";
    EXPECT_EQ(rig.session.currentAccountPath(), file);
    EXPECT_EQ(rig.view.events, QStringList{QStringLiteral("opened ") + file});
    EXPECT_EQ(rig.document.Apuntes.count(), 3);
    // Filling the document while loading must not count as a change by the user, or the next save
    // would stamp a new modification date.
    EXPECT_FALSE(rig.document.AccountModified);
    EXPECT_EQ(formatSettings().CurrencyString, "USD");
    // The second amount is the balance at the fixed peseta rate of 166,386: 1200 x 166,386 =
    // 199663,20. The first takes its symbol from the account's own currency.
    EXPECT_EQ(rig.view.captions.balance, QStringLiteral("Saldo: 1.200,00 USD / 199.663,20 Pts"));
    EXPECT_EQ(rig.view.reconciled, QStringLiteral("Conciliada el 02/01/2013"));
    EXPECT_EQ(rig.view.modified, QStringLiteral("Modificada el 05/01/2013"));
    EXPECT_FALSE(rig.opening.shown);
    EXPECT_EQ(rig.view.depth(), 0) << "busy cursor off again";
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST_F(AccountSessionTest, AlertTextOfTheOpenedAccount)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"), "", [](TDataObject &d) {
        // The sample balance is 1200,00, so a maximum of 1000,00 is exceeded by the 200,00 that
        // the alert must name.
        d.Cuenta.MONTANTMAX = "1000,00";
        d.Cuenta.ALERTEMONTANTMAX = true;
        d.Cuenta.ALERTEECHEANCES = true;
    });
    // Replacing the schedule step with a fixed word shows where its text goes: after the balance
    // alert, separated from it by four carriage returns.
    rig.session.generateSchedule = [](TDataObject &) {
        return AnsiString("generados");
    };
    // The alert is a single-byte Windows-1252 text, hence \xE1 for the accented a and \x80 for the
    // euro sign. Its lines end in a lone carriage return.
    EXPECT_EQ(
        rig.session.OpenAccount(file),
        "- El saldo m\xE1ximo fijado a 1000,00 \x80 ha sido superado por 200,00 \x80.\r  Puede "
        "ahorrar o invertir.\r\r\r\rgenerados");
}

TEST_F(AccountSessionTest, MissingFileLeavesTheOpenAccountAlone)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"));
    rig.session.OpenAccount(file);
    // The path is checked before the current account is given up, so a wrong name costs the user
    // nothing: the first account stays open with its three entries.
    rig.session.OpenAccount(path(QStringLiteral("Otra.lgr")));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, QStringLiteral("El archivo no existe"));
    EXPECT_EQ(rig.messages.shown[0].detail, path(QStringLiteral("Otra.lgr")));
    EXPECT_EQ(rig.session.currentAccountPath(), file);
    EXPECT_EQ(rig.document.Apuntes.count(), 3);
}

TEST_F(AccountSessionTest, RefusedVersionsLeaveNoAccount)
{
    struct Case
    {
        const char *version;
        // Version 3 has no answer queued. For version 1 the queued no declines the question, and
        // both rows must end in the same refusal.
        std::deque<bool> answers;
    };
    for (const Case &c : {Case{"3", {}}, Case{"1", {false}}}) {
        SCOPED_TRACE(c.version);
        const QString file = writeAccount(QStringLiteral("Vieja.lgr"));
        std::string bytes = readWholeFile(file);
        // The writer produces version 2, so another version has to be patched into the bytes. The
        // 20 is the length of the whole element: 9 for the opening tag, 1 for the digit and 10 for
        // the closing tag. If the writer's text changed, find would return npos and replace would
        // throw.
        bytes.replace(bytes.find("<Version>2</Version>"),
                      20,
                      std::string("<Version>") + c.version + "</Version>");
        writeFileSafely(file, bytes);
        rig.messages.shown.clear();
        rig.messages.answers = c.answers;
        EXPECT_EQ(rig.session.OpenAccount(file), "");
        EXPECT_FALSE(rig.session.accountOpen());
        ASSERT_FALSE(rig.messages.shown.empty());
        // Looks at the last message because a question may come before the refusal.
        EXPECT_EQ(rig.messages.shown.back().text,
                  QString::fromUtf8("Archivo no compatible con esta versión de Balanzo"));
        EXPECT_EQ(rig.messages.shown.back().title, QStringLiteral("Advertencia"));
        EXPECT_EQ(rig.view.events.back(), QStringLiteral("no account"));
        // A refused version is an expected outcome told in a plain message, so it must not reach
        // the error reporter as well.
        EXPECT_TRUE(rig.errors.reported.isEmpty());
    }
}

TEST_F(AccountSessionTest, PasswordGetsThreeAttempts)
{
    const QString file = writeAccount(QStringLiteral("Secreta.lgr"), "Clave");
    // One word is taken per dialog. The third is right, which shows that the last permitted
    // attempt still counts.
    rig.passwords.typed = {"uno", "dos", "Clave"};
    rig.session.OpenAccount(file);
    EXPECT_TRUE(rig.session.accountOpen());
    ASSERT_EQ(rig.passwords.shown.size(), 3u);
    EXPECT_EQ(rig.passwords.shown[0].heading, QString::fromUtf8("Esta cuenta está protegida"));
    EXPECT_EQ(rig.passwords.shown[0].attemptLine, QStringLiteral("Primer intento"));
    EXPECT_FALSE(rig.passwords.shown[0].showError);
    EXPECT_EQ(rig.passwords.shown[1].attemptLine,
              QString::fromUtf8("¡Contraseña incorrecta! (2º intento)"));
    EXPECT_EQ(rig.passwords.shown[2].attemptLine,
              QString::fromUtf8("¡Contraseña incorrecta! (3º intento)"));
    EXPECT_TRUE(rig.passwords.shown[2].showError);
    // The accepted password stays in the document.
    EXPECT_EQ(rig.document.Cuenta.Password.str(), "Clave");
    EXPECT_EQ(rig.opening.shows, 2) << "hidden for the password, shown again after it";

    rig.session.closeAccountAndClear();
    rig.passwords.shown.clear();
    // This account has a different password from the first, so a remembered one could not open it
    // silently. Four words are queued but three dialogs appear: the limit ends the loop, not a
    // lack of answers.
    rig.passwords.typed = {"a", "b", "c", "Clave"};
    rig.session.OpenAccount(writeAccount(QStringLiteral("Otra.lgr"), "Otra"));
    EXPECT_FALSE(rig.session.accountOpen()) << "three wrong passwords";
    EXPECT_EQ(rig.passwords.shown.size(), 3u);
    EXPECT_EQ(rig.document.Apuntes.count(), 0);
    EXPECT_TRUE(rig.messages.shown.empty()) << "no message beyond the dialog";
}

TEST_F(AccountSessionTest, AccountsSharingThePasswordAskOnce)
{
    const QString first = writeAccount(QStringLiteral("A.lgr"), "Comun");
    const QString second = writeAccount(QStringLiteral("B.lgr"), "Comun");
    const QString plain = writeAccount(QStringLiteral("C.lgr"));
    // The first word opens A. B must open without taking the second, which is still there for the
    // last opening of B, after the unprotected account.
    rig.passwords.typed = {"Comun", "Comun"};
    rig.session.OpenAccount(first);
    // Closing keeps the last password in the session; that is what lets B open without a dialog.
    rig.session.CloseAccount();
    rig.session.OpenAccount(second);
    EXPECT_EQ(rig.passwords.shown.size(), 1u);
    EXPECT_EQ(rig.document.Cuenta.Password.str(), "Comun");
    rig.session.CloseAccount();
    rig.session.OpenAccount(plain);
    // Opening an unprotected account replaces the remembered password, so a protected one opened
    // later has to ask again.
    EXPECT_EQ(rig.session.lastPassword(), "");
    rig.session.CloseAccount();
    rig.session.OpenAccount(second);
    EXPECT_EQ(rig.passwords.shown.size(), 2u) << "after an unprotected account it asks again";
}

TEST_F(AccountSessionTest, AFileThatIsNotAnAccountIsReportedAndCannotBeOverwritten)
{
    const QString file = path(QStringLiteral("Rota.lgr"));
    // The version is an accepted one, so the refusal of versions plays no part. The text simply
    // stops with its elements still open.
    writeFileSafely(file, std::string("<ZAV_LX_V5><INFOSDATA><Version>2</Version>"));
    rig.session.OpenAccount(file);
    EXPECT_EQ(rig.errors.reported.size(), 1);
    EXPECT_FALSE(rig.session.accountOpen());
    EXPECT_FALSE(rig.session.saveAccount());
    // Closing normally saves the account. After a failed open there is nothing to save, and
    // writing the empty document would destroy the user's file.
    rig.session.CloseAccount();
    EXPECT_EQ(readWholeFile(file), "<ZAV_LX_V5><INFOSDATA><Version>2</Version>");
}

TEST_F(AccountSessionTest, AFailureAfterReadingIsAFailedOpen)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"));
    const std::string before = readWholeFile(file);
    // The schedule step works on a document that is already read, so throwing here fails the
    // opening at a late point, with entries in memory that must be thrown away again.
    rig.session.generateSchedule = [](TDataObject &) -> AnsiString {
        throw std::runtime_error("fallo");
    };
    rig.session.OpenAccount(file);
    EXPECT_FALSE(rig.session.accountOpen());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, QStringLiteral("No se ha podido abrir el archivo"));
    EXPECT_EQ(rig.messages.shown[0].title, QStringLiteral("Error"));
    // The list holds no opened event: the view must not be told of an account that did not finish
    // opening.
    EXPECT_EQ(rig.view.events,
              (QStringList{QStringLiteral("selectors reset"), QStringLiteral("no account")}));
    EXPECT_EQ(rig.document.Apuntes.count(), 0);
    rig.session.CloseAccount();
    EXPECT_EQ(readWholeFile(file), before);
}

TEST_F(AccountSessionTest, SavingKeepsOrStampsTheModificationDate)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"));
    rig.session.OpenAccount(file);
    // Without a change the save writes back the date the file already had, 2013-01-05. Setting
    // AccountModified is what makes the next save write today instead.
    ASSERT_TRUE(rig.session.saveAccount());
    EXPECT_NE(readWholeFile(file).find("<PRECEDENT>2013-01-05</PRECEDENT>"), std::string::npos);
    rig.document.AccountModified = true;
    ASSERT_TRUE(rig.session.saveAccount());
    EXPECT_NE(readWholeFile(file).find("<PRECEDENT>2026-12-16</PRECEDENT>"), std::string::npos);
}

TEST_F(AccountSessionTest, CopyOnCloseWithItsFolderGoneJustSaves)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"));
    const QString backup = path(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(backup));
    // The first value turns the copy on close on, the second is its folder. The copy takes the
    // account's file name.
    rig.session.copySettings = {true, backup};
    rig.session.OpenAccount(file);
    rig.session.CloseAccount();
    EXPECT_EQ(readWholeFile(backup + QStringLiteral("/Cuenta.lgr")), readWholeFile(file));

    // With the folder gone, closing must still save the changed account. It neither recreates the
    // folder nor shows a message.
    QDir(backup).removeRecursively();
    rig.session.OpenAccount(file);
    rig.document.AccountModified = true;
    rig.session.CloseAccount();
    EXPECT_NE(readWholeFile(file).find("<PRECEDENT>2026-12-16</PRECEDENT>"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_EQ(rig.view.events.last(), QStringLiteral("closed ") + file);
}

TEST_F(AccountSessionTest, SaveAsCopiesTheFileButNeverOntoItself)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"));
    rig.session.OpenAccount(file);
    // Differs from the open file by case alone. Names are compared without regard to case, so this
    // counts as saving the file onto itself even where the file system would tell them apart.
    rig.files.saveAnswer = path(QStringLiteral("CUENTA.lgr"));
    EXPECT_FALSE(rig.session.saveAccountAs());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text,
              QString::fromUtf8("¡Imposible guardar como... un archivo sobre si mismo!"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CUENTA.lgr"))));

    rig.files.saveAnswer = path(QStringLiteral("Copia.lgr"));
    EXPECT_TRUE(rig.session.saveAccountAs());
    EXPECT_EQ(readWholeFile(path(QStringLiteral("Copia.lgr"))), readWholeFile(file));
    // Saving under another name makes a copy and does not move the session to it: further changes
    // still go to the original file.
    EXPECT_EQ(rig.session.currentAccountPath(), file);
    EXPECT_EQ(rig.view.events.last(), QStringLiteral("lists"));

    // An existing file is replaced only when the user agrees.
    writeFileSafely(path(QStringLiteral("Copia.lgr")), std::string("otra"));
    rig.messages.answers = {false};
    EXPECT_FALSE(rig.session.saveAccountAs());
    EXPECT_EQ(readWholeFile(path(QStringLiteral("Copia.lgr"))), "otra");
    EXPECT_EQ(rig.files.titles.last(), QStringLiteral("Guardar la cuenta como..."));
}

TEST_F(AccountSessionTest, CopyBeforeAChangeProposesCopiaAndSaysWhetherItWasMade)
{
    const QString file = writeAccount(QStringLiteral("Cuenta.lgr"));
    rig.session.OpenAccount(file);
    rig.document.AccountModified = true;

    // An unset answer is a cancelled dialog. The false result tells the caller that no copy exists
    // before the change it was about to make.
    rig.files.saveAnswer.reset();
    EXPECT_FALSE(rig.session.saveAccountCopy()) << "cancelled";
    EXPECT_EQ(rig.files.titles.last(), QStringLiteral("Guardar la Cuenta como..."));
    EXPECT_EQ(rig.files.proposedNames.last(), QStringLiteral("Copia_Cuenta.lgr"));

    // The account is saved first, so the copy holds the latest changes.
    rig.document.AppendEntry(std::make_unique<TApunte>()).TIERS = "Nuevo apunte";
    rig.files.saveAnswer = path(QStringLiteral("Copia_Cuenta.lgr"));
    EXPECT_TRUE(rig.session.saveAccountCopy());
    EXPECT_NE(readWholeFile(path(QStringLiteral("Copia_Cuenta.lgr"))).find("Nuevo apunte"),
              std::string::npos);
    EXPECT_EQ(readWholeFile(path(QStringLiteral("Copia_Cuenta.lgr"))), readWholeFile(file));

    rig.files.saveAnswer = file;
    EXPECT_FALSE(rig.session.saveAccountCopy()) << "never onto itself";

    // A folder of that name: the user agrees to replace it, but it cannot be.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Carpeta.lgr/dentro"))));
    // The folder has something inside it, so it cannot be replaced by a file. Agreement alone must
    // not be taken for success: the result is false and an error is shown.
    rig.files.saveAnswer = path(QStringLiteral("Carpeta.lgr"));
    rig.messages.answers = {true};
    EXPECT_FALSE(rig.session.saveAccountCopy()) << "a copy that cannot be written";
    EXPECT_EQ(rig.messages.shown.back().kind, QStringLiteral("ShowError"));
}

TEST_F(AccountSessionTest, OpenDialogChecksThePathBeforeClosingTheAccount)
{
    const QString open = writeAccount(QStringLiteral("Cuenta.lgr"));
    rig.session.OpenAccount(open);
    QTemporaryDir elsewhere;
    struct Case
    {
        QString chosen;
        const char *message;
    };
    const QString twin = elsewhere.filePath(QStringLiteral("Cuenta.lgr"));
    // The twin is a valid copy of the account, so its name is the one thing that can get it
    // refused.
    writeFileSafely(twin, readWholeFile(open));
    // This file does exist. It is no .lgr file and gets the same message as a missing one.
    const QString notAccount = elsewhere.filePath(QStringLiteral("notas.txt"));
    writeFileSafely(notAccount, std::string("x"));
    for (const Case &c : {Case{twin,
                               "No puede abrir una cuenta con el mismo nombre que una existente en "
                               "su carpeta de cuentas."},
                          Case{notAccount, "El archivo no existe"}}) {
        rig.messages.shown.clear();
        rig.files.openAnswer = c.chosen;
        rig.session.openWithDialog();
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(rig.session.currentAccountPath(), open);
    }
    const QString other = writeAccount(QStringLiteral("Ahorro.lgr"));
    rig.files.openAnswer = other;
    // This file lies in the work folder itself, so its name is no clash. Once the path has passed,
    // the old account is closed and the new one opened.
    rig.session.openWithDialog();
    EXPECT_EQ(rig.session.currentAccountPath(), other);
    EXPECT_TRUE(rig.view.events.contains(QStringLiteral("closed ") + open));
    EXPECT_EQ(rig.files.titles.last(), QStringLiteral("Abrir una Cuenta Balanzo"));
}

TEST_F(AccountSessionTest, HandOverSavesThenOpens)
{
    const QString first = writeAccount(QStringLiteral("A.lgr"));
    const QString second = writeAccount(QStringLiteral("B.lgr"));
    rig.session.OpenAccount(first);
    rig.document.AccountModified = true;
    // The changed account has to reach the disk before the second one takes over the document, or
    // its changes would be lost.
    rig.session.handOver(second);
    EXPECT_NE(readWholeFile(first).find("<PRECEDENT>2026-12-16</PRECEDENT>"), std::string::npos);
    EXPECT_EQ(rig.session.currentAccountPath(), second);
}

class ProgramPasswordTest : public ::testing::Test
{
protected:
    QTemporaryDir home;
    TConfig config;
    ScriptedPasswordDialog dialog;
    // Sends the configuration to a temporary home, so the tests neither read nor overwrite the
    // password of an installed program.
    void SetUp() override { qputenv("BALANZO_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("BALANZO_HOME"); }
    // Reads the raw setting past the password functions, so a test sees the form in which the
    // password is kept.
    QString stored() const
    {
        return config.readString(ConfigScope::Machine, QStringLiteral("Password"), QString());
    }
};

TEST_F(ProgramPasswordTest, NoPasswordSetLetsTheProgramStart)
{
    const ProgramPasswordResult result = CheckProgramPassword(config, dialog);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.password, "");
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(ProgramPasswordTest, HashedPasswordIsChecked)
{
    config.WriteMachineValue(QStringLiteral("Password"),
                             ConfigValue::string(ProgramPasswordSetting("Entrar")));
    EXPECT_FALSE(stored().contains(QStringLiteral("Entrar")));
    // The first word differs in case alone and must fail, the second is accepted.
    dialog.typed = {"entrar", "Entrar"};
    const ProgramPasswordResult result = CheckProgramPassword(config, dialog);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.password, "Entrar");
    EXPECT_EQ(dialog.shown[0].heading, QString::fromUtf8("El programa está protegido"));

    dialog.typed = {"a", "b", "c"};
    EXPECT_FALSE(CheckProgramPassword(config, dialog).accepted);
    dialog.typed = {};
    EXPECT_FALSE(CheckProgramPassword(config, dialog).accepted) << "cancelled";
}

TEST_F(ProgramPasswordTest, EarlierScrambledFormIsAcceptedOnceAndRewritten)
{
    config.WriteMachineValue(QStringLiteral("Password"),
                             ConfigValue::string(ansiToQString(ScrambleText("Vieja"))));
    dialog.typed = {"Vieja"};
    EXPECT_TRUE(CheckProgramPassword(config, dialog).accepted);
    // A correct password is the one moment when its plain text is at hand, so the old form is
    // replaced by an Argon2id hash there and then. The second check below runs against that hash.
    EXPECT_TRUE(stored().startsWith(QStringLiteral("$argon2id$")));
    dialog.typed = {"Vieja"};
    EXPECT_TRUE(CheckProgramPassword(config, dialog).accepted);
}

TEST_F(ProgramPasswordTest, StoredHashedAndRemovedByAnEmptyOne)
{
    StoreProgramPassword(config, "  Nueva ");
    EXPECT_TRUE(ProgramPasswordSet(config));
    EXPECT_TRUE(stored().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored().contains(QStringLiteral("Nueva")));
    // The trimmed word comes first and must fail. If either side trimmed spaces, it would be
    // accepted and the returned password would lack them.
    dialog.typed = {"Nueva", "  Nueva "};
    const ProgramPasswordResult result = CheckProgramPassword(config, dialog);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.password, "  Nueva ") << "kept as typed, spaces and all";

    StoreProgramPassword(config, "");
    EXPECT_FALSE(ProgramPasswordSet(config));
    EXPECT_TRUE(stored().isEmpty());
    // The dialog keeps adding to its record, so the earlier prompts are cleared before checking
    // that no new one appears.
    dialog.shown.clear();
    EXPECT_TRUE(CheckProgramPassword(config, dialog).accepted);
    EXPECT_TRUE(dialog.shown.empty()) << "nothing is asked any more";
}

TEST_F(AccountSessionTest, DeletingTheAccountAsksAndTakesItsBudgetFileAlong)
{
    const QString file = writeAccount(QStringLiteral("Vieja.lgr"));
    const QString budget = path(QStringLiteral("Vieja.bdg"));
    writeFileSafely(budget, std::string("presupuesto"));
    rig.session.OpenAccount(file);

    rig.messages.answers = {false};
    EXPECT_FALSE(rig.session.deleteAccount());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(rig.session.accountOpen());
    EXPECT_EQ(rig.messages.shown.back().title, QStringLiteral("Eliminar cuenta"));
    EXPECT_EQ(rig.messages.shown.back().text, QStringLiteral("Va a eliminar la cuenta Vieja"));

    // A pending change gives the later close a reason to save, which makes the last check
    // meaningful: the deleted file must not come back.
    rig.document.AccountModified = true;
    rig.messages.answers = {true};
    EXPECT_TRUE(rig.session.deleteAccount());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(budget));
    EXPECT_FALSE(rig.session.accountOpen());
    EXPECT_EQ(rig.document.Apuntes.count(), 0);
    rig.session.CloseAccount();
    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing writes the deleted account back";
}
