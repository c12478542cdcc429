#pragma once
// The window's questions: message boxes with the window's own button texts,
// and file dialogs of our own (the same look on every desktop, the overwrite
// question in our words). Main thread only.
#include <QFileDialog>
#include <QMessageBox>
#include <QString>

namespace krv {

// A modal message box named `name`; `details` goes under the text. Returns
// the button pressed.
int AskUser(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault = QMessageBox::NoButton,
            const char* name = "FileMessage", const QString& details = {});

struct FileChoice {
    QString caption;
    QString filter;
    QString suffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString directory;
    // The file proposed in a save dialog.
    QString proposed;
    const char* name = "DocumentDialog";
    // A longer path is refused with `tooLongText`; 0: no limit.
    int maxPathLength = 0;
    QString tooLongText;
};

// The path chosen (native separators), or empty when the user cancelled, the
// path was refused, or a save over an existing file was not confirmed.
QString ChooseFile(QWidget* parent, const FileChoice& choice);

} // namespace krv
