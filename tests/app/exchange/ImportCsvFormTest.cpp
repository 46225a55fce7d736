// The delimited-text import window driven as a user would: a bank file read
// into the grid, the mapping refused when leaving the first page, the lines
// compared with the account and marked by hand, the final list's checks, the
// ".imp" files, and RunImportCSV with its copy question.
#include "app/ui/exchange/ImportCsvForm.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "ports/SessionPorts.h"
#include "support/EntryBuilder.h"
#include "support/FakeAccountView.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A statement as banks export it: a title line, the headings, then the
// movements, one signed amount column.
const char kStatement[] = "Extracto de la cuenta;ES12 3456;\r\n"
                          "Fecha;Fecha valor;Concepto;Importe;Saldo\r\n"
                          "02/03/2026;02/03/2026;MERCADONA VALENCIA;-45,10;1.954,90\r\n"
                          "05/03/2026;05/03/2026;NOMINA MARZO;1.850,00;3.804,90\r\n"
                          "09/03/2026;10/03/2026;\"RECIBO LUZ; IBERDROLA\";-62,35;3.742,55\r\n";

// Each test gets a fresh work folder holding a written statement, an account with two entries and
// a window context, and drives the import form over them with scripted messages and file dialogs.
class ImportCsvFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        // Pinned to a day in the statement's own month, so that nothing here depends on when the
        // tests run.
        setFixedToday(encodeDate(2026, 3, 20));
        // The light bill is already in the account.
        Entry(encodeDate(2026, 3, 9)).debit("62,35").payee("Iberdrola").addTo(document);
        // An entry from another month and with another amount, which matches no line of the
        // statement.
        Entry(encodeDate(2026, 2, 1)).credit("10,00").payee("Febrero").addTo(document);
        QDir(work.path()).mkpath(QStringLiteral("Extractos"));
        // The form takes the starting folder of its open dialog from here; one test clears it to
        // see what is offered instead.
        window.folders().statements = inWork("Extractos");
        writeFile(statementPath(), kStatement);
    }
    void TearDown() override { setFixedToday(NoDate); }

    QString inWork(const char *name) const { return QDir(work.path()).filePath(q(name)); }
    QString statementPath() const { return inWork("Extractos/marzo.csv"); }

    // A failed ASSERT_TRUE leaves just this helper, not the calling test. The file is closed, and
    // its bytes flushed, on return.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The third member is the account copy offered before importing: it counts its calls and
    // returns the scripted result. The last one, which moves the account's grid, is left empty, as
    // when there is no main window.
    ImportCsvContext context()
    {
        return {window.context(),
                files,
                [this] {
                    ++copies;
                    return copySucceeds;
                },
                {}};
    }

    // The statement's mapping: date, value date, concept as payee, one
    // signed amount column, from line 3.
    static void mapStatement(TFormImportCSV &form)
    {
        // Starts from the form's current settings and changes the fields below, so the delimiter
        // and the date format keep what the form already had.
        ImportSettings settings = form.settings();
        settings.firstLine = 3;
        settings.setColumn(ImportField::Fecha, 0);
        settings.setColumn(ImportField::FechaValor, 1);
        settings.setColumn(ImportField::Tercero, 2);
        // Expense and income share column 3, and the sign decides: -45,10 becomes an expense of
        // 45,10 and 1.850,00 an income. With two different columns this statement could not be
        // read, as it has a single amount.
        settings.setColumn(ImportField::Gasto, 3);
        settings.setColumn(ImportField::Ingreso, 3);
        form.setSettings(settings);
    }

    // Collects one column's texts from top to bottom, so that a comparison covers the number of
    // rows and their order as well as their contents.
    static QStringList column(QTreeWidget *list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }

    QStringList shownKinds() const
    {
        QStringList kinds;
        for (const RecordedMessage &message : messages.shown)
            kinds << message.kind;
        return kinds;
    }

    QTemporaryDir work;
    QObject answers;
    TDataObject document;
    ScriptedMessages messages;
    FakeFileDialogs files;
    TCategoryTree categories;
    FakeAccountView busy;
    ProgramOptions options;
    // Built from the members above it, so it has to come after them: C++ initialises members in
    // the order they are declared.
    TestWindowContext window{document, categories, messages, busy, options, work.path(), nullptr};
    // A reference into the window context, hence declared after it. What a form writes on closing
    // can be read back through it.
    TConfig &config = window.config(); // the comparison options
    int copies = 0;
    bool copySucceeds = true;
};

