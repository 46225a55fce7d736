// The scheduled-entry form driven as a user would: adding with the form's
// presets, the checks of "&Aceptar", the direction refilling the types,
// "Una vez" emptying the end date, modifying in place, the transfer account
// and the remembered "Actualizar la cuenta al cerrar".
#include "app/ui/schedule/ScheduleForm.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "model/ReferenceDefaults.h"
#include "support/FakeAccountView.h"
#include "support/FieldFocus.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Returns the entries in display order, so a comparison covers both the content and the sequence
// of a list.
QStringList items(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// Holds everything a form needs and outlives the forms, which the tests create locally. The order
// of the members matters: the window is built from those above it, and the form context from the
// window.
class ScheduleFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // a folder to write to.
        ASSERT_TRUE(work.isValid());
        InstallDefaultTypes(document.Tipos);
        InstallDefaultCategories(categories);
        // A payee with automatic completion and complete defaults.
        // PayeeAndCategoryFieldsFollowTheSharedRules expects exactly these values to appear once
        // "Casero" is entered.
        TTercero &landlord = document.Terceros.add();
        landlord.NAMETIERS = "Casero";
        landlord.AUTOCOMPLETETIERS = true;
        landlord.CATTIERS = "Vivienda";
        landlord.SCATTIERS = "Alquiler";
        landlord.MONTTIERS = "650,00";
    }

    // Add mode is used without an entry. For Modify the caller passes an entry of the document,
    // which the form changes in place, so it has to outlive the form's use of it.
    std::unique_ptr<TVencimientoForm> makeForm(TVencimientoForm::Mode mode,
                                               TVencimiento *scheduled = nullptr)
    {
        return std::make_unique<TVencimientoForm>(mode, context, scheduled);
    }

    // The fields every valid form needs.
    void fillValid(TVencimientoForm &form)
    {
        // The type is left out because a new form already has one selected. The start date matters
        // to the callers: an end of 30 January 2026 is just one day too early.
        form.startEdit()->setDate(encodeDate(2026, 1, 31));
        form.payeeCombo()->setEditText(QStringLiteral("Comunidad"));
        form.categoryCombo()->setEditText(QStringLiteral("Vivienda"));
        form.amountEdit()->setValue(45.5);
    }

    // Walks backwards to the most recent error box and joins its heading and detail with "|", so
    // one comparison covers both. Other kinds of message are skipped, and an empty string means
    // that no error was shown.
    QString lastErrors() const
    {
        for (auto it = messages.shown.rbegin(); it != messages.shown.rend(); ++it)
            if (it->kind == QStringLiteral("ShowErrors"))
                return it->text + u'|' + it->detail;
        return {};
    }

    // Creates an empty file, which is enough where the form just needs the account to exist on
    // disk. The file is closed when the function returns.
    QString writeAccount(const char *name)
    {
        const QString path
            = QDir(work.path()).filePath(QString::fromUtf8(name) + QStringLiteral(".lgr"));
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir work;
    ScriptedMessages messages;
    TDataObject document;
    TCategoryTree categories;
    QStringList linkChecks;
    // Read by the callback at each call, so a test can change the answer while a form is open.
    bool linkAllowed = true;
    FakeAccountView busy;
    ProgramOptions options;
    TestWindowContext window{document,
                             categories,
                             messages,
                             busy,
                             options,
                             work.path(),
                             [] { return QStringLiteral("Corriente"); },
                             [this](const QString &path) {
                                 // Records the file name without its folder, which differs on each
                                 // run, so that tests can compare against fixed names.
                                 linkChecks << QFileInfo(path).fileName();
                                 return linkAllowed;
                             }};
    // Starts with the open account and one other. A test that needs more adds them before it makes
    // the form.
    ScheduleFormContext context{window.context(),
                                {QStringLiteral("Corriente"), QStringLiteral("Ahorro")}};
};

