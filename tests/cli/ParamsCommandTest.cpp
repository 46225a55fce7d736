// `balanzo-cli params`: the parameters window's store rules on the command
// line, read back through `info`, and the assignments it refuses before it
// reads or writes anything.
#include "cli/CliFixture.h"
#include "storage/AccountFileWriter.h"
#include "support/SampleAccount.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Saves the sample account as Cuenta.lgr before each test. Tests change it through params() and
// read the result with infoOf(), that is, through the program's own `info` command.
class ParamsCommandTest : public CliFixture
{
protected:
    void SetUp() override
    {
        TDataObject document;
        fillSampleAccount(document);
        // Taken from the member, so a derived fixture has to fill `password` before it calls this
        // SetUp.
        document.Cuenta.Password = password;
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, account(), messages));
        // The bytes on disk before any command runs, which later show whether the input account
        // was touched.
        original = fileBytes(account());
    }

    QString account() const { return path("Cuenta.lgr"); }
    QString output() const { return path("Nueva.lgr"); }

    // With no `to`, the result goes to output() and the account is just read. Passing account()
    // makes input and output the same file. An empty `sets` list gives a call without `--set`.
    CliRun params(const QStringList &sets, const QString &to = {})
    {
        QStringList arguments{QStringLiteral("params"), account(), to.isEmpty() ? output() : to};
        for (const QString &set : sets)
            arguments << QStringLiteral("--set") << set;
        return run(arguments);
    }

    // Uses EXPECT because a gtest ASSERT can't stand in a function that returns a value; on
    // failure the caller still gets the text. No password is passed on, so the protected account
    // is read with its own call to `info`.
    std::string infoOf(const QString &file)
    {
        const CliRun r = run({QStringLiteral("info"), file});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }

    const char *password = "";
    QByteArray original;
};

} // namespace