// ---- page 1 -----------------------------------------------------------------

TEST_F(ImportCsvFormTest, OpenLinkReadsTheChosenFileIntoNumberedColumns)
{
    TFormImportCSV form(context());
    form.show();
    EXPECT_EQ(form.windowTitle(), q("Importar un archivo delimitado (CSV o Texto)"));
    EXPECT_EQ(form.page(), TFormImportCSV::FilePage);
    EXPECT_TRUE(form.nextButton()->isEnabled());
    EXPECT_FALSE(form.previousButton()->isEnabled());
    EXPECT_FALSE(form.importButton()->isVisible());
    EXPECT_FALSE(form.countLabel()->isVisible());
    // Index 1 is the semicolon: with it untouched the statement splits into five columns below.
    // Index 2 is the comma, used by the delimiter test.
    EXPECT_EQ(form.delimiterCombo()->currentIndex(), 1);
    EXPECT_EQ(form.dateFormatCombo()->count(), 13);

    files.answer = statementPath();
    form.lblOpenClick();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, q("Abrir un archivo delimitado CSV"));
    EXPECT_EQ(files.asked[0].folder, inWork("Extractos"));
    EXPECT_EQ(files.asked[0].suffix, q("csv"));
    EXPECT_TRUE(files.asked[0].filter.contains(q("*.csv")));
    EXPECT_TRUE(files.asked[0].filter.contains(q("*.txt")));

    QTableWidget *grid = form.fileGrid();
    // The title line has just three fields, the last one empty, while the others have five: the
    // widest line sets the number of columns. All five lines are shown, title and headings
    // included, so the user can see where the data begins.
    ASSERT_EQ(grid->columnCount(), 5);
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), q("0"));
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), q("4"));
    EXPECT_EQ(grid->item(2, 2)->text(), q("MERCADONA VALENCIA"));
    // The quoted delimiter stays inside its field.
    EXPECT_EQ(grid->item(4, 2)->text(), q("RECIBO LUZ; IBERDROLA"));
    EXPECT_EQ(grid->item(4, 3)->text(), q("-62,35"));
    // Every field's drop-down offers no column and the file's five.
    QComboBox *date = form.mappingCombo(ImportField::Fecha);
    // One empty choice and five columns make six, so an index in the drop-down is the column
    // number plus one: index 5 reads "4".
    ASSERT_EQ(date->count(), 6);
    EXPECT_EQ(date->itemText(0), QString());
    EXPECT_EQ(date->itemText(5), q("4"));
    EXPECT_EQ(form.mappingTable()->item(5, 0)->text(), q("Subcategoría"));
    EXPECT_EQ(form.mappingTable()->horizontalHeaderItem(1)->text(), q("Columna"));

    // Delete empties the field's cell.
    date->setCurrentIndex(2);
    // Index 2 stood for column 1; Delete has to go back to index 0, the empty choice that means no
    // column.
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_EQ(date->currentIndex(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImportCsvFormTest, OpenDialogStartsWhereTheLastFileWas)
{
    window.folders().statements.clear();
    TFormImportCSV form(context());
    // No answer, as when the user cancels. The dialog is still asked, so the folder it was offered
    // can be examined.
    files.answer.reset();
    form.lblOpenClick();
    // No statements folder in the options: an existing folder of the user's
    // (never the program's working folder).
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(QFileInfo(files.asked[0].folder).isDir()) << files.asked[0].folder.toStdString();

    QDir(work.path()).mkpath(q("Banco"));
    files.answer = inWork("Banco/abril.csv");
    writeFile(*files.answer, kStatement);
    form.lblOpenClick();
    // The first of these two calls opens the file in Banco, and the second shows what was learnt
    // from it. With the cancelled one that makes three requests, so the folder to check is the
    // last, asked[2].
    form.lblOpenClick();
    ASSERT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.asked[2].folder, inWork("Banco"));
}

