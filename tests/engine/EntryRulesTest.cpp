// The entry commands and storing the entry form's values: the questions
// they ask, what they change in the account and, for transfers, in the other
// account's file.
#include "engine/EntryRules.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/AccountView.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "storage/SafeFile.h"
#include "support/FileSizeLimit.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The link the sample account's file already holds: a credit of 250,00.
const char *const kSampleLink = "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}";
// This date and the next differ on purpose, so a check on DATEP can tell a date the entry already
// had from the one the context supplies.
const TDateTime kDate = encodeDate(2013, 3, 10);
const TDateTime kReconciled = encodeDate(2013, 4, 1);

// Satisfies the interface that the transfer context needs, without showing anything.
class IdleBusy final : public BusyIndicator
{
protected:
    void showBusy(bool) override {}
};

class EntryRulesTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TDataObject document;
    ScriptedMessages messages;
    IdleBusy busy;
    // "Corriente" is the name of the account under test. It is what a counterpart in the other
    // file gets as its LIAISON.
    TransferContext transfer{"Corriente", messages, busy};
    // Built from folder, messages and transfer. Members are initialised in the order they are
    // declared, so those three must stay above this one.
    EntryCommandContext context{messages, true, folder.path(), &transfer, kReconciled};

    // Where a LIAISON of "Ahorro" leads within the folder. The file does not exist until
    // writeOther is called, and the tests for a missing file rely on that.
    QString otherPath() const { return folder.filePath(QStringLiteral("Ahorro.lgr")); }

    // The sample account as "Ahorro", holding the counterpart kSampleLink.
    void writeOther()
    {
        // The encryption flag and password are cleared because the tests read the file back with
        // nothing but its path. Messages are cleared at the end so that each test counts from
        // zero.
        TDataObject other;
        fillSampleAccount(other);
        other.Cuenta.CRYPT = false;
        other.Cuenta.Password = "";
        ASSERT_TRUE(SaveAccountFile(other, otherPath(), messages));
        messages.shown.clear();
    }

    // Reads the other account from disk again on each call, so it sees what was really saved.
    // Returns null when no entry carries the id.
    const TApunte *counterpart(std::string_view id) const
    {
        // Static so that the returned pointer outlives the call. The next call replaces the
        // account, and a pointer from an earlier call is then no longer valid.
        static std::unique_ptr<ClosedAccountFile> account;
        account = ReadClosedAccountFile(otherPath());
        for (const TApunte &entry : account->document.Apuntes) {
            if (entry.ID_LIEN == id)
                return &entry;
        }
        return nullptr;
    }

    // Appends a debit of 10,00 dated kDate. Tests change the fields they care about through the
    // returned reference, and some go on using it after further entries have been appended.
    TApunte &addEntry(const char *payee, const char *mark = "")
    {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = kDate;
        entry->TIERS = ansi(payee);
        entry->DEBIT = "10,00";
        entry->P = mark;
        return document.AppendEntry(std::move(entry));
    }

    // The smallest set of form values the tests save: an expense with no category, mark, cheque
    // number or linked account. Each test then sets what it is about.
    EntryFormValues expense(double amount)
    {
        EntryFormValues values;
        values.date = kDate;
        values.amount = amount;
        values.type = "Gasto";
        values.payee = "Mercado";
        return values;
    }
};

// The income flag picks the column and the other one stays empty. Amounts are stored as text with
// two decimals and a comma, without a thousands separator, and 0.005 rounds up to 0,01.
TEST_F(EntryRulesTest, AddedEntryStoresTheAmountOnItsSide)
{
    struct Case
    {
        bool income;
        double amount;
        const char *debit, *credit;
    };
    const Case cases[] = {
        {false, 12.5, "12,50", ""},
        {true, 1200, "", "1200,00"},
        {false, 0.005, "0,01", ""},
        // Not refused: stored with its sign.
        {false, -3, "-3,00", ""},
    };
    for (const Case &c : cases) {
        EntryFormValues values = expense(c.amount);
        values.income = c.income;
        // The 7 is the number of digits a cheque number is padded to: "12" becomes "0000012" in
        // the next test.
        const EntryChange change = AddEntry(document, values, 7, context);
        ASSERT_NE(change.entry, nullptr);
        EXPECT_EQ(change.entry->DEBIT, c.debit) << c.amount;
        EXPECT_EQ(change.entry->CREDIT, c.credit) << c.amount;
    }
}

