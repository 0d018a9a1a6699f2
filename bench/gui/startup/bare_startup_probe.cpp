// A bare Qt program for comparison: a QMainWindow holding as many widgets, of the same kinds, as
// Plumaro's login screen, ending at the first paint.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "bench/gui/startup/first_paint.h"

// Builds the widgets with plain Qt calls, without style sheets or data, and hands control to the
// event loop until the first paint ends it. The process's whole life is thus the figure to
// compare, and nothing is printed.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(450, 550);
    auto* container = new QFrame(&window);
    auto* container_layout = new QVBoxLayout(container);
    auto* panel = new QWidget(container);
    container_layout->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QStringLiteral("Plumaro"), panel));
    auto* combo = new QComboBox(panel);
    combo->addItems({QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Español")});
    column->addWidget(combo);
    column->addWidget(new QLineEdit(panel));
    auto* row = new QHBoxLayout;
    auto* password = new QLineEdit(panel);
    password->setEchoMode(QLineEdit::Password);
    row->addWidget(password);
    row->addWidget(new QPushButton(QStringLiteral("👁️"), panel));
    column->addLayout(row);
    column->addWidget(new QPushButton(QStringLiteral("Connexion"), panel));
    auto* sign_up = new QHBoxLayout;
    sign_up->addWidget(new QLabel(QStringLiteral("Vous n'avez pas de compte ? "), panel));
    sign_up->addWidget(new QPushButton(QStringLiteral("Créez-en un !"), panel));
    column->addLayout(sign_up);
    window.setCentralWidget(container);
    // Installed before `show()`, so that the first paint cannot slip past it. The filter asks for
    // the quit through a zero timer, which runs from the event loop: the paint is delivered first,
    // and a paint that came before `exec()` would still end the program.
    QuitOnFirstPaint quit_on_paint;
    window.installEventFilter(&quit_on_paint);
    window.show();
    return application.exec();
}