TEST_F(ImportCsvFormTest, DelimiterChangeReadsTheFileAgainKeepingTheMapping)
{
    writeFile(inWork("comas.txt"), "01/03/2026,ALQUILER,-600.00\n02/03/2026,BIZUM,20.00\n");
    TFormImportCSV form(context());
    form.show();
    ASSERT_TRUE(form.loadFile(inWork("comas.txt")));
    // The form still splits at semicolons and this file has none, so each line lands whole in a
    // single column.
    EXPECT_EQ(form.fileGrid()->columnCount(), 1);
    form.mappingCombo(ImportField::Fecha)->setCurrentIndex(1);
    form.firstLineSpin()->setValue(2);

    form.delimiterCombo()->setCurrentIndex(2);
    // In Qt, setCurrentIndex called from code does not emit activated, which is kept for a choice
    // made by the user; the signal is sent by hand to stand for that choice.
    emit form.delimiterCombo()->activated(2);
    EXPECT_EQ(form.fileGrid()->columnCount(), 3);
    EXPECT_EQ(form.fileGrid()->item(0, 1)->text(), q("ALQUILER"));
    // Drop-down index 1 was column 0, and it must survive the second reading even though the
    // number of columns went from 1 to 3.
    EXPECT_EQ(form.settings().column(ImportField::Fecha), 0);
    EXPECT_EQ(form.firstLineSpin()->value(), 2);

    // Once the file is gone the grid keeps what it shows.
    ASSERT_TRUE(QFile::remove(inWork("comas.txt")));
    form.delimiterCombo()->setCurrentIndex(1);
    emit form.delimiterCombo()->activated(1);
    // Splitting at semicolons again would give one column; three means the failed reading left the
    // earlier contents in place.
    EXPECT_EQ(form.fileGrid()->columnCount(), 3);
}

TEST_F(ImportCsvFormTest, LeavingTheFirstPageRefusesAMappingItCannotUse)
{
    struct Case
    {
        const char *name;
        // Applied on top of a mapping that works, so each case has a single thing wrong and the
        // message can be put down to it.
        std::function<void(ImportSettings &)> change;
        const char *kind;
        const char *startOfText;
    };
    const Case cases[] = {
        {"no date column",
         [](ImportSettings &s) { s.setColumn(ImportField::Fecha, kNoColumn); },
         "Warn",
         "¡La primera columna es imprescindible!"},
        {"a column the file lacks",
         [](ImportSettings &s) { s.setColumn(ImportField::Nota, 7); },
         "Warn",
         "El archivo no tiene la columna 7"},
        {"the heading line read as data",
         [](ImportSettings &s) { s.firstLine = 2; },
         "ShowError",
         "Fecha no válida \"Fecha\""},
        {"a first line past the file falls back to line 1, the title",
         [](ImportSettings &s) { s.firstLine = 40; },
         "ShowError",
         "Fecha no válida \"Extracto de la cuenta\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The messages belong to the fixture and outlive the form made in each round, so they are
        // cleared for the count of one to hold.
        messages.shown.clear();
        TFormImportCSV form(context());
        form.show();
        ASSERT_TRUE(form.loadFile(statementPath()));
        mapStatement(form);
        ImportSettings settings = form.settings();
        c.change(settings);
        form.setSettings(settings);
        form.next();
        EXPECT_EQ(form.page(), TFormImportCSV::FilePage);
        ASSERT_EQ(messages.shown.size(), 1u);
        // A mapping that cannot work is a warning, found without reading dates; a line that cannot
        // be converted is an error and quotes the text it stopped at.
        EXPECT_EQ(messages.shown[0].kind, q(c.kind));
        EXPECT_TRUE(messages.shown[0].text.startsWith(q(c.startOfText)))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.endsWith(q("Importación abandonada")));
        // A refusal must not leave half of the lines behind: the ones read before the error are
        // not kept either.
        EXPECT_TRUE(form.comparisonRows().empty());
    }
}

