/*
 * Reads the account balances of the work folder and lists them in a modal dialog. Showing the
 * window queues fill, which gathers the rows, hands them to showRows and the unreadable files to
 * showDamaged, and then plays a sound. m_rows keeps a copy of what is listed, so printing needs no
 * second reading of the folder. The window's bounds are restored at the end of construction and
 * saved when it is hidden.
 */
#include "app/ui/analysis/BalancesWindow.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/FormBounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/print/PrintRequest.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Folders.h"
#include "ports/AccountView.h"
#include "ports/HelpTopics.h"
#include "print/AnalysisListings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace balanzo {
namespace {

using ui::qs;
using ui::text;

// The key under which the bounds are both restored and saved; the two calls have to use the same
// one.
const QString kFormName = QStringLiteral("TFormSolde");
// The names the line under the list spells out; the others are counted.
constexpr int kDamagedNamesShown = 8;

// Used directly as column indexes of the tree, so the order has to match the header labels.
enum Column { AccountColumn, BalanceColumn };

// Rows without an icon keep its room, so an account's name stays indented
// under its group's heading.
QIcon noIcon()
{
    // A new QPixmap has undefined content, so it is made transparent before use.
    QPixmap empty(16, 16);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

} // namespace

// The context is kept by reference and must outlive the window. The open account's balance is the
// window's own copy, so a later fill lists the same figure again.
TFormSolde::TFormSolde(const WindowContext &context,
                       std::optional<OpenAccountBalance> open,
                       QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_open(std::move(open))
    , m_list(new QTreeWidget(this))
    , m_damaged(new QLabel(this))
    , m_ok(new QPushButton(QStringLiteral("Aceptar"), this))
{
    setWindowTitle(QStringLiteral("Saldo multi cuentas"));
    setModal(true);
    setSizeGripEnabled(true);
    ApplyDialogFont(this, false);

    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Cuentas"), QStringLiteral("Saldos")});
    m_list->headerItem()->setTextAlignment(BalanceColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(16, 16));
    m_list->setTextElideMode(Qt::ElideRight);
    QHeaderView *header = m_list->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(AccountColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(BalanceColumn, QHeaderView::ResizeToContents);

    m_damaged->setWordWrap(true);
    m_damaged->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_damaged->hide();

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_F11), this),
            &QShortcut::activated,
            this,
            &QDialog::accept);
    m_help = MakeHelpButton(this, &m_context.help, HelpTopic::AllBalances);
    m_print = new QPushButton(QStringLiteral("&Imprimir"), this);
    // With no print function in the context there is nothing for the click to call, so the button
    // stays hidden.
    m_print->setVisible(bool(m_context.print));
    m_print->setEnabled(false); // until the list is read
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The rows are copied into the request, so its drawing function depends neither on this
        // window nor on a later refill of the list.
        const std::vector<BalanceRow> rows = m_rows;
        m_context.print(
            PrintRequest{[rows](const PaperSize &paper) { return PrintBalances(rows, paper); },
                         {},
                         QStringLiteral("Saldos")});
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_print);
    buttons->addWidget(m_help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_damaged);
    layout->addLayout(buttons);

    // Room for a name of 60 characters under its indent and a balance of
    // thousands of millions beside it.
    const QFontMetrics metrics(m_list->font());
    const int names
        = metrics.horizontalAdvance(QString(7, QLatin1Char(' ')) + QString(60, QLatin1Char('n')))
          + m_list->iconSize().width() + 16;
    const int balances = metrics.horizontalAdvance(QStringLiteral("-999.999.999,99 US$")) + 24;
    const int frame = 2 * layout->contentsMargins().left() + 2 * m_list->frameWidth()
                      + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(names + balances + frame, 26 * (metrics.height() + 4));
    // Comes after resize so that saved bounds can replace the size computed above.
    RestoreFormBounds(this, m_context.config, kFormName, false);
}

void TFormSolde::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Filled once the empty window is drawn, so it shows while a large
    // folder is read. A window brought back from the task bar is not.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The window may have been closed between the queueing of this call and its turn;
                // the folder is then not read at all.
                if (isVisible())
                    fill();
            },
            Qt::QueuedConnection);
}

void TFormSolde::hideEvent(QHideEvent *event)
{
    // Spontaneous hides come from the window system, as when the window is minimised. The bounds
    // are saved only when the program itself hides the window, which includes closing it.
    if (!event->spontaneous())
        SaveFormBounds(this, m_context.config, kFormName);
    QDialog::hideEvent(event);
}

