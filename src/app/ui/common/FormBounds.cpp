#include "app/ui/common/FormBounds.h"

#include "config/Config.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace balanzo {

QRect WorkAreaOf(const QWidget *widget)
{
    const QScreen *screen
        = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

void RestoreFormBounds(QWidget *form,
                       const TConfig &config,
                       const QString &formName,
                       bool maximizeWhenNew)
{
    const std::optional<FormBounds> bounds = config.readFormBounds(formName);
    const QRect workArea = WorkAreaOf(form);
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
        // Bounds saved on a larger screen, or on another screen since: the
        // window is made to fit this one and brought wholly onto it, so no
        // part of it (its buttons, the status bar) opens out of sight.
        QRect rect(bounds->left,
                   bounds->top,
                   std::min(bounds->width, workArea.width()),
                   std::min(bounds->height, workArea.height()));
        rect.moveLeft(
            std::clamp(rect.left(), workArea.left(), workArea.right() - rect.width() + 1));
        rect.moveTop(std::clamp(rect.top(), workArea.top(), workArea.bottom() - rect.height() + 1));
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
