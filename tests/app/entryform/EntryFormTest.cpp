// The entry form driven as a user would: typing several entries in a row
// with the cheque number moving on, the fields' rules (direction, type,
// value date, payee, categories, mark, transfer account), splitting, the
// zero-amount question, attachments, and modifying an entry.
#include "app/ui/entryform/EntryForm.h"
#include "app/ui/entryform/SplitForm.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/ChequeNumberEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "engine/ChequeNumbers.h"
#include "model/FixedTexts.h"
#include "model/ReferenceDefaults.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "support/FakeAccountView.h"
#include "support/FieldFocus.h"
#include "support/ModalDialogs.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Drives the entry form against an in-memory document, a temporary work folder and scripted
// message answers, then reads back both the widgets and the stored entries. Tests set the fields
// through the form's widgets, run accept, reject or another form command directly, and compare the
// document, or the files in the work folder for transfers and attachments. Rules that hang on
// leaving a field need passThrough after the text is set, because setting text moves no focus. Any
// scripted answer has to be in place before the step that asks.
class EntryFormTest : public ::testing::Test
{
protected:
    // Leaves two payees behind: "Mercado" with nothing but a name, and "Casero" with a memorised
    // operation. Tests that count payees start from these two.
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // write files with an invalid folder path.
        ASSERT_TRUE(work.isValid());
        window.folders().attachments = QDir(work.path()).filePath(QStringLiteral("Adjuntos"));
        InstallDefaultTypes(document.Tipos);
        InstallDefaultCategories(categories);
        TTercero &market = document.Terceros.add();
        market.NAMETIERS = "Mercado";
        TTercero &landlord = document.Terceros.add();
        landlord.NAMETIERS = "Casero";
        // This flag and the fields below it form the operation that
        // PayeeLeftCompletesFromTheMemorisedOperation expects in the form. The amount is text with
        // a decimal comma, so "650,00" has to come out as 650.0.
        landlord.AUTOCOMPLETETIERS = true;
        landlord.CATTIERS = "Vivienda";
        landlord.SCATTIERS = "Alquiler";
        landlord.MONTTIERS = "650,00";
        landlord.NOTETIERS = "Piso";
    }

    // Modify mode takes the entry to edit, and saving changes that same object, so tests can keep
    // their reference to it. Add mode leaves the pointer null.
    std::unique_ptr<TFormEdit> makeForm(TFormEdit::Mode mode, TApunte *entry = nullptr)
    {
        auto form = std::make_unique<TFormEdit>(mode, context, entry);
        // The lambda writes into the fixture, so the form must be destroyed before the fixture is;
        // a local unique_ptr in the test body ensures that. When two forms are alive, both report
        // into the same vector.
        QObject::connect(form.get(), &TFormEdit::entryStored, [this](TApunte *entry, bool sound) {
            stored.push_back(entry);
            sounds += sound ? 1 : 0;
        });
        return form;
    }

    // Puts an entry straight into the document, past the form, and returns the document's own
    // object. An empty debit with a credit makes an income entry, as in addEntry("Recibo 2026",
    // "", "5,00"). AccountModified stays false, which CancellingLeavesTheDocumentAlone relies on.
    TApunte &addEntry(const char *type, const char *debit, const char *credit = "")
    {
        TApunte &entry = document.AppendEntry(std::make_unique<TApunte>());
        entry.DATE = encodeDate(2026, 11, 2);
        entry.DATEVALUE = entry.DATE;
        entry.TYPE = type;
        entry.TIERS = "Mercado";
        entry.DEBIT = debit;
        entry.CREDIT = credit;
        return entry;
    }

    // "Ahorro" in the work folder, the other side of the transfers.
    QString writeOtherAccount()
    {
        // Call this before makeForm when the transfer list matters: an account without a file is
        // not offered. The file's base name has to match the "Ahorro" listed in the form's
        // context.
        TDataObject other;
        fillSampleAccount(other);
        const QString path = QDir(work.path()).filePath(QStringLiteral("Ahorro.lgr"));
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(SaveAccountFile(other, path, messages));
        return path;
    }

    // Members are initialised in the order declared, and several initialisers below use earlier
    // members: commands needs messages, work and transfer, and context needs window and commands.
    // Reordering them would pass on objects not yet constructed. The folder is deleted with the
    // fixture.
    QTemporaryDir work;
    ScriptedMessages messages;
    FakeAccountView busy;
    TDataObject document;
    TCategoryTree categories;
    ProgramOptions options;
    TransferContext transfer{"Corriente", messages, busy};
    // The date given here, 1 December 2026, is the one ChoosingReconciledAsksFirst later finds in
    // DATEP.
    EntryCommandContext commands{messages, true, work.path(), &transfer, encodeDate(2026, 12, 1)};
    int linkChecks = 0;
    TestWindowContext window{document,
                             categories,
                             messages,
                             busy,
                             options,
                             work.path(),
                             [] { return QStringLiteral("Corriente"); },
                             [this](const QString &) {
                                 // Counted so that a test can tell the form consulted the check.
                                 // It agrees to any account; RefusedTransferAccountIsUndone swaps
                                 // in one that refuses.
                                 ++linkChecks;
                                 return true;
                             }};
    // Both accounts are named here, yet the transfer list leaves out "Corriente", the open one,
    // and takes in "Ahorro" once its file exists.
    EntryFormContext context{
        window.context(), commands, {QStringLiteral("Corriente"), QStringLiteral("Ahorro")}, {}};
    // Entries announced by entryStored, in order. The pointers own nothing; the entries belong to
    // the document.
    std::vector<TApunte *> stored;
    int sounds = 0;
};

