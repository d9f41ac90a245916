#pragma once

#include <QFrame>
#include <QPushButton>

namespace ordavin {

// The 3-D frame: a raised panel around its controls, with an optional caption.
class SSFrame : public QFrame {
    Q_OBJECT
  public:
    explicit SSFrame(QWidget* parent = nullptr);
    double Width() const;
    void setWidth(double twips);  // throws PlatformError for a negative size
    double Height() const;
    void setHeight(double twips);
};

// The 3-D command button, with a caption or a picture.
class SSCommand : public QPushButton {
    Q_OBJECT
  public:
    explicit SSCommand(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace ordavin
