/*
 * Checks the validation of a password and its confirmation, which reports each problem as an error
 * tied to one of the two boxes. An empty password means that none is wanted, so the confirmation
 * is then ignored; otherwise both must match exactly, including case and spaces.
 */
#include "engine/PasswordRules.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace balanzo;

TEST(PasswordRules, TheTwoBoxes)
{
    const QString missing = QStringLiteral("falta");
    struct Case
    {
        const char *name;
        const char *password;
        const char *confirmation;
        // The star is a mark of this table, not part of the message: it says that the error
        // belongs to the password box instead of the confirmation box.
        std::vector<const char *> errors; // on the password box: "*" first
    };
    const Case cases[] = {
        {"both empty: no password", "", "", {}},
        {"only a confirmation: still no password", "", "abc", {}},
        {"confirmed", "Clave", "Clave", {}},
        {"not confirmed", "Clave", "", {"falta"}},
        {"different", "Clave", "clave", {"La contraseña de confirmación no es válida"}},
        {"spaces are a password too", "   ", "", {"falta"}},
        {"spaces confirmed", "   ", "   ", {}},
        {"ten characters fit", "0123456789", "0123456789", {}},
        {"eleven are refused, not cut",
         "0123456789X",
         "0123456789X",
         {"*La contraseña no puede tener más de 10 caracteres"}},
    };
    // Plain objects are enough, because only their addresses are compared.
    QObject passwordBox, confirmationBox;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TAppErrors errors;
        ValidatePasswordBoxes({QString::fromUtf8(c.password),
                               QString::fromUtf8(c.confirmation),
                               &passwordBox,
                               &confirmationBox},
                              missing,
                              errors);
        // Stops here on a different count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(errors.count(), int(c.errors.size()));
        for (int i = 0; i < errors.count(); ++i) {
            std::string expected = c.errors[size_t(i)];
            const bool onPassword = expected.front() == '*';
            if (onPassword)
                expected.erase(0, 1);
            EXPECT_EQ(errors.at(i).Description.toStdString(), expected);
            EXPECT_EQ(errors.at(i).Control.data(), onPassword ? &passwordBox : &confirmationBox);
        }
    }
}
