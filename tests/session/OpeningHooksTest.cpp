// Opening an account with the scheduled entries and the budget alert hooked
// in as the main window hooks them.
#include "session/OpeningHooks.h"
#include "session/SessionFakes.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "storage/SafeFile.h"
#include "support/SampleAccount.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Each test gets a fresh folder and rig. The hooks are installed on the session before any account
// opens, so a test only has to write files, call OpenAccount and look at the document, the view
// and the rows handed over.
class OpeningHooksTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    SessionRig rig;
    std::vector<PendingOccurrence> pending;
    // Counts the calls themselves, because an empty pending list alone cannot tell one handover
    // without rows from no handover.
    int pendingHandovers = 0;

    void SetUp() override
    {
        // The sample's monthly electricity bill from 1 February 2013 is due
        // on 1 November and 1 December 2026.
        setFixedToday(encodeDate(2026, 12, 16));
        rig.session.workFolder = folder.path();
        // The hook hands its rows to a callback. The fixture keeps them in place of a page, so a
        // test can see what was left for the user to decide.
        rig.session.generateSchedule = ScheduleGenerationOnOpen(
            rig.session, rig.messages, rig.view, [this](std::vector<PendingOccurrence> rows) {
                pending = std::move(rows);
                ++pendingHandovers;
            });
        // The period comes from a callable rather than a fixed value. Here it is December 2012,
        // where the tests put their budget, and it does not follow the fixed date of 2026.
        rig.session.budgetAlert = BudgetAlertOnOpen([] {
            PeriodSelection period = PeriodSelection::startingAt(encodeDate(2012, 12, 1));
            return period;
        });
    }
    void TearDown() override
    {
        // The fixed date and the format settings are reached through free functions, not through
        // the rig, so they outlive the fixture. Without this reset a later test would run on 16
        // December 2026.
        setFixedToday(NoDate);
        formatSettings() = TFormatSettings::spanish();
    }

    // Saves the sample account under the given name in the work folder and returns its full path.
    // The change runs after the sample is filled and the protection removed, so a test can
    // override any of it. A failed save is reported with EXPECT because ASSERT needs a function
    // that returns void.
    QString write(const char *name, const std::function<void(TDataObject &)> &change = {})
    {
        TDataObject document;
        fillSampleAccount(document);
        document.Cuenta.Password = "";
        document.Cuenta.CRYPT = false;
        // The default is an empty std::function, and calling one throws.
        if (change)
            change(document);
        ScriptedMessages messages;
        const QString file = folder.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(SaveAccountFile(document, file, messages));
        return file;
    }
};

TEST_F(OpeningHooksTest, DueEntriesGeneratedOnOpeningLeaveTheModificationDate)
{
    // The linked account has to be on disk before the other is opened: generating an entry linked
    // to it also writes a counterpart into that file.
    write("Ahorro.lgr");
    const QString file = write("Corriente.lgr", [](TDataObject &d) {
        // This flag asks for the alert text. The link below names the other account by its file
        // name without the extension.
        d.Cuenta.ALERTEECHEANCES = true;
        d.Vencimientos[0].LIAISONECH = "Ahorro";
    });

    const AnsiString alert = rig.session.OpenAccount(file);
    ASSERT_TRUE(rig.session.accountOpen());
    EXPECT_EQ(alert,
              ScheduleAlertText("  01/11/2026  Iberdrola       Vivienda        Luz                "
                                "  45,20          \r"
                                "  01/12/2026  Iberdrola       Vivienda        Luz                "
                                "  45,20          \r"));
    // Three sample entries plus the occurrences of November and December make five, so index 4 is
    // the December one.
    ASSERT_EQ(rig.document.Apuntes.count(), 5);
    const TApunte &generated = rig.document.Apuntes[4];
    EXPECT_EQ(generated.DATE, encodeDate(2026, 12, 1));
    EXPECT_EQ(generated.LIAISON, "Ahorro");

    // The counterpart names the account being opened.
    const auto other = ReadClosedAccountFile(folder.filePath(QStringLiteral("Ahorro.lgr")));
    const TApunte *counterpart = nullptr;
    for (const TApunte &entry : other->document.Apuntes) {
        // Both halves of a linked entry carry the same ID_LIEN, which is how the counterpart is
        // found among the other account's own entries.
        if (entry.ID_LIEN == generated.ID_LIEN)
            counterpart = &entry;
    }
    ASSERT_NE(counterpart, nullptr);
    EXPECT_EQ(counterpart->TIERS, "Corriente");
    // The bill is an expense of 45,20 here and therefore arrives as a credit of 45,20 on the other
    // side, with an income type.
    EXPECT_EQ(counterpart->CREDIT, "45,20");
    EXPECT_EQ(counterpart->TYPE, "Ingreso");

    // Entries generated on opening do not count as an edit by the user. The account stays
    // unmodified, and even an explicit save writes the old date of 5 January 2013 next to the new
    // entries.
    EXPECT_FALSE(rig.document.AccountModified);
    EXPECT_EQ(rig.view.modified, QStringLiteral("Modificada el 05/01/2013"));
    ASSERT_TRUE(rig.session.saveAccount());
    const std::string saved = readWholeFile(file);
    EXPECT_NE(saved.find("<PRECEDENT>2013-01-05</PRECEDENT>"), std::string::npos);
    EXPECT_NE(saved.find("<DATE>2026-12-01</DATE>"), std::string::npos);
    // The callback runs once even when everything was inserted, with an empty list.
    EXPECT_EQ(pendingHandovers, 1);
    EXPECT_TRUE(pending.empty());
}

TEST_F(OpeningHooksTest, PendingOccurrencesHandedToThePage)
{
    const QString file = write("Corriente.lgr", [](TDataObject &d) {
        // With insertion off the document keeps its three entries and both occurrences go to the
        // callback instead. The alert stays empty although its own flag is on.
        d.Cuenta.ECHEANCEINSERT = false;
        d.Cuenta.ALERTEECHEANCES = true;
    });
    EXPECT_EQ(rig.session.OpenAccount(file), "");
    EXPECT_EQ(rig.document.Apuntes.count(), 3);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].date, encodeDate(2026, 11, 1));
    EXPECT_EQ(pending[0].expense, "45,20");
}

TEST_F(OpeningHooksTest, BudgetAlertOfTheSelectedPeriod)
{
    const auto overspent = [](TDataObject &d) {
        // Without scheduled entries the opening text can only begin with the budget section, which
        // the prefix check below relies on.
        d.Vencimientos.clear();
        d.Cuenta.ALERTEBUDGET = true;
        d.Presupuestos[0].DATEDBUD = encodeDate(2012, 12, 1);
        // The alert shows what is left of the budget: 20,00 less 30,00 spent gives the -10,00
        // expected below.
        d.Presupuestos[0].MONTBUD = "20,00";
    };
    const QString file = write("Corriente.lgr", overspent);
    const AnsiString alert = rig.session.OpenAccount(file);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(alert.rfind("- Alertas sobre el presupuesto: (Diciembre 2012)\r", 0), 0u) << alert;
    EXPECT_NE(alert.find(ansi("  Alimentación                             -10,00")),
              AnsiString::npos)
        << alert;

    // Off in the account: the budget is not even computed.
    rig.document.Cuenta.ALERTEBUDGET = false;
    EXPECT_EQ(rig.session.budgetAlert(rig.document), "");
}

} // namespace