TEST_F(EntryFormTest, AddModeStartsOnTodayWithAnExpenseOfTheFirstType)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    EXPECT_EQ(form->windowTitle(), q("Añadir un registro"));
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->dateEdit()->date(), today());
    EXPECT_TRUE(form->expenseButton()->isChecked());
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Tarjeta"));
    EXPECT_EQ(form->markCombo()->currentText(), QStringLiteral("Ninguno"));
    EXPECT_FALSE(form->unlinkButton()->isEnabled());
    EXPECT_TRUE(form->transferCombo()->isEnabled());
    EXPECT_FALSE(form->unsplitButton()->isEnabled());
    // The open account is not offered, and "Ahorro" has no file yet.
    EXPECT_EQ(form->transferCombo()->count(), 1);
    // isOpen is asked of the class, not of an object, so it can still be called after reset. It
    // has to turn false when the form is destroyed, not merely hidden.
    EXPECT_TRUE(TFormEdit::isOpen());
    form.reset();
    EXPECT_FALSE(TFormEdit::isOpen());
}

// One form serves a run of entries: accept saves, empties the fields and leaves the window up. The
// checks come in two halves, first the entry saved and then the state of the form for the next
// one.
TEST_F(EntryFormTest, EachAcceptAddsAnEntryAndReadiesTheNext)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    form->show();
    form->dateEdit()->setDate(encodeDate(2026, 12, 3));
    form->amountEdit()->setText(QStringLiteral("12,5"));
    form->payeeCombo()->setEditText(QStringLiteral("Mercado"));
    form->categoryCombo()->setEditText(q("Alimentación"));
    form->noteEdit()->setText(QStringLiteral("Fruta & verdura"));

    form->accept();

    ASSERT_EQ(document.Apuntes.count(), 1);
    const TApunte &entry = document.Apuntes[0];
    // The amount is normalised to two decimals on saving: "12,5" typed becomes "12,50". An expense
    // fills DEBIT and leaves CREDIT empty.
    EXPECT_EQ(entry.DEBIT, "12,50");
    EXPECT_EQ(entry.CREDIT, "");
    EXPECT_EQ(entry.TIERS, "Mercado");
    // The ampersand is replaced by a space, which together with the spaces on both sides of it
    // gives three in a row.
    EXPECT_EQ(entry.NOTES, "Fruta   verdura");
    EXPECT_EQ(entry.DATE, encodeDate(2026, 12, 3));
    ASSERT_EQ(stored.size(), 1u);
    // Compares addresses: the signal must carry the entry held by the document, not a copy of it.
    EXPECT_EQ(stored[0], &entry);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(document.AccountModified);

    // Still open, emptied for the next entry; the date stays.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->payeeCombo()->currentText(), QString());
    EXPECT_EQ(form->categoryCombo()->currentText(), QString());
    EXPECT_EQ(form->noteEdit()->text(), QString());
    EXPECT_EQ(form->amountEdit()->value(), 0.0);
    EXPECT_EQ(form->dateEdit()->date(), encodeDate(2026, 12, 3));
    // With the entry saved there is nothing left to cancel, so the button reads "Cerrar" until the
    // first key typed in a field starts another entry.
    EXPECT_EQ(form->cancelButton()->text(), QStringLiteral("Cerrar"));
    QTest::keyClick(form->noteEdit(), Qt::Key_A);
    EXPECT_EQ(form->cancelButton()->text(), QStringLiteral("&Cancelar"));
}

