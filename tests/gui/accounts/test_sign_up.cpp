// The sign-up screen: its layout, the back button, Enter, every refusal in its order, and what a
// successful sign-up leaves on disk.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "store/account_table.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/accounts/accounts_support.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const QString fill_all = QStringLiteral("Veuillez remplir tous les champs.");
const QString exists = QStringLiteral("Ce nom d'utilisateur existe déjà.");
const QString unsafe =
    QStringLiteral("Ce nom d'utilisateur ne peut pas servir de nom de dossier : il ne doit pas "
                   "être fait uniquement de points, ni contenir « / », « \\ » ou « : ».");
const QString too_long = QStringLiteral("Ce nom d'utilisateur est trop long pour servir de nom de dossier.");
// The tests take 2026 as the current year: 2015 gives 11 and is accepted, 2016 gives 10 and is
// refused. Between them these two years pin the limit named here.
const QString too_young = QStringLiteral("Vous devez avoir au moins 11 ans.");
const QString invisible =
    QStringLiteral("Ce nom d'utilisateur contient un caractère invisible ou de contrôle (retour à la ligne, "
                   "tabulation, marque de sens d'écriture…) : retapez-le sans ce caractère.");

std::string fixture(const char* name) {
    return read_file(fs::path(PLUMARO_ACCOUNTS_FIXTURES) / name);
}

// Lists one level only, with a slash after each folder name: "Maths/" is a folder, "Maths" would
// be a file, and the two compare unequal. A set makes the listing independent of the order the
// file system gives. With the error_code, a folder that cannot be opened yields an empty set
// instead of an exception.
std::set<std::string> entries_of(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    return names;
}

// Every password hash in the file, each replaced by a placeholder so the rest can be compared.
std::string without_hashes(const std::string& file, std::vector<std::string>& hashes) {
    // The group captures what stands between the quotes, up to the next quote, so the pattern
    // relies on a hash without escaped quotes and on one space after the colon.
    static const std::regex hash_member("\"password_hash\": \"([^\"]*)\"");
    std::string out;
    // Marks the end of what has been dealt with. Given a file holding A hash1 B hash2 C, the loop
    // copies A, a placeholder, B and a placeholder, and the append after it adds C. With no match
    // the loop does not run and the whole file is copied.
    auto last = file.cbegin();
    for (std::sregex_iterator it(file.begin(), file.end(), hash_member), end; it != end; ++it) {
        hashes.push_back((*it)[1].str());
        out.append(last, (*it)[0].first);
        out += "\"password_hash\": \"<password hash>\"";
        last = (*it)[0].second;
    }
    out.append(last, file.cend());
    return out;
}

// Expects algorithm, version, cost settings, salt and digest, parted by dollar signs. The version
// is fixed at 19, while memory, time and parallelism may be any digits, so new cost settings pass.
// regex_match has to cover the entire string, which refuses extra text at either end.
bool is_argon2id_hash(const std::string& hash) {
    static const std::regex form(
        "\\$argon2id\\$v=19\\$m=\\d+,t=\\d+,p=\\d+\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+");
    return std::regex_match(hash, form);
}

} // namespace

// Each test makes a fresh TestHome, adds the accounts it needs and only then starts the window, so
// they are on disk when it opens. The checks then read both the window's public state and the
// files under home.base().
class SignUpTest : public QObject {
    Q_OBJECT

private slots:
    void screen_offers_fields_and_years();
    void year_list_shows_twelve_rows_and_fields_have_labels();
    void back_button_returns_to_login_without_writing();
    void enter_in_the_fields_does_nothing();
    void refusals_leave_screen_and_files_alone_data();
    void refusals_leave_screen_and_files_alone();
    void sign_up_writes_account_and_user_folder();
    void names_are_case_sensitive_and_correctable();
    void folder_without_an_account_is_kept_aside_and_not_handed_over();
};

