/*
 * Asks for one name in a small modal form and refuses to close on a blank one. The kind given to
 * the constructor picks the wording of the title and of the error texts. The accept button leads
 * to the overridden accept, which either reports the error and keeps the dialog open or lets
 * QDialog close it. The caller then reads the name, which is still held by the field.
 */
#include "app/ui/reference/CategoryNameDialog.h"

#include "app/ui/common/DialogFont.h"
#include "ports/UserMessages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balanzo {

TFormModifCat::TFormModifCat(Kind kind, UserMessages &messages, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_messages(messages)
    , m_name(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("&Aceptar"), this))
{
    ApplyDialogFont(this, false);
    setWindowTitle(kind == Kind::Category ? QString::fromUtf8("Categoría")
                                          : QString::fromUtf8("Subcategoría"));
    m_name->setMinimumWidth(260);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *label = new QLabel(QStringLiteral("&Nombre"), this);
    label->setBuddy(m_name);
    form->addRow(label, m_name);

    auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    // As the default button it also answers the Return key pressed in the name field.
    m_ok->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormModifCat::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The dialog keeps the size of its contents and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
}

void TFormModifCat::setName(const QString &name)
{
    m_name->setText(name);
    // With the whole name selected, the first key typed replaces it.
    m_name->selectAll();
}

QString TFormModifCat::name() const
{
    return m_name->text();
}

void TFormModifCat::accept()
{
    const bool category = m_kind == Kind::Category;
    TAppErrors errors;
    // Trimming serves the test only: "  " is refused, but " Casa " passes and name() returns it
    // with its spaces.
    if (m_name->text().trimmed().isEmpty())
        errors.AddError(
            category ? QString::fromUtf8("El nombre de la categoría no ha sido introducido")
                     : QString::fromUtf8("El nombre de la subcategoría no ha sido introducido"),
            m_name);
    if (!errors.empty()) {
        m_messages.ShowErrors(category ? QString::fromUtf8("Esta categoría no puede validarse")
                                       : QString::fromUtf8("Esta subcategoría no puede validarse"),
                              errors);
        return;
    }
    QDialog::accept();
}

} // namespace balanzo
