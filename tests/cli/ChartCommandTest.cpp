// "chart" on the command line: the title lines, the points and the axis of
// each kind asked, pooled files, and the calls it refuses.
#include "cli/CliFixture.h"
#include "model/CategoryTree.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Checks the chart command on a small set of accounts, first through the text it prints and last
// through the pictures it draws. SetUp writes a shared file with two categories and one payee,
// then an account with two entries in March 2026. chart() puts the command name before the
// arguments and a fixed --today after them, so a call without --period falls in that month. The
// picture test does not use chart(): it starts the program as a separate process and inspects the
// files it leaves.
TDateTime d(int day, int month)
{
    return encodeDate(2026, month, day);
}

class ChartCommandTest : public CliFixture
{
protected:
    // Casa receives 1000,00 and spends 60,00 under its subcategory Luz, so its expenses are 60 and
    // its balance 940. Ocio has no entries in this account, which makes it the zero point that
    // --hide-null can remove.
    void SetUp() override
    {
        TDataObject lists;
        lists.AddPayeeIfMissing("Mercado");
        TCategoryTree categories;
        // The value returned by addCategory identifies the parent, so Casa is created and given
        // its subcategory in one step.
        categories.addSubcategory(categories.addCategory("Casa"), "Luz");
        categories.addCategory("Ocio");
        ScriptedMessages messages;
        ASSERT_TRUE(
            WriteFileOrSay(path("Balanzo.xmf"), SharedFileBytes(lists, categories), messages));
        account = write("Corriente.lgr", [](TDataObject &document) {
            Entry(d(2, 3)).credit("1000,00").category("Casa").addTo(document);
            Entry(d(5, 3))
                .debit("60,00")
                .category("Casa")
                .subcategory("Luz")
                .payee("Mercado")
                .addTo(document);
        });
    }

    // Lets the caller fill a new document, saves it under the fixture's folder and returns the
    // path, ready to be used as an argument. It returns a value, so a failed save is recorded with
    // EXPECT and the path is returned all the same.
    QString write(const char *name, const std::function<void(TDataObject &)> &fill)
    {
        TDataObject document;
        document.Cuenta.Password = "";
        fill(document);
        ScriptedMessages messages;
        EXPECT_TRUE(SaveAccountFile(document, path(name), messages));
        return path(name);
    }

    // Takes the list by value and extends its own copy, so the caller's list stays as it was. The
    // account's path must already stand first among the arguments, which leaves it right after the
    // command name.
    CliRun chart(QStringList arguments)
    {
        arguments.prepend(QStringLiteral("chart"));
        arguments << QStringLiteral("--today") << QStringLiteral("2026-03-20");
        return run(arguments);
    }

    QString account;
};

