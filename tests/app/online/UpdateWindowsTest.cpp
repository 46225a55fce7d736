// The update dialog and the opinion form: what each shows for each answer,
// "Descargar" and "&Enviar" and what follows them, "NoShowOpinion", and the
// main window's command and close.
#include "app/ui/online/CheckVersionForm.h"
#include "app/ui/online/OpinionForm.h"
#include "app/ui/shell/MainWindow.h"
#include "config/Config.h"
#include "model/Dates.h"
#include "online/OpinionRules.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

UpdateDialogState newerState(const QString &problem = {})
{
    UpdateDialogState state;
    state.runningVersion = QStringLiteral("1.0.0.0");
    state.serviceConfigured = true;
    state.updateAvailable = true;
    state.offer = UpdateOffer{QStringLiteral("1.2.0.0"),
                              QStringLiteral("Balanzo-1.2.0.0.exe"),
                              QUrl(QStringLiteral("https://zav.example/Balanzo-1.2.0.0.exe")),
                              problem};
    state.showAutoCheck = true;
    return state;
}

// Every label shows its whole text in the window as laid out.
void expectNothingClipped(QWidget &window, const char *name)
{
    // isVisibleTo asks whether the label would show if the window did, so labels hidden on
    // purpose, such as an unused lblNote, are not measured.
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        // A wrapped label is measured at the width it was given, so only its height can fall
        // short: 200 pixels wide with text that needs 45 in height gives 200x45, and the width
        // check passes by itself. An unwrapped label must reach its size hint both ways.
        const QSize needed = label->wordWrap()
                                 ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        EXPECT_GE(label->width(), needed.width()) << name << ": " << label->text().toStdString();
        EXPECT_GE(label->height(), needed.height()) << name << ": " << label->text().toStdString();
    }
    // QAbstractButton takes in the check boxes as well as the push buttons. Their text stays on
    // one line, so the width is what matters.
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(&window)) {
            EXPECT_GE(button->width(), button->sizeHint().width())
                << name << ": " << button->text().toStdString();
        }
    }
}

// The dialog as it shows over the main window, for a person to look at.
void grabOver(QWidget &window, QWidget &dialog, const QString &name)
{
    QImage picture = window.grab().toImage();
    const QImage over = dialog.grab().toImage();
    QPainter painter(&picture);
    // Centres the dialog over the window: a 400x300 dialog on a 1280x800 picture is drawn at (440,
    // 250). A dialog larger than the window gets a negative corner and is cut at the edges.
    painter.drawImage(
        (picture.width() - over.width()) / 2, (picture.height() - over.height()) / 2, over);
    // The painter has to let go of the picture before it is saved below.
    painter.end();
    const QString folder = qEnvironmentVariable("BALANZO_GRAB_DIR");
    // With BALANZO_GRAB_DIR unset, or a folder that cannot be made, no picture is written and the
    // test goes on. Once the folder is there, a picture that cannot be saved fails the test.
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
}

