// The first-run tutorial: its pages in the three languages, skipping and finishing, and a run closed
// in the middle of it.
#include <filesystem>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "tests/gui/accounts/accounts_support.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The French texts hold runs of 8, 12 and 20 spaces. Building a run from its count keeps the exact
// length readable in the table, where a literal run could lose a space without anyone noticing.
QString spaces(int count) {
    return QString(count, QLatin1Char(' '));
}

// Joins the paragraphs with one blank line between them and nothing after the last, so a single
// comparison covers the whole body text, its breaks included.
QString paragraphs(const QStringList& list) {
    return list.join(QStringLiteral("\n\n"));
}

// The names of the buttons a page shows, left to right.
QStringList page_buttons(Plumaro& window) {
    QStringList shown;
    for (const char* name : {"tutorialNextButton", "tutorialSkipButton", "tutorialAccessButton"})
        if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name)))
            shown << button->text();
    return shown;
}

// Looks the button up afresh on each call. A click can build a new screen, so a pointer kept from
// the page before might no longer be valid.
void click_named(Plumaro& window, const char* name) {
    click(find<QPushButton>(&window, QString::fromLatin1(name)));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with the one of
// the same name ending in _data. Each test builds its own TestHome, so no accounts carry over
// between them. The class has Q_OBJECT inside a .cpp file, which is why the moc output is included
// at the end.
class TutorialTest : public QObject {
    Q_OBJECT

private slots:
    void pages_show_their_texts_data();
    void pages_show_their_texts();
    void sign_up_after_a_language_switch_shows_that_language();
    void skip_and_finish_mark_the_account_alike();
    void run_closed_on_page_one_starts_again_at_page_zero();
};

// Each row makes one run of pages_show_their_texts with a new account and a new window, so a page
// that fails in one language does not stop the other rows from being checked.
void TutorialTest::pages_show_their_texts_data() {
    // QFETCH looks the columns up by these names and checks the type at run time, so a rename here
    // has to be repeated there; the compiler does not see a mismatch.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");

    const QStringList french_buttons{QStringLiteral("Suivant"), QStringLiteral("Passer")};
    const QStringList english_buttons{QStringLiteral("Next"), QStringLiteral("Skip")};
    const QStringList spanish_buttons{QStringLiteral("Siguiente"), QStringLiteral("Omitir")};

    // clang-format off
    QTest::newRow("French page 0")
        << "Français" << 0 << "Bienvenue dans Plumaro"
        << paragraphs({"Bienvenu dans votre nouvel outil de travail appelé Plumaro proposé par Quorvane, Inc.",
                       "Cet outil révolutionnaire vous permet en quelques clics de retrouver l'entièreté de vos "
                       "fichiers, même" + spaces(8) + "dans 1 To de SSD où vous ne vous en repérez plus.",
                       "Plumaro lui le fait avec une grande agilité et oui chaque problème a sa solution !"})
        << french_buttons;
    // A comma starts a new paragraph, while neighbouring literals without one are joined by the
    // compiler. This row therefore has four paragraphs, the third made of several literals and 12
    // spaces; a lost comma would still compile and merge two of them.
    QTest::newRow("French page 1")
        << "Français" << 1 << "Style rétro années 2012"
        << paragraphs({"Nous travaillons dur pour votre futur ergonomie et vous, vous aimez ce style des années 2012 ?",
                       "Contenu de la dernière mise à jour :",
                       "Correction du bug des fichiers, maintenant si votre frère, sœur, tonton, père ou mère se "
                       "connecte" + spaces(12) + "avec leur compte il leur sera impossible d'accéder à vos notes, "
                       "à vos fichiers et même vos images et vidéos.",
                       "Désormais et plus que jamais Plumaro est sécurisé !"})
        << french_buttons;
    QTest::newRow("French page 2")
        << "Français" << 2 << "C'est parti !"
        << paragraphs({"Ouff c'est bon votre compte est désormais créé.",
                       "Vous pouvez maintenant accéder à votre espace personnel et commencer à organiser votre" +
                           spaces(20) + "travail scolaire !",
                       "Bon travail avec Plumaro !"})
        << QStringList{QStringLiteral("Accéder à mon compte")};
    QTest::newRow("English page 0")
        << "English" << 0 << "Welcome to Plumaro"
        << paragraphs({"Welcome to your new work tool called Plumaro by Quorvane, Inc.",
                       "This revolutionary tool allows you in just a few clicks to find all your files, even in 1 "
                       "TB SSD where you can't find your way anymore.",
                       "Plumaro does it with great agility and yes every problem has its solution!"})
        << english_buttons;
    QTest::newRow("English page 1")
        << "English" << 1 << "Retro 2012 style"
        << paragraphs({"We work hard for your future ergonomics and you, do you like this 2012 style?",
                       "Latest update content:",
                       "Fixed file bug, now if your brother, sister, uncle, father or mother logs in with their "
                       "account it will be impossible for them to access your notes, files and even your images "
                       "and videos.",
                       "From now on and more than ever Plumaro is secure!"})
        << english_buttons;
    QTest::newRow("English page 2")
        << "English" << 2 << "Let's go!"
        << paragraphs({"Phew, your account is now created.",
                       "You can now access your personal space and start organizing your school work!",
                       "Have a good work with Plumaro!"})
        << QStringList{QStringLiteral("Access my account")};
    QTest::newRow("Spanish page 0")
        << "Español" << 0 << "Bienvenido a Plumaro"
        << paragraphs({"Bienvenido a tu nueva herramienta de trabajo llamada Plumaro por Quorvane, Inc.",
                       "Esta herramienta revolucionaria te permite en pocos clics encontrar todos tus archivos, "
                       "incluso en 1 TB SSD donde ya no te orientas.",
                       "¡Plumaro lo hace con gran agilidad y sí, cada problema tiene su solución!"})
        << spanish_buttons;
    QTest::newRow("Spanish page 1")
        << "Español" << 1 << "Estilo retro años 2012"
        << paragraphs({"¡Trabajamos duro para tu futura ergonomía y tú, te gusta este estilo de 2012?",
                       "Contenido de la última actualización:",
                       "Corregido el error de archivos, ahora si tu hermano, hermana, tío, padre o madre inicia "
                       "sesión con su cuenta será imposible que accedan a tus notas, archivos e incluso tus "
                       "imágenes y videos.",
                       "¡De ahora en adelante y más que nunca Plumaro es seguro!"})
        << spanish_buttons;
    QTest::newRow("Spanish page 2")
        << "Español" << 2 << "¡Vamos!"
        << paragraphs({"¡Uf, tu cuenta ya está creada!",
                       "¡Ya puedes acceder a tu espacio personal y comenzar a organizar tu trabajo escolar!",
                       "¡Buen trabajo con Plumaro!"})
        << QStringList{QStringLiteral("Acceder a mi cuenta")};
    // clang-format on
}

void TutorialTest::pages_show_their_texts() {
    QFETCH(QString, language);
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);

    TestHome home;
    home.add_account("ana", "pw", /*tutorial_done=*/false);
    // Read before the window starts, so the comparison at the end covers the login and the page
    // turns as well.
    const std::string users_before = read_file(home.base() / "users.json");
    auto window = home.start();
    choose_language(*window, language);
    log_in(*window, QStringLiteral("ana"), QStringLiteral("pw"));
    for (int step = 0; step < page; ++step)
        click_named(*window, "tutorialNextButton");

    QCOMPARE(window->tutorial_page, page);
    QCOMPARE(shown_text(*window, "tutorialTitle"), title);
    QCOMPARE(shown_text(*window, "tutorialText"), text);
    QCOMPARE(page_buttons(*window), buttons);

    QCOMPARE(window->size(), QSize(800, 600));
    QVERIFY(!window->is_resizable());
    QCoreApplication::processEvents(); // the layout of a screen built in a click handler is set on its next
                                       // pass
    // The panel leaves 40 left and right and 30 above and below of the black container; the text panel
    // leaves 20 on each side of it, and the text 35 inside that.
    auto* panel = find<QWidget>(window.get(), QStringLiteral("tutorialPanel"));
    auto* scroll = find<QScrollArea>(window.get(), QStringLiteral("tutorialScroll"));
    auto* title_label = find<QLabel>(window.get(), QStringLiteral("tutorialTitle"));
    // The margins give 800 - 2 * 40 = 720 for the width and 600 - 2 * 30 = 540 for the height.
    // mapTo yields the position inside the container even if other widgets lie between it and the
    // panel.
    QCOMPARE(QRect(panel->mapTo(window->main_container, QPoint(0, 0)), panel->size()),
             QRect(40, 30, 720, 540));
    QCOMPARE(colour_inside(*window, window->main_container), QStringLiteral("#000000"));
    QCOMPARE(colour_inside(*window, panel), QStringLiteral("#111111"));
    QCOMPARE(colour_inside(*window, scroll), QStringLiteral("#1a1a1a"));
    QCOMPARE(scroll->mapTo(panel, QPoint(0, 0)).x(), 20);
    QCOMPARE(scroll->width(), 720 - 2 * 20);
    // Measured against the scrolled content rather than the viewport, so the scroll position has
    // no effect on the result.
    QCOMPARE(
        find<QLabel>(window.get(), QStringLiteral("tutorialText"))->mapTo(scroll->widget(), QPoint(0, 0)),
        QPoint(35, 35));
    QCOMPARE(title_label->font().pointSize(), 32);
    QVERIFY(title_label->font().bold());
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("tutorialText"))->font().pointSize(), 13);
    struct Expected {
        const char* name;
        QSize size;
        const char* colour;
    };
    // A button missing from the page is skipped here. The comparison with page_buttons above has
    // already settled which ones must be present, so a missing one cannot slip through.
    for (const Expected& expected : {Expected{"tutorialNextButton", {150, 45}, "#0078d7"},
                                     Expected{"tutorialSkipButton", {150, 45}, "#333333"},
                                     Expected{"tutorialAccessButton", {300, 50}, "#008a00"}}) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(expected.name));
        if (button == nullptr)
            continue;
        QCOMPARE(button->size(), expected.size);
        QCOMPARE(colour_inside(*window, button), QString::fromLatin1(expected.colour));
        // The buttons and the text panel may have different parents, so both are mapped to the
        // window before comparing. A button must start at least 300 below the top of the text
        // panel, which agrees with the minimum height checked further down.
        QVERIFY(button->mapTo(window.get(), QPoint(0, 0)).y() >=
                scroll->mapTo(window.get(), QPoint(0, 0)).y() + 300);
    }
    auto* body = find<QLabel>(window.get(), QStringLiteral("tutorialText"));
    QVERIFY(body->wordWrap());
    QCOMPARE(body->maximumWidth(), 650);
    QCOMPARE(body->textFormat(), Qt::PlainText); // runs of spaces are shown as they are
    QVERIFY(find<QScrollArea>(window.get(), QStringLiteral("tutorialScroll"))->height() >= 300);
    // Nothing is written while the tutorial runs.
    QCOMPARE(read_file(home.base() / "users.json"), users_before);
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(home.platform.unexpected.isEmpty());
}

