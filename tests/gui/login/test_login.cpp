// The login screen and the shell behind it: first start, languages, the eye button, check_auth with its
// dialogs and red borders, logout, damaged account files, and failures that must not stop the window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "app/application.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/file_seam.h"
#include "store/passwords.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Looks the field up by object name at each call. A language change or a return to the login
// screen builds new fields, so call this again afterwards instead of keeping the pointer.
QLineEdit* user_field(Plumaro& window) {
    return find<QLineEdit>(&window, QStringLiteral("userEdit"));
}
QLineEdit* password_field(Plumaro& window) {
    return find<QLineEdit>(&window, QStringLiteral("passwordEdit"));
}
// Reads the style sheet's text, not painted pixels, so it depends on the refusal style containing
// the words "solid red". The normal border, "2px solid #7b8085", does not match.
bool has_red_border(QLineEdit* field) {
    return field->styleSheet().contains(QStringLiteral("solid red"));
}

// The colour painted just inside the widget's top-left corner (away from any text), as the window shows it.
QString colour_inside(Plumaro& window, QWidget* widget) {
    // Grabs the whole window rather than the widget alone, so a transparent widget gives the
    // colour of what lies behind it. The mapped point is used directly as a pixel index, which
    // holds at a device pixel ratio of 1.
    const QImage image = window.grab().toImage();
    return image.pixelColor(widget->mapTo(&window, QPoint(3, 3))).name();
}

// Gives the corner in window coordinates, so that widgets with different parents can be compared
// with each other.
QPoint top_left(Plumaro& window, QWidget* widget) {
    return widget->mapTo(&window, QPoint(0, 0));
}

