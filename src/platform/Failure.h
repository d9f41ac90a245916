#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <new>

namespace ordavin {

// A step that could not be done, with a sentence the user can act on.
// Handlers that skip failing steps catch this one type.
class Failure : public std::exception {
  public:
    explicit Failure(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString message_;
    QByteArray utf8_;
};

// The database engine refused or could not do an operation.
class EngineError : public Failure {
  public:
    using Failure::Failure;
};

// A control or window refused a value (a negative size, a row out of range, ...).
class PlatformError : public Failure {
  public:
    using Failure::Failure;
};

// The sentence for the exception being handled; call it only inside a catch clause. Whatever a
// step or a handler lets out ends here, so that no exception reaches Qt.
inline QString currentFailureMessage() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral(
            "There was not enough memory to finish this. Close other programs "
            "and try again.");
    } catch (const std::exception& error) {
        return QStringLiteral("This could not be finished: %1")
            .arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("This could not be finished.");
    }
}

}  // namespace ordavin
