// The archiving dialog and the two commands around it, driven as a user
// would: the copy question, the period and action chosen, the archive file
// named through "Examinar", the checks of "Aceptar", the archive written
// before the entries leave (and a write that fails leaving the account as it
// was), and an archive's entries inserted back, with its password.
#include "app/ui/archive/ArchiveForm.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/FixedTexts.h"
#include "ports/SessionPorts.h"
#include "storage/ClosedAccountFile.h"
#include "support/CopyQuestion.h"
#include "support/FakeAccountView.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Plays the password prompt from a queue. Each call records its heading, even when the answer is a
// cancel, so an empty headings list proves that no password was asked. Once the queue runs out,
// further prompts count as cancelled.
class FakePasswordDialog final : public PasswordDialog
{
public:
    std::deque<std::optional<AnsiString>> typed; // empty: cancelled
    QStringList headings;

    std::optional<AnsiString> askPassword(const QString &heading, const QString &, bool) override
    {
        headings << heading;
        if (typed.empty())
            return std::nullopt;
        // Copied out before pop_front(), which destroys the front element.
        std::optional<AnsiString> next = typed.front();
        typed.pop_front();
        return next;
    }
};

// Typed into the date field, then the field is left.
void typeDate(DateEdit *field, const char *text)
{
    QLineEdit *edit = field->lineEdit();
    // With the old text selected, the typed keys replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    // The dialog reacts to the field being left, so a focus-out event is delivered by hand.
    // sendEvent() handles it before returning and does not take ownership, which is why the event
    // can live on the stack.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Credits minus debits over the whole document. The fixture gives 200 - 55 = 145, the figure that
// archiving with a balance entry must keep.
double balance(const TDataObject &document)
{
    double total = 0;
    for (const TApunte &entry : document.Apuntes)
        total += AmountValue(entry.CREDIT) - AmountValue(entry.DEBIT);
    return total;
}

// Runs the commands and the dialog on an account of five entries, three of them in January. Those
// three come to 100 - 30 + 100 = 170, the credit expected in the balance entry.
class ArchiveFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        document.Cuenta.ResetHeader();
        document.Cuenta.CRYPT = false;
        // This entry and the one of 1 February lie one day outside January on either side, so a
        // wrong bound at either end would change the count of three archived entries.
        add(encodeDate(2025, 12, 31), "5,00", "", "Antes");
        add(encodeDate(2026, 1, 5), "", "100,00", "Nómina");
        add(encodeDate(2026, 1, 10), "30,00", "", "Mercado");
        add(encodeDate(2026, 1, 20), "", "100,00", "Nómina");
        add(encodeDate(2026, 2, 1), "20,00", "", "Después");
    }

    // Exactly one of debit and credit is expected to be filled, the other being "" and not null,
    // since the type is chosen from the first character of credit: "100,00" gives an income, "" an
    // expense. Entries are added in date order, and tests that index the document rely on that.
    void add(TDateTime date, const char *debit, const char *credit, const char *payee)
    {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = date;
        entry->DATEVALUE = date;
        entry->DEBIT = debit;
        entry->CREDIT = credit;
        entry->TIERS = ansi(payee);
        entry->TYPE = *credit ? kIncomeText : kExpenseText;
        document.AppendEntry(std::move(entry));
    }

    QString inWork(const char *name) const { return QDir(work.path()).filePath(q(name)); }

    // The commands' context; the window's messages are these.
    ArchiveCommandContext context(UserMessages &messages)
    {
        // emplace() destroys the window context of the previous call before building the new one,
        // so a context obtained earlier must no longer be in use.
        window.emplace(document, categories, messages, busy, options, work.path(), nullptr);
        // The last element stands in for the copy command: it counts its calls and reports
        // copyMade, read when it is called, so a test can set the outcome beforehand.
        return {window->context(), files, passwords, accountPath, [this] {
                    ++copies;
                    return copyMade;
                }};
    }

    // January as the period, the archive date proposed by the end date.
    static void fillJanuary(TFormPurge &form)
    {
        typeDate(form.startEdit(), "01/01/2026");
        typeDate(form.endEdit(), "31/01/2026");
    }

    // Payees in the order the document stores its entries, so a comparison checks both which
    // entries remain and where they stand.
    QStringList payees() const
    {
        QStringList result;
        for (const TApunte &entry : document.Apuntes)
            result << ansiToQString(entry.TIERS);
        return result;
    }

    // Must stay before accountPath, whose initial value is built from this folder; members are
    // initialised in the order they are declared.
    QTemporaryDir work;
    QString accountPath = inWork("Corriente.lgr");
    ScriptedMessages script;
    FakeAccountView busy;
    FakeFileDialogs files;
    FakePasswordDialog passwords;
    TDataObject document;
    TCategoryTree categories;
    ProgramOptions options;
    // Declared after the document, categories, script and options it was built from, so it is
    // destroyed before them.
    std::optional<TestWindowContext> window;
    int copies = 0;
    bool copyMade = true;
};

} // namespace