TEST_F(EntryFormTest, ChequeNumberIsStoredAndMovesOn)
{
    options.chequeDigits = 7;
    // Gives ProposeChequeNumber something to follow: after 0000099 it proposes 100, padded to the
    // seven digits set above.
    addEntry("Cheque 0000099", "10,00");
    auto form = makeForm(TFormEdit::Mode::Add);
    // The number is set while the type is still "Tarjeta", so the form must hold it until a cheque
    // type enables the field.
    form->setChequeNumber(ProposeChequeNumber(document.Apuntes, options.chequeDigits));
    form->show();
    EXPECT_FALSE(form->chequeEdit()->isEnabled()); // "Tarjeta" is no cheque
    form->typeCombo()->setCurrentText(QStringLiteral("Cheque"));
    EXPECT_TRUE(form->chequeEdit()->isEnabled());
    EXPECT_EQ(form->chequeEdit()->text(), QStringLiteral("0000100"));
    form->amountEdit()->setValue(30);

    form->accept();

    ASSERT_EQ(document.Apuntes.count(), 2);
    EXPECT_EQ(document.Apuntes[1].TYPE, "Cheque 0000100");
    // The field moves on from the number just used, 0000100 to 0000101. The type stays "Cheque" as
    // well, so the second accept below needs nothing but an amount.
    EXPECT_EQ(form->chequeEdit()->text(), QStringLiteral("0000101"));
    // The amount was emptied by the previous accept; left at zero, the form would ask about it
    // instead of saving directly.
    form->amountEdit()->setValue(31);
    form->accept();
    ASSERT_EQ(document.Apuntes.count(), 3);
    EXPECT_EQ(document.Apuntes[2].TYPE, "Cheque 0000101");
}

TEST_F(EntryFormTest, ChequeFieldTakesDigitsOnlyAndShowsThemWithLeadingZeros)
{
    options.chequeDigits = 5;
    auto form = makeForm(TFormEdit::Mode::Add);
    ChequeNumberEdit *cheque = form->chequeEdit();
    // A new form starts on "Tarjeta", which leaves this field disabled, and a disabled widget
    // takes no key presses.
    cheque->setEnabled(true);
    QTest::keyClicks(cheque, QStringLiteral("4a2"));
    EXPECT_EQ(cheque->text(), QStringLiteral("42"));
    // Emits the signal by name, standing in for the user leaving the field. The padding to five
    // digits happens here and not while typing, when the text is still "42".
    QMetaObject::invokeMethod(cheque, "editingFinished");
    EXPECT_EQ(cheque->text(), QStringLiteral("00042"));
    cheque->stepBy(1);
    EXPECT_EQ(cheque->text(), QStringLiteral("00043"));
    cheque->setText(QString());
    // Stepping down from an empty field gives zero in full width, so the number does not go
    // negative.
    cheque->stepBy(-1);
    EXPECT_EQ(cheque->text(), QStringLiteral("00000"));
}

// The two directions have separate type lists. Switching replaces the list and selects its first
// type, so a round trip ends on "Tarjeta" again.
TEST_F(EntryFormTest, DirectionRefillsTheTypes)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    form->incomeButton()->click();
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Remesa de cheque"));
    QStringList types;
    for (int i = 0; i < form->typeCombo()->count(); ++i)
        types << form->typeCombo()->itemText(i);
    EXPECT_EQ(types,
              QStringList({QStringLiteral("Remesa de cheque"),
                           QStringLiteral("Ingreso de efectivo"),
                           QStringLiteral("Ingreso")}));
    form->expenseButton()->click();
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Tarjeta"));
}