// With neither direction chosen the form offers every type of the document; choosing one narrows
// the list, as DirectionRefillsTheTypesWithItsOwn checks.
TEST_F(ScheduleFormTest, AddModeStartsMonthlyWithEveryTypeAndNoDirection)
{
    auto form = makeForm(TVencimientoForm::Mode::Add);
    EXPECT_EQ(form->windowTitle(), q("Añadir un vencimiento"));
    EXPECT_EQ(form->periodicityCombo()->currentText(), QStringLiteral("Mensual"));
    EXPECT_EQ(items(*form->periodicityCombo()),
              texts({"Semanal",
                     "Quincenal",
                     "Mensual",
                     "Bimensual",
                     "Trimestral",
                     "Semestral",
                     "Anual",
                     "Una vez"}));
    EXPECT_FALSE(form->incomeButton()->isChecked());
    EXPECT_FALSE(form->expenseButton()->isChecked());
    EXPECT_EQ(form->typeCombo()->count(), document.Tipos.count());
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Tarjeta"));
    EXPECT_EQ(form->startEdit()->date(), NoDate);
    EXPECT_FALSE(form->updateAccountCheck()->isChecked());
}

// Neither direction button is pressed, so OPERATIONECH must come out as 0, the value for an
// expense. An income is stored as 1.
TEST_F(ScheduleFormTest, AcceptAppendsTheScheduledEntryAsAnExpenseWhenNoDirectionIsChosen)
{
    auto form = makeForm(TVencimientoForm::Mode::Add);
    form->show();
    fillValid(*form);
    form->endEdit()->setDate(encodeDate(2026, 12, 31));
    form->typeCombo()->setCurrentText(QStringLiteral("Gasto"));
    form->subcategoryCombo()->setEditText(QStringLiteral("Comunidad"));
    form->noteEdit()->setText(QStringLiteral("Cuota & derrama"));
    form->upToEndCheck()->setChecked(true);

    form->accept();

    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(document.Vencimientos.count(), 1);
    const TVencimiento &stored = document.Vencimientos[0];
    // The form hands out the entry inside the document's list and not a copy, so the addresses
    // must agree.
    EXPECT_EQ(form->stored(), &stored);
    EXPECT_EQ(stored.DATEDEB, encodeDate(2026, 1, 31));
    EXPECT_EQ(stored.DATEFIN, encodeDate(2026, 12, 31));
    EXPECT_EQ(stored.PERIODE, "Mensual");
    EXPECT_EQ(stored.TYPEECH, "Gasto");
    EXPECT_EQ(stored.TIERSECH, "Comunidad");
    EXPECT_EQ(stored.CATECH, "Vivienda");
    EXPECT_EQ(stored.SCATECH, "Comunidad");
    // Amounts are stored as text with a decimal comma and two places: 45.5 becomes "45,50".
    EXPECT_EQ(stored.MONTECH, "45,50");
    // The ampersand is replaced by a space and the spaces around it remain, which makes three in a
    // row.
    EXPECT_EQ(stored.NOTEECH, "Cuota   derrama");
    EXPECT_EQ(stored.OPERATIONECH, 0);
    EXPECT_EQ(stored.LIAISONECH, "");
    EXPECT_TRUE(stored.PREVECH);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_TRUE(messages.shown.empty());
}

