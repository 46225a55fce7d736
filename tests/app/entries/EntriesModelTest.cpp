/*
 * Checks how the entries grid reads, colours, sorts, filters and searches the entries of an
 * account. The model reads the document's list in place and registers itself as the list's data
 * source; the filter sits on the model and decides which rows show and in what order. Two kinds of
 * news travel along that chain: DataChanged() after entries are added, which resets the model, and
 * valuesChanged() after marks or balances change in place, which keeps the rows unless a condition
 * or the sort depends on them. Tests that change entries therefore have to announce it before they
 * look at the filter. The free functions behind the filter and the search are also tried directly,
 * on plain entries and texts.
 */
#include "app/ui/entries/EntriesModel.h"
#include "app/ui/entries/EntriesFilter.h"
#include "support/EntryBuilder.h"

#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

using namespace balanzo;
using balanzo::test::Entry;

namespace {

// An amount as the money format shows it under the Spanish settings.
QString money(const char *amount)
{
    return QString(QString::fromLatin1(amount) + QString::fromUtf8(" €"));
}

// Appends an entry without a value date and returns the one held by the list, so callers fill in
// its fields afterwards. Nothing is announced to a model: a test that adds entries after building
// one calls DataChanged() itself.
TApunte &addEntry(TDataObject &document, int year, int month, int day)
{
    return Entry(encodeDate(year, month, day)).valueDate(NoDate).addTo(document);
}

// Four entries covering the kinds of row the grid draws differently: a plain
// pointed expense, a split entry with a negative balance, a reconciled
// transfer with an attachment, and an entry whose amounts read as zero.
class EntriesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TApunte &plain = addEntry(document, 2024, 1, 5);
        plain.TYPE = "Tarjeta";
        plain.TIERS = "Mercadona";
        plain.CAT = ansi("Alimentación");
        plain.SCAT = "Supermercado";
        plain.NOTES = "compra semanal";
        plain.DEBIT = "12,50";
        plain.P = "P";
        // Balances are set by hand and need not agree with the amounts, so each row can have the
        // sign its case needs.
        plain.RunningBalance = 1987.5;

        TApunte &split = addEntry(document, 2024, 1, 9);
        split.CAT = ansi("[Operación desglosada]");
        // The parts add up to the debit: 10,00 + 5,00 + 3,00 = 18,00. "Casa" comes twice and
        // "Comida" has no subcategory, to try how the joined texts are built.
        split.Splits = {{"Casa", "Luz", "10,00"}, {"Comida", "", "5,00"}, {"Casa", "Agua", "3,00"}};
        split.DEBIT = "18,00";
        split.RunningBalance = -30.5;

        TApunte &transfer = addEntry(document, 2024, 2, 1);
        transfer.TYPE = "Transferencia";
        transfer.TIERS = "Ahorro";
        transfer.CREDIT = "100,00";
        // The row counts as a transfer because both LIAISON and ID_LIEN are filled; one alone is
        // not enough.
        transfer.LIAISON = "Ahorro";
        transfer.ID_LIEN = "4711";
        transfer.P = "R";
        // The digits stand before the file's own name and are left out of the hint, which shows
        // "recibo.pdf".
        transfer.ATTACHMENT = "202402011200000000recibo.pdf";
        // Gives the transfer a split line too, so that the two colours compete for this row.
        transfer.Splits = {{"Ahorro", "", "100,00"}};
        transfer.RunningBalance = 0;

        TApunte &zero = addEntry(document, 2024, 2, 3);
        zero.TIERS = "Banco";
        zero.DEBIT = "0,00";
        zero.CREDIT = "no es un importe";
        zero.RunningBalance = -0.001; // reads as zero: no red either
    }

    // An invalid value turns into an empty string here. Tests that must tell "no value" from
    // "empty text" ask the model directly and use isValid().
    QString text(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role).toString();
    }

    // Must stay declared before the model: the model is built on this list, and its destructor
    // clears the list's DataSource. Members are destroyed in reverse order, so the list is still
    // there at that moment.
    TDataObject document;
    EntriesModel model{document.Apuntes};
};

