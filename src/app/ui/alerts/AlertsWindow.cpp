/*
 * Shows a block of preformatted text in a non-modal tool dialog with one button that closes it.
 * The constructor builds the read-only text box once; each showAlerts call then replaces its text,
 * centres the window over its parent and brings it to the front. An event filter on the text box
 * hands the keyboard focus to the default button, so that Enter closes the window.
 */
#include "app/ui/alerts/AlertsWindow.h"

#include "app/ui/common/HelpButton.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/ports/QtUserMessages.h"
#include "ports/HelpTopics.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balanzo {

TFormAlertes::TFormAlertes(QWidget *parent, TLXHelp *help)
    : QDialog(parent, Qt::Tool)
    , m_text(new QPlainTextEdit(this))
    , m_ok(new QPushButton(QStringLiteral("Aceptar"), this))
{
    setWindowTitle(QStringLiteral("Alertas"));
    setModal(false);

    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Metric-compatible with the fixed-pitch font the texts are aligned for.
    QFont fixed(QStringLiteral("Liberation Mono"));
    // The family is looked up first because QFont would otherwise substitute another font
    // silently, possibly a proportional one, and columns aligned with spaces would no longer line
    // up.
    if (!QFontDatabase::hasFamily(fixed.family()))
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(font().pointSize() + 1);
    m_text->setFont(fixed);
    // Wide enough for the longest alert line (about 100 characters).
    resize(QFontMetrics(fixed).horizontalAdvance(QString(100, QLatin1Char('M'))) + 60, 380);
    m_text->viewport()->setCursor(Qt::ArrowCursor);
    // Without this the text box's FocusIn would not reach eventFilter, which compares the watched
    // object with m_text.
    m_text->installEventFilter(this);

    auto *helpButton = MakeHelpButton(this, help, HelpTopic::Alerts);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
    m_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(helpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
}

void TFormAlertes::showAlerts(const QString &alertText)
{
    m_text->setPlainText(displayText(alertText));
    if (parentWidget()) {
        // The whole frame is centred, title bar included, and move() takes the frame's corner too,
        // so the two agree.
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->frameGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    m_ok->setFocus();
}

QString TFormAlertes::text() const
{
    return m_text->toPlainText();
}

bool TFormAlertes::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the text moves the focus on to "Aceptar".
    if (watched == m_text && event->type() == QEvent::FocusIn)
        m_ok->setFocus();
    return QDialog::eventFilter(watched, event);
}

} // namespace balanzo
