/*
 * Asks for a file to open or save through Qt's file dialog, and switches the application's wait
 * cursor. Both choosers set up their own QFileDialog and leave sizing, showing and reading the
 * result to run, which gives back one path or nothing.
 */
#include "app/ui/ports/QtSessionPorts.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace balanzo {
namespace {

std::optional<QString> run(QFileDialog &dialog)
{
    // Qt's own dialog opens too narrow for its size and type columns.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(820, 480)));
    // The lookup goes by an object name inside Qt's own dialog; when there is no such child, the
    // columns stay as they are.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // Size, type and date read whole; the name takes what is left.
        QHeaderView *header = details->header();
        // The last column would otherwise take spare width that is meant for the name in column 0.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Cancelling and accepting with nothing selected look the same to the caller.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogs::chooseOpenFile(const QString &title,
                                                     const QString &filter,
                                                     const QString &defaultSuffix,
                                                     const QString &folder)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Added to a name typed without an extension.
    dialog.setDefaultSuffix(defaultSuffix);
    return run(dialog);
}

std::optional<QString> QtFileDialogs::chooseSaveFile(const QString &title,
                                                     const QString &filter,
                                                     const QString &defaultSuffix,
                                                     const QString &folder,
                                                     const QString &fileName)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Replacing a file is asked by the program itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(fileName);
    return run(dialog);
}

void BusyCursor::showBusy(bool busy)
{
    // Qt stacks override cursors, so each true needs one matching false before the former cursor
    // returns.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace balanzo
