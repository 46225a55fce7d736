// The new-account wizard driven as a user would: pages, key rules, the bank
// code warning, the group list and its file, finishing, and the account file
// it leaves in the work folder.
#include "app/ui/ports/QtUserMessages.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/wizard/NewAccountForm.h"
#include "model/FixedTexts.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileReader.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// QTest::keyClicks knows only ASCII keys; the others come as key events
// that carry their text, as a keyboard's dead keys do.
void typeKeys(QWidget *field, const QString &keys)
{
    // Sends one event per character, so the field's key rules judge each separately. From 0x80 up
    // the character travels as the event's text with an unknown key code, since a cast to char
    // would not keep it.
    for (const QChar c : keys) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Today's date for the wizard tests, so that expected texts such as "05/03/2026", day first, hold
// on whatever day they run.
const TDateTime kToday = encodeDate(2026, 3, 5);

const QString kHeading1
    = QString::fromUtf8("Bienvenido al asistente para la creación de una cuenta nueva");
const QString kHeading2
    = QStringLiteral("Si lo desea puede indicar los datos personales del titular de la cuenta");
const QString kHeading3 = QStringLiteral(
    "Si se trata de una cuenta bancaria indique el nombre del banco y los datos de la cuenta");
const QString kHeading4
    = QStringLiteral("Para terminar puede elegir o crear el grupo al que pertenece la cuenta");

// Each test builds a wizard over a fresh temporary work folder and a recorder that stands in for
// message boxes: what would be shown is collected in messages.shown, and questions take their
// reply from messages.answers. The tests then compare field texts, recorded messages and the files
// left in the folder.
class NewAccountWizardTest : public ::testing::Test
{
protected:
    QTemporaryDir work;
    // Shared by all the wizards of a test, so entries pile up; a test that counts messages several
    // times clears it in between.
    ScriptedMessages messages;

    void SetUp() override { setFixedToday(kToday); }
    // The fixed date is kept outside the fixture, so it has to be taken back or it would carry
    // over into later tests.
    void TearDown() override { setFixedToday(NoDate); }

    QString groupsFile() const { return work.filePath(QStringLiteral("Grupos.txt")); }

    // Replaces the field's text by what the keys type.
    static void retype(QLineEdit *field, const QString &keys)
    {
        // Selects and deletes by key instead of calling clear(), so the whole change goes through
        // the same key handling as a user's typing.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        typeKeys(field, keys);
    }
    // An editable combo box gets the keys itself, as on a desktop.
    static void retype(QComboBox *field, const QString &keys)
    {
        field->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        typeKeys(field, keys);
    }

    // Shown and active, so that fields take the focus as on a desktop.
    static void showWizard(TCuentaNewFrm &wizard)
    {
        wizard.show();
        wizard.activateWindow();
        // A fatal failure here leaves only this helper, and the calling test runs on. Waiting
        // matters because hasFocus() is true only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    }

    static void goToPage(TCuentaNewFrm &wizard, int page)
    {
        // Pages count from 0, so 3 is the last. It only goes forward, and each step runs the
        // checks made on leaving a page; a wizard already at or past the page is left alone.
        while (wizard.currentPage() < page)
            wizard.nextButton()->click();
    }

    std::vector<RecordedMessage> shownOfKind(const QString &kind) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage &m : messages.shown) {
            if (m.kind == kind)
                found.push_back(m);
        }
        return found;
    }

    // Lists every plain file in the folder, "Grupos.txt" included, sorted by name, so the result
    // can be compared with a fixed list.
    QStringList workFiles() const { return QDir(work.path()).entryList(QDir::Files); }
};