// What reaches the process's standard error (its file descriptor) while it lives, in a file of its own.
class StandardErrorCapture {
public:
    // Keeps a duplicate of the old descriptor, then points descriptor 2 at the temporary file.
    // Working on the descriptor also catches output that does not go through the C stream. If
    // either the file or the duplicate cannot be had, standard error is left as it was.
    StandardErrorCapture() : file_(std::tmpfile()), previous_(::dup(STDERR_FILENO)) {
        // Text still buffered from before belongs to the old destination, so it has to leave
        // before the switch.
        std::fflush(stderr);
        if (file_ != nullptr && previous_ >= 0)
            ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture() {
        // Flushed while descriptor 2 still leads to the file; after the switch back, the buffered
        // remainder would appear on the real standard error.
        std::fflush(stderr);
        if (previous_ >= 0) {
            ::dup2(previous_, STDERR_FILENO);
            ::close(previous_);
        }
        if (file_ != nullptr)
            std::fclose(file_);
    }
    // The object owns an open stream and a descriptor. A copy would restore and close both a
    // second time.
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Returns what has been written since construction, from the beginning each time, so a second
    // call repeats the earlier text. Without a file it returns an empty string.
    std::string text() const {
        std::fflush(stderr);
        std::string captured;
        if (file_ == nullptr)
            return captured;
        // After dup2 the file and descriptor 2 share one offset, so rewinding moves the place
        // where standard error writes too. Reading on to the end below puts it back, and later
        // output is appended instead of overwriting the start.
        std::rewind(file_);
        char buffer[4096];
        size_t got = 0;
        // A text of 5000 bytes comes in as 4096 and then 904. The next read gives 0 and ends the
        // loop, as a read error would.
        while ((got = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            captured.append(buffer, got);
        return captured;
    }

private:
    // Owned here and null if it could not be made. A file from tmpfile has no name to clean up and
    // vanishes when closed.
    std::FILE* file_;
    // Duplicate of the original standard error, owned here; -1 if dup failed, in which case
    // nothing was redirected and nothing is restored.
    int previous_;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the rows for the slot it is named after. The tests that start a window build their own home and
// window, so accounts do not carry over between them. What they do share is the process, including
// the plug-ins it has loaded.
class LoginTest : public QObject {
    Q_OBJECT

private slots:
    // First: it looks at which image plug-ins this process has loaded.
    void drop_down_draws_the_theme_arrow_without_image_plugins();
    void window_icon_comes_at_each_size();
    void first_start_creates_private_folder_and_empty_table();
    void text_table_data();
    void text_table();
    void login_screen_layout();
    void language_rebuilds_the_screen_data();
    void language_rebuilds_the_screen();
    void language_picked_in_the_open_list();
    void eye_button_masks_and_shows();
    void no_account_gives_info_dialog();
    void refused_login_data();
    void refused_login();
    void borders_reset_after_two_seconds_and_timer_is_harmless_once_screen_is_gone();
    void login_trims_name_and_loads_the_account();
    void plain_text_password_is_replaced_by_its_hash();
    void login_loads_the_stored_lists_before_making_their_folders();
    void record_without_tutorial_flag_gets_the_tutorial();
    void logout_keeps_language_and_resizability();
    void damaged_account_file_is_kept_aside();
    void damaged_account_files_are_kept_aside_at_login();
    void hand_edited_files_data();
    void hand_edited_files();
    void failed_save_leaves_the_window_running_and_no_password_in_diagnostics();
};

// The drop-downs' arrow is the theme's image, read as PNG without a look through the image plug-ins.
void LoginTest::drop_down_draws_the_theme_arrow_without_image_plugins() {
    // The home is declared before the window here and in the tests below. Locals are destroyed in
    // reverse order, so the window goes while the home it was started from still exists.
    TestHome home;
    auto window = home.start();
    auto* languages = find<QComboBox>(window.get(), QStringLiteral("langCombo"));
    const QImage drawn = languages->grab().toImage();
    // The arrow, light on the drop-down's #333333, in its last 22 pixels.
    int light = 0;
    // Counts pixels in the last 22 columns whose grey value is above 150. The background #333333
    // has a grey value of 51, so it adds nothing, and a missing arrow leaves the count far below
    // the 10 asked for.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = drawn.width() - 22; x < drawn.width(); ++x)
            light += qGray(drawn.pixel(x, y)) > 150 ? 1 : 0;
    QVERIFY2(light >= 10, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
    // On Linux this lists the files mapped into the process, so a loaded image plug-in would show
    // by its folder name. A plug-in loaded by an earlier test would stay mapped and fail the check
    // here, hence the place at the head of the run.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("/imageformats/"));
}

void LoginTest::window_icon_comes_at_each_size() {
    const QIcon icon = window_icon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
    // Mixes stored sizes with ones that must be scaled. 16, 64 and 200 are expected at exactly
    // that size, while 512 is expected at min(512, 256) = 256, because the icon is not enlarged
    // beyond its biggest image.
    for (const int side : {16, 48, 64, 128, 200, 256, 512}) {
        const QPixmap drawn = icon.pixmap(QSize(side, side));
        const int expected = std::min(side, 256);
        QCOMPARE(drawn.size(), QSize(expected, expected));
        // An empty pixmap can have the right size too, so the centre pixel must have some opacity:
        // for side 200 that is the pixel at (100, 100).
        QVERIFY2(qAlpha(drawn.toImage().pixel(expected / 2, expected / 2)) > 0,
                 qPrintable(QString::number(side)));
    }
    // Read as PNG straight away: no image plug-in was loaded to be asked first.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("/imageformats/"));
}

void LoginTest::first_start_creates_private_folder_and_empty_table() {
    TestHome home;
    auto window = home.start();
    // The table is written at the first start already, as an empty JSON object, before an account
    // exists.
    QCOMPARE(QString::fromStdString(read_file(home.base() / "users.json")), QStringLiteral("{}"));
    struct stat info {};
    QCOMPARE(::stat(home.base().c_str(), &info), 0);
    // st_mode also carries the file type; the mask keeps only the nine permission bits. 0700 gives
    // the owner full access, and group and others none.
    QCOMPARE(info.st_mode & 0777, 0700u);
    QCOMPARE(window->windowTitle(), QStringLiteral("Plumaro v1.3.2"));
    QCOMPARE(window->size(), QSize(450, 550));
    QVERIFY(!window->is_resizable());
    // Equal minimum and maximum sizes are what really stop the window from being resized;
    // is_resizable() alone would only report a flag.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->current_lang, QStringLiteral("Français"));
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("langCombo"))->currentText(),
             QStringLiteral("Français"));
    QVERIFY(home.platform.dialogs.empty());
}

// The first cell of each row is both its label and the key that text_table looks up. A key
// starting with "subjects/" carries a stored subject name instead of a text key. The cells must be
// streamed in the order in which the columns are added here.
void LoginTest::text_table_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");
    // clang-format off
    const char* rows[][4] = {
        {"u", "Utilisateur", "Username", "Usuario"},
        {"p", "Mot de passe", "Password", "Contraseña"},
        {"b", "Connexion", "Log in", "Iniciar sesión"},
        {"m", "Menu principal", "Main menu", "Menú principal"},
        {"s", "\u2699\ufe0f Paramètres", "\u2699\ufe0f Settings", "\u2699\ufe0f Ajustes"},
        {"i", "\U0001F4E5 Importer", "\U0001F4E5 Import", "\U0001F4E5 Importar"},
        {"add", "+ Ajouter", "+ Add", "+ Añadir"},
        {"empty", "Aucun fichier ici !", "No files here !", "¡No hay archivos aquí!"},
        {"notes", "\U0001F4DD Carnet de Notes", "\U0001F4DD Gradebook", "\U0001F4DD Cuaderno de notas"},
        {"create_account", "Créer un compte", "Create account", "Crear cuenta"},
        {"birth_year", "Année de naissance", "Birth year", "Año de nacimiento"},
        {"next", "Suivant", "Next", "Siguiente"},
        {"skip", "Passer", "Skip", "Omitir"},
        {"access", "Accéder à mon compte", "Access my account", "Acceder a mi cuenta"},
        {"logout", "Déconnexion", "Log out", "Cerrar sesión"},
        // display names of the default subjects, by stored name
        {"subjects/Maths", "Maths", "Math", "Matemáticas"},
        {"subjects/Français", "Français", "French", "Francés"},
        {"subjects/Anglais", "Anglais", "English", "Inglés"},
        {"subjects/Histoire", "Histoire", "History", "Historia"},
        {"subjects/Géographie", "Géographie", "Geography", "Geografía"},
        {"subjects/Techno", "Technologie", "Technology", "Tecnología"},
        {"subjects/Arts", "Arts Plastique", "Arts", "Arte"},
        {"subjects/Musique", "Musique", "Music", "Música"},
        {"subjects/Euro", "Euro", "Euro", "Euro"},
        {"subjects/Mentello", "Mentello", "Mentello", "Mentello"},
        // a subject that is not a default one shows as stored
        {"subjects/Sciences", "Sciences", "Sciences", "Sciences"},
    };
    // clang-format on
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                              << QString::fromUtf8(row[2]) << QString::fromUtf8(row[3]);
}

void LoginTest::text_table() {
    QFETCH(QString, key);
    QFETCH(QString, french);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    TestHome home;
    auto window = home.start();
    const QString subject_prefix = QStringLiteral("subjects/");
    for (const auto& [language, expected] :
         {std::pair{QStringLiteral("Français"), french}, std::pair{QStringLiteral("English"), english},
          std::pair{QStringLiteral("Español"), spanish}}) {
        // Set directly, without change_lang, so the screen is not rebuilt: the two lookups below
        // have to follow this member at the time of the call.
        window->current_lang = language;
        // The prefix is cut off before the lookup: "subjects/Techno" becomes "Techno", which must
        // show as "Technologie" in French and "Technology" in English. Other keys go to text()
        // unchanged.
        const QString shown = key.startsWith(subject_prefix)
                                  ? window->display_name(key.mid(subject_prefix.size()).toStdString())
                                  : window->text(key);
        // The row label names only the key, so the message adds the language that failed and
        // brackets the text to make stray spaces visible.
        QVERIFY2(shown == expected,
                 qPrintable(language + QStringLiteral(": [") + shown + QStringLiteral("]")));
    }
}

void LoginTest::login_screen_layout() {
    TestHome home;
    auto window = home.start();
    auto* heading = find<QLabel>(window.get(), QStringLiteral("loginHeading"));
    auto* languages = find<QComboBox>(window.get(), QStringLiteral("langCombo"));
    QLineEdit* user = user_field(*window);
    QLineEdit* password = password_field(*window);
    auto* eye = find<QPushButton>(window.get(), QStringLiteral("eyeButton"));
    auto* login = find<QPushButton>(window.get(), QStringLiteral("loginButton"));
    auto* prompt = find<QLabel>(window.get(), QStringLiteral("signUpLabel"));
    auto* sign_up = find<QPushButton>(window.get(), QStringLiteral("signUpButton"));

    QCOMPARE(heading->text(), QStringLiteral("Plumaro"));
    QCOMPARE(heading->font().pointSize(), 55);
    QStringList offered;
    for (int index = 0; index < languages->count(); ++index)
        offered << languages->itemText(index);
    // The order counts as well as the names: language_picked_in_the_open_list clicks an entry by
    // its row number.
    QCOMPARE(offered,
             (QStringList{QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Español")}));
    QCOMPARE(languages->width(), 200);
    QCOMPARE(user->size(), QSize(300, 40));
    QCOMPARE(password->size(), QSize(260, 40));
    QCOMPARE(eye->size(), QSize(40, 40));
    QCOMPARE(eye->text(), QStringLiteral("\U0001F441\uFE0F"));
    QCOMPARE(login->size(), QSize(300, 50));
    QCOMPARE(prompt->font().pointSize(), 12);
    QCOMPARE(sign_up->size(), QSize(100, 25));

    // Top to bottom, centred across the 450-wide window: 40 above the heading and 15 below it, and the
    // eye right beside the password field, the two as wide as the user-name field.
    QCOMPARE(top_left(*window, heading).y(), 40);
    // The drop-down's place is derived from the heading's real height, since that depends on the
    // font found on the machine. Only the gaps of 40 and 15 are fixed.
    QCOMPARE(top_left(*window, languages).y(), top_left(*window, heading).y() + heading->height() + 15);
    QVERIFY(top_left(*window, languages).y() + languages->height() <= top_left(*window, user).y());
    QVERIFY(top_left(*window, user).y() + user->height() <= top_left(*window, password).y());
    // The eye starts where the password field ends, 260 pixels on and at the same height. With its
    // own 40 pixels the pair comes to 300, the width of the user-name field.
    QCOMPARE(top_left(*window, eye), top_left(*window, password) + QPoint(260, 0));
    QCOMPARE(top_left(*window, password).x(), top_left(*window, user).x());
    QVERIFY(top_left(*window, password).y() + password->height() <= top_left(*window, login).y());
    QVERIFY(top_left(*window, login).y() + login->height() <= top_left(*window, sign_up).y());
    // The prompt's right edge touches the link's left edge, so the space between the sentence and
    // the link has to come from the prompt's own trailing blank.
    QCOMPARE(top_left(*window, prompt).x() + prompt->width(), top_left(*window, sign_up).x());
    // The list type is spelled out because the pointers have different classes, from which a bare
    // braced list cannot deduce one. A 300-wide field at x = 75 gives 150 + 300 - 450 = 0; a
    // 201-wide heading at x = 124 gives 248 + 201 - 450 = -1, which the tolerance of one accepts.
    for (QWidget* centred : std::initializer_list<QWidget*>{heading, languages, user, login})
        QVERIFY(std::abs(top_left(*window, centred).x() * 2 + centred->width() - 450) <= 1); // odd widths

    QCOMPARE(colour_inside(*window, window->main_container), QStringLiteral("#111111")); // the panel
    QCOMPARE(colour_inside(*window, languages), QStringLiteral("#333333"));
    QCOMPARE(colour_inside(*window, eye), QStringLiteral("#444444"));
    QCOMPARE(colour_inside(*window, login), QStringLiteral("#0078d7"));
    QCOMPARE(colour_inside(*window, sign_up), QStringLiteral("#111111")); // transparent over the panel
}

void LoginTest::language_rebuilds_the_screen_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("link");
    QTest::newRow("English") << "English"
                             << "Username"
                             << "Password"
                             << "Log in"
                             << "Don't have an account? "
                             << "Create one!";
    QTest::newRow("Español") << "Español"
                             << "Usuario"
                             << "Contraseña"
                             << "Iniciar sesión"
                             << "¿No tienes cuenta? "
                             << "¡Crea una!";
    // French is already the language at the start, so this row asks that picking the current entry
    // again still rebuilds the screen and clears the typed text.
    QTest::newRow("Français") << "Français"
                              << "Utilisateur"
                              << "Mot de passe"
                              << "Connexion"
                              << "Vous n'avez pas de compte ? "
                              << "Créez-en un !";
}

void LoginTest::language_rebuilds_the_screen() {
    QFETCH(QString, language);
    TestHome home;
    auto window = home.start();
    // This text must be gone afterwards, which shows that the fields are new ones and not the old
    // ones with changed labels.
    type_into(user_field(*window), QStringLiteral("typed before the switch"));

    auto* combo = find<QComboBox>(window.get(), QStringLiteral("langCombo"));
    const int index = combo->findText(language);
    QVERIFY(index >= 0);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
    // user. The test therefore emits it itself on the next line, and this also works when the
    // index does not change.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    // Objects released with deleteLater are normally destroyed on return to the event loop, which
    // this test does not reach here. Sending those events now leaves only the new screen for the
    // lookups below; combo must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(window->current_lang, language);
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("langCombo"))->currentText(), language);
    QCOMPARE(user_field(*window)->text(), QString());
    // QTEST compares with the named column of the current data row, so these five lines check the
    // texts listed for the language under test.
    QTEST(user_field(*window)->placeholderText(), "user");
    QTEST(password_field(*window)->placeholderText(), "password");
    QTEST(find<QPushButton>(window.get(), QStringLiteral("loginButton"))->text(), "button");
    QTEST(find<QLabel>(window.get(), QStringLiteral("signUpLabel"))->text(), "prompt");
    QTEST(find<QPushButton>(window.get(), QStringLiteral("signUpButton"))->text(), "link");
    QCOMPARE(window->findChildren<QComboBox*>().size(), 1); // the old screen is gone
}

void LoginTest::language_picked_in_the_open_list() {
    // As a pupil does it: the list opens, a click on an entry closes it and rebuilds the screen under it.
    TestHome home;
    auto window = home.start();
    auto* combo = find<QComboBox>(window.get(), QStringLiteral("langCombo"));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The list may take a moment to appear, and its entries can be clicked only once it is laid
    // out, so this keeps handling events until it is visible.
    QTRY_VERIFY(list->isVisible());
    // Row 2 is the third entry, Español, after Français at 0 and English at 1. The rectangle is in
    // the viewport's coordinates, so the click has to go to the viewport and not to the list
    // itself.
    const QRect entry = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QTRY_COMPARE(window->current_lang, QStringLiteral("Español"));
    // Clears away the screen the list belonged to. Both combo and list may point to destroyed
    // objects after this, so the drop-down is looked up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("langCombo"))->currentText(),
             QStringLiteral("Español"));
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("loginButton"))->text(),
             QStringLiteral("Iniciar sesión"));
    QCOMPARE(window->findChildren<QComboBox*>().size(), 1);
}