TEST_F(EntryFormTest, ValueDateFollowsTheTypeAndTheDate)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    // "Tarjeta": paid on the 5th after the closing day, the 25th.
    form->dateEdit()->setDate(encodeDate(2026, 3, 10));
    // 10 March comes before the closing on 25 March, so the payment falls on the next 5th, 5
    // April.
    EXPECT_EQ(form->valueDateEdit()->date(), encodeDate(2026, 4, 5));
    form->dateEdit()->setDate(encodeDate(2026, 3, 26));
    // One day past the closing, 26 March waits for the one on 25 April and is paid on 5 May.
    EXPECT_EQ(form->valueDateEdit()->date(), encodeDate(2026, 5, 5));

    // Leaving the type with another name values the entry by that type.
    form->typeCombo()->setCurrentText(QStringLiteral("Cajero"));
    passThrough(form->typeCombo());
    EXPECT_EQ(form->valueDateEdit()->date(), encodeDate(2026, 3, 26));

    // An unknown type keeps the value date shown.
    form->valueDateEdit()->setDate(encodeDate(2026, 3, 30));
    form->typeCombo()->setEditText(QStringLiteral("Desconocido"));
    passThrough(form->typeCombo());
    EXPECT_EQ(form->valueDateEdit()->date(), encodeDate(2026, 3, 30));
}

TEST_F(EntryFormTest, EmptyDateDisablesAccept)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    // Clears the text inside the date field, which is how a user empties it. The button has to
    // react at once, without the field being left.
    form->dateEdit()->lineEdit()->clear();
    EXPECT_FALSE(form->acceptButton()->isEnabled());
    form->dateEdit()->setDate(encodeDate(2026, 1, 1));
    EXPECT_TRUE(form->acceptButton()->isEnabled());
}

TEST_F(EntryFormTest, PayeeLeftCompletesFromTheMemorisedOperation)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    form->show();
    // Memorising needs a payee. Text in the field is enough to enable the button, before the field
    // is left.
    EXPECT_FALSE(form->memoriseButton()->isEnabled());
    form->payeeCombo()->setEditText(QStringLiteral("Casero"));
    EXPECT_TRUE(form->memoriseButton()->isEnabled());
    passThrough(form->payeeCombo());
    EXPECT_EQ(form->categoryCombo()->currentText(), QStringLiteral("Vivienda"));
    EXPECT_EQ(form->subcategoryCombo()->currentText(), QStringLiteral("Alquiler"));
    EXPECT_EQ(form->amountEdit()->value(), 650.0);
    EXPECT_EQ(form->noteEdit()->text(), QStringLiteral("Piso"));

    // A new payee joins the list.
    form->payeeCombo()->setEditText(QStringLiteral("Panadería  "));
    passThrough(form->payeeCombo());
    // Two payees from SetUp plus the new one.
    EXPECT_EQ(document.Terceros.count(), 3);
    EXPECT_GE(form->payeeCombo()->findText(q("Panadería")), 0);
}

TEST_F(EntryFormTest, TypedCategoriesJoinTheTree)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    form->show();
    form->categoryCombo()->setEditText(QStringLiteral("Mascotas"));
    // The category has to be left first so that it exists in the tree when the subcategory is
    // added under it.
    passThrough(form->categoryCombo());
    form->subcategoryCombo()->setEditText(QStringLiteral("Pienso"));
    passThrough(form->subcategoryCombo());
    const int pets = categories.findCategory("Mascotas");
    // findCategory gives a negative index when the name is missing, so this must stop the test
    // before at() uses it.
    ASSERT_GE(pets, 0);
    EXPECT_EQ(categories.at(pets).subcategories, std::vector<AnsiString>({"Pienso"}));

    // Entering the subcategory lists the category's own.
    form->categoryCombo()->setEditText(QStringLiteral("Sanidad"));
    form->subcategoryCombo()->setEditText(QString());
    // "Sanidad" has two subcategories among the default categories. The list is filled on entering
    // the field, so "Pienso" from "Mascotas" must not linger in it.
    passThrough(form->subcategoryCombo());
    EXPECT_EQ(form->subcategoryCombo()->count(), 2);
}

