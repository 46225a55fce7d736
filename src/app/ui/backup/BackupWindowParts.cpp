/*
 * Provides the pieces the backup and restore dialogs are built from: a list with check marks, a
 * folder row, folder and free space lookups, and the check made before closing. The lookups use
 * the functions in the context when they are set and otherwise ask Qt. The list keeps each file's
 * name apart from the text it shows, so callers work with names written with "/" whatever the
 * platform displays. A dialog fills the list with setFiles, listens to checksChanged for later
 * changes, and reads checkedNames when it needs the choice.
 */
#include "app/ui/backup/BackupWindowParts.h"

#include "app/ui/common/DialogButtons.h"
#include "ports/UserMessages.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyledItemDelegate>

namespace balanzo {
namespace {

// Holds the file's name as the backup set gives it, since the visible text may have other
// separators.
constexpr int kNameRole = Qt::UserRole;

// The lines on the window colour, never highlighted: the check marks say
// what is chosen.
class PlainLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The option is const, so the state is changed in a copy. Only the drawing differs: the
        // line is still selected and current for the keyboard.
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

// Looks for the extension anywhere in the lowercased name, with .lgr tested first: "Casa.LGR" is
// blue, and so would be "casa.lgr.xmf".
QColor colourOf(const QString &name, const QPalette &palette)
{
    const QString lower = name.toLower();
    if (lower.contains(QStringLiteral(".lgr")))
        return QColor(0, 0, 255);
    if (lower.contains(QStringLiteral(".xmf")))
        return QColor(0, 128, 0);
    return palette.color(QPalette::Text);
}

} // namespace

QString BackupFolderPickerTitle()
{
    return QStringLiteral("Seleccionar una carpeta de copia de seguridad");
}

QString
ChooseBackupFolder(const BackupDialogContext &context, QWidget *parent, const QString &start)
{
    if (context.chooseFolder)
        return context.chooseFolder(BackupFolderPickerTitle(), start);
    // Qt also returns an empty string on cancel, so callers test for cancelling in one way for
    // both pickers.
    return QFileDialog::getExistingDirectory(
        parent, BackupFolderPickerTitle(), start, QFileDialog::ShowDirsOnly);
}

qint64 FreeSpaceOf(const BackupDialogContext &context, const QString &folder)
{
    if (context.freeSpace)
        return context.freeSpace(folder);
    // Qt gives -1 when the folder's volume cannot be determined. A comparison with a needed size,
    // even 0, then comes out as too little room.
    return QStorageInfo(folder).bytesAvailable();
}

BackupFileList::BackupFileList(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("CheckListFile"));
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new PlainLineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // itemChanged reports any change to a line, not just its check mark. It stands for the checks
    // because setFiles, which sets the other data, runs with signals blocked.
    connect(this, &QListWidget::itemChanged, this, &BackupFileList::checksChanged);
}

void BackupFileList::setFiles(const std::vector<BackupFile> &files)
{
    // Items are inserted as they are constructed, so the setters below would each emit itemChanged
    // and make listeners recompute on a half-filled list. The blocker also means that
    // checksChanged is not emitted for the new content: whoever calls setFiles must refresh what
    // depends on it.
    const QSignalBlocker blocker(this);
    clear();
    m_files = files;
    for (const BackupFile &file : m_files) {
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(file.name), this);
        item->setData(kNameRole, file.name);
        // Replaces Qt's default flags, which would also allow dragging.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setForeground(colourOf(file.name, palette()));
    }
}

QStringList BackupFileList::checkedNames() const
{
    QStringList names;
    for (int line = 0; line < count(); ++line) {
        if (item(line)->checkState() == Qt::Checked)
            names << item(line)->data(kNameRole).toString();
    }
    return names;
}

void BackupFileList::setLineChecked(int line, bool checked)
{
    // item returns null for a line out of range, and the call then does nothing. A real change of
    // the mark emits checksChanged, as a click does.
    if (QListWidgetItem *lineItem = item(line))
        lineItem->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

FolderRow MakeFolderRow(QWidget *parent)
{
    // Both widgets belong to the parent; FolderRow only carries the pointers. The box is
    // read-only, so its text changes through the dialogs' code alone.
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("EditSave"));
    box->setReadOnly(true);
    auto *change = new QPushButton(QStringLiteral("Cambiar"), parent);
    change->setObjectName(QStringLiteral("ButtonChangeSave"));
    change->setToolTip(QStringLiteral("Explorar en busca de una carpeta"));
    change->setStatusTip(change->toolTip());
    return {box, change};
}

bool CheckBackupDialog(QDialog &dialog,
                       QPushButton &button,
                       BackupDirection direction,
                       BackupFileList &list,
                       const FolderRow &folderRow,
                       const QString &folder,
                       const BackupDialogContext &context)
{
    LeaveFieldForButton(dialog, button);
    // The number of lines and the number of checked lines are passed separately, so an empty list
    // can be told from one with, say, 8 lines and none checked. The list and the change button go
    // along as the widgets the errors can refer to.
    const TAppErrors errors = CheckBackupForm(direction,
                                              list.count(),
                                              int(list.checkedNames().size()),
                                              folder,
                                              context.workFolder,
                                              &list,
                                              folderRow.change);
    if (errors.empty())
        return true;
    context.messages.ShowErrors(BackupFormHeading(direction), errors);
    return false;
}

} // namespace balanzo