TEST_F(ArchiveFormTest, ArchivingJanuaryWritesTheArchiveAndLeavesTheBalanceEntry)
{
    // Answers the copy question by itself, while the question is still recorded in script; that is
    // why the first message shown is the question.
    CopyQuestionAnswer messages(script, MessageResult::No);
    const QString archivePath = inWork("Archivo_Corriente.lgr");
    files.answer = archivePath;
    const double before = balance(document);
    QObject timers;
    bool seen = false;
    // Set up before the command runs, because ArchiveRecords creates the dialog itself and does
    // not return until it has closed. The values filled in here are those the command then works
    // with.
    onNextDialog<TFormPurge>(timers, seen, [&](TFormPurge &form) {
        EXPECT_TRUE(form.saveButton()->isChecked());
        fillJanuary(form);
        EXPECT_EQ(form.archiveDateEdit()->lineEdit()->text(), QStringLiteral("31/01/2026"));
        QTest::mouseClick(form.browseButton(), Qt::LeftButton);
        EXPECT_EQ(form.fileNameEdit()->text(), archivePath);
        grabFor(form, "archive");
        QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
    });

    const ArchiveResult result = ArchiveRecords(context(messages), nullptr);

    ASSERT_TRUE(seen);
    ASSERT_FALSE(script.shown.empty());
    EXPECT_EQ(script.shown.front().boxKind, MessageKind::Question);
    EXPECT_TRUE(
        script.shown.front().text.endsWith(q("¿Desea realizar una copia de la cuenta ahora?")));
    // Answering "No" goes on to the dialog without calling the copy command.
    EXPECT_EQ(copies, 0);
    // "Examinar" asked in the work folder for "Archivo_" and the account's name.
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].kind, QStringLiteral("save"));
    EXPECT_EQ(files.asked[0].title, QStringLiteral("Guardar los registros como..."));
    EXPECT_EQ(files.asked[0].filter, QStringLiteral("Archivos Balanzo (*.lgr)"));
    EXPECT_EQ(files.asked[0].suffix, QStringLiteral("lgr"));
    EXPECT_EQ(files.asked[0].folder, work.path());
    EXPECT_EQ(files.asked[0].fileName, QStringLiteral("Archivo_Corriente.lgr"));

    EXPECT_TRUE(result.archiveWritten);
    EXPECT_EQ(result.removed, 3);
    EXPECT_EQ(result.change.refresh, BalanceRefresh::Sorted);
    ASSERT_NE(result.change.entry, nullptr);
    const TApunte &balanceEntry = *result.change.entry;
    EXPECT_EQ(balanceEntry.TYPE, kIncomeText);
    // The income of 100 + 100 less the expense of 30 gives a positive 170, so the entry is an
    // income with an empty debit.
    EXPECT_EQ(balanceEntry.CREDIT, "170,00");
    EXPECT_EQ(balanceEntry.DEBIT, "");
    EXPECT_EQ(balanceEntry.DATE, encodeDate(2026, 1, 31));
    EXPECT_EQ(balanceEntry.TIERS, kProgramName);
    EXPECT_EQ(balanceEntry.NOTES, "Archivado (01/01/2026 - 31/01/2026)");
    // The balance entry, dated 31/01, stands after the one of 01/02: at this point the document is
    // not in date order, and the Sorted refresh in the result tells the caller what has to follow.
    EXPECT_EQ(payees(), QStringList({q("Antes"), q("Después"), QStringLiteral("Balanzo")}));
    // -5 - 20 + 170 = 145, the same as before the three entries left.
    EXPECT_DOUBLE_EQ(balance(document), before);
    EXPECT_TRUE(document.AccountModified);

    // The archive is an account file with the three entries, latest first.
    const std::unique_ptr<ClosedAccountFile> archive = ReadClosedAccountFile(archivePath);
    // Read back from disk, so this checks what was really written and not what the command
    // reported.
    ASSERT_EQ(archive->document.Apuntes.count(), 3);
    EXPECT_EQ(archive->document.Apuntes[0].DATE, encodeDate(2026, 1, 20));
    EXPECT_EQ(archive->document.Apuntes[1].DATE, encodeDate(2026, 1, 10));
    EXPECT_EQ(archive->document.Apuntes[2].DATE, encodeDate(2026, 1, 5));

    // Inserted back, then once more: the entries come back each time.
    files.answer = archivePath;
    // The two entries outside January, the balance entry and the three from the archive make six.
    // The balance entry is not taken out when the archived entries return.
    EXPECT_EQ(InsertArchiveRecords(context(messages)).refresh, BalanceRefresh::Sorted);
    EXPECT_EQ(document.Apuntes.count(), 6);
    EXPECT_EQ(files.asked.back().kind, QStringLiteral("open"));
    EXPECT_EQ(files.asked.back().title, q("Abrir una Cuenta \"Balanzo\""));
    EXPECT_EQ(files.asked.back().filter, QStringLiteral("Archivos Balanzo (*.lgr)"));
    EXPECT_EQ(files.asked.back().folder, work.path());
    InsertArchiveRecords(context(messages));
    EXPECT_EQ(document.Apuntes.count(), 9);
    // The two originals left with the archive, so the four come from two insertions of two each:
    // entries already present are not filtered out.
    EXPECT_EQ(payees().count(q("Nómina")), 4);
    // The archive of an account without a password opens without a prompt.
    EXPECT_TRUE(passwords.headings.isEmpty());
}

