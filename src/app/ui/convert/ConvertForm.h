// "Convertir la cuenta en otra divisa" (TFormConvert): the operation, the
// rate and the new currency symbol, with the fields' key rules and checks of
// engine/CurrencyConversion; and the command "Convertir esta cuenta a otra
// divisa" as the main window runs it.
#pragma once

#include "engine/CurrencyConversion.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace balanzo {

class TLXHelp;
class UserMessages;
struct WindowContext;

class TFormConvert final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormConvert(UserMessages &messages,
                          QWidget *parent = nullptr,
                          TLXHelp *help = nullptr);

    ConversionValues values() const;

    // Leaving the rate: its shortest form, or the default rate after the
    // warning when it is not a number.
    void rateLeft();
    // "Símbolo monetario de Windows".
    void useRegionalSymbol();
    // "&Convertir": closes only when the rate and symbol pass the checks.
    void accept() override;

    QComboBox *operationCombo() const { return m_operation; }
    QLineEdit *rateEdit() const { return m_rate; }
    QComboBox *symbolCombo() const { return m_symbol; }
    QPushButton *regionalSymbolButton() const { return m_regional; }
    QPushButton *convertButton() const { return m_convert; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UserMessages &m_messages;
    QComboBox *m_operation;
    QLineEdit *m_rate;
    QComboBox *m_symbol;
    QPushButton *m_regional;
    QPushButton *m_convert;
    QPushButton *m_cancel;
};

// What the command needs besides the main window's context (its document,
// messages and help).
struct ConversionCommandContext
{
    const WindowContext &window;
    // The main window's save-a-copy command, offered first; false when the
    // user cancelled it.
    std::function<bool()> saveCopy;
};

// "Convertir esta cuenta a otra divisa", once the main window closed its
// modeless windows: the backup question, the dialog, the conversion under
// the "Progresión" window and its closing message. Afterwards the caller
// refreshes the balances as the change says (sorted; the captions show the
// new symbol) and focuses the rounding entry when there is one.
EntryChange ConvertCurrency(const ConversionCommandContext &context, QWidget *parent);

} // namespace balanzo
