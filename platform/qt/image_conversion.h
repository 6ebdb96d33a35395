#pragma once

// Conversions between the program's colours and images and Qt's. Only platform/ includes this.

#include <QColor>
#include <QImage>

#include "platform/image.h"

namespace platform::qt {

inline QColor ToQColor(COLORREF c) {
    return QColor(RedValue(c), GreenValue(c), BlueValue(c));
}

inline COLORREF FromQRgb(QRgb rgb) {
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// A null image for one that is not well formed (no pixel is read beyond the colours given).
inline QImage ToQImage(const Image& image) {
    if (!image.WellFormed()) {
        return QImage();
    }
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const COLORREF c = image.At(x, y);
            line[x] = qRgb(RedValue(c), GreenValue(c), BlueValue(c));
        }
    }
    return out;
}

}  // namespace platform::qt