// ---- page 2 -----------------------------------------------------------------

TEST_F(ImportCsvFormTest, ComparisonMarksTheLinesTheAccountLacksAndTheUserOverrides)
{
    TFormImportCSV form(context());
    form.show();
    ASSERT_TRUE(form.loadFile(statementPath()));
    mapStatement(form);
    form.next();
    ASSERT_EQ(form.page(), TFormImportCSV::ComparisonPage);
    EXPECT_TRUE(form.previousButton()->isEnabled());
    EXPECT_TRUE(form.nextButton()->isEnabled());
    EXPECT_FALSE(form.importButton()->isVisible());
    EXPECT_TRUE(form.countLabel()->isVisible());
    EXPECT_EQ(form.countLabel()->text(), q("3 registro(s)"));

    QTreeWidget *list = form.comparisonList();
    EXPECT_EQ(column(list, 0), QStringList({q("02/03/2026"), q("05/03/2026"), q("09/03/2026")}));
    // The semicolon that was protected by quotes in the file becomes a space here, next to the one
    // already there, hence the two spaces.
    EXPECT_EQ(column(list, 3).at(2), q("RECIBO LUZ  IBERDROLA"));
    // Amounts are split by sign into two columns and lose it: -62,35 is shown as an expense of
    // 62,35. On the income side 1.850,00 also loses its thousands point. The column that does not
    // apply stays empty.
    EXPECT_EQ(column(list, 7), QStringList({q("45,10"), QString(), q("62,35")}));
    EXPECT_EQ(column(list, 8), QStringList({QString(), q("1850,00"), QString()}));
    // By default the month with the amounts: the bill is present.
    const auto marks = [&form] {
        std::vector<bool> marks;
        for (const ImportRow &row : form.comparisonRows())
            marks.push_back(row.isNew);
        return marks;
    };
    // The account has an expense of 62,35 in March 2026, so the third line counts as present; the
    // other two find no match and are new. Blue is the colour of the new ones.
    EXPECT_EQ(marks(), std::vector<bool>({true, true, false}));
    EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(Qt::blue));
    EXPECT_NE(list->topLevelItem(2)->foreground(0).color(), QColor(Qt::blue));

    // The nómina marked present by hand, the bill new.
    list->topLevelItem(1)->setSelected(true);
    form.markSelected(false);
    // The marks apply to whatever is selected, so the earlier line must be let go first, or it
    // would be turned back to new together with the bill.
    form.selectNone();
    list->topLevelItem(2)->setSelected(true);
    form.markSelected(true);
    EXPECT_EQ(marks(), std::vector<bool>({true, false, true}));
    EXPECT_EQ(list->topLevelItem(2)->foreground(0).color(), QColor(Qt::blue));
    EXPECT_NE(list->topLevelItem(1)->foreground(0).color(), QColor(Qt::blue));

    // "Comparar" marks again by the options ticked.
    form.compare();
    // Comparing again works from the account and the ticked options alone, and so discards the
    // marks made by hand.
    EXPECT_EQ(marks(), std::vector<bool>({true, true, false}));

    // The menu: selection commands by the list's state, marks on this page.
    form.selectAll();
    EXPECT_EQ(list->selectedItems().size(), 3);
    list->topLevelItem(0)->setSelected(false);
    // With three lines selected and the first released, inverting leaves just that first one
    // selected.
    form.invertSelection();
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem *>{list->topLevelItem(0)});
    // The menu brings its actions up to date when it is about to show; sending the signal by hand
    // does that without opening a popup that would wait for the user.
    emit form.listMenu()->aboutToShow();
    for (QAction *action : form.listMenu()->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_TRUE(action->isVisible() && action->isEnabled()) << action->text().toStdString();
    }

    form.next();
    ASSERT_EQ(form.page(), TFormImportCSV::FinalPage);
    // Of the three lines read, two are new and go on to this page; the remaining one is given in
    // brackets as already in the account.
    EXPECT_EQ(form.countLabel()->text(), q("2 registros (1 ya en la cuenta)"));
    EXPECT_EQ(column(form.finalList(), 3),
              QStringList({q("MERCADONA VALENCIA"), q("NOMINA MARZO")}));
    EXPECT_EQ(form.finalList()->headerItem()->text(3), q("Terceros"));
    EXPECT_FALSE(form.nextButton()->isEnabled());
    EXPECT_TRUE(form.importButton()->isVisible());
    emit form.listMenu()->aboutToShow();
    // Marks belong to the comparison page, where they decide what reaches this one, so the menu
    // hides them here.
    EXPECT_FALSE(form.listMenu()->actions().at(0)->isVisible()); // "Marcar como nueva"

    form.previous();
    EXPECT_EQ(form.page(), TFormImportCSV::ComparisonPage);
    EXPECT_EQ(form.countLabel()->text(), q("3 registros"));

    // Everything present: the final page does not open.
    form.selectAll();
    form.markSelected(false);
    form.next();
    EXPECT_EQ(form.page(), TFormImportCSV::ComparisonPage);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, q("Inform"));
    EXPECT_EQ(messages.shown.back().text, NothingNewMessage());
}

