/*
 * Keeps the program password as one machine setting, where an empty value means none. Writing goes
 * through ProgramPasswordSetting, and the check at start tells the two stored forms apart before
 * it asks.
 */
#include "session/ProgramPassword.h"

#include "config/Config.h"
#include "session/PasswordPrompt.h"
#include "storage/PasswordHash.h"
#include "storage/Scramble.h"

namespace balanzo {

QString ProgramPasswordSetting(const AnsiString &password)
{
    // Empty stays empty and is not hashed, because a hash of it would read as a password being
    // set.
    return password.empty() ? QString() : ansiToQString(HashPassword(password));
}

void StoreProgramPassword(TConfig &config, const AnsiString &password)
{
    config.WriteMachineValue(QStringLiteral("Password"),
                             ConfigValue::string(ProgramPasswordSetting(password)));
}

bool ProgramPasswordSet(const TConfig &config)
{
    return !config.readString(ConfigScope::Machine, QStringLiteral("Password"), QString())
                .isEmpty();
}

ProgramPasswordResult CheckProgramPassword(TConfig &config, PasswordDialog &dialog)
{
    const AnsiString stored = qstringToAnsi(
        config.readString(ConfigScope::Machine, QStringLiteral("Password"), QString()));
    // Accepted without showing the dialog.
    if (stored.empty())
        return {true, {}};
    const bool hashed = IsHashedPassword(stored);
    const std::optional<AnsiString> typed = PasswordPrompt(
        dialog, QString::fromUtf8("El programa está protegido"), [&](const AnsiString &text) {
            // A hash is verified against the typed text; the earlier form is unscrambled and
            // compared.
            return hashed ? VerifyPasswordHash(text, stored) : text == UnscrambleText(stored);
        });
    if (!typed)
        return {false, {}};
    // Reached only with an accepted text, so a cancelled or failed prompt leaves the setting
    // unchanged.
    if (!hashed)
        StoreProgramPassword(config, *typed);
    return {true, *typed};
}

} // namespace balanzo
