#pragma once
// The theme's own images in style sheets (":/theme/NAME.themepng", PNG inside), read as PNG straight
// away. An image named in a style sheet is otherwise opened by a QImageReader left to find its format,
// which loads every image plug-in installed before it reads a single byte.

#include <QImageIOPlugin>

namespace plumaro::theme {

class ThemeImagePlugin final : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "resources/theme_image.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override;
    QImageIOHandler* create(QIODevice* device, const QByteArray& format = QByteArray()) const override;
};

} // namespace plumaro::theme
