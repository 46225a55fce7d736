// The account in memory: header reset, the orders of its lists, finding and
// adding payees and types, appending entries.
#include "model/DataObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace balanzo {
namespace {

// A header with every field away from its initial value.
TCuenta usedHeader()
{
    // A range-for over a braced list needs pointers of one single type, so each of the two loops
    // below takes fields that share a type. A field added to the wrong loop stops the compile; the
    // remaining texts are assigned one by one.
    TCuenta c;
    for (auto *text : {&c.NAME,
                       &c.SURNAME,
                       &c.ADRESS1,
                       &c.ADRESS2,
                       &c.CITY,
                       &c.BANK,
                       &c.ADRESSBANK1,
                       &c.ADRESSBANK2,
                       &c.CITYBANK,
                       &c.GROUP})
        *text = "x";
    for (auto *text :
         {&c.TELBANK, &c.FAXBANK, &c.IDRIB, &c.IDGUICHET, &c.IDCLERIB, &c.IDCOMPTE, &c.IDBIC})
        *text = "12";
    c.CODEP = "28001";
    c.CODEBANK = "28002";
    c.SITEBANK = "www.banco.es";
    c.IDIBAN = "ES00";
    c.Password = "secreto";
    c.CURRENCYSTRING = "$";
    c.CONTREMONEY = "Pts";
    c.PRECEDENT = 41000;
    c.RAPP = 41001;
    // The switches down to CONTREVALEUR are set to the opposite of what expectInitialHeader wants.
    // A value equal to the initial one would let a reset that skips the field go unnoticed.
    c.ECHEANCED = false;
    c.ECHEANCEINSERT = false;
    c.ECHEANCEDAYMIN = 5;
    c.SOLDEAUTORISE = false;
    c.CRYPT = false;
    c.CONTREVALEUR = true;
    c.CONTREOPP = 1;
    c.CONTRETAUX = 2.5;
    // From here to the end come the fields that ResetHeader must leave alone.
    // ResetKeepsTheFieldsAfterGroup repeats these values literally, so a change here has to be
    // made there too.
    c.AUTOEXCHANGE = true;
    c.EXCHANGEFROM = "EUR";
    c.EXCHANGETO = "USD";
    c.StoredBalance = 1234500;
    c.SOLDEINITIAL = "100,00";
    c.DATECREATION = 40000;
    c.DECOUVERTAUTORISE = "-50,00";
    c.MONTANTMAX = "900,00";
    c.ALERTEDECAUTORISE = true;
    c.ALERTEMONTANTMAX = true;
    c.ALERTEECHEANCES = true;
    c.ALERTEBUDGET = true;
    c.ALERTEBUDGETDETAIL = true;
    return c;
}

// Checks the header state that both a new document and a reset must give. The fields from
// AUTOEXCHANGE onwards are left out on purpose, because a reset keeps them and their values then
// depend on what was there before.
void expectInitialHeader(const TCuenta &c)
{
    // Calling str() brings the fields to one pointer type, so a single list can hold them all.
    // Taking the address works because str() hands back a reference to the text inside the field,
    // not a temporary.
    for (const AnsiString *text :
         {&c.NAME.str(),        &c.SURNAME.str(),     &c.ADRESS1.str(),  &c.ADRESS2.str(),
          &c.CODEP.str(),       &c.CITY.str(),        &c.BANK.str(),     &c.ADRESSBANK1.str(),
          &c.ADRESSBANK2.str(), &c.CODEBANK.str(),    &c.CITYBANK.str(), &c.TELBANK.str(),
          &c.FAXBANK.str(),     &c.SITEBANK.str(),    &c.IDRIB.str(),    &c.IDGUICHET.str(),
          &c.IDCLERIB.str(),    &c.IDCOMPTE.str(),    &c.IDIBAN.str(),   &c.IDBIC.str(),
          &c.Password.str(),    &c.CONTREMONEY.str(), &c.GROUP.str()})
        EXPECT_EQ(*text, "");
    // Byte 0x80 is the euro sign in Windows-1252, the one-byte encoding of these texts. A UTF-8
    // euro sign would be three bytes and would not match.
    EXPECT_EQ(c.CURRENCYSTRING.str(), "\x80");
    EXPECT_EQ(c.PRECEDENT, NoDate);
    EXPECT_EQ(c.RAPP, NoDate);
    EXPECT_TRUE(c.ECHEANCED);
    EXPECT_TRUE(c.ECHEANCEINSERT);
    EXPECT_EQ(c.ECHEANCEDAYMIN, 61);
    EXPECT_TRUE(c.SOLDEAUTORISE);
    EXPECT_TRUE(c.CRYPT);
    EXPECT_FALSE(c.CONTREVALEUR);
    EXPECT_EQ(c.CONTREOPP, 0);
    EXPECT_DOUBLE_EQ(c.CONTRETAUX, 6.55957);
}

// Starting from the used header is what gives the test its force: on a fresh header the checks
// would pass even if ResetHeader did nothing.
TEST(HeaderTest, ResetSetsTheInitialValues)
{
    TCuenta c = usedHeader();
    c.ResetHeader();
    expectInitialHeader(c);
}

// Guards the limit of the reset. The expected values are those set by usedHeader, so extending
// ResetHeader to one of these fields fails here.
TEST(HeaderTest, ResetKeepsTheFieldsAfterGroup)
{
    TCuenta c = usedHeader();
    c.ResetHeader();
    EXPECT_TRUE(c.AUTOEXCHANGE);
    EXPECT_EQ(c.EXCHANGEFROM.str(), "EUR");
    EXPECT_EQ(c.EXCHANGETO.str(), "USD");
    EXPECT_EQ(c.StoredBalance, 1234500);
    EXPECT_EQ(c.SOLDEINITIAL, "100,00");
    EXPECT_EQ(c.DATECREATION, 40000);
    EXPECT_EQ(c.DECOUVERTAUTORISE, "-50,00");
    EXPECT_EQ(c.MONTANTMAX, "900,00");
    EXPECT_TRUE(c.ALERTEDECAUTORISE);
    EXPECT_TRUE(c.ALERTEMONTANTMAX);
    EXPECT_TRUE(c.ALERTEECHEANCES);
    EXPECT_TRUE(c.ALERTEBUDGET);
    EXPECT_TRUE(c.ALERTEBUDGETDETAIL);
}

TEST(HeaderTest, ANewDocumentAndItsResetStartFromTheInitialHeader)
{
    TDataObject data;
    expectInitialHeader(data.Cuenta);
    // The whole header is overwritten between the two checks. Without this step the document would
    // still hold its initial values, and the second check would say nothing about
    // TDataObject::ResetHeader.
    data.Cuenta = usedHeader();
    data.ResetHeader();
    expectInitialHeader(data.Cuenta);
}

// A document and helpers to fill its lists.
class DataObjectTest : public testing::Test
{
protected:
    TDataObject data;

