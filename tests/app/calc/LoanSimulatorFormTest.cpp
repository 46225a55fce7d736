// "Simulación de un préstamo": the boxes and their start values, the rule
// that enables the commands, "Calcular" on the simulator's own examples,
// the parameters file loaded and saved through the dialogs, both exports,
// the printed table, the table's menu, the column widths and the help.
#include "app/ui/calc/LoanSimulatorForm.h"

#include "app/ui/common/HelpViewer.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/exchange/ExportPeriodBox.h"
#include "app/ui/print/PrintRequest.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "model/Formats.h"
#include "support/FakeAccountView.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// An unopened file gives the same empty array as an empty one, so callers compare against expected
// bytes. Opened without the text flag, the file keeps its CR LF pairs, which the parameter and
// export tests spell out.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, so this must stay void. A failed open is
// recorded, but the calling test goes on. Existing content is replaced, and the QFile destructor
// closes the file before the form reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LoanSimulatorFormTest : public ::testing::Test
{
protected:
    // The simulations folder is made inside the temporary folder but differs from it, so a test
    // can tell which of the two a dialog started in. A failed assertion here keeps the test body
    // from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, folder.path(), [] { return QString(); });
        simulations = QDir(folder.path()).filePath(QStringLiteral("Simulaciones"));
        QDir().mkpath(simulations);
        window->folders().simulations = simulations;
    }

    // The fake dialogs go in before the window is shown, so that loading, saving and the HTML
    // export take their file name from files->answer. The caller owns the form, which has to go
    // before the fixture's window context does.
    std::unique_ptr<TfrmSimPrestamo> openForm()
    {
        auto form = std::make_unique<TfrmSimPrestamo>(window->context());
        form->setFileDialogs(files);
        form->show();
        return form;
    }

    // The loan typed in: the amount, the rate and the years, the rest as
    // the window starts.
    static void type(TfrmSimPrestamo &form, const char *amount, const char *rate, int years)
    {
        // Setting the text stands for typing, with a decimal comma as in "3,5". The insurance, the
        // period, the first due date and the kinds of rate and insurance are left alone, so a test
        // sets those itself before it calculates.
        form.amountEdit()->setText(q(amount));
        form.rateEdit()->setText(q(rate));
        form.yearsEdit()->setValue(years);
        // As when the boxes are left.
        form.amountEdit()->commit();
        form.rateEdit()->commit();
    }

    // A cell without an item reads as an empty string, so the list has LoanColumns entries
    // whatever the grid holds. The start row can therefore be checked by joining its cells and
    // expecting nothing.
    static QStringList row(const TfrmSimPrestamo &form, int r)
    {
        QStringList cells;
        for (int c = 0; c < LoanColumns; ++c) {
            const QTableWidgetItem *cell = form.tableGrid()->item(r, c);
            cells << (cell ? cell->text() : QString());
        }
        return cells;
    }

    // The six totals are read from a grid of two rows by three columns, left to right. Index 4,
    // for example, is row 4 / 3 = 1 and column 4 % 3 = 1, the "Coste total" cell of the expected
    // lists.
    static QStringList totals(const TfrmSimPrestamo &form)
    {
        QStringList cells;
        for (int t = 0; t < 6; ++t) {
            const QTableWidgetItem *cell = form.totalsGrid()->item(t / 3, t % 3);
            cells << (cell ? cell->text() : QString());
        }
        return cells;
    }

    // Only the name is built and nothing is created. "no-existe/prestamo.emp" therefore points
    // into a folder that does not exist, which is how the tests make reading and writing fail.
    QString path(const char *name) const { return QDir(folder.path()).filePath(q(name)); }

    QTemporaryDir folder;
    QString simulations;
    TDataObject document;
    TCategoryTree categories;
    ScriptedMessages messages;
    FakeAccountView busy;
    ProgramOptions options;
    // Shared with each form that openForm() makes. A test sets answer before the command runs,
    // where nullopt stands for a cancelled dialog, and afterwards reads in asked how the dialog
    // was opened.
    std::shared_ptr<FakeFileDialogs> files = std::make_shared<FakeFileDialogs>();
    // Declared last, so it is destroyed first, while the document, messages, options and the other
    // members given to its constructor still exist. Keep it below them.
    std::unique_ptr<TestWindowContext> window;
};

