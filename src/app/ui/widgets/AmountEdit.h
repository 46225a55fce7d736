// An amount field: shows its value with two decimals and the thousands
// separators of the user's conventions ("1.234,50"); typing takes digits,
// the sign and the separators. A text that is not a number when the field
// is left goes back to the last value. A suffix (a currency symbol, "%")
// may follow the number.
#pragma once

#include <QLineEdit>

namespace balanzo {

class AmountEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit AmountEdit(QWidget *parent = nullptr);

    // The number the text reads, rounded as shown, or the last value when
    // the text is not a number.
    double value() const;
    void setValue(double value);

    // Shows the value the text reads in the display form.
    void commit();

    // A text shown after the number (" €", "%"); none by default.
    void setSuffix(const QString &suffix);
    const QString &suffix() const { return m_suffix; }
    // The text without the suffix.
    QString numberText(const QString &text) const;

    // The display form: ",0.00" under the current conventions.
    static QString displayText(double value);
    // The text as a number, thousands separators allowed; false when it is
    // not one.
    static bool parse(const QString &text, double &value);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double m_value = 0;
    QString m_suffix;
};

} // namespace balanzo
