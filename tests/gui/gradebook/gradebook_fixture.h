#pragma once
// The gradebook tests' fixture: a logged-in pupil on the gradebook screen, driven through its widgets.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

namespace plumaro::testing {

inline const QString invalid_value = QStringLiteral("Veuillez entrer une note valide.");

// Picks the subject of that stored name in a subject drop-down (which shows display names).
inline void select_subject(QComboBox* subjects, const QString& stored) {
    subjects->setCurrentIndex(subjects->findData(stored));
}

inline std::string grade_json(const std::string& date, const std::string& value, int scale,
                              const std::string& subject) {
    return "  {\n    \"date\": \"" + date + "\",\n    \"value\": " + value +
           ",\n    \"scale\": " + std::to_string(scale) + ",\n    \"subject\": \"" + subject + "\"\n  }";
}

// A small tmpfs mounted over a folder (root only, as in CI) that can be filled up, so that the next
// write fails with "disk full" whoever runs the test.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder);
        mounted_ =
            ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0;
        if (!mounted_)
            why_ = std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_; }

    // Writes a filler file until the file system is full.
    void fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int written = 0; written < 1024 && filler.write(block.data(), block.size()); ++written)
            filler.flush();
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// A logged-in pupil on the gradebook screen, with the grade list (and tiles) written beforehand.
struct Gradebook {
    TestHome home;
    std::unique_ptr<SmallFileSystem> small_file_system; // over the user folder, when asked for
    std::unique_ptr<Plumaro> window;

    explicit Gradebook(const std::string& notes_json = {}, const std::string& config_json = {},
                       bool on_small_file_system = false) {
        home.add_account("zoe", "secret");
        if (on_small_file_system)
            small_file_system = std::make_unique<SmallFileSystem>(home.user_dir("zoe"));
        if (!notes_json.empty())
            write_file(home.user_dir("zoe") / "notes.json", notes_json);
        if (!config_json.empty())
            write_file(home.user_dir("zoe") / "config.json", config_json);
        window = home.start();
        log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
        window->show_gradebook();
        settle();
    }

    // Old screens deleted and the new one laid out, as after a turn of the event loop.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::filesystem::path notes_file() const { return home.user_dir("zoe") / "notes.json"; }

    // Headings as "# name | average", top to bottom.
    QStringList headings() const {
        QStringList out;
        QListView* view = list();
        if (view == nullptr)
            return out;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data(Qt::UserRole).toString() == QLatin1String("heading"))
                out << QStringLiteral("# ") + index.data().toString() + QStringLiteral(" | ") +
                           index.data(Qt::UserRole + 1).toString();
        }
        return out;
    }

    // A real double-click on the label of the list's row `row`.
    void double_click_row(int row) const {
        QListView* view = list();
        QVERIFY(view != nullptr);
        settle();
        const QRect item = view->visualRect(view->model()->index(row, 0));
        const QPoint on_label(item.left() + 40, item.center().y());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, on_label);
        settle();
    }

    QListView* list() const { return window->findChild<QListView*>(QStringLiteral("gradeList")); }

    // Headings as "# name", rows as their label, top to bottom.
    QStringList shown() const {
        QStringList out;
        QListView* view = list();
        if (view == nullptr)
            return out;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const QString text = index.data().toString();
            out << (index.data(Qt::UserRole).toString() == QLatin1String("heading")
                        ? QStringLiteral("# ") + text
                        : text);
        }
        return out;
    }

    // A real click on the "X" at the right end of the list's row `row`.
    void click_delete(int row) const {
        QListView* view = list();
        QVERIFY(view != nullptr);
        settle();
        const QRect item = view->visualRect(view->model()->index(row, 0));
        QVERIFY(item.isValid());
        const QPoint on_x(item.right() - 20, item.center().y());
        QTest::mouseMove(view->viewport(), on_x);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, on_x);
        settle();
    }

    QWidget* open_add_window() const {
        click(find<QPushButton>(window.get(), QStringLiteral("addGradeButton")));
        const auto windows = window->findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
        return windows.isEmpty() ? nullptr : windows.last();
    }

    // Opens the add-grade window, fills it and presses "Enregistrer"; returns the window (null once closed).
    QPointer<QWidget> add(const QString& value, const QString& scale = QStringLiteral("20"),
                          const QString& subject = {}, const QString& date = {}) const {
        QPointer<QWidget> added = open_add_window();
        if (added == nullptr)
            return added;
        if (!date.isEmpty()) {
            auto* date_field = find<QLineEdit>(added, QStringLiteral("gradeDateEdit"));
            date_field->clear();
            type_into(date_field, date);
        }
        // setText rather than typing, so that tabs and line feeds reach the field as they are.
        find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(value);
        find<QComboBox>(added, QStringLiteral("gradeScaleCombo"))->setCurrentText(scale);
        if (!subject.isEmpty())
            select_subject(find<QComboBox>(added, QStringLiteral("gradeSubjectCombo")), subject);
        click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
        return added;
    }
};

inline QStringList items_of(QComboBox* menu) {
    QStringList out;
    for (int index = 0; index < menu->count(); ++index)
        out << menu->itemText(index);
    return out;
}

} // namespace plumaro::testing
