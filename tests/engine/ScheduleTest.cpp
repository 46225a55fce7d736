// Scheduled entries: the dates each periodicity gives, which occurrences are
// due, inserting or listing them, scheduled transfers in the other account's
// file, the alert text, and the form's rules.
#include "engine/Schedule.h"
#include "model/FixedTexts.h"
#include "ports/AccountView.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Takes the day first, in the order of the expected texts, while encodeDate takes the year first.
TDateTime d(int day, int month, int year)
{
    return encodeDate(year, month, day);
}

// Dates are compared as texts, so a failure prints readable days instead of serial numbers.
std::vector<AnsiString> texts(const std::vector<TDateTime> &dates)
{
    std::vector<AnsiString> result;
    for (TDateTime date : dates)
        result.push_back(ShortDateText(date));
    return result;
}

struct OccurrenceCase
{
    const char *periodicity;
    TDateTime start;
    TDateTime end;
    std::vector<AnsiString> expected;
};

// Month steps are clamped to the month's last day but counted from the start date. From 31/01/2024
// the second date is 29/02 and the third 31/03; stepping on from the clamped date would give
// 29/03. The fortnightly period is no fixed number of days: it places two dates in a month, so
// 01/03 is followed by 16/03 and then 01/04.
TEST(OccurrenceDatesTest, EveryPeriodicityAndItsClamping)
{
    // The end day itself is included. Weekly from 01/01/2024, an end on the 22nd gives the 22nd,
    // and an end on the 21st stops at the 15th.
    const std::vector<OccurrenceCase> cases = {
        // A schedule from the 31st keeps coming back to it.
        {"Mensual",
         d(31, 1, 2024),
         d(30, 4, 2024),
         {"31/01/2024", "29/02/2024", "31/03/2024", "30/04/2024"}},
        {"Mensual",
         d(31, 1, 2023),
         d(31, 5, 2023),
         {"31/01/2023", "28/02/2023", "31/03/2023", "30/04/2023", "31/05/2023"}},
        {"Mensual",
         d(15, 11, 2023),
         d(15, 2, 2024),
         {"15/11/2023", "15/12/2023", "15/01/2024", "15/02/2024"}},
        {"Quincenal",
         d(1, 3, 2024),
         d(1, 5, 2024),
         {"01/03/2024", "16/03/2024", "01/04/2024", "16/04/2024", "01/05/2024"}},
        // 28-day February: +14 from the 14th, +13 from the second half.
        {"Quincenal",
         d(14, 1, 2023),
         d(13, 3, 2023),
         {"14/01/2023", "29/01/2023", "14/02/2023", "28/02/2023", "13/03/2023"}},
        {"Quincenal", d(1, 2, 2023), d(1, 3, 2023), {"01/02/2023", "16/02/2023", "01/03/2023"}},
        // 29-day February: +15 in the first half, +14 in the second.
        {"Quincenal",
         d(14, 1, 2024),
         d(14, 3, 2024),
         {"14/01/2024", "29/01/2024", "14/02/2024", "29/02/2024", "14/03/2024"}},
        {"Quincenal", d(1, 2, 2024), d(1, 3, 2024), {"01/02/2024", "16/02/2024", "01/03/2024"}},
        {"Anual",
         d(29, 2, 2024),
         d(1, 3, 2028),
         {"29/02/2024", "28/02/2025", "28/02/2026", "28/02/2027", "29/02/2028"}},
        {"Semanal",
         d(1, 1, 2024),
         d(22, 1, 2024),
         {"01/01/2024", "08/01/2024", "15/01/2024", "22/01/2024"}},
        {"Semanal", d(1, 1, 2024), d(21, 1, 2024), {"01/01/2024", "08/01/2024", "15/01/2024"}},
        {"Bimensual",
         d(31, 12, 2023),
         d(30, 6, 2024),
         {"31/12/2023", "29/02/2024", "30/04/2024", "30/06/2024"}},
        {"Trimestral",
         d(31, 10, 2023),
         d(31, 7, 2024),
         {"31/10/2023", "31/01/2024", "30/04/2024", "31/07/2024"}},
        {"Semestral", d(31, 8, 2023), d(1, 9, 2024), {"31/08/2023", "29/02/2024", "31/08/2024"}},
        {"Mensual", d(5, 5, 2024), d(5, 5, 2024), {"05/05/2024"}},
        // A single occurrence, whatever the end, and any unknown text.
        {"Una vez", d(5, 5, 2024), NoDate, {"05/05/2024"}},
        {"Una vez", d(5, 5, 2024), d(1, 1, 2020), {"05/05/2024"}},
        {"Cada tanto", d(5, 5, 2024), d(5, 5, 2025), {"05/05/2024"}},
        // No end, or no start: nothing.
        {"Mensual", d(5, 5, 2024), NoDate, {}},
        {"Una vez", NoDate, d(5, 5, 2024), {}},
    };
    for (const OccurrenceCase &c : cases) {
        // The list starts with a stray date to prove that the call replaces the contents instead
        // of appending, also where the expected result is empty.
        std::vector<TDateTime> dates{1.0};
        // The end comes before the start in this call, the reverse of the table's order. The rows
        // without a start or an end return true as well: no dates is a valid answer, not a
        // refusal.
        EXPECT_TRUE(OccurrenceDates(c.periodicity, c.end, c.start, dates));
        EXPECT_EQ(texts(dates), c.expected) << c.periodicity << " from " << ShortDateText(c.start);
    }
}

