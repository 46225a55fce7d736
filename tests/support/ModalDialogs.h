// Answering the modal dialogs the code under test opens: the answer is
// queued before the call that opens the dialog and runs once the dialog's
// own event loop does.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace balanzo::test {

// Runs `act` on the next modal dialog of type Form; a dialog still open
// afterwards is cancelled, so a test never hangs on it. `seen` tells whether
// that dialog came at all. The answer goes with `context`.
template<typename Form>
void onNextDialog(QObject &context, bool &seen, std::function<void(Form &)> act)
{
    seen = false;
    QTimer::singleShot(0, &context, [act = std::move(act), &seen] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (!form)
            return;
        seen = true;
        act(*form);
        if (form->isVisible())
            form->reject();
    });
}

// The same for a test that needs not know whether the dialog came.
template<typename Form>
void onNextDialog(QObject &context, std::function<void(Form &)> act)
{
    QTimer::singleShot(0, &context, [act = std::move(act)] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (!form)
            return;
        act(*form);
        if (form->isVisible())
            form->reject();
    });
}

} // namespace balanzo::test
