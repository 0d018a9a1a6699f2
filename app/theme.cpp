#include "app/theme.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>
#include <QtPlugin>

#include "app/contrast.h"
#include "app/laid_out_text.h"

// The theme's images in the style sheet (theme_image.h), and its resources: those of a static library are
// registered by hand. Neither may sit in a namespace.
Q_IMPORT_PLUGIN(ThemeImagePlugin)

static void register_theme_resources() {
    Q_INIT_RESOURCE(theme);
}

namespace plumaro::theme {

namespace {

// The Fusion style, drawing the one-line texts of buttons and labels from lines laid out once.
class KeptTextStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole text_role) const override {
        if (!enabled || !laid_out_text::handles(text, flags, painter->font())) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, text_role);
            return;
        }
        const QPen saved = painter->pen();
        if (text_role != QPalette::NoRole)
            painter->setPen(QPen(palette.brush(text_role), saved.widthF()));
        laid_out_text::draw(*painter, rect, flags, text);
        painter->setPen(saved);
    }
};

// A field's placeholder is its style sheet's text colour at half strength, not readable enough on the
// field: each time the style sheet gives a field its palette, the placeholder colour is put back.
class PlaceholderColour final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::PaletteChange && event->type() != QEvent::Polish)
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field == nullptr)
            return false;
        const QColor wanted(QString::fromLatin1(placeholder));
        if (field->palette().color(QPalette::PlaceholderText) != wanted) {
            QPalette own = field->palette();
            own.setColor(QPalette::PlaceholderText, wanted);
            field->setPalette(own);
        }
        return false;
    }
};

} // namespace

void apply_dark_appearance(QApplication& application) {
    register_theme_resources();
    application.setStyle(new KeptTextStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    QPalette dark;
    const QColor window(0x24, 0x24, 0x24);
    const QColor base(0x34, 0x36, 0x38);
    const QColor foreground(QString::fromLatin1(text));
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, foreground);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, foreground);
    dark.setColor(QPalette::Text, foreground);
    dark.setColor(QPalette::PlaceholderText, QColor(QString::fromLatin1(placeholder)));
    dark.setColor(QPalette::Button, QColor(QString::fromLatin1(theme_button)));
    dark.setColor(QPalette::ButtonText, foreground);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(QString::fromLatin1(primary)));
    dark.setColor(QPalette::Highlight, QColor(QString::fromLatin1(theme_button)));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    application.setPalette(dark);
    application.setFont(font(Face::body, 11));
    application.installEventFilter(new PlaceholderColour(&application));

    // Square corners on every panel, button, field and drop-down; the theme colours for widgets whose
    // colour a screen does not set.
    application.setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; color: %6; border: none; border-radius: 0px; padding: 4px "
            "10px; }"
            "QPushButton:hover { background-color: %2; color: %4; }"
            "QPushButton:pressed { background-color: %2; color: %4; }"
            // Password fields mask with "*". The hint must live here: once the application has a style sheet
            // with a QLineEdit rule, Qt ignores this hint in a widget's own style sheet and masks with "●".
            "QLineEdit { background-color: #343638; color: %3; border: 2px solid %5; border-radius: 0px;"
            "  padding: 0px 6px; lineedit-password-character: 42; }"
            "QComboBox { background-color: #333333; color: %3; border: none; border-radius: 0px; padding: "
            "4px 8px; }"
            "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: "
            "22px;"
            "  border: none; background: transparent; }"
            "QComboBox::down-arrow { image: url(:/theme/arrow-down.themepng); width: 10px; height: 6px; }"
            "QComboBox QAbstractItemView { background-color: #2b2b2b; color: %3; border: none;"
            "  selection-background-color: %1; selection-color: %6; }"
            "QFrame { border-radius: 0px; }"
            "QScrollArea { background: transparent; border: none; }"
            "QScrollArea > QWidget > QWidget { background: transparent; }"
            "QTextEdit, QPlainTextEdit { background-color: #1d1e1e; color: %3; border: none; border-radius: "
            "0px; }"
            "QScrollBar:vertical { background: transparent; width: 12px; margin: 0px; }"
            "QScrollBar::handle:vertical { background: #4a4d50; min-height: 30px; border-radius: 0px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { height: 0px; width: 0px; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
            "QToolTip { background-color: #2b2b2b; color: %3; border: 1px solid %5; }")
            .arg(QString::fromLatin1(theme_button), QString::fromLatin1(theme_button_hover),
                 QString::fromLatin1(text), text_on(QString::fromLatin1(theme_button_hover)),
                 QString::fromLatin1(field_edge), text_on(QString::fromLatin1(theme_button))) +
        // What cannot be used now is flat gray, whatever its colour.
        QStringLiteral("QPushButton:disabled { background-color: %1; color: %2; }"
                       "QComboBox:disabled { color: %2; }"
                       "QLineEdit:disabled { color: %2; border-color: %1; }")
            .arg(QString::fromLatin1(disabled_background), QString::fromLatin1(disabled_text)));
}

