/*
 * Asks the user questions through modal Qt dialogs and returns the answer. AskUser shows a message
 * box whose standard buttons carry Russian texts and returns the button pressed. ChooseFile runs
 * Qt's own file dialog and returns the chosen path with native separators. An empty string means
 * no usable choice: the dialog was cancelled, the path was too long, or the user declined to
 * replace an existing file.
 */
#include "Questions.h"

#include "UiText.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace krv {

int AskUser(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault, const char* name,
            const QString& details)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setObjectName(QLatin1String(name));
    box.setInformativeText(details);
    // Qt's own texts would stay English where its translation is not installed.
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "Да"},         {QMessageBox::No, "Нет"},
        {QMessageBox::Save, "Сохранить"}, {QMessageBox::Discard, "Не сохранять"},
        {QMessageBox::Cancel, "Отмена"},
    };
    for (const auto& [button, label] : texts)
        if (QAbstractButton* b = box.button(button))
            b->setText(U(label));
    // With NoButton, Qt's own choice of the default button stays.
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    // exec() returns the StandardButton value that was pressed, so callers can compare it with
    // QMessageBox::Yes and the like.
    return box.exec();
}

QString ChooseFile(QWidget* parent, const FileChoice& choice)
{
    const bool save = choice.mode == QFileDialog::AcceptSave;
    QFileDialog dialog(parent, choice.caption, choice.directory.isEmpty() ? QDir::currentPath() : choice.directory,
                       choice.filter);
    dialog.setObjectName(QLatin1String(choice.name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt's overwrite prompt is turned off; the check after the path-length test asks instead.
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, in our words
    dialog.setAcceptMode(choice.mode);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(choice.suffix);
    if (!choice.proposed.isEmpty())
        dialog.selectFile(choice.proposed);
    // Cancel, or an accept with no file selected, gives the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // A maxPathLength of zero or less means no limit; the length is measured on the
    // native-separator form of the path.
    if (choice.maxPathLength > 0 && path.size() > choice.maxPathLength) {
        AskUser(parent, QMessageBox::Warning, choice.caption, choice.tooLongText, QMessageBox::Ok);
        return {};
    }
    // This applies only when saving over an existing file: any answer but Yes, including closing
    // the box, returns an empty string.
    if (save && QFileInfo::exists(path) &&
        AskUser(parent, QMessageBox::Warning, choice.caption, U("Файл уже существует, заменить?"),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return {};
    return path;
}

} // namespace krv