// The arguments are end 4 May, start 5 May. A repeating schedule refuses this order, while the
// single occurrence in the table above ignores its end date.
TEST(OccurrenceDatesTest, EndBeforeStartIsRefused)
{
    std::vector<TDateTime> dates;
    EXPECT_FALSE(OccurrenceDates("Semanal", d(4, 5, 2024), d(5, 5, 2024), dates));
    EXPECT_TRUE(dates.empty());
}

// The only date in range is 01/01/9999, yet the call throws, because the following date, in year
// 10000, is worked out before it is compared with the end. The test with the broken schedule
// further down relies on this exception.
TEST(OccurrenceDatesTest, DatesPastTheLastYearThrow)
{
    std::vector<TDateTime> dates;
    EXPECT_THROW(OccurrenceDates("Anual", d(31, 12, 9999), d(1, 1, 9999), dates),
                 std::out_of_range);
}

// A transfer context needs a busy indicator; this one shows nothing, so the tests run without a
// window.
class IdleBusy final : public BusyIndicator
{
protected:
    void showBusy(bool) override {}
};

// Today is 20 June 2024; the window reaches back 61 days, to 20 April.
class ScheduleTest : public ::testing::Test
{
protected:
    const TDateTime kToday = d(20, 6, 2024);
    QTemporaryDir folder;
    TDataObject document;
    ScriptedMessages messages;
    IdleBusy busy;
    // Members are initialised in the order of declaration. The transfer context takes messages and
    // busy, and the schedule context takes the folder's path and the transfer's address, so both
    // must stay below what they use.
    TransferContext transfer{"Corriente", messages, busy};
    ScheduleContext context{messages, folder.path(), &transfer};

    void SetUp() override
    {
        setFixedToday(kToday);
        // The only type with a value date rule: an entry of 1 May gets 3 May. Types that are not
        // in the list, such as "Recibo", keep the entry's own date as value date.
        TTipo &card = document.Tipos.add();
        card.NAME = "Tarjeta";
        card.MODEVALUE = ansi("Después del");
        card.JOURVALUE = "2";
    }
    void TearDown() override { setFixedToday(NoDate); }

    // Adds a monthly expense of 650,00 without an end unless told otherwise; a test makes it an
    // income by setting OPERATIONECH to 1. OccurrenceDates gives nothing for a repeating schedule
    // without an end, so for these the generation has to supply the limit from its window.
    TVencimiento &schedule(TDateTime start,
                           const char *periodicity = "Mensual",
                           TDateTime end = NoDate,
                           const char *payee = "Casero")
    {
        TVencimiento &s = document.Vencimientos.add();
        s.DATEDEB = start;
        s.DATEFIN = end;
        s.PERIODE = periodicity;
        s.TYPEECH = "Recibo";
        s.TIERSECH = payee;
        s.CATECH = "Vivienda";
        s.SCATECH = "Alquiler";
        s.NOTEECH = "Piso";
        s.MONTECH = "650,00";
        return s;
    }

    // The dates come in the order of the list, not sorted, so the expectations also fix the order
    // of insertion.
    std::vector<AnsiString> entryDates() const
    {
        std::vector<AnsiString> result;
        for (const TApunte &entry : document.Apuntes)
            result.push_back(ShortDateText(entry.DATE));
        return result;
    }

    GenerationResult generate() { return GenerateDueEntries(document, context); }

    QString otherPath() const { return folder.filePath(QStringLiteral("Ahorro.lgr")); }
    // Must stay void, because a failing ASSERT_TRUE returns from the function without a value. It
    // leaves only this helper, not the test that called it.
    void writeOther()
    {
        TDataObject other;
        fillSampleAccount(other);
        // counterpart() opens the file with nothing but its path, so it is saved with no password
        // and with CRYPT off.
        other.Cuenta.CRYPT = false;
        other.Cuenta.Password = "";
        ASSERT_TRUE(SaveAccountFile(other, otherPath(), messages));
        // Drops whatever saving may have shown, so that a test counts only its own messages.
        messages.shown.clear();
    }
    const TApunte *counterpart(std::string_view id)
    {
        // The file is read from disk again on each call, so the check covers what was really
        // written. The returned pointer points into m_other and dangles after the next call.
        m_other = ReadClosedAccountFile(otherPath());
        for (const TApunte &entry : m_other->document.Apuntes) {
            if (entry.ID_LIEN == id)
                return &entry;
        }
        return nullptr;
    }

private:
    std::unique_ptr<ClosedAccountFile> m_other;
};