// Runs the dialog with scripted answers: files stands in for the save dialog, messages for the
// questions, and a lambda for the download. The lambda holds this fixture's address, so a window
// must not outlive the test body that made it.
class CheckVersionFormTest : public ::testing::Test
{
protected:
    std::unique_ptr<TfrmCheckVersion> form(const UpdateDialogState &state)
    {
        auto window = std::make_unique<TfrmCheckVersion>(
            state,
            [this](const QString &target, const HttpProgress &progress) {
                // Noted before anything else, so the size of targets is the number of downloads
                // begun, failed ones included.
                targets << target;
                // The callback may be empty, and calling an empty one would throw. The reports go
                // from no usable total (0 of -1) through half to the whole, which must leave the
                // bar at 1000 of 1000.
                if (progress) {
                    progress(0, -1);
                    progress(500, 1000);
                    progress(1000, 1000);
                }
                // Read when the download runs, not when the form is made, so a test may set
                // outcome at any time before the click.
                return outcome;
            },
            files,
            messages);
        // The checks on isVisible() need a window that is really shown, and the clipping check
        // needs sizes the layout has already given out; hence the show and the round of events
        // before the window is handed over.
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Declared first, so it is made before the other members and destroyed after them.
    ScopedHome home;
    FakeFileDialogs files;
    ScriptedMessages messages;
    QStringList targets;
    DownloadOutcome outcome;
};

// Runs the opinion form with its sending replaced: each attempt lands in sent, and sendWorks
// decides how it ends.
class OpinionFormTest : public ::testing::Test
{
protected:
    // settings may be null, which makes a form without the "NoShowOpinion" box.
    std::unique_ptr<TfrmOpinion> form(TConfig *settings)
    {
        auto window = std::make_unique<TfrmOpinion>(2, settings, ServiceSettings{});
        // Set before the window is shown, so that a click on SendButton comes here. The attempt is
        // noted before the answer is given, so failed sendings are in the list too.
        window->send = [this](const QString &email, const QString &comment) {
            sent << email + u'|' + comment;
            return sendWorks;
        };
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Must stay ahead of config: members are made in this order, so the scoped home is in place
    // before the configuration is made and goes after it.
    ScopedHome home;
    TConfig config;
    QStringList sent;
    // Sending fails until a test says otherwise; the value is read anew at every click.
    bool sendWorks = false;
};

} // namespace

TEST_F(CheckVersionFormTest, ANewerVersionCanBeDownloaded)
{
    const auto window = form(newerState());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Actualizaciones"));
    EXPECT_EQ(window->Label2->text(), QString::fromUtf8("Versión del programa:"));
    EXPECT_EQ(window->lblVersion1->text(), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(window->Label3->text(), QString::fromUtf8("Última versión disponible:"));
    EXPECT_EQ(window->lblNewVersion->text(), QStringLiteral("1.2.0.0"));
    EXPECT_TRUE(window->lblNewVersion->font().bold());
    // The alignment may hold a vertical flag too, so the one bit is tested instead of the whole
    // value.
    EXPECT_TRUE(window->lblVersion1->alignment() & Qt::AlignRight);
    EXPECT_TRUE(window->DownloadButton->isEnabled());
    EXPECT_EQ(window->DownloadButton->text(), QStringLiteral("Descargar"));
    EXPECT_EQ(window->btnCancel->text(), QStringLiteral("Cerrar"));
    EXPECT_TRUE(window->CheckBox1->isVisible());
    EXPECT_TRUE(window->CheckBox1->isChecked());
    EXPECT_EQ(window->CheckBox1->text(), QStringLiteral("Buscar actualizaciones periódicamente"));
    EXPECT_FALSE(window->lblNote->isVisible());
    EXPECT_FALSE(window->Image1->pixmap().isNull());
    expectNothingClipped(*window, "newer");
    grabFor(*window, "TfrmCheckVersion-newer");
}

TEST_F(CheckVersionFormTest, NoNewerVersionOrNoServiceSaysSo)
{
    // The title and the disabled button are the same in all three rows; lblNewVersion and the note
    // tell them apart. Up to date, with no offer in the state, repeats the running version
    // 1.0.0.0. A failed connection and a missing service show the same error text, but only the
    // missing service adds the note.
    const struct
    {
        const char *what;
        bool configured;
        bool connectionError;
        const char *shown;
        bool note;
    } cases[] = {
        {"up to date", true, false, "1.0.0.0", false},
        {"no connection", true, true, "Error al conectar", false},
        {"no service", false, true, "Error al conectar", true},
    };
    for (const auto &c : cases) {
        UpdateDialogState state;
        state.runningVersion = QStringLiteral("1.0.0.0");
        state.serviceConfigured = c.configured;
        state.connectionError = c.connectionError;
        // A new window for each row, destroyed at the end of its turn, so nothing shown for one
        // row can carry over to the next.
        const auto window = form(state);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Su versión está actualizada"))
            << c.what;
        EXPECT_EQ(window->lblNewVersion->text(), QString::fromUtf8(c.shown)) << c.what;
        EXPECT_FALSE(window->DownloadButton->isEnabled()) << c.what;
        EXPECT_EQ(window->lblNote->isVisible(), c.note) << c.what;
        // Without settings the periodic check is not offered.
        EXPECT_FALSE(window->CheckBox1->isVisible()) << c.what;
        expectNothingClipped(*window, c.what);
        grabFor(*window, QStringLiteral("TfrmCheckVersion-") + QString::fromUtf8(c.what));
    }
}

// A newer version with a problem is still announced by its number; the problem only disables the
// button and is shown word for word in the note.
TEST_F(CheckVersionFormTest, AnOfferThatCannotBeDownloadedSaysWhy)
{
    const QString why
        = QString::fromUtf8("No hay ninguna clave para comprobar la firma de las "
                            "actualizaciones (UpdatePublicKey): no se descarga nada.");
    const auto window = form(newerState(why));
    EXPECT_EQ(window->lblNewVersion->text(), QStringLiteral("1.2.0.0"));
    EXPECT_FALSE(window->DownloadButton->isEnabled());
    EXPECT_TRUE(window->lblNote->isVisible());
    EXPECT_EQ(window->lblNote->text(), why);
    expectNothingClipped(*window, "no key");
    grabFor(*window, "TfrmCheckVersion-no-key");
}

TEST_F(CheckVersionFormTest, DescargarAsksWhereThenDownloads)
{
    const QString target = home.filePath(QStringLiteral("Balanzo-1.2.0.0.exe"));
    files.answer = target;
    // Has to be in place before the click: click() runs the question, the download and the closing
    // of the dialog before it returns, which is why the checks can follow at once.
    outcome = {true, target, {}, {}};
    const auto window = form(newerState());
    window->DownloadButton->click();
    // ASSERT, because the lines below index the first entry and would read past the end of an
    // empty list.
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].kind, QStringLiteral("save"));
    // The name proposed to the user is the file name of the offer.
    EXPECT_EQ(files.asked[0].fileName, QStringLiteral("Balanzo-1.2.0.0.exe"));
    EXPECT_EQ(files.asked[0].filter, QStringLiteral("Instalador (*.exe)"));
    EXPECT_EQ(files.asked[0].suffix, QStringLiteral("exe"));
    EXPECT_EQ(targets, QStringList{target});
    EXPECT_TRUE(window->Downloaded);
    EXPECT_EQ(window->downloadedPath(), target);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    // The last progress report, 1000 of 1000, is still on the bar after the dialog has closed.
    EXPECT_EQ(window->ProgressBar->value(), 1000);
    EXPECT_EQ(window->ProgressBar->maximum(), 1000);
}

