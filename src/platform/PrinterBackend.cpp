/*
 * Measures text in device dots through Qt's font metrics and scales the results to twips. A
 * backend's calls pass its measuring device to one lookup, which reuses or builds the metrics for
 * that font and device.
 */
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

const TwipsMetrics::Known& TwipsMetrics::of(const PrintFont& font, QPaintDevice& device) {
    for (const Known& known : known_) {
        // The device is matched by address alone, so one whose resolution changes in place keeps
        // its old metrics until forget() runs.
        if (known.device == &device && known.font == font) return known;
    }
    constexpr std::size_t Kept = 8;
    // The entry added first goes, however recently used; this shifts the others, so a returned
    // reference is good only until the next lookup.
    if (known_.size() == Kept) known_.erase(known_.begin());
    // An inch is 1440 twips, so at 600 dots per inch a dot is 2.4 twips.
    known_.push_back(
        {font, &device, 1440.0 / device.logicalDpiX(), QFontMetricsF(font.qfont(), &device)});
    return known_.back();
}

double TwipsMetrics::textWidth(const QString& text, const PrintFont& font, QPaintDevice& device) {
    const Known& known = of(font, device);
    return known.metrics.horizontalAdvance(text) * known.twipsPerDot;
}

double TwipsMetrics::lineHeight(const PrintFont& font, QPaintDevice& device) {
    const Known& known = of(font, device);
    return known.metrics.lineSpacing() * known.twipsPerDot;
}

double TwipsMetrics::widestCharacter(const PrintFont& font, QPaintDevice& device) {
    const Known& known = of(font, device);
    return known.metrics.maxWidth() * known.twipsPerDot;
}

double MeasuredPrinterBackend::textWidth(const QString& text, const PrintFont& font) {
    return metrics_.textWidth(text, font, measuringDevice());
}

double MeasuredPrinterBackend::lineHeight(const PrintFont& font) {
    return metrics_.lineHeight(font, measuringDevice());
}

double MeasuredPrinterBackend::widestCharacter(const PrintFont& font) {
    return metrics_.widestCharacter(font, measuringDevice());
}

}  // namespace ordavin