// Signing up leads straight into the tutorial, with no separate login. The expected title and
// buttons are those of the Spanish page 0 row, though the account did not exist when the language
// was chosen.
void TutorialTest::sign_up_after_a_language_switch_shows_that_language() {
    TestHome home;
    auto window = home.start();
    choose_language(*window, QStringLiteral("Español"));
    sign_up(*window, QStringLiteral("lucia"), QStringLiteral("clave"), QStringLiteral("2005"));

    QCOMPARE(shown_text(*window, "tutorialTitle"), QStringLiteral("Bienvenido a Plumaro"));
    QCOMPARE(page_buttons(*window), (QStringList{QStringLiteral("Siguiente"), QStringLiteral("Omitir")}));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void TutorialTest::skip_and_finish_mark_the_account_alike() {
    // The same two accounts for every way out; only ana's record may change, and only its flag.
    std::string initial_users;
    {
        // This home lives only to produce the file. Its bytes are then copied into a new home for
        // each way out, so the three runs start from identical data.
        TestHome seed;
        seed.add_account("ana", "pw", false);
        seed.add_account("bob", "pw", false);
        initial_users = read_file(seed.base() / "users.json");
    }
    const std::string flag_false = "\"tutorial_done\": false";
    std::string expected_users = initial_users;
    // find returns the first match, so the edit hits ana's record only while it stands before
    // bob's in the file. The search also depends on the exact spacing of flag_false: with no
    // match, find gives npos and replace throws.
    expected_users.replace(expected_users.find(flag_false), flag_false.size(), "\"tutorial_done\": true");

    struct Way {
        const char* name;
        int next_clicks;
        const char* button;
    };
    for (const Way way :
         {Way{"skip on page 0", 0, "tutorialSkipButton"}, Way{"skip on page 1", 1, "tutorialSkipButton"},
          Way{"access on page 2", 2, "tutorialAccessButton"}}) {
        // The checks below are shared by the three ways out, so this output tells which one was
        // running when a check fails.
        qInfo("%s", way.name);
        TestHome home;
        write_file(home.base() / "users.json", initial_users);
        {
            // The inner scope destroys this window before the second run starts on the same home,
            // so the flag has to come back from disk.
            auto window = home.start();
            log_in(*window, QStringLiteral("ana"), QStringLiteral("pw"));
            for (int step = 0; step < way.next_clicks; ++step)
                click_named(*window, "tutorialNextButton");
            click_named(*window, way.button);

            // Comparing the whole file also shows that bob's record, the key order and the
            // formatting are untouched. The next check covers the flag in memory, which could
            // differ from the file.
            COMPARE_WHOLE_FILE(read_file(home.base() / "users.json"), expected_users);
            QVERIFY(window->users.tutorial_done("ana"));
            // The dashboard: 900 x 900 and resizable from then on.
            QVERIFY(window->is_resizable());
            QCOMPARE(window->size(), QSize(900, 900));
            // findChild finds hidden widgets too, so this passes only when the tutorial's title is
            // gone from the window, not merely covered by the dashboard.
            QVERIFY(window->findChild<QLabel*>(QStringLiteral("tutorialTitle")) == nullptr);
        }
        // The next run goes straight to the dashboard.
        auto again = home.start();
        log_in(*again, QStringLiteral("ana"), QStringLiteral("pw"));
        QVERIFY(again->is_resizable());
        QVERIFY(again->findChild<QLabel*>(QStringLiteral("tutorialTitle")) == nullptr);
        QVERIFY(home.platform.dialogs.empty());
        QVERIFY(home.platform.unexpected.isEmpty());
    }
}

void TutorialTest::run_closed_on_page_one_starts_again_at_page_zero() {
    TestHome home;
    std::string users_on_page_one;
    {
        auto window = home.start();
        // Signing up creates the account with the tutorial still to do, and no language is chosen,
        // so French page 1 is expected after one click.
        sign_up(*window, QStringLiteral("zoe"), QStringLiteral("pw"), QStringLiteral("2010"));
        click_named(*window, "tutorialNextButton");
        QCOMPARE(shown_text(*window, "tutorialTitle"), QStringLiteral("Style rétro années 2012"));
        // Read while page 1 is still open. The comparison at the end therefore covers both closing
        // the window and logging in again.
        users_on_page_one = read_file(home.base() / "users.json");
    } // the window is closed on page 1

    // at throws when a key is absent, so a missing flag fails the test instead of passing as
    // false.
    const nlohmann::ordered_json users = nlohmann::ordered_json::parse(users_on_page_one);
    QVERIFY(!users.at("zoe").at("tutorial_done").get<bool>());

    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("pw"));
    QCOMPARE(window->tutorial_page, 0);
    QCOMPARE(shown_text(*window, "tutorialTitle"), QStringLiteral("Bienvenue dans Plumaro"));
    QCOMPARE(window->size(), QSize(800, 600));
    QCOMPARE(read_file(home.base() / "users.json"), users_on_page_one);
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(home.platform.unexpected.isEmpty());
}

PLUMARO_GUI_TEST_MAIN(TutorialTest)
#include "test_tutorial.moc"
