// Archiving a period and inserting an archive back: the dialog's checks, the
// balance entry, the archive file, and a write that fails leaving the
// account as it was.
#include "engine/Archive.h"
#include "engine/BackupQuestion.h"
#include "engine/Balances.h"
#include "model/FixedTexts.h"
#include "ports/AccountView.h"
#include "ports/Progress.h"
#include "storage/ClosedAccountFile.h"
#include "storage/PasswordHash.h"
#include "support/EntryBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Shows nothing on screen. The depth inherited from BusyIndicator is what the tests read: it must
// be back at 0 after an operation, also after one that failed.
class IdleBusy final : public BusyIndicator
{
protected:
    void showBusy(bool) override {}
};

// Keeps the last value given to each setter and ignores the first argument of both. The event loop
// is not run, so a test goes through an operation without interruption.
class RecordedProgress final : public Progress
{
public:
    // -1 tells "was not set" apart from a real maximum or position of 0.
    int maximum = -1;
    int position = -1;
    void setMaximum(int, int value) override { maximum = value; }
    void setPosition(int, int value) override { position = value; }
    void processEvents() override {}
};

// A message port that answers the Yes/No/Cancel boxes from its own queue.
class BoxAnswers final : public UserMessages
{
public:
    // One answer is needed for each expected box, in order. ShowMessageBox takes the front without
    // a check, and front() on an empty deque is undefined behaviour, so fill this before the call.
    std::deque<MessageResult> results;
    // Receives the calls forwarded from this port, so a test can look at the texts and kinds in
    // recorded.shown as with a plain ScriptedMessages.
    ScriptedMessages recorded;

    bool Ask(const QString &t, const QString &x, const QString &d) override
    {
        return recorded.Ask(t, x, d);
    }
    void Inform(const QString &t, const QString &x, const QString &d) override
    {
        recorded.Inform(t, x, d);
    }
    void Warn(const QString &x, const QString &d) override { recorded.Warn(x, d); }
    void ShowError(const QString &x, const QString &d) override { recorded.ShowError(x, d); }
    void ShowErrors(const QString &h, const TAppErrors &e) override { recorded.ShowErrors(h, e); }
    MessageResult ShowMessageBox(const QString &x, MessageKind k, MessageButtons b) override
    {
        // Called for its record; the value it returns is dropped, since the result comes from the
        // queue below.
        recorded.ShowMessageBox(x, k, b);
        const MessageResult result = results.front();
        results.pop_front();
        return result;
    }
};

// One row for add(). Amounts are texts with a decimal comma, and an empty text leaves that side of
// the entry without an amount.
struct EntryValues
{
    TDateTime date;
    const char *payee;
    const char *debit;
    const char *credit;
};

