// An account file read with losses: the user is told when it opens, the
// first save keeps the original beside it, and later saves never touch that
// copy. Each row is a small reproducer file.
#include "session/SessionFakes.h"
#include "storage/SafeFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Builds a complete small account around the given records. The stored balance is 0,00, so any
// other balance a test sees has been added up from the entries. The \x80 is the euro sign as a
// single byte; captions show it in UTF-8.
std::string account(const std::string &records)
{
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZAV_LX_V5><INFOSDATA>)"
           "<Version>2</Version><CRYPT>False</CRYPT><IDC></IDC><GROUP>Bancos</GROUP>"
           "<OKSOLDE>True</OKSOLDE><SOLDE>0,00</SOLDE></INFOSDATA><PRIVATEDATA>"
           "<CURRENCYSTRING>\x80</CURRENCYSTRING></PRIVATEDATA><COMPTEDATA>"
           + records + "</COMPTEDATA></ZAV_LX_V5>\r\n";
}

std::string entry(const std::string &inner)
{
    return "<RECORDCOMPTE>" + inner + "</RECORDCOMPTE>";
}

struct DamagedCase
{
    // Becomes part of the GoogleTest test name, so it must be unique and consist of letters,
    // digits and underscores.
    const char *name;
    std::string bytes;
    const char *reported;   // a piece of the warning's detail
    const char *balance;    // the balance caption once open
    const char *notInSaved; // what the save no longer holds ("" for nothing)
};

class DamagedAccount : public ::testing::TestWithParam<DamagedCase>
{
protected:
    QTemporaryDir folder;
    SessionRig rig;

    void SetUp() override
    {
        setFixedToday(encodeDate(2026, 12, 16));
        rig.session.workFolder = folder.path();
    }
    void TearDown() override
    {
        setFixedToday(NoDate);
        formatSettings() = TFormatSettings::spanish();
    }
};

// Follows one damaged file through two openings: warning, first save with the copy, then a silent
// reopening and a second save that must leave the copy as it is.
TEST_P(DamagedAccount, IsToldAndTheOriginalIsKeptOnce)
{
    const DamagedCase &c = GetParam();
    const QString file = folder.filePath(QStringLiteral("Cuenta.lgr"));
    writeFileSafely(file, c.bytes);

    rig.session.OpenAccount(file);
    ASSERT_TRUE(rig.session.accountOpen());
    // Exactly one message: the losses are gathered into the detail of a single warning.
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    // Refers to an element of the recorded list and is valid until that list is cleared further
    // down.
    const RecordedMessage &warning = rig.messages.shown[0];
    EXPECT_EQ(warning.kind, QStringLiteral("Warn"));
    EXPECT_EQ(warning.text,
              QString::fromUtf8("Parte del archivo de la cuenta no se ha podido leer"));
    EXPECT_TRUE(warning.detail.contains(QString::fromUtf8(c.reported)))
        << warning.detail.toStdString();
    // The warning names the copy in advance; the save below has to keep that promise under exactly
    // this name.
    EXPECT_TRUE(warning.detail.endsWith(
        QString::fromUtf8("el archivo original se conservará como «Cuenta.lgr.bak».")));
    EXPECT_EQ(rig.view.captions.balance, QString::fromUtf8(c.balance));

    ASSERT_TRUE(rig.session.saveAccount());
    const QString kept = file + QStringLiteral(".bak");
    // Compared with the bytes first written, not with a parsed account, since the copy must still
    // hold what the reader had to drop.
    EXPECT_EQ(readWholeFile(kept), c.bytes) << "the original, byte for byte";
    if (*c.notInSaved) {
        EXPECT_EQ(readWholeFile(file).find(c.notInSaved), std::string::npos);
    }

    // The file is healthy now: no warning, and saving again leaves the copy
    // alone and makes no other.
    rig.session.CloseAccount();
    rig.messages.shown.clear();
    rig.session.OpenAccount(file);
    EXPECT_TRUE(rig.messages.shown.empty());
    // Marks a change, so the second save has something new to write. A further copy would be named
    // with .2.bak.
    rig.document.AccountModified = true;
    ASSERT_TRUE(rig.session.saveAccount());
    EXPECT_EQ(readWholeFile(kept), c.bytes);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".2.bak")));
}