TEST_F(ImportCsvFormTest, ComparisonOptionsComeFromTheSettingsAndGoBackOnClosing)
{
    // Date and amounts are the options on by default, so with these two off no comparison is left.
    CompareOptions none;
    none.date = false;
    none.amounts = false;
    WriteCompareOptions(config, none);
    {
        // The form lives in its own block so that it is closed and destroyed before the settings
        // are read back.
        TFormImportCSV form(context());
        form.show();
        EXPECT_FALSE(form.compareCheck(0)->isChecked());
        EXPECT_FALSE(form.compareButton()->isEnabled());
        ASSERT_TRUE(form.loadFile(statementPath()));
        mapStatement(form);
        form.next();
        // Nothing ticked: every line stays present.
        for (const ImportRow &row : form.comparisonRows())
            EXPECT_FALSE(row.isNew);
        form.compareCheck(2)->setChecked(true); // "Terceros"
        EXPECT_TRUE(form.compareButton()->isEnabled());
        // Closed by cancelling and not by importing: the options ticked are kept in that case too.
        form.reject();
    }
    const CompareOptions kept = ReadCompareOptions(config);
    // The payee option ticked in the form is saved, and the two that were off stay off: the form
    // writes its present state without bringing the defaults back.
    EXPECT_TRUE(kept.payee);
    EXPECT_FALSE(kept.date);
    EXPECT_FALSE(kept.amounts);
}

TEST_F(ImportCsvFormTest, LineButtonsMoveTheAccountGridAndRepeatWhileHeld)
{
    std::vector<int> steps;
    ImportCsvContext withGrid = context();
    // Records the step instead of moving a grid: 1 for the next line and -1 for the one before.
    withGrid.moveAccountLine = [&steps](int step) {
        steps.push_back(step);
    };
    TFormImportCSV form(withGrid);
    form.show();
    EXPECT_TRUE(form.priorLineButton()->autoRepeat());
    // Qt counts both times in milliseconds: a held button starts repeating after 100 and then
    // steps every 50. A plain click, as below, gives one step.
    EXPECT_EQ(form.priorLineButton()->autoRepeatDelay(), 100);
    EXPECT_EQ(form.nextLineButton()->autoRepeatInterval(), 50);
    form.nextLineButton()->click();
    form.nextLineButton()->click();
    form.priorLineButton()->click();
    EXPECT_EQ(steps, std::vector<int>({1, 1, -1}));

    // Without a grid to move (no main window) they are off.
    TFormImportCSV alone(context());
    EXPECT_FALSE(alone.nextLineButton()->isEnabled());
}

// ---- page 3 and the settings files ---------------------------------------------