TEST_F(ScheduleTest, DueWindowFromTheWindowStartToTheMonthEnd)
{
    // The occurrences from January to March are left out as well: a schedule older than the window
    // is not caught up from its start.
    schedule(d(1, 1, 2024));
    const GenerationResult result = generate();
    // 1 April is before 20 April; 1 July after the month's end.
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"01/05/2024", "01/06/2024"}));
    EXPECT_EQ(result.inserted, 2);
    EXPECT_TRUE(result.pending.empty());
    EXPECT_TRUE(document.AccountModified);
    EXPECT_TRUE(messages.shown.empty());
}

// With the setting off, 25 June is held back because it lies after today, 20 June. With it on, the
// window runs to 30 June. The second pass adds only the new date, since 25 May already has its
// entry.
TEST_F(ScheduleTest, BeginningOfMonthSettingDecidesAboutTheRestOfTheMonth)
{
    schedule(d(25, 5, 2024));
    document.Cuenta.ECHEANCED = false;
    generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"25/05/2024"}));
    document.Cuenta.ECHEANCED = true;
    generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"25/05/2024", "25/06/2024"}));
}

TEST_F(ScheduleTest, WindowLengthIsTheAccountsSetting)
{
    schedule(d(1, 1, 2024));
    // The usual 61 days would leave out 1 April; 100 days bring it in, while 1 March still falls
    // before the window.
    document.Cuenta.ECHEANCEDAYMIN = 100; // back to 12 March
    generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"01/04/2024", "01/05/2024", "01/06/2024"}));
}

// PREVECH moves only the far limit, from the end of this month to the schedule's end date. The
// near limit stays at 20 April, so the list begins on 1 May and closes with 1 December, the last
// occurrence before the 15th.
TEST_F(ScheduleTest, UpToTheEndDateInsertsEverythingUntilThen)
{
    TVencimiento &s = schedule(d(1, 1, 2024), "Mensual", d(15, 12, 2024));
    s.PREVECH = true;
    generate();
    EXPECT_EQ(entryDates(),
              (std::vector<AnsiString>{"01/05/2024",
                                       "01/06/2024",
                                       "01/07/2024",
                                       "01/08/2024",
                                       "01/09/2024",
                                       "01/10/2024",
                                       "01/11/2024",
                                       "01/12/2024"}));
}

// Without an end date there is nothing to run up to, so PREVECH has no effect and the ordinary
// window applies.
TEST_F(ScheduleTest, UpToTheEndDateNeedsAnEndDate)
{
    TVencimiento &s = schedule(d(1, 1, 2024));
    s.PREVECH = true;
    generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"01/05/2024", "01/06/2024"}));
}

TEST_F(ScheduleTest, EndDateAndSingleOccurrences)
{
    // The end on 15 May cuts off 1 June, which the window alone would allow. The single date of 10
    // July is not due because the window closes on 30 June.
    schedule(d(1, 1, 2024), "Mensual", d(15, 5, 2024));
    schedule(d(10, 6, 2024), "Una vez", NoDate, "Notario");
    schedule(d(10, 7, 2024), "Una vez", NoDate, "Gestor");
    // Written elsewhere: an end before the start is skipped.
    schedule(d(10, 6, 2024), "Semanal", d(1, 6, 2024), "Jardinero");
    generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"01/05/2024", "10/06/2024"}));
    EXPECT_TRUE(messages.shown.empty());
}

// An occurrence is due only while no entry stands for it, and this is looked up in the account's
// entries, so repeating the pass is harmless. With nothing inserted, the alert text stays empty.
TEST_F(ScheduleTest, GeneratingTwiceInsertsNothing)
{
    schedule(d(1, 1, 2024));
    generate();
    // The first pass set the flag, so it is cleared to show that the second leaves it alone.
    document.AccountModified = false;
    const GenerationResult second = generate();
    EXPECT_EQ(document.Apuntes.count(), 2);
    EXPECT_EQ(second.inserted, 0);
    EXPECT_TRUE(second.alertText.empty());
    EXPECT_FALSE(document.AccountModified);
}

// The second schedule's only date is also 1 June, with the same type, payee and categories. The
// lookup therefore has to see entries inserted earlier in the same pass.
TEST_F(ScheduleTest, TwoSchedulesOfTheSameOperationInsertItOnce)
{
    schedule(d(1, 6, 2024), "Una vez");
    schedule(d(1, 6, 2024), "Mensual", d(1, 6, 2024));
    EXPECT_EQ(generate().inserted, 1);
}