TEST_F(NewAccountWizardTest, WalkThroughCreatesTheAccountWithItsOpeningEntry)
{
    TCuentaNewFrm wizard(work.path(), messages);
    showWizard(wizard);

    // Page 1 and its defaults.
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Crear nueva cuenta"));
    EXPECT_EQ(wizard.titleLabel()->text(), QStringLiteral("Crear nueva cuenta"));
    EXPECT_EQ(wizard.currentPage(), 0);
    EXPECT_EQ(wizard.headingLabel()->text(), kHeading1);
    EXPECT_EQ(wizard.nameEdit()->text(), QStringLiteral("Nueva cuenta"));
    EXPECT_EQ(wizard.creationDateEdit()->date(), kToday);
    EXPECT_EQ(wizard.creationDateEdit()->lineEdit()->text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(wizard.openingBalanceEdit()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(wizard.currencyCombo()->currentText(), QString::fromUtf8("€"));
    EXPECT_EQ(wizard.overdraftEdit()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(wizard.maximumEdit()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Siguiente"));
    EXPECT_FALSE(wizard.backArrow()->isEnabled());
    EXPECT_TRUE(wizard.backButton()->isHidden()) << "the arrow goes back in this look";

    // Full stops and slashes do not go in; the first letter is raised.
    retype(wizard.nameEdit(), QString::fromUtf8("casa. de /campo\u4E2D"));
    EXPECT_EQ(wizard.nameEdit()->text(), QStringLiteral("Casa de campo"));
    // The currency takes neither the space, the digit nor the hyphen: of "US 1-$" only "US$" is
    // left.
    retype(wizard.currencyCombo(), QStringLiteral("US 1-$"));
    EXPECT_EQ(wizard.currencyCombo()->currentText(), QStringLiteral("US$"));
    retype(wizard.openingBalanceEdit(), QStringLiteral("-50"));
    retype(wizard.overdraftEdit(), QStringLiteral("1500"));
    retype(wizard.maximumEdit(), QStringLiteral("25.000,5"));
    // Amounts are rewritten in full form when their field loses the focus. The maximum was typed
    // last, so without this step it would still read "25.000,5".
    wizard.nameEdit()->setFocus();
    EXPECT_EQ(wizard.overdraftEdit()->text(), QStringLiteral("1.500,00")) << "shown on leaving";
    EXPECT_EQ(wizard.maximumEdit()->text(), QStringLiteral("25.000,50"));

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.currentPage(), 1);
    EXPECT_EQ(wizard.headingLabel()->text(), kHeading2);
    EXPECT_TRUE(wizard.backArrow()->isEnabled());
    EXPECT_TRUE(wizard.givenNameEdit()->hasFocus()) << "the page's first field";
    // The leading space is dropped and the first letter raised, so " ana" reads "Ana".
    QTest::keyClicks(wizard.givenNameEdit(), QStringLiteral(" ana"));
    EXPECT_EQ(wizard.givenNameEdit()->text(), QStringLiteral("Ana"));
    typeKeys(wizard.familyNameEdit(), QString::fromUtf8("garcía & lópez"));
    QTest::keyClicks(wizard.address1Edit(), QStringLiteral("calle Mayor 1"));
    QTest::keyClicks(wizard.cityEdit(), QStringLiteral("Madrid"));

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.headingLabel()->text(), kHeading3);
    QTest::keyClicks(wizard.bankNameEdit(), QStringLiteral("banco de Ejemplo"));
    QTest::keyClicks(wizard.bankCodeEdit(), QStringLiteral("210099"));
    QTest::keyClicks(wizard.branchCodeEdit(), QStringLiteral("0418"));
    // The digits that fit this account are 45. For 2100 0418 the weighted sum is 95, 95 mod 11 is
    // 7, and 11 - 7 gives 4; for 0200051332 the sum is 105, 105 mod 11 is 6, and 11 - 6 gives 5.
    // So 44 has a wrong second digit, and the warning below is due.
    QTest::keyClicks(wizard.checkDigitsEdit(), QStringLiteral("44"));
    QTest::keyClicks(wizard.accountNumberEdit(), QStringLiteral("0200051332"));
    EXPECT_EQ(wizard.bankCodeEdit()->text(), QStringLiteral("2100")) << "four at most";
    // The code is not checked while it is typed, only when the page is left.
    EXPECT_TRUE(messages.shown.empty());

    // A wrong bank code warns and lets the user on.
    wizard.nextButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("El número de cuenta bancaria (CCC) no es válido"));
    EXPECT_EQ(messages.shown[0].detail,
              QString::fromUtf8(
                  "Los dígitos introducidos no pueden validarse con el dígito de control."));
    EXPECT_EQ(wizard.currentPage(), 3);
    EXPECT_EQ(wizard.headingLabel()->text(), kHeading4);
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Finalizar"));
    // This name is offered although the work folder has no group file yet.
    EXPECT_EQ(wizard.groupCombo()->currentText(), QStringLiteral("Cuentas corrientes"));

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(messages.shown.size(), 1u) << "nothing more to say";
    const QString path = work.filePath(QStringLiteral("Casa de campo.lgr"));
    EXPECT_EQ(wizard.createdPath(), path);

    // The file as the program reads it.
    AccountFileReader reader(path);
    TDataObject document;
    // A recorder of its own, so that anything the reader says does not mix with the wizard's
    // messages.
    ScriptedMessages readerMessages;
    NoRates rates;
    NoProgress progress;
    // One reader fills one document in three steps: the infos, the private data, then the entries.
    const AccountInfos infos = reader.ReadInfos(document, readerMessages, false);
    EXPECT_TRUE(infos.versionAccepted);
    EXPECT_EQ(infos.group, "Cuentas corrientes");
    ASSERT_TRUE(reader.ReadPrivate(document, rates));
    ASSERT_TRUE(reader.ReadEntries(document, progress));
    const TCuenta &c = document.Cuenta;
    // SURNAME holds the given name and NAME the family name.
    EXPECT_EQ(c.SURNAME.str(), "Ana");
    // The literal is split because the "a" after \xED is a hexadecimal digit and would be read as
    // part of the escape. The text is kept in single bytes, \xED for í and \xF3 for ó. Three
    // spaces stand between the names: the two typed, and one where the ampersand was.
    EXPECT_EQ(c.NAME.str(),
              "Garc\xED"
              "a   l\xF3pez");
    EXPECT_EQ(c.ADRESS1.str(), "calle Mayor 1") << "addresses keep what is typed";
    EXPECT_EQ(c.CITY.str(), "Madrid");
    EXPECT_EQ(c.BANK.str(), "Banco de Ejemplo");
    EXPECT_EQ(c.IDRIB.str(), "2100");
    EXPECT_EQ(c.IDCLERIB.str(), "44");
    EXPECT_EQ(c.CURRENCYSTRING.str(), "US$");
    // Amounts are stored as text with a decimal comma and two decimals but without the full stops
    // of the display: "1.500,00" on screen is "1500,00" here.
    EXPECT_EQ(c.SOLDEINITIAL, "-50,00");
    EXPECT_EQ(c.DECOUVERTAUTORISE, "1500,00");
    EXPECT_EQ(c.MONTANTMAX, "25000,50");
    EXPECT_EQ(c.DATECREATION, kToday);
    ASSERT_EQ(document.Apuntes.count(), 1);
    const TApunte &e = document.Apuntes.at(0);
    EXPECT_EQ(e.TIERS, kCreationPayee);
    EXPECT_EQ(e.TYPE, "Ingreso");
    // A negative opening balance keeps its sign on the credit side. It is not turned into a debit,
    // and the type stays "Ingreso".
    EXPECT_EQ(e.CREDIT, "-50,00");
    EXPECT_EQ(e.DEBIT, "");
    EXPECT_EQ(e.NOTES, "Creaci\xF3n de la cuenta el 05/03/2026");
    EXPECT_EQ(e.DATE, kToday);
    EXPECT_EQ(e.DATEVALUE, kToday);

    // "Grupos.txt" was missing: it now holds the group of the field.
    EXPECT_EQ(fileBytes(groupsFile()), QByteArray("Cuentas corrientes\r\n"));
}

TEST_F(NewAccountWizardTest, BackGoesToThePreviousPageAndRestoresTheNextButton)
{
    TCuentaNewFrm wizard(work.path(), messages);
    showWizard(wizard);
    goToPage(wizard, 3);
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Finalizar"));
    wizard.backArrow()->click();
    EXPECT_EQ(wizard.currentPage(), 2);
    EXPECT_EQ(wizard.headingLabel()->text(), kHeading3);
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Siguiente"));
    // Going back also puts the focus on the first field of the page, as going forward does.
    EXPECT_TRUE(wizard.bankNameEdit()->hasFocus());
    // Leaving the bank page back also checks the code; an empty one is fine.
    wizard.backArrow()->click();
    wizard.backArrow()->click();
    EXPECT_EQ(wizard.currentPage(), 0);
    EXPECT_FALSE(wizard.backArrow()->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(workFiles().isEmpty()) << "nothing is written before finishing";

    // Cancelling creates nothing either.
    wizard.cancelButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_TRUE(wizard.createdPath().isEmpty());
    EXPECT_TRUE(workFiles().isEmpty());
}

TEST_F(NewAccountWizardTest, ClassicLookHasTheBackButtonAndTheTitleInTheCaption)
{
    // In this look the back arrow and the title label are hidden, the back button takes the
    // arrow's place, and the next button's caption ends in " >".
    TCuentaNewFrm wizard(work.path(), messages, nullptr, TfrmAeroWizard::Look::Classic);
    showWizard(wizard);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Crear nueva cuenta"));
    EXPECT_TRUE(wizard.titleLabel()->isHidden());
    EXPECT_TRUE(wizard.backArrow()->isHidden());
    EXPECT_FALSE(wizard.backButton()->isHidden());
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Siguiente >"));
    goToPage(wizard, 3);
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Finalizar"));
    wizard.backButton()->click();
    EXPECT_EQ(wizard.currentPage(), 2);
    // Going back from the last page has to restore this look's own caption, with the " >", not the
    // one of the default look.
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Siguiente >"));
    EXPECT_TRUE(wizard.backButton()->isEnabled());
}

TEST_F(NewAccountWizardTest, BackArrowLooks)
{
    TCuentaNewFrm wizard(work.path(), messages);
    showWizard(wizard);
    WizardBackArrow *arrow = wizard.backArrow();
    EXPECT_EQ(arrow->state(), WizardBackArrow::Disabled);
    EXPECT_EQ(arrow->toolTip(), QString::fromUtf8("Vuelve a la página anterior"));
    wizard.nextButton()->click();
    EXPECT_EQ(arrow->state(), WizardBackArrow::Normal);
    // The events are sent straight to the arrow, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), arrow->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(arrow, &enter);
    EXPECT_EQ(arrow->state(), WizardBackArrow::Hot);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(arrow, &leave);
    EXPECT_EQ(arrow->state(), WizardBackArrow::Normal);

    // The heading stands out as the heading colour asks.
    const QFont font = wizard.headingLabel()->font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(wizard.headingLabel()->palette().color(QPalette::WindowText), QColor(0, 51, 153));
}

TEST_F(NewAccountWizardTest, ErrorsKeepTheWizardOpenAndCreateNothing)
{
    // Deliberately not an account: if the wizard wrote over the file, the comparison of its bytes
    // after the loop would show it.
    writeBytes(work.filePath(QStringLiteral("Casa.lgr")), "mi cuenta");
    const QString existing
        = QStringLiteral("- El archivo ") + work.filePath(QStringLiteral("Casa.lgr"))
          + QStringLiteral(" ya  existe\r\nElija otro nombre u otra carpeta para "
                           "esta cuenta.");
    // What goes into the name field, whether the date is emptied, and the exact detail expected. A
    // name of blanks counts as missing, and two errors come in one message, a line each, name
    // before date.
    struct Case
    {
        QString name;
        bool clearDate;
        QString detail;
    };
    const Case cases[] = {
        {QString(), false, QStringLiteral("- Debe introducir el nombre de la cuenta")},
        {QStringLiteral("   "), false, QStringLiteral("- Debe introducir el nombre de la cuenta")},
        {QStringLiteral("Casa"), false, existing},
        {QStringLiteral("Otra"), true, QString::fromUtf8("- La fecha de creación está vacía")},
        {QString(),
         true,
         QString::fromUtf8("- Debe introducir el nombre de la cuenta\r\n"
                           "- La fecha de creación está vacía")},
        // Pasted past the key rules.
        {QStringLiteral("../Fuera"),
         false,
         QStringLiteral(
             "- El nombre de la cuenta no puede contener los caracteres \" * . / : < > ? \\ |")},
    };
    for (const Case &c : cases) {
        // The recorder outlives each wizard, so without this the count of one message would fail
        // from the second case on.
        messages.shown.clear();
        TCuentaNewFrm wizard(work.path(), messages);
        showWizard(wizard);
        // setText() goes round the key rules, which is how "../Fuera" gets into a field that takes
        // neither full stops nor slashes. The check on finishing has to catch it by itself.
        wizard.nameEdit()->setText(c.name);
        if (c.clearDate)
            wizard.creationDateEdit()->lineEdit()->clear();
        goToPage(wizard, 3);
        wizard.nextButton()->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowErrors"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La cuenta no puede crearse"));
        EXPECT_EQ(messages.shown[0].detail, c.detail) << c.name.toStdString();
        EXPECT_TRUE(wizard.isVisible()) << "stays open";
        EXPECT_NE(wizard.result(), QDialog::Accepted);
        EXPECT_TRUE(wizard.createdPath().isEmpty());
    }
    // "Grupos.txt" is there because finishing writes the group list even when the account is
    // refused. No account file has joined "Casa.lgr".
    EXPECT_EQ(workFiles(), (QStringList{QStringLiteral("Casa.lgr"), QStringLiteral("Grupos.txt")}));
    EXPECT_EQ(fileBytes(work.filePath(QStringLiteral("Casa.lgr"))), "mi cuenta");
    // "../Fuera" put together with the work folder would land one level up, so that folder is
    // looked at as well.
    QDir parent(work.path());
    parent.cdUp();
    EXPECT_FALSE(QFileInfo::exists(parent.filePath(QStringLiteral("Fuera.lgr"))));

    // The "today" button mends an emptied date.
    messages.shown.clear();
    TCuentaNewFrm wizard(work.path(), messages);
    showWizard(wizard);
    wizard.creationDateEdit()->lineEdit()->clear();
    // The button fills in the fixed date, which clears the only error. The name was left at its
    // default, hence "Nueva cuenta.lgr" below.
    wizard.creationDateEdit()->todayButton()->click();
    EXPECT_EQ(wizard.creationDateEdit()->lineEdit()->text(), QStringLiteral("05/03/2026"));
    goToPage(wizard, 3);
    wizard.nextButton()->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("Nueva cuenta.lgr"))));
}