    // Fills the entry before handing its ownership to the document, which then sets the sequence
    // number. The returned reference points to the record in the list, so a test can go on using
    // it after later appends and sorts. The label in NOTES serves to recognise the entry.
    TApunte &append(TDateTime date, const char *label)
    {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = date;
        entry->NOTES = label;
        return data.AppendEntry(std::move(entry));
    }

    // Walks the list in its current order, so comparing the result with a list of labels checks
    // the order left by the last sort.
    std::vector<AnsiString> entryLabels() const
    {
        std::vector<AnsiString> labels;
        for (const TApunte &e : data.Apuntes)
            labels.push_back(e.NOTES);
        return labels;
    }
    // Pairs with entryLabels: the labels show where a record went, these numbers show that a sort
    // carries the number along and does not renumber.
    std::vector<int> sequenceNumbers() const
    {
        std::vector<int> numbers;
        for (const TApunte &e : data.Apuntes)
            numbers.push_back(e.SequenceNumber);
        return numbers;
    }

    // Adds a record straight to the list, at its end and without sorting. Type and payee pass
    // through ansi() because the cases contain accented letters, which the source holds as UTF-8;
    // the labels are plain ASCII and need no conversion.
    void schedule(std::uint8_t operation,
                  TDateTime start,
                  const char *type,
                  const char *payee,
                  const char *label)
    {
        TVencimiento &v = data.Vencimientos.add();
        v.OPERATIONECH = operation;
        v.DATEDEB = start;
        v.TYPEECH = ansi(type);
        v.TIERSECH = ansi(payee);
        v.NOTEECH = label;
    }
    std::vector<AnsiString> scheduleLabels() const
    {
        std::vector<AnsiString> labels;
        for (const TVencimiento &v : data.Vencimientos)
            labels.push_back(v.NOTEECH);
        return labels;
    }

