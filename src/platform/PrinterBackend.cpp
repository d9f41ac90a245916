#include "platform/PrinterBackend.h"

#include <QPaintDevice>

namespace ordavin {

QFont PrintFont::qfont() const {
    QFont font(name);
    font.setPointSize(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

const QFontMetricsF& TwipsMetrics::metrics(const PrintFont& font, QPaintDevice& device) {
    if (!metrics_ || device_ != &device || !(font_ == font)) {
        metrics_.emplace(font.qfont(), &device);
        font_ = font;
        device_ = &device;
        twipsPerDot_ = 1440.0 / device.logicalDpiX();
    }
    return *metrics_;
}

double TwipsMetrics::textWidth(const QString& text, const PrintFont& font, QPaintDevice& device) {
    return metrics(font, device).horizontalAdvance(text) * twipsPerDot_;
}

double TwipsMetrics::lineHeight(const PrintFont& font, QPaintDevice& device) {
    return metrics(font, device).lineSpacing() * twipsPerDot_;
}

}  // namespace ordavin
