// "Calculadora financiera": a link opens its calculation with its labels and
// start texts; "&Calcular" shows the result, or the error with the focus on
// the box to mend; copy, print, the desktop calculator, Esc and the size.
#include "app/ui/calc/FinancialCalcForm.h"

#include "app/ui/print/PrintRequest.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "ports/Headless.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

class FinancialCalcFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, QString(), [] { return QString(); });
    }

    // The dialog shown and active, so that the focus can be read.
    std::unique_ptr<TFormPret> openForm(std::function<void()> calculator = {})
    {
        // The calculator callback is empty unless a test passes one. The caller owns the form, so
        // it closes and dies at the end of the scope or loop pass that opened it.
        auto form = std::make_unique<TFormPret>(window->context(), std::move(calculator));
        form->show();
        // Qt gives keyboard focus only inside the active window, so without this the hasFocus()
        // checks would fail even when the form chose the right box.
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // Fills boxes 1 to 4 from array slots 0 to 3. Box 0, the optional amount, is left alone and
    // must be set separately. setText() does not go through key presses, so a test can plant text
    // that typing would refuse, such as "12,5" in box 4.
    static void fill(TFormPret &form, const std::array<const char *, 4> &texts)
    {
        for (int index = 1; index <= 4; ++index)
            form.box(index)->setText(q(texts[size_t(index - 1)]));
    }

    TDataObject document;
    TCategoryTree categories;
    ScriptedMessages messages;
    HeadlessAccountView busy;
    ProgramOptions options;
    // Declared last so that it is destroyed first: the context is built on the members above and
    // must not outlive them.
    std::unique_ptr<TestWindowContext> window;
};

