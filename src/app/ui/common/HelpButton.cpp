/*
 * Makes a window's help button and ties the same action to the help key; the topic variant wraps
 * ShowHelpTopic for the general one.
 */
#include "app/ui/common/HelpButton.h"

#include "app/ui/common/HelpViewer.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace balanzo {

QPushButton *MakeHelpButton(QWidget *window, std::function<void()> showHelp, QWidget *buttonParent)
{
    auto *button = new QPushButton(QStringLiteral("&Ayuda"), buttonParent ? buttonParent : window);
    // A copy is passed here, since showHelp is moved into the shortcut's connection below.
    QObject::connect(button, &QPushButton::clicked, window, showHelp);
    QObject::connect(new QShortcut(QKeySequence::HelpContents, window),
                     &QShortcut::activated,
                     window,
                     std::move(showHelp));
    return button;
}

QPushButton *MakeHelpButton(QWidget *window, TLXHelp *help, int topic, QWidget *buttonParent)
{
    return MakeHelpButton(
        window,
        [help, topic] {
            // Held as a plain pointer, so the help must outlive the window.
            if (help)
                help->ShowHelpTopic(topic);
        },
        buttonParent);
}

} // namespace balanzo