TEST_F(EntryFormTest, ChoosingReconciledAsksFirst)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    form->show();
    messages.answers = {false};
    form->markCombo()->setCurrentIndex(2);
    // Answering No puts the mark back on the first item, "Ninguno", rather than leaving the
    // reconciled one selected.
    EXPECT_EQ(form->markCombo()->currentIndex(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, q("Conciliación"));

    messages.answers = {true};
    form->markCombo()->setCurrentIndex(2);
    // A non-zero amount keeps accept from asking its own question, which would need another
    // scripted answer.
    form->amountEdit()->setValue(5);
    form->accept();
    EXPECT_EQ(document.Apuntes[0].P, "R");
    // The reconciliation date comes from the command context, not from the date of the entry.
    EXPECT_EQ(document.Apuntes[0].DATEP, encodeDate(2026, 12, 1));
}

TEST_F(EntryFormTest, ZeroAmountAsksAndNoKeepsTheFormWithNothingSaved)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    messages.answers = {false};
    // The answer No must stop the save before anything is added. The same form is then accepted
    // again, which shows that it remained usable.
    form->accept();
    EXPECT_EQ(document.Apuntes.count(), 0);
    EXPECT_EQ(messages.shown.at(0).text, q("Importe vacío"));
    messages.answers = {true};
    form->accept();
    EXPECT_EQ(document.Apuntes.count(), 1);
    // A confirmed zero is written out as an amount, not left as empty text.
    EXPECT_EQ(document.Apuntes[0].DEBIT, "0,00");
}

TEST_F(EntryFormTest, SplitNeedsAnAmountAndMarksTheCategory)
{
    auto form = makeForm(TFormEdit::Mode::Add);
    // The amount is still zero, so an error is shown in place of the split window.
    form->splitOperation();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, q("Debe introducir un importe superior a 0."));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);

    form->amountEdit()->setValue(100);
    bool opened = false;
    // Must be set up before splitOperation: the split window is modal, and the call returns after
    // it has been closed. That is also why opened can be checked straight after the call.
    onNextDialog<TFormVentile>(*form, [&opened](TFormVentile &split) {
        opened = true;
        split.reject();
    });
    form->splitOperation();
    EXPECT_TRUE(opened);
    EXPECT_EQ(form->categoryCombo()->currentText(), QString()); // cancelled: nothing changes
}

TEST_F(EntryFormTest, SplitEntryIsStoredWithItsLines)
{
    TApunte &entry = addEntry("Tarjeta", "100,00");
    // A split entry carries the marker in CAT and the real categories in its lines. The amounts
    // are chosen to add up to the debit: 60,00 + 40,00 = 100,00.
    entry.CAT = kSplitCategory;
    entry.Splits.resize(2);
    entry.Splits[0].Category = "Ocio";
    entry.Splits[0].Subcategory = "Cine";
    entry.Splits[0].Amount = "60,00";
    entry.Splits[1].Category = ansi("Alimentación");
    entry.Splits[1].Amount = "40,00";
    auto form = makeForm(TFormEdit::Mode::Modify, &entry);
    EXPECT_FALSE(form->categoryCombo()->isEnabled());
    EXPECT_TRUE(form->unsplitButton()->isEnabled());
    EXPECT_EQ(form->splitLines().size(), 2u);

    // Saving without touching the split must keep both the marker and the lines.
    form->accept();
    EXPECT_EQ(entry.Splits.size(), 2u);
    EXPECT_EQ(entry.CAT, kSplitCategory);

    // Undone, the lines stay in the form until it saves: splitting again
    // starts from them.
    auto again = makeForm(TFormEdit::Mode::Modify, &entry);
    again->undoSplit();
    EXPECT_EQ(again->categoryCombo()->currentText(), QString());
    EXPECT_TRUE(again->categoryCombo()->isEnabled());
    EXPECT_FALSE(again->unsplitButton()->isEnabled());
    int linesShown = 0;
    onNextDialog<TFormVentile>(*again, [&linesShown](TFormVentile &split) {
        linesShown = split.linesView()->topLevelItemCount();
        // Accepting the split window unchanged brings the marker back and locks the category
        // again, from the lines the form had kept.
        split.accept();
    });
    again->splitOperation();
    EXPECT_EQ(linesShown, 2);
    EXPECT_EQ(again->categoryCombo()->currentText(), ansiToQString(kSplitCategory));
    EXPECT_FALSE(again->categoryCombo()->isEnabled());
    EXPECT_TRUE(again->unsplitButton()->isEnabled());

    // Undone and saved: the lines go with the split category.
    again->undoSplit();
    again->accept();
    EXPECT_TRUE(entry.Splits.empty());
    EXPECT_EQ(entry.CAT, "");
}