void SignUpTest::screen_offers_fields_and_years() {
    TestHome home;
    auto window = home.start();
    choose_language(*window, QStringLiteral("English"));
    open_sign_up(*window);

    QCOMPARE(window->size(), QSize(450, 550));
    QVERIFY(!window->is_resizable());
    QCOMPARE(shown_text(*window, "signUpHeading"), QStringLiteral("Plumaro"));
    QCOMPARE(shown_text(*window, "signUpSubHeading"), QStringLiteral("Create account"));
    QCOMPARE(shown_text(*window, "newUserLabel"), QStringLiteral("Username"));
    QCOMPARE(shown_text(*window, "newPasswordLabel"), QStringLiteral("Password"));
    QCOMPARE(shown_text(*window, "birthYearLabel"), QStringLiteral("Birth year"));
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("createAccountButton"))->text(),
             QStringLiteral("Create account"));
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("backButton"))->text(), QStringLiteral("←"));

    auto* name_field = find<QLineEdit>(window.get(), QStringLiteral("newUserEdit"));
    auto* password_field = find<QLineEdit>(window.get(), QStringLiteral("newPasswordEdit"));
    QVERIFY(name_field->placeholderText().isEmpty());
    QCOMPARE(name_field->size(), QSize(300, 40));
    QCOMPARE(password_field->echoMode(), QLineEdit::Password);
    QCOMPARE(password_field->size(), QSize(300, 40));
    // displayText() gives what is drawn, where text() would give the letters. Qt takes the mask
    // character from the style, so this fixes the asterisk too.
    type_into(password_field, QStringLiteral("abc"));
    QCOMPARE(password_field->displayText(), QStringLiteral("***"));

    auto* years = find<QComboBox>(window.get(), QStringLiteral("birthYearCombo"));
    auto* create = find<QPushButton>(window.get(), QStringLiteral("createAccountButton"));
    auto* back = find<QPushButton>(window.get(), QStringLiteral("backButton"));
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("signUpHeading"))->font().pointSize(), 40);
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("signUpSubHeading"))->font().pointSize(), 18);
    for (const char* label : {"newUserLabel", "newPasswordLabel", "birthYearLabel"})
        QCOMPARE(find<QLabel>(window.get(), QString::fromLatin1(label))->font().pointSize(), 12);
    QCOMPARE(years->width(), 300);
    QCOMPARE(create->size(), QSize(300, 50));
    QCOMPARE(back->width(), 100);
    QCoreApplication::processEvents(); // the layout of a screen built in a click handler is set on its next
                                       // pass
    // Top to bottom: each label right above its field, then the create and back buttons.
    const auto top = [&](QWidget* widget) { return widget->mapTo(window.get(), QPoint(0, 0)).y(); };
    const QList<QWidget*> column{find<QLabel>(window.get(), QStringLiteral("signUpHeading")),
                                 find<QLabel>(window.get(), QStringLiteral("signUpSubHeading")),
                                 find<QLabel>(window.get(), QStringLiteral("newUserLabel")),
                                 name_field,
                                 find<QLabel>(window.get(), QStringLiteral("newPasswordLabel")),
                                 password_field,
                                 find<QLabel>(window.get(), QStringLiteral("birthYearLabel")),
                                 years,
                                 create,
                                 back};
    // Starts at 1, as each widget is compared with the one before it. A widget at 100 that is 40
    // high ends at 140, so the next must start at 140 or further down; touching is allowed,
    // overlap is not. The object name tells which widget failed.
    for (qsizetype index = 1; index < column.size(); ++index)
        QVERIFY2(top(column[index - 1]) + column[index - 1]->height() <= top(column[index]),
                 qPrintable(column[index]->objectName()));
    QCOMPARE(colour_inside(*window, window->main_container), QStringLiteral("#111111"));
    QCOMPARE(colour_inside(*window, years), QStringLiteral("#333333"));
    QCOMPARE(colour_inside(*window, create), QStringLiteral("#008a00"));
    QCOMPARE(colour_inside(*window, back), QStringLiteral("#333333"));

    // 64 years: 2013 down to 2013 - 63 = 1950. The loop fixes each entry, so a gap, a repeat or a
    // rising order would fail.
    QCOMPARE(years->count(), 64);
    QCOMPARE(years->currentText(), QStringLiteral("2013"));
    for (int index = 0; index < years->count(); ++index)
        QCOMPARE(years->itemText(index), QString::number(2013 - index));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SignUpTest::year_list_shows_twelve_rows_and_fields_have_labels() {
    TestHome home;
    auto window = home.start();
    open_sign_up(*window);
    auto* years = find<QComboBox>(window.get(), QStringLiteral("birthYearCombo"));
    QCOMPARE(years->count(), 64);
    QCOMPARE(years->maxVisibleItems(), 12);
    years->showPopup();
    QTRY_VERIFY(years->view()->isVisible());
    // sizeHintForRow gives -1 when the view has no such row. The check that follows keeps the
    // height bounds below from being worked out from zero or a negative row.
    const int row = years->view()->sizeHintForRow(0);
    QVERIFY(row > 0);
    // Twelve rows high once the open list is laid out in its popup.
    QTRY_VERIFY(years->view()->viewport()->height() >= 11 * row);
    // Together the bounds are 11 and 12.5 rows: with rows 20 pixels high, the view may measure 220
    // to 250, while all 64 years would need 1280.
    QVERIFY(years->view()->viewport()->height() <= 12 * row + row / 2);
    years->hidePopup();
    // Each field is linked to the label above it, which gives it its spoken name.
    const std::pair<const char*, const char*> buddies[] = {{"newUserLabel", "newUserEdit"},
                                                           {"newPasswordLabel", "newPasswordEdit"},
                                                           {"birthYearLabel", "birthYearCombo"}};
    for (const auto& [label, field] : buddies)
        QCOMPARE(find<QLabel>(window.get(), QString::fromLatin1(label))->buddy(),
                 find<QWidget>(window.get(), QString::fromLatin1(field)));
    // The button shows only an arrow, which tells a screen reader's user little, so its spoken
    // name is set apart from its text.
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("backButton"))->accessibleName(),
             QStringLiteral("Retour à la connexion"));
}