    // Works like schedule, for the budget list. The label goes into MONTBUD, which plays no part
    // in the orders expected below, so it can identify the record without influencing the sort.
    void budget(std::uint8_t kind,
                const char *category,
                const char *subcategory,
                const char *period,
                const char *label)
    {
        TPresupuesto &b = data.Presupuestos.add();
        b.TYPEOP = kind;
        b.CATBUD = ansi(category);
        b.SCATBUD = ansi(subcategory);
        b.PERIODEBUD = ansi(period);
        b.MONTBUD = label;
    }
    std::vector<AnsiString> budgetLabels() const
    {
        std::vector<AnsiString> labels;
        for (const TPresupuesto &b : data.Presupuestos)
            labels.push_back(b.MONTBUD);
        return labels;
    }
};

using Labels = std::vector<AnsiString>;

TEST_F(DataObjectTest, AppendedEntriesGetTheNextSequenceNumber)
{
    EXPECT_EQ(append(41225, "a").SequenceNumber, 0);
    EXPECT_EQ(append(41226, "b").SequenceNumber, 1);
    TApunte &third = append(41227, "c");
    EXPECT_EQ(third.SequenceNumber, 2);
    EXPECT_EQ(data.Apuntes.count(), 3);
    // Comparing addresses proves that AppendEntry returns the record held by the list. A reference
    // to a copy would have the same number but a different address.
    EXPECT_EQ(&data.Apuntes.at(2), &third);
}

// Dates and numbers are deliberately out of step: the later date is appended first, so neither the
// order of appending nor the number alone gives the expected result.
TEST_F(DataObjectTest, SortEntriesByDateThenSequence)
{
    append(41230, "late");
    append(41225, "early");
    append(41230, "late 2");
    append(41225, "early 2");
    data.SortEntries();
    EXPECT_EQ(entryLabels(), (Labels{"early", "early 2", "late", "late 2"}));
    // The entries were numbered late 0, early 1, late 2 is 2, early 2 is 3. Sorting puts the two
    // of day 41225 first, hence 1, 3, and then 0, 2 for day 41230.
    EXPECT_EQ(sequenceNumbers(), (std::vector<int>{1, 3, 0, 2}));

    // An entry added later with an earlier date moves up but keeps its number.
    TApunte &added = append(41220, "added");
    // Four entries exist already, so the new one gets 4, whatever its date. The number records the
    // order of entry and not the place in the list.
    EXPECT_EQ(added.SequenceNumber, 4);
    data.SortEntries();
    EXPECT_EQ(entryLabels(), (Labels{"added", "early", "early 2", "late", "late 2"}));
    EXPECT_EQ(added.SequenceNumber, 4);
    EXPECT_EQ(data.Apuntes.indexOf(&added), 0) << "the record itself moved, not a copy";
}

TEST_F(DataObjectTest, EqualDatesFollowTheSequenceNumberNotTheListOrder)
{
    // Records read from a file in another order than their numbers.
    for (int sequence : {2, 0, 1}) {
        // Uses add() and not AppendEntry, because AppendEntry would hand out 0, 1, 2 in list order
        // and the case of numbers that disagree with the list could not arise.
        TApunte &e = data.Apuntes.add();
        e.DATE = 41225;
        e.SequenceNumber = sequence;
    }
    data.SortEntries();
    EXPECT_EQ(sequenceNumbers(), (std::vector<int>{0, 1, 2}));

    // Two entries with equal date and equal number must compare as not less in both directions.
    // Standard sorting needs such a strict order; a comparison that said "less" both ways would
    // make the sort's behaviour undefined.
    TApunte a, b;
    a.DATE = b.DATE = 41225;
    a.SequenceNumber = b.SequenceNumber = 3;
    EXPECT_FALSE(entryLess(a, b));
    EXPECT_FALSE(entryLess(b, a));
}

// The keys apply in turn: operation, date, type, payee. Income on day 41300 still comes before an
// expense on day 41220, because the date counts only within the same operation.
TEST_F(DataObjectTest, SortScheduleIncomeFirstThenDateTypeAndPayee)
{
    schedule(0, 41225, "Recibo", "Luz", "expense");
    schedule(1, 41225, "Transferencia", "Empresa", "income");
    schedule(0, 41220, "Recibo", "Agua", "earlier expense");
    schedule(1, 41300, "Cheque", "Alquiler", "later income");
    // The lower-case type is intended. Compared by raw bytes, "cheque" would follow "Recibo",
    // since capitals have lower codes than small letters, and "Óptica" would come last of all. The
    // expected order cheque, Óptica, Recibo needs a comparison that ignores case and ranks Ó with
    // the o's.
    schedule(0, 41225, "cheque", "Zeta", "same date, type before Recibo");
    schedule(0, 41225, "Recibo", "agua", "same type, payee before Luz");
    schedule(0, 41225, "Óptica", "", "type sorts among the o's");
    data.SortSchedule();
    EXPECT_EQ(scheduleLabels(),
              (Labels{"income",
                      "later income",
                      "earlier expense",
                      "same date, type before Recibo",
                      "type sorts among the o's",
                      "same type, payee before Luz",
                      "expense"}));
}

// The kinds run the other way round from the schedule: here kind 0 precedes kind 1, so "Salario"
// ends up last although its name sorts before "Vivienda".
TEST_F(DataObjectTest, SortBudgetExpensesFirstThenCategorySubcategoryPeriod)
{
    budget(1, "Salario", "", "Mensual", "income");
    budget(0, "Vivienda", "Luz", "Mensual", "vivienda luz");
    budget(0, "vivienda", "agua", "Mensual", "vivienda agua");
    budget(0, "Ópera", "", "Anual", "opera");
    budget(0, "Pagos", "", "Mensual", "pagos");
    budget(0, "alimentación", "", "Semanal", "alimentacion semanal");
    budget(0, "Alimentación", "", "Mensual", "alimentacion mensual");
    // "alimentación" and "Alimentación" count as the same category, so with both subcategories
    // empty the period decides: Mensual before Semanal. Likewise "vivienda" and "Vivienda" tie,
    // and "agua" then precedes "Luz", which a byte comparison would reverse.
    data.SortBudget();
    EXPECT_EQ(budgetLabels(),
              (Labels{"alimentacion mensual",
                      "alimentacion semanal",
                      "opera",
                      "pagos",
                      "vivienda agua",
                      "vivienda luz",
                      "income"}));
}

TEST_F(DataObjectTest, SortNotesByNameIgnoringCase)
{
    for (const char *name : {"zeta", "Ñandú", "banco", "nube", "Árbol"})
        data.Notas.add().NAME = ansi(name);
    data.SortNotes();
    std::vector<AnsiString> names;
    for (const TNota &n : data.Notas)
        names.push_back(n.NAME);
    // Á ranks with the a's, but Ñ is a letter of its own after n. If ñ were treated as a plain n,
    // "Ñandú" would read as "nandu" and come before "nube".
    EXPECT_EQ(names, (Labels{ansi("Árbol"), "banco", "nube", ansi("Ñandú"), "zeta"}));
}

TEST_F(DataObjectTest, FindPayeeAndTypeIgnoreCase)
{
    // The list is filled directly, since AddPayeeIfMissing would refuse "luz" once "Luz" is
    // present and the case of two equal names could not be set up.
    for (const char *name : {"Mercadona", "PEÑA", "Luz", "luz"})
        data.Terceros.add().NAMETIERS = ansi(name);
    for (const char *name : {"Recibo", "Transferencia", "ÓRDEN"})
        data.Tipos.add().NAME = ansi(name);

    struct Case
    {
        const char *name;
        int index;
    };
    // Only case is ignored. The whole name must match, so a beginning such as "Merca" or a
    // trailing space finds nothing, and "pena" is not "PEÑA": the search keeps ñ and n apart. The
    // result is a position in the list, or -1.
    const Case payees[] = {
        {"Mercadona", 0},
        {"mercadona", 0},
        {"peña", 1},
        {"LUZ", 2}, // the first of two
        {"Merca", -1},
        {"Mercadona ", -1},
        {"pena", -1},
        {"", -1},
    };
    for (const Case &c : payees)
        EXPECT_EQ(data.Terceros.FindPayee(ansi(c.name)), c.index) << c.name;

    // "órden" has to find "ÓRDEN", so the folding of case must cover the accented letters above
    // ASCII as well.
    const Case types[] = {{"recibo", 0}, {"TRANSFERENCIA", 1}, {"órden", 2}, {"Cheque", -1}};
    for (const Case &c : types)
        EXPECT_EQ(data.Tipos.FindType(ansi(c.name)), c.index) << c.name;
}

TEST_F(DataObjectTest, AddPayeeIfMissing)
{
    data.AddPayeeIfMissing("Mercadona");
    ASSERT_EQ(data.Terceros.count(), 1);
    EXPECT_EQ(data.Terceros[0].NAMETIERS, "Mercadona");

    // These three calls must add nothing: the name in another case, the exact name, and an empty
    // name, which is refused even though no payee has it.
    data.AddPayeeIfMissing("MERCADONA");
    data.AddPayeeIfMissing("Mercadona");
    data.AddPayeeIfMissing("");
    EXPECT_EQ(data.Terceros.count(), 1);

    data.AddPayeeIfMissing("Luz & Gas; S.A.");
    ASSERT_EQ(data.Terceros.count(), 2);
    // The characters & and ; are each replaced by one space and the spaces around them stay. That
    // gives three spaces after "Luz" and two after "Gas", so the text keeps its length.
    EXPECT_EQ(data.Terceros[1].NAMETIERS, "Luz   Gas  S.A.");

    // Importing the same name again finds the stored form.
    data.AddPayeeIfMissing("Luz & Gas; S.A.");
    // This holds only if the name is converted before the search. Looking for the raw text would
    // miss "Luz   Gas  S.A." and add a third payee on each import.
    EXPECT_EQ(data.Terceros.count(), 2);
}

TEST_F(DataObjectTest, AddTypeIfMissing)
{
    // The second argument says whether the type is an expense: true is stored as kind 0 and false
    // as kind 1, the kind that TypeKindText shows as "Ingreso".
    data.AddTypeIfMissing("Recibo", true);
    data.AddTypeIfMissing(ansi("Nómina"), false);
    ASSERT_EQ(data.Tipos.count(), 2);
    EXPECT_EQ(data.Tipos[0].NAME, "Recibo");
    EXPECT_EQ(data.Tipos[0].OPERATIONTYPE, 0);
    EXPECT_EQ(data.Tipos[1].NAME, ansi("Nómina"));
    EXPECT_EQ(data.Tipos[1].OPERATIONTYPE, 1);

    // An existing type keeps its kind.
    data.AddTypeIfMissing("RECIBO", false);
    data.AddTypeIfMissing("", true);
    ASSERT_EQ(data.Tipos.count(), 2);
    // The call with "RECIBO" asked for kind 1 but found the type already there, so the stored 0
    // must survive. Changing it would turn the type's meaning around for whoever uses it.
    EXPECT_EQ(data.Tipos[0].OPERATIONTYPE, 0);

    data.AddTypeIfMissing("Pago|cobro", true);
    ASSERT_EQ(data.Tipos.count(), 3);
    // The bar becomes a space, as & and ; do in payee names, and the repeated call below must
    // again find this stored form.
    EXPECT_EQ(data.Tipos[2].NAME, "Pago cobro");
    data.AddTypeIfMissing("Pago|cobro", true);
    EXPECT_EQ(data.Tipos.count(), 3);
}

TEST(TypeKindTest, OnlyOneIsIncome)
{
    struct Case
    {
        std::uint8_t kind;
        const char *text;
    };
    // Values outside 0 and 1 must still give a text, so 2 and 255 are tried as well and read as
    // expenses. The int() in the message is needed because a std::uint8_t would be printed as a
    // character.
    for (const Case &c :
         {Case{1, "Ingreso"}, Case{0, "Gasto"}, Case{2, "Gasto"}, Case{255, "Gasto"}})
        EXPECT_EQ(TypeKindText(c.kind), c.text) << int(c.kind);
}

class CountingSource final : public TApunteDataSource
{
public:
    // Counts the notifications, so a test can tell one call from none or from several.
    int changes = 0;
    void DataChanged() override { ++changes; }
};

TEST_F(DataObjectTest, ClearingEntriesTellsTheGrid)
{
    append(41225, "a");
    append(41226, "b");
    // The source is attached after the two appends, so the count covers just what ClearEntries
    // does. The object is local to the test while the list belongs to the fixture and lives
    // longer; setting DataSource back to nullptr below keeps the list from holding a dead address.
    CountingSource grid;
    data.Apuntes.DataSource = &grid;
    data.ClearEntries();
    EXPECT_TRUE(data.Apuntes.empty());
    // One notification for the whole clearing, not one for each of the two entries removed.
    EXPECT_EQ(grid.changes, 1);

    data.Apuntes.DataSource = nullptr;
    data.ClearEntries(); // no grid: nothing to tell
    EXPECT_EQ(append(41227, "c").SequenceNumber, 0) << "numbering starts again";
}

TEST_F(DataObjectTest, ClearingOneListLeavesTheOthers)
{
    // Puts one record into each of the six lists, so that any list emptied by mistake shows up as
    // a count of 0 instead of 1.
    append(41225, "a");
    schedule(0, 41225, "Recibo", "Luz", "v");
    budget(0, "Casa", "", "Mensual", "b");
    data.AddPayeeIfMissing("Luz");
    data.AddTypeIfMissing("Recibo", true);
    data.Notas.add().NAME = "nota";

    data.ClearSchedule();
    data.ClearBudget();
    EXPECT_TRUE(data.Vencimientos.empty());
    EXPECT_TRUE(data.Presupuestos.empty());
    EXPECT_EQ(data.Apuntes.count(), 1);
    EXPECT_EQ(data.Terceros.count(), 1);
    EXPECT_EQ(data.Tipos.count(), 1);
    EXPECT_EQ(data.Notas.count(), 1);

    data.ClearPayees();
    data.ClearTypes();
    data.ClearNotes();
    EXPECT_TRUE(data.Terceros.empty());
    EXPECT_TRUE(data.Tipos.empty());
    EXPECT_TRUE(data.Notas.empty());
    // The entry has now outlived the clearing of the five other lists, including the payees and
    // types that entries are usually written with.
    EXPECT_EQ(data.Apuntes.count(), 1);
}

TEST(ListTest, RecordsStayPutWhenTheListChanges)
{
    // The list owns its records through unique_ptr. This test pins the promise that other code
    // relies on when it keeps references or pointers to records: inserting, growing and removing
    // others must not move a record in memory.
    TLXList<TNota> list;
    TNota &first = list.add();
    first.NAME = "b";
    auto owned = std::make_unique<TNota>();
    owned->NAME = "a";
    // The plain pointer has to be read before the move below, since owned is empty afterwards.
    TNota *second = owned.get();
    list.insert(0, std::move(owned));
    // A hundred additions make it very likely that the list's storage is reallocated. Had the
    // records lain directly in that storage, the reference first would now dangle.
    for (int i = 0; i < 100; ++i)
        list.add().NAME = "c";
    EXPECT_EQ(first.NAME, "b");
    EXPECT_EQ(list.indexOf(&first), 1);
    EXPECT_EQ(list.indexOf(second), 0);

    // take removes the record from the list but hands its ownership to the caller, so first stays
    // usable for the checks below for as long as taken lives. The count drops from 102 to 101.
    std::unique_ptr<TNota> taken = list.take(1);
    EXPECT_EQ(taken.get(), &first);
    EXPECT_EQ(list.count(), 101);
    // A record that is no longer in the list gives -1; the search goes by address and not by
    // contents.
    EXPECT_EQ(list.indexOf(&first), -1);
    // Unlike take, remove gives nothing back, so second must not be used after this line. The
    // record named "a" goes and the hundred named "c" remain.
    list.remove(0);
    EXPECT_EQ(list.count(), 100);
    EXPECT_EQ(list[0].NAME, "c");
}

} // namespace
} // namespace balanzo
