#include "app/theme_image.h"

#include <QImage>
#include <QImageReader>

namespace plumaro::theme {

namespace {

const QByteArray format_name = QByteArrayLiteral("themepng");

class ThemeImageHandler final : public QImageIOHandler {
public:
    bool canRead() const override {
        if (device() == nullptr || !device()->peek(8).startsWith("\x89PNG\r\n\x1a\n"))
            return false;
        setFormat(format_name);
        return true;
    }

    bool read(QImage* image) override {
        QImageReader png(device(), "png");
        png.setAutoDetectImageFormat(false); // no plug-in is asked whether it reads PNG better
        *image = png.read();
        return !image->isNull();
    }
};

} // namespace

QImageIOPlugin::Capabilities ThemeImagePlugin::capabilities(QIODevice*, const QByteArray& format) const {
    if (format == format_name)
        return CanRead;
    return {}; // nothing else is read here, not even from its content
}

QImageIOHandler* ThemeImagePlugin::create(QIODevice* device, const QByteArray& format) const {
    auto* handler = new ThemeImageHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
}

} // namespace plumaro::theme

#include "moc_theme_image.cpp" // compiled here, as a plug-in built into the program (QT_STATICPLUGIN)