void SignUpTest::back_button_returns_to_login_without_writing() {
    TestHome home;
    home.add_account(QStringLiteral("bob").toStdString(), "secret");
    const std::string before = read_file(home.base() / "users.json");
    auto window = home.start();
    open_sign_up(*window);
    fill_sign_up(*window, QStringLiteral("zoe"), QStringLiteral("pw"), QStringLiteral("2001"));

    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));

    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("loginButton")) != nullptr);
    // findChild also finds hidden widgets, so nullptr means that the sign-up screen has been taken
    // apart and not just covered by the login screen.
    QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("newUserEdit")) == nullptr);
    QCOMPARE(window->size(), QSize(450, 550));
    QCOMPARE(read_file(home.base() / "users.json"), before);
    QVERIFY(!fs::exists(home.user_dir("zoe")));
    QVERIFY(home.platform.dialogs.empty());
}

void SignUpTest::enter_in_the_fields_does_nothing() {
    TestHome home;
    auto window = home.start();
    open_sign_up(*window);
    // The form is complete and valid, so an Enter that did submit it would make an account and
    // leave this screen; with an empty form it would only bring up a refusal.
    fill_sign_up(*window, QStringLiteral("zoe"), QStringLiteral("pw"), QStringLiteral("2001"));

    press_enter(find<QLineEdit>(window.get(), QStringLiteral("newUserEdit")));
    press_enter(find<QLineEdit>(window.get(), QStringLiteral("newPasswordEdit")));
    press_enter(find<QComboBox>(window.get(), QStringLiteral("birthYearCombo")));

    QVERIFY(home.platform.dialogs.empty());
    QCOMPARE(read_file(home.base() / "users.json"), std::string("{}"));
    QVERIFY(!window->current_user);
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("newUserEdit"))->text(), QStringLiteral("zoe"));
    QCOMPARE(window->size(), QSize(450, 550));
}