void LoginTest::eye_button_masks_and_shows() {
    TestHome home;
    auto window = home.start();
    QLineEdit* field = password_field(*window);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // Password characters must be drawn as '*' instead of the style's usual one. The field is
    // passed along because the answer can depend on the widget asked about.
    QCOMPARE(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field), int('*'));

    auto* eye = find<QPushButton>(window.get(), QStringLiteral("eyeButton"));
    click(eye);
    QVERIFY(window->show_pass);
    QCOMPARE(field->echoMode(), QLineEdit::Normal);

    // A rebuilt field is masked although show_pass stays true, so the next press keeps it masked.
    window->change_lang(QStringLiteral("English"));
    // The previous pointer belongs to the screen that change_lang replaced.
    field = password_field(*window);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // show_pass goes from true to false with this press, so the field stays masked. The second
    // press turns it to true, and only then does the text show.
    click(find<QPushButton>(window.get(), QStringLiteral("eyeButton")));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    click(find<QPushButton>(window.get(), QStringLiteral("eyeButton")));
    QCOMPARE(field->echoMode(), QLineEdit::Normal);
}

void LoginTest::no_account_gives_info_dialog() {
    TestHome home;
    auto window = home.start();
    // Both fields are empty here, yet the answer is the information dialog and not the refusal:
    // with an empty table the missing account is reported before name and password are judged.
    press_enter(user_field(*window));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Aucun compte existant. Veuillez créer un compte d'abord."));
    QVERIFY(!has_red_border(user_field(*window)));
    QVERIFY(!window->current_user);
}

