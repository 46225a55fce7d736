// What the reader could not take as it stood is told, never dropped in
// silence: each row is a small damaged file, what the reader reports of it
// and what the document got.
#include "storage/AccountFileWriter.h"
#include "storage/AccountReading.h"
#include "storage/Scramble.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// One damaged file and what is expected of it. The test body reads xml with readAll, compares
// count for the given kind, then the total over all kinds, then looks for detail in the joined
// lines, and last runs check on the document.
struct ProblemCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only ASCII
    // letters, digits or underscores, as googletest requires.
    const char *name;
    std::string xml;
    ReadProblemKind kind;
    int count;
    const char *detail; // a piece of one of the detail lines
    // May be nullptr for rows where only the report matters; the test body then skips it.
    std::function<void(const TDataObject &)> check;
    int total = -1; // when other problems come with it
};

class ReadProblemsReport : public ::testing::TestWithParam<ProblemCase>
{
};

// A record without a date is dropped whole, so rows about other fields start from this valid date
// to have their own problem reported alone.
std::string dated(const std::string &inner)
{
    return entryRecord("<DATE>2024-02-01</DATE>" + inner);
}

TEST_P(ReadProblemsReport, TellsWhatWasDroppedOrEmptied)
{
    const ProblemCase &c = GetParam();
    TDataObject document;
    ScriptedMessages messages;
    ReadProblems problems;
    // The ASSERTs in readAll leave only readAll when they fail. The checks below would still run,
    // on an empty problems object, because it is filled at the very end.
    readAll(c.xml, document, messages, true, &problems);
    EXPECT_EQ(problems.count(c.kind), c.count);
    const std::string all = problems.lines().join(QLatin1Char('\n')).toStdString();
    // Comparing the total as well catches extra problems of another kind that the count above
    // would not notice. A negative total means the row expects none.
    EXPECT_EQ(problems.total(), c.total < 0 ? c.count : c.total) << all;
    EXPECT_NE(all.find(c.detail), std::string::npos) << all;
    if (c.check)
        c.check(document);
}