// The rows fix the order of the checks as well as their texts, by breaking two rules at once: an
// empty field is reported before an existing name, an existing name before one unfit for a folder,
// and both of these before the age. Moving a check in the sign-up code changes which message such
// a row gets.
void SignUpTest::refusals_leave_screen_and_files_alone_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");

    const QStringList none;
    const QStringList bob{QStringLiteral("bob")};
    // clang-format off
    QTest::newRow("everything empty") << none << "" << "" << "2013" << fill_all;
    QTest::newRow("name of spaces only") << none << "    " << "secret" << "2000" << fill_all;
    QTest::newRow("password empty") << none << "zoe" << "" << "2000" << fill_all;
    QTest::newRow("empty password before existing name") << bob << "bob" << "" << "2000" << fill_all;
    QTest::newRow("existing name") << bob << "bob" << "other" << "2000" << exists;
    // Trimmed to "bob" for the comparison, while the field itself keeps its spaces: the test
    // checks the text as typed.
    QTest::newRow("existing name typed with spaces") << bob << "  bob " << "other" << "2000" << exists;
    QTest::newRow("existing name before unsafe name") << QStringList{QStringLiteral("a/b")} << "a/b" << "pw" << "2000"
                                                      << exists;
    QTest::newRow("existing name before age") << bob << "bob" << "pw" << "2020" << exists;
    QTest::newRow("one dot") << none << "." << "pw" << "2000" << unsafe;
    QTest::newRow("two dots") << none << ".." << "pw" << "2000" << unsafe;
    QTest::newRow("dots alone") << none << "...." << "pw" << "2000" << unsafe;
    QTest::newRow("slash") << none << "a/b" << "pw" << "2000" << unsafe;
    QTest::newRow("climbing out") << none << "../../evil" << "pw" << "2000" << unsafe;
    QTest::newRow("absolute path") << none << "/tmp/evil" << "pw" << "2000" << unsafe;
    QTest::newRow("backslash") << none << "a\\b" << "pw" << "2000" << unsafe;
    QTest::newRow("drive colon") << none << "C:" << "pw" << "2000" << unsafe;
    QTest::newRow("unsafe name before age") << none << "a:b" << "pw" << "2020" << unsafe;
    // The folder is named user_ plus the name: 5 + 251 = 256 bytes, one more than the 255 that
    // common file systems allow.
    QTest::newRow("too long for a folder") << none << QString(251, QLatin1Char('a')) << "pw" << "2000" << too_long;
    QTest::newRow("line feed inside") << none << "ana\nbel" << "pw" << "2000" << invisible;
    QTest::newRow("tab inside") << none << "ana\tbel" << "pw" << "2000" << invisible;
    QTest::newRow("delete character") << none << "ana\x7f" << "pw" << "2000" << invisible;
    // A u escape takes exactly four hex digits, so the letters after 0085 stay letters; an x
    // escape would go on and take the b and e of "bel" as digits.
    QTest::newRow("C1 control") << none << QString::fromUtf8("ana\u0085bel") << "pw" << "2000" << invisible;
    // After the override the letters are drawn from right to left, so this name would look like
    // "anabell".
    QTest::newRow("right-to-left override") << none << QString::fromUtf8("ana\u202Elleb") << "pw" << "2000"
                                            << invisible;
    QTest::newRow("invisible character before existing name") << bob << "bob\a" << "pw" << "2000" << invisible;
    // Both directions are needed: the stored name may be the decomposed one, so bringing only the
    // typed name to one form would miss a match.
    QTest::newRow("composed Zoé exists, decomposed typed")
        << QStringList{QString::fromUtf8("Zo\u00e9")} << QString::fromUtf8("Zoe\u0301") << "pw" << "2000" << exists;
    QTest::newRow("decomposed Zoé exists, composed typed")
        << QStringList{QString::fromUtf8("Zoe\u0301")} << QString::fromUtf8("Zo\u00e9") << "pw" << "2000" << exists;
    // The list stops at 2013, so this year and the next row's lie outside it: the age has to be
    // checked when the button is pressed and cannot rest on what the list offers.
    QTest::newRow("ten years old") << none << "zoe" << "pw" << "2016" << too_young;
    QTest::newRow("not born yet") << none << "zoe" << "pw" << "2030" << too_young;
    // clang-format on
}

