/*
 * Runs the financial calculator as a dialog of two stacked pages: a list of thirteen links, and
 * one shared page of boxes, result and buttons. Choosing a link stores its number in m_number and
 * refills that page from the calculation's description. Calculating, copying and printing do
 * nothing while the number is 0; otherwise they read the boxes afresh through boxesOf and hand the
 * texts to the calculation functions. Going back keeps the number, so the link last used can get
 * the focus again.
 */
#include "app/ui/calc/FinancialCalcForm.h"

#include "app/ui/common/EventSounds.h"
#include "app/ui/print/PrintRequest.h"
#include "app/ui/shell/WindowContext.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "calc/FinancialCalc.h"
#include "ports/UserMessages.h"
#include "print/FinancialCalcListing.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// A link of the first page: underlined and blue while the mouse is over it.
class CalculationLink final : public QLabel
{
public:
    CalculationLink(const QString &text, std::function<void()> chosen, QWidget *parent)
        : QLabel(text, parent)
        , m_chosen(std::move(chosen))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        hover(true);
        QLabel::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        hover(false);
        QLabel::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The choice is made on release, with the left button and the pointer still over the
        // label, so dragging away before letting go cancels it. The callback runs last because it
        // switches the page.
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_chosen();
    }

private:
    void hover(bool over)
    {
        QFont shown = font();
        shown.setUnderline(over);
        setFont(shown);
        // An empty style sheet gives the label back its inherited colour.
        setStyleSheet(over ? QStringLiteral("color: blue;") : QString());
    }

    std::function<void()> m_chosen;
};

// The literals are UTF-8, and fromUtf8 keeps their accented letters intact.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The headings of the first page and the calculations each one holds.
struct LinkGroup
{
    const char *heading;
    // Calculation numbers start at 1, and both ends of the range are included.
    int first;
    int last;
};
// The ranges follow each other without gaps: 4 + 3 + 3 + 3 = 13 links. makeLinksPage fills m_links
// from them, so a number left out would have no link for showLinks to focus.
constexpr std::array<LinkGroup, 4> kLinkGroups{{
    {"Inversión", 1, 4},
    {"Préstamo", 5, 7},
    {"Inversión con depósitos regulares", 8, 10},
    {"Inversión con retiradas regulares", 11, 13},
}};

} // namespace

TFormPret::TFormPret(const WindowContext &context,
                     std::function<void()> runCalculator,
                     QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_runCalculator(std::move(runCalculator))
{
    setWindowTitle(QStringLiteral("Calculadora financiera"));
    // The order fixes the indexes used elsewhere: 0 for the links, 1 for the calculation.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(makeLinksPage());
    m_pages->addWidget(makeCalculationPage());

    m_close = new QPushButton(QStringLiteral("&Cerrar"), this);
    // Buttons in a dialog are auto-default unless told otherwise, and would take Enter away from
    // the default button when focused.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    m_pages->setCurrentIndex(0);
    // Played once, when the dialog is built.
    m_context.sounds.PlayEventSound(QStringLiteral("004.wav"));
}

QWidget *TFormPret::makeLinksPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    for (const LinkGroup &group : kLinkGroups) {
        auto *heading = new QLabel(text(group.heading), page);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        layout->addWidget(heading);
        for (int number = group.first; number <= group.last; ++number) {
            // The number is captured by value, so each link opens its own calculation.
            auto *link = new CalculationLink(
                text(FinancialCalculationNumber(number).linkText),
                [this, number] { chooseCalculation(number); },
                page);
            link->setContentsMargins(20, 0, 0, 0);
            // Numbers start at 1 and the array at 0: calculation 5 goes into slot 4.
            m_links[size_t(number - 1)] = link;
            layout->addWidget(link);
        }
        layout->addSpacing(8);
    }
    layout->addStretch();
    return page;
}

