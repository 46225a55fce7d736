/*
 * Computes a report on the open account or the pooled ones and shows it as a heading and a
 * three-column grid. A change of kind, category or pool leads to computeReport, which stores the
 * result in m_report and has showReport draw it. Copying, exporting, printing and the jump to a
 * row's entries work from m_report, not from the grid's cells. Nothing is computed while the page
 * is inactive, so setActive(true) has to bring it up to date.
 */
#include "app/ui/analysis/ReportPage.h"

#include "app/ui/analysis/AccountChecklist.h"
#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/analysis/CategoryChoice.h"
#include "app/ui/common/UiText.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/ChequeNumbers.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "ports/AccountView.h"
#include "ports/UserMessages.h"
#include "print/AnalysisListings.h"
#include "storage/SafeFile.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::qs;
using ui::text;

const QColor kHighlighted(230, 230, 230);
const QColor kNavy(0, 0, 128);

// Every cell is drawn with a blank before and after its text.
QString padded(const AnsiString &cell)
{
    // An empty cell stays empty instead of becoming two blanks; "12,50" becomes " 12,50 ".
    return cell.empty() ? QString() : u' ' + qs(cell) + u' ';
}

QLabel *boldLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The context and the pool are kept by reference, so both must outlive the page. The period
// function may be empty; computeReport then uses a default PeriodSelection.
ReportPage::ReportPage(const WindowContext &context,
                       AccountPoolKeeper &pool,
                       std::function<PeriodSelection()> period,
                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_pool(pool)
    , m_period(std::move(period))
{
    m_copy = MakeCommand(this, QStringLiteral("Copiar"), "edit-copy-16.svg");
    m_exportText = MakeCommand(this, QStringLiteral("Exportar a formato texto o CSV"));
    m_exportHtml = MakeCommand(this, QStringLiteral("Exportar a formato HTML"));
    m_files = std::make_shared<QtFileDialogs>(this);
    connect(m_copy, &QAction::triggered, this, &ReportPage::copyReport);
    connect(m_exportText, &QAction::triggered, this, &ReportPage::exportText);
    connect(m_exportHtml, &QAction::triggered, this, &ReportPage::exportHtml);
    m_print = MakeCommand(this, QStringLiteral("Imprimir la cuenta"), "document-print-16.svg");
    connect(m_print, &QAction::triggered, this, [this] {
        // printRequest returns a value on its only path, so its result is dereferenced without a
        // test; the conditions that matter are checked here beforehand.
        if (m_active && m_report.computed && m_context.print)
            m_context.print(*printRequest());
    });

    auto *heading = new QFrame(this);
    heading->setObjectName(QStringLiteral("ReportHeading"));
    heading->setFrameShape(QFrame::StyledPanel);
    m_account = boldLabel(heading);
    m_account->setObjectName(QStringLiteral("ReportAccount"));
    QPalette navy = m_account->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    m_account->setPalette(navy);
    m_account->setWordWrap(true);
    m_periodLine = new QLabel(heading);
    m_periodLine->setObjectName(QStringLiteral("ReportPeriod"));
    m_periodLine->setPalette(navy);
    m_totalIncome = boldLabel(heading);
    m_totalIncome->setObjectName(QStringLiteral("ReportTotalIncome"));
    m_totalExpense = boldLabel(heading);
    m_totalExpense->setObjectName(QStringLiteral("ReportTotalExpense"));
    for (QLabel *amount : {m_totalIncome, m_totalExpense}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(140);
        amount->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_heading = boldLabel(heading);
    m_heading->setObjectName(QStringLiteral("ReportDetailHeading"));
    auto *headingLayout = new QGridLayout(heading);
    headingLayout->setContentsMargins(8, 6, 8, 6);
    headingLayout->setHorizontalSpacing(12);
    headingLayout->addWidget(m_account, 0, 0, 1, 3);
    headingLayout->addWidget(m_periodLine, 1, 0, 1, 3);
    headingLayout->addWidget(new QLabel(QStringLiteral("Total ingresos"), heading), 2, 0);
    headingLayout->addWidget(m_totalIncome, 2, 1);
    headingLayout->addWidget(new QLabel(QStringLiteral("Total gastos"), heading), 3, 0);
    headingLayout->addWidget(m_totalExpense, 3, 1);
    headingLayout->addWidget(m_heading, 4, 0, 1, 3);
    headingLayout->setColumnStretch(2, 1);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("ReportGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setFont(QFont(QStringLiteral("Arial"), 9));
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grid->font()).height() + 6);
    m_grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral(" Ingresos "), QStringLiteral(" Gastos ")});
    for (int column : {1, 2})
        m_grid->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setColumnWidth(0, 280);
    m_grid->setColumnWidth(1, 150);
    m_grid->setColumnWidth(2, 150);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!m_active)
            return;
        QMenu menu(this);
        menu.addActions(contextActions());
        // For a scroll area the requested position is in viewport coordinates. Mapping it from the
        // grid itself would shift the menu by the height of the header.
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        showItemEntries(row);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("ReportKind"));
    // options() turns the list's index straight into a ReportKind, so the captions must come in
    // the order of that enum.
    for (const char *caption : ReportKindCaptions())
        m_kind->addItem(text(caption));
    m_kind->setCurrentIndex(0);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("ReportCategory"));
    m_category->setMinimumWidth(160);
    m_checklist = new AccountChecklist(m_pool, this);
    // Connected only after the captions are in and the first is chosen, so building the list
    // starts no computation. The category list is enabled or disabled before the report is
    // computed for the new kind.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        updateControls();
        computeReport();
    });
    connect(m_category, &QComboBox::currentIndexChanged, this, &ReportPage::computeReport);
    // The pool can also be changed from another page's check list; computeReport ignores the
    // signal while this page is inactive.
    connect(&m_pool, &AccountPoolKeeper::poolChanged, this, &ReportPage::computeReport);

    // Brings the controls and the display into line with the first kind and a report not yet
    // computed, before the page is ever activated.
    updateControls();
    showReport();
}

