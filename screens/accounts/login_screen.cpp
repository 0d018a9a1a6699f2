// The login screen: language, user name and password with the eye button, and the sign-up link.
#include "app/Plumaro.h"
#include "app/text_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/language.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "screens/accounts/accounts.h"

namespace plumaro {

namespace {

// Password fields mask every character with "*"; the border is the theme's until a failed login.
QString field_style(const QString& border) {
    return QStringLiteral("QLineEdit { %1 lineedit-password-character: 42; }").arg(border);
}

const QString default_border =
    QStringLiteral("border: 2px solid %1;").arg(QString::fromLatin1(theme::field_edge));
const QString error_border = QStringLiteral("border: 2px solid red;");

// The eye: a button of one fixed size, which is also its size hint. A push button's own hint measures its
// text, and the colour emoji's glyph image is decoded anew each time it is measured.
class EyeButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }
};

// The widgets the login screen's handlers act on.
struct LoginWidgets {
    QComboBox* languages = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* eye = nullptr;
    QPushButton* login = nullptr;
    QPushButton* sign_up = nullptr;
};

void add_heading(QWidget* panel, QVBoxLayout* column) {
    auto* heading = new QLabel(QStringLiteral("Plumaro"), panel);
    heading->setObjectName(QStringLiteral("loginHeading"));
    heading->setFont(theme::font(theme::Face::heading, 55));
    heading->setAlignment(Qt::AlignCenter);
    column->addSpacing(40);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addSpacing(15);
}