TEST_F(NewAccountWizardTest, AWorkFolderThatCannotBeWrittenIsReported)
{
    // A plain file in the place of the folder: nothing can be created inside it, whatever rights
    // the user running the test has.
    const QString notAFolder = work.filePath(QStringLiteral("archivo"));
    writeBytes(notAFolder, "x");
    TCuentaNewFrm wizard(notAFolder, messages);
    showWizard(wizard);
    goToPage(wizard, 3);
    wizard.nextButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].detail,
              QStringLiteral("- No se puede escribir en la carpeta de trabajo ")
                  + QDir::toNativeSeparators(notAFolder));
    EXPECT_TRUE(wizard.isVisible());
    // The group list could not be written either, yet the count above shows that only one message
    // came of it.
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("archivo")});
}

TEST_F(NewAccountWizardTest, ErrorOnAnEarlierPageBringsItForwardWithItsHeading)
{
    TCuentaNewFrm wizard(work.path(), messages);
    showWizard(wizard);
    goToPage(wizard, 3);
    // What the program's message port does with the first wrong field.
    ASSERT_TRUE(focusControl(wizard.nameEdit()));
    EXPECT_EQ(wizard.currentPage(), 0);
    EXPECT_EQ(wizard.headingLabel()->text(), kHeading1);
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("&Siguiente"));
    EXPECT_FALSE(wizard.backArrow()->isEnabled());
    ASSERT_TRUE(focusControl(wizard.creationDateEdit()));
    // The date field is made of several widgets; the focus has to end in its inner line edit,
    // where the text is typed.
    EXPECT_TRUE(wizard.creationDateEdit()->lineEdit()->hasFocus());
}