TEST_F(ArchiveFormTest, DeletingWithoutArchiveAsksFirstThenLeavesAnIntermediateBalance)
{
    // Refusal comes first because it must leave the five entries untouched; the accepted run then
    // starts from the same account.
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        script.shown.clear();
        script.answers = {goOn}; // "No ha creado el archivo de copia de seguridad ..."
        CopyQuestionAnswer messages(script, MessageResult::No);
        QObject timers;
        bool seen = false;
        onNextDialog<TFormPurge>(timers, seen, [](TFormPurge &form) {
            fillJanuary(form);
            QTest::mouseClick(form.deleteButton(), Qt::LeftButton);
            EXPECT_FALSE(form.browseButton()->isEnabled());
            EXPECT_FALSE(form.fileNameEdit()->isEnabled());
            QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
        });

        const ArchiveResult result = ArchiveRecords(context(messages), nullptr);

        ASSERT_TRUE(seen);
        // The copy question, then the warning. The warning comes only after "Aceptar", so refusing
        // it ends the whole command.
        ASSERT_EQ(script.shown.size(), 2u);
        EXPECT_EQ(script.shown[1].boxKind, MessageKind::Warning);
        EXPECT_EQ(script.shown[1].text,
                  q("No ha creado el archivo de copia de seguridad\rlos registros se perderán "
                    "definitivamente,\r¿continuar?"));
        EXPECT_FALSE(result.archiveWritten);
        // The folder holds no file at all, neither an archive nor a partly written one.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
        if (!goOn) {
            EXPECT_FALSE(result.change.changed());
            EXPECT_EQ(document.Apuntes.count(), 5);
            // Also depends on SetUp, which adds its entries without leaving the account marked as
            // modified.
            EXPECT_FALSE(document.AccountModified);
            continue;
        }
        ASSERT_NE(result.change.entry, nullptr);
        // Without an archive the entry has this type instead of an income, while its amount is
        // worked out in the same way.
        EXPECT_EQ(result.change.entry->TYPE, "Saldo Intermedio");
        EXPECT_EQ(result.change.entry->CREDIT, "170,00");
        // Five entries less the three of January plus the balance entry.
        EXPECT_EQ(document.Apuntes.count(), 3);
    }
}

