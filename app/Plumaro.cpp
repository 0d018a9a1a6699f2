#include "app/Plumaro.h"
#include "app/texts.h"

#include <typeinfo>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/data_folder.h"
#include "app/diagnostic.h"
#include "app/drop_down_typing.h"
#include "app/failure_text.h"
#include "app/guard.h"
#include "app/laid_out_text.h"
#include "app/language.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "app/theme.h"
#include "app/undo_bar.h"
#include "app/window_fit.h"
#include "store/atomic_file.h"
#include "store/user_files.h"

namespace plumaro {

namespace {

DataFolder found_data_folder(const std::optional<std::filesystem::path>& base) {
    DataFolder data_folder;
    run_guarded("finding the data folder", [&] { data_folder = prepare_data_folder(base); });
    return data_folder;
}

} // namespace

Plumaro::Plumaro(Platform& platform, std::optional<std::filesystem::path> base, QWidget* parent)
    : Plumaro(platform, found_data_folder(base), parent) {}

Plumaro::Plumaro(Platform& platform, const DataFolder& data_folder, QWidget* parent)
    : QMainWindow(parent), txt(build_text_table()), platform_(platform), d(std::make_unique<Private>()) {
    language::use(current_lang); // a new window starts in French
    setWindowTitle(QStringLiteral("Plumaro v1.3.2"));
    setObjectName(QStringLiteral("plumaroWindow"));
    accessibility::install_once();
    drop_down_typing::install_once();
    set_screen_size(450, 550);

    base_path = data_folder.path;
    users_file = base_path / "users.json";
    d->data_folder_problem = data_folder.problem;
    if (!d->data_folder_problem)
        run_guarded("reading the account table", [&] { load_users(); });

    QCoreApplication::instance()->installEventFilter(this);

    main_container = new QFrame(this);
    main_container->setObjectName(QStringLiteral("mainContainer"));
    theme::style_panel(main_container, QString::fromLatin1(theme::container));
    auto* container_layout = new QVBoxLayout(main_container);
    container_layout->setContentsMargins(0, 0, 0, 0);
    container_layout->setSpacing(0);
    setCentralWidget(main_container);

    run_guarded("showing the login screen", [&] { show_login(); });
    if (d->data_folder_problem)
        platform_.show_error(this, tr("Erreur"), unusable_data_folder_text(data_folder));
}

Plumaro::~Plumaro() {
    finish_start_up_writes();
    store::wait_for_replaced_files(); // nothing of the window's saves left open behind it
}

const std::optional<QString>& Plumaro::data_folder_problem() const {
    return d->data_folder_problem;
}

namespace {

// What must outlive the screen for a widget whose handler may be running: the widget itself, or the
// highest of its ancestors below `container` whose own code may run on its behalf. That is any ancestor
// but the plain containers (QWidget and QFrame themselves), and but a scroll area seen from the widget
// it scrolls (a scroll area runs no code for a click inside that widget).
QWidget* kept_with_its_handlers(QWidget* in_use, const QWidget* container) {
    QWidget* kept = in_use;
    for (QWidget* ancestor = in_use->parentWidget(); ancestor != nullptr && ancestor != container;
         ancestor = ancestor->parentWidget()) {
        const std::type_info& type = typeid(*ancestor);
        if (type == typeid(QWidget) || type == typeid(QFrame))
            continue;
        if (type == typeid(QScrollArea)) {
            const QWidget* scrolled = static_cast<QScrollArea*>(ancestor)->widget();
            if (scrolled != nullptr && (scrolled == in_use || scrolled->isAncestorOf(in_use)))
                continue;
        }
        kept = ancestor;
    }
    return kept;
}

} // namespace

void Plumaro::clear_screen() {
    lang_menu = nullptr;
    u_entry = nullptr;
    p_entry = nullptr;
    chat = nullptr;
    entry_bot = nullptr;
    // The old screen goes at once, from the container and from findChild. The widgets whose handlers may
    // still be running (the one whose signal is being handled: a button clicked, a field's Enter, a
    // list's choice; the one that received the last click or key; the one with the keyboard focus)
    // leave the window, each with the ancestors whose code may run on its behalf, and are deleted when
    // control is back in the event loop. Everything else is deleted now: moving a whole screen out of
    // the window first would re-style each of its widgets under the application's style sheet just
    // before deleting it.
    QWidget* in_use[3] = {nullptr, d->input_receiver.data(), QApplication::focusWidget()};
    for (QObject* object = sender(); object != nullptr && in_use[0] == nullptr; object = object->parent())
        in_use[0] = qobject_cast<QWidget*>(object);
    for (QWidget* widget : in_use) {
        if (widget == nullptr || !main_container->isAncestorOf(widget))
            continue;
        QWidget* kept = kept_with_its_handlers(widget, main_container);
        kept->hide();
        kept->setParent(nullptr);
        kept->deleteLater();
    }
    // Every widget shown since the event loop last ran waits for its first paint (an "update later"
    // event each). A widget deleted with such an event looks it up in the whole queue, so a screen of
    // thousands of widgets would cost thousands of passes over thousands of events: they all go in one
    // pass, and each window still open is painted whole instead (the new screen is painted whole anyway).
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
    QLayout* layout = main_container->layout();
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
    const auto children = main_container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        delete child;
}

bool Plumaro::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        if (watched->isWidgetType())
            d->input_receiver = static_cast<QWidget*>(watched);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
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
    // The size asked for where it fits the screen; where it does not, the largest that fits, resizable.
    const QSize fitted = window_fit::fitted_size(this, {width, height});
    if (resizable_) {
        resize(fitted);
    } else if (fitted == QSize(width, height)) {
        setFixedSize(fitted);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(fitted);
    }
    window_fit::keep_on_screen(this);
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
    window_fit::care_for_secondary(window, this);
    accessibility::mark_as_dialog(window);
    d->account_windows.emplace_back(window);
    return window;
}