void SignUpTest::refusals_leave_screen_and_files_alone() {
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, year);
    QFETCH(QString, message);

    TestHome home;
    for (const QString& account : existing)
        home.add_account(account.toStdString(), "secret");
    auto window = home.start();
    // Read after the start, since starting may itself write to the folder; the later comparison
    // then covers only what the refused sign-up could have changed.
    const std::string users_before = read_file(home.base() / "users.json");
    const auto base_before = entries_of(home.base());
    open_sign_up(*window);
    fill_sign_up(*window, name, password, year);
    // Kept to compare the pointer after the refusal: the same button means that the screen was not
    // rebuilt, which could lose what was typed.
    auto* create = find<QPushButton>(window.get(), QStringLiteral("createAccountButton"));

    press_create(*window);

    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text, message);
    // Same screen, same widgets, inputs as typed.
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("createAccountButton")), create);
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("newUserEdit"))->text(), name);
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("newPasswordEdit"))->text(), password);
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("birthYearCombo"))->currentText(), year);
    QCOMPARE(window->size(), QSize(450, 550));
    QVERIFY(!window->current_user);
    QCOMPARE(read_file(home.base() / "users.json"), users_before);
    QCOMPARE(entries_of(home.base()), base_before);
    QVERIFY(!fs::exists(home.home() / "evil"));

    // The button still answers: pressing it again gives the same refusal.
    press_create(*window);
    QCOMPARE(home.platform.dialogs.size(), std::size_t(2));
    QCOMPARE(home.platform.last_dialog().text, message);
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SignUpTest::sign_up_writes_account_and_user_folder() {
    TestHome home;
    home.add_account("bob", "secret");
    // at() gives a reference into a temporary that lives until the end of this statement;
    // declaring an object and not a reference copies the record in time.
    const nlohmann::ordered_json bob_before =
        nlohmann::ordered_json::parse(read_file(home.base() / "users.json")).at("bob");
    auto window = home.start();

    // The name is trimmed; the password is kept exactly, spaces included.
    sign_up(*window, QStringLiteral("  Zoé  "), QStringLiteral(" mot de passe "), QStringLiteral("2000"));

    QVERIFY(home.platform.dialogs.empty());
    const std::string users_file = read_file(home.base() / "users.json");
    std::vector<std::string> hashes;
    // The new hash has a random salt and differs on each run, so the hashes are cut out before the
    // file is compared with the fixture. This call also fills the vector that the next checks use,
    // bob's hash first and Zoé's second.
    COMPARE_WHOLE_FILE(without_hashes(users_file, hashes), fixture("users_after_sign_up.json"));
    QCOMPARE(hashes.size(), std::size_t(2));
    QCOMPARE(hashes[0], bob_before.at("password_hash").get<std::string>());
    QVERIFY2(is_argon2id_hash(hashes[1]), hashes[1].c_str());
    QVERIFY(users_file.find("mot de passe") == std::string::npos);
    const nlohmann::ordered_json zoe = nlohmann::ordered_json::parse(users_file).at("Zoé");
    QVERIFY(zoe.at("birth_year").is_number_integer());
    std::string why;
    const auto table = store::UserTable::parse(users_file, why);
    // Tried both ways: the password opens the account with its outer spaces and not without them,
    // so it was not trimmed as the name was.
    QVERIFY(table->check_password("Zoé", " mot de passe ") == store::PasswordMatch::yes);
    QVERIFY(table->check_password("Zoé", "mot de passe") == store::PasswordMatch::no);

    const fs::path folder = home.user_dir("Zoé");
    COMPARE_WHOLE_FILE(read_file(folder / "config.json"), fixture("default_config.json"));
    // The whole listing, config.json and ten subject folders. As the sets must be equal, a
    // notes.json or a leftover temporary file would fail as well.
    const std::set<std::string> expected_entries{"config.json", "Maths/",      "Français/", "Anglais/",
                                                 "Histoire/",   "Géographie/", "Techno/",   "Arts/",
                                                 "Musique/",    "Euro/",       "Mentello/"};
    QCOMPARE(entries_of(folder), expected_entries);
    QCOMPARE(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    QCOMPARE(window->current_user.value_or(""), std::string("Zoé"));
    QCOMPARE(window->subjects_data, store::default_tiles());
    QVERIFY(window->notes_data.empty());
    // The tutorial's size, where the dashboard has 900 by 900: a new account starts at the
    // tutorial's first page.
    QCOMPARE(window->size(), QSize(800, 600));
    QCOMPARE(window->tutorial_page, 0);
    QCOMPARE(shown_text(*window, "tutorialTitle"), QStringLiteral("Bienvenue dans Plumaro"));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SignUpTest::names_are_case_sensitive_and_correctable() {
    TestHome home;
    home.add_account("bob", "secret");
    auto window = home.start();
    open_sign_up(*window);
    // 2015 is the boundary, eleven in 2026. The name is the only thing wrong, so it is all that
    // has to be retyped.
    fill_sign_up(*window, QStringLiteral("bob"), QStringLiteral("pw"), QStringLiteral("2015"));
    press_create(*window);
    QCOMPARE(home.platform.last_dialog().text, exists);

    // Corrected on the same screen: another case is another account, and eleven years old is enough.
    auto* name_field = find<QLineEdit>(window.get(), QStringLiteral("newUserEdit"));
    name_field->clear();
    type_into(name_field, QStringLiteral("Bob"));
    press_create(*window);

    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    const nlohmann::ordered_json users = nlohmann::ordered_json::parse(read_file(home.base() / "users.json"));
    QCOMPARE(users.size(), std::size_t(2));
    // ordered_json keeps the order of the file, so this shows that the new account was added after
    // bob and that he was not moved.
    QCOMPARE(users.begin().key(), std::string("bob"));
    QCOMPARE(std::next(users.begin()).key(), std::string("Bob"));
    QCOMPARE(users.at("Bob").at("birth_year").get<int>(), 2015);
    QVERIFY(fs::is_directory(home.user_dir("Bob") / "Mentello"));
    // Only a file system that tells upper from lower case passes this, since elsewhere user_bob
    // and user_Bob are one path.
    QVERIFY(!fs::exists(home.user_dir("bob")));
    QCOMPARE(window->current_user.value_or(""), std::string("Bob"));
    QCOMPARE(window->size(), QSize(800, 600));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SignUpTest::folder_without_an_account_is_kept_aside_and_not_handed_over() {
    TestHome home;
    home.add_account("bob", "secret");
    // lea's record is gone (erased by hand, or by an older version's stale save); her folder is not.
    const fs::path old_folder = home.user_dir("lea");
    // The old folder holds a subject that is not among the defaults, a grade and a work file, so
    // that each kind of leftover would be noticed if it turned up in the new account.
    store::write_user_config(old_folder, {{"Latin", "#123456", 1, 0, 1, 1}});
    write_file(old_folder / "notes.json",
               "[\n  {\n    \"date\": \"01/01/2026\",\n    \"value\": 18.0,\n    \"scale\": 20,\n    "
               "\"subject\": \"Latin\"\n  }\n]");
    write_file(old_folder / "Latin" / "version.pdf", "the old pupil's work");
    auto window = home.start();

    sign_up(*window, QStringLiteral("lea"), QStringLiteral("new-pass"), QStringLiteral("2010"));

    // The text after "orphan-" is not known in advance, so the folder is found by its prefix:
    // rfind with position 0 looks for a match at the start only.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(home.base()))
        if (entry.path().filename().string().rfind("user_lea.orphan-", 0) == 0)
            kept.push_back(entry.path());
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(read_file(kept[0] / "Latin" / "version.pdf"), std::string("the old pupil's work"));
    QVERIFY(read_file(kept[0] / "notes.json").find("18.0") != std::string::npos);
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Un dossier « user_lea » existait déjà sans compte : il n'est pas donné au nouveau "
                       "compte, qui commence vide. L'ancien dossier a été gardé tel quel ici :\n%1")
            .arg(QString::fromStdString(kept[0].string())));

    // The new lea starts empty: default subjects, no grade, nothing of the old files.
    QCOMPARE(window->current_user.value_or(""), std::string("lea"));
    QCOMPARE(window->subjects_data, store::default_tiles());
    QVERIFY(window->notes_data.empty());
    // user_lea exists again under the same path, now the new account's, so the old files are
    // looked for one by one.
    QVERIFY(!fs::exists(old_folder / "notes.json"));
    QVERIFY(!fs::exists(old_folder / "Latin"));
    COMPARE_WHOLE_FILE(read_file(old_folder / "config.json"), fixture("default_config.json"));
    QCOMPARE(window->size(), QSize(800, 600));
    QVERIFY(home.platform.unexpected.isEmpty());
}

PLUMARO_GUI_TEST_MAIN(SignUpTest)
#include "test_sign_up.moc"