TEST_F(NewAccountWizardTest, GroupList)
{
    writeBytes(groupsFile(), "Ahorro\r\nTarjetas\r\n");
    TCuentaNewFrm wizard(work.path(), messages);
    showWizard(wizard);
    QComboBox *group = wizard.groupCombo();
    // The list keeps the order of the file. The default name in the field is not added to it by
    // being there, so there is nothing to delete yet.
    EXPECT_EQ(wizard.groups(), (GroupList{"Ahorro", "Tarjetas"}));
    EXPECT_EQ(group->currentText(), QStringLiteral("Cuentas corrientes"));
    EXPECT_FALSE(wizard.deleteGroupAction()->isEnabled()) << "not a listed group";

    group->setCurrentIndex(0);
    EXPECT_TRUE(wizard.deleteGroupAction()->isEnabled());
    // The reply has to be in place before the action is triggered, because the question is asked
    // and answered within trigger().
    messages.answers = {false};
    wizard.deleteGroupAction()->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Ask"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Eliminar el grupo de la lista?"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("Ahorro"));
    EXPECT_EQ(wizard.groups(), (GroupList{"Ahorro", "Tarjetas"})) << "No keeps it";
    messages.answers = {true};
    wizard.deleteGroupAction()->trigger();
    EXPECT_EQ(wizard.groups(), GroupList{"Tarjetas"});
    // Deleting the group also empties the field, so no listed group is chosen and the action goes
    // off again.
    EXPECT_TRUE(group->currentText().isEmpty());
    EXPECT_FALSE(wizard.deleteGroupAction()->isEnabled());

    // A new name joins the list when the field is left, once.
    goToPage(wizard, 3);
    ASSERT_TRUE(group->hasFocus());
    // The field is empty here, so the keys make up the whole name. The leading space, "&" and ";"
    // do not go in, and the first letter is raised: "Viajes".
    QTest::keyClicks(group, QStringLiteral(" viajes&;"));
    EXPECT_EQ(group->currentText(), QStringLiteral("Viajes"));
    wizard.backArrow()->click();
    EXPECT_EQ(wizard.groups(), (GroupList{"Tarjetas", "Viajes"}));
    // Passes through the group page a second time with "Viajes" still in the field; leaving it
    // again must not add a second copy.
    wizard.nextButton()->click();
    wizard.backArrow()->click();
    EXPECT_EQ(wizard.groups(), (GroupList{"Tarjetas", "Viajes"}));

    // Finishing writes the list even when the account is not created.
    wizard.nameEdit()->clear();
    goToPage(wizard, 3);
    wizard.nextButton()->click();
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("ShowErrors"));
    EXPECT_EQ(fileBytes(groupsFile()), QByteArray("Tarjetas\r\nViajes\r\n"));
}