TEST_F(LoanSimulatorFormTest, StartsWithItsBoxesLabelsAndAnEmptyTable)
{
    auto form = openForm();
    EXPECT_EQ(form->windowTitle(), q("Simulación de un préstamo"));
    EXPECT_FALSE(form->isModal());
    QStringList labels;
    // The labels are collected without regard to their order, and further labels do no harm: the
    // test only asks that the listed ones are present, with the trailing space of "Periodicidad "
    // included.
    for (const QLabel *label : form->findChildren<QLabel *>())
        labels << label->text();
    for (const char *label : {"Fecha primer vencimiento",
                              "Importe del préstamo",
                              "Tasa (Interés)",
                              "Duración (años)",
                              "Seguro",
                              "Periodicidad "})
        EXPECT_TRUE(labels.contains(q(label))) << label;
    EXPECT_EQ(form->findChild<QGroupBox *>(QStringLiteral("rdgTasa"))->title(), q("Tipo de tasa"));
    EXPECT_EQ(form->findChild<QGroupBox *>(QStringLiteral("rdgSeguro"))->title(),
              q("Expresado como"));

    EXPECT_EQ(form->firstDueEdit()->date(), NoDate);
    EXPECT_TRUE(form->firstDueEdit()->lineEdit()->text().isEmpty());
    EXPECT_EQ(form->amountEdit()->text(), q("0,00 €"));
    // Masking with AlignRight leaves out the vertical alignment flags, which would otherwise make
    // the comparison fail.
    EXPECT_EQ(form->amountEdit()->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(form->rateEdit()->text(), q("0,00%"));
    EXPECT_TRUE(form->proportionalButton()->isChecked());
    EXPECT_EQ(form->proportionalButton()->text(), q("Proporcional"));
    EXPECT_EQ(form->equivalentButton()->text(), q("Equivalente"));
    EXPECT_EQ(form->yearsEdit()->value(), 1);
    EXPECT_EQ(form->yearsEdit()->minimum(), 1);
    EXPECT_EQ(form->yearsEdit()->maximum(), 100);
    EXPECT_EQ(form->insuranceEdit()->value(), 0);
    EXPECT_TRUE(form->valueButton()->isChecked());
    EXPECT_EQ(form->percentageButton()->text(), q("Porcentaje"));
    QStringList periods;
    for (int i = 0; i < form->periodCombo()->count(); ++i)
        periods << form->periodCombo()->itemText(i);
    EXPECT_EQ(periods, texts({"Anual", "Semestral", "Trimestral", "Mensual"}));
    EXPECT_EQ(form->periodCombo()->currentText(), q("Mensual"));
    EXPECT_EQ(form->calculateButton()->text(), q("Calcular"));
    EXPECT_EQ(form->calculateButton()->statusTip(), q("Ejecutar el cálculo"));
    EXPECT_FALSE(form->calculateButton()->isEnabled());
    EXPECT_EQ(form->loadButton()->toolTip(), q("Cargar los parámetros desde un archivo"));
    EXPECT_EQ(form->saveButton()->toolTip(),
              q("Guardar los parámetros para usarlos posteriormente"));
    EXPECT_EQ(form->helpButton()->text(), q("A&yuda"));

    QStringList headings;
    for (int c = 0; c < LoanColumns; ++c)
        headings << form->tableGrid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings,
              texts({"N°",
                     "Fecha",
                     "Vencimiento",
                     "Intereses",
                     "Seguro",
                     "Amortización",
                     "Capital debido"}));
    // The grid starts with one blank row, not with none. Loading a rate of zero brings it back to
    // this state, and an export before any calculation writes that row.
    ASSERT_EQ(form->tableGrid()->rowCount(), 1) << "the one empty row";
    EXPECT_EQ(row(*form, 0).join(QString()), QString());
    EXPECT_EQ(form->tableGrid()->rowHeight(0), 18);
    EXPECT_EQ(form->tableGrid()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(totals(*form).join(QString()), QString());
}

TEST_F(LoanSimulatorFormTest, TheCommandsNeedAnAmountAndARate)
{
    // The rule is "not zero", not "greater than zero": -500 enables the commands, and so does a
    // rate of 0,01, while a zero in either box disables them. The load commands stay enabled in
    // each case.
    const struct
    {
        const char *amount;
        const char *rate;
        bool enabled;
    } cases[] = {
        {"100000", "6", true},
        {"0", "6", false},
        {"100000", "0", false},
        {"", "6", false}, // the last value, 0
        {"-500", "6", true},
        {"100000", "0,01", true},
    };
    auto form = openForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + c.rate);
        // Blank text keeps the box's last value, so the value is first put back to 0. Without this
        // the "" case would inherit the 100000 of the case before it and the commands would be
        // enabled.
        form->amountEdit()->setValue(0);
        form->amountEdit()->setText(q(c.amount));
        form->rateEdit()->setText(q(c.rate));
        // No commit() comes before these checks, unlike in type(): the commands have to follow the
        // text while it is being typed, before the box is left.
        EXPECT_EQ(form->calculateButton()->isEnabled(), c.enabled);
        EXPECT_EQ(form->saveButton()->isEnabled(), c.enabled);
        EXPECT_EQ(form->saveAction()->isEnabled(), c.enabled);
        EXPECT_EQ(form->exportCsvAction()->isEnabled(), c.enabled);
        EXPECT_EQ(form->exportHtmlAction()->isEnabled(), c.enabled);
        EXPECT_TRUE(form->loadButton()->isEnabled());
        EXPECT_TRUE(form->loadAction()->isEnabled());
    }
}