TEST_F(ImportCsvFormTest, ImportButtonRefusesAnEmptyChoice)
{
    TFormImportCSV form(context());
    form.show();
    ASSERT_TRUE(form.loadFile(statementPath()));
    mapStatement(form);
    form.next();
    form.next();
    ASSERT_EQ(form.page(), TFormImportCSV::FinalPage);
    form.importChoice()->button(1)->click(); // "Las operaciones seleccionadas"
    // With "Las operaciones seleccionadas" chosen an empty selection means nothing to import, so
    // accepting must refuse and leave the dialog open.
    form.selectNone();
    form.accept();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, q("ShowErrors"));
    EXPECT_EQ(messages.shown[0].text, q("El archivo no puede importarse"));
    EXPECT_TRUE(messages.shown[0].detail.contains(q("No ha seleccionado ningún registro")));

    // This page lists the new lines alone, so row 1 is the payroll, and it must be the one row
    // returned after accepting.
    form.finalList()->topLevelItem(1)->setSelected(true);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::vector<ImportRow> rows = form.rowsToImport();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].payee, "NOMINA MARZO");
}

TEST_F(ImportCsvFormTest, SettingsFileSavedAndLoadedBack)
{
    const QString path = inWork("banco.imp");
    {
        // This form is gone before the second one is made, so the values found there can have come
        // from nowhere but the file.
        TFormImportCSV form(context());
        ASSERT_TRUE(form.loadFile(statementPath()));
        mapStatement(form);
        // The last of the 13 formats, well away from the start of the list, so a value that was
        // not loaded would be noticed.
        form.dateFormatCombo()->setCurrentIndex(12);
        files.answer = path;
        form.ButtonSaveParamClick();
        EXPECT_EQ(files.asked.back().title, q("Guardar los parámetros de importación"));
        EXPECT_EQ(files.asked.back().folder, work.path());
        EXPECT_EQ(files.asked.back().suffix, q("imp"));
    }
    TFormImportCSV form(context());
    ASSERT_TRUE(form.loadFile(statementPath()));
    // The scripted answer still holds the path used for saving, so the load dialog returns that
    // same file.
    form.ButtonLoadParamClick();
    EXPECT_EQ(files.asked.back().title, q("Cargar los parámetros de importación"));
    const ImportSettings loaded = form.settings();
    EXPECT_EQ(loaded.firstLine, 3);
    EXPECT_EQ(loaded.dateFormat, 12);
    EXPECT_EQ(loaded.column(ImportField::Tercero), 2);
    EXPECT_EQ(loaded.column(ImportField::Ingreso), 3);
    // A field without a column has to come back as having none, and not as column 0, which is a
    // real column.
    EXPECT_EQ(loaded.column(ImportField::Tipo), kNoColumn);
    EXPECT_TRUE(messages.shown.empty());
}

// ---- RunImportCSV -----------------------------------------------------------

class RunImportTest : public ImportCsvFormTest
{
protected:
    // Walks the dialog to its import with the light bill marked new too.
    void answerDialog(ImportMark mark)
    {
        // The function runs later, once the import has opened its dialog, when answerDialog has
        // already returned. The mark is therefore captured by value; a reference to the parameter
        // would be dangling by then.
        onNextDialog<TFormImportCSV>(answers, dialogSeen, [mark](TFormImportCSV &form) {
            ASSERT_TRUE(form.loadFile(statementFile));
            mapStatement(form);
            form.next();
            form.selectAll();
            // With every line marked new, the bill the account already has is imported as well,
            // which is why three entries are expected and not two.
            form.markSelected(true);
            form.next();
            // The buttons are numbered by the values of ImportMark, so the enum value finds its
            // button.
            form.markChoice()->button(int(mark))->click();
            form.accept();
        });
    }

    // Static because the dialog's answer captures just the mark and not the fixture. Its value
    // outlives a test, so each test sets it before calling answerDialog.
    static inline QString statementFile;
    bool dialogSeen = false;
};

