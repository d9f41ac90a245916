#include "data/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace ordavin {

namespace {

bool isRemovedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Collects the accepted characters into a small buffer without allocating for usual numbers.
class NumberText {
  public:
    void push(char c) {
        if (size_ < sizeof(small_)) {
            small_[size_++] = c;
            return;
        }
        // The 65th character moves the text into large_, which holds all of it from then on;
        // data() chooses the buffer by whether large_ is empty.
        if (large_.empty()) large_.assign(small_, size_);
        large_.push_back(c);
        ++size_;
    }
    // This has to be the last change to the text: after a cut from over 64 characters to fewer,
    // push would write to small_ while data() still reads large_.
    void truncate(std::size_t size) {
        size_ = size;
        if (!large_.empty()) large_.resize(size);
    }
    std::size_t size() const { return size_; }
    const char* data() const { return large_.empty() ? small_ : large_.data(); }

  private:
    char small_[64];
    std::size_t size_ = 0;
    std::string large_;
};

// For digits that double precision cannot hold: whether their magnitude is too large (true)
// or too small. Decided by the decimal order of the first non-zero digit plus the exponent, so
// that a long run of zeros after the point reads as small.
bool beyondDouble(const char* begin, const char* end) {
    const char* mark = std::find(begin, end, 'e');
    const char* point = std::find(begin, mark, '.');
    const char* first = std::find_if(begin, mark, [](char c) { return c >= '1' && c <= '9'; });
    long long order = first < point ? point - first - 1 : -(first - point);
    long long exponent = 0;
    if (mark != end) {
        const bool minus = mark[1] == '-';
        for (const char* p = mark + 1; p != end; ++p) {
            if (isDigit(*p) && exponent < 100000000) exponent = exponent * 10 + (*p - '0');
        }
        if (minus) exponent = -exponent;
    }
    return order + exponent > 0;
}

// The usual amount ("12.50", "-3", "1200"): digits with at most one point, nothing to remove
// and no exponent. Worked out exactly: below 2^53 and divided by an exact power of ten, one
// division rounds as the full conversion would. Empty when the text needs the full reading.
std::optional<double> plainAmount(std::string_view utf8) {
    static constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    const bool negative = n > 0 && utf8[0] == '-';
    if (n > 0 && (utf8[0] == '-' || utf8[0] == '+')) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point, -1 before it
    for (; i < n; ++i) {
        const char c = utf8[i];
        if (isDigit(c)) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (++digits > 15) return std::nullopt;
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else if (isRemovedSpace(c) || c == 'e' || c == 'E' || c == '.') {
            return std::nullopt;  // the full reading decides
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    const double value = static_cast<double>(mantissa) / exactPowers[std::max(fraction, 0)];
    return negative ? -value : value;
}

}  // namespace

double ParseLeadingNumber(std::string_view utf8) {
    if (const std::optional<double> amount = plainAmount(utf8)) return *amount;
    NumberText text;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    auto next = [&]() -> int {  // the next character that is not a removed blank, or -1
        while (i < n && isRemovedSpace(utf8[i])) ++i;
        return i < n ? static_cast<unsigned char>(utf8[i]) : -1;
    };

    int c = next();
    if (c == '+' || c == '-') {
        text.push(static_cast<char>(c));
        ++i;
        c = next();
    }
    bool digits = false;
    bool point = false;
    while (c != -1) {
        if (isDigit(static_cast<char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        text.push(static_cast<char>(c));
        ++i;
        c = next();
    }
    if (!digits) return 0.0;

    if (c == 'E' || c == 'e') {
        const std::size_t mantissaEnd = text.size();
        text.push('e');
        ++i;
        c = next();
        if (c == '+' || c == '-') {
            text.push(static_cast<char>(c));
            ++i;
            c = next();
        }
        bool exponentDigits = false;
        while (c != -1 && isDigit(static_cast<char>(c))) {
            exponentDigits = true;
            text.push(static_cast<char>(c));
            ++i;
            c = next();
        }
        if (!exponentDigits) text.truncate(mantissaEnd);  // a bare exponent mark adds nothing
    }

    const char* begin = text.data();
    const char* end = begin + text.size();
    bool negative = false;
    if (*begin == '+' || *begin == '-') {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = beyondDouble(begin, end) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

double ParseLeadingNumber(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return ParseLeadingNumber(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString FormatSingleText(float value) {
    if (!std::isfinite(value)) return QString::number(value);
    // Negative zero compares equal as well, so it prints without a minus.
    if (value == 0.0f) return QStringLiteral(" 0");

    // Seven significant digits: d.dddddde±x, written without regard to the locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                      std::chars_format::scientific, 6);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = sci.find('e');
    std::string digits;
    // For 1234.5 sci is "1.234500e+03"; the first digit and the six after the point make
    // "1234500", which the trimming below shortens to "12345".
    digits += sci[0];
    digits += sci.substr(2, e - 2);
    int exponent = 0;
    // The exponent may read "+03", and from_chars accepts a minus but not a plus, hence the extra
    // step.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out(1, value < 0 ? '-' : ' ');
    // 10000000 has exponent 7 and becomes " 1E+07", and 0.00001 becomes " 1E-05", while 0.0001 has
    // exponent -4 and stays " 0.0001".
    if (exponent >= 7 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // whole is the number of digits before the point. 1200 has digits "12" and whole 4, so two
        // zeros are put back; 12.5 has "125" and whole 2, so the point goes after "12".
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole);
            out += '.';
            out += digits.substr(whole);
        }
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace ordavin
