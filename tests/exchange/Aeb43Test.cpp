// AEB 43 statements written here record by record: the reading of the
// chosen account's movements, their texts and the import into the account.
#include "exchange/Aeb43File.h"
#include "exchange/Aeb43Import.h"

#include "config/ProgramOptions.h"
#include "model/Records.h"
#include "support/Aeb43Records.h"
#include "support/EntryBuilder.h"

#include <gtest/gtest.h>

using namespace balanzo;
using balanzo::test::Entry;
using namespace balanzo::test::aeb43;

namespace {

// The import uses this year to settle the century of two-digit years. With 2026, "23" becomes 2023
// and "99" becomes 1999, so the expected dates depend on it.
constexpr int kYear = 2026;

N43Concepts standardConcepts()
{
    return N43Concepts(DefaultN43Concepts());
}

// One expected movement, in plain literals so that a statement can be written as a braced table.
// conceptName goes through ansi() before the comparison and may hold accents; the other texts are
// compared as they stand.
struct Shown
{
    const char *date;
    const char *valueDate;
    const char *conceptName;
    bool debit;
    const char *amount;
    const char *payee;
    const char *reference;
};

// The size is asserted first because the loop uses one index for both vectors. A failed assertion
// leaves just this function, so the calling test goes on.
void expectShown(const std::vector<N43Movement> &movements, const std::vector<Shown> &expected)
{
    ASSERT_EQ(movements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(movements[i].operationDate, expected[i].date);
        EXPECT_EQ(movements[i].valueDate, expected[i].valueDate);
        EXPECT_EQ(movements[i].conceptText, ansi(expected[i].conceptName));
        EXPECT_EQ(movements[i].debit, expected[i].debit);
        EXPECT_EQ(movements[i].amount, expected[i].amount);
        EXPECT_EQ(movements[i].payee, expected[i].payee);
        EXPECT_EQ(movements[i].reference, expected[i].reference);
    }
}

} // namespace

// read() takes in the file and lists its accounts, then fill() reads the movements of one of them.
// Its arguments are the account's index from 0, the payee position from 1 and the table that turns
// concept codes into names.
TEST(Aeb43File, ListsEveryAccountAndReadsTheChosenOneToItsEnd)
{
    N43File statement;
    QString error;
    ASSERT_TRUE(statement.read(twoAccounts(), error)) << error.toStdString();
    ASSERT_EQ(statement.accounts().size(), 2u);
    EXPECT_EQ(statement.accounts()[0].holder, "GARCIA LOPEZ JUAN");
    EXPECT_EQ(statement.accounts()[1].holder, "GARCIA LOPEZ ANA");

    const N43Reading first = statement.fill(0, 1, standardConcepts());
    EXPECT_TRUE(first.error.isEmpty());
    EXPECT_TRUE(first.warning.isEmpty());
    EXPECT_EQ(first.details.bank, "2100");
    EXPECT_EQ(first.details.office, "0418");
    EXPECT_EQ(first.details.account, "0200051332");
    EXPECT_EQ(first.details.startDate, "01/01/24");
    EXPECT_EQ(first.details.endDate, "31/03/24");
    EXPECT_EQ(first.details.client, "GARCIA LOPEZ JUAN");
    EXPECT_EQ(first.details.balance, "1234,56");
    // Position 1: the record 22's reference is the payee; the texts of the
    // records 23 make the reference, "COMPRA TARJETA" being already in it.
    expectShown(first.movements,
                {{"31/12/23",
                  "02/01/24",
                  "Domiciliados - Recibos - Letras - Pagos por su cuenta",
                  true,
                  "65,35",
                  "MERCADONA",
                  "COMPRA TARJETA 4B/VALENCIA"},
                 {"29/02/24",
                  "29/02/24",
                  "Nóminas - Seguros sociales",
                  false,
                  "1850,00",
                  "EMPRESA EJEMPLO",
                  ""},
                 {"05/03/24", "05/03/24", "Concepto no encontrado (42)", true, "0,05", "", ""}});

    // The statement is filled again for the other account without a new read(). The single
    // movement shows that none of the first account's three are carried over.
    const N43Reading second = statement.fill(1, 1, standardConcepts());
    EXPECT_EQ(second.details.client, "GARCIA LOPEZ ANA");
    EXPECT_EQ(second.details.balance, "-7,77") << "the debit key of the final balance";
    ASSERT_EQ(second.movements.size(), 1u);
    EXPECT_EQ(second.movements[0].payee, "CAJERO");
    // Index 2 is one past the last account and gives a reading without movements.
    EXPECT_TRUE(statement.fill(2, 1, standardConcepts()).movements.empty());
}