// Builds the widgets once for the thirteen calculations. The title, the labels of boxes 1 to 4 and
// the result label stay empty until chooseCalculation sets them.
QWidget *TFormPret::makeCalculationPage()
{
    auto *page = new QWidget(this);
    m_title = new QLabel(page);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // A 10-point font becomes 12 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);

    auto *grid = new QGridLayout;
    for (int index = 0; index < 5; ++index) {
        auto *box = new QLineEdit(page);
        box->setAlignment(Qt::AlignRight);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        // Which keys a box accepts depends on its position, so the filter is chosen by index.
        FieldKeyFilter::install(box, CalcBoxKeyFilter(index));
        auto *label = new QLabel(page);
        label->setBuddy(box);
        label->setWordWrap(true);
        m_boxes[size_t(index)] = box;
        m_labels[size_t(index)] = label;
        grid->addWidget(label, index, 0);
        grid->addWidget(box, index, 1);
    }
    // Box 0 has the same texts in every calculation that shows it, so they are set here once;
    // chooseCalculation just shows or hides it.
    m_boxes[0]->setToolTip(text(kInitialBoxHint));
    m_boxes[0]->setStatusTip(text(kInitialBoxHint));
    m_labels[0]->setText(text(kInitialBox.label));

    m_resultLabel = new QLabel(page);
    m_resultLabel->setWordWrap(true);
    m_result = new QLineEdit(page);
    m_result->setReadOnly(true);
    m_result->setAlignment(Qt::AlignRight);
    m_result->setContextMenuPolicy(Qt::NoContextMenu);
    // Tab skips the result, but a click still lets the user select its text.
    m_result->setFocusPolicy(Qt::ClickFocus);
    QFont resultFont = m_result->font();
    resultFont.setBold(true);
    m_result->setFont(resultFont);
    m_result->setStyleSheet(QStringLiteral("color: navy;"));
    m_resultLabel->setBuddy(m_result);
    // The boxes take rows 0 to 4. Row 5 stays empty and, with its minimum height of 12, separates
    // them from the result.
    grid->addWidget(m_resultLabel, 6, 0);
    grid->addWidget(m_result, 6, 1);
    grid->setRowMinimumHeight(5, 12);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    m_calculate = new QPushButton(QStringLiteral("&Calcular"), page);
    // Enter in a box calculates. The other buttons have auto-default switched off below so that
    // this one remains the default.
    m_calculate->setDefault(true);
    connect(m_calculate, &QPushButton::clicked, this, &TFormPret::calculate);
    m_copy = new QPushButton(QStringLiteral("Co&piar"), page);
    connect(m_copy, &QPushButton::clicked, this, &TFormPret::copyCalculation);
    m_print = new QPushButton(QStringLiteral("&Imprimir"), page);
    // Without a print callback the button is hidden, whereas the calculator button without its
    // callback stays visible but disabled.
    m_print->setVisible(bool(m_context.print));
    connect(m_print, &QPushButton::clicked, this, &TFormPret::printCalculation);
    m_calculator = new QPushButton(QStringLiteral("Calcula&dora"), page);
    m_calculator->setEnabled(bool(m_runCalculator));
    connect(m_calculator, &QPushButton::clicked, this, [this] {
        if (m_runCalculator)
            m_runCalculator();
    });
    m_back = new QPushButton(QStringLiteral("A&trás"), page);
    connect(m_back, &QPushButton::clicked, this, &TFormPret::showLinks);
    for (QPushButton *button : {m_copy, m_print, m_calculator, m_back})
        button->setAutoDefault(false);

    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_calculate, m_copy, m_print, m_calculator, m_back})
        commands->addWidget(button);
    commands->addStretch();

    auto *body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addSpacing(12);
    body->addLayout(commands);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_title);
    layout->addSpacing(8);
    layout->addLayout(body);
    layout->addStretch();
    return page;
}

bool TFormPret::onCalculationPage() const
{
    return m_pages->currentIndex() == 1;
}

// Sets up the shared page for one calculation. Box index 1 to 4 corresponds to boxes[0] to
// boxes[3] of the description. The starting texts are written on each call, so going back and
// choosing the same link again discards what was typed.
void TFormPret::chooseCalculation(int number)
{
    const FinancialCalculation &chosen = FinancialCalculationNumber(number);
    m_number = number;
    m_title->setText(text(chosen.title));
    m_resultLabel->setText(text(chosen.resultLabel));
    // Otherwise the result of the calculation used before would stand under the new title.
    m_result->clear();
    for (int index = 1; index <= 4; ++index) {
        const CalcBox &box = chosen.boxes[size_t(index - 1)];
        m_labels[size_t(index)]->setText(text(box.label));
        m_boxes[size_t(index)]->setText(text(box.startText));
    }
    // Box 0 is cleared even when it is about to be hidden, so no old value returns when a later
    // calculation shows it.
    m_boxes[0]->clear();
    m_boxes[0]->setVisible(chosen.hasInitialBox);
    m_labels[0]->setVisible(chosen.hasInitialBox);
    m_pages->setCurrentIndex(1);
    // Comes after the page switch, as a box on a hidden page cannot take the keyboard focus at
    // once. The first visible box gets it: 0 if shown, else 1.
    m_boxes[chosen.hasInitialBox ? 0 : 1]->setFocus();
}