TEST_F(EntryFormTest, TransferAccountTakesOverTheFieldsAndWritesTheCounterpart)
{
    const QString other = writeOtherAccount();
    // Counted beforehand because the sample account already has entries; the counterpart is then
    // expected at this index, after the existing ones.
    const int otherEntries = ReadClosedAccountFile(other)->document.Apuntes.count();
    auto form = makeForm(TFormEdit::Mode::Add);
    form->show();
    ASSERT_EQ(form->transferCombo()->count(), 2);
    form->amountEdit()->setValue(75);
    // Filled in so that the check after choosing the account proves the category is cleared and
    // was not merely empty.
    form->categoryCombo()->setEditText(QStringLiteral("Ocio"));

    form->transferCombo()->setCurrentIndex(1);

    EXPECT_EQ(linkChecks, 1);
    EXPECT_EQ(form->payeeCombo()->currentText(), QStringLiteral("Ahorro"));
    EXPECT_EQ(form->categoryCombo()->currentText(), QString());
    // No type is selected for a transfer; accept writes kTransferType by itself.
    EXPECT_EQ(form->typeCombo()->currentIndex(), -1);
    for (QWidget *field : std::initializer_list<QWidget *>{form->typeCombo(),
                                                           form->payeeCombo(),
                                                           form->categoryCombo(),
                                                           form->subcategoryCombo(),
                                                           form->splitButton()})
        EXPECT_FALSE(field->isEnabled());

    form->accept();

    const TApunte &entry = document.Apuntes[0];
    EXPECT_EQ(entry.TYPE, kTransferType);
    EXPECT_EQ(entry.LIAISON, "Ahorro");
    // A GUID as text in braces: 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(entry.ID_LIEN.size(), 38u);
    // The file is read again because the counterpart is written to disk, not to the open document.
    // It mirrors the entry: the same link id, the 75,00 debit as a credit, and the open account as
    // payee.
    const auto account = ReadClosedAccountFile(other);
    ASSERT_EQ(account->document.Apuntes.count(), otherEntries + 1);
    const TApunte &counterpart = account->document.Apuntes[otherEntries];
    EXPECT_EQ(counterpart.ID_LIEN, entry.ID_LIEN);
    EXPECT_EQ(counterpart.CREDIT, "75,00");
    EXPECT_EQ(counterpart.TIERS, "Corriente");
    // Ready for a plain entry again.
    EXPECT_EQ(form->transferCombo()->currentIndex(), 0);
    EXPECT_TRUE(form->typeCombo()->isEnabled());
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Tarjeta"));
}

TEST_F(EntryFormTest, RefusedTransferAccountIsUndone)
{
    writeOtherAccount();
    window.setCanLink([](const QString &) { return false; });
    auto form = makeForm(TFormEdit::Mode::Add);
    // A refusal has to put the selection back on the empty first item and leave the other fields
    // unlocked.
    form->transferCombo()->setCurrentIndex(1);
    EXPECT_EQ(form->transferCombo()->currentIndex(), 0);
    EXPECT_TRUE(form->typeCombo()->isEnabled());
}

TEST_F(EntryFormTest, ModifyLoadsTheEntry)
{
    // The stored type holds both the name and the cheque number. Loading separates them into the
    // type list and the cheque field, and saving joins them again.
    TApunte &entry = addEntry("Cheque 0000321", "45,10");
    entry.CAT = "Ocio";
    entry.SCAT = "Cine";
    entry.NOTES = "Estreno";
    entry.P = "P";
    auto form = makeForm(TFormEdit::Mode::Modify, &entry);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Modificar el registro"));
    EXPECT_TRUE(form->expenseButton()->isChecked());
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Cheque"));
    EXPECT_TRUE(form->chequeEdit()->isEnabled());
    EXPECT_EQ(form->chequeEdit()->text(), QStringLiteral("0000321"));
    EXPECT_EQ(form->amountEdit()->value(), 45.10);
    EXPECT_EQ(form->payeeCombo()->currentText(), QStringLiteral("Mercado"));
    EXPECT_EQ(form->markCombo()->currentText(), QStringLiteral("Punteado [P] "));
    EXPECT_EQ(form->subcategoryCombo()->currentText(), QStringLiteral("Cine"));
    // The transfer account cannot be chosen for an existing entry, and with no link there is
    // nothing to unlink either.
    EXPECT_FALSE(form->transferCombo()->isEnabled());
    EXPECT_FALSE(form->unlinkButton()->isEnabled());

    form->chequeEdit()->setText(QStringLiteral("12"));
    form->accept();
    // The number is padded on saving too: "12" set by code, with the field never left, still
    // becomes 0000012.
    EXPECT_EQ(entry.TYPE, "Cheque 0000012");
    EXPECT_EQ(entry.DEBIT, "45,10");
    EXPECT_EQ(stored.size(), 1u);
}