// Each report line opens with its place: Archivo, Cabecera, or the record's kind and number.
// Numbers follow the records in the file, so a dropped entry still uses one up. Two rows need
// care: 1e308 fits in a double, yet each of the two is refused as out of range, and 1.000.000,00
// is refused because of its thousands separators. String literals are split after some \x escapes
// because a hex escape swallows every hex digit that follows, so "\x02c" would be one character.
INSTANTIATE_TEST_SUITE_P(
    DamagedFiles,
    ReadProblemsReport,
    ::testing::Values(
        ProblemCase{"EntryWithTheDateTwice",
                    entriesXml(dated("")
                               + entryRecord("<DATE>2024-02-02</DATE><DATE>2024-02-03"
                                             "</DATE><DEBIT>99,00</DEBIT>")),
                    ReadProblemKind::DroppedEntry,
                    1,
                    "Apunte 2: descartado, la fecha aparece 2 veces",
                    [](const TDataObject &d) {
                        // Only the first record is left. Neither of the two dates is chosen for
                        // the second, and its amount goes with it.
                        EXPECT_EQ(d.Apuntes.count(), 1);
                    }},
        ProblemCase{"EntryWithADamagedDateTag",
                    entriesXml(entryRecord("<DATX>2024-02-02</DATX><DEBIT>99,00</DEBIT>")),
                    ReadProblemKind::DroppedEntry,
                    1,
                    "Apunte 1: descartado, no tiene fecha",
                    [](const TDataObject &d) { EXPECT_EQ(d.Apuntes.count(), 0); },
                    2},
        ProblemCase{"ImpossibleDate",
                    entriesXml(entryRecord("<DATE>2024-02-30</DATE><DEBIT>5,00</DEBIT>")),
                    ReadProblemKind::UnreadableDate,
                    1,
                    "Apunte 1: la fecha DATE «2024-02-30» no es válida",
                    [](const TDataObject &d) {
                        // Unlike a missing or doubled date, an impossible one (February 2024 has
                        // 29 days) does not cost the entry: it stays, with NoDate.
                        ASSERT_EQ(d.Apuntes.count(), 1);
                        EXPECT_EQ(d.Apuntes.at(0).DATE, NoDate);
                    }},
        ProblemCase{"AmountWithThousandsSeparators",
                    entriesXml(dated("<DEBIT>1.000.000,00</DEBIT>")),
                    ReadProblemKind::UnreadableAmount,
                    1,
                    "Apunte 1: el importe DEBIT «1.000.000,00» no se puede leer",
                    nullptr},
        ProblemCase{"AmountBeyondTheRange",
                    entriesXml(dated("<CREDIT>1e308</CREDIT>") + dated("<CREDIT>1e308</CREDIT>")),
                    ReadProblemKind::UnreadableAmount,
                    2,
                    "fuera de rango",
                    nullptr},
        ProblemCase{"SplitLineAmount",
                    entriesXml(dated("<DEBIT>3,00</DEBIT><VENTILECAT>A;B;1,00|C;D;dos|"
                                     "</VENTILECAT>")),
                    ReadProblemKind::UnreadableAmount,
                    1,
                    "VENTILECAT «dos»",
                    nullptr},
        ProblemCase{"ValueTwiceInAnEntry",
                    entriesXml(dated("<TIERS>a</TIERS><TIERS>b</TIERS>")),
                    ReadProblemKind::DuplicatedValue,
                    1,
                    "Apunte 1: el valor TIERS aparece 2 veces y se lee vacío",
                    nullptr},
        ProblemCase{"DamagedFieldName",
                    entriesXml(dated("<TIRES>Mercadona</TIRES>")),
                    ReadProblemKind::UnknownElement,
                    1,
                    "Apunte 1: el elemento desconocido <TIRES>",
                    nullptr},
        ProblemCase{"DamagedRecordNameReportsTheRecordOnce",
                    entriesXml(dated("")
                               + "<RECORDCOMPTX><DATE>2024-02-02</DATE><FOO>1</FOO>"
                                 "</RECORDCOMPTX>"),
                    ReadProblemKind::UnknownElement,
                    1,
                    "Archivo: el elemento desconocido <RECORDCOMPTX>",
                    [](const TDataObject &d) {
                        // The misnamed record is not read as an entry, and its DATE and FOO are
                        // not reported one by one: the row expects a total of 1.
                        EXPECT_EQ(d.Apuntes.count(), 1);
                    }},
        ProblemCase{"ControlCharactersBecomeSpaces",
                    entriesXml(dated("<NOTES>a&#x1;b\x02"
                                     "c&#x9;d</NOTES>")),
                    ReadProblemKind::ControlCharacters,
                    2,
                    "Apunte 1: 2 caracteres de control en NOTES sustituidos",
                    [](const TDataObject &d) {
                        ASSERT_EQ(d.Apuntes.count(), 1);
                        // The character reference &#x1; and the raw byte 0x02 are treated alike,
                        // one space for each, which gives the count of 2. The tab written as &#x9;
                        // is allowed and not counted.
                        EXPECT_EQ(d.Apuntes.at(0).NOTES, "a b c\td") << "a tab stays";
                    }},
        ProblemCase{"ControlBytesInAValueReadInOneRun",
                    entriesXml(dated("<TIERS>a\x01"
                                     "bcdefghij\xE1\xFF\x1F"
                                     "c</TIERS>")),
                    ReadProblemKind::ControlCharacters,
                    2,
                    "Apunte 1: 2 caracteres de control en TIERS sustituidos",
                    [](const TDataObject &d) {
                        ASSERT_EQ(d.Apuntes.count(), 1);
                        // Only 0x01 and 0x1F are replaced. 0xE1 and 0xFF are letters in ISO-8859-1
                        // and must stay; where char is signed they are negative, so a bare "less
                        // than 0x20" test would take them for control characters.
                        EXPECT_EQ(d.Apuntes.at(0).TIERS, "a bcdefghij\xE1\xFF c");
                    }},
        ProblemCase{"ControlByteInAValueFoundTwice",
                    entriesXml(dated("<TIERS>a</TIERS><TIERS>b\x01</TIERS>")),
                    ReadProblemKind::ControlCharacters,
                    1,
                    "Apunte 1: 1 carácter de control en TIERS sustituido",
                    [](const TDataObject &d) {
                        ASSERT_EQ(d.Apuntes.count(), 1);
                        // The value is emptied because it appears twice, but the control byte in
                        // the second one is still reported, hence the total of 2.
                        EXPECT_EQ(d.Apuntes.at(0).TIERS, "");
                    },
                    2}, // and the value twice
        ProblemCase{"ControlByteInARecordFieldOutsideItsRecord",
                    accountXml("<PRIVATEDATA><TIERS>a\x01</TIERS></PRIVATEDATA>"),
                    ReadProblemKind::ControlCharacters,
                    1,
                    "Cabecera: 1 carácter de control en TIERS sustituido",
                    nullptr},
        ProblemCase{"ControlCharacterInAPlainPersonalValue",
                    accountXml("<PRIVATEDATA><NAME>Ana&#x7;</NAME></PRIVATEDATA>"),
                    ReadProblemKind::ControlCharacters,
                    1,
                    "Cabecera: 1 carácter de control en NAME sustituido",
                    [](const TDataObject &d) {
                        // The replacement is not trimmed: the bell at the end leaves a trailing
                        // space.
                        EXPECT_EQ(d.Cuenta.NAME.str(), "Ana ");
                    }},
        ProblemCase{"ScheduleDateAndAmount",
                    accountXml("<ECHEANCESDATA><RECORDECHEANCES><DATEDEB>2023-13-01</DATEDEB>"
                               "<MONTECH>10,00</MONTECH></RECORDECHEANCES></ECHEANCESDATA>"),
                    ReadProblemKind::UnreadableDate,
                    1,
                    "Vencimiento 1: la fecha DATEDEB «2023-13-01»",
                    nullptr},
        ProblemCase{"BudgetAmount",
                    accountXml("<BUDGETDATA><RECORDBUDGET><MONTBUD>mucho</MONTBUD></RECORDBUDGET>"
                               "</BUDGETDATA>"),
                    ReadProblemKind::UnreadableAmount,
                    1,
                    "Presupuesto, línea 1: el importe MONTBUD «mucho»",
                    nullptr},
        ProblemCase{"HeaderSwitchAndDuplicate",
                    accountXml("<PRIVATEDATA><ECHEANCED>quiza</ECHEANCED></PRIVATEDATA>"),
                    ReadProblemKind::UnreadableValue,
                    1,
                    "Cabecera: el valor ECHEANCED «quiza» no es válido",
                    [](const TDataObject &d) {
                        // A switch that is neither true nor false ends up off, and the text found
                        // is quoted in the report.
                        EXPECT_FALSE(d.Cuenta.ECHEANCED);
                    }},
        ProblemCase{"HeaderValueTwice",
                    accountXml("<PRIVATEDATA><CITY>A</CITY><CITY>B</CITY></PRIVATEDATA>"),
                    ReadProblemKind::DuplicatedValue,
                    1,
                    "Cabecera: el valor CITY aparece 2 veces",
                    [](const TDataObject &d) {
                        // Neither A nor B wins. Two occurrences make one problem, not two.
                        EXPECT_EQ(d.Cuenta.CITY.str(), "");
                    }}),
    [](const auto &info) { return std::string(info.param.name); });