void ReportPage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *group = tab.addGroup(QStringLiteral("Informe"));
    group->addWidget(m_kind, QStringLiteral("Tipo"));
    group->addWidget(m_category, text("Categoría"));
    group->addWidget(m_checklist);
    group->setIcon(ProgramIcon("view-list-tree-32.svg"));
}

void ReportPage::setActive(bool active)
{
    // Set before anything else, because computeReport returns at once while the flag is false.
    m_active = active;
    if (!active)
        return;
    // The categories may have changed on their page meanwhile.
    fillCategories();
    computeReport();
}

void ReportPage::refresh()
{
    // The categories come first because options() reads the chosen one from the list. Filling
    // sends no signals, so the computation has to be called for explicitly.
    fillCategories();
    computeReport();
}

void ReportPage::accountChanged(bool)
{
    // The old account's figures are dropped first. While the page is inactive refresh computes and
    // draws nothing, so the showReport call at the end is what removes them from the grid and the
    // heading.
    m_report = Report();
    refresh();
    showReport();
}

void ReportPage::fillCategories()
{
    FillCategoryChoice(*m_category, m_context.categories);
}

ReportOptions ReportPage::options() const
{
    ReportOptions options;
    // An index of -1, which a combo box gives when nothing is chosen, becomes 0, the first kind;
    // the upper bound keeps the cast within the known kinds.
    options.kind = ReportKind(std::clamp(m_kind->currentIndex(), 0, kReportKindCount - 1));
    options.category = qstringToAnsi(m_category->currentText());
    options.hideNull = m_context.options.hideEmptyData;
    return options;
}

void ReportPage::updateControls()
{
    // The category matters only for the report by subcategories. The index is compared with the
    // enum's value, the same mapping that options() uses.
    m_category->setEnabled(m_kind->currentIndex() == int(ReportKind::Subcategories));
}

void ReportPage::computeReport()
{
    if (!m_active)
        return;
    // An account counts as open when the context can name it and the name is not empty; otherwise
    // an empty report replaces the old one.
    const bool open = m_context.accountName && !m_context.accountName().isEmpty();
    if (!open) {
        m_report = Report();
    } else {
        const BusyScope busy(m_context.busy);
        // The source is asked for again at each computation, so pooled entries replace the open
        // account's as soon as the keeper reports an active pool, and give way again when it is
        // dropped.
        m_report = ComputeReport(
            m_pool.reportSource(),
            {m_context.categories, m_context.document.Terceros, m_context.document.Tipos},
            m_period ? m_period() : PeriodSelection(),
            options(),
            m_context.messages);
    }
    showReport();
}

void ReportPage::showReport()
{
    m_account->setText(qs(m_report.accountLine));
    m_periodLine->setText(qs(m_report.periodLine));
    m_totalIncome->setText(qs(m_report.totalIncome));
    m_totalExpense->setText(qs(m_report.totalExpense));
    m_heading->setText(qs(m_report.detailHeading));
    // Removes the old cells but keeps the column headers, which are set only once in the
    // constructor.
    m_grid->clearContents();
    m_grid->setRowCount(int(m_report.rows.size()));
    const QFont plain = m_grid->font();
    QFont bold = plain;
    bold.setBold(true);
    QFont italic = plain;
    italic.setItalic(true);
    for (size_t r = 0; r < m_report.rows.size(); ++r) {
        const ReportRow &row = m_report.rows[r];
        // The order here is the grid's column order and has to agree with the header labels: name,
        // income, expense.
        const AnsiString *cells[] = {&row.name, &row.income, &row.expense};
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem(padded(*cells[column]));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            // Highlighting wins: a highlighted row is bold even if it is of the Transfers kind,
            // and italic is left for transfer rows that are not highlighted.
            item->setFont(row.highlighted()                        ? bold
                          : row.kind == ReportRow::Kind::Transfers ? italic
                                                                   : plain);
            if (column == 0)
                item->setForeground(kNavy);
            if (row.highlighted())
                item->setBackground(kHighlighted);
            if (row.kind == ReportRow::Kind::Item)
                item->setToolTip(QStringLiteral("Doble clic: ver sus apuntes del periodo"));
            m_grid->setItem(int(r), column, item);
        }
    }
    // The commands follow the report alone, not whether the page is active, so they can stay
    // enabled after the page is left.
    const bool any = m_report.computed;
    m_copy->setEnabled(any);
    m_exportText->setEnabled(any);
    m_exportHtml->setEnabled(any);
    m_print->setEnabled(any);
}

