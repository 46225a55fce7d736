// The AEB 43 import window driven as a user would: a statement chosen, its
// accounts and details shown, the payee position changed, a refused file and
// "&Importar" with what it adds to the account.
#include "app/ui/exchange/ImportN43Form.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "support/Aeb43Records.h"
#include "support/FakeAccountView.h"
#include "support/FakeFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/WindowPictures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;
using namespace balanzo::test::aeb43;

namespace {

// Opens the import window over a temporary folder and reads back what its widgets show, what it
// tells through the scripted messages and what it adds to the document's Apuntes. The set-up
// writes extracto.n43 with two accounts, and tests that need a faulty statement write their own
// file beside it. A form is built from context(), given its statement by the open label or by
// loadFile, and then imports through its button or accept(). The document, messages and file
// dialogs belong to the fixture, so forms made one after another in a test share them.
class ImportN43FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        window.folders().statements = work.path();
        setFixedToday(encodeDate(2024, 4, 2));
        writeFile(QStringLiteral("extracto.n43"), twoAccounts());
    }
    // The fixed day is set through a free function and is not held by the fixture, so it is put
    // back here to keep it from reaching later tests.
    void TearDown() override { setFixedToday(NoDate); }

    QString path(const QString &name) const { return QDir(work.path()).filePath(name); }
    // Opening with WriteOnly empties an earlier file of that name, and the QFile closes on return,
    // so the bytes are on disk before a form reads them. The ASSERT ends this helper alone; the
    // calling test goes on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ImportN43Context context() { return {window.context(), files}; }

    static QStringList row(QTableWidget *grid, int row)
    {
        QStringList texts;
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem *item = grid->item(row, column);
            texts << (item ? item->text() : QString());
        }
        return texts;
    }

    QTemporaryDir work;
    TDataObject document;
    ScriptedMessages messages;
    FakeFileDialogs files;
    TCategoryTree categories;
    FakeAccountView busy;
    ProgramOptions options; // the default "N43c" concepts
    // Declared last because members are built in declaration order and this one takes those above
    // it.
    TestWindowContext window{document, categories, messages, busy, options, work.path(), nullptr};
};

TEST_F(ImportN43FormTest, ChosenFileShowsItsFirstAccount)
{
    TFormImportN43 form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Importar archivo AEB 43"));
    EXPECT_FALSE(form.importButton()->isEnabled());
    EXPECT_FALSE(form.accountCombo()->isEnabled());
    EXPECT_EQ(form.grid()->rowCount(), 1);

    files.answer = path(QStringLiteral("extracto.n43"));
    form.SC_LabelOpenClick();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].folder, work.path());
    EXPECT_TRUE(files.asked[0].filter.contains(QStringLiteral("Todos los archivos")));

    EXPECT_EQ(form.accountCombo()->count(), 2);
    EXPECT_TRUE(form.accountCombo()->isEnabled());
    EXPECT_EQ(form.accountCombo()->currentText(), QStringLiteral("GARCIA LOPEZ JUAN"));
    EXPECT_EQ(form.detail(TFormImportN43::Bank)->text(), QStringLiteral("2100"));
    EXPECT_EQ(form.detail(TFormImportN43::Account)->text(), QStringLiteral("0200051332"));
    EXPECT_EQ(form.detail(TFormImportN43::Start)->text(), QStringLiteral("01/01/24"));
    EXPECT_EQ(form.detail(TFormImportN43::Balance)->text(), QStringLiteral("1234,56"));
    EXPECT_EQ(form.detail(TFormImportN43::Movements)->text(), QStringLiteral("3"));
    ASSERT_EQ(form.grid()->rowCount(), 3);
    EXPECT_EQ(row(form.grid(), 0),
              (QStringList{QStringLiteral("31/12/23"),
                           QStringLiteral("02/01/24"),
                           QStringLiteral("Domiciliados - Recibos - Letras - Pagos por su cuenta"),
                           QStringLiteral("Debe"),
                           QStringLiteral("65,35"),
                           QStringLiteral("MERCADONA"),
                           QStringLiteral("COMPRA TARJETA 4B/VALENCIA")}));
    EXPECT_EQ(form.grid()->item(1, 3)->text(), QStringLiteral("Haber"));
    EXPECT_TRUE(form.importButton()->isEnabled());
    // The form has not been shown, so isVisible() would be false whatever the label's state;
    // isVisibleTo tells whether it would appear along with the form.
    EXPECT_FALSE(form.warningLabel()->isVisibleTo(&form));
    EXPECT_TRUE(messages.shown.empty());

    // The payee position and the second account fill the grid again.
    form.payeePosition()->setValue(2);
    // The texts of this movement are MERCADONA, COMPRA TARJETA 4B and VALENCIA: the first was the
    // payee until now, and position 2 takes the second.
    EXPECT_EQ(form.grid()->item(0, 5)->text(), QStringLiteral("COMPRA TARJETA 4B"));
    form.accountCombo()->setCurrentIndex(1);
    // Three rows go down to one, so rows of the former account must not stay behind.
    EXPECT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.detail(TFormImportN43::Client)->text(), QStringLiteral("GARCIA LOPEZ ANA"));
    EXPECT_EQ(form.detail(TFormImportN43::Balance)->text(), QStringLiteral("-7,77"));
    EXPECT_EQ(form.detail(TFormImportN43::Movements)->text(), QStringLiteral("1"));
}