// Writes a document with AccountFileBytes and reads it back, using values that come close to what
// the reader reports, to show that none of them raises a false alarm.
TEST(ReadProblems, AHealthyFileReportsNothing)
{
    TDataObject document;
    document.Cuenta.NAME = "Ana \xC1lvarez, 2\xBA"; // scrambled into control characters
    // Makes the writer scramble the personal values. The reader must not count the control bytes
    // this leaves in NAME, nor change them, or the name would not come back whole.
    document.Cuenta.CRYPT = true;
    auto entry = std::make_unique<TApunte>();
    entry->DATE = encodeDate(2024, 1, 1);
    entry->DEBIT = "12,50";
    // Line feed, carriage return and tab are below 0x20 as well, but belong in notes and are not
    // problems.
    entry->NOTES = "l\xEDnea 1\nl\xEDnea 2\r\tfin";
    entry->Splits = {{"A", "B", "12,50"}};
    // The entry is moved into the document, so it cannot be used through this pointer afterwards.
    document.AppendEntry(std::move(entry));
    auto &scheduled = document.Vencimientos.add();
    scheduled.DATEDEB = encodeDate(2024, 2, 1);
    scheduled.MONTECH = "3,00";

    TDataObject reread;
    ScriptedMessages messages;
    ReadProblems problems;
    readAll(AccountFileBytes(document, encodeDate(2026, 1, 1)), reread, messages, true, &problems);
    EXPECT_FALSE(problems.any()) << problems.lines().join(QLatin1Char('\n')).toStdString();
    // An empty report is not enough: the scrambled name must also come back with its accented
    // letters.
    EXPECT_EQ(reread.Cuenta.NAME.str(), document.Cuenta.NAME.str());
}

TEST(ReadProblems, DetailsStopButCountsGoOn)
{
    std::string records;
    // Five more records than the details hold, each without a date and so dropped with one problem
    // apiece.
    for (int i = 0; i < ReadProblems::kMaxDetails + 5; ++i)
        records += entryRecord("<DEBIT>1,00</DEBIT>");
    TDataObject document;
    ScriptedMessages messages;
    ReadProblems problems;
    readAll(entriesXml(records), document, messages, true, &problems);
    EXPECT_EQ(problems.count(ReadProblemKind::DroppedEntry), ReadProblems::kMaxDetails + 5);
    // The details stop at the limit while the count above goes on, so totals stay right for a
    // badly damaged file.
    EXPECT_EQ(problems.details().size(), ReadProblems::kMaxDetails);
    // The texts from here on hold fixed numbers that fit a kMaxDetails of 200: 205 dropped, 200
    // detailed, 5 left over. Changing the constant means changing them too.
    EXPECT_EQ(problems.lines().last(), QString::fromUtf8("… y 5 problemas más"));
    // With 3 details asked for, the rest is counted from the full total, not from the stored
    // details: 205 - 3 = 202. The file name is only quoted in the closing sentence.
    const QString summary = problems.summary(3, QStringLiteral("Cuenta.lgr.bak"));
    EXPECT_TRUE(summary.startsWith(QString::fromUtf8("Se han descartado 205 apuntes.")));
    EXPECT_TRUE(summary.contains(QString::fromUtf8("… y 202 más")));
    EXPECT_TRUE(summary.endsWith(QString::fromUtf8("se conservará como «Cuenta.lgr.bak».")));
}

} // namespace
