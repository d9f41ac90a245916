/*
 * Checks the conversions between text and numbers: reading the number at the start of a text,
 * writing a single-precision value as text, and turning stored layout values into a column width
 * or a window size. Most tests are tables of input and expected result run through one short body.
 * The locale test differs: it changes the locale of the whole process and must put it back before
 * it checks anything.
 */
#include "TestSupport.h"

#include "data/LayoutSettings.h"
#include "data/Numbers.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>

using namespace ordavin;

// NoValue stands in the layout table for an empty optional, so a row that expects the real number
// -999999 could not be told from one that expects no value.
class NumbersTest : public QObject {
    Q_OBJECT
    static constexpr int NoValue = -999999;
  private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("decimal") << QStringLiteral("12.50") << 12.5;
        // Reading ends at the first character that cannot continue the number, so "1,200" gives 1.
        // Blanks are different: they are dropped first, so "1 200" gives 1200.
        QTest::newRow("comma stops") << QStringLiteral("1,200") << 1.0;
        QTest::newRow("currency sign") << QStringLiteral("$1,200") << 0.0;
        QTest::newRow("inner blank removed") << QStringLiteral("1 200") << 1200.0;
        QTest::newRow("unit after") << QStringLiteral("3 pcs") << 3.0;
        QTest::newRow("negative") << QStringLiteral("-4.5") << -4.5;
        QTest::newRow("second point stops") << QStringLiteral("1.2.3") << 1.2;
        QTest::newRow("exponent") << QStringLiteral("2E3") << 2000.0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("blanks only") << QStringLiteral("   ") << 0.0;
        QTest::newRow("tab and line feed removed") << QStringLiteral("\t1\n2") << 12.0;
        // Unlike tab and line feed, a carriage return is not dropped, so the 2 after it is never
        // reached.
        QTest::newRow("carriage return stops") << QStringLiteral("1\r2") << 1.0;
        QTest::newRow("sign then blank") << QStringLiteral("- 5") << -5.0;
        // An exponent mark counts only with digits after it; without them the number ends before
        // the mark and stays 7.
        QTest::newRow("bare exponent mark") << QStringLiteral("7e") << 7.0;
        QTest::newRow("exponent sign without digits") << QStringLiteral("7e+x") << 7.0;
        QTest::newRow("negative exponent") << QStringLiteral("25e-1") << 2.5;
        QTest::newRow("point first") << QStringLiteral(".5") << 0.5;
        QTest::newRow("lone point") << QStringLiteral(".") << 0.0;
        QTest::newRow("plus") << QStringLiteral("+8") << 8.0;
        QTest::newRow("long digits") << QStringLiteral("1") + QString(80, QLatin1Char('0')) << 1e80;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a small relative difference, but that margin shrinks to nothing
        // at 0, so rows that expect 0 need exactly 0.
        QCOMPARE(ParseLeadingNumber(text), expected);
    }

    // Beyond double precision: too large is infinite (a total refuses it), too small is 0
    // with its sign, however it is written.
    void leadingNumberBeyondDouble_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // 400 zeros go past both ends of the double range, which reaches up to about 1.8e308 and
        // down to about 5e-324.
        const QString zeros(400, QLatin1Char('0'));
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("large exponent") << QStringLiteral("1E999") << inf;
        QTest::newRow("small exponent") << QStringLiteral("1E-999") << 0.0;
        QTest::newRow("many digits") << QStringLiteral("9") + zeros << inf;
        QTest::newRow("zeros after the point") << QStringLiteral("0.") + zeros + u'1' << 0.0;
        QTest::newRow("negative, zeros after the point")
            << u'-' + zeros + u'.' + zeros + u'7' << -0.0;
        // The digits alone are 1e-401, which would become 0, and the exponent alone would
        // overflow. Only the two combined give 1e99, so neither may be converted before the other
        // is taken into account.
        QTest::newRow("zeros, then a large exponent")
            << u'.' + zeros + QStringLiteral("1e500") << 1e99;
    }
    void leadingNumberBeyondDouble() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double value = ParseLeadingNumber(text);
        QCOMPARE(value, expected);
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
        QCOMPARE(std::signbit(value), std::signbit(expected));
    }

    // The text starts with a blank where a minus sign would stand and holds at most seven
    // significant digits. Whole numbers that need eight digits switch to exponent form: 12345678
    // becomes 1.234568E+07.
    void singleText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0f << QStringLiteral(" 0");
        QTest::newRow("fraction") << 1234.5f << QStringLiteral(" 1234.5");
        QTest::newRow("negative") << -7.5f << QStringLiteral("-7.5");
        QTest::newRow("seven digits") << 1234567.0f << QStringLiteral(" 1234567");
        QTest::newRow("eight digits") << 12345678.0f << QStringLiteral(" 1.234568E+07");
        QTest::newRow("twenty million") << 20000000.0f << QStringLiteral(" 2E+07");
        // The float sum is slightly above 3.3; rounding to seven digits gives 3.300000, and the
        // trailing zeros are dropped.
        QTest::newRow("single sum") << (1.1f + 2.2f) << QStringLiteral(" 3.3");
        QTest::newRow("hundred") << 100.0f << QStringLiteral(" 100");
        QTest::newRow("below one") << 0.25f << QStringLiteral(" 0.25");
        QTest::newRow("tiny") << 0.00001f << QStringLiteral(" 1E-05");
        // Floats of this size are whole numbers, so the literal is already 10000000 before the
        // function sees it.
        QTest::newRow("rounds to ten million") << 9999999.6f << QStringLiteral(" 1E+07");
        QTest::newRow("large") << 3.0e38f << QStringLiteral(" 3E+38");
    }
    void singleText() {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatSingleText(value), expected);
    }

    // A German locale writes "12,5": neither conversion may follow it.
    void sameUnderGermanLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        // Copied because a later setlocale call may overwrite the text that the returned pointer
        // refers to.
        const std::string saved = old ? old : "C";
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
            QSKIP("no German locale on this machine");
        const double parsed = ParseLeadingNumber(QStringLiteral("12.50"));
        const QString text = FormatSingleText(1234.5f);
        const double comma = ParseLeadingNumber(QStringLiteral("12,50"));
        // Restored before the checks: a failed QCOMPARE returns at once and would leave the German
        // locale set for the tests that follow.
        std::setlocale(LC_ALL, saved.c_str());
        QCOMPARE(parsed, 12.5);
        QCOMPARE(text, QStringLiteral(" 1234.5"));
        QCOMPARE(comma, 12.0);
    }

    void layoutValues_data() {
        QTest::addColumn<QString>("stored");  // "<null>" for Null
        QTest::addColumn<int>("width");       // NoValue: none
        QTest::addColumn<double>("size");     // NoValue: none
        QTest::newRow("integer") << QStringLiteral("1500") << 1500 << 1500.0;
        QTest::newRow("real") << QStringLiteral("6525.0") << 6525 << 6525.0;
        QTest::newRow("half to even down") << QStringLiteral("2.5") << 2 << 2.5;
        QTest::newRow("half to even up") << QStringLiteral("3.5") << 4 << 3.5;
        QTest::newRow("negative") << QStringLiteral("-120") << -120 << -120.0;
        QTest::newRow("null") << QStringLiteral("<null>") << NoValue << double(NoValue);
        QTest::newRow("not a number") << QStringLiteral("wide") << NoValue << double(NoValue);
        QTest::newRow("empty") << QString() << NoValue << double(NoValue);
        // Above 2147483647, the largest 32-bit int, so there is no width, while the size as a
        // float can still hold 3e9.
        QTest::newRow("beyond 32 bits") << QStringLiteral("3000000000") << NoValue << 3e9;
    }
    void layoutValues() {
        QFETCH(QString, stored);
        QFETCH(int, width);
        QFETCH(double, size);
        // Kept in a named variable because the string_view below points into its bytes, which must
        // outlive value.
        const QByteArray utf8 = stored.toUtf8();
        const FieldValue value = stored == QLatin1String("<null>")
                                     ? FieldValue()
                                     : FieldValue(std::string_view(utf8.constData(), utf8.size()));
        const auto asWidth = LayoutSettings::toColumnWidth(value);
        const auto asSize = LayoutSettings::toWindowSize(value);
        QCOMPARE(asWidth.value_or(NoValue), width);
        // The column holds doubles, so the expected value is narrowed to float to be compared at
        // the precision of the result.
        QCOMPARE(asSize.value_or(float(NoValue)), static_cast<float>(size));
    }
};

ORDAVIN_TEST(NumbersTest);
#include "NumbersTest.moc"