TEST_F(EntryRulesTest, AddedEntryTakesTheFormsValues)
{
    // An entry already in the account, so that the new one must get index and sequence number 1,
    // not 0.
    addEntry("Antes");
    EntryFormValues values = expense(20);
    values.valueDate = NoDate;
    // The trailing blanks are dropped before the number is added, which gives "Cheque 0000012"
    // with a single space.
    values.type = "Cheque  ";
    values.chequeEnabled = true;
    values.chequeNumber = "12";
    // The characters ; | < and > in the payee, category and note are each replaced by a space, so
    // the length of the text does not change.
    values.payee = "Mercado;central";
    values.category = "Casa|Luz";
    values.note = "<nota>";
    values.mark = "R";

    const EntryChange change = AddEntry(document, values, 7, context);

    EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
    EXPECT_TRUE(change.confirmationSound);
    EXPECT_TRUE(document.AccountModified);
    ASSERT_EQ(document.Apuntes.count(), 2);
    const TApunte &entry = document.Apuntes[1];
    EXPECT_EQ(change.entry, &entry);
    EXPECT_EQ(entry.SequenceNumber, 1);
    EXPECT_EQ(entry.DATE, kDate);
    EXPECT_EQ(entry.DATEVALUE, kDate); // no value date: the date
    EXPECT_EQ(entry.TYPE, "Cheque 0000012");
    EXPECT_EQ(entry.TIERS, "Mercado central");
    EXPECT_EQ(entry.CAT, "Casa Luz");
    EXPECT_EQ(entry.NOTES, " nota ");
    EXPECT_EQ(entry.P, "R");
    // Saving with mark "R" fills the reconciliation date from the context, as the form itself
    // carries no such date.
    EXPECT_EQ(entry.DATEP, kReconciled);
    EXPECT_TRUE(entry.LIAISON.empty());
    EXPECT_TRUE(entry.ID_LIEN.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryRulesTest, SplitLinesKeptOnlyWithTheSplitCategory)
{
    TDesglose line;
    line.Category = "Casa";
    line.Amount = "20,00";
    struct Case
    {
        const char *category;
        size_t lines;
    };
    // The form hands over one line in each case. It survives under the split category and is
    // dropped under an ordinary or empty one, so no entry keeps lines that its category does not
    // announce.
    const Case cases[] = {{kSplitCategory, 1}, {"Casa", 0}, {"", 0}};
    for (const Case &c : cases) {
        EntryFormValues values = expense(20);
        values.category = c.category;
        values.splits = {line};
        EXPECT_EQ(AddEntry(document, values, 7, context).entry->Splits.size(), c.lines)
            << c.category;
        // Modifying drops them the same way.
        TApunte &entry = addEntry("Otro");
        // Starting with two lines shows that saving replaces them: one is left under the split
        // category, not three.
        entry.Splits = {line, line};
        SaveEntry(document, entry, values, 7, context);
        EXPECT_EQ(entry.Splits.size(), c.lines) << c.category;
    }
}

// The type sets day 5 with a cut-off of 25, so an entry of 10 March gets 5 April as its value
// date. The type is found whatever its case. An unknown type or a missing entry date leaves the
// date already shown in the form.
TEST_F(EntryRulesTest, ValueDateFromTheTypeOrKeptAsShown)
{
    TTipo &card = document.Tipos.add();
    card.NAME = "Tarjeta";
    card.MODEVALUE = "El";
    card.JOURVALUE = "5";
    card.ARRETEVALUE = "25";
    const TDateTime shown = encodeDate(2013, 1, 1);

    EXPECT_EQ(FormValueDate(document.Tipos, "tarjeta", kDate, shown), encodeDate(2013, 4, 5));
    EXPECT_EQ(FormValueDate(document.Tipos, "Recibo", kDate, shown), shown);
    EXPECT_EQ(FormValueDate(document.Tipos, "Tarjeta", NoDate, shown), shown);
}

// The question needs both a mark of "R" and the warning switched on. In the other cases the change
// goes ahead unasked, which is why their answer queues are empty.
TEST_F(EntryRulesTest, ReconciledEntryQuestion)
{
    struct Case
    {
        const char *mark;
        bool warn;
        std::deque<bool> answers;
        bool goesOn;
        bool asked;
    };
    const Case cases[] = {
        {"R", true, {true}, true, true},
        {"R", true, {false}, false, true},
        {"R", false, {}, true, false},
        {"P", true, {}, true, false},
        {"", true, {}, true, false},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        messages.answers = c.answers;
        context.warnReconciled = c.warn;
        const TApunte &entry = addEntry("Mercado", c.mark);
        EXPECT_EQ(ConfirmReconciledChange(entry, context), c.goesOn) << c.mark << c.warn;
        ASSERT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Ask"));
            EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Operación conciliada"));
            EXPECT_EQ(messages.shown[0].text,
                      QString::fromUtf8("Esta operación ha sido conciliada"));
            EXPECT_EQ(messages.shown[0].detail,
                      QString::fromUtf8("¿Esta seguro de querer continuar?"));
        }
    }
}