// An account of five entries around January 2026 and the ports an operation needs. The January
// entries are at positions 1 to 3, and several tests rely on those positions.
class ArchiveTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TDataObject document;
    ScriptedMessages messages;
    RecordedProgress progress;
    IdleBusy busy;
    // Refers to the three members above, so what an operation reports through the ports can be
    // read from them afterwards.
    ArchivePorts ports{messages, progress, busy};

    // Only appends entries. A test that calls it again for another case must empty the document
    // with ClearEntries() first, or the five entries would be there twice.
    void SetUp() override
    {
        // The literal is cut in two because a hexadecimal escape takes as many digits as follow:
        // the "a" after \xED would be read as part of the number.
        document.Cuenta.NAME = "Garc\xED"
                               "a";
        document.Cuenta.GROUP = "Bancos";
        document.Cuenta.CRYPT = false;
        // The amounts add up to 500 + 100 - 30 + 100 - 45,10 = 624,90. January alone is 100 - 30 +
        // 100 = 170, the figure the balance entries are checked against.
        add({encodeDate(2025, 12, 20), "Inicio", "", "500,00"});
        add({encodeDate(2026, 1, 5), "Nómina", "", "100,00"});
        add({encodeDate(2026, 1, 12), "Super", "30,00", ""});
        add({encodeDate(2026, 1, 31), "Nómina", "", "100,00"});
        add({encodeDate(2026, 2, 1), "Luz", "45,10", ""});
        // "Super" carries an attachment and split lines, so the archive tests can see that the
        // splits travel and the attachment does not. The split lines add up to its debit: 20,00 +
        // 10,00 = 30,00.
        document.Apuntes[2].ATTACHMENT = "ticket.pdf";
        document.Apuntes[2].CAT = kSplitCategory;
        document.Apuntes[2].Splits = {{"Comida", "", "20,00"}, {"Casa", "Limpieza", "10,00"}};
        // Cleared last, after the entries are in, so that a flag found set later comes from the
        // operation under test.
        document.AccountModified = false;
    }

    TApunte &add(const EntryValues &values)
    {
        return Entry(values.date)
            .payee(values.payee)
            .debit(values.debit)
            .credit(values.credit)
            .addTo(document);
    }

    QString archivePath() const { return folder.filePath(QStringLiteral("Archivo_Corriente.lgr")); }

    // The form filled in for January, both ends included. adjustBalance is left at its default,
    // with which a balance entry is added; the tests change the fields they need.
    ArchiveFormValues january(ArchiveAction action = ArchiveAction::SaveToFile)
    {
        ArchiveFormValues values;
        values.startText = "01/01/2026";
        values.endText = "31/01/2026";
        values.action = action;
        values.archiveDateText = "31/01/2026";
        values.fileName = archivePath();
        return values;
    }

    // Computed again from the entries at each call, so it can be compared before and after an
    // operation.
    double total() { return ComputeBalances(document, "").total; }

    // The payees in the list's present order, which is by date only once SortEntries() has run.
    std::vector<AnsiString> payees() const
    {
        std::vector<AnsiString> result;
        for (const TApunte &entry : document.Apuntes)
            result.push_back(entry.TIERS);
        return result;
    }
};

} // namespace

TEST(ArchiveBackupQuestion, AnswersStopCopyOrGoOn)
{
    // No and Cancel must not be confused: No goes on with the archiving without a copy, Cancel
    // gives up the archiving itself.
    const std::pair<MessageResult, BackupAnswer> cases[] = {
        {MessageResult::Yes, BackupAnswer::MakeCopy},
        {MessageResult::No, BackupAnswer::GoOn},
        {MessageResult::Cancel, BackupAnswer::Cancel},
    };
    for (const auto &[pressed, answer] : cases) {
        BoxAnswers box;
        box.results = {pressed};
        EXPECT_EQ(AskBackupBeforeArchiving(box), answer);
        ASSERT_EQ(box.recorded.shown.size(), 1u);
        EXPECT_EQ(box.recorded.shown[0].boxKind, MessageKind::Question);
        EXPECT_EQ(box.recorded.shown[0].text,
                  QString::fromUtf8("Antes de realizar esta operación en la cuenta es "
                                    "recomendable realizar una copia de seguridad.\r\r¿Desea "
                                    "realizar una copia de la cuenta ahora?"));
    }
}