TEST_F(ChartCommandTest, PrintsTitlesPointsAndAxis)
{
    struct Case
    {
        QStringList arguments;
        std::string out;
    };
    // Each case compares the complete output. Where a single point remains, the axis is given as
    // its value less and plus one: 940 gives 939,00 to 941,00, and 0 gives -1,00 to 1,00. With two
    // points or more these cases print auto. The category is found as "casa" although it is stored
    // as "Casa". Kind 6 sets March against the month before, and both points of a category share
    // one colour.
    const Case cases[] = {
        {{QStringLiteral("--kind"), QStringLiteral("1")},
         "Cuenta: Corriente\n"
         "Gastos por categoría - Marzo 2026\n"
         "Casa\t60,00\t60,00\t#F2C56F\n"
         "Ocio\t0,00\t0,00\t#CCCC99\n"
         "Eje: auto\n"},
        {{QStringLiteral("--kind"),
          QStringLiteral("3"),
          QStringLiteral("--style"),
          QStringLiteral("5"),
          QStringLiteral("--hide-null")},
         "Cuenta: Corriente\n"
         "Saldo por categoría - Marzo 2026\n"
         "Casa\t940,00\t940,00\t#F2C56F\n"
         "Eje: 939,00 941,00\n"},
        {{QStringLiteral("--kind"),
          QStringLiteral("7"),
          QStringLiteral("--category"),
          QStringLiteral("casa"),
          QStringLiteral("--period"),
          QStringLiteral("2026-04")},
         "Cuenta: Corriente\n"
         "Gastos por subcategoría - Abril 2026\n"
         "Luz\t0,00\t0,00\t#F2C56F\n"
         "Eje: -1,00 1,00\n"},
        {{QStringLiteral("--kind"), QStringLiteral("17")},
         "Cuenta: Corriente\n"
         "Ingresos y Gastos - Marzo 2026\n"
         "Ingresos\t1000,00\t1000,00\t#9FA8CE\n"
         "Gastos\t60,00\t60,00\t#CA6500\n"
         "Eje: auto\n"},
        {{QStringLiteral("--kind"), QStringLiteral("6")},
         "Cuenta: Corriente\n"
         "Comparación < marzo, 2026 > / < febrero, 2026 >\n"
         "Casa (03, 2026)\t60,00\t60,00\t#F2C56F\n"
         "Casa (02, 2026)\t0,00\t0,00\t#F2C56F\n"
         "Ocio (03, 2026)\t0,00\t0,00\t#CCCC99\n"
         "Ocio (02, 2026)\t0,00\t0,00\t#CCCC99\n"
         "Eje: auto\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The case is const, so the account is put in front of a copy.
        QStringList arguments = c.arguments;
        arguments.prepend(account);
        const CliRun r = chart(arguments);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// The second account adds 15,00 under Ocio, and the title changes to the plural with both names in
// the order they were given. Casa stays at 60,00, as the new file has nothing under it.
TEST_F(ChartCommandTest, OtherFilesArePooled)
{
    const QString other = write("Ahorro.lgr", [](TDataObject &document) {
        Entry(d(9, 3)).debit("15,00").category("Ocio").addTo(document);
    });
    const CliRun r = chart({account, other, QStringLiteral("--kind"), QStringLiteral("1")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Cuentas: Corriente, Ahorro\n"
              "Gastos por categoría - Marzo 2026\n"
              "Casa\t60,00\t60,00\t#F2C56F\n"
              "Ocio\t15,00\t15,00\t#CCCC99\n"
              "Eje: auto\n");
}

TEST_F(ChartCommandTest, RefusesWrongCalls)
{
    // The account is put before each of these, so the empty list is a call with a file but no
    // --kind. Kinds run from 1 to 17 and both neighbours, 0 and 18, are tried; style 5 is accepted
    // in other tests, style 6 is not.
    const QStringList wrong[] = {
        {},
        {QStringLiteral("--kind"), QStringLiteral("0")},
        {QStringLiteral("--kind"), QStringLiteral("18")},
        {QStringLiteral("--kind"), QStringLiteral("gastos")},
        {QStringLiteral("--kind"),
         QStringLiteral("1"),
         QStringLiteral("--style"),
         QStringLiteral("6")},
        {QStringLiteral("--kind"),
         QStringLiteral("1"),
         QStringLiteral("--period"),
         QStringLiteral("marzo")},
    };
    for (const QStringList &arguments : wrong) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QStringList call = arguments;
        call.prepend(account);
        const CliRun r = chart(call);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
    }
    const CliRun missing
        = chart({account, path("Falta.lgr"), QStringLiteral("--kind"), QStringLiteral("1")});
    // A file that doesn't exist is a failure of the work and not of the call, hence 1 and not 2,
    // even though the first account could be read.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("Falta.lgr"), std::string::npos);
}

// The program itself, as a script runs it: it draws offscreen, whatever
// display the environment names or lacks.
TEST_F(ChartCommandTest, DrawsThePictureAskedAtItsSize)
{
    // Runs the built program with the given picture options and returns its exit code and standard
    // output. The arguments before them are the same each time, so two runs differ only in the
    // picture.
    const auto draw = [this](const QStringList &picture) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are removed so the program must choose offscreen drawing by itself, even
        // when the tests run inside a desktop session.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // In a build with AddressSanitizer, leaks found at exit would change the exit code that
        // the tests compare. Other builds ignore the variable.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("chart"),
                              account,
                              QStringLiteral("--kind"),
                              QStringLiteral("3"),
                              QStringLiteral("--style"),
                              QStringLiteral("5"),
                              QStringLiteral("--today"),
                              QStringLiteral("2026-03-20")};
        process.start(QStringLiteral(BALANZO_CLI_PROGRAM), arguments + picture);
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::make_pair(process.exitCode(), process.readAllStandardOutput());
    };
    const auto [code, out] = draw({QStringLiteral("--png"),
                                   path("pie.png"),
                                   QStringLiteral("--size"),
                                   QStringLiteral("640x480")});
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(out.startsWith("Cuenta: Corriente\n")) << "the data is printed as well";
    // A PNG file: its signature, then the header chunk with the width and
    // the height, big-endian.
    const std::string png = readWholeFile(path("pie.png"));
    // number(20) reads up to byte 23, so a shorter file must stop the test here. Eight bytes of
    // signature and four of chunk length come first, which puts the chunk's name at 12, the width
    // at 16 and the height at 20.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Joins four bytes, highest first. The cast to an unsigned byte is needed because char may be
    // signed: 640 is stored as 00 00 02 80, and 80 taken as a negative number would spoil the sum
    // 2 × 256 + 128. For 480 the bytes are 00 00 01 E0.
    const auto number = [&png](size_t at) {
        return (unsigned(std::uint8_t(png[at])) << 24) | (unsigned(std::uint8_t(png[at + 1])) << 16)
               | (unsigned(std::uint8_t(png[at + 2])) << 8) | unsigned(std::uint8_t(png[at + 3]));
    };
    EXPECT_EQ(number(16), 640u);
    EXPECT_EQ(number(20), 480u);

    const auto [svgCode, svgOut] = draw({QStringLiteral("--svg"), path("pie.svg")});
    ASSERT_EQ(svgCode, 0);
    const std::string svg = readWholeFile(path("pie.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The closing quote is left out of the search text, so a unit written after the number doesn't
    // matter.
    EXPECT_NE(svg.find("width=\"800"), std::string::npos) << "800x600 by default";

    // A size without a picture, or a picture of no sensible size: refused.
    for (const QStringList &wrong :
         {QStringList{QStringLiteral("--size"), QStringLiteral("640x480")},
          QStringList{QStringLiteral("--png"),
                      path("a.png"),
                      QStringLiteral("--size"),
                      QStringLiteral("20x20")},
          QStringList{
              QStringLiteral("--png"), path("a.png"), QStringLiteral("--svg"), path("a.svg")}}) {
        // These are errors of the call, so the code is 2. The list covers a size with no picture,
        // a size that is too small, and two picture formats at once.
        EXPECT_EQ(draw(wrong).first, 2) << wrong.join(u' ').toStdString();
    }
    // Two of the refused calls name a.png, so its absence shows that they were turned down before
    // that file was created.
    EXPECT_FALSE(QFileInfo::exists(path("a.png")));
}

} // namespace
