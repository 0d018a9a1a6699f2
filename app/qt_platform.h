#pragma once

#include <QHash>

#include "app/platform.h"

namespace plumaro {

// The real desktop: QMessageBox, QFileDialog, QColorDialog, QDesktopServices, the home trash and the local
// clock.
class QtPlatform final : public Platform {
public:
    void show_information(QWidget* parent, const QString& title, const QString& text) override;
    void show_error(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    QStringList choose_files_to_open(QWidget* parent, const QString& start_folder) override;
    std::optional<QString> choose_file_to_save(QWidget* parent, const QString& title,
                                               const QString& suggested, const QStringList& filters) override;
    std::optional<QString> choose_color(QWidget* parent, const QString& initial) override;
    bool open_with_default_application(const QString& path) override;
    bool has_trash() override { return true; }
    bool move_to_trash(const QString& path) override;
    bool restore_from_trash(const QString& original_path) override;
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                    const QString& initial, int selected) override;
    QDate today() override;
    QDateTime now() override;
    bool notify(const QString& summary, const QString& body) override;

private:
    QHash<QString, QString> trashed_as_; // where each path sent to the trash in this run went last
};

// Moves the file or folder to the desktop's trash: the home trash with a note of where it was, or, for
// what the home trash cannot take (another file system), Qt's trash; false when neither can.
// `trashed_as`, when given, receives where the entry went in the trash.
bool move_to_desktop_trash(const QString& path, QString* trashed_as = nullptr);
// Puts back at `original` the entry that went to `trashed_as` in a trash, with its note removed.
bool restore_from_desktop_trash(const QString& trashed_as, const QString& original);

} // namespace plumaro