TEST(ArchiveForm, CollectsEveryWrongFieldInOrder)
{
    // The wrong fields are gathered into one box instead of one box per field, so a case holds the
    // whole detail text: lines starting with "- ", joined by "\r\n" and in the order start, end,
    // file.
    struct Case
    {
        const char *name;
        const char *start;
        const char *end;
        ArchiveAction action;
        const char *file;
        const char *errors; // the box's lines, empty when accepted
    };
    // Three rules show in the cases. A period of one day is accepted, a text of spaces counts as
    // missing, and the two dates are compared only when both are valid, so one bad date does not
    // add a second error.
    const Case cases[] = {
        {"accepted", "01/01/2026", "31/01/2026", ArchiveAction::SaveToFile, "a.lgr", ""},
        {"one day", "01/01/2026", "01/01/2026", ArchiveAction::SaveToFile, "a.lgr", ""},
        {"no file needed without archive",
         "01/01/2026",
         "31/01/2026",
         ArchiveAction::DeleteOnly,
         "",
         ""},
        {"everything missing",
         "",
         " ",
         ArchiveAction::SaveToFile,
         "",
         "- El periodo de inicio no ha sido introducido\r\n"
         "- La fecha de fin no ha sido indicada\r\n"
         "- El nombre del archivo de la copia de seguridad no ha sido introducido"},
        {"not dates",
         "32/01/2026",
         "enero",
         ArchiveAction::DeleteOnly,
         "",
         "- El periodo de inicio no es válido\r\n"
         "- La fecha de fin no es válida"},
        {"end before start",
         "01/02/2026",
         "31/01/2026",
         ArchiveAction::SaveToFile,
         "a.lgr",
         "- La fecha de fin no es superior o igual a la de inicio"},
        {"end alone is not compared",
         "",
         "31/01/2026",
         ArchiveAction::SaveToFile,
         "a.lgr",
         "- El periodo de inicio no ha sido introducido"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        ArchiveFormValues values;
        values.startText = c.start;
        values.endText = c.end;
        values.action = c.action;
        values.fileName = QString::fromUtf8(c.file);
        const bool accepted = AcceptArchiveForm(values, messages);
        // The first character of an empty text is its terminator, so *c.errors == 0 means that the
        // case expects no errors.
        EXPECT_EQ(accepted, *c.errors == 0);
        if (accepted) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("La operación no puede iniciarse"));
        EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8(c.errors));
    }
}

TEST(ArchiveForm, EndDateProposesTheArchiveDate)
{
    // A blank archive date, also one of spaces, takes the end date. A date already typed stays,
    // even when it differs from the end, as 15/02/2026 does here.
    EXPECT_EQ(ArchiveDateAfterEnd("31/01/2026", ""), "31/01/2026");
    EXPECT_EQ(ArchiveDateAfterEnd("31/01/2026", "  "), "31/01/2026");
    EXPECT_EQ(ArchiveDateAfterEnd("31/01/2026", "15/02/2026"), "15/02/2026");
}

