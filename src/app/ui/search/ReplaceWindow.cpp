/*
 * Builds the modeless window that replaces text in one field of the grid's entries, and answers
 * its two replace buttons. Each press fetches the grid's rows afresh and hands them, with criteria
 * read from the controls, to the one EntryReplace member, which keeps the position between
 * presses. What comes back tells whether anything changed: if so, balancesChanged goes out, and
 * after a single replacement the grid's focus moves to the entry.
 */
#include "app/ui/search/ReplaceWindow.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/widgets/TextField.h"
#include "ports/HelpTopics.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balanzo {

// The document and the messages are held by reference, so both must outlive the window. The grid
// is moved in, and the functions it carries are called at each press.
TFormReplace::TFormReplace(
    EntryGrid grid, TDataObject &document, UserMessages &messages, QWidget *parent, TLXHelp *help)
    : QDialog(parent)
    , m_grid(std::move(grid))
    , m_document(document)
    , m_messages(messages)
    , m_text(new QLineEdit(this))
    , m_replacement(TextField(this, 50, NoLeadingSpaceKey))
    , m_field(new QComboBox(this))
    , m_replaceOne(new QPushButton(QStringLiteral("&Reemplazar"), this))
    , m_replaceAll(new QPushButton(QStringLiteral("Reemplazar &todo"), this))
    , m_close(new QPushButton(QStringLiteral("&Cerrar"), this))
{
    setWindowTitle(QStringLiteral("Reemplazar"));
    setModal(false);
    ApplyDialogFont(this, false);

    m_text->setMinimumWidth(220);
    m_field->addItems(ReplaceFieldNames());
    m_field->setCurrentIndex(0);

    auto *textLabel = new QLabel(QStringLiteral("Texto a buscar"), this);
    textLabel->setBuddy(m_text);
    auto *replacementLabel = new QLabel(QStringLiteral("Reemplazar por"), this);
    replacementLabel->setBuddy(m_replacement);
    auto *fieldLabel = new QLabel(QStringLiteral("En el campo"), this);
    fieldLabel->setBuddy(m_field);
    auto *fields = new QGridLayout;
    fields->addWidget(textLabel, 0, 0);
    fields->addWidget(m_text, 0, 1);
    fields->addWidget(replacementLabel, 1, 0);
    fields->addWidget(m_replacement, 1, 1);
    fields->addWidget(fieldLabel, 2, 0);
    fields->addWidget(m_field, 2, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(3, 1);

    auto *helpButton = MakeHelpButton(this, help, HelpTopic::Replace);
    m_replaceOne->setDefault(true);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_replaceOne);
    buttons->addWidget(m_replaceAll);
    buttons->addWidget(m_close);
    buttons->addWidget(helpButton);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The layout holds the window at its preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the text to look for decides; an empty replacement leaves the buttons enabled.
    const auto updateButtons = [this] {
        const bool any = !m_text->text().isEmpty();
        m_replaceOne->setEnabled(any);
        m_replaceAll->setEnabled(any);
    };
    connect(m_text, &QLineEdit::textChanged, this, updateButtons);
    // Called once by hand: textChanged has not fired yet, and the buttons would start enabled over
    // an empty text.
    updateButtons();
    connect(m_replaceOne, &QPushButton::clicked, this, &TFormReplace::replaceNext);
    connect(m_replaceAll, &QPushButton::clicked, this, &TFormReplace::replaceAll);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormReplace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The old text is selected, so that typing at once replaces it.
    m_text->setFocus();
    m_text->selectAll();
}

// The combo's index is cast straight to ReplaceField, so ReplaceFieldNames() must keep the order
// of that enumeration.
ReplaceCriteria TFormReplace::criteria() const
{
    return {qstringToAnsi(m_text->text()),
            qstringToAnsi(m_replacement->text()),
            ReplaceField(m_field->currentIndex())};
}

void TFormReplace::replaceNext()
{
    // The method is public and can run without the button, so the empty text is refused here too.
    if (m_text->text().isEmpty())
        return;
    const EntryReplace::Replaced replaced
        = m_replace.replaceNext(m_document, m_grid.rows(), criteria(), m_messages);
    if (!replaced.change.changed())
        return;
    // The signal goes out before the focus moves, since a refresh that sorts can shift the entry
    // to another row.
    emit balancesChanged(replaced.change.refresh == BalanceRefresh::Sorted);
    if (replaced.change.entry && m_grid.focus)
        m_grid.focus(*replaced.change.entry);
}

void TFormReplace::replaceAll()
{
    if (m_text->text().isEmpty())
        return;
    // Unlike replaceNext, this leaves the grid's focus where it was.
    const EntryReplace::Replaced replaced
        = m_replace.replaceAll(m_document, m_grid.rows(), criteria(), m_messages);
    if (replaced.change.changed())
        emit balancesChanged(replaced.change.refresh == BalanceRefresh::Sorted);
}

} // namespace balanzo