// Each case is one call that must succeed silently, followed by a look at the fields in the new
// file. The lines listed may include fields that were not set, where a rule works on the whole
// account or one field follows from another.
TEST_F(ParamsCommandTest, TheStoreRulesOfTheWindowApply)
{
    struct Case
    {
        const char *name;
        QStringList sets;
        std::vector<const char *> lines;
    };
    // A reserved character becomes one space and the spaces around it stay, so "Casa & coche" ends
    // with three between the words, while the outer spaces of GROUP are trimmed. CODEP keeps 10 of
    // its 12 digits and EXCHANGEFROM 3 of 4 letters. CONTREVALEUR has no assignment here: it is
    // True with a symbol and a rate above 0, and goes False when the symbol is empty or the rate
    // is 0.
    const Case cases[] = {
        {"texts lose the reserved characters, also those not set",
         {QStringLiteral("SURNAME=Ana|Luis")},
         {"SURNAME: Ana Luis\n", "NAME: Pérez   Hijos\n", "IDRIB: 2100\n"}},
        {"texts are cut to their widths",
         {QStringLiteral("CODEP=123456789012"), QStringLiteral("EXCHANGEFROM=EURO")},
         {"CODEP: 1234567890\n", "EXCHANGEFROM: EUR\n"}},
        {"amounts with two decimals",
         {QStringLiteral("DECOUVERTAUTORISE=750"), QStringLiteral("MONTANTMAX=1234,5")},
         {"DECOUVERTAUTORISE: 750,00\n", "MONTANTMAX: 1234,50\n"}},
        {"switches and days",
         {QStringLiteral("ECHEANCEDAYMIN=90"),
          QStringLiteral("ECHEANCEINSERT=false"),
          QStringLiteral("ALERTEBUDGET=TRUE"),
          QStringLiteral("ALERTEBUDGETDETAIL=False"),
          QStringLiteral("SOLDEAUTORISE=False")},
         {"ECHEANCEDAYMIN: 90\n",
          "ECHEANCEINSERT: False\n",
          "ALERTEBUDGET: True\n",
          "ALERTEBUDGETDETAIL: False\n",
          "SOLDEAUTORISE: False\n",
          "OKSOLDE: False\n"}},
        {"the group trimmed and cleaned",
         {QStringLiteral("GROUP= Casa & coche ")},
         {"GROUP: Casa   coche\n"}},
        {"the account's money symbol, also in the stored balance",
         {QStringLiteral("CURRENCYSTRING=$")},
         {"CURRENCYSTRING: $\n", "StoredBalance: 1.200,00 $\n"}},
        {"an empty money symbol changes nothing",
         {QStringLiteral("CURRENCYSTRING=")},
         {"CURRENCYSTRING: €\n"}},
        {"a countervalue with its symbol and rate",
         {QStringLiteral("CONTREMONEY=$"),
          QStringLiteral("CONTRETAUX=1,1"),
          QStringLiteral("CONTREOPP=0")},
         {"CONTREVALEUR: True\n", "CONTREMONEY: $\n", "CONTRETAUX: 1,1\n", "CONTREOPP: 0\n"}},
        {"without its symbol the countervalue goes off",
         {QStringLiteral("CONTREMONEY=")},
         {"CONTREVALEUR: False\n", "CONTREMONEY: \n"}},
        {"with a rate of 0 too", {QStringLiteral("CONTRETAUX=0")}, {"CONTREVALEUR: False\n"}},
        {"the last of two assignments counts",
         {QStringLiteral("CITY=Lugo"), QStringLiteral("CITY=Vigo")},
         {"CITY: Vigo\n"}},
        {"a right bank code",
         {QStringLiteral("IDRIB=2085"),
          QStringLiteral("IDGUICHET=2052"),
          QStringLiteral("IDCLERIB=05"),
          QStringLiteral("IDCOMPTE=0300160089")},
         {"IDRIB: 2085\n", "IDCLERIB: 05\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the case before, so that infoOf() can't read an old result as the
        // new one.
        QFile::remove(output());
        const CliRun r = params(c.sets);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string info = infoOf(output());
        // The newline inside each expected text fixes the end of the value: an uncut CODEP of 12
        // digits begins with the same 10 but would not match.
        for (const char *line : c.lines)
            EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
        EXPECT_EQ(fileBytes(account()), original) << "the account read stays as it was";
    }
}

// Each case is a single assignment that must end with code 2 and one line of error, leaving no
// output file. The messages are matched in part, so a case quotes as much as it needs to tell its
// reason.
TEST_F(ParamsCommandTest, WrongAssignmentsAreRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char *set;
        const char *message;
    };
    // Field names are matched by exact case, so `name` is unknown, yet the password is refused in
    // both spellings. The limits of ECHEANCEDAYMIN are tried from outside: 30 and 1001 for a range
    // of 31 to 1000. Rates take a decimal comma, so 1.5 fails where 1,1 passes in the test above,
    // and 0 is accepted but -1 is not.
    const Case cases[] = {
        {"COLOR=rojo", "Campo desconocido o que no se puede cambiar: COLOR"},
        {"name=Ana", "Campo desconocido"},
        {"SOLDEINITIAL=5,00", "Campo desconocido o que no se puede cambiar: SOLDEINITIAL"},
        {"NAME", "--set espera CAMPO=VALOR: «NAME»"},
        {"=Ana", "--set espera CAMPO=VALOR"},
        {"CRYPT=si", "Valor no válido para CRYPT: «si» (True o False)"},
        {"ECHEANCEDAYMIN=30", "Valor no válido para ECHEANCEDAYMIN: «30»"},
        {"ECHEANCEDAYMIN=1001", "de 31 a 1000"},
        {"ECHEANCEDAYMIN=sesenta", "ECHEANCEDAYMIN"},
        {"CONTREOPP=2", "0 para dividir, 1 para multiplicar"},
        {"CONTRETAUX=-1", "Valor no válido para CONTRETAUX"},
        {"CONTRETAUX=1.5", "Valor no válido para CONTRETAUX"},
        {"CONTRETAUX=inf", "Valor no válido para CONTRETAUX"},
        {"MONTANTMAX=1000000000000", "Valor no válido para MONTANTMAX"},
        {"DECOUVERTAUTORISE=quinientos", "Valor no válido para DECOUVERTAUTORISE"},
        {"CURRENCYSTRING=1$", "sin espacios, comas, guiones, puntos ni cifras"},
        {"CONTREMONEY=U S", "Valor no válido para CONTREMONEY"},
        {"IDCLERIB=46", "Atención, el número de CCC no es válido."},
        {"Password=Clave", "La contraseña de la cuenta no se admite en la línea de órdenes"},
        {"PASSWORD=Clave", "no se admite"},
        {"IDC=Clave", "no se admite"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        const CliRun r = params({QString::fromUtf8(c.set)});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The first newline must also be the last character, which rules out a second line and an
        // error without a line end.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_FALSE(QFileInfo::exists(output()));
    }
    // One wrong assignment among right ones: none of them is applied.
    EXPECT_EQ(params({QStringLiteral("CITY=Lugo"), QStringLiteral("CRYPT=no")}, account()).code, 2);
    // Input and output were the same file in the call before, so a CITY applied ahead of the wrong
    // CRYPT would show up in these bytes.
    EXPECT_EQ(fileBytes(account()), original);
    EXPECT_EQ(run({QStringLiteral("params"), account(), output()}).code, 2) << "nothing to set";
}

TEST_F(ParamsCommandTest, ABankCodeIsCheckedOnlyWhenItIsSet)
{
    // One part of the bank code is enough to have the whole checked: the new account number no
    // longer agrees with the stored check digits.
    ASSERT_EQ(params({QStringLiteral("IDCOMPTE=0200051333")}).code, 2);
    // An account whose code was already wrong keeps it as it is.
    TDataObject document;
    fillSampleAccount(document);
    // Saved directly, without going through `params`, to get an account whose check digits are
    // already wrong. Setting CITY alone must then succeed and leave 99 in place.
    document.Cuenta.IDCLERIB = "99";
    ScriptedMessages messages;
    ASSERT_TRUE(SaveAccountFile(document, account(), messages));
    const CliRun r = params({QStringLiteral("CITY=Lugo")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(infoOf(output()).find("IDCLERIB: 99\n"), std::string::npos);
}

// Reading and writing the same path must keep the rest of the account, here its three entries,
// while the group changes.
TEST_F(ParamsCommandTest, WrittenOverItselfTheAccountIsChanged)
{
    ASSERT_EQ(params({QStringLiteral("GROUP=Ahorro")}, account()).code, 0);
    const std::string info = infoOf(account());
    EXPECT_NE(info.find("GROUP: Ahorro\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Entries: 3\n"), std::string::npos) << info;
    // The call carries no date of its own, so the expected value is the day on which the test
    // runs.
    EXPECT_NE(info.find("PRECEDENT: " + isoDateText(today()) + "\n"), std::string::npos)
        << "a changed account: " << info;
    EXPECT_FALSE(QFileInfo::exists(account() + QStringLiteral(".bak")))
        << "nothing was lost in the reading: no copy kept";
}

class ProtectedParamsCommandTest : public ParamsCommandTest
{
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which copies the password into the account it saves;
        // set afterwards, the file would be unprotected.
        password = "Clave";
        ParamsCommandTest::SetUp();
    }
};

TEST_F(ProtectedParamsCommandTest, ThePasswordComesFromStandardInputAndIsKept)
{
    const QStringList arguments{QStringLiteral("params"),
                                account(),
                                output(),
                                QStringLiteral("--password-stdin"),
                                QStringLiteral("--set"),
                                QStringLiteral("CITY=Lugo")};
    // A wrong password is a failure on opening the account, code 1, not a wrong call. The same
    // arguments then succeed with the right password, so the input is the one difference between
    // the two runs.
    EXPECT_EQ(run(arguments, "otra\n").code, 1);
    EXPECT_FALSE(QFileInfo::exists(output()));
    const CliRun r = run(arguments, "Clave\n");
    ASSERT_EQ(r.code, 0) << r.err;

    // The written account must still ask for the password: `info` gets it on its input and reports
    // the protection along with the new city.
    const CliRun info
        = run({QStringLiteral("info"), output(), QStringLiteral("--password-stdin")}, "Clave\n");
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("Protected: True\n"), std::string::npos);
    EXPECT_NE(info.out.find("CITY: Lugo\n"), std::string::npos);

    // Refused before the account is read: a wrong password on the input
    // would otherwise end it with 1.
    QFile::remove(output());
    const CliRun refused = run({QStringLiteral("params"),
                                account(),
                                output(),
                                QStringLiteral("--password-stdin"),
                                QStringLiteral("--set"),
                                QStringLiteral("Password=Nueva")},
                               "otra\n");
    // The input holds a wrong password on purpose. Code 2 instead of 1 shows that the assignment
    // was judged first.
    EXPECT_EQ(refused.code, 2) << refused.err;
    EXPECT_NE(refused.err.find("no se admite"), std::string::npos) << refused.err;
    EXPECT_FALSE(QFileInfo::exists(output()));
}