// The stored account is alice with "secret", and each row departs from that pair in one respect.
// Together they require names to match by case and passwords to match exactly, without trimming.
void LoginTest::refused_login_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "alice"
                                    << "wrong";
    QTest::newRow("unknown name") << "bob"
                                  << "secret";
    QTest::newRow("name differs in case") << "Alice"
                                          << "secret";
    QTest::newRow("password with a trailing space") << "alice"
                                                    << "secret ";
    QTest::newRow("empty password") << "alice"
                                    << "";
}

void LoginTest::refused_login() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    TestHome home;
    home.add_account("alice", "secret");
    auto window = home.start();
    const std::string users_before = read_file(home.base() / "users.json");

    // Starts as true so that the check below also fails if the callback is never run.
    bool red_while_open = true;
    // Called while the dialog is up, the one moment at which the order of dialog and red borders
    // can be seen. Once log-in has returned, both have already happened.
    home.platform.while_dialog_open = [&](const ShownDialog&) {
        red_while_open = has_red_border(user_field(*window)) || has_red_border(password_field(*window));
    };
    type_into(user_field(*window), name);
    type_into(password_field(*window), password);
    press_enter(password_field(*window));

    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    // The wording is the same for an unknown name as for a wrong password, so the dialog does not
    // reveal which names exist.
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Nom d'utilisateur ou mot de passe incorrect!"));
    QVERIFY2(!red_while_open, "the borders turn red only once the dialog is closed");
    QVERIFY(has_red_border(user_field(*window)));
    QVERIFY(has_red_border(password_field(*window)));
    // What was typed stays in both fields, so the pupil can correct it instead of starting again.
    QCOMPARE(user_field(*window)->text(), name);
    QCOMPARE(password_field(*window)->text(), password);
    QVERIFY(!window->current_user);
    QCOMPARE(read_file(home.base() / "users.json"), users_before);
}

void LoginTest::borders_reset_after_two_seconds_and_timer_is_harmless_once_screen_is_gone() {
    TestHome home;
    home.add_account("alice", "secret");
    auto window = home.start();
    log_in(*window, QStringLiteral("alice"), QStringLiteral("nope"));
    QElapsedTimer red_for;
    // Started after the refusal has returned, when the borders are already red, so the measured
    // time comes out slightly short. A 2000 ms timer firing 5 % early gives 1900 ms; the limit of
    // 1800 leaves another 100 ms for this delay.
    red_for.start();
    QVERIFY(has_red_border(user_field(*window)));
    QVERIFY(has_red_border(password_field(*window)));
    // Measured rather than looked at after a fixed wait, which a busy machine can stretch past the two
    // seconds: the borders go back no sooner than that (the timer may run up to 5 % early).
    QTRY_VERIFY_WITH_TIMEOUT(!has_red_border(user_field(*window)) && !has_red_border(password_field(*window)),
                             10000);
    QVERIFY2(red_for.elapsed() >= 1800, qPrintable(QStringLiteral("%1 ms").arg(red_for.elapsed())));
    // Back to the border the fields had before the refusal, so that their edges still show.
    for (QLineEdit* field : {user_field(*window), password_field(*window)}) {
        QVERIFY(field->styleSheet().contains(QStringLiteral("2px solid #7b8085")));
        // Looks for the bare characters, so a style with "10px" or "40px" would fail as well. Keep
        // that in mind when changing the fields' style.
        QVERIFY(!field->styleSheet().contains(QStringLiteral("0px")));
    }

    // Leaving the screen before the timers expire: they must do nothing.
    log_in(*window, QString(), QStringLiteral("x"));
    // Going to another screen and back replaces the fields that were just turned red, while the
    // timers meant for them are still running.
    window->show_create_account();
    window->show_login();
    // Waits past the two seconds so that the timers expire within this test. A callback still
    // reaching for a replaced field would do so here.
    QTest::qWait(2200);
    QVERIFY(!has_red_border(user_field(*window)));
}