TEST_F(ScheduleTest, AnEntryOfTheOccurrenceMatchesIgnoringCase)
{
    schedule(d(1, 1, 2024));
    // Amount and note are left empty here and the entry still matches, so neither of them takes
    // part in the comparison.
    auto entry = std::make_unique<TApunte>();
    entry->DATE = d(1, 5, 2024);
    entry->TYPE = "RECIBO";
    entry->TIERS = "casero";
    entry->CAT = "vivienda";
    entry->SCAT = "ALQUILER";
    document.AppendEntry(std::move(entry));
    generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"01/05/2024", "01/06/2024"}));
}

// The payee is part of the comparison, so the renamed entry no longer stands for 1 May and that
// occurrence is inserted again. It goes to the end of the list, at index 2, although its date is
// the earliest.
TEST_F(ScheduleTest, ChangedPayeeMakesTheOccurrenceDueAgain)
{
    schedule(d(1, 1, 2024));
    generate();
    document.Apuntes[0].TIERS = "Otro";
    const GenerationResult again = generate();
    EXPECT_EQ(again.inserted, 1);
    EXPECT_EQ(document.Apuntes.count(), 3);
    EXPECT_EQ(document.Apuntes[2].TIERS, "Casero");
    EXPECT_EQ(document.Apuntes[2].DATE, d(1, 5, 2024));
}

TEST_F(ScheduleTest, GeneratedEntryTakesTheScheduledValues)
{
    // The end on 1 May leaves a single occurrence in the window, so the expense is entry 0 and the
    // income entry 1.
    TVencimiento &s = schedule(d(1, 1, 2024), "Mensual", d(1, 5, 2024));
    s.TYPEECH = "Tarjeta";
    TVencimiento &income = schedule(d(1, 5, 2024), "Una vez", NoDate, "Empresa");
    income.OPERATIONECH = 1;
    income.MONTECH = "1200,00";
    // No file of this name is in the folder. The entry must still be inserted, with both link
    // fields empty, so that it does not point to a counterpart that was not written.
    income.LIAISONECH = "NoExiste";
    generate();
    ASSERT_EQ(document.Apuntes.count(), 2);
    const TApunte &expense = document.Apuntes[0];
    EXPECT_EQ(expense.DATE, d(1, 5, 2024));
    EXPECT_EQ(expense.DATEVALUE, d(3, 5, 2024)) << "the type's value date";
    EXPECT_EQ(expense.TYPE, "Tarjeta");
    EXPECT_EQ(expense.TIERS, "Casero");
    EXPECT_EQ(expense.CAT, "Vivienda");
    EXPECT_EQ(expense.SCAT, "Alquiler");
    EXPECT_EQ(expense.NOTES, "Piso");
    EXPECT_EQ(expense.DEBIT, "650,00");
    EXPECT_EQ(expense.CREDIT, "");
    EXPECT_EQ(expense.P, "");
    EXPECT_EQ(expense.DATEP, NoDate);
    EXPECT_EQ(expense.SequenceNumber, 0);
    const TApunte &credit = document.Apuntes[1];
    EXPECT_EQ(credit.DATEVALUE, credit.DATE) << "a type without value date";
    EXPECT_EQ(credit.CREDIT, "1200,00");
    EXPECT_EQ(credit.DEBIT, "");
    EXPECT_EQ(credit.LIAISON, "") << "the other account's file is missing";
    EXPECT_EQ(credit.ID_LIEN, "");
    EXPECT_EQ(credit.SequenceNumber, 1);
}

// The rent is scheduled for 1 May but listed under 3 May, because the alert shows the value date.
// Texts are cut to their column, so the payee keeps 15 characters, "Inmobiliaria So", while the
// amount 12345678,90 appears whole. Lines end with a carriage return alone.
TEST_F(ScheduleTest, AlertTextListsTheInsertedEntriesInColumns)
{
    TVencimiento &rent = schedule(d(1, 5, 2024), "Una vez", NoDate, "Inmobiliaria Sol y Mar S.L.");
    rent.TYPEECH = "Tarjeta";
    TVencimiento &pay = schedule(d(2, 5, 2024), "Una vez", NoDate, "Empresa");
    pay.OPERATIONECH = 1;
    pay.MONTECH = "12345678,90";
    pay.CATECH = ansi("Nómina");
    pay.SCATECH = "";
    const GenerationResult result = generate();
    EXPECT_EQ(result.alertText,
              ansi("- Alertas sobre los vencimientos generados de forma automática:\r"
                   "  Fecha       Tercero         Categoría       Subcategoría         Gasto   "
                   "Ingreso\r  ")
                  + std::string(80, '-')
                  + ansi("\r"
                         "  03/05/2024  Inmobiliaria So Vivienda        Alquiler            650,00"
                         "          \r"
                         "  02/05/2024  Empresa         Nómina                                    "
                         "12345678,90\r"));
}