TEST_F(ImportN43FormTest, RefusedOrEmptyFilesLeaveNothingToImport)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *error; // part of the message shown, or none
        const char *count; // "Apuntes:"
    };
    // The count depends on how the file fails: a line too long leaves the field blank, while a
    // file with no account or with a bad movement shows 0.
    const Case cases[] = {
        {"no account", QByteArray("nada\r\n"), nullptr, "0"},
        {"a line too long",
         QByteArray::fromStdString(header("1", "TITULAR") + "X\r\n"),
         "más de 80 caracteres",
         ""},
        {"a blank debit/credit key",
         file({header("1", "TITULAR"),
               movement("240105", "240105", "12", " ", "00000000001000", "X")}),
         "Clave de debe/haber no válida",
         "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The messages outlive the form of each round, so without this the count of one below
        // would include earlier rounds.
        messages.shown.clear();
        writeFile(QStringLiteral("malo.n43"), c.bytes);
        TFormImportN43 form(context());
        form.loadFile(path(QStringLiteral("malo.n43")));
        EXPECT_FALSE(form.importButton()->isEnabled());
        EXPECT_EQ(form.detail(TFormImportN43::Movements)->text(), QString::fromUtf8(c.count));
        if (c.error) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.error)))
                << messages.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        // Calling accept() goes past the disabled button, so the form itself has to refuse to add
        // entries.
        form.accept();
        EXPECT_EQ(document.Apuntes.count(), 0);
    }
}

TEST_F(ImportN43FormTest, ImportAddsEveryMovementAndClosesTheWindow)
{
    TFormImportN43 form(context());
    // Shown first, so that being hidden after the click proves that the import closed it.
    form.show();
    ASSERT_TRUE(form.loadFile(path(QStringLiteral("extracto.n43"))));
    form.importButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.outcome().imported, 3);
    ASSERT_EQ(document.Apuntes.count(), 3);
    EXPECT_EQ(document.Apuntes[2].TYPE, "Concepto no encontrado (42)");
    // Compares addresses: lastImported points at the entry stored in the document, here index 2 of
    // three, and not at a copy.
    EXPECT_EQ(form.outcome().lastImported, &document.Apuntes[2]);
}

TEST_F(ImportN43FormTest, AnInvalidDateKeepsTheWindowAndTheAccount)
{
    // 240230 is 30 February 2024. The file still loads and the button is enabled, so the date is
    // refused at the import and not at the reading.
    writeFile(QStringLiteral("fecha.n43"),
              file({header("1", "TITULAR"),
                    movement("240230", "240230", "12", "1", "00000000001000", "X"),
                    footer("2", "00000000000000")}));
    TFormImportN43 form(context());
    form.show();
    ASSERT_TRUE(form.loadFile(path(QStringLiteral("fecha.n43"))));
    ASSERT_TRUE(form.importButton()->isEnabled());
    form.importButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(document.Apuntes.count(), 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(
        messages.shown.back().text.contains(QString::fromUtf8("Fecha no válida \"30/02/24\"")));
}

TEST_F(ImportN43FormTest, TheEndOfTheAccountMissingIsToldOnTheWindow)
{
    // No footer record follows the movement. That is a warning and not a refusal: loadFile still
    // returns true and the grid is filled.
    writeFile(QStringLiteral("corto.n43"),
              file({header("1", "TITULAR"),
                    movement("240105", "240105", "12", "1", "00000000001000", "TIENDA")}));
    TFormImportN43 form(context());
    form.show();
    ASSERT_TRUE(form.loadFile(path(QStringLiteral("corto.n43"))));
    EXPECT_TRUE(form.warningLabel()->isVisible());
    EXPECT_TRUE(form.warningLabel()->text().contains(QStringLiteral("registro final (33)")));
    EXPECT_EQ(form.grid()->item(0, 5)->text(), QStringLiteral("TIENDA"));
}

TEST_F(ImportN43FormTest, WindowAtTwoSizes)
{
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640)}) {
        TFormImportN43 form(context());
        // The size is capped and never enlarged: a form narrower than 1280 keeps its own width.
        form.resize(std::min(form.width(), size.width()), std::min(form.height(), size.height()));
        form.show();
        ASSERT_TRUE(form.loadFile(path(QStringLiteral("extracto.n43"))));
        grabFor(form, QStringLiteral("import-n43-%1x%2").arg(size.width()).arg(size.height()));
    }
}

} // namespace
