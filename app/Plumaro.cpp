#include "Plumaro.h"

#include <iostream>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data_folder.h"
#include "failure_text.h"
#include "guard.h"
#include "theme.h"

namespace plumaro {

Plumaro::Plumaro(Platform& platform, std::optional<std::filesystem::path> base, QWidget* parent)
    : QMainWindow(parent), txt(build_text_table()), platform_(platform) {
    setWindowTitle(QStringLiteral("Plumaro v1.3.2"));
    setObjectName(QStringLiteral("plumaroWindow"));
    set_screen_size(450, 550);

    DataFolder data_folder;
    run_guarded("finding the data folder", [&] {
        data_folder = prepare_data_folder(base);
        base_path = data_folder.path;
        users_file = base_path / "users.json";
        data_folder_problem_ = data_folder.problem;
    });
    if (!data_folder_problem_)
        run_guarded("reading the account table", [&] { load_users(); });

    main_container = new QFrame(this);
    main_container->setObjectName(QStringLiteral("mainContainer"));
    theme::style_panel(main_container, QString::fromLatin1(theme::container));
    auto* container_layout = new QVBoxLayout(main_container);
    container_layout->setContentsMargins(0, 0, 0, 0);
    container_layout->setSpacing(0);
    setCentralWidget(main_container);

    run_guarded("showing the login screen", [&] { show_login(); });
    if (data_folder_problem_)
        platform_.show_error(this, QStringLiteral("Erreur"), unusable_data_folder_text(data_folder));
}

Plumaro::~Plumaro() = default;

void Plumaro::clear_screen() {
    // The widgets go at once from the container (and from findChild), but are deleted only when control
    // is back in the event loop: the button whose click is being handled is usually one of them.
    lang_menu = nullptr;
    u_entry = nullptr;
    p_entry = nullptr;
    chat = nullptr;
    entry_bot = nullptr;
    QLayout* layout = main_container->layout();
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
    const auto children = main_container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

QString Plumaro::text(const QString& key) const {
    return txt.value(current_lang).entries.value(key);
}

QString Plumaro::display_name(const std::string& stored) const {
    const QString name = QString::fromStdString(stored);
    const auto& subjects = txt.value(current_lang).subjects;
    const auto found = subjects.constFind(name);
    return found != subjects.constEnd() ? *found : name;
}

void Plumaro::set_screen_size(int width, int height) {
    if (resizable_) {
        resize(width, height);
    } else {
        setFixedSize(width, height);
    }
}

void Plumaro::make_resizable() {
    if (resizable_)
        return;
    resizable_ = true;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QWidget* Plumaro::add_screen_panel(const QString& background) {
    auto* panel = new QWidget(main_container);
    panel->setObjectName(QStringLiteral("screenPanel"));
    theme::style_panel(panel, background);
    main_container->layout()->addWidget(panel);
    return panel;
}

QWidget* Plumaro::open_secondary_window(const char* object_name, const QString& title, QSize size,
                                        bool kept_above) {
    auto* window = new QWidget(this, kept_above ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window);
    window->setObjectName(QString::fromLatin1(object_name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->resize(size);
    return window;
}

QVBoxLayout* Plumaro::add_centred_column(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return column;
}

Plumaro::InnerFrame Plumaro::build_inner_frame(bool scrollable) {
    InnerFrame frame;
    QWidget* panel = add_screen_panel(QStringLiteral("transparent"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    frame.side_bar = new QWidget(panel);
    frame.side_bar->setObjectName(QStringLiteral("sideBar"));
    frame.side_bar->setFixedWidth(180);
    theme::style_panel(frame.side_bar, QString::fromLatin1(theme::side_bar));
    frame.side_bar_layout = new QVBoxLayout(frame.side_bar);
    frame.side_bar_layout->setContentsMargins(0, 0, 0, 0);
    frame.side_bar_layout->setSpacing(0);
    frame.side_bar_layout->setAlignment(Qt::AlignTop);
    row->addWidget(frame.side_bar);

    auto* back = new QPushButton(QStringLiteral("←"), frame.side_bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedHeight(32);
    back->setCursor(Qt::PointingHandCursor);
    frame.side_bar_layout->addSpacing(20);
    frame.side_bar_layout->addWidget(back);
    frame.side_bar_layout->addSpacing(20);
    connect_guarded(back, &QPushButton::clicked, this, "going back to the dashboard",
                    [this] { show_dashboard(); });

    auto* content_holder = new QWidget(panel);
    content_holder->setObjectName(QStringLiteral("contentArea"));
    auto* holder_layout = new QVBoxLayout(content_holder);
    holder_layout->setContentsMargins(20, 0, 20, 0);
    holder_layout->setSpacing(0);
    row->addWidget(content_holder, 1);

    frame.content = new QWidget;
    frame.content->setObjectName(QStringLiteral("content"));
    frame.content_layout = new QVBoxLayout(frame.content);
    frame.content_layout->setContentsMargins(0, 0, 0, 0);
    frame.content_layout->setSpacing(0);
    if (scrollable) {
        frame.scroll = new QScrollArea(content_holder);
        frame.scroll->setObjectName(QStringLiteral("contentScroll"));
        frame.scroll->setWidgetResizable(true);
        frame.scroll->setFrameShape(QFrame::NoFrame);
        frame.scroll->setWidget(frame.content);
        frame.content_layout->setAlignment(Qt::AlignTop);
        holder_layout->addWidget(frame.scroll);
    } else {
        frame.content->setParent(content_holder);
        holder_layout->addWidget(frame.content);
    }
    return frame;
}

QPushButton* Plumaro::add_side_bar_button(InnerFrame& frame, const QString& label, const QString& background,
                                          const char* object_name) {
    auto* button = new QPushButton(label, frame.side_bar);
    button->setObjectName(QString::fromLatin1(object_name));
    button->setFixedHeight(32);
    theme::style_button(button, background);
    frame.side_bar_layout->addSpacing(5);
    frame.side_bar_layout->addWidget(button);
    frame.side_bar_layout->addSpacing(5);
    return button;
}

void Plumaro::report_damaged_file(const store::DamagedFile& damaged, const QString& consequence) {
    platform_.show_error(
        this, QStringLiteral("Erreur"),
        QStringLiteral("Le fichier « %1 » est endommagé et n'a pas pu être lu. Rien n'est perdu : "
                       "il a été mis de côté sous le nom « %2 ».\n%3")
            .arg(QString::fromStdString(damaged.original.string()),
                 QString::fromStdString(damaged.kept_as.string()), consequence));
}

void Plumaro::report_failure(const QString& what_was_not_done, const std::exception& failure) {
    std::cerr << "Plumaro: " << what_was_not_done.toStdString() << " " << failure.what() << std::endl;
    platform_.show_error(dialog_parent(), QStringLiteral("Erreur"),
                         what_was_not_done + QLatin1Char('\n') + failure_cause(failure));
}

} // namespace plumaro