TEST_F(EntriesFixture, HasTheElevenHeadingsInOrderWithTheLongFormsAsHints)
{
    const QStringList headings{QStringLiteral("Fecha"),
                               QStringLiteral("Tipo"),
                               QStringLiteral("Tercero"),
                               QString::fromUtf8("Categoría"),
                               QString::fromUtf8("Subcategoría"),
                               QStringLiteral("Nota"),
                               QStringLiteral("Adjunto"),
                               QStringLiteral("P/C"),
                               QStringLiteral("Gasto"),
                               QStringLiteral("Ingreso"),
                               QStringLiteral("Saldo")};
    // An ASSERT, so that the loop below does not ask for headings beyond the columns.
    ASSERT_EQ(model.columnCount(), headings.size());
    for (int column = 0; column < headings.size(); ++column)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  headings[column]);
    EXPECT_EQ(model.headerData(ApunteAdjCol, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Documento adjunto"));
    EXPECT_EQ(model.headerData(ApuntePuntCol, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Punteada/Conciliada"));
    // A heading that is not shortened has no hint at all, rather than an empty one.
    EXPECT_FALSE(model.headerData(ApunteFechaCol, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

// The cells show the texts the filter works on as well, so a change here also changes what the
// filter conditions match.
TEST_F(EntriesFixture, CellsReadTheEntries)
{
    struct Case
    {
        int row;
        int column;
        QString expected;
    };
    const Case cases[] = {
        {0, ApunteFechaCol, QStringLiteral("05/01/2024")},
        {0, ApunteTipoCol, QStringLiteral("Tarjeta")},
        {0, ApunteTerceroCol, QStringLiteral("Mercadona")},
        {0, ApunteCatCol, QString::fromUtf8("Alimentación")},
        {0, ApunteSCatCol, QStringLiteral("Supermercado")},
        {0, ApunteNotaCol, QStringLiteral("compra semanal")},
        {0, ApunteGastoCol, money("12,50")},
        {0, ApunteIngresoCol, QString()},
        {0, ApunteSaldoCol, money("1.987,50")},
        // Split categories joined, the repeated "Casa" and the empty
        // subcategory left out.
        {1, ApunteCatCol, QStringLiteral("Casa/Comida")},
        {1, ApunteSCatCol, QStringLiteral("Luz/Agua")},
        {1, ApunteSaldoCol, money("-30,50")},
        {2, ApunteIngresoCol, money("100,00")},
        {2, ApunteGastoCol, QString()},
        // Zero and unreadable amounts and a balance that rounds to zero show
        // empty.
        {3, ApunteGastoCol, QString()},
        {3, ApunteIngresoCol, QString()},
        {3, ApunteSaldoCol, QString()},
        // The attachment and the mark are icons only.
        {2, ApunteAdjCol, QString()},
        {0, ApuntePuntCol, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(c.row, c.column), c.expected) << "row " << c.row << " column " << c.column;
    // EntryColumnCount is one past the last column; asking for it gives a marker text instead of
    // failing.
    EXPECT_EQ(EntryColumnText(document.Apuntes[0], EntryColumnCount), "<no data>");
}

TEST_F(EntriesFixture, ColoursMarkSplitsTransfersAndNegativeBalances)
{
    struct Case
    {
        int row;
        int column;
        // An invalid QVariant converts to an invalid QColor, so a row without a colour of its own
        // compares equal to QColor().
        QColor expected; // invalid: the view's own colour
    };
    const Case cases[] = {
        {0, ApunteTerceroCol, QColor()},
        {0, ApunteSaldoCol, QColor()},
        {1, ApunteTerceroCol, EntriesModel::SplitColor},
        {1, ApunteSaldoCol, EntriesModel::NegativeColor},
        // Purple wins over the green of its split line.
        {2, ApunteTerceroCol, EntriesModel::TransferColor},
        {2, ApunteSaldoCol, EntriesModel::TransferColor},
        {3, ApunteSaldoCol, QColor()},
    };
    for (const Case &c : cases) {
        const QVariant colour = model.data(model.index(c.row, c.column), Qt::ForegroundRole);
        EXPECT_EQ(colour.value<QColor>(), c.expected) << "row " << c.row << " column " << c.column;
    }
    // One side of a transfer only is not a transfer.
    document.Apuntes[0].LIAISON = "Ahorro";
    // Only LIAISON has been filled here, with ID_LIEN still empty, so the row stays in the view's
    // colour.
    EXPECT_FALSE(model.data(model.index(0, ApunteTerceroCol), Qt::ForegroundRole).isValid());
}

TEST_F(EntriesFixture, HintsAndIconsOfTheAttachmentAndMarkColumns)
{
    EXPECT_EQ(text(2, ApunteAdjCol, Qt::ToolTipRole), QStringLiteral("recibo.pdf"));
    EXPECT_EQ(text(0, ApuntePuntCol, Qt::ToolTipRole), QStringLiteral("Punteado"));
    EXPECT_EQ(text(2, ApuntePuntCol, Qt::ToolTipRole), QStringLiteral("Conciliado"));
    // The split entry has no mark, and the plain one below has no attachment: both give no hint.
    EXPECT_FALSE(model.data(model.index(1, ApuntePuntCol), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, ApunteAdjCol), Qt::ToolTipRole).isValid());
    EXPECT_EQ(text(0, ApunteTerceroCol, Qt::ToolTipRole), QStringLiteral("Mercadona"));

    // A cell without a picture gives an invalid value, which converts to a null icon, so isNull()
    // tells whether one is drawn.
    auto icon = [&](int row, int column) {
        return model.data(model.index(row, column), Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_FALSE(icon(2, ApunteAdjCol).isNull());
    EXPECT_TRUE(icon(0, ApunteAdjCol).isNull());
    EXPECT_FALSE(icon(0, ApuntePuntCol).isNull());
    EXPECT_TRUE(icon(1, ApuntePuntCol).isNull());
    // Pointed and reconciled look different.
    EXPECT_NE(icon(0, ApuntePuntCol).cacheKey(), icon(2, ApuntePuntCol).cacheKey());

    EXPECT_EQ(model.data(model.index(0, ApunteGastoCol), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(EntriesFixture, ReadsTheListInPlaceAndStartsOverWhenItChanges)
{
    // Building the model is enough to connect it to the list; no other call is needed.
    EXPECT_EQ(document.Apuntes.DataSource, &model);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.flags(model.index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);

    // No copy: a changed field shows at once.
    document.Apuntes[0].TIERS = "Eroski";
    EXPECT_EQ(text(0, ApunteTerceroCol), QStringLiteral("Eroski"));

    // Set up before the entry is added, so a reset caused by the append itself would be counted
    // too. Just one is expected, from DataChanged().
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    addEntry(document, 2024, 3, 1);
    document.Apuntes.DataSource->DataChanged();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 5);
}

// A list can outlive its model. Had the destructor left the pointer in place, the next
// announcement from the list would reach a destroyed object.
TEST(EntriesModelLifetime, LeavesTheListWithoutDataSource)
{
    TDataObject document;
    {
        EntriesModel model(document.Apuntes);
        EXPECT_EQ(document.Apuntes.DataSource, &model);
    }
    EXPECT_EQ(document.Apuntes.DataSource, nullptr);
}

TEST_F(EntriesFixture, SortsOnRawValuesNotOnTexts)
{
    EntriesFilter filter(model);
    // As texts "100,00 €" < "12,50 €" < "18,00 €"; as amounts the other way.
    filter.sort(ApunteIngresoCol, Qt::DescendingOrder);
    EXPECT_EQ(filter.entryAt(0), &document.Apuntes[2]);
    // Ascending debits put the rows without an amount first, then 12,50 at row 2 and 18,00 at row
    // 3.
    filter.sort(ApunteGastoCol, Qt::AscendingOrder);
    EXPECT_EQ(filter.entryAt(3), &document.Apuntes[1]);
    EXPECT_EQ(filter.entryAt(2), &document.Apuntes[0]);
    // The balances run -30,50, then the two that read as zero, then 1.987,50, so the split entry
    // leads.
    filter.sort(ApunteSaldoCol, Qt::AscendingOrder);
    EXPECT_EQ(filter.entryAt(0), &document.Apuntes[1]);
    // Dates as day numbers: 09/01 before 01/02 although "01/02" < "09/01".
    filter.sort(ApunteFechaCol, Qt::DescendingOrder);
    EXPECT_EQ(filter.entryAt(3), &document.Apuntes[0]);
    EXPECT_EQ(filter.entryAt(2), &document.Apuntes[1]);
}

// Accents and case are ignored, so "ábaco" comes before "ahorro" by its second letter. "Ñ" is a
// letter of its own after "n", which puts "Ñu" behind "nube" although "u" would otherwise tie and
// "b" decide.
TEST(EntriesTextSort, FollowsSpanishOrderIgnoringCaseAndAccents)
{
    TDataObject document;
    const char *const payees[] = {"zapatería", "Ñu", "Óptica", "nube", "Banco", "ábaco", "ahorro"};
    for (const char *payee : payees)
        addEntry(document, 2024, 1, 1).TIERS = ansi(payee);
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    filter.sort(ApunteTerceroCol, Qt::AscendingOrder);
    QStringList order;
    for (int row = 0; row < filter.rowCount(); ++row)
        order << ansiToQString(filter.entryAt(row)->TIERS);
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QString::fromUtf8("ábaco ahorro Banco nube Ñu Óptica zapatería"));

    // A payee renamed in place reaches the order once the list says so.
    document.Apuntes[5].TIERS = "zz";
    // The new text is written straight into the entry, which tells nobody. The announcement has to
    // come before the sort for the new name to count.
    model.DataChanged();
    filter.sort(ApunteTerceroCol, Qt::AscendingOrder);
    EXPECT_EQ(filter.entryAt(filter.rowCount() - 1), &document.Apuntes[5]);

    // A balance refresh keeps the text order as it was.
    model.valuesChanged();
    // With "ábaco" now renamed to "zz" and last, "ahorro" at list position 6 takes the first row.
    EXPECT_EQ(filter.entryAt(0), &document.Apuntes[6]) << "ahorro first";
}

// A refresh after a reconciliation changes marks and balances but not the
// list: the grid reads the mark cells again at once, not on the next click.
TEST(EntriesModel, ARefreshRepaintsTheMarksAndTheBalances)
{
    TDataObject document;
    addEntry(document, 2024, 1, 1).P = "P";
    addEntry(document, 2024, 1, 2).P = "P";
    EntriesModel model(document.Apuntes);
    // The two arguments recorded for dataChanged are the top left and bottom right cells of the
    // changed block.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    document.Apuntes[0].P = "R";
    document.Apuntes[1].P = "R";
    model.valuesChanged();
    // One signal must cover both rows and both columns. The block may be wider than needed, so the
    // column checks below are limits rather than exact values.
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex first = changed[0][0].value<QModelIndex>();
    const QModelIndex last = changed[0][1].value<QModelIndex>();
    EXPECT_LE(first.column(), int(ApuntePuntCol));
    EXPECT_GE(last.column(), int(ApunteSaldoCol));
    EXPECT_EQ(first.row(), 0);
    EXPECT_EQ(last.row(), 1);
}

// A refresh that changes the cells a condition is on filters again: the
// pointed entries shown under "P" leave the grid once reconciled.
TEST(EntriesModel, ARefreshFiltersAgainWhenAConditionIsOnTheCellsItChanged)
{
    TDataObject document;
    addEntry(document, 2024, 1, 1).P = "P";
    addEntry(document, 2024, 1, 2).P = "P";
    addEntry(document, 2024, 1, 3);
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    // The "=" asks for exactly "P", so an entry marked "R" and one without a mark are both left
    // out.
    filter.setFilterText(ApuntePuntCol, QStringLiteral("=P"));
    ASSERT_EQ(filter.rowCount(), 2);
    document.Apuntes[0].P = "R";
    model.valuesChanged();
    // The first entry has become "R" and drops out, which leaves the second.
    EXPECT_EQ(filter.rowCount(), 1);

    // A condition elsewhere keeps the rows as they are.
    filter.setFilterText(ApuntePuntCol, QString());
    // Matches the three dates, 01/01, 02/01 and 03/01, by their leading zero. The mark column no
    // longer has a condition, because an empty text removes it.
    filter.setFilterText(ApunteFechaCol, QStringLiteral("0*"));
    ASSERT_EQ(filter.rowCount(), 3);
    document.Apuntes[1].P = "R";
    model.valuesChanged();
    EXPECT_EQ(filter.rowCount(), 3);
}

// The flag chooses which side is joined: false for categories, true for subcategories. An empty
// text adds nothing, not even a separator, so "Ocio" without a subcategory still gives
// "Gasolina/Tren".
TEST(JoinSplitCategories, LeavesOutTextsAlreadyPresent)
{
    struct Case
    {
        std::vector<TDesglose> splits;
        AnsiString categories;
        AnsiString subcategories;
    };
    // The check is for containment in the text joined so far, so the order matters: after "Casas",
    // a later "Casa" is taken as present and left out.
    const Case cases[] = {
        {{}, "", ""},
        {{{"Casa", "", "1"}, {"Comida", "", "1"}, {"Casa", "", "1"}}, "Casa/Comida", ""},
        // A name contained in an earlier one is not repeated.
        {{{"Casas", "Agua", "1"}, {"Casa", "Agua", "1"}}, "Casas", "Agua"},
        {{{"Ocio", "", "1"}, {"Coche", "Gasolina", "1"}, {"Viaje", "Tren", "1"}},
         "Ocio/Coche/Viaje",
         "Gasolina/Tren"},
    };
    for (const Case &c : cases) {
        TApunte entry;
        entry.Splits = c.splits;
        EXPECT_EQ(JoinSplitCategories(entry, false), c.categories);
        EXPECT_EQ(JoinSplitCategories(entry, true), c.subcategories);
    }
}

TEST(WildcardMatch, MatchesTheWholeTextIgnoringCase)
{
    struct Case
    {
        const char *pattern; // UTF-8
        const char *text;    // UTF-8
        bool expected;
    };
    const Case cases[] = {
        {"mercadona", "Mercadona", true},
        {"merca", "Mercadona", false}, // the whole text, not a prefix
        {"merca*", "Mercadona", true},
        {"*DONA", "Mercadona", true},
        {"*cad*", "Mercadona", true},
        {"*", "", true},
        {"*", "algo", true},
        {"?", "", false},
        {"?", "a", true},
        {"m?rcadona", "Mercadona", true},
        {"m??cadona", "Mercadona", true},
        {"m?cadona", "Mercadona", false},
        {"*a*b", "xaxb", true},
        {"*a*b", "xaxbx", false},
        {"a*a*a", "aaaa", true},
        {"a*a*a", "aa", false},
        {"**x**", "yxy", true},
        {"ÁRBOL", "árbol", true}, // accented letters of the code page too
        {"*ción", "ALIMENTACIÓN", true},
        {"", "", true},
        {"", "a", false},
        {"12,5*", "12,50 €", true},
    };
    // The table is written in UTF-8 and converted first, because the matching works on the
    // program's own code page.
    for (const Case &c : cases)
        EXPECT_EQ(WildcardMatch(ansi(c.pattern), ansi(c.text)), c.expected)
            << c.pattern << " / " << c.text;
}

// Conditions are joined by "and", and each is compared with the text the cell shows. "1?,*" on the
// debit therefore takes "12,50 €" and "18,00 €", but not the zero debit, whose cell is empty.
TEST_F(EntriesFixture, FilterNeedsEveryConditionOnTheCellTexts)
{
    struct Case
    {
        std::vector<std::pair<int, const char *>> conditions;
        std::vector<int> shownRows;
    };
    const Case cases[] = {
        {{}, {0, 1, 2, 3}},
        {{{ApunteTerceroCol, "mercadona"}}, {0}},
        {{{ApunteTerceroCol, "a*"}}, {2}},
        // Joined split categories.
        {{{ApunteCatCol, "*comida*"}}, {1}},
        {{{ApunteCatCol, "*casa*"}, {ApunteSCatCol, "*agua*"}}, {1}},
        {{{ApunteCatCol, "*casa*"}, {ApunteSCatCol, "*gas*"}}, {}},
        // Money as the cells show it; a zero cell is empty.
        {{{ApunteGastoCol, "1?,*"}}, {0, 1}},
        {{{ApuntePuntCol, "r"}}, {2}},
        {{{ApunteFechaCol, "*/02/2024"}}, {2, 3}},
        // A span of days, either side open; not a date: a plain pattern.
        {{{ApunteFechaCol, "09/01/2024..01/02/2024"}}, {1, 2}},
        {{{ApunteFechaCol, "..08/01/2024"}}, {0}},
        {{{ApunteFechaCol, "02/02/2024.."}}, {3}},
        {{{ApunteFechaCol, "x..y"}}, {}},
    };
    for (const Case &c : cases) {
        // One text for each column, empty to begin with, and an empty text sets no condition: the
        // first case passes every row.
        EntryFilterTexts filters;
        for (const auto &[column, pattern] : c.conditions)
            filters[size_t(column)] = ansi(pattern);
        std::vector<int> shown;
        // Works on the entries directly, without a model, so the numbers collected are positions
        // in the list.
        for (int row = 0; row < document.Apuntes.count(); ++row) {
            if (EntryMatchesFilter(document.Apuntes[row], filters))
                shown.push_back(row);
        }
        // The case without conditions has no first one to name, so -1 is printed instead of
        // indexing an empty vector.
        EXPECT_EQ(shown, c.shownRows)
            << "first condition on column " << (c.conditions.empty() ? -1 : c.conditions[0].first);
    }
}

// Builds the same "from..to" text that the date filter reads. A missing day leaves its side open,
// and two missing days give the empty text, which is no condition, rather than a bare "..".
TEST(DateRangeCondition, WrittenInTheShortDateForm)
{
    EXPECT_EQ(DateRangeCondition(encodeDate(2024, 1, 9), encodeDate(2024, 2, 1)),
              "09/01/2024..01/02/2024");
    EXPECT_EQ(DateRangeCondition(NoDate, encodeDate(2024, 2, 1)), "..01/02/2024");
    EXPECT_EQ(DateRangeCondition(encodeDate(2024, 1, 9), NoDate), "09/01/2024..");
    EXPECT_EQ(DateRangeCondition(NoDate, NoDate), "");
}

// After "=" the rest is taken literally, though still without regard to case: "=luz*" fits only a
// text that really ends in a star. A lone "=" asks for an empty cell, unlike an empty condition,
// which asks for nothing.
TEST(FilterConditionMatch, AnEqualsSignAsksForTheWholeTextExactly)
{
    const struct
    {
        const char *condition;
        const char *text;
        bool expected;
    } cases[] = {
        {"=Luz", "luz", true},
        {"=Luz", "Luz y gas", false},
        {"=Luz", "Lu", false},
        {"=luz*", "luz y gas", false}, // no wildcards after "="
        {"=luz*", "Luz*", true},
        {"=ÁGUILA", "águila", true},
        {"=", "", true},
        {"=", "algo", false},
        {"luz*", "Luz y gas", true}, // without "=" the wildcards work
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterConditionMatch(ansi(c.condition), ansi(c.text)), c.expected)
            << c.condition << " / " << c.text;
}

TEST_F(EntriesFixture, PresetsShowThePayeeTypeCategoryOrSubcategory)
{
    // One more entry whose payee contains another's name and whose type
    // holds a wildcard character.
    TApunte &extra = addEntry(document, 2024, 3, 1);
    extra.TIERS = "Mercadona Centro";
    extra.TYPE = "Tarjeta?";
    extra.CAT = "Casa";
    extra.SCAT = "Agua";
    const struct
    {
        const char *name;
        EntryFilterTexts filters;
        std::vector<int> shownRows;
    } cases[] = {
        {"payee, exactly", PayeeFilter("MERCADONA"), {0}},
        {"payee with a wildcard", PayeeFilter("Mercadona*"), {}},
        {"type, exactly", TypeFilter("Tarjeta"), {0}},
        {"category anywhere in the joined ones", CategoryFilter("Casa"), {1, 4}},
        {"subcategory of its category", SubcategoryFilter("Casa", "Agua"), {1, 4}},
        {"subcategory elsewhere", SubcategoryFilter("Comida", "Agua"), {1}},
        {"no such subcategory", SubcategoryFilter("Casa", "Gas"), {}},
    };
    for (const auto &c : cases) {
        std::vector<int> shown;
        for (int row = 0; row < document.Apuntes.count(); ++row) {
            if (EntryMatchesFilter(document.Apuntes[row], c.filters))
                shown.push_back(row);
        }
        EXPECT_EQ(shown, c.shownRows) << c.name;
    }
}

TEST_F(EntriesFixture, FilterModelShowsTellsAndSumsTheVisibleRows)
{
    EntriesFilter filter(model);
    EXPECT_FALSE(filter.filtered());
    EntrySums sums = filter.visibleSums();
    // 12,50 + 18,00 = 30,50. The credit that is not a number adds nothing to the 100,00 below.
    EXPECT_EQ(sums.debit, doubleToCurrency(30.5)); // the zero debit changes nothing
    EXPECT_EQ(sums.credit, doubleToCurrency(100));

    // Created after the filter, so it counts only the changes this test makes.
    QSignalSpy changes(&filter, &EntriesFilter::filterChanged);
    filter.setFilterText(ApunteTipoCol, QStringLiteral("t*"));
    EXPECT_EQ(changes.count(), 1);
    filter.setFilterText(ApunteTipoCol, QStringLiteral("t*")); // same text: no change
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(filter.filtered());
    // "t*" leaves "Tarjeta" and "Transferencia"; the other two entries have no type.
    EXPECT_EQ(filter.rowCount(), 2);
    EXPECT_TRUE(filter.isEntryShown(document.Apuntes[0]));
    EXPECT_FALSE(filter.isEntryShown(document.Apuntes[1]));
    sums = filter.visibleSums();
    EXPECT_EQ(sums.debit, doubleToCurrency(12.5));
    EXPECT_EQ(sums.credit, doubleToCurrency(100));

    filter.clearFilters();
    EXPECT_FALSE(filter.filtered());
    EXPECT_EQ(filter.rowCount(), 4);
    // Clearing is announced once, as a single change.
    EXPECT_EQ(changes.count(), 2);
    // A row outside the grid, on either side, gives nullptr rather than an error.
    EXPECT_EQ(filter.entryAt(4), nullptr);
    EXPECT_EQ(filter.entryAt(-1), nullptr);
}

TEST_F(EntriesFixture, FilterFollowsTheListWhenItChanges)
{
    EntriesFilter filter(model);
    filter.setFilterText(ApunteTerceroCol, QStringLiteral("banco"));
    EXPECT_EQ(filter.rowCount(), 1);
    // Appended last although its date is the earliest, and the list itself is not sorted here, so
    // only the filter's own sort can bring it to the top.
    TApunte &added = addEntry(document, 2023, 12, 31);
    added.TIERS = "BANCO";
    added.DEBIT = "7,00";
    document.Apuntes.DataSource->DataChanged();
    ASSERT_EQ(filter.rowCount(), 2);
    // Still in date order after the reset.
    EXPECT_EQ(filter.entryAt(0), &added);
    // The other entry shown, "Banco", has a debit of zero, so the new one makes up the whole sum.
    EXPECT_EQ(filter.visibleSums().debit, doubleToCurrency(7));
}

TEST_F(EntriesFixture, ANewBalanceIsFilteredAgainOnlyWhereItIsAConditionAndSortedAgain)
{
    // The balances change in place (a refresh): a condition on "Saldo" and a
    // sort on it follow; the other rows shown stay as they were.
    EntriesFilter filter(model);
    // Matches cells that begin with a minus sign. The balance of -0.001 shows as an empty cell and
    // is therefore not caught.
    filter.setFilterText(ApunteSaldoCol, QStringLiteral("-*"));
    ASSERT_EQ(filter.rowCount(), 1);
    EXPECT_EQ(filter.entryAt(0), &document.Apuntes[1]);
    // The signs of the two balances are exchanged, so one entry has to leave the grid and the
    // other to enter it in the same refresh.
    document.Apuntes[0].RunningBalance = -5;
    document.Apuntes[1].RunningBalance = 5;
    model.valuesChanged();
    ASSERT_EQ(filter.rowCount(), 1);
    EXPECT_EQ(filter.entryAt(0), &document.Apuntes[0]);

    filter.clearFilters();
    // Leaves three rows: "Mercadona", "Ahorro" and "Banco". The split entry has no payee.
    filter.setFilterText(ApunteTerceroCol, QStringLiteral("*a*"));
    filter.sort(ApunteSaldoCol, Qt::AscendingOrder);
    const int shown = filter.rowCount();
    // The entry stood first at -5; at 50 it is above the other two, which are about zero, and has
    // to move to the last row.
    document.Apuntes[0].RunningBalance = 50;
    model.valuesChanged();
    EXPECT_EQ(filter.rowCount(), shown);
    EXPECT_EQ(filter.entryAt(shown - 1), &document.Apuntes[0]) << "the highest balance last";
}

TEST(EntryQuickSearch, FindsTheTextInTheSearchedFields)
{
    TApunte entry;
    entry.DATE = encodeDate(2024, 3, 15);
    entry.TYPE = "Recibo";
    entry.TIERS = "Iberdrola";
    entry.DEBIT = "12,50";
    entry.RunningBalance = 1234.5;
    // This text marks the entry as split, and the search looks into the split lines only because
    // of it.
    entry.CAT = ansi("[Operación desglosada]");
    entry.Splits = {{"Hogar", "Electricidad", "12,50"}};
    entry.NOTES = "Factura marzo";
    entry.DATEP = encodeDate(2024, 4, 2);
    entry.ATTACHMENT = "000000000000000000secreto.pdf";

    struct Case
    {
        const char *text;
        bool expected;
    };
    // Dates and amounts are searched as text: "15/03" is found within the date, and "12.5" is read
    // as "12,5", the start of "12,50". The balance is matched without a thousands separator.
    const Case cases[] = {
        {"15/03", true},
        {"recibo", true},
        {"IBERDROLA", true},
        {"12.5", true}, // a point reads as the decimal comma
        {"12,5", true},
        {"1234.50", true}, // the running balance
        {"hogar", true},
        {"electri", true},
        {"factura", true},
        {"02/04/2024", true}, // the pointing date
        {"secreto", false},   // the attachment is not searched
        {"gas", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryQuickSearch(c.text).matches(entry), c.expected) << c.text;

    // Split texts count only for an entry marked as split.
    entry.CAT = "Hogar";
    // The split line with "Electricidad" is still there, but the category no longer marks the
    // entry as split.
    EXPECT_FALSE(EntryQuickSearch("electri").matches(entry));

    // A search of nothing but blanks counts as empty, while blanks around a word do not make it
    // so.
    EXPECT_TRUE(EntryQuickSearch(" \t ").empty());
    EXPECT_FALSE(EntryQuickSearch(" a ").empty());
}

} // namespace

TEST_F(EntriesFixture, SortingTheListMovesTheRowsAndTheFocusWithTheirEntries)
{
    EntriesFilter filter(model);
    QTableView view;
    view.setModel(&filter);
    // Added at the end, read by the grid (it sorts on its own), then the
    // list itself sorted as every refresh of the balances does.
    TApunte &early = addEntry(document, 2024, 1, 7);
    early.TIERS = "Temprano";
    document.Apuntes.DataSource->DataChanged();
    // Kept as a pointer to the entry, since its position in the list is about to change from 2 to
    // 3 while its address stays the same.
    const TApunte *focused = &document.Apuntes[2]; // the transfer of 01/02
    // The grid already sorts by date: 05/01, 07/01, 09/01, then 01/02 at row 3. The new entry is
    // still last in the list, so list and grid disagree at this point.
    const int focusedRow = 3;
    ASSERT_EQ(filter.entryAt(focusedRow), focused);
    view.setCurrentIndex(filter.index(focusedRow, ApunteTerceroCol));

    // Created after DataChanged(), whose own reset must not be counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    document.SortEntries();
    EXPECT_EQ(resets.count(), 0) << "a sort is no reset";
    // Shows that the list really was rearranged. Otherwise the checks on the grid would pass
    // without anything having moved.
    ASSERT_EQ(&document.Apuntes[1], &early);
    std::vector<const TApunte *> shown;
    for (int row = 0; row < filter.rowCount(); ++row)
        shown.push_back(filter.entryAt(row));
    // List and grid now have the same order, so each row shows the entry at its own position and
    // none is lost or repeated.
    EXPECT_EQ(shown,
              (std::vector<const TApunte *>{&document.Apuntes[0],
                                            &document.Apuntes[1],
                                            &document.Apuntes[2],
                                            &document.Apuntes[3],
                                            &document.Apuntes[4]}));
    // The view holds its current cell as a persistent index. It follows the entry only if the
    // model reports where each row went; after a reset the focus would be gone.
    EXPECT_EQ(filter.entryAt(view.currentIndex().row()), focused);
    EXPECT_EQ(text(1, ApunteTerceroCol), QStringLiteral("Temprano"));
}