void LoginTest::login_trims_name_and_loads_the_account() {
    TestHome home;
    home.add_account("alice", "secret");
    auto window = home.start();
    // Blanks and the tab around the name are dropped before the lookup, so current_user holds
    // plain "alice". The password gets no such treatment, as the trailing-space row of
    // refused_login shows.
    log_in(*window, QStringLiteral("  alice \t"), QStringLiteral("secret"));
    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(window->current_user.value_or(""), std::string("alice"));
    QCOMPARE(window->subjects_data, store::default_tiles());
    QVERIFY(window->notes_data.empty());
    QVERIFY(fs::exists(home.user_dir("alice") / "config.json"));
    // A missing notes.json counts as an empty gradebook: the list is empty, no dialog is shown,
    // and login does not create the file.
    QVERIFY(!fs::exists(home.user_dir("alice") / "notes.json"));
    for (const auto& tile : store::default_tiles())
        QVERIFY2(fs::is_directory(home.user_dir("alice") / tile.name), tile.name.c_str());
    // The tutorial is done for this account: the dashboard comes next, and the window may be resized.
    QCOMPARE(window->size(), QSize(900, 900));
    QVERIFY(window->is_resizable());
}

void LoginTest::plain_text_password_is_replaced_by_its_hash() {
    TestHome home;
    store::create_folders(home.base(), true);
    // Written by hand in the old form with readable passwords. The second account, max, never logs
    // in and is there to show that only the record whose password was just proved gets converted.
    write_file(home.base() / "users.json",
               "{\n  \"zoé\": {\n    \"password\": \"mot de passe\",\n    \"birth_year\": 2011,\n"
               "    \"tutorial_done\": true,\n    \"score\": 0\n  },\n  \"max\": {\n    \"password\": "
               "\"x\"\n  }\n}");
    auto window = home.start();

    log_in(*window, QStringLiteral("zoé"), QStringLiteral("mot de passe "));
    QVERIFY(!window->current_user); // exact text: the trailing space does not match
    // Forgets the dialog of the refused attempt, so the check for no dialogs below speaks of the
    // second login only.
    home.platform.clear();
    window->show_login();
    log_in(*window, QStringLiteral("zoé"), QStringLiteral("mot de passe"));
    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(window->current_user.value_or(""), std::string("zoé"));

    // The ordered variant keeps the members as they stand in the file. The ordinary json type
    // sorts keys, which would put birth_year first and make the check on the first member
    // meaningless.
    const nlohmann::ordered_json users = nlohmann::ordered_json::parse(read_file(home.base() / "users.json"));
    const nlohmann::ordered_json& record = users.at("zoé");
    QCOMPARE(record.begin().key(), std::string("password_hash"));
    QVERIFY(!record.contains("password"));
    QVERIFY(record.at("password_hash").get<std::string>().starts_with("$argon2id$"));
    QCOMPARE(record.at("birth_year").get<int>(), 2011);
    QCOMPARE(users.at("max").at("password").get<std::string>(), std::string("x")); // others untouched
    std::string why;
    // Parses the file again instead of asking the window, so it is the saved table that must
    // accept the password. The result yes, as opposed to yes_plain_text, means it matched through
    // the hash.
    QVERIFY(store::UserTable::parse(read_file(home.base() / "users.json"), why)
                ->check_password("zoé", "mot de passe") == store::PasswordMatch::yes);

    // And the hashed record lets the same password in on the next run.
    window.reset();
    window = home.start();
    log_in(*window, QStringLiteral("zoé"), QStringLiteral("mot de passe"));
    QCOMPARE(window->current_user.value_or(""), std::string("zoé"));
}

void LoginTest::login_loads_the_stored_lists_before_making_their_folders() {
    TestHome home;
    home.add_account("alice", "secret");
    home.add_account("bob", "secret");
    // Only Sciences gets a folder with a file further down, and Mentello has none. One login
    // therefore covers both a folder to keep and a folder to make.
    const std::string config =
        "[\n  {\n    \"name\": \"Sciences\",\n    \"color\": \"#123456\",\n    \"r\": 1,\n"
        "    \"c\": 0,\n    \"w\": 4,\n    \"h\": 1\n  },\n  {\n    \"name\": \"Mentello\",\n"
        "    \"color\": \"#fa6800\",\n    \"r\": 2,\n    \"c\": 0,\n    \"w\": 4,\n    \"h\": 2\n  }\n]";
    const std::string notes =
        "[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 15.5,\n    \"scale\": 20,\n"
        "    \"subject\": \"Sciences\"\n  }\n]";
    write_file(home.user_dir("alice") / "config.json", config);
    write_file(home.user_dir("alice") / "notes.json", notes);
    write_file(home.user_dir("alice") / "Sciences" / "cours.txt", "atomes");
    auto window = home.start();

    log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));
    QCOMPARE(window->current_user.value_or(""), std::string("alice"));
    // The values follow the order of the JSON members: name, color, r, c, w, h.
    const std::vector<store::SubjectTile> alice_tiles{{"Sciences", "#123456", 1, 0, 4, 1},
                                                      {"Mentello", "#fa6800", 2, 0, 4, 2}};
    QCOMPARE(window->subjects_data, alice_tiles);
    QCOMPARE(window->notes_data, (std::vector<store::Grade>{{"05/03/2026", 15.5, 20, "Sciences"}}));
    // The folders are those of the stored tiles: the missing one is made, the existing one keeps its file,
    // and no default subject appears. Nothing is rewritten.
    QCOMPARE(read_file(home.user_dir("alice") / "Sciences" / "cours.txt"), std::string("atomes"));
    QVERIFY(fs::is_directory(home.user_dir("alice") / "Mentello"));
    // Maths is a default subject that alice's list lacks. Its folder would appear if the folders
    // were made before the stored list had replaced the defaults.
    QVERIFY(!fs::exists(home.user_dir("alice") / "Maths"));
    QCOMPARE(read_file(home.user_dir("alice") / "config.json"), config);
    QCOMPARE(read_file(home.user_dir("alice") / "notes.json"), notes);

    // After logout the lists stay in memory until the next login loads that account's own.
    window->logout();
    QVERIFY(!window->current_user);
    QCOMPARE(window->subjects_data, alice_tiles);
    log_in(*window, QStringLiteral("bob"), QStringLiteral("secret"));
    QCOMPARE(window->current_user.value_or(""), std::string("bob"));
    QCOMPARE(window->subjects_data, store::default_tiles());
    QVERIFY(window->notes_data.empty());
    std::set<std::string> bob_entries;
    // Compares the complete listing, not just the expected names. A Sciences folder left over from
    // alice's list, which was still in memory, would show up here, as would a notes.json.
    for (const auto& entry : fs::directory_iterator(home.user_dir("bob")))
        bob_entries.insert(entry.path().filename().string());
    QCOMPARE(bob_entries,
             (std::set<std::string>{"config.json", "Maths", "Français", "Anglais", "Histoire", "Géographie",
                                    "Techno", "Arts", "Musique", "Euro", "Mentello"}));
    QVERIFY(home.platform.dialogs.empty());
}