TEST_F(EntryFormTest, ModifyAddsAnUnknownTypeWithoutItsDigits)
{
    // With a credit and no debit the form must start on income. The trailing digits are cut from
    // the type, as for a cheque, so "Recibo 2026" shows as "Recibo".
    TApunte &entry = addEntry("Recibo 2026", "", "5,00");
    auto form = makeForm(TFormEdit::Mode::Modify, &entry);
    EXPECT_TRUE(form->incomeButton()->isChecked());
    EXPECT_EQ(form->typeCombo()->currentText(), QStringLiteral("Recibo"));
}

TEST_F(EntryFormTest, CreationEntryKeepsItsPayeeAndAsksBeforeChangingTheBalance)
{
    document.Cuenta.SOLDEINITIAL = "100,00";
    document.Cuenta.DATECREATION = encodeDate(2026, 1, 1);
    TApunte &entry = addEntry("", "", "100,00");
    // This payee marks the entry that opens the account. Its amount is the initial balance as
    // well, hence the same 100,00 in both places.
    entry.TIERS = kCreationPayee;
    entry.DATE = encodeDate(2026, 1, 1);
    auto form = makeForm(TFormEdit::Mode::Modify, &entry);
    EXPECT_FALSE(form->payeeCombo()->isEnabled());
    form->amountEdit()->setValue(150);
    messages.answers = {false};
    form->accept();
    EXPECT_EQ(document.Cuenta.SOLDEINITIAL, "100,00");
    EXPECT_EQ(entry.CREDIT, "100,00");
    // Answering No abandons the whole save: neither the balance nor the entry changes, and no
    // entryStored is emitted.
    EXPECT_TRUE(stored.empty());
}

TEST_F(EntryFormTest, UnlinkingALinkedEntryFreesTheFieldsAndUnlinksOnSave)
{
    const QString other = writeOtherAccount();
    TApunte &entry = addEntry(kTransferType, "250,00");
    entry.TIERS = "Ahorro";
    entry.LIAISON = "Ahorro";
    entry.ID_LIEN = "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}";
    auto form = makeForm(TFormEdit::Mode::Modify, &entry);
    EXPECT_EQ(form->transferCombo()->currentText(), QStringLiteral("Ahorro"));
    EXPECT_FALSE(form->typeCombo()->isEnabled());
    EXPECT_FALSE(form->payeeCombo()->isEnabled());
    EXPECT_TRUE(form->unlinkButton()->isEnabled());

    messages.answers = {false};
    // A refusal leaves the link in place; the next attempt starts from the same state and is
    // confirmed.
    form->unlinkAccount();
    EXPECT_EQ(messages.shown.back().text, q("¿Eliminar la relación con la cuenta Ahorro?"));
    EXPECT_EQ(form->transferCombo()->currentText(), QStringLiteral("Ahorro"));

    messages.answers = {true};
    form->unlinkAccount();
    EXPECT_EQ(form->transferCombo()->currentIndex(), 0);
    EXPECT_TRUE(form->typeCombo()->isEnabled());
    EXPECT_FALSE(form->unlinkButton()->isEnabled());

    // Up to here the checks cover the form's fields. The entry and the other account's file are
    // looked at after this save.
    form->accept();
    EXPECT_TRUE(entry.LIAISON.empty());
    EXPECT_TRUE(entry.ID_LIEN.empty());
    const auto account = ReadClosedAccountFile(other);
    for (const TApunte &counterpart : account->document.Apuntes)
        EXPECT_NE(counterpart.ID_LIEN, "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}");
}