TEST(AmountEditTest, ShowsWhatItReads)
{
    // The keys typed, the text after commit(), and the number read. Values are rounded to two
    // decimals, so "0,125" gives 0.13 and shows "0,13".
    struct Case
    {
        QString typed;
        QString shown;
        double value;
    };
    const Case cases[] = {
        {QStringLiteral("1234,5"), QStringLiteral("1.234,50"), 1234.5},
        {QStringLiteral("1.234,5"), QStringLiteral("1.234,50"), 1234.5},
        {QStringLiteral("-50"), QStringLiteral("-50,00"), -50},
        {QStringLiteral("0,125"), QStringLiteral("0,13"), 0.13},
        {QStringLiteral("1000000"), QStringLiteral("1.000.000,00"), 1000000},
        // Not a number: the last value stays.
        {QStringLiteral("--5"), QStringLiteral("7,00"), 7},
        {QStringLiteral(",,"), QStringLiteral("7,00"), 7},
    };
    for (const Case &c : cases) {
        AmountEdit edit;
        // Starts from 7 so that a fallback to the last value can be told from a 0. With everything
        // selected, the first key replaces the old text.
        edit.setValue(7);
        edit.selectAll();
        QTest::keyClicks(&edit, c.typed);
        // Read before commit(): the value follows the typing, and commit() only rewrites the text
        // in its full form.
        EXPECT_EQ(edit.value(), c.value) << c.typed.toStdString();
        edit.commit();
        EXPECT_EQ(edit.text(), c.shown) << c.typed.toStdString();
    }
    AmountEdit edit;
    edit.clear();
    typeKeys(&edit, QString::fromUtf8("12a€b"));
    EXPECT_EQ(edit.text(), QStringLiteral("12")) << "letters do not go in";
    // A full stop from the main keys parts thousands, as in "1.234,5" above, while the keypad's
    // gives the comma: "12", then ",", then "5" reads 12.5.
    QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.value(), 12.5) << "the keypad's decimal key types the decimal comma";
}