void TFormPret::showLinks()
{
    m_pages->setCurrentIndex(0);
    // Zero means that nothing has been chosen yet, so there is no link to return to.
    if (m_number > 0)
        m_links[size_t(m_number - 1)]->setFocus();
}

// What the boxes hold; box 0 only when the calculation shows it.
static CalcBoxes boxesOf(const std::array<QLineEdit *, 5> &boxes, bool withInitial)
{
    CalcBoxes held;
    // When box 0 is hidden, initial keeps its default and no text is read from the box.
    if (withInitial)
        held.initial = qstringToAnsi(boxes[0]->text());
    for (size_t index = 1; index <= 4; ++index)
        held.boxes[index - 1] = qstringToAnsi(boxes[index]->text());
    return held;
}

// Runs the chosen calculation on the current box texts. Success fills the result and returns; the
// failures that carry a message leave the switch and share the code below it.
void TFormPret::calculate()
{
    if (m_number == 0)
        return;
    const bool withInitial = FinancialCalculationNumber(m_number).hasInitialBox;
    const CalcOutcome outcome = RunCalculation(m_number, boxesOf(m_boxes, withInitial));
    switch (outcome.status) {
    // Ends without a message and leaves the result and the focus alone.
    case CalcOutcome::Status::NotRun:
        return;
    case CalcOutcome::Status::Done:
        m_result->setText(ansiToQString(outcome.result));
        return;
    // An arithmetic failure empties the result, while a bad box leaves that field as it was.
    case CalcOutcome::Status::Arithmetic:
        m_result->clear();
        break;
    case CalcOutcome::Status::BadBox:
        break;
    }
    m_context.messages.ShowMessageBox(outcome.message, MessageKind::Error, MessageButtons::Ok);
    int focus = outcome.focusBox;
    // Box 1 is the fallback when the outcome names no usable box: -1 and 5 both become 1, and so
    // does 0 while box 0 is hidden.
    if (focus < 0 || focus > 4 || (focus == 0 && !withInitial))
        focus = 1;
    m_boxes[size_t(focus)]->setFocus();
    // The contents are selected so that typing replaces them.
    m_boxes[size_t(focus)]->selectAll();
}

void TFormPret::copyCalculation()
{
    if (m_number == 0)
        return;
    const bool withInitial = FinancialCalculationNumber(m_number).hasInitialBox;
    // The result is taken as shown, without calculating again.
    const AnsiString copied = CalculationCopyText(
        m_number, boxesOf(m_boxes, withInitial), qstringToAnsi(m_result->text()));
    QGuiApplication::clipboard()->setText(ansiToQString(copied));
    m_context.messages.ShowMessageBox(QString::fromUtf8("Cálculo copiado en portapapeles"),
                                      MessageKind::Information,
                                      MessageButtons::Ok);
}

void TFormPret::printCalculation()
{
    if (m_number == 0 || !m_context.print)
        return;
    const bool withInitial = FinancialCalculationNumber(m_number).hasInitialBox;
    const std::vector<AnsiString> lines = CalculationPrintLines(
        m_number, boxesOf(m_boxes, withInitial), qstringToAnsi(m_result->text()));
    // The lines are captured by value, so the request still holds them after this function has
    // returned or the boxes have changed.
    m_context.print(PrintRequest{[lines](const PaperSize &) { return PrintFinancialCalc(lines); },
                                 {},
                                 QString::fromUtf8("Cálculo financiero")});
}

void TFormPret::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape goes back one step: from a calculation to the links, and from the links out of
    // the dialog. It is handled before QDialog, which would close the dialog from either page.
    // Other keys go on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (onCalculationPage())
            showLinks();
        else
            reject();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace balanzo
