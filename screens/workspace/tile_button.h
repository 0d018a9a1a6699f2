#pragma once
// A dashboard tile: a flat, square-cornered button in the tile's colour (a darker shade under the mouse
// and while pressed) with its name centred in it. It paints itself instead of going through a style
// sheet: every settings action rebuilds the whole grid, and a style-sheet button costs several times
// more to build than the tile itself.
//
// Tab and the arrow keys move between the tiles.
//
// Its colour is also readable as the property "tileColor" ("#rrggbb") and the subject it stands for as
// "storedName". While files are dragged over it, it is drawn lighter inside a light frame (property
// "dropHighlighted").
//
// It takes nothing from the style: a dashboard may hold a thousand tiles, and polishing each under the
// application's style sheet (which has no rule for them) costs more than building it.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace plumaro::workspace {

class TileButton final : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString tileColor READ tile_color CONSTANT)
    Q_PROPERTY(QString storedName READ stored_name_text CONSTANT)
    Q_PROPERTY(bool dropHighlighted READ drop_highlighted)

public:
    TileButton(const QString& text, std::string stored_name, const QColor& background, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width the name takes, measured once with the size hint.
    int name_width() const;
    // The name is too long for the tile as it is now: it shows ending in "…", whole in the tooltip.
    bool name_elided() const;

    const std::string& stored_name() const { return stored_name_; }
    QString stored_name_text() const { return QString::fromStdString(stored_name_); }
    QString tile_color() const { return background_.name(); }
    bool drop_highlighted() const { return drop_highlight_; }
    void set_drop_highlight(bool on);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The arrow keys move the focus to the nearest tile in their direction; Enter and Space open a tile.
    void keyPressEvent(QKeyEvent* event) override;
    // The drags themselves are followed by the grid; a drag told it has left puts the highlight down.
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string stored_name_;
    QColor background_;
    QColor hovered_;
    QColor drop_target_;
    bool drop_highlight_ = false;
    // The size the name was last measured for, with what it was measured from: the layout asks again
    // and again, and laying the text out costs more than anything else the tile does.
    mutable QSize hint_;
    mutable QString hint_text_;
    mutable QFont hint_font_;
    mutable int hint_dpi_ = 0;
};

} // namespace plumaro::workspace