TEST_F(EntryFormTest, AttachedDocumentIsCopiedWhenTheEntryIsSaved)
{
    const QString source = QDir(work.path()).filePath(QStringLiteral("ticket.pdf"));
    {
        // The inner block closes the file, so its contents are on disk before the form copies it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pdf");
    }
    auto form = makeForm(TFormEdit::Mode::Add);
    // The attachment buttons are checked with isVisible, which is false for any widget whose
    // window has not been shown.
    form->show();
    EXPECT_TRUE(form->attachButton()->isVisible());
    form->attachDocument(source);
    EXPECT_FALSE(form->attachButton()->isVisible());
    EXPECT_TRUE(form->documentButton()->isVisible());
    EXPECT_EQ(form->documentButton()->text(), QStringLiteral("ticket"));
    EXPECT_EQ(form->documentButton()->toolTip(), QStringLiteral("Documento adjunto: ticket.pdf"));
    form->amountEdit()->setValue(3);

    form->accept();

    // A copy, needed because the entry's own field is emptied further down while the file name is
    // still looked up. It hides the fixture's vector of the same name inside this test.
    const AnsiString stored = document.Apuntes[0].ATTACHMENT;
    // "ticket.pdf" accounts for 10 characters; the other 18 are added to the name on saving.
    ASSERT_EQ(stored.size(), 18u + 10u);
    EXPECT_TRUE(QFile::exists(QDir(window.folders().attachments).filePath(ansiToQString(stored))));
    EXPECT_TRUE(form->attachButton()->isVisible()); // the next entry starts without one

    // Removing it in modify mode deletes the stored file on save.
    TApunte &entry = document.Apuntes[0];
    auto modify = makeForm(TFormEdit::Mode::Modify, &entry);
    modify->removeDocument();
    modify->accept();
    EXPECT_TRUE(entry.ATTACHMENT.empty());
    EXPECT_FALSE(QFile::exists(QDir(window.folders().attachments).filePath(ansiToQString(stored))));
}

TEST_F(EntryFormTest, CancellingLeavesTheDocumentAlone)
{
    TApunte &entry = addEntry("Tarjeta", "20,00");
    // Copied by value, since a reference would follow whatever the form did to the entry and the
    // comparison would prove nothing.
    const TApunte before = entry;
    auto form = makeForm(TFormEdit::Mode::Modify, &entry);
    form->amountEdit()->setValue(99);
    form->payeeCombo()->setEditText(QStringLiteral("Otro"));
    form->reject();
    EXPECT_EQ(entry.DEBIT, before.DEBIT);
    EXPECT_EQ(entry.TIERS, before.TIERS);
    EXPECT_FALSE(document.AccountModified);
}

} // namespace

TEST_F(EntryFormTest, HelpShowsTheTopicOfTheMode)
{
    QTemporaryDir pages;
    for (const char *page : {"501.html", "502.html", "1801.html"}) {
        QFile file(QDir(pages.path()).filePath(QString::fromLatin1(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page);
    }
    TLXHelp &help = window.setHelpFolder(pages.path());
    // The fixture's context was built before the help folder was set, so a new one is taken from
    // the window for these forms.
    const EntryFormContext withHelp{window.context(), commands, context.accounts, {}};
    TApunte &entry = addEntry("Tarjeta", "20,00");
    QStringList topics;
    for (const auto mode : {TFormEdit::Mode::Add, TFormEdit::Mode::Modify}) {
        // Built inside the loop so that one form is gone before the next mode opens its own.
        TFormEdit form(mode, withHelp, mode == TFormEdit::Mode::Modify ? &entry : nullptr);
        form.show();
        QPushButton *button = nullptr;
        // The button is found by its caption; if that text changes, the assertion below stops the
        // test before a null pointer is clicked.
        for (QPushButton *candidate : form.findChildren<QPushButton *>()) {
            if (candidate->text() == QStringLiteral("&Ayuda"))
                button = candidate;
        }
        ASSERT_NE(button, nullptr);
        button->click();
        ASSERT_NE(help.window(), nullptr);
        topics << help.window()->source().fileName();
    }
    EXPECT_EQ(topics, QStringList({QStringLiteral("501.html"), QStringLiteral("502.html")}));
}
