/*
 * Builds the modeless window that looks for a text in one field of the grid's entries. Each press
 * of its button passes the rows as the grid shows them now, and the criteria from the controls, to
 * the one EntrySearch member, which keeps the position so that repeated presses walk on. The entry
 * found gets the grid's focus, and the label that comes back with it is shown under the fields.
 */
#include "app/ui/search/SearchWindow.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/HelpViewer.h"
#include "ports/HelpTopics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balanzo {

TForm_Search::TForm_Search(EntryGrid grid, UserMessages &messages, QWidget *parent, TLXHelp *help)
    : QDialog(parent)
    , m_grid(std::move(grid))
    , m_messages(messages)
    , m_text(new QLineEdit(this))
    , m_field(new QComboBox(this))
    , m_exact(new QCheckBox(QStringLiteral("Buscar la ocurrencia exacta"), this))
    , m_result(new QLabel(this))
    , m_find(new QPushButton(QStringLiteral("&Buscar"), this))
    , m_close(new QPushButton(QStringLiteral("&Cerrar"), this))
{
    setWindowTitle(QStringLiteral("Buscar un registro"));
    setModal(false);
    ApplyDialogFont(this, false);

    m_text->setMinimumWidth(220);
    m_field->addItems(SearchFieldNames());
    m_field->setCurrentIndex(0);
    // Only the text colour changes: the rest of the label's palette is copied from its own.
    QPalette navy = m_result->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_result->setPalette(navy);

    auto *textLabel = new QLabel(QStringLiteral("Texto a buscar"), this);
    textLabel->setBuddy(m_text);
    auto *fieldLabel = new QLabel(QStringLiteral("En el campo"), this);
    fieldLabel->setBuddy(m_field);
    auto *fields = new QGridLayout;
    fields->addWidget(textLabel, 0, 0);
    fields->addWidget(m_text, 0, 1);
    fields->addWidget(fieldLabel, 1, 0);
    fields->addWidget(m_field, 1, 1);
    fields->addWidget(m_exact, 2, 1);
    // The result spans both columns, as its text can be longer than a field.
    fields->addWidget(m_result, 3, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    auto *helpButton = MakeHelpButton(this, help, HelpTopic::Search);
    m_find->setDefault(true);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_find);
    buttons->addWidget(m_close);
    buttons->addWidget(helpButton);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto updateFind = [this] {
        m_find->setEnabled(!m_text->text().isEmpty());
    };
    connect(m_text, &QLineEdit::textChanged, this, updateFind);
    // Sets the first state of the button, since textChanged fires only on a later change.
    updateFind();
    connect(m_find, &QPushButton::clicked, this, &TForm_Search::find);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Search::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_result->clear();
    // The position goes back together with the result. While the window stays open neither is
    // reset, so a new text typed there is looked for from the current position on.
    m_search.reset();
    m_text->setFocus();
    m_text->selectAll();
}

void TForm_Search::find()
{
    // Nothing to look for: the button is off, and so is this.
    if (m_text->text().isEmpty())
        return;
    // The combo's index becomes the SearchField by a cast: SearchFieldNames() has to follow the
    // order of the enumeration.
    const SearchCriteria criteria{
        qstringToAnsi(m_text->text()), SearchField(m_field->currentIndex()), m_exact->isChecked()};
    const EntrySearch::Found found = m_search.find(m_grid.rows(), criteria, m_messages);
    // Without a match the entry is null and the grid keeps its focus; the label is set either way,
    // so an earlier result never stays on show.
    if (found.entry && m_grid.focus)
        m_grid.focus(*found.entry);
    m_result->setText(found.label);
}

} // namespace balanzo
