/*
 * Keeps the frame's size in pixels while callers speak twips, so a size read back is the rounded
 * one: at 96 DPI, 100 twips become 7 pixels and read as 105.
 */
#include "platform/ThreeD.h"

#include "platform/Failure.h"
#include "platform/Twips.h"

namespace ordavin {

namespace {
int checkedPixels(double twips, const char* what) {
    const std::optional<int> pixels = twips::sizeToPixels(twips);
    // Refused before resize runs, so a bad size leaves the frame as it was.
    if (!pixels)
        throw PlatformError(
            QStringLiteral("A frame cannot be %1 twips %2.").arg(twips).arg(QLatin1String(what)));
    return *pixels;
}
}  // namespace

SSFrame::SSFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
}

double SSFrame::Width() const {
    return twips::fromPixels(width());
}
void SSFrame::setWidth(double twips) {
    resize(checkedPixels(twips, "wide"), height());
}
double SSFrame::Height() const {
    return twips::fromPixels(height());
}
void SSFrame::setHeight(double twips) {
    resize(width(), checkedPixels(twips, "high"));
}

SSCommand::SSCommand(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Otherwise Enter could press the button in a dialog, where Qt turns autoDefault on.
    setAutoDefault(false);
}

}  // namespace ordavin