TEST_F(LoanSimulatorFormTest, CalcularFillsTheTableAndTheTotals)
{
    // An empty last or totals list means that part is not checked. At 6 % a year the proportional
    // rate is 6 / 12 = 0,5 % a month, so 100000 bears 500,00 at first. The equivalent rate is the
    // twelfth root of 1,06 less one, about 0,4868 %, which gives 486,76. A percentage insurance is
    // taken on the instalment, not on the capital: 1 % of 8606,64 is 86,07, and the payment
    // becomes 8692,71.
    const struct
    {
        const char *what;
        const char *rateKind;
        const char *insurance;
        bool percentage;
        QStringList first;
        QStringList last;
        QStringList totals;
    } cases[] = {
        {"proportional",
         "P",
         "",
         false,
         texts({"1", "", "8606,64", "500,00", "0,00", "8106,64", "91893,36"}),
         // The last instalment pays what is owed with its own interest.
         texts({"12", "", "8606,69", "42,82", "0,00", "8563,87", "0,00"}),
         texts({" Vencimientos : 103.279,73",
                " Intereses : 3.279,73",
                " Seguros : 0,00",
                " Amortización : 100.000,00",
                " Coste total : 3.279,73",
                ""})},
        {"equivalent",
         "E",
         "",
         false,
         texts({"1", "", "8599,34", "486,76", "0,00", "8112,58", "91887,42"}),
         {},
         {}},
        {"insurance of 20 a month",
         "P",
         "20",
         false,
         texts({"1", "", "8626,64", "500,00", "20,00", "8106,64", "91893,36"}),
         texts({"12", "", "8626,69", "42,82", "20,00", "8563,87", "0,00"}),
         texts({" Vencimientos : 103.519,73",
                " Intereses : 3.279,73",
                " Seguros : 240,00",
                " Amortización : 100.000,00",
                " Coste total : 3.519,73",
                ""})},
        {"insurance of 1 %",
         "P",
         "1",
         true,
         texts({"1", "", "8692,71", "500,00", "86,07", "8106,64", "91893,36"}),
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The counter belongs to the fixture and outlives each form, so it is set back for every
        // case. The check for exactly two changes would otherwise fail from the second case on.
        busy.busyChanges = 0;
        auto form = openForm();
        type(*form, "100000", "6", 1);
        (std::string(c.rateKind) == "E" ? form->equivalentButton() : form->proportionalButton())
            ->setChecked(true);
        (c.percentage ? form->percentageButton() : form->valueButton())->setChecked(true);
        form->insuranceEdit()->setText(q(c.insurance));
        form->calculateButton()->click();
        // Fatal on purpose, as row 11 is read next. One year of the starting period, "Mensual",
        // gives 12 rows.
        ASSERT_EQ(form->tableGrid()->rowCount(), 12);
        EXPECT_EQ(row(*form, 0), c.first);
        if (!c.last.isEmpty()) {
            EXPECT_EQ(row(*form, 11), c.last);
        }
        if (!c.totals.isEmpty()) {
            // The rounding difference ends in the last instalment: 11 x 8606,64 + 8606,69 =
            // 103279,73. Interest and insurance make up the total cost, 3279,73 + 240,00 = 3519,73
            // in the third case. The totals carry a point for the thousands, the rows do not.
            EXPECT_EQ(totals(*form), c.totals);
        }
        EXPECT_EQ(busy.busyChanges, 2) << "the busy cursor on and off";
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoanSimulatorFormTest, DueDatesFollowTheFirstOnesDayAndThePeriod)
{
    auto form = openForm();
    type(*form, "100000", "6", 1);
    // Day 31 does not exist in every month, so short months must fall back to their last day: 29
    // February in the leap year 2024, 30 April. The following month has to return to day 31.
    form->firstDueEdit()->setDate(encodeDate(2024, 1, 31));
    form->calculateButton()->click();
    QStringList dates;
    for (int r = 0; r < form->tableGrid()->rowCount(); ++r)
        dates << form->tableGrid()->item(r, Due)->text();
    EXPECT_EQ(dates,
              texts({"31/01/2024",
                     "29/02/2024",
                     "31/03/2024",
                     "30/04/2024",
                     "31/05/2024",
                     "30/06/2024",
                     "31/07/2024",
                     "31/08/2024",
                     "30/09/2024",
                     "31/10/2024",
                     "30/11/2024",
                     "31/12/2024"}));

    // A quarterly step across the end of the year and into February. 30/11/2023 plus three months
    // is cut to 29/02/2024, yet the next date is 30/05/2024: dates count from the first one.
    // Stepping from the shortened date would give 29/05.
    form->firstDueEdit()->setDate(encodeDate(2023, 11, 30));
    form->periodCombo()->setCurrentIndex(2); // "Trimestral"
    form->calculateButton()->click();
    dates.clear();
    for (int r = 0; r < form->tableGrid()->rowCount(); ++r)
        dates << form->tableGrid()->item(r, Due)->text();
    EXPECT_EQ(dates, texts({"30/11/2023", "29/02/2024", "30/05/2024", "30/08/2024"}));
}

TEST_F(LoanSimulatorFormTest, ChangingABoxKeepsTheTableUntilTheNextCalculation)
{
    auto form = openForm();
    type(*form, "10000", "5", 1);
    form->periodCombo()->setCurrentIndex(0); // "Anual"
    form->calculateButton()->click();
    ASSERT_EQ(form->tableGrid()->rowCount(), 1);
    // One yearly instalment repays the whole loan: 5 % of 10000 is 500,00, so 10500,00 is paid and
    // nothing remains owed.
    EXPECT_EQ(row(*form, 0), texts({"1", "", "10500,00", "500,00", "0,00", "10000,00", "0,00"}));
    form->periodCombo()->setCurrentIndex(3);
    form->yearsEdit()->setValue(2);
    // The boxes now describe a monthly loan of two years, but the old single row has to stay until
    // "Calcular" is pressed. Only then do the 2 x 12 = 24 rows appear.
    EXPECT_EQ(form->tableGrid()->rowCount(), 1);
    form->calculateButton()->click();
    EXPECT_EQ(form->tableGrid()->rowCount(), 24);
}

TEST_F(LoanSimulatorFormTest, TheInsuranceShowsAPercentageOrTheOpenAccountsCurrency)
{
    auto form = openForm();
    form->insuranceEdit()->setValue(20);
    EXPECT_EQ(form->insuranceEdit()->text(), q("20,00 €"));
    form->percentageButton()->setChecked(true);
    EXPECT_EQ(form->insuranceEdit()->text(), q("20,00%"));
    // Changing the kind of insurance changes how the number is shown, not the number: 20 stays 20
    // whether it reads as an amount or as a percentage.
    EXPECT_EQ(form->insuranceEdit()->value(), 20);
    // Another account opened since: its symbol.
    document.Cuenta.CURRENCYSTRING = "$";
    // The button goes from unchecked to checked here, and the symbol is looked up at that moment,
    // so "$" appears. The amount box keeps the "€" it got when the window was made.
    form->valueButton()->setChecked(true);
    EXPECT_EQ(form->insuranceEdit()->text(), q("20,00 $"));
    EXPECT_EQ(form->amountEdit()->text(), q("0,00 €")) << "set when the window was made";
}

// A parameters file as another program may have written it, Windows-1252.
QByteArray parametersFile(const char *extraKeys, const char *rate = "6")
{
    // Periodo is the index in the period box, so 3 is "Mensual" and one year gives 12 rows. In
    // "Duraci\xf3n" the escape ends at the "n", which is not a hexadecimal digit. A key with a
    // letter from a to f after the escape would need its literal split.
    return QByteArray("[Param]\r\ndate=\r\nImporte=100000\r\nTasa=") + rate
           + "\r\nDuraci\xf3n=1\r\nSeguro=0\r\nPeriodo=3\r\n" + extraKeys;
}

TEST_F(LoanSimulatorFormTest, CargarReadsTheFileAndCalculates)
{
    // "Tasa Pro" and "valor" win over TipoTasa and TipoSeguro when both are present, and the
    // letters count when the Booleans are absent. The letter P means proportional in TipoTasa but
    // a percentage in TipoSeguro. With neither form given, the rate is proportional and the
    // insurance a value.
    const struct
    {
        const char *what;
        const char *keys;
        bool proportional;
        bool value;
        const char *firstInterest;
    } cases[] = {
        {"the two Booleans false", "Tasa Pro=false\r\nvalor=false\r\n", false, false, "486,76"},
        {"the Booleans over the letters",
         "TipoTasa=E\r\nTipoSeguro=P\r\nTasa Pro=1\r\nvalor=1\r\n",
         true,
         true,
         "500,00"},
        {"the letters", "TipoTasa=E\r\nTipoSeguro=P\r\n", false, false, "486,76"},
        {"no kind at all", "", true, true, "500,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path("prestamo.emp");
        writeFile(file, parametersFile(c.keys));
        // The fake keeps its list of requests from one case to the next. Emptied here, it must
        // hold exactly one request after the click.
        files->asked.clear();
        files->answer = file;
        auto form = openForm();
        form->loadButton()->click();
        ASSERT_EQ(files->asked.size(), 1u);
        EXPECT_EQ(files->asked[0].kind, q("open"));
        EXPECT_EQ(files->asked[0].title, q("Cargar los parámetros de un préstamo"));
        EXPECT_EQ(files->asked[0].filter, q("Archivos de préstamos (*.emp)"));
        EXPECT_EQ(files->asked[0].suffix, q("emp"));
        EXPECT_EQ(files->asked[0].folder, simulations);
        EXPECT_EQ(form->proportionalButton()->isChecked(), c.proportional);
        EXPECT_EQ(form->valueButton()->isChecked(), c.value);
        EXPECT_EQ(form->amountEdit()->value(), 100000);
        EXPECT_EQ(form->rateEdit()->value(), 6);
        ASSERT_EQ(form->tableGrid()->rowCount(), 12) << "calculated at once";
        // The first interest shows which rate the calculation really used, 500,00 for proportional
        // and 486,76 for equivalent. The button checks alone would not prove that the loaded kind
        // reached the table.
        EXPECT_EQ(form->tableGrid()->item(0, Interest)->text(), q(c.firstInterest));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoanSimulatorFormTest, CargarWithARateOfZeroSaysSoAndLeavesTheTableEmpty)
{
    auto form = openForm();
    type(*form, "100000", "6", 1);
    // A full table comes first, so that the later checks prove the load emptied it. On a new form
    // the single blank row would be there anyway.
    form->calculateButton()->click();
    ASSERT_EQ(form->tableGrid()->rowCount(), 12);

    const QString file = path("cero.emp");
    writeFile(file, parametersFile("", "0"));
    files->answer = file;
    // Loading calculates at once, even though the zero rate has just disabled "Calcular". The
    // refusal therefore has to come from the calculation itself, as a message, and not from the
    // state of the button.
    form->loadAction()->trigger();
    EXPECT_FALSE(form->calculateButton()->isEnabled());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, q("La tasa de interes debe ser diferente a \"0,00\""));
    ASSERT_EQ(form->tableGrid()->rowCount(), 1);
    EXPECT_EQ(row(*form, 0).join(QString()), QString());
    EXPECT_EQ(totals(*form).join(QString()), QString());
}

TEST_F(LoanSimulatorFormTest, CargarCancelledOrUnreadableChangesNothing)
{
    auto form = openForm();
    type(*form, "5000", "3", 2);
    // First a cancelled dialog, then a name that cannot be opened. Both must leave the typed loan
    // as it was, and the single message at the end shows that cancelling is silent.
    files->answer = std::nullopt;
    form->loadButton()->click();
    EXPECT_EQ(form->amountEdit()->value(), 5000);

    files->answer = path("no-existe/prestamo.emp");
    form->loadButton()->click();
    EXPECT_EQ(form->amountEdit()->value(), 5000);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, q("ShowError"));
}

TEST_F(LoanSimulatorFormTest, GuardarWritesTheBoxesAfterTheOverwriteQuestion)
{
    const QString file = path("Préstamo.emp");
    // The file already exists and holds a section of its own. That brings up the overwrite
    // question, and it lets the test see that saving adds [Param] and leaves [Otro] in place.
    writeFile(file, "[Otro]\r\nclave=1\r\n");
    files->answer = file;
    auto form = openForm();
    type(*form, "120000", "3,5", 20);
    form->firstDueEdit()->setDate(encodeDate(2026, 3, 31));
    form->equivalentButton()->setChecked(true);
    form->insuranceEdit()->setText(q("0,5"));
    form->percentageButton()->setChecked(true);
    form->periodCombo()->setCurrentIndex(2);

    messages.answers = {false};
    form->saveButton()->click();
    ASSERT_EQ(files->asked.size(), 1u);
    EXPECT_EQ(files->asked[0].kind, q("save"));
    EXPECT_EQ(files->asked[0].title, q("Guardar los parámetros del préstamo"));
    EXPECT_EQ(files->asked[0].filter, q("Archivos de préstamos (*.emp)"));
    EXPECT_EQ(files->asked[0].suffix, q("emp"));
    EXPECT_EQ(files->asked[0].folder, simulations);
    // The suggested name carries no suffix; that is passed separately as "emp".
    EXPECT_EQ(files->asked[0].fileName, q("Préstamo"));
    EXPECT_EQ(bytesOf(file), QByteArray("[Otro]\r\nclave=1\r\n")) << "declined";

    messages.answers = {true};
    form->saveButton()->click();
    const QByteArray written = bytesOf(file);
    EXPECT_TRUE(written.startsWith("[Otro]\r\nclave=1\r\n")) << written.toStdString();
    // Numbers are written without currency sign or thousands separator and with a decimal comma.
    // Both kinds are written as letters, E for equivalent and P for percentage, and the period as
    // its index. The order of the keys and the single-byte accented letter are part of what is
    // compared.
    EXPECT_NE(written.indexOf("[Param]\r\ndate=31/03/2026\r\nImporte=120000\r\nTasa=3,5\r\n"
                              "TipoTasa=E\r\nDuraci\xf3n=20\r\nSeguro=0,5\r\nTipoSeguro=P\r\n"
                              "Periodo=2\r\n"),
              -1)
        << written.toStdString();

    // Read back, the same loan.
    auto again = openForm();
    files->answer = file;
    again->loadButton()->click();
    EXPECT_EQ(again->firstDueEdit()->date(), encodeDate(2026, 3, 31));
    EXPECT_EQ(again->amountEdit()->value(), 120000);
    EXPECT_EQ(again->rateEdit()->value(), 3.5);
    EXPECT_TRUE(again->equivalentButton()->isChecked());
    EXPECT_EQ(again->yearsEdit()->value(), 20);
    EXPECT_EQ(again->insuranceEdit()->value(), 0.5);
    EXPECT_TRUE(again->percentageButton()->isChecked());
    EXPECT_EQ(again->periodCombo()->currentIndex(), 2);
    // Loading has calculated too: 20 years of four quarters are 80 rows.
    EXPECT_EQ(again->tableGrid()->rowCount(), 80);
}

TEST_F(LoanSimulatorFormTest, GuardarThatCannotWriteSaysSo)
{
    files->answer = path("no-existe/prestamo.emp");
    auto form = openForm();
    type(*form, "1000", "5", 1);
    form->saveButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].text, q("Imposible guardar el archivo"));
    EXPECT_FALSE(QFile::exists(path("no-existe/prestamo.emp")));
}

