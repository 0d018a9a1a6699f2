// Saves a picture of each workspace screen and window, to look at them: the dashboard in French and in
// English, a subject with files and an empty one, the import window and the settings window.
//   workspace_screenshots <output folder>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Plumaro.h"
#include "app/theme.h"
#include "bench/gui/workspace/quiet_platform.h"

using namespace plumaro;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

void save(QWidget* widget, const QString& file) {
    settle();
    if (!widget->grab().save(file))
        std::cerr << "cannot save " << file.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    theme::apply_dark_appearance(application);
    if (argc < 2) {
        std::cerr << "usage: workspace_screenshots <output folder>\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir home;
    // Previews of the subject screens go to this run's own thumbnail cache, never the real one.
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    const std::filesystem::path base = std::filesystem::path(home.path().toStdString()) / "Plumaro";

    bench::QuietPlatform platform;
    Plumaro window(platform, base);
    window.show();
    window.enter_account("zoe");
    const auto histoire = base / "user_zoe" / "Histoire";
    for (const char* name : {"cours_revolution.pdf", "frise.png", "exposé final.odt", "archives"}) {
        if (std::string(name) == "archives")
            std::filesystem::create_directories(histoire / name);
        else
            std::ofstream(histoire / name) << "x";
    }

    window.show_dashboard();
    save(&window, out + "/dashboard_fr.png");
    window.current_lang = QStringLiteral("English");
    window.show_dashboard();
    save(&window, out + "/dashboard_en.png");
    window.current_lang = QStringLiteral("Français");
    window.open_subject("Histoire");
    save(&window, out + "/subject_files.png");
    window.open_subject("Maths");
    save(&window, out + "/subject_empty.png");

    window.show_dashboard();
    platform.next_files = {home.path() + QStringLiteral("/devoir.txt")};
    window.import_file();
    if (auto* import = window.findChild<QWidget*>(QStringLiteral("importWindow")))
        save(import, out + "/import_window.png");
    window.show_settings();
    if (auto* settings = window.findChild<QWidget*>(QStringLiteral("settingsWindow")))
        save(settings, out + "/settings_window.png");
    return 0;
}