void TFormSolde::fill()
{
    // Reading the folder lets events through between files, so fill can be entered again before it
    // has finished. The nested call returns at once instead of clearing the list under the outer
    // one.
    if (m_filling)
        return;
    m_filling = true;
    m_list->clear();
    m_damaged->hide();

    QStringList damagedNames;
    QStringList damagedReasons;
    std::vector<BalanceRow> rows;
    {
        // The inner block ends the busy state once the rows are listed, before the line about
        // damaged files and the sound.
        const BusyScope busy(m_context.busy);
        BalanceReading reading;
        // Both lists grow together, so the same index gives a file's name in one and its reason in
        // the other; showDamaged relies on this.
        reading.damaged = [&](const QString &name, const QString &reason) {
            damagedNames << name;
            damagedReasons << reason;
        };
        reading.afterEachFile = [] {
            // Lets the window repaint and take input between files. Accepting the dialog during
            // this call only hides it: the reading goes on to the end, which is why visibility is
            // tested again before the sound.
            QCoreApplication::processEvents();
        };
        rows = BalanceRows(ReadBalanceLines(m_context.folders.work, m_open, reading));
        showRows(rows);
    }
    showDamaged(damagedNames, damagedReasons);
    m_filling = false;
    m_filled = true;
    // Closed while the folder was read: nothing more to tell.
    if (isVisible())
        m_context.sounds.PlayEventSound(QStringLiteral("004.wav"));
}

void TFormSolde::showRows(const std::vector<BalanceRow> &rows)
{
    // Kept for the print button, which copies these rows when it is clicked.
    m_rows = rows;
    // An empty reading leaves nothing to print, so the button is switched off again even if an
    // earlier reading had enabled it.
    m_print->setEnabled(!rows.empty());
    const QIcon groupIcon = ProgramIcon("view-group-16.svg");
    const QIcon totalIcon = ProgramIcon("view-financial-account-16.svg");
    const QIcon blank = noIcon();
    QFont italic = m_list->font();
    italic.setItalic(true);
    QFont bold = m_list->font();
    bold.setBold(true);

    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const BalanceRow &row : rows) {
        auto *item = new QTreeWidgetItem({qs(row.text), qs(row.balance)});
        item->setData(AccountColumn, kRowKindRole, int(row.kind));
        item->setTextAlignment(BalanceColumn, Qt::AlignRight | Qt::AlignVCenter);
        switch (row.kind) {
        case BalanceRowKind::Heading:
            item->setIcon(AccountColumn, groupIcon);
            item->setFont(AccountColumn, bold);
            break;
        case BalanceRowKind::Account:
            item->setIcon(AccountColumn, blank);
            // The whole name, when the column is too narrow for it.
            item->setToolTip(AccountColumn, item->text(AccountColumn).trimmed());
            break;
        case BalanceRowKind::Subtotal:
            item->setIcon(AccountColumn, blank);
            item->setFont(AccountColumn, italic);
            item->setFont(BalanceColumn, italic);
            break;
        case BalanceRowKind::Blank:
            // Leaving out ItemIsSelectable keeps the selection off the spacer rows; they stay
            // enabled so that they are not treated as greyed entries.
            item->setFlags(Qt::ItemIsEnabled);
            break;
        case BalanceRowKind::Total:
            item->setIcon(AccountColumn, totalIcon);
            item->setFont(AccountColumn, bold);
            item->setFont(BalanceColumn, bold);
            break;
        }
        items << item;
    }
    // The items are built without a parent and handed over in one call, after which the tree owns
    // them and deletes them at the next clear.
    m_list->addTopLevelItems(items);
}

void TFormSolde::showDamaged(const QStringList &names, const QStringList &reasons)
{
    if (names.isEmpty())
        return;
    // Eight names are listed in full; with 11, the first 8 are joined by commas and " y 3 más"
    // follows.
    QString shown = names.mid(0, kDamagedNamesShown).join(QStringLiteral(", "));
    if (names.size() > kDamagedNamesShown)
        shown += text(" y %1 más").arg(names.size() - kDamagedNamesShown);
    m_damaged->setText(text("No se han podido leer estas cuentas: ") + shown + QLatin1Char('.'));
    QStringList why;
    // The tool tip goes through all the names, including those the line only counts. value(i)
    // gives an empty text instead of failing if a reason is absent.
    for (qsizetype i = 0; i < names.size(); ++i)
        why << names[i] + QStringLiteral(": ") + reasons.value(i);
    m_damaged->setToolTip(why.join(QLatin1Char('\n')));
    m_damaged->show();
}

void ShowAccountBalances(const WindowContext &context,
                         const std::optional<OpenAccountBalance> &open,
                         QWidget *parent)
{
    TFormSolde form(context, open, parent);
    form.exec();
}

} // namespace balanzo