// Saving the entry that opened the account also moves the account's initial balance and creation
// date, after a question. A change of amount or of date is enough to bring it up, while saving the
// same values asks nothing.
TEST_F(EntryRulesTest, CreationEntryChangesTheInitialBalance)
{
    struct Case
    {
        const char *label;
        bool income;
        double amount;
        TDateTime date;
        std::deque<bool> answers;
        bool asked;
        // The initial balance takes the sign of the side: an expense of 200 gives "-200,00".
        const char *initial; // afterwards
        TDateTime creation;
    };
    const TDateTime later = encodeDate(2013, 2, 1);
    const Case cases[] = {
        {"new amount, Yes", true, 1500, kDate, {true}, true, "1500,00", kDate},
        {"new amount, No", true, 1500, kDate, {false}, true, "1000,00", kDate},
        {"expense opens below zero", false, 200, kDate, {true}, true, "-200,00", kDate},
        {"new date, Yes", true, 1000, later, {true}, true, "1000,00", later},
        {"new date, No", true, 1000, later, {false}, true, "1000,00", kDate},
        {"unchanged: no question", true, 1000, kDate, {}, false, "1000,00", kDate},
    };
    for (const Case &c : cases) {
        // Account and entry are put back to 1000,00 on kDate for each case, as an earlier Yes has
        // changed the account.
        document.Cuenta.SOLDEINITIAL = "1000,00";
        document.Cuenta.DATECREATION = kDate;
        TApunte &entry = addEntry("Creación de la cuenta");
        // addEntry fills the debit side, which must be emptied for the entry to be a pure credit
        // of 1000,00.
        entry.DEBIT.clear();
        entry.CREDIT = "1000,00";
        messages.shown.clear();
        messages.answers = c.answers;
        EntryFormValues values = expense(c.amount);
        values.income = c.income;
        values.date = c.date;
        values.payee = kCreationPayee;

        const EntryChange change = SaveEntry(document, entry, values, 7, context);

        EXPECT_EQ(document.Cuenta.SOLDEINITIAL, c.initial) << c.label;
        EXPECT_EQ(document.Cuenta.DATECREATION, c.creation) << c.label;
        ASSERT_EQ(messages.shown.size(), c.asked ? 1u : 0u) << c.label;
        if (c.asked) {
            EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Modificar"));
            EXPECT_EQ(messages.shown[0].text,
                      QString::fromUtf8("Modificar el apunte de creación de la cuenta va a "
                                        "modificar el saldo inicial"));
            EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8("¿Desea continuar?"));
        }
        // front() is reached just when a question was expected. The unchanged case has an empty
        // queue and stops at the first condition.
        const bool saved = !c.asked || c.answers.front();
        EXPECT_EQ(change.changed(), saved) << c.label;
        // No abandons the whole save: the entry is left as it was.
        EXPECT_EQ(entry.CREDIT,
                  saved && c.income ? AmountText(c.amount) : AnsiString(saved ? "" : "1000,00"))
            << c.label;
    }
}

