// The options window driven as a user would: the password check of
// "&Aceptar" and what it stores, the 10-character boxes, the defaults of
// each page, the folder warnings, the concepts' grid, the start-up sound's
// test button, the colour panels, and the look and ribbon colour that apply
// at once and stay when the window is cancelled.
#include "app/ui/options/ProgramOptionsForm.h"
#include "app/ui/common/ControlLook.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/options/ColourPanel.h"
#include "app/ui/ports/PasswordDialog.h"
#include "app/ui/ports/QtUserMessages.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonApplicationMenu.h"
#include "app/ui/shell/MainWindow.h"
#include "config/Folders.h"
#include "session/ProgramPassword.h"
#include "storage/PasswordHash.h"
#include "support/ModalDialogs.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Tab indexes in the order that the first test checks by caption, from General = 0 to Concepts =
// 5. The enum is unscoped so that its values go straight into setCurrentIndex() and comparisons
// with int. Moving a tab means moving its name here.
enum Page { General, Folders, Misc, Appearance, Password, Concepts };

// Finds a child by object name and type together, so a renamed control or one of another class is
// reported by its name. EXPECT is used because the fatal ASSERT macros cannot be used in a
// function that returns a value.
template<class Widget>
Widget *control(QWidget &form, const char *name)
{
    auto *widget = form.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Goes through key events, as a user's typing does, so the length limit and the signals for edited
// text come into play. An empty text sends no keys and just leaves the box empty.
void retype(QLineEdit *field, const QString &text)
{
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// What is kept on disk, which is a hash and not the password itself. A missing value and an empty
// one both read as empty, and the tests take either as "no password".
QString storedPassword(const TConfig &config)
{
    return config.readString(ConfigScope::Machine, QStringLiteral("Password"), QString());
}

// Stands in for the program around the window: it owns the options, the settings and the session's
// password that the window reads and changes. GoogleTest builds a new fixture for each test, so
// nothing carries over from one to the next.
class ProgramOptionsFormTest : public ::testing::Test
{
protected:
    // Must stay the first member: members are built in the order declared, and the initialisers of
    // the sounds and the work folder call home.filePath(). It is also destroyed last.
    ScopedHome home;
    TConfig config;
    ProgramOptions options;
    AnsiString programPassword;
    ScriptedMessages messages;
    QStringList played;
    // Records the path it is asked to play instead of making a sound. The callback writes to the
    // list declared just above, which must therefore exist before it.
    EventSounds sounds{home.filePath(QStringLiteral("sonidos")), true, [this](const QString &path) {
                           played << path;
                       }};
    int lookChanges = 0;
    QString work = home.filePath(QStringLiteral("Cuentas"));
    // What the answers to modal windows go with.
    QObject answers;

    void SetUp() override { QDir().mkpath(work); }

    // The caller chooses who shows the messages: most tests pass the recorder, one passes real
    // message boxes. The last entry counts each time the window asks for the look to be applied.
    ProgramOptionsContext context(UserMessages &shown)
    {
        return {options, config, programPassword, work, shown, sounds, nullptr, [this] {
                    ++lookChanges;
                }};
    }
};

} // namespace

TEST_F(ProgramOptionsFormTest, OpensWithTheOptionsAndThePasswordTypedAtStart)
{
    // 12 and 9 are not the 31 and 7 that the defaults button gives, so a box that ignored the
    // options would be noticed.
    options.noteReminderDays = 12;
    options.chequeDigits = 9;
    options.groupChartPercent = 40;
    options.welcomeScreen = false;
    options.startSound = home.filePath(QStringLiteral("inicio.wav"));
    options.chartGradientStart = StoredColour::fromRgb(10, 20, 30);
    options.lookType = 0;
    options.colourScheme = QStringLiteral("Silver");
    options.n43Concepts = {QStringLiteral("01=Talones"), QStringLiteral("02=Abonos")};
    programPassword = "Entrar";
    // The boxes are filled by the constructor, not on show, so the options and the password have
    // to be set before this point. The window is never shown in this test.
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);

    // Captions are compared exactly: the two spaces before "programa" and the one that leads "
    // Carpetas" are part of them.
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Opciones generales del  programa"));
    const QStringList tabs{QStringLiteral("General"),
                           QStringLiteral(" Carpetas"),
                           QStringLiteral("Varios"),
                           QStringLiteral("Apariencia"),
                           QString::fromUtf8("Contraseña"),
                           QStringLiteral("Norma 43")};
    // Fatal, so that the loop does not ask for tabs that are not there.
    ASSERT_EQ(form.pages()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(form.pages()->tabText(i), tabs[i]);

    EXPECT_EQ(control<QSpinBox>(form, "SpinNote")->value(), 12);
    EXPECT_EQ(control<QSpinBox>(form, "SpinNote")->maximum(), 90);
    EXPECT_EQ(control<QSpinBox>(form, "SpinPrecChq")->value(), 9);
    EXPECT_EQ(control<QSpinBox>(form, "SpinPrecChq")->maximum(), 16);
    EXPECT_EQ(control<QSpinBox>(form, "ChartGroupPer")->value(), 40);
    EXPECT_EQ(control<QSpinBox>(form, "ChartGroupPer")->maximum(), 100);
    EXPECT_FALSE(control<QCheckBox>(form, "chkWelcome")->isChecked());
    EXPECT_EQ(control<QLineEdit>(form, "edtStartWav")->text(), options.startSound);
    EXPECT_EQ(control<ColourPanel>(form, "PanelIconDeb")->colour(), QColor(10, 20, 30));
    // Look type 0 is the flat one; a later test finds 2 behind "UltraflatRadio".
    EXPECT_TRUE(control<QRadioButton>(form, "FlatRadio")->isChecked());
    // The option keeps an English name while the list shows a Spanish one: "Silver" appears as
    // "Plateado".
    EXPECT_EQ(control<QComboBox>(form, "RibbonColor")->currentText(), QStringLiteral("Plateado"));
    EXPECT_EQ(control<QLineEdit>(form, "EditPass1")->text(), QStringLiteral("Entrar"));
    EXPECT_EQ(control<QLineEdit>(form, "EditPass2")->text(), QStringLiteral("Entrar"));
    EXPECT_EQ(control<QLineEdit>(form, "EditPass1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>(form, "EditPass2")->echoMode(), QLineEdit::Password);

    auto *grid = control<QTableWidget>(form, "strGridN43");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString::fromUtf8("Código"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Concepto"));
    ASSERT_EQ(grid->rowCount(), 3) << "one row per line and an empty one to add";
    // Each line is split at its equals sign: "02=Abonos" gives "02" in column 0 and "Abonos" in
    // column 1. Row 2 is the empty one.
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("02"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Abonos"));
    EXPECT_EQ(lookChanges, 0) << "filling the window changes no look";
    EXPECT_TRUE(messages.shown.empty());

    // Cancelled, nothing goes back.
    const ProgramOptions before = options;
    // Changes the box from 12 to 3, so that cancelling has something to throw away. The whole
    // options object is compared afterwards, not just this field.
    control<QSpinBox>(form, "SpinNote")->setValue(3);
    form.reject();
    EXPECT_EQ(options, before);
}

TEST_F(ProgramOptionsFormTest, ShownThroughTheCommandItPlaysItsSound)
{
    bool seen = false;
    // The answer has to be arranged before the call, because ShowProgramOptions() returns only
    // once the window has been closed. It returns false for a cancelled window.
    onNextDialog<TProgramOptions>(answers, seen, [](TProgramOptions &form) { form.reject(); });
    ProgramOptionsContext given = context(messages);
    EXPECT_FALSE(ShowProgramOptions(given, nullptr));
    EXPECT_TRUE(seen);
    EXPECT_EQ(played, QStringList{}) << "no 004.wav in the test's sound folder";
    // The content does not matter, since the recorder only receives the path; the file just has to
    // exist. The first run above showed that an absent file is not even asked for.
    writeBytes(home.filePath(QStringLiteral("sonidos/004.wav")), "RIFF");
    onNextDialog<TProgramOptions>(answers, [](TProgramOptions &form) { form.reject(); });
    ShowProgramOptions(given, nullptr);
    EXPECT_EQ(played, QStringList{home.filePath(QStringLiteral("sonidos/004.wav"))});
}

TEST_F(ProgramOptionsFormTest, PasswordBoxesAreCheckedOnAccept)
{
    struct Case
    {
        const char *name;
        const char *password;
        const char *confirmation;
        const char *error; // null: accepted
    };
    // "Clave" against "clave" shows that the comparison minds capitals. Blanks count as a
    // password, so three spaces without a confirmation are refused. With the first box empty the
    // confirmation is ignored, and accepting means having no password.
    const Case cases[] = {
        {"no confirmation", "Clave", "", "La contraseña de confirmación no ha sido introducida"},
        {"another confirmation", "Clave", "clave", "La contraseña de confirmación no es válida"},
        {"spaces are confirmed like any password",
         "   ",
         "",
         "La contraseña de confirmación no ha sido introducida"},
        {"confirmed", "Clave", "Clave", nullptr},
        {"spaces confirmed", "  ", "  ", nullptr},
        {"a confirmation alone is no password", "", "Clave", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the messages start afresh. The settings and the session's password live on between
        // cases, so a window may open with the boxes filled by the previous one, and retype() has
        // to empty them first. The last case therefore also removes the two spaces stored just
        // before it.
        messages.shown.clear();
        ProgramOptionsContext given = context(messages);
        TProgramOptions form(given);
        retype(control<QLineEdit>(form, "EditPass1"), QString::fromUtf8(c.password));
        retype(control<QLineEdit>(form, "EditPass2"), QString::fromUtf8(c.confirmation));
        form.accept();
        if (c.error) {
            EXPECT_NE(form.result(), QDialog::Accepted) << "the window stays open";
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowErrors"));
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Las opciones no pueden validarse"));
            EXPECT_EQ(messages.shown[0].detail, QStringLiteral("- ") + QString::fromUtf8(c.error));
            // A refused window has stored nothing of its own, so the checks on the saved password
            // below are for accepted cases only.
            continue;
        }
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(programPassword, qstringToAnsi(QString::fromUtf8(c.password)))
            << "as typed, not trimmed";
        const AnsiString stored = qstringToAnsi(storedPassword(config));
        if (programPassword.empty()) {
            EXPECT_TRUE(stored.empty());
        } else {
            // The saved text cannot be compared with what was typed: it has to be a hash, and one
            // that the typed password verifies against.
            EXPECT_TRUE(IsHashedPassword(stored));
            EXPECT_TRUE(VerifyPasswordHash(programPassword, stored));
        }
    }
}

TEST_F(ProgramOptionsFormTest, AMissingConfirmationFocusesItsBox)
{
    // Real message boxes here instead of the recorder, because page and focus have to be right
    // after a box has been opened and closed.
    QtUserMessages shown;
    ProgramOptionsContext given = context(shown);
    TProgramOptions form(given);
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::keyClicks(control<QLineEdit>(form, "EditPass1"), QStringLiteral("Clave"));
    // Leaves the password page on purpose: had it stayed in front, the check on the current page
    // would prove nothing.
    form.pages()->setCurrentIndex(General);
    QString boxText;
    QString boxDetail;
    // Queued before the click on "&Aceptar", which does not return while the message box is open.
    // The timer then fires inside the box's own event loop, copies its texts and closes it. The
    // copies are needed because the box is no longer there to be asked afterwards.
    QTimer::singleShot(0, &answers, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxText = box->text();
        boxDetail = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    form.okButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(boxText.contains(QStringLiteral("Las opciones no pueden validarse")));
    EXPECT_TRUE(boxDetail.contains(
        QString::fromUtf8("La contraseña de confirmación no ha sido introducida")));
    EXPECT_EQ(form.pages()->currentIndex(), Password) << "its page comes forward";
    // focusWidget() is asked of the form, not of the application, so the answer does not depend on
    // whether the desktop really made the window active.
    EXPECT_EQ(form.focusWidget(), control<QLineEdit>(form, "EditPass2"));
    EXPECT_TRUE(storedPassword(config).isEmpty()) << "nothing stored";
}

TEST_F(ProgramOptionsFormTest, EmptyingBothBoxesRemovesTheProgramPassword)
{
    // A password lives in two places, hashed in the settings and in clear in the session. Both are
    // filled here so that accepting empty boxes can be seen to clear both.
    StoreProgramPassword(config, "Entrar");
    programPassword = "Entrar";
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    retype(control<QLineEdit>(form, "EditPass1"), QString());
    retype(control<QLineEdit>(form, "EditPass2"), QString());
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(storedPassword(config).isEmpty());
    EXPECT_TRUE(programPassword.empty());
}

TEST_F(ProgramOptionsFormTest, PasswordBoxesTakeTenCharactersAtMost)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    for (const char *name : {"EditPass1", "EditPass2"}) {
        auto *box = control<QLineEdit>(form, name);
        EXPECT_EQ(box->maxLength(), 10);
        // Thirteen characters are typed and the last three are refused: "0123456789ABC" leaves
        // "0123456789". Both boxes stop at the same point, so they still match when the window is
        // accepted.
        retype(box, QStringLiteral("0123456789ABC"));
        EXPECT_EQ(box->text(), QStringLiteral("0123456789")) << name;
    }
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(programPassword, "0123456789");
}

TEST_F(ProgramOptionsFormTest, DefaultsOfThePageShown)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    for (int page = 0; page < form.pages()->count(); ++page) {
        form.pages()->setCurrentIndex(page);
        // isVisibleTo() tells whether the button would be seen if the form were. The form is never
        // shown here, so isVisible() would be false on every page.
        EXPECT_EQ(form.defaultsButton()->isVisibleTo(&form), page == General || page == Appearance)
            << form.pages()->tabText(page).toStdString();
    }

    form.pages()->setCurrentIndex(General);
    // Everything is first moved away from its default, so a button that did nothing could not
    // pass. "CheckAffCat", "ChartGroupPer" and "CheckLine" are changed as well because the button
    // must leave them alone on this page.
    for (const char *name :
         {"CheckAffSolde", "CheckAlert_R", "CheckListComplet", "CheckExit", "chkWelcome"})
        control<QCheckBox>(form, name)->setChecked(false);
    control<QCheckBox>(form, "CheckAffCat")->setChecked(true);
    control<QSpinBox>(form, "SpinNote")->setValue(2);
    control<QSpinBox>(form, "SpinPrecChq")->setValue(12);
    control<QSpinBox>(form, "ChartGroupPer")->setValue(60);
    control<QCheckBox>(form, "CheckLine")->setChecked(false);
    form.defaultsButton()->click();
    for (const char *name :
         {"CheckAffSolde", "CheckAlert_R", "CheckListComplet", "CheckExit", "chkWelcome"})
        EXPECT_TRUE(control<QCheckBox>(form, name)->isChecked()) << name;
    EXPECT_EQ(control<QSpinBox>(form, "SpinNote")->value(), 31);
    EXPECT_EQ(control<QSpinBox>(form, "SpinPrecChq")->value(), 7);
    EXPECT_TRUE(control<QCheckBox>(form, "CheckAffCat")->isChecked()) << "not among them";
    EXPECT_EQ(control<QSpinBox>(form, "ChartGroupPer")->value(), 60);
    EXPECT_FALSE(control<QCheckBox>(form, "CheckLine")->isChecked()) << "another page's";

    form.pages()->setCurrentIndex(Appearance);
    // The same approach for the appearance page. "CheckLine" is still unchecked from the first
    // half, and this time the button has to check it again.
    control<ColourPanel>(form, "PanelIconDeb")->setColour(Qt::black);
    control<ColourPanel>(form, "PanelIconFin")->setColour(Qt::black);
    control<QCheckBox>(form, "CheckGradiant")->setChecked(false);
    control<QRadioButton>(form, "FlatRadio")->setChecked(true);
    // Counted after choosing the flat look, as that choice may itself report a change. From here
    // on the defaults button must add none.
    const int changes = lookChanges;
    form.defaultsButton()->click();
    EXPECT_EQ(control<ColourPanel>(form, "PanelIconDeb")->colour(), QColor(166, 202, 240));
    EXPECT_EQ(control<ColourPanel>(form, "PanelIconFin")->colour(), QColor(234, 237, 244));
    EXPECT_TRUE(control<QCheckBox>(form, "CheckGradiant")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(form, "CheckLine")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(form, "FlatRadio")->isChecked()) << "the look stays";
    EXPECT_EQ(lookChanges, changes);
}

TEST_F(ProgramOptionsFormTest, CopyFolderOnlyWhenItExists)
{
    options.copyOnClose = true;
    // The folder is named but not yet created, so the window opens with the copy switched off and
    // the box empty, although copyOnClose is true.
    options.copyOnCloseFolder = home.filePath(QStringLiteral("copias"));
    {
        ProgramOptionsContext given = context(messages);
        TProgramOptions form(given);
        EXPECT_FALSE(control<QCheckBox>(form, "chkBackupPath")->isChecked());
        EXPECT_TRUE(control<QLineEdit>(form, "cmbBackupPath")->text().isEmpty());
        EXPECT_FALSE(control<QLineEdit>(form, "cmbBackupPath")->isEnabled());
        control<QCheckBox>(form, "chkBackupPath")->setChecked(true);
        EXPECT_TRUE(control<QLineEdit>(form, "cmbBackupPath")->isEnabled());
    }
    // The same options with the folder now present. The first window was neither accepted nor able
    // to alter them, so the second one still finds the switch and the path, and shows both.
    QDir().mkpath(options.copyOnCloseFolder);
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    EXPECT_TRUE(control<QCheckBox>(form, "chkBackupPath")->isChecked());
    EXPECT_EQ(control<QLineEdit>(form, "cmbBackupPath")->text(), options.copyOnCloseFolder);
    EXPECT_TRUE(control<QLineEdit>(form, "cmbBackupPath")->isEnabled());
    control<QCheckBox>(form, "chkBackupPath")->setChecked(false);
    EXPECT_FALSE(control<QLineEdit>(form, "cmbBackupPath")->isEnabled());
}

TEST_F(ProgramOptionsFormTest, AFolderBoxThatClashesWarnsButKeepsItsValue)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    auto *copyOnClose = control<QCheckBox>(form, "chkBackupPath");
    auto *backup = control<QLineEdit>(form, "cmbBackupPath");
    copyOnClose->setChecked(true);
    // The work folder with a slash added: the two are compared as folders and not as text,
    // otherwise this would pass as a different one.
    backup->setText(work + QStringLiteral("/"));
    // setText() does not emit editingFinished, so the signal for leaving the box is sent by hand
    // after each change.
    emit backup->editingFinished();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Carpeta no válida"));
    EXPECT_EQ(messages.shown[0].detail,
              QString::fromUtf8("La carpeta de copia de seguridad debe ser diferente de la "
                                "carpeta de trabajo."));
    emit backup->editingFinished();
    EXPECT_EQ(messages.shown.size(), 1u) << "left again unchanged: no second warning";

    const QString copies = home.filePath(QStringLiteral("copias"));
    QDir().mkpath(copies);
    // A folder that clashes with nothing adds no warning, and it becomes the one that the
    // statements' folder is compared with below.
    backup->setText(copies);
    emit backup->editingFinished();
    EXPECT_EQ(messages.shown.size(), 1u);
    auto *statements = control<QLineEdit>(form, "cmbBankPath");
    statements->setText(work);
    emit statements->editingFinished();
    EXPECT_EQ(messages.shown.size(), 1u) << "the statements may be in the work folder";
    // Another spelling of the backup folder: "copias/./" is "copias" once the dot is resolved, so
    // this one does clash.
    statements->setText(copies + QStringLiteral("/./"));
    emit statements->editingFinished();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].detail,
              QString::fromUtf8("La carpeta de copia de extractos de cuenta debe ser diferente "
                                "de la carpeta de copia de seguridad."));

    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted) << "a warning never blocks";
    // Both paths are stored as they were written; the "/./" is resolved for the comparison only.
    EXPECT_EQ(options.copyOnCloseFolder, copies);
    EXPECT_EQ(options.statementFolder, copies + QStringLiteral("/./"));
}

TEST_F(ProgramOptionsFormTest, ConceptGridIsEditedAndRebuilt)
{
    options.n43Concepts = {QStringLiteral("01=Talones"), QStringLiteral("02=Abonos")};
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    auto *grid = control<QTableWidget>(form, "strGridN43");
    // Rows at this point: 0 is "01=Talones", 1 is "02=Abonos" and 2 is the empty one. The table
    // takes ownership of the items passed to setItem().
    grid->item(1, 1)->setText(QStringLiteral("Ingresos"));
    // Writing in the last row is what adds another: three rows become four, and row 3 is now the
    // empty one.
    grid->setItem(2, 0, new QTableWidgetItem(QStringLiteral("99")));
    EXPECT_EQ(grid->rowCount(), 4) << "a new empty row to type the next one";
    grid->setItem(2, 1, new QTableWidgetItem(QStringLiteral("Varios")));
    // Emptying both cells is how a concept is deleted. The row stays in the grid and is left out
    // when the list is rebuilt.
    grid->item(0, 0)->setText(QString());
    grid->item(0, 1)->setText(QString());

    // A concept without its code cannot be kept.
    grid->setItem(3, 1, new QTableWidgetItem(QStringLiteral("Sin código")));
    form.accept();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].detail,
              QString::fromUtf8("- El concepto «Sin código» no tiene código"));

    // With its text gone row 3 is empty again, and an empty row is no error. Of the four rows, 0
    // and 3 are skipped, which leaves "02=Ingresos" and "99=Varios" in grid order.
    grid->item(3, 1)->setText(QString());
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(options.n43Concepts,
              (QStringList{QStringLiteral("02=Ingresos"), QStringLiteral("99=Varios")}));
}