void LoginTest::record_without_tutorial_flag_gets_the_tutorial() {
    TestHome home;
    store::create_folders(home.base(), true);
    nlohmann::ordered_json users = nlohmann::ordered_json::object();
    // The record has no tutorial_done member, and that absence must count as "not done yet".
    // Unlike the accounts that go straight to the dashboard, this one lands on the first tutorial
    // page in a fixed 800 by 600 window.
    users["ana"] = nlohmann::ordered_json::object(
        {{"password_hash", store::make_password_hash("pw")}, {"birth_year", 2010}});
    write_file(home.base() / "users.json", users.dump(2));
    auto window = home.start();

    log_in(*window, QStringLiteral("ana"), QStringLiteral("pw"));
    QCOMPARE(window->current_user.value_or(""), std::string("ana"));
    QCOMPARE(window->tutorial_page, 0);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("tutorialTitle")) != nullptr);
    QCOMPARE(window->size(), QSize(800, 600));
    QVERIFY(!window->is_resizable());
    QVERIFY(home.platform.dialogs.empty());
}

void LoginTest::logout_keeps_language_and_resizability() {
    TestHome home;
    home.add_account("alice", "secret");
    auto window = home.start();
    window->change_lang(QStringLiteral("Español"));
    log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));
    QVERIFY(window->is_resizable());
    // Moves away from the dashboard's 900 by 900, so the size after logout has to be set by logout
    // itself.
    window->resize(1000, 700);
    window->logout();
    QVERIFY(!window->current_user);
    QCOMPARE(window->size(), QSize(450, 550));
    // At first start the login screen cannot be resized, but after a session it can: logout sets
    // the size back to 450 by 550 and leaves the resizing as the dashboard had it.
    QVERIFY(window->is_resizable());
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("langCombo"))->currentText(),
             QStringLiteral("Español"));
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("loginButton"))->text(),
             QStringLiteral("Iniciar sesión"));
}

void LoginTest::damaged_account_file_is_kept_aside() {
    TestHome home;
    store::create_folders(home.base(), true);
    // The text stops with both objects still open, as after an interrupted write, so it is not
    // valid JSON.
    const std::string damaged = "{\"alice\": {\"password_hash\": \"$argon2id$...\"";
    write_file(home.base() / "users.json", damaged);
    auto window = home.start();

    QCOMPARE(read_file(home.base() / "users.json"), std::string("{}"));
    std::vector<fs::path> kept;
    // Only the beginning of the new name is matched, so the part after "damaged-" is free to vary.
    for (const auto& entry : fs::directory_iterator(home.base()))
        if (entry.path().filename().string().starts_with("users.json.damaged-"))
            kept.push_back(entry.path());
    // QCOMPARE leaves the function when it fails, so front() below is not reached with an empty
    // list. The same order is kept in the later tests.
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(read_file(kept.front()), damaged);
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    const ShownDialog shown = home.platform.last_dialog();
    QCOMPARE(shown.kind, QStringLiteral("error"));
    QCOMPARE(shown.title, QStringLiteral("Erreur"));
    QVERIFY(shown.text.contains(QString::fromStdString((home.base() / "users.json").string())));
    QVERIFY(shown.text.contains(QString::fromStdString(kept.front().string())));
}

void LoginTest::damaged_account_files_are_kept_aside_at_login() {
    TestHome home;
    home.add_account("alice", "secret");
    const std::string config = "[{\"name\": 3"; // cut short: not JSON
    const std::string notes = "{\"date\": \"05/03/2026\", \"value\": 15, \"scale\": 20}"; // not a list
    write_file(home.user_dir("alice") / "config.json", config);
    write_file(home.user_dir("alice") / "notes.json", notes);
    auto window = home.start();
    log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));

    QCOMPARE(window->current_user.value_or(""), std::string("alice"));
    QCOMPARE(window->subjects_data, store::default_tiles());
    QVERIFY(window->notes_data.empty());
    QVERIFY(!fs::exists(home.user_dir("alice") / "notes.json")); // nothing written until a grade is saved
    // One dialog for each damaged file: the first problem must not hide the second or stop the
    // login.
    QCOMPARE(home.platform.dialogs.size(), std::size_t(2));
    for (const auto& [file, content] :
         {std::pair{std::string("config.json"), config}, std::pair{std::string("notes.json"), notes}}) {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(home.user_dir("alice")))
            if (entry.path().filename().string().starts_with(file + ".damaged-"))
                kept.push_back(entry.path());
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(read_file(kept.front()), content);
        // Searches the dialogs shown, so the order in which the two files are reported does not
        // matter.
        const bool reported = std::any_of(
            home.platform.dialogs.begin(), home.platform.dialogs.end(), [&](const ShownDialog& shown) {
                return shown.title == QStringLiteral("Erreur") &&
                       shown.text.contains(QString::fromStdString(kept.front().string()));
            });
        QVERIFY2(reported, file.c_str());
    }
    QCOMPARE(window->size(), QSize(900, 900)); // and the pupil goes on to the dashboard
}

