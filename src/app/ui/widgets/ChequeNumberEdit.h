// The cheque number field: digits only, shown with as many digits as the
// option "IdPrec" asks for (leading zeros), the arrows stepping the number.
// It may be empty (no number).
#pragma once

#include <QAbstractSpinBox>

namespace balanzo {

class ChequeNumberEdit final : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit ChequeNumberEdit(int digits, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_digits;
};

} // namespace balanzo
