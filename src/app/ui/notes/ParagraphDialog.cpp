/*
 * Turns a paragraph's block format into editable fields and the fields back into a block format.
 * The constructor fills the boxes from the format it is given, and blockFormat() reads them when
 * asked, so the dialog itself changes no text. A table of percentages ties the rows of the line
 * spacing list to line heights in both directions.
 */
#include "app/ui/notes/ParagraphDialog.h"

#include "app/ui/common/DialogFont.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// The range is set before the value because QSpinBox clamps to the range in force, which is 0 to
// 99 by default. Fractions are rounded, so 12.5 shows as 13, and a margin of 620 shows as 500.
QSpinBox *pixelBox(QWidget *parent, double value, int minimum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, 500);
    box->setSingleStep(10);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(qRound(value));
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Proportional line heights in percent, as the list offers them.
constexpr int kLineHeights[] = {100, 115, 150, 200};

} // namespace

ParagraphDialog::ParagraphDialog(const QTextBlockFormat &format, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Párrafo"));
    ApplyDialogFont(this, false);
    m_left = pixelBox(this, format.leftMargin(), 0);
    m_right = pixelBox(this, format.rightMargin(), 0);
    // Negative values are allowed here alone, for a hanging indent whose first line starts left of
    // the others.
    m_firstLine = pixelBox(this, format.textIndent(), -500);
    m_before = pixelBox(this, format.topMargin(), 0);
    m_after = pixelBox(this, format.bottomMargin(), 0);
    m_lineSpacing = new QComboBox(this);
    // The rows must keep the order of kLineHeights, since the row index is also the table index:
    // row 2 is 150 percent.
    m_lineSpacing->addItems({QStringLiteral("Sencillo"),
                             QStringLiteral("1,15 líneas"),
                             QStringLiteral("1,5 líneas"),
                             QStringLiteral("Doble")});
    // Row 0 also stands for formats whose height isn't proportional.
    int current = 0;
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
        for (int i = 0; i < int(std::size(kLineHeights)); ++i) {
            if (qRound(format.lineHeight()) == kLineHeights[i])
                current = i;
        }
    }
    m_lineSpacing->setCurrentIndex(current);

    auto *indentation = new QGroupBox(QStringLiteral("Sangría"), this);
    auto *indentationForm = new QFormLayout(indentation);
    indentationForm->addRow(QStringLiteral("&Izquierda:"), m_left);
    indentationForm->addRow(QStringLiteral("&Derecha:"), m_right);
    indentationForm->addRow(QStringLiteral("&Primera línea:"), m_firstLine);

    auto *spacing = new QGroupBox(QStringLiteral("Espaciado"), this);
    auto *spacingForm = new QFormLayout(spacing);
    spacingForm->addRow(QStringLiteral("&Anterior:"), m_before);
    spacingForm->addRow(QStringLiteral("P&osterior:"), m_after);
    spacingForm->addRow(QStringLiteral("I&nterlineado:"), m_lineSpacing);

    auto *ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *groups = new QHBoxLayout;
    groups->addWidget(indentation);
    groups->addWidget(spacing);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // Keeps the dialog at its layout's size hint, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QTextBlockFormat ParagraphDialog::blockFormat() const
{
    // Starts empty, so merging the result leaves properties such as alignment alone.
    QTextBlockFormat format;
    format.setLeftMargin(m_left->value());
    format.setRightMargin(m_right->value());
    format.setTextIndent(m_firstLine->value());
    format.setTopMargin(m_before->value());
    format.setBottomMargin(m_after->value());
    // Needs a selected row, as the constructor leaves it; row 3 gives 200.
    format.setLineHeight(kLineHeights[m_lineSpacing->currentIndex()],
                         QTextBlockFormat::ProportionalHeight);
    return format;
}

} // namespace balanzo
