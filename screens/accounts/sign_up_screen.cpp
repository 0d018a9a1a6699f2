// The sign-up screen: user name, password and birth year; creating the account sets up its folder and
// default subjects, logs the new user in and starts the tutorial.
#include "app/Plumaro.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "screens/accounts/accounts.h"
#include "store/account_table.h"
#include "store/names.h"
#include "store/passwords.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/user_files.h"

namespace plumaro {

namespace {

constexpr int youngest_birth_year = 2013;
constexpr int oldest_birth_year = 1950;
// Ages are reckoned against this year, not against today's date.
constexpr int reference_year = 2026;
constexpr int minimum_age = 11;
// Most file systems refuse a single path component longer than 255 bytes; the account's folder is
// "user_" followed by the name, so a longer name would be saved in the account file and then get no folder.
constexpr std::size_t longest_folder_name = 255;

QString unsafe_name_message() {
    return QCoreApplication::translate(
        "plumaro::Plumaro",
        "Ce nom d'utilisateur ne peut pas servir de nom de dossier : il ne doit pas être fait "
        "uniquement de points, ni contenir « / », « \\ » ou « : ».");
}
QString too_long_name_message() {
    return Plumaro::tr("Ce nom d'utilisateur est trop long pour servir de nom de dossier.");
}

QString invisible_character_message() {
    return Plumaro::tr(
        "Ce nom d'utilisateur contient un caractère invisible ou de contrôle (retour à la ligne, "
        "tabulation, marque de sens d'écriture…) : retapez-le sans ce caractère.");
}

// Why the account cannot be created, in the order the pupil should hear it; nothing when it can.
std::optional<QString> sign_up_refusal(const store::UserTable& users, const std::string& name,
                                       const std::string& password, int year) {
    if (name.empty() || password.empty())
        return Plumaro::tr("Veuillez remplir tous les champs.");
    if (store::has_forbidden_characters(name))
        return invisible_character_message();
    // "Zoé" typed with a precomposed é and with e + combining accent is one name.
    if (accounts::account_named(users, name))
        return Plumaro::tr("Ce nom d'utilisateur existe déjà.");
    if (!store::is_safe_folder_name(name))
        return unsafe_name_message();
    if (std::string("user_").size() + name.size() > longest_folder_name)
        return too_long_name_message();
    if (reference_year - year < minimum_age)
        return Plumaro::tr("Vous devez avoir au moins 11 ans.");
    return std::nullopt;
}

QLabel* add_field_label(QWidget* panel, QVBoxLayout* column, const QString& text, const char* object_name) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(object_name));
    label->setFont(theme::font(theme::Face::body, 12));
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    return label;
}

// The create button: checks the inputs, saves the new record, opens the account and starts the tutorial.
void create_account(Plumaro& window, QLineEdit* name_field, QLineEdit* password_field, QComboBox* year_menu) {
    const std::string name = name_field->text().trimmed().toStdString();
    const std::string password = password_field->text().toStdString();
    bool is_number = false;
    const int year = year_menu->currentText().toInt(&is_number);
    if (!is_number)
        throw std::runtime_error("the chosen birth year is not a number");

    if (const std::optional<QString>& problem = window.data_folder_problem()) {
        window.platform().show_error(&window, Plumaro::tr("Erreur"),
                                     Plumaro::tr("Le compte n'a pas pu être créé : le dossier de données de "
                                                 "Plumaro n'est pas utilisable.\n") +
                                         *problem);
        return;
    }
    accounts::reread_accounts(window); // an account made meanwhile in another window counts as existing
    if (const auto refusal = sign_up_refusal(window.users, name, password, year)) {
        window.platform().show_error(&window, Plumaro::tr("Erreur"), *refusal);
        return;
    }

    // A folder of that name that no account owns (its record lost or removed by hand) is not handed to
    // the new account: it is kept as it is under another name, and the pupil is told where.
    try {
        if (const std::optional<std::filesystem::path> kept =
                store::keep_orphan_folder_aside(window.base_path, name))
            window.platform().show_information(
                &window, Plumaro::tr("Info"),
                Plumaro::tr("Un dossier « %1 » existait déjà sans compte : il n'est pas donné au nouveau "
                            "compte, qui commence vide. L'ancien dossier a été gardé tel quel ici :\n%2")
                    .arg(QString::fromStdString("user_" + name), QString::fromStdString(kept->string())));
    } catch (const std::exception& failure) {
        window.report_failure(Plumaro::tr("Le compte n'a pas pu être créé."), failure);
        return;
    }

    store::AccountRecord record;
    record.password_hash = store::make_password_hash(password);
    record.birth_year = year;
    record.tutorial_done = false;
    record.score = 0;
    if (!window.save_new_account(name, record))
        return;

    if (!accounts::open_account(window, name,
                                Plumaro::tr("Le compte a été créé, mais il n'a pas pu être ouvert ; vous "
                                            "pourrez vous y connecter depuis l'écran de connexion.")))
        return;
    window.show_tutorial();
}

} // namespace

