#include "app/ui/common/FormBounds.h"

#include "config/Config.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace balanzo {

void RestoreFormBounds(QWidget *form,
                       const TConfig &config,
                       const QString &formName,
                       bool maximizeWhenNew)
{
    const std::optional<FormBounds> bounds = config.readFormBounds(formName);
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    if (!bounds) {
        if (maximizeWhenNew) {
            form->setGeometry(workArea);
        } else {
            QRect frame = form->frameGeometry();
            frame.moveCenter(workArea.center());
            form->move(frame.topLeft());
        }
        return;
    }
    if (bounds->hasBounds) {
        // A window that would open out of sight (another screen since) is
        // brought back onto this one.
        QRect rect(bounds->left, bounds->top, bounds->width, bounds->height);
        if (!workArea.intersects(rect))
            rect.moveCenter(workArea.center());
        form->setGeometry(rect);
    }
    if (bounds->maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void SaveFormBounds(const QWidget *form, TConfig &config, const QString &formName)
{
    FormBounds bounds;
    bounds.maximized = form->isMaximized();
    const QRect rect = form->isMaximized() ? form->normalGeometry() : form->geometry();
    bounds.top = rect.top();
    bounds.left = rect.left();
    bounds.width = rect.width();
    bounds.height = rect.height();
    config.writeFormBounds(formName, bounds);
}

} // namespace balanzo
