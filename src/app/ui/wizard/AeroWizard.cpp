/*
 * Runs a wizard dialog: a stack of pages in a white panel, with one set of buttons for them all.
 * next and back ask CanLeavePage and then change the stack's index, whose currentChanged signal
 * leads to pageShown for the heading, the back controls and the next button's caption. On the last
 * page next calls FinishWizard and accepts the dialog if it agrees; a cancelled dialog reaches
 * CancelWizard through done. A derived wizard adds its pages before the window shows, as showEvent
 * starts at page 0 and refreshes the captions.
 */
#include "app/ui/wizard/AeroWizard.h"

#include "app/ui/common/DialogFont.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace balanzo {
namespace {

constexpr int kArrowSize = 28;

// A round button with a white arrow pointing left, in the colours of one
// state.
QPixmap arrowPicture(const QColor &top, const QColor &bottom, const QColor &arrow, qreal ratio)
{
    // The pixmap is sized in physical pixels while the painter works in logical units: at ratio 2
    // it is 56 by 56 pixels, yet the drawing below still spans 28.
    QPixmap picture(QSize(kArrowSize, kArrowSize) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1, 1, kArrowSize - 2, kArrowSize - 2);
    QLinearGradient fill(circle.topLeft(), circle.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(QPen(bottom.darker(115), 1));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    // With c at 14 the shaft runs from x 21 to x 8, and the head goes from (13, 8.5) to its tip at
    // (7.5, 14) and on to (13, 19.5).
    const qreal c = kArrowSize / 2.0;
    QPainterPath path;
    path.moveTo(c + 7, c);
    path.lineTo(c - 6, c);
    path.moveTo(c - 1, c - 5.5);
    path.lineTo(c - 6.5, c);
    path.lineTo(c - 1, c + 5.5);
    // The gradient brush must go, or the open arrow head would be filled as a triangle.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(arrow, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return picture;
}

} // namespace

WizardBackArrow::WizardBackArrow(QWidget *parent)
    : QAbstractButton(parent)
{
    // The three pictures are drawn once, for the application's pixel ratio, and paintEvent only
    // picks one; the State values are their indexes.
    const qreal ratio = qApp->devicePixelRatio();
    m_pictures[Normal]
        = arrowPicture(QColor(74, 131, 214), QColor(24, 74, 160), QColor(Qt::white), ratio);
    m_pictures[Hot]
        = arrowPicture(QColor(120, 180, 245), QColor(40, 110, 210), QColor(Qt::white), ratio);
    m_pictures[Disabled]
        = arrowPicture(QColor(236, 236, 236), QColor(200, 200, 200), QColor(250, 250, 250), ratio);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

WizardBackArrow::State WizardBackArrow::state() const
{
    // Disabled wins over hot, since m_hot may still be set when the arrow is disabled under the
    // pointer, as on going back to page 0.
    if (!isEnabled())
        return Disabled;
    return m_hot ? Hot : Normal;
}

QSize WizardBackArrow::sizeHint() const
{
    return {kArrowSize, kArrowSize};
}

void WizardBackArrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pictures[state()]);
}

void WizardBackArrow::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WizardBackArrow::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// Members are initialised in the header's order: m_panel must come before m_heading and m_pages,
// which take it as their parent.
TfrmAeroWizard::TfrmAeroWizard(QWidget *parent, Look look)
    : QDialog(parent)
    , m_look(look)
    , m_title(new QLabel(this))
    , m_backArrow(new WizardBackArrow(this))
    , m_panel(new QFrame(this))
    , m_heading(new QLabel(m_panel))
    , m_pages(new QStackedWidget(m_panel))
    , m_back(new QPushButton(QStringLiteral("< &Atrás"), this))
    , m_next(new QPushButton(QStringLiteral("&Siguiente"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), this))
{
    ApplyDialogFont(this, false);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_backArrow->setObjectName(QStringLiteral("imgBack"));
    m_heading->setObjectName(QStringLiteral("lblWelcome"));
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_backArrow->setToolTip(QStringLiteral("Vuelve a la página anterior"));

    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 2);
    m_title->setFont(titleFont);

    QPalette headingPalette = m_heading->palette();
    headingPalette.setColor(QPalette::WindowText, headingColour());
    m_heading->setPalette(headingPalette);
    m_heading->setWordWrap(true);

    // The white panel; the pages show through it.
    m_panel->setAutoFillBackground(true);
    QPalette white = m_panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(white);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(28, 18, 28, 14);
    panelLayout->setSpacing(14);
    panelLayout->addWidget(m_heading);
    panelLayout->addWidget(m_pages, 1);

    // Enter means next even with the focus on another button: back and cancel are not
    // auto-default, so they do not take over the default role.
    m_next->setDefault(true);
    m_next->setAutoDefault(true);
    m_back->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    for (QPushButton *button : {m_back, m_next, m_cancel})
        button->setMinimumWidth(88);
    connect(m_next, &QPushButton::clicked, this, &TfrmAeroWizard::next);
    connect(m_back, &QPushButton::clicked, this, &TfrmAeroWizard::back);
    connect(m_backArrow, &QAbstractButton::clicked, this, &TfrmAeroWizard::back);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pages, &QStackedWidget::currentChanged, this, &TfrmAeroWizard::pageShown);

    auto *titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(8, 6, 12, 6);
    titleBar->setSpacing(8);
    titleBar->addWidget(m_backArrow);
    titleBar->addWidget(m_title, 1);

    auto *buttonBar = new QHBoxLayout;
    buttonBar->setContentsMargins(12, 10, 12, 10);
    buttonBar->addStretch();
    buttonBar->addWidget(m_back);
    buttonBar->addWidget(m_next);
    buttonBar->addSpacing(6);
    buttonBar->addWidget(m_cancel);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    QPalette line = separator->palette();
    line.setColor(QPalette::WindowText, QColor(223, 223, 223));
    separator->setPalette(line);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleBar);
    layout->addWidget(m_panel, 1);
    layout->addWidget(separator);
    layout->addLayout(buttonBar);

    if (m_look == Look::Aero) {
        m_back->hide();
    } else {
        m_title->hide();
        m_backArrow->hide();
        titleBar->setContentsMargins(0, 0, 0, 0);
        m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_next->setText(m_next->text() + QStringLiteral(" >"));
    }
    // Kept after the Classic look has added its " >", so pageShown can restore the right caption
    // when the user goes back from the last page.
    m_firstNextCaption = m_next->text();
    m_back->setEnabled(false);
    m_backArrow->setEnabled(false);
}

