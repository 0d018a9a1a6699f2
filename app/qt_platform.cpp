#include "qt_platform.h"

#include <filesystem>
#include <optional>

#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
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

bool QtPlatform::move_to_trash(const QString& path) {
    return move_to_desktop_trash(path);
}

bool move_to_desktop_trash(const QString& path) {
    // The home trash, or for a file on another file system the trash at that file system's top. Qt's
    // QFile::moveToTrash is not used: without a usable trash it writes "files" and "info" into the working
    // folder. Where neither can take it, false: the pupil is asked, as when the trash refuses.
    const QByteArray data_home = qgetenv("XDG_DATA_HOME"); // empty when unset
    const QByteArray home = qgetenv("HOME");
    const std::filesystem::path entry = QFile::encodeName(path).toStdString();
    const std::optional<std::filesystem::path> trash =
        workspace::home_trash_folder(data_home.constData(), home.constData());
    if (trash && workspace::move_to_home_trash(entry, *trash))
        return true;
    const std::optional<std::filesystem::path> top = workspace::top_trash_folder(entry, home.constData());
    return top && workspace::move_to_home_trash(entry, *top);
}

QDate QtPlatform::today() {
    return QDate::currentDate();
}

} // namespace plumaro