// In the first row the second entry has two dates and is dropped whole, so the balance is 10,00
// and not 10,00 - 99,00. In the second, February 2024 ends on the 29th: the date is lost but the
// entry still counts its 5,00. In the third, the two control characters go and the rest of the
// entry stays.
INSTANTIATE_TEST_SUITE_P(
    Reproducers,
    DamagedAccount,
    ::testing::Values(DamagedCase{"DateTwiceDropsTheEntry",
                                  account(entry("<DATE>2024-01-02</DATE><CREDIT>10,00</CREDIT>")
                                          + entry("<DATE>2024-01-03</DATE><DATE>2024-01-04</DATE>"
                                                  "<DEBIT>99,00</DEBIT>")),
                                  "Apunte 2: descartado, la fecha aparece 2 veces",
                                  "Saldo: 10,00 \xE2\x82\xAC",
                                  "99,00"},
                      DamagedCase{"ImpossibleDate",
                                  account(entry("<DATE>2024-02-30</DATE><CREDIT>5,00</CREDIT>")),
                                  "la fecha DATE «2024-02-30» no es válida",
                                  "Saldo: 5,00 \xE2\x82\xAC",
                                  "2024-02-30"},
                      DamagedCase{
                          "ControlCharacters",
                          account(entry("<DATE>2024-01-02</DATE><NOTES>a&#x0;b&#x1B;c</NOTES>"
                                        "<CREDIT>1,00</CREDIT>")),
                          "Apunte 1: 2 caracteres de control en NOTES",
                          "Saldo: 1,00 \xE2\x82\xAC",
                          "&#x1B;"}),
    [](const auto &info) { return std::string(info.param.name); });

// An amount that does not read counts 0 but keeps its text: saving loses
// nothing, so no copy is made, and the user is told at every opening until
// the entry is mended.
struct KeptCase
{
    // Used in a trace message and not as a test name, so spaces and commas are allowed here.
    const char *name;
    std::string bytes;
    const char *reported;
    const char *balance;
    const char *kept; // still in the saved file
};

// Reuses the set-up of DamagedAccount under a suite name of its own, because GoogleTest does not
// allow TEST_F and TEST_P in one suite. There is no parameter here, so GetParam must not be
// called.
class AmountKeptAsWritten : public DamagedAccount
{
};

TEST_F(AmountKeptAsWritten, IsToldAtEveryOpeningAndNeedsNoCopy)
{
    // In the first row the unreadable debit counts 0, which leaves 2,50. In the second, each 1e308
    // fits a double but two of them add up to infinity; counted as 0 they leave 0,10.
    const KeptCase cases[] = {
        {"thousands separators",
         account(entry("<DATE>2024-01-02</DATE><DEBIT>1.000.000,00</DEBIT>")
                 + entry("<DATE>2024-01-03</DATE><CREDIT>2,50</CREDIT>")),
         "el importe DEBIT «1.000.000,00»",
         "Saldo: 2,50 \xE2\x82\xAC",
         "<DEBIT>1.000.000,00</DEBIT>"},
        {"beyond the range, no infinity",
         account(entry("<DATE>2024-01-02</DATE><CREDIT>1e308</CREDIT>")
                 + entry("<DATE>2024-01-03</DATE><CREDIT>1e308</CREDIT>")
                 + entry("<DATE>2024-01-04</DATE><CREDIT>0,10</CREDIT>")),
         "fuera de rango",
         "Saldo: 0,10 \xE2\x82\xAC",
         "<CREDIT>1e308</CREDIT>"},
    };
    for (const KeptCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(QStringLiteral("Cuenta.lgr"));
        writeFileSafely(file, c.bytes);
        // The second round opens what the first one saved, which proves that the odd text survives
        // a save and is reported again.
        for (int opening = 0; opening < 2; ++opening) {
            rig.messages.shown.clear();
            rig.session.OpenAccount(file);
            ASSERT_TRUE(rig.session.accountOpen());
            ASSERT_EQ(rig.messages.shown.size(), 1u);
            const QString detail = rig.messages.shown[0].detail;
            EXPECT_TRUE(detail.contains(QString::fromUtf8(c.reported))) << detail.toStdString();
            // Nothing is lost on saving, so the warning must not announce a copy that will not be
            // made.
            EXPECT_FALSE(detail.contains(QStringLiteral(".bak")));
            EXPECT_EQ(rig.view.captions.balance, QString::fromUtf8(c.balance));
            rig.document.AccountModified = true;
            ASSERT_TRUE(rig.session.saveAccount());
            rig.session.CloseAccount();
            EXPECT_NE(readWholeFile(file).find(c.kept), std::string::npos);
        }
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".bak")));
    }
}

} // namespace