// What a hand edit can leave in each file, read through the real start and login: nothing crashes, a
// file that cannot be used is kept aside (a folder or a link in its place too) and said in the usual
// words, what can be used is used, and no other file is written over.
void LoginTest::hand_edited_files_data() {
    QTest::addColumn<QString>("file"); // users.json, config.json or notes.json
    QTest::addColumn<QByteArray>(
        "form"); // its content; "<folder>", "<link to nothing>", "<link to a folder>"
    QTest::addColumn<QString>("outcome"); // "kept aside", "used", "used, some elements left as they are"
    const QByteArray tile = R"({"name": "Maths", "color": "#008a00", "r": 1, "c": 0, "w": 2, "h": 2})";
    const QByteArray grade = R"({"date": "05/03/2026", "value": 15.0, "scale": 20, "subject": "Maths"})";
    // Well-formed brackets, 100000 levels deep. A reader that calls itself for each level could
    // run out of stack on this, so it must be refused as damaged.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const QString kept = QStringLiteral("kept aside");
    const QString used = QStringLiteral("used");
    const QString partly = QStringLiteral("used, some elements left as they are");
    // One kind of damage, written out for the three files, with the outcome expected for each. The
    // outcomes differ where a file can still be used in part.
    struct Form {
        const char* label;
        QByteArray users, config, notes;
        QString users_outcome, config_outcome, notes_outcome;
    };
    const std::vector<Form> forms = {
        {"0-byte", "", "", "", kept, kept, kept},
        {"truncated", R"({"zoe": {"password": "sec)", "[" + tile.left(30), "[" + grade.left(30), kept, kept,
         kept},
        {"top level of the wrong type", "[]", "{}", "\"notes\"", kept, kept, kept},
        {"members of the wrong types",
         R"({"zoe": {"password_hash": "@hash@", "birth_year": "old", "tutorial_done": "yes"}})",
         "[" + tile + R"(, {"name": 5, "color": [], "r": "1", "c": null, "w": {}, "h": true}])",
         "[" + grade + R"(, {"date": 1, "value": "15", "scale": "20", "subject": 3}])", used, partly, partly},
        {"huge numbers",
         R"({"zoe": {"password_hash": "@hash@", "birth_year": 1e400, "score": 99999999999999999999999999}})",
         R"([{"name": "Maths", "color": "#008a00", "r": 99999999999999999999, "c": -99999999999999999999, "w": 1e308, "h": 9223372036854775807}])",
         R"([{"date": "d", "value": 1e308, "scale": 99999999999999999999, "subject": "Maths"}, )" + grade +
             "]",
         used, partly, partly},
        {"duplicate keys",
         R"({"zoe": {"password_hash": "@hash@", "password_hash": "other"}, "zoe": {"password": "third"}})",
         R"([{"name": "Maths", "name": "Arts", "color": "#008a00", "r": 1, "c": 0, "w": 2, "h": 2}])",
         R"([{"date": "d", "date": "e", "value": 15.0, "scale": 20, "subject": "Maths"}])", used, used, used},
        {"NUL byte", QByteArray("{\"zoe\"\0: {}}", 12), QByteArray("[\0]", 3),
         "[" + grade + QByteArray("\0]", 2), kept, kept, kept},
        {"escaped NUL in a text", R"({"zoe": {"password_hash": "@hash@"}, "zo\u0000e": {"password": "x"}})",
         R"([{"name": "Ma\u0000ths", "color": "#008a00", "r": 1, "c": 0, "w": 2, "h": 2}])",
         R"([{"date": "d\u0000", "value": 15.0, "scale": 20, "subject": "Maths"}])", used, used, used},
        {"not UTF-8", "{\"zo\xE9\": {\"password\": \"x\"}}", "[{\"name\": \"G\xE9o\"}]",
         "[{\"date\": \"\xFF\"}]", kept, kept, kept},
        {"nested too deeply", "{\"zoe\": " + deep + "}", deep, deep, kept, kept, kept},
        {"<folder>", "<folder>", "<folder>", "<folder>", kept, kept, kept},
        {"<link to nothing>", "<link to nothing>", "<link to nothing>", "<link to nothing>", kept, kept,
         kept},
        {"<link to a folder>", "<link to a folder>", "<link to a folder>", "<link to a folder>", kept, kept,
         kept},
    };
    // Each form becomes three rows, one per file, so the 13 forms give 39. A row damages a single
    // file and leaves the other two valid, which ties a failure to the file in its label.
    for (const Form& form : forms) {
        QTest::addRow("users.json, %s", form.label)
            << QStringLiteral("users.json") << form.users << form.users_outcome;
        QTest::addRow("config.json, %s", form.label)
            << QStringLiteral("config.json") << form.config << form.config_outcome;
        QTest::addRow("notes.json, %s", form.label)
            << QStringLiteral("notes.json") << form.notes << form.notes_outcome;
    }
}

void LoginTest::hand_edited_files() {
    QFETCH(QString, file);
    QFETCH(QByteArray, form);
    QFETCH(QString, outcome);
    TestHome home;
    home.add_account("zoe", "secret");
    const fs::path user = home.user_dir("zoe");
    // Valid files are put in place first, with a grade in the notes, so there is real content that
    // a wrong recovery could overwrite.
    store::write_user_config(user, store::default_tiles());
    store::write_user_notes(user, {{"01/03/2026", 12.0, 20, "Maths"}});
    const fs::path edited =
        file == QLatin1String("users.json") ? home.base() / "users.json" : user / file.toStdString();
    // The valid file has to go first, because a folder or a link cannot be created under a name
    // that is taken.
    fs::remove(edited);
    if (form == "<folder>") {
        fs::create_directory(edited);
        // Content inside the folder shows later that it was moved aside whole and not emptied or
        // made anew.
        write_file(edited / "inside.txt", "inside");
    } else if (form == "<link to nothing>") {
        fs::create_symlink(home.home() / "gone.json", edited);
    } else if (form == "<link to a folder>") {
        fs::create_directory_symlink(home.home(), edited);
    } else {
        // "@hash@" stands for the hash of "secret": a table used as it is is not written over at login.
        write_file(
            edited,
            QByteArray(form).replace("@hash@", store::make_password_hash("secret").c_str()).toStdString());
    }
    // symlink_status looks at the entry itself without following a link. Folders and links
    // therefore get an empty string here instead of being read as files.
    const std::string written =
        fs::is_regular_file(fs::symlink_status(edited)) ? read_file(edited) : std::string();
    // Every other file, as it is now.
    std::map<fs::path, std::string> others;
    for (auto it = fs::recursive_directory_iterator(home.base()); it != fs::recursive_directory_iterator();
         ++it)
        if (it->is_regular_file() && !it->is_symlink() && it->path() != edited && !fs::is_directory(edited) &&
            it->path().filename() != store::lock_file_name)
            others[it->path()] = read_file(it->path());

    auto window = home.start();
    // With users.json set aside the table is empty, and a login attempt would only add the dialog
    // about there being no account.
    if (file != QLatin1String("users.json") || outcome != QLatin1String("kept aside"))
        log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    // The account stays usable unless its table had to be kept aside.
    QCOMPARE(window->current_user.has_value(),
             file != QLatin1String("users.json") || outcome != QLatin1String("kept aside"));

    std::vector<fs::path> aside;
    // The renamed entry is looked for beside the original, in the data folder for users.json and
    // in the account's folder for the other two.
    for (const auto& entry : fs::directory_iterator(edited.parent_path()))
        if (entry.path().filename().string().starts_with(edited.filename().string() + ".damaged-"))
            aside.push_back(entry.path());
    if (outcome == QLatin1String("kept aside")) {
        QCOMPARE(aside.size(), std::size_t(1));
        // A folder must keep its content, and a link must be moved as a link without touching its
        // target. Ordinary files are compared with the raw form, which works because the forms to
        // be kept aside contain no "@hash@".
        if (form == "<folder>")
            QCOMPARE(read_file(aside.front() / "inside.txt"), std::string("inside"));
        else if (form.startsWith("<link"))
            QVERIFY(fs::is_symlink(fs::symlink_status(aside.front())));
        else
            QCOMPARE(read_file(aside.front()), form.toStdString());
        // Each file has its own closing sentence, saying what the program goes on with in its
        // place: no accounts, the default subjects or an empty gradebook.
        const QString consequence = file == QLatin1String("users.json")
                                        ? QStringLiteral("Plumaro repart avec une liste de comptes vide.")
                                    : file == QLatin1String("config.json")
                                        ? QStringLiteral("Les matières par défaut ont été remises en place.")
                                        : QStringLiteral("Le carnet de notes repart vide.");
        // The text is compared as a whole, with both full paths. Passing all three values in one
        // arg() call fills the places in a single pass, so a percent sign in a path is not taken
        // for another place.
        QCOMPARE(home.platform.dialogs.front().text,
                 QStringLiteral(
                     "Le fichier « %1 » est endommagé et n'a pas pu être lu. Rien n'est perdu : il a été "
                     "mis de côté sous le nom « %2 ».\n%3")
                     .arg(QString::fromStdString(edited.string()),
                          QString::fromStdString(aside.front().string()), consequence));
    } else {
        QVERIFY(aside.empty());
        QCOMPARE(read_file(edited), written); // used as it is, not written over
        // A file used completely must cause no dialog at all, even with odd values in it. If
        // elements were passed over, the pupil is told so by an information dialog, not an error.
        if (outcome == QLatin1String("used"))
            QVERIFY2(home.platform.dialogs.empty(), qPrintable(home.platform.last_dialog().text));
        else
            QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    }
    // Nothing else was written over.
    for (const auto& [path, content] : others)
        QVERIFY2(read_file(path) == content, path.c_str());
    QVERIFY(window->isVisible());
}

void LoginTest::failed_save_leaves_the_window_running_and_no_password_in_diagnostics() {
    TestHome home;
    store::create_folders(home.base(), true);
    const std::string table = "{\n  \"alice\": {\n    \"password\": \"hunter2-secret\"\n  }\n}";
    write_file(home.base() / "users.json", table);
    auto window = home.start();

    // The hashed form cannot be saved (a full disk, injected into the store's writes: the same as root).
    const store::ScopedFileFault full_disk([](store::FileStep step, const fs::path& file) {
        return step == store::FileStep::write && file.filename() == "users.json" ? ENOSPC : 0;
    });
    // Set up just before the login, so the captured text comes from the login and not from the
    // start. Being declared last, it gives standard error back before the fault and the window are
    // taken down.
    StandardErrorCapture errors;
    log_in(*window, QStringLiteral("alice"), QStringLiteral("hunter2-secret"));
    const std::string diagnostics = errors.text();

    // Without this check, the search for the password below would also pass on an empty capture
    // and prove nothing.
    QVERIFY2(!diagnostics.empty(), "the failure goes to standard error");
    QVERIFY2(diagnostics.find("hunter2-secret") == std::string::npos, "no password in the diagnostics");
    QCOMPARE(home.platform.dialogs.front().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.dialogs.front().text,
             QStringLiteral("Le mot de passe n'a pas pu être enregistré sous sa forme protégée.\n"
                            "Le disque est plein."));
    // The file and the table in memory keep the plain-text form; the pupil is logged in all the same.
    QCOMPARE(read_file(home.base() / "users.json"), table);
    // yes_plain_text shows that the table in memory was not left converted while the file was not.
    // The two agree, so the next login can try the conversion again.
    QVERIFY(window->users.check_password("alice", "hunter2-secret") == store::PasswordMatch::yes_plain_text);
    QCOMPARE(window->current_user.value_or(""), std::string("alice"));
    QVERIFY(window->isVisible());
}

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included here, after the definition.
PLUMARO_GUI_TEST_MAIN(LoginTest)
#include "test_login.moc"