TEST_F(FinancialCalcFormTest, ALinkOpensItsCalculation)
{
    struct Case
    {
        int number;
        const char *link;
        const char *title;
        const char *resultLabel;
        std::array<const char *, 4> labels;
        // Texts the boxes hold right after the link is clicked. Only the yearly rate frequency
        // starts filled, with 12, and its place varies: box 3 in calculation 1, box 4 in
        // calculation 4.
        std::array<const char *, 4> startTexts;
    };
    const Case cases[] = {
        {1,
         "Calcular el valor final de la inversión",
         "Calcular el valor final de una inversión",
         "Valor final de la inversión",
         {"Importe inicial invertido",
          "Tipo de interés anual (%)",
          "Frecuencia de cálculo de tasa por año",
          "Plazo de inversión (en meses)"},
         {"", "", "12", ""}},
        {4,
         "Calcular la duración de una inversión",
         "Calcular la duración de una inversión",
         "Plazo de inversión (en meses)",
         {"Importe inicial invertido",
          "Importe final de la inversión",
          "Tipo de interés anual (%)",
          "Frecuencia de cálculo de tasa por año"},
         {"", "", "", "12"}},
        {8,
         "Calcular el valor final de una inversión con depósitos regulares",
         "Valor final de una inversión que contiene depósitos regulares",
         "Valor final de la inversión",
         {"Importe de cada depósito",
          "Tipo de interés anual (%)",
          "Plazo (número total de depósitos)",
          "Número de depósitos por año"},
         {"", "", "", ""}},
        {13,
         "Número de retiros que puede soportar una inversión inicial durante un periodo "
         "determinado",
         "Número de retiros que permiten soportar una inversión inicial",
         "Plazo (número total de retiros)",
         {"Valor inicial de la inversión",
          "Importe de cada retiro",
          "Tipo de interés anual (%)",
          "Número de retiros por año"},
         {"", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        auto form = openForm();
        EXPECT_EQ(form->windowTitle(), q("Calculadora financiera"));
        // An ASSERT here leaves the whole test, not just this pass, so the remaining cases are
        // skipped; SCOPED_TRACE names the calculation that failed.
        ASSERT_EQ(form->link(c.number)->text(), q(c.link));
        EXPECT_TRUE(form->link(c.number)->isVisible());
        EXPECT_FALSE(form->onCalculationPage());
        QTest::mouseClick(form->link(c.number), Qt::LeftButton);
        ASSERT_TRUE(form->onCalculationPage());
        EXPECT_EQ(form->calculation(), c.number);
        EXPECT_EQ(form->titleLabel()->text(), q(c.title));
        EXPECT_EQ(form->resultLabel()->text(), q(c.resultLabel));
        EXPECT_TRUE(form->resultBox()->text().isEmpty());
        EXPECT_TRUE(form->resultBox()->isReadOnly());
        for (int index = 1; index <= 4; ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(form->boxLabel(index)->text(), q(c.labels[size_t(index - 1)]));
            EXPECT_EQ(form->box(index)->text(), q(c.startTexts[size_t(index - 1)]));
        }
        // Of these four cases only calculation 8 shows box 0. The focus must start in the first
        // visible box, so it is box 0 there and box 1 in the others.
        const bool initialShown = c.number == 8;
        EXPECT_EQ(form->box(0)->isVisible(), initialShown);
        EXPECT_EQ(form->boxLabel(0)->isVisible(), initialShown);
        EXPECT_TRUE(form->box(initialShown ? 0 : 1)->hasFocus());
    }
}

TEST_F(FinancialCalcFormTest, ALinkIsUnderlinedAndBlueUnderTheMouse)
{
    auto form = openForm();
    QLabel *link = form->link(3);
    EXPECT_FALSE(link->font().underline());
    // The enter and leave events are sent straight to the label, so the test does not depend on
    // where the real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
    // Only the loss of blue is checked, because the normal text colour depends on the palette in
    // use.
    EXPECT_NE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(FinancialCalcFormTest, BoxZeroIsTheOptionalInitialAmount)
{
    auto form = openForm();
    form->chooseCalculation(8);
    EXPECT_EQ(form->boxLabel(0)->text(), q("Importe inicial"));
    EXPECT_EQ(form->box(0)->toolTip(), q("Esta zona es opcional"));
    // Text is planted in box 0, then calculation 9, which hides that box, is opened in between.
    // Coming back to 8 must show it empty, or an old amount could slip unseen into a new result.
    form->box(0)->setText(QStringLiteral("500"));
    form->backButton()->click();
    form->chooseCalculation(9);
    EXPECT_TRUE(form->box(0)->isHidden());
    form->chooseCalculation(8);
    EXPECT_TRUE(form->box(0)->text().isEmpty()) << "a link starts every box afresh";
}

TEST_F(FinancialCalcFormTest, CalcularShowsTheResult)
{
    struct Case
    {
        int number;
        const char *initial;
        std::array<const char *, 4> boxes;
        // Expected text in Spanish format: a point between thousands and a comma before decimals.
        // In the first case 1000 at 5 % a year, applied 12 times over 12 months, is 1000 × (1 +
        // 0,05/12)^12 = 1051,16, shown as "1.051,16".
        const char *result;
    };
    // The two cases for 5 differ only in box 4. With 12 the rate per period is 6/12 = 0,5 %, and
    // 12 equal payments on 10000 come to 860,66; with 4 it is 1,5 %, giving 916,80. In the cases
    // for 8 the rate is too small to show, so one deposit of 100 stays 100,00, and an initial 1000
    // simply adds to it.
    const Case cases[] = {
        {1, "", {"1000", "5", "12", "12"}, "1.051,16"},
        {5, "", {"10000", "6", "12", "12"}, "860,66"},
        {5, "", {"10000", "6", "12", "4"}, "916,80"},
        {7, "", {"10000", "10", "6", "12"}, "Error"},
        {8, "", {"100", "0,0001", "1", "12"}, "100,00"},
        {8, "1000", {"100", "0,0001", "1", "12"}, "1.100,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        auto form = openForm();
        form->chooseCalculation(c.number);
        // An empty text leaves the optional amount out; for 1, 5 and 7 the box is hidden anyway.
        form->box(0)->setText(q(c.initial));
        fill(*form, c.boxes);
        // Enter in the last box presses the default button, "&Calcular".
        QTest::keyClick(form->box(4), Qt::Key_Return);
        EXPECT_EQ(form->resultBox()->text(), q(c.result));
    }
    // Also covers the case for 7: its "Error" is written in the result box, without a message box.
    EXPECT_TRUE(messages.shown.empty());
}

// An empty box is treated as unfinished input, not as a mistake: no message appears and the result
// box is not touched, whether it was empty or held an earlier result.
TEST_F(FinancialCalcFormTest, CalcularWithAnEmptyBoxDoesNothing)
{
    auto form = openForm();
    form->chooseCalculation(1);
    fill(*form, {"1000", "5", "12", ""});
    form->calculateButton()->click();
    EXPECT_TRUE(form->resultBox()->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    form->box(4)->setText(QStringLiteral("12"));
    form->calculateButton()->click();
    ASSERT_EQ(form->resultBox()->text(), q("1.051,16"));
    form->box(1)->clear();
    form->calculateButton()->click();
    EXPECT_EQ(form->resultBox()->text(), q("1.051,16")) << "the last result stays";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FinancialCalcFormTest, AFailureShowsAnErrorAndFocusesTheBoxToMend)
{
    struct Case
    {
        const char *what;
        int number;
        const char *initial;
        std::array<const char *, 4> boxes;
        // A fragment the message must contain. For a bad value it is the label of the box at
        // fault; for a division by zero it is the general request to check the data.
        const char *messagePart;
        // Box that must end up with the focus. A bad value points to its own box. A division by
        // zero points to the first visible box, even when the zero is elsewhere: in the last case
        // it is in box 2, yet the focus goes to box 0.
        int focus;
    };
    const Case cases[] = {
        {"months not whole",
         1,
         "",
         {"1000", "5", "12", "12,5"},
         "El valor de la zona \"Plazo de inversión (en meses)\" no es válida.",
         4},
        {"bad amount", 1, "", {"1,2,3", "5", "12", "12"}, "Importe inicial invertido", 1},
        {"bad box 0", 8, "x", {"100", "5", "12", "12"}, "Importe inicial", 0},
        {"division by zero", 3, "", {"0", "100", "12", "12"}, "Debe verificar los datos", 1},
        {"division by zero, box 0 shown", 8, "", {"100", "0", "12", "12"}, "Debe verificar", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder belongs to the fixture and outlives each form, so earlier cases must be
        // cleared for the count of one to hold.
        messages.shown.clear();
        auto form = openForm();
        form->chooseCalculation(c.number);
        form->box(0)->setText(q(c.initial));
        fill(*form, c.boxes);
        form->resultBox()->setText(QStringLiteral("1,00"));
        // No case expects box 2, so the final focus check can pass only if the form moved the
        // focus itself.
        form->box(2)->setFocus();
        form->calculateButton()->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
        EXPECT_TRUE(messages.shown[0].text.contains(q(c.messagePart)))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(form->box(c.focus)->hasFocus());
    }
}

// Unlike an empty box, a failed calculation clears the earlier result, so an old figure cannot be
// read as the answer to the new data. The first run must succeed, or the final check would prove
// nothing.
TEST_F(FinancialCalcFormTest, AnArithmeticFailureEmptiesTheResult)
{
    auto form = openForm();
    form->chooseCalculation(3);
    fill(*form, {"1000", "2000", "12", "12"});
    form->calculateButton()->click();
    ASSERT_FALSE(form->resultBox()->text().isEmpty());
    form->box(1)->setText(QStringLiteral("0"));
    form->calculateButton()->click();
    EXPECT_TRUE(form->resultBox()->text().isEmpty());
}

TEST_F(FinancialCalcFormTest, BoxesKeepTheirKeyRules)
{
    auto form = openForm();
    form->chooseCalculation(1);
    // Keys are sent one by one because the rules act on typing. The second comma is dropped, so
    // "1,,5" becomes "1,5"; in box 4 both the comma and the letter are dropped, so "1,2a" becomes
    // "12".
    QTest::keyClicks(form->box(2), QStringLiteral("1,,5"));
    EXPECT_EQ(form->box(2)->text(), QStringLiteral("1,5")) << "one decimal separator";
    form->box(4)->clear();
    QTest::keyClicks(form->box(4), QStringLiteral("1,2a"));
    EXPECT_EQ(form->box(4)->text(), QStringLiteral("12")) << "box 4 takes digits only";
    for (int index = 0; index <= 4; ++index)
        EXPECT_EQ(form->box(index)->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(FinancialCalcFormTest, CopiarPutsTheCalculationOnTheClipboard)
{
    auto form = openForm();
    form->chooseCalculation(1);
    fill(*form, {"1000", "5", "12", "12"});
    form->calculateButton()->click();
    // Emptied first, so that the text read below can only come from the copy button.
    QGuiApplication::clipboard()->clear();
    form->copyButton()->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(q("Calcular el valor final de una inversión\r\n")))
        << copied.toStdString();
    // Each entry is a label, a blank line and the value, with CRLF line ends. The title comes
    // first and the result last, with no line end after it.
    EXPECT_TRUE(copied.contains(q("\r\nPlazo de inversión (en meses)\r\n\r\n12\r\n")));
    EXPECT_TRUE(copied.endsWith(q("Valor final de la inversión\r\n\r\n1.051,16")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, q("Cálculo copiado en portapapeles"));
}

TEST_F(FinancialCalcFormTest, ImprimirPrintsTheCalculation)
{
    {
        // The context has no print function yet, so the button must be hidden. This form is gone
        // before the function is set below.
        auto form = openForm();
        form->chooseCalculation(1);
        EXPECT_TRUE(form->printButton()->isHidden()) << "no printer: no button";
    }
    std::vector<PrintRequest> printed;
    // The function only stores the request, so nothing reaches a printer. It holds a reference to
    // the local vector, so it must not be called after this test ends.
    window->setPrint([&printed](const PrintRequest &request) { printed.push_back(request); });
    auto form = openForm();
    form->chooseCalculation(8);
    form->box(0)->setText(QStringLiteral("1000"));
    fill(*form, {"100", "0,0001", "1", "12"});
    form->calculateButton()->click();
    ASSERT_FALSE(form->printButton()->isHidden());
    form->printButton()->click();
    ASSERT_EQ(printed.size(), 1u);
    // The request is laid out for A4 here, which lets the title, page count and text be checked
    // without a device.
    const PrintJob job = printed[0].listing(kPaperA4);
    EXPECT_EQ(job.title, ansi("Impresión del cálculo financiero"));
    ASSERT_EQ(job.pages.size(), 1u);
    const std::string pages = DumpText(job);
    EXPECT_NE(pages.find("\tValor final de una inversión que contiene depósitos regulares\n"),
              std::string::npos)
        << pages;
    // Inputs are printed as typed, "1000" without a thousands point, while the result keeps its
    // format, "1.100,00".
    EXPECT_NE(pages.find("\tImporte inicial :     1000\n"), std::string::npos) << pages;
    EXPECT_NE(pages.find("Arial 11 N\tizq\tValor final de la inversión :     1.100,00\n"),
              std::string::npos)
        << pages;
}

TEST_F(FinancialCalcFormTest, CalculadoraRunsTheMainWindowsCalculator)
{
    int runs = 0;
    // The form is handed the calculator as a callback; the counter shows that one click runs it
    // once, and the form stays open.
    auto form = openForm([&runs] { ++runs; });
    form->chooseCalculation(2);
    form->calculatorButton()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FinancialCalcFormTest, EscGoesBackThenCloses)
{
    auto form = openForm();
    form->chooseCalculation(5);
    // The key goes to a box, not to the form, to show that Esc works while the user is typing. On
    // the calculation page it returns to the links; on the links page it closes the form.
    QTest::keyClick(form->box(1), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->onCalculationPage());
    EXPECT_TRUE(form->link(5)->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());

    // The back and close buttons must take the same two steps as the two Esc presses.
    auto again = openForm();
    again->chooseCalculation(5);
    again->backButton()->click();
    EXPECT_FALSE(again->onCalculationPage());
    again->closeButton()->click();
    EXPECT_FALSE(again->isVisible());
}

TEST_F(FinancialCalcFormTest, FitsOnASmallScreen)
{
    auto form = openForm();
    // The size hint is read once per page, since the two pages hold different widgets and each
    // must fit. Calculation 8 is used for the boxes because it also shows box 0.
    const QSize links = form->sizeHint();
    grabFor(*form, "financial-calc-links");
    form->chooseCalculation(8);
    const QSize boxes = form->sizeHint();
    grabFor(*form, "financial-calc-boxes");
    for (const QSize &size : {links, boxes}) {
        EXPECT_LE(size.width(), 1024);
        EXPECT_LE(size.height(), 600) << "room left for the title bar";
    }
}

} // namespace