TEST_F(ProgramOptionsFormTest, TheStartSoundIsTestedUnderTheSoundsSwitch)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    auto *path = control<QLineEdit>(form, "edtStartWav");
    auto *test = control<QPushButton>(form, "btnTestWav");
    EXPECT_FALSE(test->isEnabled()) << "nothing to test";
    const QString wav = home.filePath(QStringLiteral("inicio.wav"));
    // A file has to exist for the button to play it; its content is never read here, as the
    // recorder only notes the path.
    writeBytes(wav, "RIFF");
    path->setText(wav);
    EXPECT_TRUE(test->isEnabled());
    test->click();
    EXPECT_EQ(played, QStringList{wav});
    // The box counts as it stands in the window, before anything is accepted: the sounds object
    // was built switched on and the options have not been written yet.
    control<QCheckBox>(form, "CheckSon")->setChecked(false);
    test->click();
    EXPECT_EQ(played.size(), 1) << "with the sounds off nothing plays";
    control<QCheckBox>(form, "CheckSon")->setChecked(true);
    // The button is enabled by there being a path, not by the file being found, so a missing file
    // is dealt with when the button is clicked.
    path->setText(home.filePath(QStringLiteral("no-existe.wav")));
    test->click();
    EXPECT_EQ(played.size(), 1) << "a file that is not there plays nothing";
    path->clear();
    EXPECT_FALSE(test->isEnabled());

    // Accepted, the path is stored at once.
    path->setText(wav);
    form.accept();
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("WavFile"), QString()), wav);
    EXPECT_EQ(options.startSound, wav);
}