TEST_F(CheckVersionFormTest, AFailedDownloadShowsErrorAndAllowsAnotherTry)
{
    const QString target = home.filePath(QStringLiteral("Balanzo-1.2.0.0.exe"));
    files.answer = target;
    // Only the problem is filled in; the rest of outcome keeps its defaults, which the dialog
    // takes as a failure.
    outcome.problem = QString::fromUtf8("La descarga no se ha completado.");
    const auto window = form(newerState());
    window->DownloadButton->click();
    EXPECT_EQ(targets.size(), 1);
    EXPECT_FALSE(window->Downloaded);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lblNewVersion->text(), QStringLiteral("ERROR"));
    EXPECT_EQ(window->lblNote->text(), outcome.problem);
    EXPECT_TRUE(window->lblNote->isVisible());
    EXPECT_TRUE(window->DownloadButton->isEnabled());
    EXPECT_TRUE(window->btnCancel->isEnabled());
    expectNothingClipped(*window, "failed");
    grabFor(*window, "TfrmCheckVersion-failed");

    // The save dialog cancelled, or replacing a file refused: nothing.
    files.answer.reset();
    // The second click: with no answer the save dialog counts as cancelled, and the click ends
    // there with no message.
    window->DownloadButton->click();
    writeBytes(target, "mío");
    files.answer = target;
    messages.answers = {false};
    window->DownloadButton->click();
    // Three clicks, one download: the cancelled and the refused one never reached it. The single
    // message shows that the question comes only when the target exists.
    EXPECT_EQ(targets.size(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Reemplazar archivo"));
}

TEST_F(CheckVersionFormTest, TheProgramsDialogReturnsTheBoxAndTheDownload)
{
    const QString target = home.filePath(QStringLiteral("B.exe"));
    files.answer = target;
    outcome = {true, target, {}, {}};
    QtUpdateDialog dialog(nullptr, files, messages);
    QObject context;
    bool seen = false;
    // Has to be set up before ShowDialog, which does not return until the dialog is closed. The
    // box is changed first, because the successful download closes the dialog.
    onNextDialog<TfrmCheckVersion>(context, seen, [](TfrmCheckVersion &window) {
        window.CheckBox1->setChecked(false);
        window.DownloadButton->click();
    });
    const UpdateDialogResult result
        = dialog.ShowDialog(newerState(), [&](auto &, auto &) { return outcome; });
    // Without this, a dialog that never came would leave the steps above unrun and unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(result.autoCheck);
    EXPECT_EQ(result.downloadedPath, target);
}

TEST_F(OpinionFormTest, ShowsItsTextsAndStartsInTheEmailBox)
{
    const auto window = form(&config);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Opinión"));
    EXPECT_EQ(window->lblOpinion->text(), QString::fromUtf8("¡Su opinión nos interesa!"));
    EXPECT_TRUE(window->lblOpinion->font().bold());
    EXPECT_EQ(window->lblOpinion->font().pointSize(), 12);
    EXPECT_EQ(window->Label3->text(), QString::fromUtf8("Dirección de correo electrónico:"));
    EXPECT_EQ(window->Label4->text(), QStringLiteral("(Opcional)"));
    EXPECT_EQ(window->lblInfo->text(),
              QString::fromUtf8(
                  "NOTA: Debe estar conectado a Internet para poder enviarnos su opinión."));
    EXPECT_EQ(window->SendButton->text(), QStringLiteral("&Enviar"));
    EXPECT_TRUE(window->SendButton->isDefault());
    // The form opens with an empty comment, so there is nothing to send yet.
    EXPECT_FALSE(window->SendButton->isEnabled());
    EXPECT_EQ(window->btnCancel->text(), QString::fromUtf8("Más tarde"));
    EXPECT_TRUE(window->chkNoShow->isVisible());
    EXPECT_EQ(window->mmoComent->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(window->Image1->pixmap().isNull());
    // focusWidget() answers only for the active window, and a window just shown need not be active
    // yet.
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(QApplication::focusWidget(), window->edtEmail);
    expectNothingClipped(*window, "opinion");
    grabFor(*window, "TfrmOpinion");

    // Without settings the box is not there.
    EXPECT_FALSE(form(nullptr)->chkNoShow->isVisible());
}

TEST_F(OpinionFormTest, EnviarWaitsForACommentAndAnAddressThatLooksLikeOne)
{
    const auto window = form(&config);
    const struct
    {
        const char *email;
        const char *comment;
        bool enabled;
    } cases[] = {
        {"", "Muy útil", true},
        {"a@b.es", "Muy útil", false}, // six characters
        {"ana@x.es", "Muy útil", true},
        {"ana@x.es", "   ", false},
        {"", "", false},
    };
    for (const auto &c : cases) {
        window->edtEmail->setText(QString::fromUtf8(c.email));
        window->mmoComent->setPlainText(QString::fromUtf8(c.comment));
        EXPECT_EQ(window->SendButton->isEnabled(), c.enabled) << c.email << " / " << c.comment;
    }
}

TEST_F(OpinionFormTest, AFailedSendingKeepsTheTextAndSaysSo)
{
    const auto window = form(&config);
    window->edtEmail->setText(QStringLiteral("ana@x.es"));
    QTest::keyClicks(window->mmoComent, QStringLiteral("Me falta un informe"));
    // Inserted at the cursor, which the typing left at the end, so the comment becomes "Me falta
    // un informe por años"; setPlainText would replace what was typed.
    window->mmoComent->insertPlainText(QString::fromUtf8(" por años"));
    window->SendButton->click();
    EXPECT_EQ(sent, QStringList{QString::fromUtf8("ana@x.es|Me falta un informe por años")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lblInfo->text(),
              QString::fromUtf8("Se ha producido un error al conectar con el servidor."));
    EXPECT_TRUE(window->lblInfo->font().bold());
    EXPECT_EQ(window->edtEmail->text(), QStringLiteral("ana@x.es"));
    EXPECT_EQ(window->mmoComent->toPlainText(), QString::fromUtf8("Me falta un informe por años"));
    EXPECT_TRUE(window->SendButton->isEnabled());
    expectNothingClipped(*window, "opinion failed");
    grabFor(*window, "TfrmOpinion-failed");

    // The same window and the same text, now with a sending that works: a failure must leave the
    // form ready for another try, and only success closes it.
    sendWorks = true;
    window->SendButton->click();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OpinionFormTest, NoVolverAMostrarIsWrittenAtOnce)
{
    const auto window = form(&config);
    window->chkNoShow->click();
    // The default passed is the opposite of what is expected, here and at the read after the
    // second click, so a value that was never written fails the test instead of passing by its
    // default.
    EXPECT_TRUE(config.readBoolean(ConfigScope::User, kNoShowOpinionKey, false));
    EXPECT_EQ(window->btnCancel->text(), QStringLiteral("Cerrar"));
    window->chkNoShow->click();
    EXPECT_FALSE(config.readBoolean(ConfigScope::User, kNoShowOpinionKey, true));
    EXPECT_EQ(window->btnCancel->text(), QString::fromUtf8("Más tarde"));
    // The third click leaves the box checked, and the form is then closed with its cancel button:
    // the setting must hold although the result is Rejected.
    window->chkNoShow->click();
    window->btnCancel->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);

    // From then on the form is not offered.
    QObject context;
    bool seen = false;
    // The empty handler is there only to set seen should a form appear.
    onNextDialog<TfrmOpinion>(context, seen, [](TfrmOpinion &) {});
    ShowOpinionForm(2, &config, {}, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(seen);
}

namespace {

// Runs the whole main window on a scoped home. The tests write settings through TConfig objects of
// their own, and the window finds them when it starts, so they must be written before started().
class UpdateInMainWindowTest : public ::testing::Test
{
protected:
    // Turns off the welcome screen and the exit question, which would otherwise come between the
    // test and the dialogs it waits for.
    void SetUp() override
    {
        TConfig config;
        config.WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
        config.WriteUserValue(QStringLiteral("ConfirmExit"), ConfigValue::boolean(false));
    }
    // Not part of SetUp, because some checks need a start with no service. A test that wants the
    // automatic check must turn it on after this call, which writes it as off.
    void setUpService()
    {
        // Nothing listens there; the start's check is off.
        TConfig config;
        config.WriteMachineValue(QStringLiteral("ServiceAddress"),
                                 ConfigValue::string(QStringLiteral("http://127.0.0.1:1/r")));
        config.WriteMachineValue(QStringLiteral("ServiceSharedText"),
                                 ConfigValue::string(QStringLiteral("0123456789abcdef")));
        config.WriteMachineValue(TCheckVersion::kAutoCheckKey, ConfigValue::boolean(false));
    }
    std::unique_ptr<TfrmMain> started()
    {
        auto window = std::make_unique<TfrmMain>();
        window->show();
        QApplication::processEvents();
        return window;
    }
    // Closes the window; whether the opinion form came.
    bool closeOffersOpinion(TfrmMain &window)
    {
        bool seen = false;
        // Set up before close(), since the form is offered while the window closes. The handler
        // rejects the form so that the close can go on, and seen is final when close() returns.
        onNextDialog<TfrmOpinion>(window, seen, [](TfrmOpinion &form) { form.reject(); });
        window.close();
        return seen;
    }

    ScopedHome home;
};

} // namespace

TEST_F(UpdateInMainWindowTest, TheCommandIsInHerramientasAndShowsTheDialog)
{
    const auto window = started();
    QAction *command = nullptr;
    // Found by its full text, mnemonic marks included, among the actions added to the window
    // itself; the menu is looked up separately below, so the command must be in both places.
    for (QAction *action : window->actions()) {
        if (action->text() == QString::fromUtf8("&Comprobar si &existe una actualización"))
            command = action;
    }
    ASSERT_TRUE(command);
    QMenu *tools = nullptr;
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->title() == QStringLiteral("&Herramientas"))
            tools = menu;
    }
    ASSERT_TRUE(tools);
    ASSERT_TRUE(tools->actions().contains(command));
    EXPECT_EQ(tools->actions().last(), command);

    // No service set up: the dialog says so, and nothing was sent.
    bool seen = false;
    // Runs inside trigger(), while the dialog is open. The checks are EXPECT and not ASSERT: a
    // failed ASSERT would leave the handler before the click on btnCancel that closes the dialog.
    onNextDialog<TfrmCheckVersion>(*window, seen, [&](TfrmCheckVersion &dialog) {
        EXPECT_EQ(dialog.lblNewVersion->text(), QStringLiteral("Error al conectar"));
        EXPECT_TRUE(dialog.lblNote->isVisible());
        EXPECT_TRUE(dialog.CheckBox1->isVisible());
        // The dialog has to fit the smaller size as well, 1024x640; the window is resized each
        // time so that the picture shows the dialog over a window of that size.
        for (const QSize screen : {QSize(1280, 800), QSize(1024, 640)}) {
            EXPECT_LE(dialog.width(), screen.width());
            EXPECT_LE(dialog.height(), screen.height());
            window->resize(screen);
            grabOver(*window,
                     dialog,
                     QStringLiteral("TfrmCheckVersion-over-%1x%2")
                         .arg(screen.width())
                         .arg(screen.height()));
        }
        dialog.btnCancel->click();
    });
    command->trigger();
    EXPECT_TRUE(seen);
    // popup() returns at once, where exec() would wait for a choice; the events that follow let
    // the menu be drawn before it is grabbed.
    tools->popup(QPoint(0, 0));
    QApplication::processEvents();
    grabFor(*tools, "Herramientas");
    tools->hide();
}

TEST_F(UpdateInMainWindowTest, TheStartChecksOnceAWeekAndShowsNothingOfAFailure)
{
    setUpService();
    TConfig config;
    // After setUpService, which has just written this key as false.
    config.WriteMachineValue(TCheckVersion::kAutoCheckKey, ConfigValue::boolean(true));
    // Ten days back, more than the week between checks, so this start has to ask.
    const TDateTime before = today() - 10;
    config.WriteMachineValue(TCheckVersion::kLastCheckedKey, ConfigValue::date(before));
    bool seen = false;
    QObject context;
    // Waiting before the window is made, because the check belongs to the start; an update dialog
    // shown for the failure would set seen.
    onNextDialog<TfrmCheckVersion>(context, seen, [](TfrmCheckVersion &) {});
    auto window = started();
    // Asked (nothing answers there): the time is new, nothing is shown.
    EXPECT_TRUE(window->updateChecker().ConnectionError);
    // Tells a new time from the old one: if today is day 100, before is 90 and the limit 99, so a
    // time written today passes and the untouched 90 does not. A failed check therefore counts as
    // the week's check.
    EXPECT_GT(config.readDate(ConfigScope::Machine, TCheckVersion::kLastCheckedKey, NoDate),
              before + 9);
    EXPECT_FALSE(seen);
    window->options().confirmExit = false;
    window.reset();
}

TEST_F(UpdateInMainWindowTest, TheOpinionFormIsOfferedAtTheCloseWhenItCanBeSent)
{
    // No service: nothing could be sent, nothing is offered.
    EXPECT_FALSE(closeOffersOpinion(*started()));

    setUpService();
    auto window = started();
    bool seen = false;
    // The same fit check as for the update dialog, made while the form is open inside close();
    // rejecting it at the end lets the close finish.
    onNextDialog<TfrmOpinion>(*window, seen, [&](TfrmOpinion &form) {
        for (const QSize screen : {QSize(1280, 800), QSize(1024, 640)}) {
            EXPECT_LE(form.width(), screen.width());
            EXPECT_LE(form.height(), screen.height());
            window->resize(screen);
            grabOver(
                *window,
                form,
                QStringLiteral("TfrmOpinion-over-%1x%2").arg(screen.width()).arg(screen.height()));
        }
        form.reject();
    });
    window->close();
    EXPECT_TRUE(seen);

    // An update waiting to be installed holds it back.
    auto waiting = started();
    // The service is still set up and the form not yet refused, so the requested install is the
    // one thing that differs from the close above.
    waiting->updateChecker().InstallRequested = true;
    EXPECT_FALSE(closeOffersOpinion(*waiting));
    waiting->updateChecker().InstallRequested = false;

    // Written before the last window starts. With the service still there and no install
    // requested, this setting alone keeps the form away.
    TConfig().WriteUserValue(kNoShowOpinionKey, ConfigValue::boolean(true));
    EXPECT_FALSE(closeOffersOpinion(*started()));
}
