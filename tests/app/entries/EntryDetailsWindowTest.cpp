// "Detalles del registro": the entry's fields, split lines and transfer as
// the window shows them; the pointing date stored into the entry shown, and
// only when it changed; F7 closes; "&Imprimir" prints the entry's detail.
#include "app/ui/entries/EntryDetailsWindow.h"

#include "app/ui/print/PrintRequest.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/FixedTexts.h"
#include "ports/Headless.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Holds one entry that is marked, split and linked to another account, so the window has something
// to show in those fields. The tests build the window themselves, because the print test has to
// change the context first.
class EntryDetailsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Built over the members declared before it, so it is also destroyed before them.
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, QString(), [] {
                return QStringLiteral("Casa");
            });
        TApunte &added = Entry(encodeDate(2026, 3, 5))
                             .valueDate(encodeDate(2026, 3, 7))
                             .debit("100,00")
                             .payee("Mercado")
                             .type("Tarjeta")
                             .mark("P", encodeDate(2026, 3, 31))
                             .addTo(document);
        // The split category and the split lines go together: the category makes the window show
        // "[Operación desglosada]", the lines fill its list.
        added.CAT = kSplitCategory;
        TDesglose split;
        split.Category = "Casa";
        split.Subcategory = "Luz";
        split.Amount = "60,00";
        added.Splits = {split};
        added.LIAISON = "Ahorro";
        added.RunningBalance = -100;
        entry = &added;
    }

    TDataObject document;
    TCategoryTree categories;
    ScriptedMessages messages;
    HeadlessAccountView busy;
    ProgramOptions options;
    std::unique_ptr<TestWindowContext> window;
    // Refers to the entry inside the document, so a date stored by the window can be read back
    // through it.
    TApunte *entry = nullptr;
};

TEST_F(EntryDetailsWindowTest, ShowsTheEntry)
{
    TInforecord details(window->context(), *entry);
    EXPECT_EQ(details.windowTitle(), q("Detalles sobre el registro seleccionado"));
    EXPECT_EQ(details.fieldText(q("Fecha :")), QStringLiteral("05/03/2026"));
    EXPECT_EQ(details.fieldText(q("Fecha valor:")), QStringLiteral("07/03/2026"));
    EXPECT_EQ(details.fieldText(q("Tipo:")), QStringLiteral("Tarjeta"));
    EXPECT_EQ(details.fieldText(q("Categoría:")), q("[Operación desglosada]"));
    EXPECT_EQ(details.fieldText(q("Punteo:")), QStringLiteral("Punteado"));
    // Only the beginning is compared, as more text may follow the amount.
    EXPECT_TRUE(details.fieldText(q("Gasto:")).startsWith(QStringLiteral("100,00")));
    EXPECT_EQ(details.fieldText(q("Cuenta relacionada:")), QStringLiteral("Ahorro"));
    EXPECT_EQ(details.pointingDateEdit()->date(), encodeDate(2026, 3, 31));
    ASSERT_EQ(details.splitList()->topLevelItemCount(), 1);
    // Column 1 of a split line holds the subcategory.
    EXPECT_EQ(details.splitList()->topLevelItem(0)->text(1), QStringLiteral("Luz"));
    // isHidden() is used because the window is never shown here: isVisible() would be false for
    // the button in any case.
    EXPECT_TRUE(details.printButton()->isHidden()) << "no printer: no button";
}

TEST_F(EntryDetailsWindowTest, ThePointingDateGoesIntoTheEntryOnlyWhenItChanged)
{
    // Shared by both windows below, so the counts add up over the whole test.
    int changes = 0;
    {
        TInforecord unchanged(window->context(), *entry);
        QObject::connect(&unchanged, &TInforecord::entryChanged, [&changes] { ++changes; });
        unchanged.show();
        QApplication::setActiveWindow(&unchanged);
        // The key goes to the close button, a child, and still has to close the window.
        QTest::keyClick(unchanged.closeButton(), Qt::Key_F7);
        EXPECT_FALSE(unchanged.isVisible()) << "F7 closes";
    }
    // Opening and closing with the date untouched reports no change and leaves the account
    // unmodified.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(document.AccountModified);

    TInforecord details(window->context(), *entry);
    QObject::connect(&details, &TInforecord::entryChanged, [&changes] { ++changes; });
    details.show();
    // Changing the date from 31 March to 2 April stores it at once, without waiting for the window
    // to close.
    details.pointingDateEdit()->setDate(encodeDate(2026, 4, 2));
    EXPECT_EQ(entry->DATEP, encodeDate(2026, 4, 2));
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(changes, 1);
    details.closeButton()->click();
    EXPECT_EQ(changes, 1) << "closing stores nothing more";
}

TEST_F(EntryDetailsWindowTest, ImprimirPrintsTheEntrysDetail)
{
    std::vector<PrintRequest> printed;
    // Set before the window is built, so that the context it receives can print; with a print
    // function present the button is no longer hidden. The requests are collected instead of being
    // printed.
    window->setPrint([&printed](const PrintRequest &request) { printed.push_back(request); });
    TInforecord details(window->context(), *entry);
    ASSERT_FALSE(details.printButton()->isHidden());
    details.printButton()->click();
    ASSERT_EQ(printed.size(), 1u);
    // The request lays out its listing for A4, and the pages are turned into plain text to search
    // in.
    const std::string pages = DumpText(printed[0].listing(kPaperA4));
    EXPECT_NE(pages.find("Detalles sobre el registro seleccionado"), std::string::npos);
    // The tab and the line end pin "Luz" down as the last cell of a line, the split line's
    // subcategory, rather than a match inside some other text.
    EXPECT_NE(pages.find("\tLuz\n"), std::string::npos) << pages;
}

} // namespace