TEST_F(ProgramOptionsFormTest, ColourPanelTakesTheColourChosen)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    form.pages()->setCurrentIndex(Appearance);
    form.show();
    auto *panel = control<ColourPanel>(form, "PanelIconFin");
    // Arranged before the click, since the colour dialog holds the click until it is closed.
    onNextDialog<QColorDialog>(answers, [](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(1, 2, 3));
        dialog.accept();
    });
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(panel->colour(), QColor(1, 2, 3));
    // Another colour is picked before cancelling, so a panel that took the dialog's colour without
    // looking at how it was closed would turn red.
    onNextDialog<QColorDialog>(answers, [](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(200, 0, 0));
        dialog.reject();
    });
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(panel->colour(), QColor(1, 2, 3)) << "cancelled";

    // Press and release are sent apart to see the frame in between. The dialog opens on release,
    // so its answer can wait until just before that.
    QTest::mousePress(panel, Qt::LeftButton);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken) << "pressed while the button is down";
    onNextDialog<QColorDialog>(answers, [](QColorDialog &dialog) { dialog.reject(); });
    QTest::mouseRelease(panel, Qt::LeftButton);
    EXPECT_EQ(panel->frameShadow(), QFrame::Raised);

    form.accept();
    // The colour goes from the panel to the options only when the form is accepted.
    EXPECT_EQ(options.chartGradientEnd, StoredColour::fromRgb(1, 2, 3));
}

