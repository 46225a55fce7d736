/*
 * Checks how problems and questions reach the user: a list of errors is turned into one message,
 * and overwriting a file needs a yes. ScriptedMessages takes the user's place, recording what is
 * shown and giving prepared answers.
 */
#include "ports/AppErrors.h"
#include "ports/UserMessages.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

TEST(AppErrors, ListEveryDescriptionInOrderAfterAHyphen)
{
    TAppErrors errors;
    EXPECT_TRUE(errors.empty());
    QObject control;
    errors.AddError(QStringLiteral("El nombre no puede estar vacío"), &control);
    errors.AddError(QStringLiteral("El importe no es válido"), nullptr, TAppErrorKind::ekWarning);
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(0).Kind, TAppErrorKind::ekError) << "new items are errors";
    EXPECT_EQ(errors.at(0).Control, &control);
    // The line break stands between items only, with none after the last.
    EXPECT_EQ(errors.DetailText(),
              QStringLiteral("- El nombre no puede estar vacío\r\n- El importe no es válido"));

    ScriptedMessages messages;
    messages.ShowErrors(QStringLiteral("Esta operación no puede validarse"), errors);
    // An empty error list shows nothing, so only the first call is recorded.
    messages.ShowErrors(QStringLiteral("nada"), TAppErrors());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Esta operación no puede validarse"));
}

TEST(ConfirmOverwrite, AsksOnlyForAnExistingFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Informe.csv"));
    ScriptedMessages messages;
    EXPECT_TRUE(ConfirmOverwrite(messages, path));
    EXPECT_TRUE(messages.shown.empty());

    QFile file(path);
    // Opening for writing creates the file. It stays empty, since its existence alone brings the
    // question.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Answers are used up in order, and the result follows them: the first call returns false, the
    // second true.
    messages.answers = {false, true};
    EXPECT_FALSE(ConfirmOverwrite(messages, path));
    EXPECT_TRUE(ConfirmOverwrite(messages, path));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Reemplazar archivo"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El archivo Informe.csv ya existe"));
    EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8("¿Reemplazar el archivo existente?"));
}
