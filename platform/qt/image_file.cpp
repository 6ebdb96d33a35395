#include "platform/image_file.h"

#include <QImage>
#include <QString>

#include "platform/qt/image_conversion.h"

namespace platform {

bool SavePng(const Image& image, const std::string& path, int scale) {
    if (scale < 1 || !image.WellFormed()) {
        return false;
    }
    QImage out = qt::ToQImage(image);
    if (scale > 1) {
        out = out.scaled(out.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return out.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