TEST_F(ProgramOptionsFormTest, TheLookChangesAtOnceAndStaysWhenCancelled)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    // The look is written to the options at once, without "&Aceptar". Choosing a radio button also
    // switches off whichever was on, yet the change must be reported once and not twice.
    control<QRadioButton>(form, "UltraflatRadio")->setChecked(true);
    EXPECT_EQ(options.lookType, 2);
    EXPECT_EQ(lookChanges, 1);
    // Index 1 is the black scheme, shown in the list as "Negro".
    control<QComboBox>(form, "RibbonColor")->setCurrentIndex(1);
    EXPECT_EQ(options.colourScheme, QStringLiteral("Black"));
    EXPECT_EQ(lookChanges, 2);
    auto *native = control<QCheckBox>(form, "chkNativo");
    native->setChecked(true);
    EXPECT_TRUE(options.nativeLook);
    // The four looks mean nothing while the native one is on, so they are disabled, and they come
    // back when it is unchecked.
    for (const char *name : {"StandardRadio", "FlatRadio", "UltraflatRadio", "Office11Radio"})
        EXPECT_FALSE(control<QRadioButton>(form, name)->isEnabled()) << name;
    native->setChecked(false);
    EXPECT_TRUE(control<QRadioButton>(form, "FlatRadio")->isEnabled());

    control<QSpinBox>(form, "SpinNote")->setValue(5);
    form.reject();
    // Look and colour survive because they were written when chosen and cancelling does not undo
    // them. The 5 typed for the notes was only in its box, so the option keeps its 31.
    EXPECT_EQ(options.lookType, 2);
    EXPECT_EQ(options.colourScheme, QStringLiteral("Black"));
    EXPECT_FALSE(options.nativeLook);
    EXPECT_EQ(options.noteReminderDays, 31) << "the rest only with \"&Aceptar\"";
}