// Saving works on the same entry object, so the result points to it. Turning the expense into an
// income empties the debit side, and the attachment, which the test does not set in the form, is
// kept.
TEST_F(EntryRulesTest, SavedEntryIsRewrittenInPlace)
{
    TApunte &entry = addEntry("Mercado", "P");
    entry.CREDIT = "";
    entry.DATEP = kDate;
    entry.ATTACHMENT = "20130310101010000-factura.pdf";
    EntryFormValues values = expense(7.5);
    values.income = true;
    values.type = "Cheque";
    values.chequeEnabled = true;
    // A cheque number that is not numeric is left out without a message, so the type ends as plain
    // "Cheque".
    values.chequeNumber = "no es un número";
    values.mark = "R";

    const EntryChange change = SaveEntry(document, entry, values, 7, context);

    EXPECT_EQ(change.entry, &entry);
    EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
    EXPECT_EQ(entry.DEBIT, "");
    EXPECT_EQ(entry.CREDIT, "7,50");
    EXPECT_EQ(entry.TYPE, "Cheque");
    EXPECT_EQ(entry.P, "R");
    EXPECT_EQ(entry.DATEP, kDate); // a date it had stays
    EXPECT_EQ(entry.ATTACHMENT, "20130310101010000-factura.pdf");
    EXPECT_TRUE(document.AccountModified);
}

TEST_F(EntryRulesTest, DeleteAsksAndRemoves)
{
    struct Case
    {
        const char *label;
        TDateTime date;
        std::deque<bool> answers;
        bool removed;
        const char *detail;
    };
    // The detail names the payee and the date as day/month/year. An entry without a date leaves
    // the text ending after "del ", with its blank.
    const Case cases[] = {
        {"Yes", kDate, {true}, true, "Mercado del 10/03/2013"},
        {"No", kDate, {false}, false, "Mercado del 10/03/2013"},
        {"no date", NoDate, {true}, true, "Mercado del "},
    };
    for (const Case &c : cases) {
        document.ClearEntries();
        addEntry("Otro");
        TApunte &entry = addEntry("Mercado");
        entry.DATE = c.date;
        messages.shown.clear();
        messages.answers = c.answers;

        // After a Yes the entry no longer belongs to the account, so the checks below go through
        // the document and not through the reference.
        const EntryChange change = DeleteEntry(document, entry, context);

        EXPECT_EQ(change.changed(), c.removed) << c.label;
        EXPECT_EQ(document.Apuntes.count(), c.removed ? 1 : 2) << c.label;
        EXPECT_EQ(document.Apuntes[0].TIERS, "Otro") << c.label;
        ASSERT_EQ(messages.shown.size(), 1u) << c.label;
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Eliminar apunte"));
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8("¿Está seguro(a) de querer eliminar el apunte?"));
        EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8(c.detail)) << c.label;
    }
}

