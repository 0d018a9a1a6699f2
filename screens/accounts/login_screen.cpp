// The login screen: language, user name and password with the eye button, and the sign-up link.
#include "Plumaro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "guard.h"
#include "theme.h"

namespace plumaro {

namespace {

// Password fields mask every character with "*"; the border is the theme's until a failed login.
QString field_style(const QString& border) {
    return QStringLiteral("QLineEdit { %1 lineedit-password-character: 42; }").arg(border);
}

const QString default_border = QStringLiteral("border: 2px solid #565b5e;");
const QString error_border = QStringLiteral("border: 2px solid red;");
const QString reset_border = QStringLiteral("border: 0px solid gray;");

struct SignUpPrompt {
    const char* language;
    const char* label;
    const char* link;
};
constexpr SignUpPrompt sign_up_prompts[] = {
    {"Français", "Vous n'avez pas de compte ? ", "Créez-en un !"},
    {"English", "Don't have an account? ", "Create one!"},
    {"Español", "¿No tienes cuenta? ", "¡Crea una!"},
};

} // namespace

void Plumaro::show_login() {
    clear_screen();
    set_screen_size(450, 550);
    QWidget* panel = add_screen_panel(QString::fromLatin1(theme::full_screen_panel));
    QVBoxLayout* column = add_centred_column(panel);

    auto* heading = new QLabel(QStringLiteral("Plumaro"), panel);
    heading->setObjectName(QStringLiteral("loginHeading"));
    heading->setFont(theme::font(theme::Face::heading, 55));
    heading->setAlignment(Qt::AlignCenter);
    column->addSpacing(40);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addSpacing(15);

    auto* languages = new QComboBox(panel);
    languages->setObjectName(QStringLiteral("langCombo"));
    languages->addItems(language_names());
    languages->setCurrentText(current_lang);
    languages->setFixedWidth(200);
    languages->setFixedHeight(30);
    languages->setStyleSheet(QStringLiteral("QComboBox { background-color: #333333; border-radius: 0px; }"));
    lang_menu = languages;
    column->addWidget(languages, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* user_field = new QLineEdit(panel);
    user_field->setObjectName(QStringLiteral("userEdit"));
    user_field->setPlaceholderText(text(QStringLiteral("u")));
    user_field->setFixedSize(300, 40);
    user_field->setStyleSheet(field_style(default_border));
    u_entry = user_field;
    column->addWidget(user_field, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    auto* password_row = new QHBoxLayout;
    password_row->setSpacing(0);
    auto* password_field = new QLineEdit(panel);
    password_field->setObjectName(QStringLiteral("passwordEdit"));
    password_field->setPlaceholderText(text(QStringLiteral("p")));
    password_field->setFixedSize(260, 40);
    password_field->setEchoMode(QLineEdit::Password); // always masked when built, whatever show_pass holds
    password_field->setStyleSheet(field_style(default_border));
    p_entry = password_field;
    auto* eye = new QPushButton(QStringLiteral("👁️"), panel);
    eye->setObjectName(QStringLiteral("eyeButton"));
    eye->setFixedSize(40, 40);
    theme::style_button(eye, QString::fromLatin1(theme::eye_button));
    password_row->addWidget(password_field);
    password_row->addWidget(eye);
    column->addLayout(password_row);
    column->setAlignment(password_row, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* login = new QPushButton(text(QStringLiteral("b")), panel);
    login->setObjectName(QStringLiteral("loginButton"));
    login->setFixedSize(300, 50);
    login->setFont(theme::font(theme::Face::body, 13, true));
    theme::style_button(login, QString::fromLatin1(theme::primary), QString::fromLatin1(theme::primary_hover));
    column->addWidget(login, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    const SignUpPrompt* prompt = &sign_up_prompts[0];
    for (const SignUpPrompt& candidate : sign_up_prompts)
        if (current_lang == QString::fromUtf8(candidate.language))
            prompt = &candidate;
    auto* sign_up_row = new QHBoxLayout;
    sign_up_row->setSpacing(0);
    auto* sign_up_label = new QLabel(QString::fromUtf8(prompt->label), panel);
    sign_up_label->setObjectName(QStringLiteral("signUpLabel"));
    sign_up_label->setFont(theme::font(theme::Face::body, 12));
    sign_up_label->setStyleSheet(QStringLiteral("color: gray;"));
    auto* sign_up = new QPushButton(QString::fromUtf8(prompt->link), panel);
    sign_up->setObjectName(QStringLiteral("signUpButton"));
    sign_up->setFixedSize(100, 25);
    sign_up->setCursor(Qt::PointingHandCursor);
    sign_up->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; color: #0078d7; border: none;"
                                          " border-radius: 0px; padding: 0px; }"
                                          "QPushButton:hover { background-color: #222222; }"));
    sign_up_row->addWidget(sign_up_label);
    sign_up_row->addWidget(sign_up);
    column->addLayout(sign_up_row);
    column->setAlignment(sign_up_row, Qt::AlignHCenter);
    column->addStretch(1);

    connect_guarded(languages, &QComboBox::activated, this, "changing the language",
                    [this, languages](int index) { change_lang(languages->itemText(index)); });
    connect_guarded(eye, &QPushButton::clicked, this, "showing or hiding the password", [this] { toggle_pass(); });
    connect_guarded(login, &QPushButton::clicked, this, "logging in", [this] { check_auth(); });
    connect_guarded(user_field, &QLineEdit::returnPressed, this, "logging in", [this] { check_auth(); });
    connect_guarded(password_field, &QLineEdit::returnPressed, this, "logging in", [this] { check_auth(); });
    connect_guarded(sign_up, &QPushButton::clicked, this, "opening the sign-up screen",
                    [this] { show_create_account(); });
    user_field->setFocus();
}

void Plumaro::change_lang(const QString& choice) {
    current_lang = choice;
    show_login();
}

void Plumaro::toggle_pass() {
    show_pass = !show_pass;
    if (p_entry)
        p_entry->setEchoMode(show_pass ? QLineEdit::Normal : QLineEdit::Password);
}

void Plumaro::check_auth() {
    if (!u_entry || !p_entry)
        return;
    const std::string name = u_entry->text().trimmed().toStdString();
    const std::string password = p_entry->text().toStdString();

    if (users.empty()) {
        platform().show_information(this, QStringLiteral("Info"),
                                    QStringLiteral("Aucun compte existant. Veuillez créer un compte d'abord."));
        return;
    }

    if (users.record(name) == store::UserTable::Record::unusable) {
        platform().show_error(
            this, QStringLiteral("Erreur"),
            QStringLiteral("Le compte « %1 » est endommagé dans users.json : il ne peut pas servir à se "
                           "connecter. Il a été laissé tel quel dans le fichier.")
                .arg(QString::fromStdString(name)));
        return;
    }
    const store::PasswordMatch match = users.check_password(name, password);
    if (match == store::PasswordMatch::no) {
        platform().show_error(this, QStringLiteral("Erreur"),
                              QStringLiteral("Nom d'utilisateur ou mot de passe incorrect!"));
        flash_login_borders();
        return;
    }
    // A failed upgrade has said so; the login goes on with the password as it is on disk.
    if (match == store::PasswordMatch::yes_plain_text)
        save_password_upgrade(name, password);

    enter_account(name);
    if (users.tutorial_done(name))
        show_dashboard();
    else
        show_tutorial();
}

void Plumaro::flash_login_borders() {
    for (QLineEdit* field : {u_entry.data(), p_entry.data()}) {
        if (field == nullptr)
            continue;
        field->setStyleSheet(field_style(error_border));
        // The field is the timer's context: once the screen is gone the timer does nothing.
        QTimer::singleShot(2000, field, [field] {
            run_guarded("resetting a field's border", [field] { field->setStyleSheet(field_style(reset_border)); });
        });
    }
}

void Plumaro::logout() {
    current_user.reset();
    show_login();
}

} // namespace plumaro