TEST_F(ProgramOptionsFormTest, PicturesOfEveryPage)
{
    ProgramOptionsContext given = context(messages);
    TProgramOptions form(given);
    form.show();
    // Lets the layout settle first, as the sizes are read next.
    QApplication::processEvents();
    const QSize fitted = form.size();
    EXPECT_LE(fitted.width(), 1000) << "fits a 1024 x 640 screen";
    EXPECT_LE(fitted.height(), 600);
    // One name per tab, in tab order: they are indexed by page and end up in the picture names, so
    // a new page needs a name here.
    const char *names[] = {"general", "carpetas", "varios", "apariencia", "contrasena", "norma43"};
    for (int page = 0; page < form.pages()->count(); ++page) {
        form.pages()->setCurrentIndex(page);
        QApplication::processEvents();
        for (QWidget *child : form.pages()->currentWidget()->findChildren<QWidget *>()) {
            // Inside this loop the name is a bool and hides the control() template. Labels and
            // containers are left out; only buttons, edit lines, spin boxes and combo boxes are
            // measured.
            const bool control
                = qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child)
                  || qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QComboBox *>(child);
            // A spin box's own edit line is as wide as its box lets it be.
            const bool inner = qobject_cast<QAbstractSpinBox *>(child->parentWidget());
            if (control && !inner && child->isVisible()) {
                // A control narrower than its size hint would have its caption or value cut. Only
                // visible ones count, since hidden ones need not have been laid out.
                EXPECT_GE(child->width(), child->sizeHint().width())
                    << names[page] << ": " << child->metaObject()->className() << " "
                    << child->objectName().toStdString() << " cut";
            }
        }
        grabFor(form, QStringLiteral("options-%1").arg(QString::fromLatin1(names[page])));
    }
}