void ReportPage::copyReport()
{
    // The test of m_active is needed besides the disabled state of the action: leaving the page
    // does not disable it, and a report computed earlier may still be held.
    if (!m_active || !m_report.computed)
        return;
    QGuiApplication::clipboard()->setText(qs(ReportClipboardText(m_report)));
    m_context.messages.ShowMessageBox(
        ReportCopiedMessage(), MessageKind::Information, MessageButtons::Ok);
}

void ReportPage::exportText()
{
    if (!m_active || !m_report.computed)
        return;
    const std::optional<ViewExportChoice> choice = AskViewExport(m_context, *m_files, false, this);
    // No choice means that the export was given up, and nothing is written.
    if (!choice)
        return;
    // Begins only after the dialog has been answered, so the busy state covers the writing and not
    // the user's choice.
    const BusyScope busy(m_context.busy);
    WriteFileOrSay(choice->path,
                   ReportDelimitedText(m_report, std::string(1, choice->separator)),
                   m_context.messages);
}

void ReportPage::exportHtml()
{
    if (!m_active || !m_report.computed)
        return;
    const QString accountName = m_context.accountName ? m_context.accountName() : QString();
    const std::optional<QString> path
        = m_files->chooseSaveFile(ReportHtmlDialogTitle(),
                                  QStringLiteral("Archivo HTML(*.htm)"),
                                  QStringLiteral("htm"),
                                  m_context.folders.work,
                                  ReportHtmlFileName(accountName));
    // The order matters: the path is looked into only once it is known to be there, and the
    // question about overwriting is put only for a path that is not empty.
    if (!path || path->isEmpty() || !ConfirmOverwrite(m_context.messages, *path))
        return;
    const BusyScope busy(m_context.busy);
    // The name passed is the open account's, even when the report was computed from several pooled
    // accounts.
    WriteFileOrSay(
        *path, ReportHtmlText(m_report, qstringToAnsi(accountName), today()), m_context.messages);
}

// Turns a double-clicked row into filters for the entries behind it and asks for them by signal.
// showReport lays out the rows in the order of m_report.rows, so the grid's row number is also the
// index there; sorting the grid would break this. Rows that are not of the Item kind, such as
// transfers, do nothing.
void ReportPage::showItemEntries(int row)
{
    if (!m_active || row < 0 || size_t(row) >= m_report.rows.size())
        return;
    const ReportRow &line = m_report.rows[size_t(row)];
    if (line.kind != ReportRow::Kind::Item)
        return;
    // Kind and category come from the lists, not from m_report. They agree with the rows shown
    // because choosing another value in either list computes the report again.
    const ReportOptions chosen = options();
    EntryFilterTexts filters;
    switch (chosen.kind) {
    case ReportKind::Categories:
        filters = CategoryFilter(line.itemName);
        break;
    case ReportKind::Subcategories:
        filters = SubcategoryFilter(chosen.category, line.itemName);
        break;
    case ReportKind::Payees:
    case ReportKind::PayeesByIncome:
    case ReportKind::PayeesByExpense:
        filters = PayeeFilter(line.itemName);
        break;
    case ReportKind::Types:
        // The plain filter is set first; for a cheque type its type column is then overwritten
        // with the name and a star, so that T becomes T*.
        filters = TypeFilter(line.itemName);
        // A cheque's type carries its number after the name.
        if (IsChequeType(line.itemName))
            filters[ApunteTipoCol] = line.itemName + "*";
        break;
    }
    // Added after the switch because each case assigns the whole set of filters and would wipe it
    // out. The dates are those stored in the report, so the entries asked for match the period its
    // figures were computed for, even if the selection has moved since.
    filters[ApunteFechaCol] = DateRangeCondition(m_report.period.from, m_report.period.to);
    emit viewOperationsRequested(filters, QString());
}

QList<QAction *> ReportPage::contextActions() const
{
    QList<QAction *> actions{m_copy, m_exportText, m_exportHtml};
    // Printing is offered only when the context has a print function, the same condition that the
    // command tests when it is triggered.
    if (m_context.print)
        actions << m_print;
    return actions;
}

std::optional<PrintRequest> ReportPage::printRequest()
{
    // The name function is called here without a test, unlike in the export, so the caller must
    // make sure that the context has one.
    const QString account = m_context.accountName();
    const std::string fileName = qstringToAnsi(QString(account + QStringLiteral(".lgr")));
    // The file name is copied into the request, but the report is read through this page when the
    // drawing function runs. The page must therefore still exist then, and a report computed in
    // between is the one that gets drawn.
    return PrintRequest{[this, fileName](const PaperSize &paper) {
                            return PrintAccountState(m_report, fileName, paper);
                        },
                        {},
                        account + QStringLiteral(" - informe")};
}

} // namespace balanzo