QColor TfrmAeroWizard::headingColour()
{
    return QColor(0, 51, 153);
}

void TfrmAeroWizard::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

QWidget *TfrmAeroWizard::addPage(const QString &caption)
{
    auto *page = new QWidget(m_pages);
    page->setWindowTitle(caption);
    m_pages->addWidget(page);
    // With one page added, page 0 is also the last and the next button reads "&Finalizar";
    // showEvent refreshes it once the final page count is known.
    if (m_pages->count() == 1)
        pageShown(0);
    return page;
}

int TfrmAeroWizard::currentPage() const
{
    return m_pages->currentIndex();
}

int TfrmAeroWizard::pageCount() const
{
    return m_pages->count();
}

bool TfrmAeroWizard::CanLeavePage(int)
{
    return true;
}

void TfrmAeroWizard::CancelWizard() {}

bool TfrmAeroWizard::FinishWizard()
{
    return true;
}

// CanLeavePage is asked on the last page too, before FinishWizard. With four pages, page 2 leads
// to page 3, and page 3 finishes. A refusal from either leaves the window open; without pages the
// index is -1 and nothing happens.
void TfrmAeroWizard::next()
{
    const int page = currentPage();
    if (page < 0 || !CanLeavePage(page))
        return;
    if (page < pageCount() - 1) {
        m_pages->setCurrentIndex(page + 1);
        focusFirstControl(m_pages->currentWidget());
    } else if (FinishWizard()) {
        accept();
    }
}

void TfrmAeroWizard::back()
{
    const int page = currentPage();
    if (page <= 0 || !CanLeavePage(page))
        return;
    m_pages->setCurrentIndex(page - 1);
    setResult(0);
    focusFirstControl(m_pages->currentWidget());
}

// Everything the buttons and the heading show follows the current page,
// also when an error message brings another page forward.
void TfrmAeroWizard::pageShown(int index)
{
    // An index without a page, such as -1 for an empty stack, gives a null page and an empty
    // heading.
    const QWidget *page = m_pages->widget(index);
    m_heading->setText(page ? page->windowTitle() : QString());
    m_back->setEnabled(index > 0);
    m_backArrow->setEnabled(index > 0);
    m_next->setText(index == pageCount() - 1 ? QStringLiteral("&Finalizar") : m_firstNextCaption);
}

void TfrmAeroWizard::focusFirstControl(QWidget *page)
{
    if (!page)
        return;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page. isVisibleTo(page) lets controls qualify before the window is on screen, as when
    // showEvent calls this. If none qualifies, the focus stays where it is.
    for (QWidget *widget = page->nextInFocusChain(); widget != page;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && widget->isEnabled() && widget->isVisibleTo(page)
            && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfrmAeroWizard::applyLabelLooks()
{
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        // m_heading carries this colour too, so it also becomes bold. The size is set outright, so
        // showing the window again does not enlarge the labels.
        if (label->palette().color(QPalette::WindowText) != headingColour())
            continue;
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(10);
        label->setFont(font);
    }
    const QPalette palette = this->palette();
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>()) {
        QPalette memoPalette = memo->palette();
        memoPalette.setColor(QPalette::Base, palette.color(QPalette::Button));
        memo->setPalette(memoPalette);
    }
    for (QTextEdit *memo : findChildren<QTextEdit *>()) {
        QPalette memoPalette = memo->palette();
        memoPalette.setColor(QPalette::Base, palette.color(QPalette::Button));
        memo->setPalette(memoPalette);
    }
}

void TfrmAeroWizard::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not throw the user back to the first page.
    if (!event->spontaneous()) {
        applyLabelLooks();
        m_pages->setCurrentIndex(0);
        // setCurrentIndex emits no signal when page 0 is already current, so the heading and
        // buttons are refreshed directly.
        pageShown(0);
        focusFirstControl(m_pages->currentWidget());
    }
    QDialog::showEvent(event);
}

void TfrmAeroWizard::done(int result)
{
    // The cancel button and Escape come here through reject, so CancelWizard runs for both, before
    // the dialog closes.
    if (result != QDialog::Accepted)
        CancelWizard();
    QDialog::done(result);
}

} // namespace balanzo