namespace {

// The command in the main window, with settings of the test's own.
class OptionsInMainWindowTest : public ::testing::Test
{
protected:
    ScopedHome home;
    std::unique_ptr<TfrmMain> window;
    QObject answers;

    void SetUp() override
    {
        // Written before the main window is built, so that it starts with the welcome screen
        // turned off and no test has to answer it.
        TConfig().WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
        open();
    }
    void TearDown() override { close(); }

    void open()
    {
        window = std::make_unique<TfrmMain>();
        window->show();
        QApplication::processEvents();
    }
    void close()
    {
        // Stops the exit question, which no test would answer. The options are written when the
        // program ends, so a window opened afterwards starts with the confirmation off.
        if (window)
            window->options().confirmExit = false;
        // Leaves the pointer null, so a test may close the window itself and TearDown() can call
        // this again without harm.
        window.reset();
    }

    // Looks a command up by the caption a user sees, among the window's own actions, and gives
    // null when there is none.
    QAction *command(const QString &caption)
    {
        for (QAction *action : window->actions()) {
            if (action->text() == caption)
                return action;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(OptionsInMainWindowTest, F10OpensTheOptionsFromTheApplicationMenu)
{
    QAction *options = command(QStringLiteral("Opciones del programa"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->shortcut(), QKeySequence(Qt::Key_F10));
    bool inMenu = false;
    // The menu's button has to carry the very same action, not one with an equal caption, so both
    // ways lead to one command.
    for (RibbonButton *button : window->ribbon().applicationMenu()->findChildren<RibbonButton *>())
        inMenu = inMenu || button->defaultAction() == options;
    EXPECT_TRUE(inMenu);

    bool seen = false;
    // Runs while the window is open, before keyClick() returns, so it must be in place before the
    // key is sent.
    onNextDialog<TProgramOptions>(answers, seen, [](TProgramOptions &form) {
        control<QCheckBox>(form, "CheckLine")->setChecked(false);
        control<QCheckBox>(form, "CheckSon")->setChecked(false);
        control<QCheckBox>(form, "CheckExit")->setChecked(false);
        form.accept();
    });
    // A shortcut is only matched in the active window; without this F10 could be lost and the
    // handler never run.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F10);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(window->options().gridLines);
    EXPECT_FALSE(window->options().eventSounds);
    EXPECT_FALSE(window->options().confirmExit);
    // Written with the rest when the program ends.
    close();
    // Read through a new TConfig after closing, so the values come from what was saved and not
    // from the window's memory.
    const ProgramOptions read = ReadProgramOptions(TConfig());
    EXPECT_FALSE(read.gridLines);
    EXPECT_FALSE(read.confirmExit);
}

TEST_F(OptionsInMainWindowTest, BlackRibbonStaysWhenCancelledAndAtTheNextStart)
{
    using ribbon::RibbonScheme;
    // What a start with untouched settings gives; the changes below are measured against it.
    EXPECT_EQ(window->ribbon().colourScheme(), RibbonScheme::Blue);
    EXPECT_EQ(CurrentControlLook(), ControlLook::Coloured);
    // One pixel of the ribbon's frame is kept as a sample, to show later that the scheme was
    // really painted and not just recorded.
    const QColor blueFrame = window->ribbon().grab().toImage().pixelColor(2, 2);
    onNextDialog<TProgramOptions>(answers, [this](TProgramOptions &form) {
        control<QComboBox>(form, "RibbonColor")->setCurrentText(QStringLiteral("Negro"));
        // Checked from inside the handler, with the options window still open, which is the only
        // moment that can show the change came before closing.
        EXPECT_EQ(window->ribbon().colourScheme(), RibbonScheme::Black) << "at once";
        control<QRadioButton>(form, "FlatRadio")->setChecked(true);
        EXPECT_EQ(CurrentControlLook(), ControlLook::Flat) << "at once";
        form.reject();
    });
    command(QStringLiteral("Opciones del programa"))->trigger();
    EXPECT_EQ(window->ribbon().colourScheme(), RibbonScheme::Black);
    EXPECT_NE(window->ribbon().grab().toImage().pixelColor(2, 2), blueFrame) << "drawn so";
    EXPECT_EQ(CurrentControlLook(), ControlLook::Flat);
    grabFor(*window, "main-window-black-flat");

    close();
    // The look belongs to the whole application, so closing the main window has to give it back.
    // Having none also proves that the next window sets it again from the saved settings.
    EXPECT_EQ(CurrentControlLook(), std::nullopt) << "the desktop's look back";
    open();
    EXPECT_EQ(window->ribbon().colourScheme(), RibbonScheme::Black);
    EXPECT_EQ(CurrentControlLook(), ControlLook::Flat);

    // The flat look is still the chosen one; switching on the native look overrides it, and that
    // too stays after cancelling.
    onNextDialog<TProgramOptions>(answers, [](TProgramOptions &form) {
        control<QCheckBox>(form, "chkNativo")->setChecked(true);
        form.reject();
    });
    command(QStringLiteral("Opciones del programa"))->trigger();
    EXPECT_EQ(CurrentControlLook(), std::nullopt) << "the native look is the desktop's";
}

TEST_F(OptionsInMainWindowTest, ThePasswordTypedAtStartFillsTheBoxes)
{
    // The window opened by SetUp() started without a password. It has to go, and one be stored,
    // before a new start can ask for it.
    close();
    {
        TConfig config;
        StoreProgramPassword(config, "Entrar");
    }
    // open() is not used because it processes events straight away, and the prompt would then come
    // up with no answer queued.
    window = std::make_unique<TfrmMain>();
    window->show();
    // The prompt at start takes the password.
    QTimer::singleShot(0, &answers, [] {
        auto *prompt = qobject_cast<TPasswordDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        QTest::keyClicks(prompt->passwordField(), QStringLiteral("Entrar"));
        prompt->okButton()->click();
    });
    // The prompt opens in here and holds the call until the queued answer has typed the password
    // and accepted it.
    QApplication::processEvents();
    QString shown;
    onNextDialog<TProgramOptions>(answers, [&shown](TProgramOptions &form) {
        shown = control<QLineEdit>(form, "EditPass1")->text();
        retype(control<QLineEdit>(form, "EditPass1"), QStringLiteral("Otra"));
        retype(control<QLineEdit>(form, "EditPass2"), QStringLiteral("Otra"));
        form.accept();
    });
    command(QStringLiteral("Opciones del programa"))->trigger();
    // The settings hold only a hash, so the text in the box can only be the one typed at the
    // prompt and kept for the session.
    EXPECT_EQ(shown, QStringLiteral("Entrar"));
    onNextDialog<TProgramOptions>(answers, [&shown](TProgramOptions &form) {
        shown = control<QLineEdit>(form, "EditPass2")->text();
    });
    command(QStringLiteral("Opciones del programa"))->trigger();
    EXPECT_EQ(shown, QStringLiteral("Otra")) << "the session's password follows";
    // The new password also reached the settings, hashed; read with a new TConfig so that nothing
    // held by the window is trusted.
    EXPECT_TRUE(
        VerifyPasswordHash("Otra",
                           qstringToAnsi(TConfig().readString(
                               ConfigScope::Machine, QStringLiteral("Password"), QString()))));
}