QComboBox* add_language_menu(QWidget* panel, QVBoxLayout* column, const QString& current_language) {
    auto* languages = new QComboBox(panel);
    languages->setObjectName(QStringLiteral("langCombo"));
    languages->addItems(language_names());
    languages->setCurrentText(current_language);
    languages->setFixedWidth(200);
    languages->setFixedHeight(30);
    languages->setStyleSheet(QStringLiteral("QComboBox { background-color: #333333; border-radius: 0px; }"));
    column->addWidget(languages, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    return languages;
}

// The user-name field, then the password field with the eye button beside it.
void add_credential_fields(QWidget* panel, QVBoxLayout* column, const QString& user_placeholder,
                           const QString& password_placeholder, LoginWidgets& widgets) {
    widgets.user = new QLineEdit(panel);
    widgets.user->setObjectName(QStringLiteral("userEdit"));
    widgets.user->setPlaceholderText(user_placeholder);
    widgets.user->setFixedSize(300, 40);
    widgets.user->setStyleSheet(field_style(default_border));
    column->addWidget(widgets.user, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    auto* password_row = new QHBoxLayout;
    password_row->setSpacing(0);
    widgets.password = new QLineEdit(panel);
    widgets.password->setObjectName(QStringLiteral("passwordEdit"));
    widgets.password->setPlaceholderText(password_placeholder);
    widgets.password->setFixedSize(260, 40);
    widgets.password->setEchoMode(QLineEdit::Password); // always masked when built, whatever show_pass holds
    accessibility::mark_password_field(widgets.password);
    widgets.password->setStyleSheet(field_style(default_border));
    widgets.eye = new EyeButton(QStringLiteral("👁️"), panel);
    widgets.eye->setObjectName(QStringLiteral("eyeButton"));
    widgets.eye->setFixedSize(40, 40);
    theme::style_button(widgets.eye, QString::fromLatin1(theme::eye_button));
    // Its focus mark is the white ring every control gets, not the style's faint box around the emoji.
    widgets.eye->setStyleSheet(widgets.eye->styleSheet() + QStringLiteral("QPushButton { outline: none; }"));
    password_row->addWidget(widgets.password);
    password_row->addWidget(widgets.eye);
    column->addLayout(password_row);
    column->setAlignment(password_row, Qt::AlignHCenter);
    column->addSpacing(20);
}

QPushButton* add_login_button(QWidget* panel, QVBoxLayout* column, const QString& label) {
    auto* login = new QPushButton(label, panel);
    login->setObjectName(QStringLiteral("loginButton"));
    login->setFixedSize(300, 50);
    login->setFont(theme::font(theme::Face::body, 13, true));
    theme::style_button(login, QString::fromLatin1(theme::primary),
                        QString::fromLatin1(theme::primary_hover));
    column->addWidget(login, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    return login;
}

// "Vous n'avez pas de compte ? " and its link, in the interface language; returns the link.
QPushButton* add_sign_up_prompt(QWidget* panel, QVBoxLayout* column, const QString& current_language) {
    auto* sign_up_row = new QHBoxLayout;
    sign_up_row->setSpacing(0);
    auto* sign_up_label =
        new QLabel(language::translate(current_language, "plumaro::Login",
                                       QT_TRANSLATE_NOOP("plumaro::Login", "Vous n'avez pas de compte ? ")),
                   panel);
    sign_up_label->setObjectName(QStringLiteral("signUpLabel"));
    sign_up_label->setFont(theme::font(theme::Face::body, 12));
    sign_up_label->setStyleSheet(QStringLiteral("color: gray;"));
    auto* sign_up = new QPushButton(language::translate(current_language, "plumaro::Login",
                                                        QT_TRANSLATE_NOOP("plumaro::Login", "Créez-en un !")),
                                    panel);
    sign_up->setObjectName(QStringLiteral("signUpButton"));
    sign_up->setFixedSize(100, 25);
    sign_up->setCursor(Qt::PointingHandCursor);
    sign_up->setStyleSheet(
        // The light text, underlined as a link: the blue #0078d7 was not readable on the panel (4.2:1).
        QStringLiteral("QPushButton { background-color: transparent; color: #dce4ee; border: none;"
                       " border-radius: 0px; padding: 0px; text-decoration: underline; }"
                       "QPushButton:hover { background-color: #222222; }"));
    sign_up_row->addWidget(sign_up_label);
    sign_up_row->addWidget(sign_up);
    column->addLayout(sign_up_row);
    column->setAlignment(sign_up_row, Qt::AlignHCenter);
    return sign_up;
}

// "Restaurer un compte": an account brought from another computer in the file "Sauvegarder mon compte"
// made there. French whatever the language, as the dialogs it leads to.
QPushButton* add_restore_button(QWidget* panel, QVBoxLayout* column) {
    auto* restore = new QPushButton(Plumaro::tr("Restaurer un compte"), panel);
    restore->setObjectName(QStringLiteral("restoreAccountButton"));
    restore->setFixedSize(200, 25);
    restore->setCursor(Qt::PointingHandCursor);
    restore->setStyleSheet(
        QStringLiteral("QPushButton { background-color: transparent; color: gray; border: none;"
                       " border-radius: 0px; padding: 0px; }"
                       "QPushButton:hover { background-color: #222222; }"));
    column->addSpacing(10);
    column->addWidget(restore, 0, Qt::AlignHCenter);
    return restore;
}

void connect_handlers(Plumaro& window, const LoginWidgets& widgets) {
    QComboBox* languages = widgets.languages;
    connect_guarded(languages, &QComboBox::activated, &window, "changing the language",
                    [&window, languages](int index) { window.change_lang(languages->itemText(index)); });
    connect_guarded(widgets.eye, &QPushButton::clicked, &window, "showing or hiding the password",
                    [&window] { window.toggle_pass(); });
    connect_guarded(widgets.login, &QPushButton::clicked, &window, "logging in",
                    [&window] { window.check_auth(); });
    connect_guarded(widgets.user, &QLineEdit::returnPressed, &window, "logging in",
                    [&window] { window.check_auth(); });
    connect_guarded(widgets.password, &QLineEdit::returnPressed, &window, "logging in",
                    [&window] { window.check_auth(); });
    connect_guarded(widgets.sign_up, &QPushButton::clicked, &window, "opening the sign-up screen",
                    [&window] { window.show_create_account(); });
}

// After a refused login, once its dialog is closed: both fields red for two seconds.
void flash_login_borders(Plumaro& window) {
    for (QLineEdit* field : {window.u_entry.data(), window.p_entry.data()}) {
        if (field == nullptr)
            continue;
        field->setStyleSheet(field_style(error_border));
        // The field is the timer's context: once the screen is gone the timer does nothing.
        QTimer::singleShot(2000, field, [field] {
            run_guarded("resetting a field's border",
                        [field] { field->setStyleSheet(field_style(default_border)); });
        });
    }
}

} // namespace

void Plumaro::show_login() {
    clear_screen();
    set_screen_size(450, 550);
    QWidget* panel = add_screen_panel(QString::fromLatin1(theme::full_screen_panel));
    QVBoxLayout* column = add_centred_column(panel);

    LoginWidgets widgets;
    add_heading(panel, column);
    widgets.languages = add_language_menu(panel, column, current_lang);
    add_credential_fields(panel, column, text(QStringLiteral("u")), text(QStringLiteral("p")), widgets);
    widgets.login = add_login_button(panel, column, text(QStringLiteral("b")));
    widgets.sign_up = add_sign_up_prompt(panel, column, current_lang);
    auto* restore = add_restore_button(panel, column);
    column->addStretch(1);
    lang_menu = widgets.languages;
    u_entry = widgets.user;
    p_entry = widgets.password;
    // Spoken names: the fields say what their placeholders show; a drop-down is spoken by its current
    // choice, so what it is for goes in its description as well; the eye says what it does next.
    const QString language = accessibility::phrase(current_lang, accessibility::Phrase::language);
    accessibility::set_name(widgets.languages, language, language);
    accessibility::set_name(widgets.user, text(QStringLiteral("u")));
    accessibility::set_name(widgets.password, text(QStringLiteral("p")));
    accessibility::set_name(widgets.eye,
                            accessibility::phrase(current_lang, accessibility::Phrase::show_password));

    connect_handlers(*this, widgets);
    connect_guarded(restore, &QPushButton::clicked, this, "restoring an account",
                    [this] { restore_account(); });
    widgets.user->setFocus();
}

void Plumaro::change_lang(const QString& choice) {
    language::use(choice);
    current_lang = choice;
    show_login();
}

void Plumaro::toggle_pass() {
    show_pass = !show_pass;
    if (!p_entry)
        return;
    p_entry->setEchoMode(show_pass ? QLineEdit::Normal : QLineEdit::Password);
    // The eye is named after what pressing it does next.
    if (auto* eye = main_container->findChild<QPushButton*>(QStringLiteral("eyeButton")))
        accessibility::set_name(
            eye, accessibility::phrase(current_lang, show_pass ? accessibility::Phrase::hide_password
                                                               : accessibility::Phrase::show_password));
    // The new state is said at once: screen readers do not say a focused button's new name.
    accessibility::announce(
        main_container,
        accessibility::phrase(current_lang, show_pass ? accessibility::Phrase::password_shown
                                                      : accessibility::Phrase::password_hidden));
}

void Plumaro::check_auth() {
    if (!u_entry || !p_entry)
        return;
    const std::string typed_name = u_entry->text().trimmed().toStdString();
    const std::string password = p_entry->text().toStdString();

    // An account made in another window since this one read the table is found on disk.
    if (!accounts::account_named(users, typed_name))
        accounts::reread_accounts(*this);
    if (users.empty() && data_folder_problem()) {
        // Not "no account": the accounts cannot be read or written where they are, and the pupil is told why.
        platform().show_error(this, tr("Erreur"),
                              tr("Les comptes ne peuvent pas être ouverts : le dossier de données de "
                                 "Plumaro ne peut pas être utilisé.\n") +
                                  *d->data_folder_problem);
        return;
    }
    if (users.empty()) {
        platform().show_information(this, tr("Info"),
                                    tr("Aucun compte existant. Veuillez créer un compte d'abord."));
        return;
    }

    // The account as it is stored; a name typed in another Unicode form finds it too.
    const std::string name = accounts::account_named(users, typed_name).value_or(typed_name);
    if (users.record(name) == store::UserTable::Record::unusable) {
        platform().show_error(
            this, tr("Erreur"),
            tr("Le compte « %1 » est endommagé dans users.json : il ne peut pas servir à se "
               "connecter. Il a été laissé tel quel dans le fichier.")
                .arg(QString::fromStdString(name)));
        return;
    }
    const store::PasswordMatch match = users.check_password(name, password);
    if (match == store::PasswordMatch::no) {
        platform().show_error(this, tr("Erreur"), tr("Nom d'utilisateur ou mot de passe incorrect!"));
        flash_login_borders(*this);
        return;
    }
    // A failed upgrade has said so; the login goes on with the password as it is on disk.
    if (match == store::PasswordMatch::yes_plain_text)
        save_password_upgrade(name, password);

    if (!accounts::open_account(*this, name, tr("Le compte n'a pas pu être ouvert.")))
        return;
    if (users.tutorial_done(name))
        show_dashboard();
    else
        show_tutorial();
}

void Plumaro::logout() {
    close_account_windows();
    stop_watching_account_files();
    d->last_import_folder.clear();
    current_user.reset();
    d->account_lock.release();
    show_login();
}

} // namespace plumaro