TEST_F(LoanSimulatorFormTest, TheTablesMenuLoadsSavesAndExports)
{
    auto form = openForm();
    EXPECT_EQ(form->tableGrid()->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList entries;
    // Separators are turned into "-", so their place in the menu is checked along with the texts.
    // Comparing the first entry with loadAction() then shows that the menu holds that same action,
    // not a copy with a state of its own.
    for (const QAction *action : form->tableMenu()->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        entries,
        texts({"&Cargar", "&Guardar", "-", "Exportar a &texto o CSV", "Exportar a formato &HTML"}));
    EXPECT_EQ(form->tableMenu()->actions()[0], form->loadAction());
}

TEST_F(LoanSimulatorFormTest, ExportToTextWritesTheRowsThroughTheExportDialog)
{
    const QString file = path("tabla.csv");
    auto form = openForm();
    type(*form, "100000", "6", 1);
    form->calculateButton()->click();
    bool seen = false;
    // This must be set up before the action is triggered, because the dialog is filled in and
    // accepted while trigger() runs. The seen flag keeps the test from passing when no dialog of
    // this type appeared.
    onNextDialog<TFormExportCSV>(*form, seen, [&](TFormExportCSV &dialog) {
        EXPECT_FALSE(dialog.periodBox()->monthBox()->isEnabled()) << "no period";
        EXPECT_TRUE(dialog.headingCheck()->isEnabled());
        dialog.headingCheck()->setChecked(true);
        dialog.fileNameEdit()->setText(file);
        dialog.acceptButton()->click();
    });
    form->exportCsvAction()->trigger();
    ASSERT_TRUE(seen);
    const QByteArray written = bytesOf(file);
    // The date column is headed "date" here, not "Fecha" as in the grid, and accented letters are
    // single bytes. No first due date was set, so the second field is empty and two semicolons
    // meet. The 13 line ends are the heading and 12 instalments.
    EXPECT_TRUE(written.startsWith("N\xb0;date;Vencimiento;Intereses;Seguro;Amortizaci\xf3n;"
                                   "Capital debido\r\n1;;8606,64;500,00;0,00;8106,64;91893,36\r\n"))
        << written.toStdString();
    EXPECT_TRUE(written.endsWith("12;;8606,69;42,82;0,00;8563,87;0,00\r\n"));
    EXPECT_EQ(written.count("\r\n"), 13) << "the totals are not written";
}

TEST_F(LoanSimulatorFormTest, ExportToHtmlAsksItsFileAndBeforeReplacing)
{
    const QString file = path("Amortización.htm");
    writeFile(file, "antes");
    files->answer = file;
    auto form = openForm();
    // The export action is disabled until there is an amount and a rate, and triggering a disabled
    // QAction does nothing. The loan is therefore typed in although nothing is calculated yet.
    type(*form, "100000", "6", 1);

    messages.answers = {false};
    form->exportHtmlAction()->trigger();
    ASSERT_EQ(files->asked.size(), 1u);
    EXPECT_EQ(files->asked[0].title, q("Guardar la tabla en formato HTML"));
    EXPECT_EQ(files->asked[0].filter, q("Archivo HTML(*.htm)"));
    EXPECT_EQ(files->asked[0].suffix, q("htm"));
    // The HTML export starts in the general folder, while the parameters file is loaded from and
    // saved to the simulations folder.
    EXPECT_EQ(files->asked[0].folder, folder.path());
    EXPECT_EQ(files->asked[0].fileName, q("Amortización"));
    EXPECT_EQ(bytesOf(file), QByteArray("antes"));

    // Before any calculation: the one empty row and empty totals.
    messages.answers = {true};
    form->exportHtmlAction()->trigger();
    const QByteArray before = bytesOf(file);
    EXPECT_TRUE(before.startsWith("<html>\r\n"));
    // The blank start row gives seven such cells, one for each column.
    EXPECT_EQ(before.count("   <td>&nbsp;</td>\r\n"), 7);

    form->calculateButton()->click();
    // The file exists by now, so each export asks again and needs its own answer.
    messages.answers = {true};
    form->exportHtmlAction()->trigger();
    const QByteArray html = bytesOf(file);
    // The expected page is built from the form's own table with LoanHtmlText, so this checks that
    // the window writes that text unchanged. The literal 8606,64 cell below ties the page to a
    // known result.
    EXPECT_EQ(html, QByteArray::fromStdString(LoanHtmlText(form->table(), today())));
    EXPECT_TRUE(html.contains("   <td><font size=\"-1\">8606,64</font></td>\r\n"));
}

TEST_F(LoanSimulatorFormTest, ImprimirPrintsTheTableAsTheWindowShowsIt)
{
    std::vector<PrintRequest> printed;
    // The callback only keeps the request. Nothing is laid out until the test calls listing() with
    // the paper size, after which the job can be compared as text.
    window->setPrint([&printed](const PrintRequest &request) { printed.push_back(request); });
    auto form = openForm();
    ASSERT_TRUE(form->printButton()->isVisible());
    EXPECT_TRUE(form->printButton()->isEnabled()) << "always available";
    type(*form, "100000", "6", 1);
    form->firstDueEdit()->setDate(encodeDate(2024, 1, 31));
    form->insuranceEdit()->setText(QStringLiteral("20"));
    form->calculateButton()->click();
    form->printButton()->click();
    ASSERT_EQ(printed.size(), 1u);
    const PrintJob job = printed[0].listing(kPaperA4);
    EXPECT_EQ(job.title, ansi("Impresión de la tabla de amortización"));
    // The stored dump covers the whole printed listing for this loan, so any change to its layout
    // or figures needs the fixture updated as well. It is read as raw bytes, which makes line ends
    // count.
    QFile golden(fixturePath("print/loan-table.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(DumpText(job), golden.readAll().toStdString());
}

TEST_F(LoanSimulatorFormTest, ColumnWidthsFollowTheWindowsWidthButFitTheirTexts)
{
    auto form = openForm();
    // A hundred years of months are 1200 rows. The last row thus has a four-digit number and a
    // date in December 2123, and it tests the fit together with the first one, where the interest
    // is highest.
    type(*form, "100000", "6", 100);
    form->firstDueEdit()->setDate(encodeDate(2024, 1, 31));
    form->calculateButton()->click();
    QTableWidget *grid = form->tableGrid();
    const QFontMetrics metrics(grid->font());
    // Each column as wide as the window gives it, and never narrower than
    // its heading and its widest texts (the first and the last row).
    const auto expectWidths = [&](const std::vector<int> &given) {
        for (int c = 0; c < LoanColumns; ++c) {
            SCOPED_TRACE(c);
            // The least width is the heading's own size hint or the wider of the two texts plus 10
            // pixels, whichever is larger. A column given 20 pixels whose text takes 24 must
            // therefore be 34 wide, or more if its heading needs it.
            int fitting = grid->horizontalHeader()->sectionSizeHint(c);
            for (const int r : {0, grid->rowCount() - 1})
                fitting
                    = std::max(fitting, metrics.horizontalAdvance(grid->item(r, c)->text()) + 10);
            EXPECT_EQ(grid->columnWidth(c), std::max(given[size_t(c)], fitting));
            EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(grid->item(0, c)->text()))
                << "nothing cut";
        }
    };
    // A widget cannot be resized below its minimum size, so the limit is lifted before the narrow
    // width is tried. processEvents() then lets the layout settle before the columns are measured.
    form->setMinimumSize(0, 0);
    form->resize(620, 650);
    QApplication::processEvents();
    expectWidths({20, 70, 65, 60, 65, 80, 70});

    form->resize(1200, 650);
    QApplication::processEvents();
    // The fixed parts of the seven columns add up to 30 + 71 + 3 x 60 + 2 x 85 = 451, so taking
    // off 475 leaves 24 pixels free. With a grid 1175 wide the share is 140, and the columns get
    // 30, 71, three times 200 and twice 225.
    const int share = (grid->width() - 475) / 5;
    // If the heading needed more than this width, expectWidths would be comparing the fitted width
    // and the share would go untested.
    EXPECT_GT(share + 60, grid->horizontalHeader()->sectionSizeHint(Payment))
        << "wide enough for the window's own widths";
    expectWidths({30, 71, share + 60, share + 60, share + 60, share + 85, share + 85});
    const int third = form->totalsGrid()->width() / 3;
    EXPECT_EQ(form->totalsGrid()->columnWidth(0), third - 1);
    // The last column gives up one pixel more than the first: with a grid 900 wide a third is 300,
    // and the widths are 299 and 298.
    EXPECT_EQ(form->totalsGrid()->columnWidth(2), third - 2);
}

TEST_F(LoanSimulatorFormTest, AyudaAndF1OpenTheSimulatorsTopic)
{
    QTemporaryDir helpFolder;
    // Two topics exist, so opening the wrong page would show in the path of the source.
    writeFile(QDir(helpFolder.path()).filePath(QStringLiteral("1301.html")), "<p>Simulación</p>");
    writeFile(QDir(helpFolder.path()).filePath(QStringLiteral("1801.html")), "<p>Índice</p>");
    TLXHelp &help = window->setHelpFolder(helpFolder.path());
    TfrmSimPrestamo form(window->context());
    form.show();
    QApplication::setActiveWindow(&form);
    form.helpButton()->click();
    ASSERT_TRUE(help.window());
    EXPECT_TRUE(help.window()->source().path().endsWith(QStringLiteral("/1301.html")));
    help.window()->close();
    QApplication::processEvents();
    // The help window had taken over, so the form is made active again before the key is sent. F1
    // goes to the rate box, not to the form, and must still lead to the simulator's topic.
    QApplication::setActiveWindow(&form);
    QTest::keyClick(form.rateEdit(), Qt::Key_F1);
    ASSERT_TRUE(help.window());
    EXPECT_TRUE(help.window()->source().path().endsWith(QStringLiteral("/1301.html")));
}

TEST_F(LoanSimulatorFormTest, ClosingOnlyHidesTheWindow)
{
    auto form = openForm();
    type(*form, "100000", "6", 1);
    form->calculateButton()->click();
    // A QPointer turns null when its object is destroyed, so it can tell a hidden window from a
    // deleted one. The rows and the amount are then checked after showing it again, as closing
    // must not lose them.
    QPointer<TfrmSimPrestamo> kept(form.get());
    form->close();
    QApplication::processEvents();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(form->isVisible());
    form->show();
    EXPECT_EQ(form->tableGrid()->rowCount(), 12);
    EXPECT_EQ(form->amountEdit()->value(), 100000);
}

TEST_F(LoanSimulatorFormTest, FitsTheScreenAndLooksRight)
{
    window->setPrint([](const PrintRequest &) {});
    auto form = openForm();
    type(*form, "100000", "6", 1);
    form->firstDueEdit()->setDate(encodeDate(2024, 1, 31));
    form->insuranceEdit()->setValue(20);
    form->calculateButton()->click();
    QApplication::processEvents();
    const QSize screen = form->screen()->availableGeometry().size();
    EXPECT_LE(form->width(), screen.width());
    EXPECT_LE(form->height(), screen.height());
    // The layout's own smallest height has to stay within the minimum set on the window, or boxes
    // would be squeezed when a user makes it as low as it goes.
    EXPECT_LE(form->minimumSizeHint().height(), form->minimumHeight())
        << "every box fits the smallest height the window takes";
    // The lower limits on the minimum size are only asked for where the screen has room for them.
    // On a smaller screen, fitting it comes first.
    if (screen.width() >= 630 && screen.height() >= 690) {
        EXPECT_GE(form->minimumWidth(), 590);
        EXPECT_GE(form->minimumHeight(), 650);
    }
    // The picture's name carries the screen size, so runs on screens of different sizes do not
    // overwrite each other's pictures.
    grabFor(*form, QStringLiteral("loan-simulator-%1x%2").arg(screen.width()).arg(screen.height()));
}

} // namespace