TEST(ArchiveForm, ArchiveFileNameIsNeverTheOpenAccount)
{
    QTemporaryDir folder;
    const QString account = folder.filePath(QStringLiteral("Corriente.lgr"));
    const QString existing = folder.filePath(QStringLiteral("Viejo.lgr"));
    // The open account has no file on disk in this test: the name comparison alone must refuse it.
    // The other name needs a real file, because the question about it depends on its existence.
    writeBytes(existing, "x");
    EXPECT_EQ(ProposedArchiveName(account), QStringLiteral("Archivo_Corriente.lgr"));

    ScriptedMessages messages;
    // The name differs from the account's only in its capitals and is still refused. A comparison
    // that minds the case would let it through.
    EXPECT_FALSE(
        AcceptArchiveFileName(folder.filePath(QStringLiteral("CORRIENTE.lgr")), account, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("¡Imposible guardar con el nombre de la cuenta abierta!"));

    messages.shown.clear();
    EXPECT_TRUE(
        AcceptArchiveFileName(folder.filePath(QStringLiteral("Nuevo.lgr")), account, messages));
    EXPECT_TRUE(messages.shown.empty());

    // An existing file is put to the user: the first answer refuses the name, the second accepts
    // it. Both questions stay in shown, hence the count of 2 below.
    messages.answers = {false, true};
    EXPECT_FALSE(AcceptArchiveFileName(existing, account, messages));
    EXPECT_TRUE(AcceptArchiveFileName(existing, account, messages));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(ArchiveTest, JanuaryArchivedIntoFileAndBalanceKept)
{
    // Taken before archiving, since the balance entry has to bring the total back to exactly this
    // value.
    const double before = total();
    const ArchiveResult result = ArchiveEntries(document, january(), ports);

    EXPECT_TRUE(result.archiveWritten);
    EXPECT_EQ(result.removed, 3);
    EXPECT_EQ(result.change.refresh, BalanceRefresh::Sorted);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(progress.maximum, 5 + 6);
    // An ASSERT because the pointer is dereferenced right after; an EXPECT would go on and read
    // through null.
    ASSERT_NE(result.change.entry, nullptr);
    const TApunte &balance = *result.change.entry;
    EXPECT_EQ(balance.TYPE, "Ingreso");
    EXPECT_EQ(balance.TIERS, "Balanzo");
    // 100 - 30 + 100 = 170, the sum of the three removed entries, written as a credit.
    EXPECT_EQ(balance.CREDIT, "170,00");
    EXPECT_EQ(balance.DEBIT, "");
    EXPECT_EQ(balance.DATE, encodeDate(2026, 1, 31));
    EXPECT_EQ(balance.DATEVALUE, encodeDate(2026, 1, 31));
    EXPECT_EQ(balance.NOTES, "Archivado (01/01/2026 - 31/01/2026)");
    EXPECT_EQ(balance.DATEP, NoDate);
    // Two entries remain after the removal, numbered 0 and 1, so the balance entry takes 2.
    EXPECT_EQ(balance.SequenceNumber, 2);
    // ArchiveEntries asks for a sorted refresh through its result and leaves the sorting to the
    // caller. Once sorted, the balance entry of 31/01/2026 falls between 20/12/2025 and
    // 01/02/2026.
    document.SortEntries();
    EXPECT_EQ(payees(), (std::vector<AnsiString>{"Inicio", "Balanzo", "Luz"}));
    EXPECT_DOUBLE_EQ(total(), before);

    // The archive is an account of its own: latest entry first, the header
    // of the account, no balance, no attachment.
    const auto archive = ReadClosedAccountFile(archivePath());
    EXPECT_FALSE(archive->infos.okSolde);
    EXPECT_TRUE(archive->infos.solde.empty());
    EXPECT_EQ(archive->infos.group, "Bancos");
    EXPECT_EQ(archive->document.Cuenta.NAME.str(),
              "Garc\xED"
              "a");
    const TApuntesList &archived = archive->document.Apuntes;
    // Stops the test here if the count is wrong, as the lines below index the list.
    ASSERT_EQ(archived.count(), 3);
    EXPECT_EQ(archived[0].DATE, encodeDate(2026, 1, 31));
    EXPECT_EQ(archived[1].TIERS, "Super");
    EXPECT_EQ(archived[2].DATE, encodeDate(2026, 1, 5));
    EXPECT_TRUE(archived[1].ATTACHMENT.empty());
    ASSERT_EQ(archived[1].Splits.size(), 2u);
    EXPECT_EQ(archived[1].Splits[1].Subcategory.str(), "Limpieza");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveTest, BalanceEntryFollowsTheActionAndThePeriod)
{
    // type, credit and removed are what is expected; the rest goes into the form. A null type
    // means that no balance entry may appear.
    struct Case
    {
        const char *name;
        const char *start;
        const char *end;
        ArchiveAction action;
        bool adjust;
        const char *type; // none: no balance entry
        const char *credit;
        int removed;
    };
    // A period whose sum is negative stays on the credit side with a minus sign, and a period
    // without entries still gives a balance entry and an archive file.
    const Case cases[] = {
        {"deleted: an intermediate balance",
         "01/01/2026",
         "31/01/2026",
         ArchiveAction::DeleteOnly,
         true,
         "Saldo Intermedio",
         "170,00",
         3},
        {"only an expense: a negative credit",
         "01/02/2026",
         "28/02/2026",
         ArchiveAction::SaveToFile,
         true,
         "Ingreso",
         "-45,10",
         1},
        {"empty period: a balance of 0,00",
         "01/03/2026",
         "31/03/2026",
         ArchiveAction::SaveToFile,
         true,
         "Ingreso",
         "0,00",
         0},
        {"no adjustment",
         "01/01/2026",
         "31/01/2026",
         ArchiveAction::SaveToFile,
         false,
         nullptr,
         "",
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document.ClearEntries();
        SetUp();
        // Assigned anew for each case, not appended, so an answer left unused by a case that saves
        // to a file does not pile up.
        messages.answers = {true}; // the warning of deleting without archive
        const double before = total();
        ArchiveFormValues values = january(c.action);
        values.startText = c.start;
        values.endText = c.end;
        values.archiveDateText = c.end;
        values.adjustBalance = c.adjust;
        const ArchiveResult result = ArchiveEntries(document, values, ports);

        EXPECT_EQ(result.removed, c.removed);
        EXPECT_EQ(result.archiveWritten, c.action == ArchiveAction::SaveToFile);
        EXPECT_EQ(QFile::exists(archivePath()), c.action == ArchiveAction::SaveToFile);
        // For example, January with a balance entry leaves 5 - 3 + 1 = 3, the empty period 5 - 0 +
        // 1 = 6, and January without adjustment 5 - 3 = 2.
        EXPECT_EQ(document.Apuntes.count(), 5 - c.removed + (c.type ? 1 : 0));
        if (c.type) {
            ASSERT_NE(result.change.entry, nullptr);
            EXPECT_EQ(result.change.entry->TYPE, c.type);
            EXPECT_EQ(result.change.entry->CREDIT, c.credit);
            EXPECT_DOUBLE_EQ(total(), before);
        } else {
            EXPECT_EQ(result.change.entry, nullptr);
        }
        EXPECT_TRUE(document.AccountModified);
        // A file left behind would let the next case's check of its existence pass without
        // anything having been written.
        QFile::remove(archivePath());
    }
}

// A period agreed with the bank leaves its sum in the pointed balance, so
// the next statement can still be reconciled; a period with an entry not
// yet pointed gives an unmarked balance entry, as before.
TEST_F(ArchiveTest, APointedPeriodKeepsThePointedBalance)
{
    // marks[i] goes to position i + 1 of the document, because position 0 is the December entry,
    // before the period.
    const struct
    {
        const char *name;
        const char *marks[3]; // the three January entries
        bool reconciled;
    } cases[] = {
        {"all reconciled", {"R", "R", "R"}, true},
        {"pointed and reconciled", {"R", "P", "R"}, true},
        {"one not pointed", {"R", "", "P"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        document.ClearEntries();
        SetUp();
        document.Apuntes[0].P = "R"; // before the period
        for (int i = 0; i < 3; ++i)
            document.Apuntes[i + 1].P = c.marks[i];
        // Computed after the marks are set, since they decide the pointed balance. In the first
        // case it is 500 + 170 = 670 before archiving, and 500 plus one reconciled entry of 170
        // after.
        const Balances before = ComputeBalances(document, "");

        ArchiveFormValues values = january();
        // A date other than the period's end, so the check of DATEP shows that it follows the
        // archive date and not 31/01/2026.
        values.archiveDateText = "01/02/2026";
        const ArchiveResult result = ArchiveEntries(document, values, ports);
        ASSERT_NE(result.change.entry, nullptr);
        const TApunte &balance = *result.change.entry;
        EXPECT_EQ(balance.P, c.reconciled ? "R" : "");
        EXPECT_EQ(balance.DATEP, c.reconciled ? encodeDate(2026, 2, 1) : NoDate);
        const Balances after = ComputeBalances(document, "");
        EXPECT_DOUBLE_EQ(after.total, before.total);
        // With an unpointed entry in the period the balance entry carries no mark, so the pointed
        // balance is not expected to hold; the total still is.
        if (c.reconciled) {
            EXPECT_DOUBLE_EQ(after.pointed, before.pointed);
        }
        QFile::remove(archivePath());
    }
}

TEST_F(ArchiveTest, DeletingWithoutArchiveAsksFirst)
{
    messages.answers = {false};
    const ArchiveResult result
        = ArchiveEntries(document, january(ArchiveAction::DeleteOnly), ports);
    // A refusal must leave no trace: no change reported, the five entries in place and the account
    // not marked as modified.
    EXPECT_FALSE(result.change.changed());
    EXPECT_EQ(document.Apuntes.count(), 5);
    EXPECT_FALSE(document.AccountModified);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("No ha creado el archivo de copia de seguridad\rlos registros se "
                                "perderán definitivamente,\r¿continuar?"));
}

TEST_F(ArchiveTest, ArchiveThatCannotBeWrittenLeavesTheAccountUntouched)
{
    // An ordinary file used below as if it were a folder, which makes the path impossible to
    // create.
    const QString notAFolder = folder.filePath(QStringLiteral("fichero"));
    writeBytes(notAFolder, "x");
    const QString readOnly = folder.filePath(QStringLiteral("SoloLectura.lgr"));
    writeBytes(readOnly, "antes");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    struct Case
    {
        const char *name;
        QString path;
        qint64 sizeLimit; // 0: none
    };
    const Case cases[] = {
        {"folder missing", folder.filePath(QStringLiteral("no/existe/Archivo.lgr")), 0},
        {"folder is a file", notAFolder + QStringLiteral("/Archivo.lgr"), 0},
        {"disk full half way", archivePath(), 200},
        {"read-only archive", readOnly, 0},
    };
    // The document is not rebuilt between cases. Each one starts from what the failure before it
    // left, so damage done by one would also show in the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        ArchiveFormValues values = january();
        values.fileName = c.path;
        ArchiveResult result;
        {
            // The limit lives only inside this block. It must be gone before the checks and the
            // next case, and the optional stays empty for the cases without a limit.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(rlim_t(c.sizeLimit));
            result = ArchiveEntries(document, values, ports);
        }
        EXPECT_FALSE(result.change.changed());
        EXPECT_FALSE(result.archiveWritten);
        EXPECT_EQ(result.removed, 0);
        EXPECT_EQ(document.Apuntes.count(), 5);
        EXPECT_EQ(payees()[2], "Super");
        EXPECT_FALSE(document.AccountModified);
        // Matters most for the write cut at 200 bytes: no half-written archive may stay under the
        // final name.
        EXPECT_FALSE(QFile::exists(archivePath()));
        // The contents of the earlier archive must survive the failed attempt to replace it.
        EXPECT_EQ(fileBytes(readOnly), "antes");
        ASSERT_EQ(messages.shown.size(), 1u);
        // Only the opening is compared, because the rest of the text depends on the cause of the
        // failure.
        EXPECT_TRUE(
            messages.shown[0].text.startsWith(QStringLiteral("Los registros no se han archivado:")))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(busy.depth(), 0);
    }
    // The same archive goes through once the disk takes it.
    EXPECT_TRUE(ArchiveEntries(document, january(), ports).archiveWritten);
}

TEST_F(ArchiveTest, InsertingTheArchiveBringsItsEntriesBackEveryTime)
{
    // Set before archiving, so the archive is written with the account's password in its header.
    document.Cuenta.Password = "clave";
    ASSERT_TRUE(ArchiveEntries(document, january(), ports).archiveWritten);
    const double afterArchive = total();
    document.AccountModified = false;

    bool asked = false;
    // Returns no password, as if the user had cancelled. Being asked would therefore show twice:
    // in the flag and in the entries not inserted.
    InsertPorts insert{messages, busy, [&](const QString &, const auto &) {
                           asked = true;
                           return std::optional<AnsiString>();
                       }};
    // Inserting the same archive again is not detected as a repeat: the count goes 3, 6, 9. The
    // balance entry also stays, so the total rises by 170 each time, from 624,90 to 794,90 and
    // 964,90.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const EntryChange change = InsertArchiveEntries(document, archivePath(), insert);
        EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
        EXPECT_TRUE(document.AccountModified);
        EXPECT_EQ(document.Apuntes.count(), 3 + 3 * time);
        EXPECT_DOUBLE_EQ(total(), afterArchive + 170 * time);
    }
    // The account's own password opens its archive without a question.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(messages.shown.empty());
    // New sequence numbers, latest archived entry first; the split lines
    // come back with them, attachments do not.
    const TApunte &first = document.Apuntes[3];
    // The list has not been sorted since, so the inserted entries follow the three that were
    // there: positions 3 to 5 from the first pass and 6 to 8 from the second.
    EXPECT_EQ(first.DATE, encodeDate(2026, 1, 31));
    EXPECT_EQ(first.SequenceNumber, 3);
    // Position 4 is "Super", second in the archive because the latest entry goes first.
    EXPECT_EQ(document.Apuntes[4].Splits.size(), 2u);
    EXPECT_TRUE(document.Apuntes[4].ATTACHMENT.empty());
    EXPECT_EQ(document.Apuntes[8].SequenceNumber, 8);
}

TEST_F(ArchiveTest, ProtectedFileNeedsItsPassword)
{
    // An account with a password that the open one does not have, so its file cannot be opened
    // without asking.
    TDataObject other;
    other.Cuenta.Password = "otra";
    const std::vector<const TApunte *> entries = {&document.Apuntes[1]};
    writeBytes(archivePath(), QByteArray::fromStdString(ArchiveFileBytes(other.Cuenta, entries)));

    struct Case
    {
        const char *name;
        std::optional<AnsiString> typed;
        int inserted;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, 0},
        {"wrong", AnsiString("OTRA"), 0},
        {"right", AnsiString("otra"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString heading;
        // Stays false if the password is never asked for, so the check below also proves that the
        // question was made.
        bool checkAccepts = false;
        // Tries the check it is given and then returns the case's text whatever the check says.
        // The case "wrong" thus hands back a password the check rejects, and InsertArchiveEntries
        // must still insert nothing.
        InsertPorts insert{messages, busy, [&](const QString &shown, const auto &check) {
                               heading = shown;
                               checkAccepts = check("otra") && !check("OTRA");
                               return c.typed;
                           }};
        // Counted anew in each case, as the document is shared by all of them.
        const int before = document.Apuntes.count();
        const EntryChange change = InsertArchiveEntries(document, archivePath(), insert);
        EXPECT_EQ(heading, QString::fromUtf8("Esta cuenta está protegida por una contraseña"));
        EXPECT_TRUE(checkAccepts);
        EXPECT_EQ(document.Apuntes.count(), before + c.inserted);
        EXPECT_EQ(change.changed(), c.inserted > 0);
    }
}

TEST_F(ArchiveTest, InsertRefusesWhatIsNotAnAccount)
{
    const QString garbage = folder.filePath(QStringLiteral("Roto.lgr"));
    // The elements are left open, so this is not well-formed XML. The next file is well formed and
    // has to be refused for what it contains.
    writeBytes(garbage, "<ZAV_LX_V5><INFOSDATA>");
    const QString newer = folder.filePath(QStringLiteral("Nueva.lgr"));
    writeBytes(newer,
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ZAV_LX_V5><INFOSDATA><Version>3</"
               "Version><CRYPT>False</CRYPT><IDC></IDC><OKSOLDE>False</OKSOLDE></INFOSDATA></"
               "ZAV_LX_V5>");
    struct Case
    {
        const char *name;
        QString path;
        MessageKind kind;
        const char *text;
    };
    const Case cases[] = {
        {"missing",
         folder.filePath(QStringLiteral("NoEsta.lgr")),
         MessageKind::Information,
         "El archivo no existe"},
        {"not well formed",
         garbage,
         MessageKind::Warning,
         "Archivo no compatible con esta versión de Balanzo"},
        {"newer version",
         newer,
         MessageKind::Warning,
         "Archivo no compatible con esta versión de Balanzo"},
    };
    // The password callback is left empty: these files must be turned down before any password is
    // asked for.
    InsertPorts insert{messages, busy, {}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        EXPECT_FALSE(InsertArchiveEntries(document, c.path, insert).changed());
        EXPECT_EQ(document.Apuntes.count(), 5);
        EXPECT_FALSE(document.AccountModified);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].boxKind, c.kind);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.text));
        // The busy state has to be closed on the refusal paths too, or the program would go on
        // looking busy after the message.
        EXPECT_EQ(busy.depth(), 0);
    }
}