// A reconciled entry raises two possible questions, and the one about reconciliation comes first.
// A No there ends the command, so the delete question is not shown and the count stays at one.
TEST_F(EntryRulesTest, DeleteOfAReconciledEntryAsksFirst)
{
    TApunte &entry = addEntry("Mercado", "R");
    messages.answers = {false};
    EXPECT_FALSE(DeleteEntry(document, entry, context).changed());
    EXPECT_EQ(document.Apuntes.count(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Operación conciliada"));
}

// The first Yes deletes this entry. The second answer decides about the other file: Yes removes
// the counterpart, No keeps it with both link fields cleared, so that it does not point to an
// entry that is gone.
TEST_F(EntryRulesTest, DeletingATransferDeletesOrUnlinksTheCounterpart)
{
    struct Case
    {
        const char *label;
        bool deleteOther;
    };
    for (const Case &c : {Case{"Sí", true}, Case{"No", false}}) {
        // The file is written afresh for each case, since the one before has deleted or unlinked
        // the counterpart in it.
        writeOther();
        document.ClearEntries();
        TApunte &entry = addEntry("Ahorro");
        entry.LIAISON = "Ahorro";
        entry.ID_LIEN = kSampleLink;
        messages.answers = {true, c.deleteOther};

        EXPECT_TRUE(DeleteEntry(document, entry, context).changed()) << c.label;

        EXPECT_EQ(document.Apuntes.count(), 0) << c.label;
        ASSERT_EQ(messages.shown.size(), 2u) << c.label;
        EXPECT_EQ(messages.shown[1].title, QString::fromUtf8("Suprimir relación"));
        EXPECT_EQ(
            messages.shown[1].text,
            QString::fromUtf8("El registro está relacionado con un registro de la cuenta  Ahorro"));
        EXPECT_EQ(
            messages.shown[1].detail,
            QString::fromUtf8("¿Desea eliminar el registro relacionado en dicha cuenta también?"));
        const auto account = ReadClosedAccountFile(otherPath());
        bool found = false;
        // The counterpart is looked up by amount and type, because a No clears the id that would
        // otherwise identify it.
        for (const TApunte &other : account->document.Apuntes) {
            if (other.CREDIT == "250,00" && other.TYPE == "Transferencia") {
                found = true;
                EXPECT_TRUE(other.LIAISON.empty()) << c.label;
                EXPECT_TRUE(other.ID_LIEN.empty()) << c.label;
            }
        }
        EXPECT_EQ(found, !c.deleteOther) << c.label;
        // The id is gone from the file in both cases, with the entry or without it.
        EXPECT_EQ(counterpart(kSampleLink), nullptr) << c.label;
        messages.shown.clear();
    }
}

// writeOther is not called, so there is no counterpart to ask about: the one message is the
// ordinary delete question, and one answer is enough.
TEST_F(EntryRulesTest, TransferWithoutTheOtherFileDeletesWithoutAsking)
{
    TApunte &entry = addEntry("Ahorro");
    entry.LIAISON = "Ahorro";
    entry.ID_LIEN = kSampleLink;
    messages.answers = {true};
    EXPECT_TRUE(DeleteEntry(document, entry, context).changed());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(document.Apuntes.count(), 0);
}

// Follows one transfer through its life: added, saved with another amount, then unlinked. After
// each save the other account's file is read back from disk.
TEST_F(EntryRulesTest, AddedTransferWritesItsCounterpart)
{
    writeOther();
    EntryFormValues values = expense(50);
    // With the type field disabled, the form's "Gasto" is ignored and the entry is stored as
    // "Traspasos".
    values.typeEnabled = false;
    values.payee = "Ahorro";
    values.linkedAccount = "Ahorro";

    TApunte &entry = *AddEntry(document, values, 7, context).entry;

    EXPECT_EQ(entry.TYPE, "Traspasos");
    EXPECT_EQ(entry.LIAISON, "Ahorro");
    // A new id in the braced GUID form: 32 hexadecimal digits, 4 hyphens and 2 braces make 38
    // characters.
    ASSERT_EQ(entry.ID_LIEN.size(), 38u);
    const TApunte *other = counterpart(entry.ID_LIEN);
    ASSERT_NE(other, nullptr);
    // The sides are mirrored: a debit of 50,00 here is a credit of 50,00 in the other account, and
    // the counterpart names this account in return.
    EXPECT_EQ(other->CREDIT, "50,00");
    EXPECT_EQ(other->LIAISON, "Corriente");

    // Saved again with a new amount: the counterpart follows.
    values.amount = 80;
    SaveEntry(document, entry, values, 7, context);
    EXPECT_EQ(entry.LIAISON, "Ahorro");
    // Looked up again because the call frees the account that the earlier pointer led into.
    other = counterpart(entry.ID_LIEN);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->CREDIT, "80,00");

    // "Suprimir esta relación": the counterpart stays, unlinked, and so does this entry.
    const AnsiString id = entry.ID_LIEN;
    // An empty account name in the form is what ends the link. The id had to be copied beforehand,
    // as saving clears it in the entry.
    values.linkedAccount.clear();
    SaveEntry(document, entry, values, 7, context);
    EXPECT_TRUE(entry.LIAISON.empty());
    EXPECT_TRUE(entry.ID_LIEN.empty());
    EXPECT_EQ(counterpart(id), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// The entry is added all the same, but without link fields, since nothing in the other account
// would answer to them.
TEST_F(EntryRulesTest, TransferToAMissingFileHasNoLink)
{
    EntryFormValues values = expense(50);
    values.linkedAccount = "Ahorro";
    TApunte &entry = *AddEntry(document, values, 7, context).entry;
    EXPECT_TRUE(entry.LIAISON.empty());
    EXPECT_TRUE(entry.ID_LIEN.empty());

    // A linked entry whose other file is gone loses its link on saving.
    entry.LIAISON = "Ahorro";
    // The link is put in by hand, as adding the entry could not create it. The form still names
    // "Ahorro", so it is the missing file that makes the save drop the link.
    entry.ID_LIEN = kSampleLink;
    SaveEntry(document, entry, values, 7, context);
    EXPECT_TRUE(entry.LIAISON.empty());
    EXPECT_TRUE(entry.ID_LIEN.empty());
}

// A counterpart that could not be changed is still there: the entry keeps
// the link that reaches it (a later save or delete can then try again).
TEST_F(EntryRulesTest, AFailedCounterpartUpdateKeepsTheLink)
{
    writeOther();
    // The file's exact bytes, to prove that a failed update leaves it untouched and not half
    // written.
    const std::string before = readWholeFile(otherPath());
    EntryFormValues values = expense(80);
    values.typeEnabled = false;
    values.payee = "Ahorro";
    values.linkedAccount = "Ahorro";
    TApunte &entry = addEntry("Ahorro");
    entry.LIAISON = "Ahorro";
    entry.ID_LIEN = kSampleLink;
    {
        // Half the present size is too little for the file to be written again, so saving the
        // counterpart fails. The limit ends with this block, and the later save can succeed.
        FileSizeLimit full(rlim_t(before.size() / 2));
        SaveEntry(document, entry, values, 7, context);
    }
    EXPECT_EQ(readWholeFile(otherPath()), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Impossible de modifier l'enregistrement dans le compte lié"));
    EXPECT_EQ(entry.LIAISON, "Ahorro");
    EXPECT_EQ(entry.ID_LIEN, kSampleLink);
    // The entry started at 10,00, so 80,00 shows that its own changes were stored although the
    // counterpart still has the old amount.
    EXPECT_EQ(entry.DEBIT, "80,00") << "the entry itself is saved";

    // With room again, the next save reaches the counterpart.
    messages.shown.clear();
    // The kept id is what lets this second save find the counterpart and bring it to 80,00. Had
    // the link been dropped after the failure, the two entries would have stayed apart.
    SaveEntry(document, entry, values, 7, context);
    const TApunte *other = counterpart(kSampleLink);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->CREDIT, "80,00");
}

TEST_F(EntryRulesTest, DuplicateCopiesAllButMarkLinkAndAttachment)
{
    TApunte &entry = addEntry("Mercado", "R");
    entry.DATEVALUE = kReconciled;
    entry.TYPE = "Cheque 0000012";
    entry.CREDIT = "";
    entry.CAT = kSplitCategory;
    entry.Splits.resize(2);
    entry.NOTES = "nota";
    entry.DATEP = kDate;
    entry.LIAISON = "Ahorro";
    entry.ID_LIEN = kSampleLink;
    entry.ATTACHMENT = "20130310101010000-factura.pdf";
    // Another entry after the original, so that index 2 shows the copy goes to the end and not
    // next to its source.
    addEntry("Otro");

    const EntryChange change = DuplicateEntry(document, entry);

    ASSERT_EQ(document.Apuntes.count(), 3);
    const TApunte &copy = document.Apuntes[2];
    EXPECT_EQ(change.entry, &copy);
    EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
    EXPECT_TRUE(change.confirmationSound);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(copy.SequenceNumber, 2);
    EXPECT_EQ(copy.DATE, entry.DATE);
    EXPECT_EQ(copy.DATEVALUE, entry.DATEVALUE);
    EXPECT_EQ(copy.TYPE, entry.TYPE);
    EXPECT_EQ(copy.TIERS, entry.TIERS);
    EXPECT_EQ(copy.DEBIT, entry.DEBIT);
    EXPECT_EQ(copy.CAT, entry.CAT);
    EXPECT_EQ(copy.Splits.size(), 2u);
    EXPECT_EQ(copy.NOTES, entry.NOTES);
    // The mark and its date belong to the original operation. A copied id would leave two entries
    // claiming the same counterpart, so both link fields start empty, as does the attachment.
    EXPECT_TRUE(copy.P.empty());
    EXPECT_EQ(copy.DATEP, NoDate);
    EXPECT_TRUE(copy.LIAISON.empty());
    EXPECT_TRUE(copy.ID_LIEN.empty());
    EXPECT_TRUE(copy.ATTACHMENT.empty());
}

// Pointing sets "P" and takes the date from the context. Unpointing clears both and asks first if
// the entry is reconciled. Pointing a reconciled entry turns "R" into "P" without a question.
TEST_F(EntryRulesTest, PointAndUnpoint)
{
    struct Case
    {
        const char *label;
        bool point;
        const char *markBefore;
        std::deque<bool> answers;
        const char *markAfter;
        TDateTime dateAfter;
        size_t questions;
    };
    const Case cases[] = {
        {"point", true, "", {}, "P", kReconciled, 0},
        {"point a reconciled entry", true, "R", {}, "P", kReconciled, 0},
        {"unpoint", false, "P", {}, "", NoDate, 0},
        {"unpoint reconciled, Yes", false, "R", {true}, "", NoDate, 1},
        {"unpoint reconciled, No", false, "R", {false}, "R", kDate, 1},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        messages.answers = c.answers;
        document.AccountModified = false;
        TApunte &entry = addEntry("Mercado", c.markBefore);
        // An earlier date than the context's, so the three outcomes can be told apart: kReconciled
        // after pointing, none after unpointing, and kDate when the user refuses.
        entry.DATEP = kDate;

        const EntryChange change = c.point ? PointEntry(document, entry, context)
                                           : UnpointEntry(document, entry, context);

        EXPECT_EQ(entry.P, c.markAfter) << c.label;
        EXPECT_EQ(entry.DATEP, c.dateAfter) << c.label;
        EXPECT_EQ(messages.shown.size(), c.questions) << c.label;
        // In each case that goes through, the mark changes, so comparing it with the old one tells
        // whether the command did anything. The refresh is the unsorted one, as neither command
        // touches the entry's date.
        const bool changed = entry.P != c.markBefore;
        EXPECT_EQ(change.refresh, changed ? BalanceRefresh::Unsorted : BalanceRefresh::None)
            << c.label;
        EXPECT_EQ(document.AccountModified, changed) << c.label;
    }
}

// Blanks are removed first, so " 1 2 " counts as 12. What is left must be all digits and fit a
// signed 32-bit number. Shorter numbers are padded to seven digits, and longer ones such as
// 2147483647 keep their length.
TEST_F(EntryRulesTest, BareNumbersBecomeCheques)
{
    struct Case
    {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        {"12", "Cheque 0000012"},
        {" 1 2 ", "Cheque 0000012"},
        {"0000099", "Cheque 0000099"},
        {"2147483647", "Cheque 2147483647"},
        {"2147483648", "2147483648"}, // past 32 bits: skipped
        {"Cheque 5", "Cheque 5"},
        {"12a", "12a"},
        {"   ", "   "},
        {"", ""},
    };
    // Entries are appended in the order of the cases, so the same index serves both further down.
    for (const Case &c : cases)
        addEntry("Mercado").TYPE = c.before;
    messages.answers = {true};

    const EntryChange change = ConvertNumbersToCheques(document, 7, messages);

    EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
    EXPECT_TRUE(document.AccountModified);
    for (int i = 0; i < document.Apuntes.count(); ++i)
        EXPECT_EQ(document.Apuntes[i].TYPE, cases[i].after) << cases[i].before;
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(
        messages.shown[0].text,
        QString::fromUtf8("Esta función permite buscar los n° de cheque en la columna \"Tipo\"\r"
                          "e insertar la palabra \"Cheque\" delante de este número.\r\r"
                          "Sólo se permite la introducción de datos númericos\r"
                          "como respetando los criterios de formato.\r\r"
                          "Haga clic sobre el botón \"Ok\" para aplicar la conversión."));
    EXPECT_EQ(messages.shown[1].boxKind, MessageKind::Information);
    // The four are "12", " 1 2 ", "0000099" and "2147483647". Types that were left alone are not
    // counted.
    EXPECT_EQ(messages.shown[1].text, QString::fromUtf8("La función ha efectuado 4 reemplazo(s)"));
}

// A No at the opening question stops the command before it reads or reports anything, so there is
// one message. A Yes with no bare number to convert adds a closing message, but the account is
// still not marked as modified.
TEST_F(EntryRulesTest, ChequeConversionCancelledOrWithNothingToDo)
{
    addEntry("Mercado").TYPE = "12";
    messages.answers = {false};
    EXPECT_FALSE(ConvertNumbersToCheques(document, 7, messages).changed());
    EXPECT_EQ(document.Apuntes[0].TYPE, "12");
    EXPECT_EQ(messages.shown.size(), 1u);

    document.Apuntes[0].TYPE = "Tarjeta";
    messages.shown.clear();
    messages.answers = {true};
    EXPECT_FALSE(ConvertNumbersToCheques(document, 7, messages).changed());
    EXPECT_FALSE(document.AccountModified);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              QString::fromUtf8("La función no ha efectuado ningún reemplazo"));
}

// The reverse of saving: the stored type is split into "Cheque" and its number, and the filled
// side decides income or expense. An unknown mark such as "X" loads as no mark. With both sides
// empty the amount is 0, income is off, and the user is told to choose.
TEST_F(EntryRulesTest, FormLoadedFromAnEntry)
{
    // Creates "Ahorro" and nothing else, so the case linked to "Perdida" finds no file.
    writeOther();
    struct Case
    {
        const char *label;
        const char *type, *debit, *credit, *mark, *liaison;
        const char *formType, *cheque;
        bool chequeEnabled, income;
        double amount;
        const char *formMark, *formAccount;
        bool warned;
    };
    const Case cases[] = {
        {"expense", "Gasto", "12,50", "", "", "", "Gasto", "", false, false, 12.5, "", "", false},
        {"cheque",
         "Cheque 0000012",
         "3,00",
         "",
         "P",
         "",
         "Cheque",
         "0000012",
         true,
         false,
         3,
         "P",
         "",
         false},
        {"income reconciled",
         "Ingreso",
         "",
         "7,00",
         "R",
         "",
         "Ingreso",
         "",
         false,
         true,
         7,
         "R",
         "",
         false},
        {"unknown mark", "Gasto", "1,00", "", "X", "", "Gasto", "", false, false, 1, "", "", false},
        {"transfer",
         "Traspasos",
         "5,00",
         "",
         "",
         "Ahorro",
         "Traspasos",
         "",
         false,
         false,
         5,
         "",
         "Ahorro",
         false},
        {"transfer, file gone",
         "Traspasos",
         "5,00",
         "",
         "",
         "Perdida",
         "Traspasos",
         "",
         false,
         false,
         5,
         "",
         "",
         false},
        {"no amount", "Gasto", "", "", "", "", "Gasto", "", false, false, 0, "", "", true},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        TApunte &entry = addEntry("Mercado", c.mark);
        entry.TYPE = c.type;
        entry.DEBIT = c.debit;
        entry.CREDIT = c.credit;
        entry.LIAISON = c.liaison;
        // Linked cases need an id as well as an account name, and the others have neither.
        entry.ID_LIEN = *c.liaison ? kSampleLink : "";

        const EntryFormValues values = FormValuesOf(entry, context);

        EXPECT_EQ(values.type, c.formType) << c.label;
        EXPECT_EQ(values.chequeNumber, c.cheque) << c.label;
        EXPECT_EQ(values.chequeEnabled, c.chequeEnabled) << c.label;
        EXPECT_EQ(values.income, c.income) << c.label;
        EXPECT_DOUBLE_EQ(values.amount, c.amount) << c.label;
        EXPECT_EQ(values.mark, c.formMark) << c.label;
        EXPECT_EQ(values.linkedAccount, c.formAccount) << c.label;
        // The type can be edited unless the linked account was found. When its file is gone, the
        // form shows no account and the type is free again.
        EXPECT_EQ(values.typeEnabled, !*c.formAccount) << c.label;
        EXPECT_EQ(values.payee, "Mercado") << c.label;
        ASSERT_EQ(messages.shown.size(), c.warned ? 1u : 0u) << c.label;
        if (c.warned) {
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Seleccione ingreso o gasto"));
        }
    }
}

TEST_F(EntryRulesTest, FormQuestions)
{
    EXPECT_EQ(MarkChoices().size(), 3);
    // Position and mark must convert into each other without loss, or loading an entry and saving
    // it unchanged would alter its mark.
    for (int choice = 0; choice < 3; ++choice)
        EXPECT_EQ(ChoiceForMark(MarkForChoice(choice)), choice);

    messages.answers = {false, true};
    EXPECT_FALSE(ConfirmReconciledMark(messages));
    EXPECT_TRUE(ConfirmReconciledMark(messages));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Conciliación"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("La conciliación se realiza normalmente de forma automática"));

    messages.shown.clear();
    messages.answers = {false, true};
    // An amount of 0.01 passes without a question and takes no answer from the queue. The two
    // calls with zero then use the No and the Yes, which accounts for the two messages.
    EXPECT_TRUE(ConfirmZeroAmount(0.01, messages));
    EXPECT_FALSE(ConfirmZeroAmount(0, messages));
    EXPECT_TRUE(ConfirmZeroAmount(0, messages));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Advertencia"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Importe vacío"));
    EXPECT_EQ(messages.shown[0].detail,
              QString::fromUtf8("El importe está a cero o es erróneo ¿desea continuar?"));
}

} // namespace