TEST_F(RunImportTest, CopyCancelledImportsNothing)
{
    statementFile = statementPath();
    copySucceeds = false;
    // The answer to the copy question, which is a yes; it is the copy itself that then reports
    // failure through copySucceeds.
    messages.answers.push_back(true); // make the copy
    answerDialog(ImportMark::None);
    const ImportOutcome outcome = RunImportCSV(context(), nullptr);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(outcome.imported, 0);
    // The two entries put in by SetUp and no more: a copy that was asked for and not made stops
    // the import before the account is touched, payees included.
    EXPECT_EQ(document.Apuntes.count(), 2);
    EXPECT_EQ(document.Terceros.count(), 0);
    ASSERT_FALSE(messages.shown.empty());
    // The question is the last message shown, so the import ends quietly after the copy does not
    // go through.
    EXPECT_EQ(messages.shown.back().kind, q("Ask"));
    EXPECT_EQ(messages.shown.back().title, q("Importar"));
    EXPECT_EQ(messages.shown.back().text, q("¿Desea realizar una copia de la cuenta ahora?"));
}

TEST_F(RunImportTest, ImportWritesTheKeptLinesIntoTheAccount)
{
    struct Case
    {
        bool makeCopy;
        ImportMark mark;
        const char *storedMark;
    };
    // The two rounds cross both choices: no copy with the lines marked "P", and a copy made with
    // the lines left unmarked.
    for (const Case &c :
         {Case{false, ImportMark::Pointed, "P"}, Case{true, ImportMark::None, ""}}) {
        SCOPED_TRACE(c.storedMark);
        // Empties what SetUp or the previous round left, so the counts of three speak of this
        // import alone.
        document.ClearEntries();
        document.ClearPayees();
        copies = 0;
        copySucceeds = true;
        statementFile = statementPath();
        messages.answers.push_back(c.makeCopy);
        answerDialog(c.mark);
        const ImportOutcome outcome = RunImportCSV(context(), nullptr);
        EXPECT_EQ(copies, c.makeCopy ? 1 : 0);
        ASSERT_EQ(outcome.imported, 3);
        ASSERT_EQ(document.Apuntes.count(), 3);
        const TApunte &first = document.Apuntes[0];
        EXPECT_EQ(first.DATE, encodeDate(2026, 3, 2));
        EXPECT_EQ(first.TIERS, "MERCADONA VALENCIA");
        EXPECT_EQ(first.DEBIT, "45,10");
        EXPECT_EQ(first.P, c.storedMark);
        const TApunte &third = document.Apuntes[2];
        // The bill is the one line whose two dates differ, 9 and 10 March, so it alone can show
        // that the value date was read from its own column.
        EXPECT_EQ(third.DATEVALUE, encodeDate(2026, 3, 10));
        EXPECT_EQ(document.Apuntes[1].CREDIT, "1850,00");
        // The three concepts are different and each becomes a payee of the account, whose list was
        // emptied at the start of the round.
        EXPECT_EQ(document.Terceros.count(), 3);
        EXPECT_TRUE(document.AccountModified);
    }
}

// ---- pictures -----------------------------------------------------------------

TEST_F(ImportCsvFormTest, ThreePagesAtTwoSizes)
{
    // A new form for each size, walked through its pages in turn; the size goes into the picture's
    // name, as in "-1280x800", so the second round does not reuse the names of the first.
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640)}) {
        TFormImportCSV form(context());
        form.resize(size);
        form.show();
        ASSERT_TRUE(form.loadFile(statementPath()));
        mapStatement(form);
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        grabFor(form, q("import-csv-1") + suffix);
        form.next();
        form.comparisonList()->topLevelItem(0)->setSelected(true);
        grabFor(form, q("import-csv-2") + suffix);
        form.next();
        grabFor(form, q("import-csv-3") + suffix);
        // Checked at the end because a refused page would leave the form where it was, and the
        // last picture would then show the wrong page under the right name.
        EXPECT_EQ(form.page(), TFormImportCSV::FinalPage);
    }
}

} // namespace