// A movement's texts are numbered across its records: 1 is the reference of the record 22, 2 and 3
// come from the first record 23, 4 and 5 from the next. The chosen one becomes the payee; the
// others are joined with "/" in that order, without empty ones.
TEST(Aeb43File, PayeePositionPicksTheTextAndTheOthersMakeTheReference)
{
    N43File statement;
    QString error;
    ASSERT_TRUE(statement.read(twoAccounts(), error));
    struct Case
    {
        int position;
        const char *payee;
        const char *reference;
    };
    // Position 2 takes "COMPRA TARJETA 4B" out of the reference, so the shorter "COMPRA TARJETA"
    // is no longer contained in it and appears at the end. With position 3 the longer text is back
    // and the shorter one drops out. Position 9 lies beyond the texts and acts like the empty one
    // at 5.
    for (const Case &c : {Case{2, "COMPRA TARJETA 4B", "MERCADONA/VALENCIA/COMPRA TARJETA"},
                          Case{3, "VALENCIA", "MERCADONA/COMPRA TARJETA 4B"},
                          // the empty second text of the last record 23
                          Case{5, "", "MERCADONA/COMPRA TARJETA 4B/VALENCIA"},
                          Case{9, "", "MERCADONA/COMPRA TARJETA 4B/VALENCIA"}}) {
        SCOPED_TRACE(c.position);
        const N43Reading reading = statement.fill(0, c.position, standardConcepts());
        ASSERT_FALSE(reading.movements.empty());
        EXPECT_EQ(reading.movements[0].payee, c.payee);
        EXPECT_EQ(reading.movements[0].reference, c.reference);
    }
}

TEST(Aeb43File, TextsAndAmountsAsTheAccountKeepsThem)
{
    struct Case
    {
        const char *field;
        const char *text;
    };
    // The last two of the 14 digits are the decimals. Leading zeros go, but one digit stays before
    // the comma: "00000000000005" gives "0,05". The last case has no zeros to drop and keeps its
    // 14 digits.
    for (const Case &c : {Case{"00000000000150", "1,50"},
                          Case{"00000000000005", "0,05"},
                          Case{"00000000000000", "0,00"},
                          Case{"12345678901234", "123456789012,34"}}) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(N43AmountText(c.field), c.text);
    }
    EXPECT_EQ(N43DateText("231231"), "31/12/23");
    EXPECT_EQ(N43DateText(""), "");

    // A concept's code is looked up without regard to case; the table's
    // first line of a code wins; a line without "=" is no concept.
    const N43Concepts concepts({QStringLiteral("AB=Primero"),
                                QStringLiteral("ab=Segundo"),
                                QStringLiteral("07"),
                                QStringLiteral("08=Con;punto y coma")});
    EXPECT_EQ(concepts.name("Ab"), "Primero");
    // The table has a line "07", but it carries no name, so the answer is that of an unknown code.
    EXPECT_EQ(concepts.name("07"), "Concepto no encontrado (07)");
    EXPECT_EQ(concepts.name("08"), "Con punto y coma");
    EXPECT_EQ(concepts.name("9;"), "Concepto no encontrado (9)");
}