TEST_F(ArchiveFormTest, AnArchiveThatCannotBeWrittenLeavesTheAccountAsItWas)
{
    CopyQuestionAnswer messages(script, MessageResult::No);
    // A folder that is not there.
    files.answer = inWork("falta/Archivo_Corriente.lgr");
    QObject timers;
    bool seen = false;
    // The dialog accepts the name although its folder is missing, so the failure comes when the
    // archive is written, after the dialog has closed.
    onNextDialog<TFormPurge>(timers, seen, [](TFormPurge &form) {
        fillJanuary(form);
        QTest::mouseClick(form.browseButton(), Qt::LeftButton);
        QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
    });
    const QStringList before = payees();

    const ArchiveResult result = ArchiveRecords(context(messages), nullptr);

    ASSERT_TRUE(seen);
    EXPECT_FALSE(result.archiveWritten);
    EXPECT_FALSE(result.change.changed());
    EXPECT_EQ(result.removed, 0);
    // Same entries in the same order: nothing is removed until the archive has been written.
    EXPECT_EQ(payees(), before);
    EXPECT_FALSE(document.AccountModified);
    ASSERT_FALSE(script.shown.empty());
    EXPECT_EQ(script.shown.back().kind, QStringLiteral("ShowError"));
    EXPECT_TRUE(script.shown.back().text.startsWith(q("Los registros no se han archivado:")));
    EXPECT_EQ(script.shown.back().detail, q("La cuenta no ha cambiado."));
}

// Runs both commands through the same four outcomes of the copy question. Only "No", or "Yes"
// followed by a copy that was made, lets a command go on.
TEST_F(ArchiveFormTest, TheCopyQuestionComesBeforeEitherCommand)
{
    struct Case
    {
        MessageResult answer;
        bool copyMade;
        // How many times the copy command must run for each of the two commands, not for both
        // together; the counter is set back to zero between them.
        int copies;
        bool goesOn;
    };
    const Case cases[] = {
        {MessageResult::Cancel, true, 0, false},
        {MessageResult::Yes, false, 1, false}, // the copy's own dialog cancelled
        {MessageResult::Yes, true, 1, true},
        {MessageResult::No, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        SCOPED_TRACE(c.copyMade);
        CopyQuestionAnswer messages(script, c.answer);
        copyMade = c.copyMade;

        copies = 0;
        QObject timers;
        bool seen = false;
        // The handler fills in and accepts nothing, so even in the cases that go on the account
        // must stay unchanged; what counts is whether the dialog came.
        onNextDialog<TFormPurge>(timers, seen, [](TFormPurge &) {});
        EXPECT_FALSE(ArchiveRecords(context(messages), nullptr).change.changed());
        EXPECT_EQ(seen, c.goesOn);
        EXPECT_EQ(copies, c.copies);

        copies = 0;
        files.asked.clear();
        // No file chosen, as when the open dialog is cancelled. The number of times it was asked
        // for shows whether the command went past the copy question.
        files.answer.reset();
        EXPECT_FALSE(InsertArchiveRecords(context(messages)).changed());
        EXPECT_EQ(files.asked.size(), c.goesOn ? 1u : 0u);
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(document.Apuntes.count(), 5);
    }
}

TEST_F(ArchiveFormTest, AcceptingChecksTheDatesAndTheFileName)
{
    struct Case
    {
        const char *start;
        const char *end;
        bool save;
        const char *file;
        const char *errors; // the error box's lines; empty: the dialog closes
    };
    // Problems are gathered in one box, dates first. A missing file name counts only when saving,
    // an impossible date such as 31/02 differs from an empty one, and the order of the dates is
    // reported when both are valid. Equal dates are accepted as a one-day period.
    const Case cases[] = {
        {"",
         "",
         true,
         "",
         "- El periodo de inicio no ha sido introducido\r\n"
         "- La fecha de fin no ha sido indicada\r\n"
         "- El nombre del archivo de la copia de seguridad no ha sido introducido"},
        {"",
         "",
         false,
         "",
         "- El periodo de inicio no ha sido introducido\r\n"
         "- La fecha de fin no ha sido indicada"},
        {"31/02/2026",
         "31/13/2026",
         false,
         "",
         "- El periodo de inicio no es válido\r\n- La fecha de fin no es válida"},
        {"01/02/2026",
         "31/01/2026",
         false,
         "",
         "- La fecha de fin no es superior o igual a la de inicio"},
        {"01/01/2026", "01/01/2026", false, "", ""},
        {"01/01/2026", "31/01/2026", true, "Archivo.lgr", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.end);
        script.shown.clear();
        // Built directly rather than through ArchiveRecords, so only the checks of the dialog run
        // and no entry is touched.
        TFormPurge form(accountPath, work.path(), script, files);
        form.show();
        // Typed without leaving the fields: "Aceptar" reads them as they are.
        form.startEdit()->lineEdit()->setText(QString::fromLatin1(c.start));
        form.endEdit()->lineEdit()->setText(QString::fromLatin1(c.end));
        (c.save ? form.saveButton() : form.deleteButton())->setChecked(true);
        // An empty name is passed on as empty. Joined to the folder it would become a non-empty
        // path, and the missing name would not be reported.
        form.fileNameEdit()->setText(*c.file ? work.filePath(QString::fromLatin1(c.file))
                                             : QString());
        form.acceptButton()->click();
        if (*c.errors) {
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].kind, QStringLiteral("ShowErrors"));
            EXPECT_EQ(script.shown[0].text, QStringLiteral("La operación no puede iniciarse"));
            EXPECT_EQ(script.shown[0].detail, q(c.errors));
            // After an error the dialog stays open so that the fields can be corrected.
            EXPECT_TRUE(form.isVisible());
        } else {
            EXPECT_TRUE(script.shown.empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_FALSE(form.isVisible());
        }
    }
}

