// The plain text fields of the dialogs: a length limit and a key rule, and
// the four parts of a Spanish bank account code (CCC) laid out in a row with
// their captions, as the payee form, the new-account wizard and the account
// parameters show them.
#pragma once

#include "model/KeyFilters.h"

#include <QWidget>

class QLineEdit;

namespace balanzo {

// A line edit holding at most maxLength characters (0: no limit) with the
// key rule on it (nullptr: none).
QLineEdit *TextField(QWidget *parent, int maxLength = 0, KeyFilter rule = nullptr);

// Wide enough for that many of the widest digit, and the frame.
int WidthForDigits(const QWidget *field, int characters);

class BankCodeFields final : public QWidget
{
public:
    enum class Captions { Above, Below };

    explicit BankCodeFields(Captions captions, QWidget *parent = nullptr);

    QLineEdit *bank() const { return m_bank; }
    QLineEdit *branch() const { return m_branch; }
    QLineEdit *checkDigits() const { return m_checkDigits; }
    QLineEdit *account() const { return m_account; }

    // What ValidateCCC says of the four parts as typed.
    bool valid() const;

private:
    QLineEdit *m_bank;
    QLineEdit *m_branch;
    QLineEdit *m_checkDigits;
    QLineEdit *m_account;
};

} // namespace balanzo