namespace {

// Looked up in the list of installed families, which the first font needs anyway: hasFamily would also
// ask fontconfig to resolve each name as an alias, a match of its own for every name.
bool has_family(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    // A family found in several foundries is listed once for each, as "Family [Foundry]".
    const QString in_foundry = family + QStringLiteral(" [");
    return std::any_of(installed.begin(), installed.end(), [&](const QString& listed) {
        return listed.compare(family, Qt::CaseInsensitive) == 0 ||
               listed.startsWith(in_foundry, Qt::CaseInsensitive);
    });
}

} // namespace

QFont font(Face face, int point_size, bool bold, bool italic) {
    static const bool has_segoe = has_family(QStringLiteral("Segoe UI"));
    static const bool has_segoe_light = has_family(QStringLiteral("Segoe UI Light"));
    QFont result;
    if (face == Face::heading && has_segoe_light) {
        result.setFamilies({QStringLiteral("Segoe UI Light")});
    } else if (has_segoe) {
        result.setFamilies({QStringLiteral("Segoe UI")});
        if (face == Face::heading)
            result.setWeight(QFont::Light);
    } else {
        // The colour emoji font before DejaVu, which has plain outlines of a few emoji such as the gear.
        result.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Color Emoji"),
                            QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        if (face == Face::heading)
            result.setWeight(QFont::Light);
    }
    result.setPointSize(point_size);
    if (bold)
        result.setWeight(QFont::Bold);
    result.setItalic(italic);
    return result;
}

QString hover_shade(const QString& color) {
    const QColor base(color);
    if (!base.isValid())
        return color;
    return base.darker(125).name();
}

QString text_on(const QString& background, bool large) {
    const std::optional<contrast::Rgb> colour = contrast::parse(QColor(background).name().toStdString());
    if (!colour)
        return QString::fromLatin1(text);
    return QString::fromStdString(contrast::colour_text(
        contrast::readable_text(*colour, large ? contrast::large_text : contrast::normal_text)));
}

void style_button(QPushButton* button, const QString& background, const QString& hover,
                  const QString& text_color) {
    const QString hovered = hover.isEmpty() ? hover_shade(background) : hover;
    const QString color = text_color.isEmpty() ? text_on(background) : text_color;
    const QString hovered_color = text_color.isEmpty() ? text_on(hovered) : text_color;
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %3; border: none;"
                                         " border-radius: 0px; }"
                                         "QPushButton:hover, QPushButton:pressed { background-color: %2;"
                                         " color: %4; }"
                                         "QPushButton:disabled { background-color: %5; color: %6; }")
                              .arg(background, hovered, color, hovered_color,
                                   QString::fromLatin1(disabled_background),
                                   QString::fromLatin1(disabled_text)));
    button->setCursor(Qt::PointingHandCursor);
}

namespace {

// Paints a solid panel's colour (the one its style sheet gives it, which is also its palette's) under
// its children, the panel being marked opaque: the toolkit then paints nothing under it again. A
// widget whose background comes from a style sheet is never taken as opaque.
class SolidBackground final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* panel = static_cast<QWidget*>(watched);
            QPainter painter(panel);
            painter.fillRect(static_cast<QPaintEvent*>(event)->rect(),
                             panel->palette().brush(panel->backgroundRole()));
        }
        return false;
    }
};

} // namespace

void style_panel(QWidget* panel, const QString& background, bool opaque) {
    // Scoped to the panel itself so that its children keep their own colours.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("panel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    const QColor color(background);
    if (opaque && color.isValid() && color.alpha() == 255) {
        static SolidBackground* const painter = new SolidBackground(qApp);
        panel->setAttribute(Qt::WA_OpaquePaintEvent);
        panel->installEventFilter(painter);
    }
    panel->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 0px; }")
                             .arg(panel->objectName(), background));
    // Polished now, with its own sheet: left for the first show, a panel built while the window was busy
    // was now and then painted without its background (the toolkit kept rules worked out before the sheet
    // was set; the tutorial's colour checks caught it under load).
    panel->ensurePolished();
}

} // namespace plumaro::theme
