#include "qt_platform.h"

#include <filesystem>
#include <optional>

#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "home_trash.h"

namespace plumaro {

void QtPlatform::show_information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void QtPlatform::show_error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

bool QtPlatform::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox question(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // French answers even where the toolkit's translations are not installed.
    question.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    question.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    return question.exec() == QMessageBox::Yes;
}

QStringList QtPlatform::choose_files_to_open(QWidget* parent, const QString& start_folder) {
    return QFileDialog::getOpenFileNames(parent, QString(), start_folder);
}

std::optional<QString> QtPlatform::choose_file_to_save(QWidget* parent, const QString& title,
                                                       const QString& suggested, const QStringList& filters) {
    QFileDialog chooser(parent, title);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters(filters);
    chooser.selectFile(suggested);
    // The suffix of the filter in use ("*.csv" gives "csv") is added to a name typed without one, and
    // the chooser asks before replacing the file that then has that name.
    const auto suffix_of = [](const QString& filter) {
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        return star < 0 ? QString() : filter.mid(star + 2).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0);
    };
    if (!filters.isEmpty())
        chooser.setDefaultSuffix(suffix_of(filters.front()));
    QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser,
                     [&chooser, suffix_of](const QString& filter) { chooser.setDefaultSuffix(suffix_of(filter)); });
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return chooser.selectedFiles().front();
}

std::optional<QString> QtPlatform::choose_color(QWidget* parent, const QString& initial) {
    const QColor chosen = QColorDialog::getColor(QColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.name(QColor::HexRgb);
}

bool QtPlatform::open_with_default_application(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<QString> QtPlatform::ask_text(QWidget* parent, const QString& title, const QString& label,
                                            const QString& initial, int selected) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("textQuestion"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    // The line edit exists once the text is set: the part before the extension is selected, so that
    // typing replaces the name and keeps the extension.
    if (auto* field = dialog.findChild<QLineEdit*>())
        QTimer::singleShot(0, field, [field, selected] { field->setSelection(0, selected); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtPlatform::move_to_trash(const QString& path) {
    return move_to_desktop_trash(path);
}

bool move_to_desktop_trash(const QString& path) {
    // Qt 6.4 writes the note's path as it is, which a file manager cannot restore for a name holding
    // "%", a line feed…: the home trash is written here, Qt's serves where it cannot be used.
    const QByteArray data_home = qgetenv("XDG_DATA_HOME"); // empty when unset
    const QByteArray home = qgetenv("HOME");
    const std::optional<std::filesystem::path> trash =
        workspace::home_trash_folder(data_home.constData(), home.constData());
    if (trash && workspace::move_to_home_trash(QFile::encodeName(path).toStdString(), *trash))
        return true;
    return QFile::moveToTrash(path);
}

QDate QtPlatform::today() {
    return QDate::currentDate();
}

} // namespace plumaro