// Each case starts from a valid form and spoils it, so the expected text holds nothing but the
// consequences of that change. The last case spoils three fields to fix the order of the messages.
TEST_F(ScheduleFormTest, EachWrongFieldIsReportedInOrderAndTheFormStaysOpen)
{
    struct Case
    {
        const char *name;
        // Applied after fillValid; in the other order the valid values would cover up the mistake.
        std::function<void(TVencimientoForm &)> spoil;
        const char *errors;
    };
    const Case cases[] = {
        {"no start",
         [](TVencimientoForm &f) { f.startEdit()->setDate(NoDate); },
         "La fecha no ha sido introducida"},
        {"no payee",
         [](TVencimientoForm &f) { f.payeeCombo()->setEditText(QStringLiteral("  ")); },
         "El tercero no ha sido introducido"},
        {"no category",
         [](TVencimientoForm &f) { f.categoryCombo()->setEditText({}); },
         "La categoría no ha sido introducida"},
        {"no type",
         [](TVencimientoForm &f) { f.typeCombo()->setCurrentIndex(-1); },
         "El tipo no ha sido introducido"},
        {"up to an end that is not there",
         [](TVencimientoForm &f) { f.upToEndCheck()->setChecked(true); },
         "La fecha de fin no ha sido indicada"},
        {"end before start",
         [](TVencimientoForm &f) { f.endEdit()->setDate(encodeDate(2026, 1, 30)); },
         "La fecha de fin no es superior o igual a la fecha de inicio"},
        {"everything at once",
         [](TVencimientoForm &f) {
             f.startEdit()->setDate(NoDate);
             f.payeeCombo()->setEditText({});
             f.categoryCombo()->setEditText({});
         },
         "La fecha no ha sido introducida\nEl tercero no ha sido introducido\n"
         "La categoría no ha sido introducida"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The messages belong to the fixture and pile up over the cases. Without clearing them, a
        // case that showed no error could match one left by an earlier case.
        messages.shown.clear();
        auto form = makeForm(TVencimientoForm::Mode::Add);
        form->show();
        fillValid(*form);
        c.spoil(*form);
        form->accept();
        // The form was shown first, so still being visible means that accept() refused to close
        // it. The document must not have gained an entry either.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->stored(), nullptr);
        EXPECT_EQ(document.Vencimientos.count(), 0);
        // Turns the plain list into the form of the message box: "A" and "B" on separate lines
        // become "- A\r\n- B", placed after the heading and the "|" that lastErrors puts between
        // them.
        QStringList lines = q(c.errors).split(u'\n');
        for (QString &line : lines)
            line.prepend(QStringLiteral("- "));
        EXPECT_EQ(lastErrors(),
                  q("Este vencimiento no puede ser validado|")
                      + lines.join(QStringLiteral("\r\n")));
    }
}

// Zero is a value and not a missing field: it passes the checks that stop empty fields and is
// stored as "0,00".
TEST_F(ScheduleFormTest, ZeroAmountIsAccepted)
{
    auto form = makeForm(TVencimientoForm::Mode::Add);
    form->show();
    fillValid(*form);
    form->amountEdit()->setValue(0);
    form->accept();
    ASSERT_EQ(document.Vencimientos.count(), 1);
    EXPECT_EQ(document.Vencimientos[0].MONTECH, "0,00");
}

TEST_F(ScheduleFormTest, DirectionRefillsTheTypesWithItsOwn)
{
    auto form = makeForm(TVencimientoForm::Mode::Add);
    // The click comes before anything else is filled in, so the type checked below is the one the
    // refilled list selects by itself, its first entry.
    form->incomeButton()->click();
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Remesa de cheque"));
    // Looks every offered name up in the document again, so the test follows the type table
    // instead of repeating a list of income types.
    for (const QString &type : items(*form->typeCombo()))
        EXPECT_EQ(document.Tipos[document.Tipos.FindType(qstringToAnsi(type))].OPERATIONTYPE, 1)
            << type.toStdString();
    EXPECT_EQ(form->typeCombo()->currentIndex(), 0);

    form->show();
    fillValid(*form);
    form->accept();
    ASSERT_EQ(document.Vencimientos.count(), 1);
    EXPECT_EQ(document.Vencimientos[0].OPERATIONECH, 1);
    EXPECT_EQ(document.Vencimientos[0].TYPEECH, "Remesa de cheque");

    // A second form, so the expense list is seen as filled from the initial state and not after a
    // change from income.
    auto other = makeForm(TVencimientoForm::Mode::Add);
    other->expenseButton()->click();
    EXPECT_EQ(other->typeCombo()->currentText(), QStringLiteral("Tarjeta"));
    EXPECT_EQ(other->typeCombo()->findText(QStringLiteral("Remesa de cheque")), -1);
}

// "Anual" is selected first to show that changing the periodicity does not clear the end date in
// general; only the step to "Una vez" does.
TEST_F(ScheduleFormTest, OnceOnlyEmptiesTheEndDate)
{
    auto form = makeForm(TVencimientoForm::Mode::Add);
    form->endEdit()->setDate(encodeDate(2026, 6, 30));
    form->periodicityCombo()->setCurrentText(QStringLiteral("Anual"));
    EXPECT_EQ(form->endEdit()->date(), encodeDate(2026, 6, 30));
    form->periodicityCombo()->setCurrentText(QStringLiteral("Una vez"));
    EXPECT_EQ(form->endEdit()->date(), NoDate);
}

TEST_F(ScheduleFormTest, ModifyLoadsTheScheduledEntryAndChangesItInPlace)
{
    // The transfer list offers accounts that have a file, so this must exist before the form is
    // made for "Ahorro" to appear as the entry's account.
    writeAccount("Ahorro");
    // The reference is still used after the second add() and compared by address at the end, so
    // the test relies on entries staying where they are when the list grows.
    TVencimiento &first = document.Vencimientos.add();
    first.DATEDEB = encodeDate(2026, 3, 1);
    first.PERIODE = "Trimestral";
    first.TYPEECH = "Transferencia antigua"; // a type no longer in the list
    first.TIERSECH = "Banco";
    first.MONTECH = "1200,00";
    first.CATECH = "Ahorro";
    first.NOTEECH = "Plan";
    first.OPERATIONECH = 1;
    first.LIAISONECH = "Ahorro";
    first.PREVECH = false;
    TVencimiento &second = document.Vencimientos.add();
    second.DATEDEB = encodeDate(2026, 1, 1);
    second.PERIODE = "Mensual";
    second.TYPEECH = "Gasto";
    second.TIERSECH = "Gimnasio";
    second.MONTECH = "30,00";
    second.CATECH = "Ocio";

    auto form = makeForm(TVencimientoForm::Mode::Modify, &first);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Modificar un vencimiento"));
    EXPECT_EQ(form->startEdit()->date(), encodeDate(2026, 3, 1));
    EXPECT_EQ(form->periodicityCombo()->currentText(), QStringLiteral("Trimestral"));
    EXPECT_TRUE(form->incomeButton()->isChecked());
    // The entry is an income and its type is not among the document's types, so filling the list
    // for that direction must still keep the stored name.
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Transferencia antigua"));
    EXPECT_EQ(form->payeeCombo()->currentText(), QStringLiteral("Banco"));
    EXPECT_EQ(form->amountEdit()->value(), 1200.0);
    EXPECT_EQ(form->transferCombo()->currentText(), QStringLiteral("Ahorro"));
    EXPECT_EQ(form->noteEdit()->text(), QStringLiteral("Plan"));

    form->show();
    // Only the amount is touched. The old type, the transfer account and the direction must come
    // back unchanged from the fields, and a count of 2 shows that nothing was appended.
    form->amountEdit()->setValue(1300);
    form->accept();

    ASSERT_EQ(document.Vencimientos.count(), 2);
    EXPECT_EQ(form->stored(), &first);
    EXPECT_EQ(first.MONTECH, "1300,00");
    EXPECT_EQ(first.TYPEECH, "Transferencia antigua");
    EXPECT_EQ(first.LIAISONECH, "Ahorro");
    EXPECT_EQ(first.OPERATIONECH, 1);
    EXPECT_EQ(second.TIERSECH, "Gimnasio") << "the other one is untouched";
}

TEST_F(ScheduleFormTest, TransferAccountNeedsItsFileAndTheLinkCheck)
{
    writeAccount("Ahorro");
    writeAccount("Corriente");
    writeAccount("Tarjeta");
    // "Tarjeta" has a file and "Viaje" has none, while "Corriente" has a file but is the open
    // account. This leaves the empty entry, "Ahorro" and "Tarjeta".
    context.accounts << QStringLiteral("Tarjeta") << QStringLiteral("Viaje");
    auto form = makeForm(TVencimientoForm::Mode::Add);
    // The open account and accounts without a file are not offered.
    EXPECT_EQ(items(*form->transferCombo()), texts({"", "Ahorro", "Tarjeta"}));

    form->transferCombo()->setCurrentIndex(1);
    EXPECT_EQ(form->transferCombo()->currentText(), QStringLiteral("Ahorro"));
    EXPECT_EQ(linkChecks, texts({"Ahorro.lgr"}));

    // The callback now refuses, so choosing "Tarjeta" must fall back to the account selected
    // before it and not to the empty entry.
    linkAllowed = false;
    form->transferCombo()->setCurrentIndex(2);
    EXPECT_EQ(form->transferCombo()->currentText(), QStringLiteral("Ahorro"))
        << "a refused account is undone";

    QFile::remove(QDir(work.path()).filePath(QStringLiteral("Ahorro.lgr")));
    // Links are allowed again, so the missing file is the one reason left for the refusal below.
    linkAllowed = true;
    // Entry 1 is still the current one, and a combo box reports no change when the same index is
    // set again. Going through the empty entry makes the next line a real selection.
    form->transferCombo()->setCurrentIndex(0);
    form->transferCombo()->setCurrentIndex(1);
    EXPECT_EQ(form->transferCombo()->currentIndex(), 0) << "its file went meanwhile";
}

TEST_F(ScheduleFormTest, PayeeAndCategoryFieldsFollowTheSharedRules)
{
    auto form = makeForm(TVencimientoForm::Mode::Add);
    form->show();
    form->payeeCombo()->setEditText(QStringLiteral("Casero"));
    passThrough(form->payeeCombo()->lineEdit());
    // These values come from the payee added in SetUp. The stored text "650,00" has to arrive in
    // the amount field as the number 650.
    EXPECT_EQ(form->categoryCombo()->currentText(), QStringLiteral("Vivienda"));
    EXPECT_EQ(form->subcategoryCombo()->currentText(), QStringLiteral("Alquiler"));
    EXPECT_EQ(form->amountEdit()->value(), 650.0);

    int listChanges = 0;
    QObject::connect(form.get(), &TVencimientoForm::listsChanged, [&] { ++listChanges; });
    form->payeeCombo()->setEditText(QStringLiteral("Academia"));
    passThrough(form->payeeCombo()->lineEdit());
    EXPECT_GE(document.Terceros.FindPayee("Academia"), 0);
    // The trailing spaces are to be cut off before the category is displayed and added to the
    // list.
    form->categoryCombo()->setEditText(QStringLiteral("Idiomas  "));
    passThrough(form->categoryCombo()->lineEdit());
    EXPECT_EQ(form->categoryCombo()->currentText(), QStringLiteral("Idiomas"));
    EXPECT_GE(form->categoryCombo()->findText(QStringLiteral("Idiomas")), 0);
    // One signal for the new payee "Academia" and one for the new category "Idiomas". "Casero" was
    // entered before the connection and is not counted.
    EXPECT_EQ(listChanges, 2);

    form->categoryCombo()->setEditText(QStringLiteral("Vivienda"));
    // The subcategories are filled when their field gains the focus, following the category typed
    // by then. Sending the event directly avoids depending on the window really being active.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form->subcategoryCombo()->lineEdit(), &in);
    EXPECT_GE(form->subcategoryCombo()->findText(QStringLiteral("Electricidad")), 0);
}

TEST_F(ScheduleFormTest, UpdateAccountOnCloseIsRemembered)
{
    {
        // The inner block destroys this form before the next one is made, so the second can know
        // the setting only from what was stored outside the form.
        auto form = makeForm(TVencimientoForm::Mode::Add);
        EXPECT_FALSE(form->updateAccountOnClose());
        form->updateAccountCheck()->setChecked(true);
    }
    auto form = makeForm(TVencimientoForm::Mode::Add);
    EXPECT_TRUE(form->updateAccountOnClose());
    // Reads the stored value directly too, which fixes the key it is kept under and its place
    // among the machine's settings.
    EXPECT_TRUE(window.config().ReadMachineValue(QStringLiteral("ActualizarCuenta")).toBoolean());
}

} // namespace