TEST_F(ArchiveFormTest, LeavingTheEndDateProposesItAsTheArchiveDate)
{
    TFormPurge form(accountPath, work.path(), script, files);
    form.show();
    // Leaving the end date is what fills the archive date, which is empty until then.
    typeDate(form.endEdit(), "31/01/2026");
    EXPECT_EQ(form.archiveDateEdit()->lineEdit()->text(), QStringLiteral("31/01/2026"));
    EXPECT_EQ(form.archiveDateEdit()->date(), encodeDate(2026, 1, 31));
    // A date already there stays.
    typeDate(form.archiveDateEdit(), "15/02/2026");
    // A later end date does not overwrite the archive date, so the two can differ: 15/02 and 28/02
    // in the values read below.
    typeDate(form.endEdit(), "28/02/2026");
    EXPECT_EQ(form.archiveDateEdit()->lineEdit()->text(), QStringLiteral("15/02/2026"));
    EXPECT_EQ(form.values().archiveDateText, "15/02/2026");
    EXPECT_EQ(form.values().endText, "28/02/2026");
}

TEST_F(ArchiveFormTest, TheFieldsFollowTheActionAndTheAdjustment)
{
    TFormPurge form(accountPath, work.path(), script, files);
    // Chosen before, the first action is back when the dialog shows.
    form.deleteButton()->setChecked(true);
    form.show();
    // Showing the dialog resets the action, so a choice made before show() is lost; tests that
    // need another action set it afterwards.
    EXPECT_TRUE(form.saveButton()->isChecked());
    EXPECT_TRUE(form.adjustCheck()->isChecked());
    EXPECT_TRUE(form.archiveDateEdit()->isEnabled());
    EXPECT_TRUE(form.browseButton()->isEnabled());

    // The adjustment governs the archive date and its label, while the action governs the file
    // button; each pair is switched on its own.
    QTest::mouseClick(form.adjustCheck(), Qt::LeftButton);
    EXPECT_FALSE(form.archiveDateEdit()->isEnabled());
    EXPECT_FALSE(form.archiveDateLabel()->isEnabled());
    EXPECT_FALSE(form.values().adjustBalance);
    QTest::mouseClick(form.deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(form.browseButton()->isEnabled());
    EXPECT_EQ(form.values().action, ArchiveAction::DeleteOnly);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(form.browseButton()->isEnabled());
    EXPECT_EQ(form.values().action, ArchiveAction::SaveToFile);
}

TEST_F(ArchiveFormTest, TheArchiveMayNotReplaceTheOpenAccount)
{
    // Left empty, since only its existence matters for the question about replacing it.
    QFile existing(inWork("Viejo.lgr"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Case
    {
        QString chosen;
        std::deque<bool> answers; // to "replace it?"
        QString kept;             // in the field afterwards
        const char *message;      // the kind of message shown, if any
    };
    // The first name differs from the open account only in capitals and is still refused, although
    // no such file was written to the folder: the names are compared without regard to case. An
    // existing file is kept in the field only after a yes, and a new name raises no question.
    const Case cases[] = {
        {inWork("CORRIENTE.lgr"), {}, QString(), "MessageBox"},
        {inWork("Viejo.lgr"), {false}, QString(), "Ask"},
        {inWork("Viejo.lgr"), {true}, inWork("Viejo.lgr"), "Ask"},
        {inWork("Nuevo.lgr"), {}, inWork("Nuevo.lgr"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        script.shown.clear();
        script.answers = c.answers;
        TFormPurge form(accountPath, work.path(), script, files);
        files.answer = c.chosen;
        QTest::mouseClick(form.browseButton(), Qt::LeftButton);
        // A refused name leaves the field as it was, empty in a new dialog.
        EXPECT_EQ(form.fileNameEdit()->text(), c.kept);
        if (!c.message) {
            EXPECT_TRUE(script.shown.empty());
            continue;
        }
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].kind, QLatin1String(c.message));
        if (script.shown[0].kind == QStringLiteral("MessageBox")) {
            EXPECT_EQ(script.shown[0].text,
                      q("¡Imposible guardar con el nombre de la cuenta abierta!"));
        }
    }
    // Cancelling the save dialog keeps what the field had.
    TFormPurge form(accountPath, work.path(), script, files);
    form.fileNameEdit()->setText(inWork("Nuevo.lgr"));
    // No answer stands for a cancelled save dialog.
    files.answer.reset();
    QTest::mouseClick(form.browseButton(), Qt::LeftButton);
    EXPECT_EQ(form.fileNameEdit()->text(), inWork("Nuevo.lgr"));
}

TEST_F(ArchiveFormTest, InsertingAProtectedArchiveAsksItsPassword)
{
    // An archive of another account, protected by "clave".
    TCuenta header = document.Cuenta;
    // Set on a copy of the header, so the open account still has no password and the prompt has to
    // appear.
    header.Password = "clave";
    // Pointers into the document itself, so the bytes are built before anything is inserted. They
    // are the two incomes, of 5 and 20 January.
    std::vector<const TApunte *> entries{&document.Apuntes[1], &document.Apuntes[3]};
    const QString path = inWork("Protegido.lgr");
    {
        // The inner block closes the file, so its content is on disk before the command reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = ArchiveFileBytes(header, entries);
        file.write(bytes.data(), qint64(bytes.size()));
    }
    CopyQuestionAnswer messages(script, MessageResult::No);
    files.answer = path;

    // Cancelled, then a wrong password three times: nothing comes in.
    EXPECT_FALSE(InsertArchiveRecords(context(messages)).changed());
    // Three wrong answers use up the attempts, and the command ends without inserting anything.
    passwords.typed = {AnsiString("mala"), AnsiString("peor"), AnsiString("otra")};
    EXPECT_FALSE(InsertArchiveRecords(context(messages)).changed());
    EXPECT_EQ(document.Apuntes.count(), 5);
    ASSERT_FALSE(passwords.headings.isEmpty());
    EXPECT_EQ(passwords.headings[0], q("Esta cuenta está protegida por una contraseña"));

    // A wrong password does not end the command: the second answer opens the archive and its two
    // entries bring the count from five to seven.
    passwords.typed = {AnsiString("mala"), AnsiString("clave")};
    EXPECT_EQ(InsertArchiveRecords(context(messages)).refresh, BalanceRefresh::Sorted);
    EXPECT_EQ(document.Apuntes.count(), 7);

    // The open account's own password opens it without asking.
    document.Cuenta.Password = "clave";
    // Emptied because the earlier prompts were recorded here; only then does an empty list show
    // that this insertion asked nothing.
    passwords.headings.clear();
    InsertArchiveRecords(context(messages));
    // The same two entries come in a second time, 7 + 2 = 9.
    EXPECT_EQ(document.Apuntes.count(), 9);
    EXPECT_TRUE(passwords.headings.isEmpty());
}

TEST_F(ArchiveFormTest, InsertingAFileThatIsNotAnAccountSaysSoAndInsertsNothing)
{
    CopyQuestionAnswer messages(script, MessageResult::No);
    QFile notAccount(inWork("Notas.lgr"));
    ASSERT_TRUE(notAccount.open(QIODevice::WriteOnly));
    // The name has the right extension but the content is not an account, so the refusal must come
    // from reading the file.
    notAccount.write("<html></html>");
    notAccount.close();
    struct Case
    {
        QString path;
        const char *message;
    };
    const Case cases[] = {
        {inWork("Falta.lgr"), "El archivo no existe"},
        {inWork("Notas.lgr"), "Archivo no compatible con esta versión de Balanzo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        script.shown.clear();
        files.answer = c.path;
        EXPECT_FALSE(InsertArchiveRecords(context(messages)).changed());
        // The copy question is the first message, so the reason for the refusal is the second.
        ASSERT_EQ(script.shown.size(), 2u);
        EXPECT_EQ(script.shown[1].text, q(c.message));
        EXPECT_EQ(document.Apuntes.count(), 5);
        // A failed insertion must not mark the account as modified, or it would seem to have
        // changes to save.
        EXPECT_FALSE(document.AccountModified);
    }
}