void Plumaro::close_account_windows() {
    if (auto* bar = findChild<UndoBar*>(QStringLiteral("undoBar"), Qt::FindDirectChildrenOnly))
        bar->dismiss(); // what it would undo belongs to the account that is leaving
    std::vector<QPointer<QWidget>> windows;
    windows.swap(d->account_windows);
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();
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
    theme::style_panel(frame.side_bar, QString::fromLatin1(theme::side_bar), /*opaque=*/true);
    frame.side_bar_layout = new QVBoxLayout(frame.side_bar);
    frame.side_bar_layout->setContentsMargins(0, 0, 0, 0);
    frame.side_bar_layout->setSpacing(0);
    frame.side_bar_layout->setAlignment(Qt::AlignTop);
    row->addWidget(frame.side_bar);

    auto* back = new QPushButton(QStringLiteral("←"), frame.side_bar);
    back->setObjectName(QStringLiteral("backButton"));
    accessibility::set_name(back, accessibility::phrase(current_lang, accessibility::Phrase::back_to_menu));
    accessibility::bind_escape(panel, back);
    frame.back = back;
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
        frame.scroll->setFocusPolicy(Qt::NoFocus); // the rows take the focus and are scrolled into view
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
    auto* button = new laid_out_text::Button(label, frame.side_bar);
    button->setObjectName(QString::fromLatin1(object_name));
    button->setFixedHeight(32);
    theme::style_button(button, background);
    frame.side_bar_layout->addSpacing(5);
    frame.side_bar_layout->addWidget(button);
    frame.side_bar_layout->addSpacing(5);
    return button;
}

void Plumaro::report_damaged_file(const store::DamagedFile& damaged, const QString& consequence) {
    platform_.show_error(this, tr("Erreur"),
                         tr("Le fichier « %1 » est endommagé et n'a pas pu être lu. Rien n'est perdu : "
                            "il a été mis de côté sous le nom « %2 ».\n%3")
                             .arg(QString::fromStdString(damaged.original.string()),
                                  QString::fromStdString(damaged.kept_as.string()), consequence));
}

void Plumaro::report_failure(const QString& what_was_not_done, const std::exception& failure) {
    diagnostic(what_was_not_done.toStdString(), " ", failure.what());
    platform_.show_error(dialog_parent(), tr("Erreur"),
                         what_was_not_done + QLatin1Char('\n') + failure_cause(failure));
}

} // namespace plumaro
