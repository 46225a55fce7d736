// What the windows of the program work with, made once by the main window
// (which outlives them all) and handed to its pages and forms.
#pragma once

#include <QString>

#include <functional>

namespace balanzo {

class BusyIndicator;
class EventSounds;
class TCategoryTree;
class TConfig;
class TDataObject;
class TLXHelp;
class UserMessages;
struct PrintRequest;
struct ProgramFolders;
struct ProgramOptions;

struct WindowContext
{
    TDataObject &document;
    TCategoryTree &categories;
    UserMessages &messages;
    // The hourglass over a long pass.
    BusyIndicator &busy;
    // The program's options; the options window edits them.
    ProgramOptions &options;
    TConfig &config;
    const ProgramFolders &folders;
    TLXHelp &help;
    EventSounds &sounds;
    // The open account's name (its file name without ".lgr"); empty with
    // none.
    std::function<QString()> accountName;
    // CanLinkAccount with the open account's password and the password
    // dialog: whether the account of that file may take a transfer's
    // counterpart.
    std::function<bool(const QString &path)> canLink;
    // Prints a listing through the window's printer, as "&Imprimir" does
    // (the preview, then the printer or a PDF). Empty: nothing prints.
    std::function<void(const PrintRequest &request)> print;
};

} // namespace balanzo
