// Transfers between accounts. A transfer is a pair of entries, one in the
// open account and its counterpart in another account of the work folder,
// sharing a link identifier (ID_LIEN) and naming each other's account
// (LIAISON). Only one account is open, so the counterpart is created,
// changed, unlinked or removed by rewriting the other account's file at
// once; its stored balance (the one account lists show without opening it)
// is kept in step.
//
// Each call reads and rewrites the other file within the call. Whatever
// fails, the other file is left byte for byte as it was and the user is told
// why; a result other than Written or NothingToDo means the counterpart was
// not changed.
#pragma once

#include "model/DataObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace balanzo {

class BusyIndicator;
class UserMessages;

// The side of the entry in the open account; its counterpart takes the other.
enum class TransferSide { Income, Expense };

enum class LinkEnd { Unlink, Delete };

enum class LinkResult {
    Written,     // the other file holds the change
    NothingToDo, // no record with that identifier, or nothing to remove: file untouched
    ReadOnly,    // the read-only box was shown; file untouched
    Unusable,    // missing, unreadable, damaged, not an account or too new: error shown
    Failed,      // the change could not be written: error shown; file untouched
};

// What the operations need from the open account and the program.
struct TransferContext
{
    // The open account's name (its file name without ".lgr"): TIERS and
    // LIAISON of the counterpart.
    AnsiString accountName;
    UserMessages &messages;
    BusyIndicator &busy;
};

// The program's password dialog: asks under the heading until the check
// accepts a text (three attempts); nothing when cancelled or wrong. The
// session's PasswordPrompt fits.
using LinkPasswordPrompt = std::function<std::optional<AnsiString>(
    const QString &heading, const std::function<bool(const AnsiString &)> &check)>;

// The file of an account of the work folder: folder, separator, name, ".lgr".
QString LinkedAccountPath(const QString &workFolder, std::string_view accountName);

// The choices of a form's "Traspaso a la cuenta": one empty item (no
// transfer) first, then, in the Spanish order, every account of `accounts`
// whose file is in the work folder, less the open one.
QStringList TransferAccountChoices(const QStringList &accounts,
                                   const QString &workFolder,
                                   const QString &openAccount);

// Whether the account of that file may be the other side of a transfer: it
// must be writable and readable, and when it is protected the open
// account's password (openPassword) must open it, or else the user must type
// its own under "Esta cuenta requiere una contraseña".
bool CanLinkAccount(const QString &path,
                    std::string_view openPassword,
                    const LinkPasswordPrompt &askPassword,
                    const TransferContext &context);

// Appends the counterpart to the other account: the amount on the other
// side, TYPE "Traspasos" when madeAsTransfer (the entry form), else the
// counterpart's own direction ("Ingreso" or "Gasto", generated transfers).
LinkResult CreateLinkedEntry(const QString &path,
                             std::string_view linkId,
                             std::string_view category,
                             std::string_view subcategory,
                             std::string_view note,
                             std::string_view amount,
                             TransferSide side,
                             TDateTime valueDate,
                             TDateTime date,
                             bool madeAsTransfer,
                             const TransferContext &context);

// Every counterpart with that identifier takes the dates, the amount and
// the side again (TYPE "Traspasos", TIERS the open account); its category,
// note and marks stay. A failure shows "Impossible de modifier
// l'enregistrement dans le compte lié".
LinkResult UpdateLinkedEntry(const QString &path,
                             std::string_view linkId,
                             std::string_view amount,
                             TransferSide side,
                             TDateTime valueDate,
                             TDateTime date,
                             const TransferContext &context);

// The first counterpart with that identifier loses its link (Unlink) or is
// removed (Delete; not when it has no amount). A failure shows "Impossible
// de supprimer l'enregistrement dans le compte lié".
LinkResult UnlinkOrDeleteLinkedEntry(const QString &path,
                                     std::string_view linkId,
                                     LinkEnd end,
                                     const TransferContext &context);

} // namespace balanzo