// Damage has three possible results here: it is mended silently, the movements are kept with a
// warning, or the statement is refused with an error and no movements.
TEST(Aeb43File, MendedReadingsOfDamagedFiles)
{
    const std::string opening = header("0200051332", "GARCIA LOPEZ JUAN");
    // The arguments are operation date, value date, concept, debit/credit key, amount and
    // reference. Key "1" is a debit and the digits stand for 10,00, which the loop checks at its
    // end.
    const std::string buy = movement("240105", "240105", "12", "1", "00000000001000", "TIENDA");
    struct Case
    {
        const char *what;
        QByteArray bytes;
        size_t movements;
        const char *error;   // part of the refusal, or none
        const char *warning; // part of the warning, or none
    };
    const std::string cutBlanks = std::string(trimmed(buy));
    const Case cases[] = {
        {"trailing blanks cut by a mail program",
         QByteArray::fromStdString(std::string(trimmed(opening)) + "\n" + cutBlanks + "\n"
                                   + std::string(trimmed(footer("2", "00000000000100"))) + "\n"),
         1,
         nullptr,
         nullptr},
        {"blanks beyond the 80 characters",
         QByteArray::fromStdString(opening + "    \n" + buy + "\t \n" + footer("2", "0") + "\n"),
         1,
         nullptr,
         nullptr},
        {"a longer line that is not blank beyond",
         QByteArray::fromStdString(opening + "\n" + buy + "X\n"),
         0,
         "la línea 2 tiene más de 80 caracteres",
         nullptr},
        {"a blank debit/credit key",
         file({opening, movement("240105", "240105", "12", " ", "00000000001000", "X")}),
         0,
         "Clave de debe/haber no válida \" \" en la línea 2",
         nullptr},
        {"a key that is neither 1 nor 2",
         file({opening, movement("240105", "240105", "12", "3", "00000000001000", "X")}),
         0,
         "Clave de debe/haber no válida \"3\"",
         nullptr},
        {"an amount with a blank",
         file({opening, movement("240105", "240105", "12", "1", "0000000000 100", "X")}),
         0,
         "Importe no válido \"0000000000 100\"",
         nullptr},
        {"the next account's header before this one's end",
         file({opening,
               buy,
               header("0200099999", "OTRA"),
               movement("240110", "240110", "12", "1", "00000000009999", "AJENO")}),
         1,
         nullptr,
         "la lectura se ha detenido en la línea 3"},
        {"the file ends before the account's end",
         file({opening, buy}),
         1,
         nullptr,
         "el archivo puede estar incompleto"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        N43File statement;
        QString error;
        // A refusal may come from read() or from fill(). Both end up in reading.error, so a case
        // need not say which one refuses. After a failed read() nothing is filled and the reading
        // stays empty.
        const bool read = statement.read(c.bytes, error);
        N43Reading reading;
        if (read)
            reading = statement.fill(0, 1, standardConcepts());
        else
            reading.error = error;
        EXPECT_EQ(reading.movements.size(), c.movements);
        if (c.error)
            EXPECT_TRUE(reading.error.contains(QString::fromUtf8(c.error)))
                << reading.error.toStdString();
        else
            EXPECT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
        if (c.warning)
            EXPECT_TRUE(reading.warning.contains(QString::fromUtf8(c.warning)))
                << reading.warning.toStdString();
        else
            EXPECT_TRUE(reading.warning.isEmpty()) << reading.warning.toStdString();
        // In the last two cases no footer follows the movement, so its payee must be set without
        // waiting for one.
        if (c.movements > 0) {
            EXPECT_EQ(reading.movements[0].amount, "10,00");
            EXPECT_EQ(reading.movements[0].payee, "TIENDA") << "the last movement is completed";
        }
    }
}

// The characters & < > ; | and the control character each become one blank, then the ends are
// trimmed. "A&B <SL>" gives "A B  SL", with two blanks where " <" stood.
TEST(Aeb43File, CounterpartyTextsAreStoredAsTheAccountCanHoldThem)
{
    N43File statement;
    QString error;
    // The literal is split after \x01 because the C that follows is a hexadecimal digit and would
    // be taken into the escape.
    ASSERT_TRUE(
        statement.read(file({header("1", "TITULAR"),
                             movement("240105", "240105", "12", "1", "00000000001000", "A&B <SL>"),
                             texts("NOTA;UNO|DOS",
                                   "CON\x01"
                                   "CONTROL"),
                             footer("2", "00000000000000")}),
                       error));
    const N43Reading reading = statement.fill(0, 1, standardConcepts());
    ASSERT_EQ(reading.movements.size(), 1u);
    EXPECT_EQ(reading.movements[0].payee, "A B  SL");
    EXPECT_EQ(reading.movements[0].reference, "NOTA UNO DOS/CON CONTROL");

    // A text of reserved characters only is no text.
    ASSERT_TRUE(statement.read(file({header("1", "TITULAR"),
                                     movement("240105", "240105", "12", "1", "00000000001000", "<"),
                                     texts("&", "|;")}),
                               error));
    // The same object has read a second file, so the first payee must be gone. The movement itself
    // stays, and the reference gets no stray "/" from its emptied texts.
    const N43Reading reserved = statement.fill(0, 1, standardConcepts());
    ASSERT_EQ(reserved.movements.size(), 1u);
    EXPECT_EQ(reserved.movements[0].payee, "");
    EXPECT_EQ(reserved.movements[0].reference, "");
}

// Text without account records is no failure: read() returns true with an empty list, so a caller
// has to look at accounts() to notice. A path that cannot be read does make load() return false
// with a message.
TEST(Aeb43File, FileWithoutAccountsShowsNothing)
{
    N43File statement;
    QString error;
    ASSERT_TRUE(statement.read(QByteArray("no es un extracto\r\n"), error));
    EXPECT_TRUE(statement.accounts().empty());
    const N43Reading reading = statement.fill(0, 1, standardConcepts());
    EXPECT_TRUE(reading.movements.empty());
    EXPECT_TRUE(reading.error.isEmpty());

    EXPECT_FALSE(statement.load(QStringLiteral("/nonexistent/extracto.n43"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("No se puede leer")));
}

// ---- import ----------------------------------------------------------------

class Aeb43ImportTest : public testing::Test
{
protected:
    // One entry, one payee and one type are there before the import, so the counts checked later
    // include them. The payee differs in case from the statement's "MERCADONA", which shows
    // whether the lookup ignores case.
    void SetUp() override
    {
        Entry(encodeDate(2024, 1, 5)).debit("1,00").addTo(document);
        TTercero &known = document.Terceros.add();
        known.NAMETIERS = "Mercadona";
        known.CATTIERS = ansi("Alimentación");
        known.SCATTIERS = "Supermercado";
        document.Tipos.add().NAME = "Varios";
    }

    // Uses payee position 1 and drops the reading's error and warning, so a refused statement
    // shows up as an empty list. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    std::vector<N43Movement> movementsOf(const QByteArray &bytes, size_t account = 0)
    {
        N43File statement;
        QString error;
        EXPECT_TRUE(statement.read(bytes, error));
        return statement.fill(account, 1, standardConcepts()).movements;
    }

    TDataObject document;
};

TEST_F(Aeb43ImportTest, EveryMovementBecomesAnEntryAfterTheOnesThere)
{
    ImportOutcome outcome;
    QString error;
    ASSERT_TRUE(ImportN43Entries(document, movementsOf(twoAccounts()), kYear, outcome, error));
    EXPECT_EQ(outcome.imported, 3);
    ASSERT_EQ(document.Apuntes.count(), 4);
    EXPECT_EQ(outcome.lastImported, &document.Apuntes[3]);
    EXPECT_TRUE(document.AccountModified);

    const TApunte &card = document.Apuntes[1];
    EXPECT_EQ(card.SequenceNumber, 1);
    EXPECT_EQ(card.DATE, encodeDate(2023, 12, 31));
    EXPECT_EQ(card.DATEVALUE, encodeDate(2024, 1, 2));
    EXPECT_EQ(card.TYPE, "Domiciliados - Recibos - Letras - Pagos por su cuenta");
    EXPECT_EQ(card.TIERS, "MERCADONA");
    // The payee is known, under another case: its category comes along.
    EXPECT_EQ(card.CAT, ansi("Alimentación"));
    EXPECT_EQ(card.SCAT, "Supermercado");
    // The debit flag picks the column and the other one stays empty; the salary below is the
    // reverse.
    EXPECT_EQ(card.DEBIT, "65,35");
    EXPECT_EQ(card.CREDIT, "");
    EXPECT_EQ(card.NOTES, "COMPRA TARJETA 4B/VALENCIA");
    EXPECT_EQ(card.P, "");
    EXPECT_EQ(card.DATEP, NoDate);
    EXPECT_TRUE(card.LIAISON.empty());

    const TApunte &salary = document.Apuntes[2];
    EXPECT_EQ(salary.DATE, encodeDate(2024, 2, 29));
    EXPECT_EQ(salary.CREDIT, "1850,00");
    EXPECT_EQ(salary.DEBIT, "");
    EXPECT_TRUE(salary.CAT.empty());

    // The new types, each of the kind of its first entry, and the new payee;
    // the known payee is not added again.
    ASSERT_EQ(outcome.addedTypes.size(), 3u);
    EXPECT_TRUE(outcome.addedTypes[0].expense);
    EXPECT_EQ(outcome.addedTypes[1].name, ansi("Nóminas - Seguros sociales"));
    EXPECT_FALSE(outcome.addedTypes[1].expense);
    EXPECT_EQ(outcome.addedTypes[2].name, "Concepto no encontrado (42)");
    EXPECT_TRUE(outcome.addedTypes[2].expense);
    EXPECT_EQ(document.Tipos[document.Tipos.FindType("Concepto no encontrado (42)")].OPERATIONTYPE,
              0);
    EXPECT_EQ(outcome.addedPayees, (std::vector<AnsiString>{"EMPRESA EJEMPLO"}));
    EXPECT_EQ(document.Terceros.count(), 2);
}

// The import is all or nothing: "BUENO" is valid and comes first, yet it must not be in the
// account once 30 February has refused the import.
TEST_F(Aeb43ImportTest, AnInvalidDateRefusesTheWholeImport)
{
    ImportOutcome outcome;
    QString error;
    const std::vector<N43Movement> movements
        = movementsOf(file({header("1", "TITULAR"),
                            movement("240105", "240105", "12", "1", "00000000001000", "BUENO"),
                            movement("240230", "240230", "12", "1", "00000000001000", "MALO"),
                            footer("2", "00000000000000")}));
    EXPECT_FALSE(ImportN43Entries(document, movements, kYear, outcome, error));
    EXPECT_EQ(error, QString::fromUtf8("Fecha no válida \"30/02/24\"\rImportación abandonada"));
    EXPECT_EQ(document.Apuntes.count(), 1) << "nothing imported";
    EXPECT_EQ(document.Terceros.count(), 1);
    EXPECT_FALSE(document.AccountModified);
}

// "000000" is no date, but as a value date it does not stop the import; the entry takes its
// operation date, 31/12/1999, instead.
TEST_F(Aeb43ImportTest, AnInvalidValueDateTakesTheOperationDate)
{
    ImportOutcome outcome;
    QString error;
    ASSERT_TRUE(ImportN43Entries(
        document,
        movementsOf(file({header("1", "TITULAR"),
                          movement("991231", "000000", "12", "2", "00000000001000", ""),
                          footer("2", "00000000000000")})),
        kYear,
        outcome,
        error));
    const TApunte &added = document.Apuntes[1];
    EXPECT_EQ(added.DATE, encodeDate(1999, 12, 31)) << "a two-digit year 50 years back";
    EXPECT_EQ(added.DATEVALUE, added.DATE);
    EXPECT_TRUE(added.TIERS.empty());
    EXPECT_TRUE(outcome.addedPayees.empty());
}