TEST(DateEditTest, EmptyTodayAndTextThatIsNotADate)
{
    // This test has no fixture to fix the date, so it sets it here and takes it back on its last
    // line.
    setFixedToday(encodeDate(2026, 3, 5));
    DateEdit edit;
    EXPECT_EQ(edit.date(), NoDate);
    edit.todayButton()->click();
    EXPECT_EQ(edit.date(), encodeDate(2026, 3, 5));
    edit.lineEdit()->setText(QStringLiteral("31/12/2025"));
    EXPECT_EQ(edit.date(), encodeDate(2025, 12, 31));
    // setText() does not send editingFinished, so the test sends it by hand, as leaving the field
    // would.
    emit edit.lineEdit()->editingFinished();
    // Well formed, but February has no day 31. The date falls back to the last good one at once,
    // while the text is put right only by the next editingFinished.
    edit.lineEdit()->setText(QStringLiteral("31/02/2025"));
    EXPECT_EQ(edit.date(), encodeDate(2025, 12, 31)) << "not a date: the last one";
    emit edit.lineEdit()->editingFinished();
    EXPECT_EQ(edit.lineEdit()->text(), QStringLiteral("31/12/2025"));
    edit.lineEdit()->clear();
    // Empty is not the same as wrong: an emptied field means no date, and the last good one is not
    // brought back.
    EXPECT_EQ(edit.date(), NoDate);
    setFixedToday(NoDate);
}

} // namespace