// With ECHEANCEINSERT off the same search runs, but its results are only listed and the account
// stays unmodified. They follow the order of the schedules: two dates of the first, then the
// single one of the second.
TEST_F(ScheduleTest, AutomaticInsertionOffListsPendingOccurrences)
{
    document.Cuenta.ECHEANCEINSERT = false;
    TVencimiento &s = schedule(d(1, 1, 2024));
    // The link is carried into the listed occurrence as it stands, although no such file exists;
    // the file matters only when the entry is made.
    s.LIAISONECH = "Ahorro";
    TVencimiento &income = schedule(d(5, 6, 2024), "Una vez", NoDate, "Empresa");
    income.OPERATIONECH = 1;
    const GenerationResult result = generate();
    EXPECT_EQ(document.Apuntes.count(), 0);
    EXPECT_TRUE(result.alertText.empty());
    EXPECT_FALSE(document.AccountModified);
    ASSERT_EQ(result.pending.size(), 3u);
    EXPECT_EQ(result.pending[0],
              (PendingOccurrence{d(1, 5, 2024),
                                 "Recibo",
                                 "Casero",
                                 "650,00",
                                 "",
                                 "Vivienda",
                                 "Alquiler",
                                 "Piso",
                                 "Ahorro"}));
    EXPECT_EQ(result.pending[1].date, d(1, 6, 2024));
    EXPECT_EQ(result.pending[2].expense, "");
    // The amount is the helper's 650,00; OPERATIONECH alone moves it from the expense column to
    // the income column.
    EXPECT_EQ(result.pending[2].income, "650,00");

    // For a chosen schedule the list holds its own occurrences only, in the same form as the
    // general list.
    const auto selected = ListPendingForSelected(document, document.Vencimientos[1], messages);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], result.pending[2]);
}

// Listing for a selection ignores the insertion setting, and it must not insert either: 1 May and
// 1 June are returned and the account stays empty.
TEST_F(ScheduleTest, PendingListedEvenWithAutomaticInsertionOnForTheSelection)
{
    schedule(d(1, 1, 2024));
    const auto selected = ListPendingForSelected(document, document.Vencimientos[0], messages);
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_EQ(document.Apuntes.count(), 0);
}

TEST_F(ScheduleTest, EnteringAPendingOccurrence)
{
    document.Cuenta.ECHEANCEINSERT = false;
    TVencimiento &s = schedule(d(1, 1, 2024));
    s.TYPEECH = "Tarjeta";
    GenerationResult result = generate();
    ASSERT_EQ(result.pending.size(), 2u);

    // Position 1 is the occurrence of 1 June. Entering it adds the entry and also removes it from
    // the caller's list, so positions taken before the call no longer hold.
    const EntryChange change = EnterPendingOccurrence(document, result.pending, 1, context);
    EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
    ASSERT_EQ(document.Apuntes.count(), 1);
    const TApunte &entry = document.Apuntes[0];
    EXPECT_EQ(change.entry, &entry);
    EXPECT_EQ(entry.DATE, d(1, 6, 2024));
    EXPECT_EQ(entry.DATEVALUE, d(3, 6, 2024));
    EXPECT_EQ(entry.DEBIT, "650,00");
    EXPECT_EQ(entry.CREDIT, "");
    EXPECT_EQ(entry.TIERS, "Casero");
    EXPECT_EQ(entry.NOTES, "Piso");
    EXPECT_TRUE(document.AccountModified);
    ASSERT_EQ(result.pending.size(), 1u);
    EXPECT_EQ(result.pending[0].date, d(1, 5, 2024));

    // What was entered is no longer pending.
    EXPECT_EQ(generate().pending.size(), 1u);
    // The list holds one element, so position 5 is out of range; the call must answer with an
    // unchanged result.
    EXPECT_FALSE(EnterPendingOccurrence(document, result.pending, 5, context).changed());
}

