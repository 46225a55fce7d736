/*
 * Obtains at most one password per CliPassword object, from standard input or from a terminal with
 * echo off, and keeps enough state to explain a refusal. read() does the input and sets the flags.
 * request() wraps read() in a callable that also checks the text against the account's stored
 * values, and printRefusal() turns the flags into a message, so it is meant for after an attempt.
 */
#include "cli/CliPassword.h"

#include "cli/CliMessages.h"
#include "storage/PasswordHash.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace balanzo {
namespace {

// One line without its line end; nothing at the end of the input.
std::optional<std::string> readLine(std::FILE *from)
{
    std::string line;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(from)) != EOF) {
        // Tells an empty line, which gives an empty string, from the end of the input, which gives
        // nothing. A last line without a line end still counts.
        any = true;
        if (c == '\n')
            break;
        line += char(c);
    }
    if (!any)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Echo off while the password is typed, on again whatever happens.
class NoEcho
{
public:
    explicit NoEcho(int fd)
        : m_fd(fd)
    {
        // Fails when fd is not a terminal; m_active then stays false and the destructor changes
        // nothing.
        m_active = tcgetattr(fd, &m_saved) == 0;
        if (m_active) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            // With ECHO off the Enter key would not move the cursor; ECHONL still shows that line
            // end, so later output starts on its own line.
            quiet.c_lflag |= ECHONL;
            // TCSAFLUSH also discards what was typed but not yet read, so keys pressed before the
            // prompt do not enter the password.
            m_active = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~NoEcho()
    {
        if (m_active)
            tcsetattr(m_fd, TCSAFLUSH, &m_saved);
    }
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;

private:
    int m_fd;
    termios m_saved{};
    bool m_active = false;
};

} // namespace

CliPassword::CliPassword(bool fromStandardInput)
    : m_fromStandardInput(fromStandardInput)
{
}

std::optional<AnsiString> CliPassword::read()
{
    if (m_read)
        return std::nullopt;
    // Set before any input, so an attempt that yields nothing is used up too, and asked() is true
    // from here on.
    m_read = true;
    std::optional<std::string> line;
    if (m_fromStandardInput) {
        line = readLine(stdin);
    } else if (isatty(STDIN_FILENO)) {
        // Echo goes off before the prompt shows, so nothing typed after
        // seeing it can be echoed.
        NoEcho quiet(STDIN_FILENO);
        std::fputs("Contraseña: ", stderr);
        std::fflush(stderr);
        line = readLine(stdin);
    }
    if (!line)
        return std::nullopt;
    const QString typed = QString::fromUtf8(*line);
    m_given = true;
    // The length is counted on the QString, before the conversion. m_given is already true here,
    // which is why printRefusal() must test m_tooLong first.
    if (typed.size() > kMaxPasswordLength) {
        m_tooLong = true;
        return std::nullopt;
    }
    return qstringToAnsi(typed);
}

void CliPassword::printRefusal() const
{
    if (m_tooLong)
        printError(QString::fromUtf8("La contraseña tiene más de %1 caracteres: ninguna cuenta "
                                     "guarda una tan larga")
                       .arg(kMaxPasswordLength));
    else if (m_given)
        printError(QString::fromUtf8("Contraseña incorrecta"));
    else
        printError(QString::fromUtf8("Esta cuenta está protegida: escriba la contraseña cuando "
                                     "se pida, o désela por la entrada estándar con "
                                     "--password-stdin"));
}

PasswordRequest CliPassword::request()
{
    // The callable holds this object's address, so the CliPassword must outlive it. A second call
    // gets nothing from read() and returns nothing.
    return [this](const AccountInfos &infos) {
        std::optional<AnsiString> typed = read();
        if (typed && !PasswordMatches(*typed, infos.idc, infos.crypt))
            typed.reset();
        return typed;
    };
}

} // namespace balanzo