void Plumaro::show_create_account() {
    clear_screen();
    set_screen_size(450, 550);
    QWidget* panel = add_screen_panel(QString::fromLatin1(theme::full_screen_panel));
    QVBoxLayout* column = add_centred_column(panel);

    auto* heading = new QLabel(QStringLiteral("Plumaro"), panel);
    heading->setObjectName(QStringLiteral("signUpHeading"));
    heading->setFont(theme::font(theme::Face::heading, 40));
    heading->setAlignment(Qt::AlignCenter);
    column->addSpacing(20);
    column->addWidget(heading, 0, Qt::AlignHCenter);

    auto* sub_heading = new QLabel(text(QStringLiteral("create_account")), panel);
    sub_heading->setObjectName(QStringLiteral("signUpSubHeading"));
    sub_heading->setFont(theme::font(theme::Face::body, 18));
    sub_heading->setAlignment(Qt::AlignCenter);
    column->addWidget(sub_heading, 0, Qt::AlignHCenter);
    column->addSpacing(18);

    // Enter in these fields does nothing: returnPressed is deliberately left unconnected.
    QLabel* name_label = add_field_label(panel, column, text(QStringLiteral("u")), "newUserLabel");
    auto* name_field = new QLineEdit(panel);
    name_label->setBuddy(name_field);
    name_field->setObjectName(QStringLiteral("newUserEdit"));
    name_field->setFixedSize(300, 40);
    column->addWidget(name_field, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    QLabel* password_label = add_field_label(panel, column, text(QStringLiteral("p")), "newPasswordLabel");
    auto* password_field = new QLineEdit(panel);
    password_label->setBuddy(password_field);
    password_field->setObjectName(QStringLiteral("newPasswordEdit"));
    password_field->setFixedSize(300, 40);
    password_field->setEchoMode(QLineEdit::Password);
    accessibility::mark_password_field(password_field);
    column->addWidget(password_field, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    QLabel* year_label = add_field_label(panel, column, text(QStringLiteral("birth_year")), "birthYearLabel");
    auto* year_menu = new QComboBox(panel);
    year_label->setBuddy(year_menu);
    year_menu->setMaxVisibleItems(12);
    year_menu->setObjectName(QStringLiteral("birthYearCombo"));
    for (int year = youngest_birth_year; year >= oldest_birth_year; --year)
        year_menu->addItem(QString::number(year));
    year_menu->setCurrentIndex(0);
    year_menu->setFixedWidth(300);
    year_menu->setFixedHeight(30);
    // A list below the drop-down, 12 years at a time, instead of one as tall as the screen.
    year_menu->setStyleSheet(
        QStringLiteral("QComboBox { background-color: #333333; border-radius: 0px; combobox-popup: 0; }"));
    // The list's own window is kept to 12 rows as well: the toolkit's first opening of it goes by the
    // list's full height otherwise.
    QWidget* year_list = year_menu->view()->window();
    year_list->ensurePolished();
    if (const int row = year_menu->view()->sizeHintForRow(0); row > 0)
        year_list->setMaximumHeight(12 * row + 2 * year_list->contentsMargins().top() + 4);
    column->addWidget(year_menu, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* create = new QPushButton(text(QStringLiteral("create_account")), panel);
    create->setObjectName(QStringLiteral("createAccountButton"));
    create->setFixedSize(300, 50);
    create->setFont(theme::font(theme::Face::body, 13, true));
    theme::style_button(create, QString::fromLatin1(theme::green));
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addSpacing(12);

    auto* back = new QPushButton(QStringLiteral("←"), panel);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(100, 30);
    theme::style_button(back, QString::fromLatin1(theme::neutral));
    accessibility::set_name(back, accessibility::phrase(current_lang, accessibility::Phrase::back_to_login));
    accessibility::bind_escape(panel, back);
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect_guarded(create, &QPushButton::clicked, this, "creating an account",
                    [this, name_field, password_field, year_menu] {
                        create_account(*this, name_field, password_field, year_menu);
                    });
    connect_guarded(back, &QPushButton::clicked, this, "going back to the login screen",
                    [this] { show_login(); });
    name_field->setFocus();
}

} // namespace plumaro