// The counterpart mirrors the entry: an expense here is an income there with the same amount,
// date, categories and note. Its payee and its link both name this account, "Corriente", taken
// from the transfer context.
TEST_F(ScheduleTest, ScheduledTransferWritesItsCounterpartTypedByDirection)
{
    writeOther();
    TVencimiento &s = schedule(d(1, 6, 2024), "Una vez");
    s.LIAISONECH = "Ahorro";
    TVencimiento &income = schedule(d(2, 6, 2024), "Una vez", NoDate, "Empresa");
    income.LIAISONECH = "Ahorro";
    income.OPERATIONECH = 1;
    income.MONTECH = "80,00";
    generate();
    ASSERT_EQ(document.Apuntes.count(), 2);

    const TApunte &expense = document.Apuntes[0];
    EXPECT_EQ(expense.LIAISON, "Ahorro");
    // Both sides carry the same identifier, and counterpart() finds the other side by it.
    EXPECT_EQ(expense.ID_LIEN.size(), 38u);
    EXPECT_EQ(expense.TYPE, "Recibo") << "this side keeps the scheduled values";
    const TApunte *other = counterpart(expense.ID_LIEN);
    ASSERT_NE(other, nullptr);
    // Only the counterpart's type is set by its direction; the scheduled "Recibo" is not carried
    // over.
    EXPECT_EQ(other->TYPE, kIncomeText);
    EXPECT_EQ(other->TIERS, "Corriente");
    EXPECT_EQ(other->CREDIT, "650,00");
    EXPECT_EQ(other->DEBIT, "");
    EXPECT_EQ(other->CAT, "Vivienda");
    EXPECT_EQ(other->SCAT, "Alquiler");
    EXPECT_EQ(other->NOTES, "Piso");
    EXPECT_EQ(other->DATE, d(1, 6, 2024));
    EXPECT_EQ(other->LIAISON, "Corriente");

    const TApunte &credit = document.Apuntes[1];
    ASSERT_EQ(credit.LIAISON, "Ahorro");
    // Each transfer needs its own identifier, or two transfers to the same account could not be
    // told apart.
    EXPECT_NE(credit.ID_LIEN, expense.ID_LIEN);
    // This call reads the file again and replaces the document behind the previous pointer, so the
    // checks on the first counterpart have to come before it.
    other = counterpart(credit.ID_LIEN);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->TYPE, kExpenseText);
    EXPECT_EQ(other->DEBIT, "80,00");
    EXPECT_EQ(other->CREDIT, "");
}

// With insertion off, the pass only lists the transfer; entering it later has to write both sides
// just as automatic insertion does. The direction here is the opposite one, an income whose
// counterpart is an expense.
TEST_F(ScheduleTest, EnteredPendingTransferWritesItsCounterpart)
{
    writeOther();
    document.Cuenta.ECHEANCEINSERT = false;
    TVencimiento &s = schedule(d(1, 6, 2024), "Una vez");
    s.LIAISONECH = "Ahorro";
    s.OPERATIONECH = 1;
    GenerationResult result = generate();
    ASSERT_EQ(result.pending.size(), 1u);
    EnterPendingOccurrence(document, result.pending, 0, context);
    const TApunte &entry = document.Apuntes[0];
    EXPECT_EQ(entry.CREDIT, "650,00");
    ASSERT_EQ(entry.LIAISON, "Ahorro");
    const TApunte *other = counterpart(entry.ID_LIEN);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->TYPE, kExpenseText);
    EXPECT_EQ(other->DEBIT, "650,00");
}

