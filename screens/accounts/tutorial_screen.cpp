// The first-run tutorial: three pages of welcome text in the interface language; skipping or finishing
// marks the account, which is only then written, and opens the dashboard.
#include "app/Plumaro.h"

#include <array>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "app/guard.h"
#include "app/language.h"
#include "app/screen_reader.h"
#include "app/theme.h"

namespace plumaro {

namespace {

constexpr int page_count = 3;

struct PageText {
    const char* title;
    std::array<const char*, 4> paragraphs; // unused places stay null
};

// The French texts keep their runs of spaces inside sentences: they are part of the text. English and
// Spanish come from the translations (context plumaro::Tutorial).
// clang-format off
constexpr std::array<PageText, page_count> tutorial_pages = {{
    {QT_TRANSLATE_NOOP("plumaro::Tutorial", "Bienvenue dans Plumaro"),
     {QT_TRANSLATE_NOOP("plumaro::Tutorial", "Bienvenu dans votre nouvel outil de travail appelé Plumaro proposé par Quorvane, Inc."),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Cet outil révolutionnaire vous permet en quelques clics de retrouver l'entièreté de vos fichiers, "
        "même        dans 1 To de SSD où vous ne vous en repérez plus."),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Plumaro lui le fait avec une grande agilité et oui chaque problème a sa solution !"), nullptr}},
    {QT_TRANSLATE_NOOP("plumaro::Tutorial", "Style rétro années 2012"),
     {QT_TRANSLATE_NOOP("plumaro::Tutorial", "Nous travaillons dur pour votre futur ergonomie et vous, vous aimez ce style des années 2012 ?"),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Contenu de la dernière mise à jour :"),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Correction du bug des fichiers, maintenant si votre frère, sœur, tonton, père ou mère se "
        "connecte            avec leur compte il leur sera impossible d'accéder à vos notes, à vos fichiers et "
        "même vos images et vidéos."),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Désormais et plus que jamais Plumaro est sécurisé !")}},
    {QT_TRANSLATE_NOOP("plumaro::Tutorial", "C'est parti !"),
     {QT_TRANSLATE_NOOP("plumaro::Tutorial", "Ouff c'est bon votre compte est désormais créé."),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Vous pouvez maintenant accéder à votre espace personnel et commencer à organiser "
        "votre                    travail scolaire !"),
      QT_TRANSLATE_NOOP("plumaro::Tutorial", "Bon travail avec Plumaro !"), nullptr}},
}};
// clang-format on

// A page as shown in `language`: its title, and its paragraphs separated by one empty line, with no line
// feed at the start or the end.
struct ShownPage {
    QString title;
    QString text;
};

ShownPage shown_page(const QString& language, int page) {
    const PageText& texts = tutorial_pages.at(static_cast<std::size_t>(page));
    QStringList paragraphs;
    for (const char* paragraph : texts.paragraphs)
        if (paragraph != nullptr)
            paragraphs << language::translate(language, "plumaro::Tutorial", paragraph);
    return {language::translate(language, "plumaro::Tutorial", texts.title),
            paragraphs.join(QStringLiteral("\n\n"))};
}

// The panel with the margins around it (a transparent holder, so the black container shows around the
// panel) and its column.
QVBoxLayout* add_page_panel(QWidget* holder, QWidget*& panel) {
    holder->setObjectName(QStringLiteral("tutorialHolder"));
    auto* holder_layout = new QVBoxLayout(holder);
    holder_layout->setContentsMargins(40, 30, 40, 30);
    holder_layout->setSpacing(0);

    panel = new QWidget(holder);
    panel->setObjectName(QStringLiteral("tutorialPanel"));
    theme::style_panel(panel, QString::fromLatin1(theme::full_screen_panel));
    holder_layout->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

void add_page_title(QWidget* panel, QVBoxLayout* column, const ShownPage& page) {
    auto* title = new QLabel(page.title, panel);
    title->setObjectName(QStringLiteral("tutorialTitle"));
    title->setFont(theme::font(theme::Face::heading, 32, true));
    title->setAlignment(Qt::AlignCenter);
    column->addSpacing(25);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(20);
}

// The page's paragraphs on a scrollable panel that takes the height left.
void add_page_text(QWidget* panel, QVBoxLayout* column, const ShownPage& page) {
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("tutorialScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(300);
    // A Tab stop of its own, so the text can be scrolled by keyboard; it is named after the page.
    scroll->setAccessibleName(page.title);
    scroll->setAccessibleDescription(page.text);
    auto* text_panel = new QWidget;
    text_panel->setObjectName(QStringLiteral("tutorialTextPanel"));
    theme::style_panel(text_panel, QString::fromLatin1(theme::side_bar));
    auto* text_layout = new QVBoxLayout(text_panel);
    text_layout->setContentsMargins(35, 35, 35, 35);
    text_layout->setSpacing(0);
    auto* body = new QLabel(page.text, text_panel);
    body->setObjectName(QStringLiteral("tutorialText"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setMaximumWidth(650);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setFont(theme::font(theme::Face::body, 13));
    text_layout->addWidget(body, 0, Qt::AlignLeft | Qt::AlignTop);
    text_layout->addStretch(1);
    scroll->setWidget(text_panel);
    auto* scroll_row = new QHBoxLayout;
    scroll_row->setContentsMargins(20, 0, 20, 0);
    scroll_row->addWidget(scroll);
    column->addLayout(scroll_row, 1);
    column->addSpacing(20);
}

// "Suivant" and "Passer" on the first pages, "Accéder à mon compte" on the last, centred.
void add_page_buttons(Plumaro& window, QWidget* panel, QVBoxLayout* column, bool last_page) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch(1);
    if (!last_page) {
        auto* next = new QPushButton(window.text(QStringLiteral("next")), panel);
        next->setObjectName(QStringLiteral("tutorialNextButton"));
        next->setFixedSize(150, 45);
        next->setFont(theme::font(theme::Face::body, 12, true));
        theme::style_button(next, QString::fromLatin1(theme::primary),
                            QString::fromLatin1(theme::primary_hover));
        auto* skip = new QPushButton(window.text(QStringLiteral("skip")), panel);
        skip->setObjectName(QStringLiteral("tutorialSkipButton"));
        skip->setFixedSize(150, 45);
        skip->setFont(theme::font(theme::Face::body, 12));
        theme::style_button(skip, QString::fromLatin1(theme::neutral));
        buttons->addWidget(next);
        buttons->addWidget(skip);
        connect_guarded(next, &QPushButton::clicked, &window, "showing the next tutorial page",
                        [&window] { window.next_tutorial(); });
        next->setFocus();
        connect_guarded(skip, &QPushButton::clicked, &window, "skipping the tutorial",
                        [&window] { window.finish_tutorial(); });
    } else {
        auto* access = new QPushButton(window.text(QStringLiteral("access")), panel);
        access->setObjectName(QStringLiteral("tutorialAccessButton"));
        access->setFixedSize(300, 50);
        access->setFont(theme::font(theme::Face::body, 13, true));
        theme::style_button(access, QString::fromLatin1(theme::green));
        buttons->addWidget(access);
        connect_guarded(access, &QPushButton::clicked, &window, "finishing the tutorial",
                        [&window] { window.finish_tutorial(); });
        access->setFocus();
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addSpacing(25);
}

} // namespace

void Plumaro::show_tutorial() {
    tutorial_page = 0;
    show_tutorial_page();
}

void Plumaro::show_tutorial_page() {
    clear_screen();
    set_screen_size(800, 600);
    if (tutorial_page < 0 || tutorial_page >= page_count)
        tutorial_page = 0;
    const ShownPage page = shown_page(current_lang, tutorial_page);

    QWidget* panel = nullptr;
    QVBoxLayout* column = add_page_panel(add_screen_panel(QStringLiteral("transparent")), panel);
    add_page_title(panel, column, page);
    add_page_text(panel, column, page);
    add_page_buttons(*this, panel, column, tutorial_page == page_count - 1);
    // The page is read out when it opens, after its focused button; Tab to the text reads it again.
    QTimer::singleShot(0, panel, [panel, said = page.title + QStringLiteral(". ") + page.text] {
        accessibility::announce(panel, said);
    });
}

void Plumaro::next_tutorial() {
    tutorial_page += 1;
    show_tutorial_page();
}

void Plumaro::finish_tutorial() {
    // A failed save has said so; the pupil goes on, and sees the tutorial again at the next login.
    save_tutorial_done();
    show_dashboard();
}

} // namespace plumaro