TEST_F(ScheduleTest, ReadOnlyOtherAccountLeavesTheEntryUnlinked)
{
    writeOther();
    // Without write permission the counterpart cannot be saved. The permission is given back
    // before the first ASSERT, so that a failing check does not leave a read-only file behind.
    QFile::setPermissions(otherPath(), QFile::ReadOwner);
    TVencimiento &s = schedule(d(1, 6, 2024), "Una vez");
    s.LIAISONECH = "Ahorro";
    generate();
    QFile::setPermissions(otherPath(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(document.Apuntes.count(), 1);
    // The entry itself is kept, since the payment is due either way; only the link is dropped.
    EXPECT_EQ(document.Apuntes[0].LIAISON, "") << "no counterpart was written";
    EXPECT_EQ(document.Apuntes[0].ID_LIEN, "");
    ASSERT_EQ(messages.shown.size(), 1u) << "the read-only box";
}

TEST_F(ScheduleTest, ADateErrorStopsThePassAndKeepsWhatWasInserted)
{
    schedule(d(1, 6, 2024), "Una vez");
    // From 30/11/9999 the next date is 30/12/9999 and the one after it passes the last year, which
    // throws. These dates lie far beyond the window, yet working them out is enough to fail.
    schedule(d(30, 11, 9999), "Mensual", d(31, 12, 9999), "Roto");
    // This one is due, but it comes after the failing schedule and is never reached, which shows
    // that the pass stops instead of moving on.
    schedule(d(2, 6, 2024), "Una vez", NoDate, "Nunca");
    const GenerationResult result = generate();
    EXPECT_EQ(entryDates(), (std::vector<AnsiString>{"01/06/2024"}));
    EXPECT_EQ(result.inserted, 1);
    // What was inserted before the error is still reported, so the user learns about the entry
    // that stays in the account.
    EXPECT_FALSE(result.alertText.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Ha ocurrido un error, verifique las fechas de vencimientos."));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
}

TEST_F(ScheduleTest, DeleteAsksAndKeepsTheGeneratedEntries)
{
    schedule(d(1, 1, 2024));
    generate();
    document.AccountModified = false;
    // The answers are used in order: the first question is declined and must change nothing, the
    // second is accepted.
    messages.answers = {false, true};
    EXPECT_FALSE(DeleteScheduledEntry(document, 0, messages));
    EXPECT_EQ(document.Vencimientos.count(), 1);
    EXPECT_FALSE(document.AccountModified);
    EXPECT_TRUE(DeleteScheduledEntry(document, 0, messages));
    EXPECT_EQ(document.Vencimientos.count(), 0);
    // The schedule and its entries are independent once inserted, so deleting the schedule leaves
    // both entries in place.
    EXPECT_EQ(document.Apuntes.count(), 2);
    EXPECT_TRUE(document.AccountModified);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Eliminar el vencimiento?"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("Mensual de Casero"));
}

struct FormCase
{
    const char *name;
    ScheduledFormValues values;
    QStringList expected;
};

TEST(ScheduledFormTest, ValidationCollectsEveryErrorInOrder)
{
    // Has no amount, periodicity or end date and must still pass, so none of these is required by
    // itself.
    ScheduledFormValues complete;
    complete.start = d(1, 1, 2024);
    complete.type = "Recibo";
    complete.payee = "Casero";
    complete.category = "Vivienda";
    // Changes a fresh copy of the complete form, so a case differs from a valid form only in what
    // it sets.
    const auto with = [&](auto change) {
        ScheduledFormValues v = complete;
        change(v);
        return v;
    };
    const std::vector<FormCase> cases = {
        {"complete, zero amount", complete, {}},
        {"all empty",
         with([](ScheduledFormValues &v) {
             v = ScheduledFormValues();
             // A missing end date is an error only when the schedule is to run up to it, so the
             // flag is set here to get that message too.
             v.upToEnd = true;
         }),
         {QStringLiteral("La fecha no ha sido introducida"),
          QStringLiteral("El tipo no ha sido introducido"),
          QStringLiteral("El tercero no ha sido introducido"),
          QString::fromUtf8("La categoría no ha sido introducida"),
          QStringLiteral("La fecha de fin no ha sido indicada")}},
        {"blank payee",
         with([](ScheduledFormValues &v) { v.payee = "  "; }),
         {QStringLiteral("El tercero no ha sido introducido")}},
        {"end before start",
         with([](ScheduledFormValues &v) { v.end = d(31, 12, 2023); }),
         {QStringLiteral("La fecha de fin no es superior o igual a la fecha de inicio")}},
        {"end equal to start", with([](ScheduledFormValues &v) { v.end = v.start; }), {}},
        {"up to an end date",
         with([](ScheduledFormValues &v) {
             v.upToEnd = true;
             v.end = d(1, 2, 2024);
         }),
         {}},
    };
    for (const FormCase &c : cases) {
        const TAppErrors errors = ValidateScheduledForm(c.values);
        QStringList shown;
        for (const TAppError &e : errors.items())
            shown << e.Description;
        EXPECT_EQ(shown, c.expected) << c.name;
    }
    EXPECT_EQ(ScheduledFormErrorHeading(),
              QStringLiteral("Este vencimiento no puede ser validado"));
}

TEST(ScheduledFormTest, ErrorsPointAtTheirControls)
{
    QObject start, end, category;
    ScheduledFormValues values;
    values.type = "Recibo";
    values.payee = "Casero";
    values.upToEnd = true;
    const TAppErrors errors
        = ValidateScheduledForm(values, {&start, &end, nullptr, nullptr, &category});
    // The start, the category and the end are missing. The errors come in the order of the checks,
    // with the end last, although its control is second in the list passed in. Type and payee are
    // filled, so their controls can be null.
    ASSERT_EQ(errors.count(), 3);
    EXPECT_EQ(errors.at(0).Control, &start);
    EXPECT_EQ(errors.at(1).Control, &category);
    EXPECT_EQ(errors.at(2).Control, &end);
}

// The characters &, ; and | are each replaced by one space in the stored texts. The spaces around
// them stay, which is why "Luz & Gas" ends up with three in a row.
TEST(ScheduledFormTest, StoredValuesAreCleanedAndSorted)
{
    TDataObject document;
    ScheduledFormValues values;
    values.start = d(1, 3, 2024);
    values.periodicity = "Trimestral";
    values.amount = 12.5;
    values.type = "Recibo";
    values.payee = "Luz & Gas";
    values.category = "Casa;Luz";
    values.note = "a|b";
    values.upToEnd = true;
    AddScheduledEntry(document, values);
    // The same form values are used again with another date and direction, so the checks below
    // also show that the first schedule kept its own.
    values.start = d(1, 1, 2024);
    values.income = true;
    TVencimiento &income = AddScheduledEntry(document, values);
    EXPECT_TRUE(document.AccountModified);
    ASSERT_EQ(document.Vencimientos.count(), 2);
    // Sorting changes the position but not the object, so the reference returned by
    // AddScheduledEntry still points to the same schedule.
    EXPECT_EQ(&document.Vencimientos[0], &income) << "income first";
    const TVencimiento &s = document.Vencimientos[1];
    EXPECT_EQ(s.DATEDEB, d(1, 3, 2024));
    EXPECT_EQ(s.MONTECH, "12,50");
    EXPECT_EQ(s.TIERSECH, "Luz   Gas");
    EXPECT_EQ(s.CATECH, "Casa Luz");
    EXPECT_EQ(s.NOTEECH, "a b");
    EXPECT_EQ(s.PERIODE, "Trimestral");
    EXPECT_EQ(s.OPERATIONECH, 0);
    EXPECT_TRUE(s.PREVECH);

    values.income = false;
    values.start = d(1, 1, 2025);
    SaveScheduledEntry(document, income, values);
    // Now an expense of 1/1/2025, it sorts after the one of 1/3/2024 and moves from position 0 to
    // 1.
    EXPECT_EQ(&document.Vencimientos[1], &income) << "re-sorted after the change";
}

TEST(ScheduledFormTest, LoadedFromAScheduledEntry)
{
    QTemporaryDir folder;
    TVencimiento s;
    s.DATEDEB = d(1, 3, 2024);
    s.DATEFIN = d(1, 3, 2025);
    s.PERIODE = "Anual";
    s.MONTECH = "99,90";
    s.OPERATIONECH = 1;
    s.TIERSECH = "Casero";
    s.LIAISONECH = "Ahorro";
    s.PREVECH = true;
    // The link is kept in the schedule, but the form offers it only if the account's file is in
    // the folder.
    ScheduledFormValues values = ScheduledFormValuesOf(s, folder.path());
    EXPECT_EQ(values.start, s.DATEDEB);
    EXPECT_EQ(values.end, s.DATEFIN);
    EXPECT_EQ(values.periodicity, "Anual");
    EXPECT_DOUBLE_EQ(values.amount, 99.9);
    EXPECT_TRUE(values.income);
    EXPECT_TRUE(values.upToEnd);
    EXPECT_EQ(values.linkedAccount, "") << "no such account file";
    QFile file(folder.filePath(QStringLiteral("Ahorro.lgr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is left empty: its presence is enough, and its contents are not read to fill in the
    // link.
    file.close();
    EXPECT_EQ(ScheduledFormValuesOf(s, folder.path()).linkedAccount, "Ahorro");
}

TEST(ScheduledFormTest, AddedFromAnEntry)
{
    ScriptedMessages messages;
    TApunte entry;
    entry.DATE = d(7, 2, 2024);
    entry.TYPE = "Cheque 0012";
    entry.TIERS = "Casero";
    entry.CAT = "Vivienda";
    entry.SCAT = "Alquiler";
    entry.NOTES = "Piso";
    // The filled side decides the direction: a credit makes an income, a debit an expense. A
    // single decimal is accepted, so "30,5" reads as 30.5.
    entry.CREDIT = "30,5";
    ScheduledFormValues values;
    ASSERT_TRUE(ScheduledFormValuesFromEntry(entry, messages, values));
    EXPECT_EQ(values.start, entry.DATE);
    EXPECT_EQ(values.end, NoDate);
    // An entry has no periodicity or end date, so the form starts as monthly and open-ended.
    EXPECT_EQ(values.periodicity, "Mensual");
    EXPECT_EQ(values.type, "Cheque 0012");
    EXPECT_EQ(values.payee, "Casero");
    EXPECT_EQ(values.category, "Vivienda");
    EXPECT_EQ(values.subcategory, "Alquiler");
    EXPECT_EQ(values.note, "Piso");
    EXPECT_TRUE(values.income);
    EXPECT_DOUBLE_EQ(values.amount, 30.5);

    // The credit has to be emptied first, so that the entry has only a debit and reads as an
    // expense.
    entry.CREDIT.clear();
    entry.DEBIT = "12,00";
    ASSERT_TRUE(ScheduledFormValuesFromEntry(entry, messages, values));
    EXPECT_FALSE(values.income);
    EXPECT_DOUBLE_EQ(values.amount, 12);
    EXPECT_TRUE(messages.shown.empty());

    // A schedule holds one category, so a split entry cannot be turned into one. The call warns
    // and returns false.
    entry.CAT = kSplitCategory;
    entry.Splits.push_back(TDesglose());
    EXPECT_FALSE(ScheduledFormValuesFromEntry(entry, messages, values));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Una operación desglosada no puede añadirse como vencimiento"));
}

// Points separate thousands and the comma marks the decimals, so "1.234,50" is 1234.5, with or
// without a currency sign after it. Text that is no number, or an empty cell, counts as 0 instead
// of failing.
TEST(ScheduledGridTest, AmountReadAsMoney)
{
    EXPECT_DOUBLE_EQ(GridAmountValue("1.234,50"), 1234.5);
    EXPECT_DOUBLE_EQ(GridAmountValue("1.234,50 \x80"), 1234.5);
    EXPECT_DOUBLE_EQ(GridAmountValue("-12,00"), -12);
    EXPECT_DOUBLE_EQ(GridAmountValue("doce"), 0);
    EXPECT_DOUBLE_EQ(GridAmountValue(""), 0);
}

} // namespace
