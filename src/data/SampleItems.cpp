/*
 * Fills an existing database with invented items and gives each empty name list its entries. One
 * seeded generator is passed by reference through the helpers, so the same seed and count give the
 * same items as long as no draw is added, dropped or moved. sampleItem returns its values in the
 * order of ItemFields::all(), and addSampleItems lists the insert's columns in that same order, so
 * values and columns meet by position. Items and lists are written in a single transaction.
 */
#include "data/SampleItems.h"

#include "data/ItemFields.h"
#include "data/LookupEntry.h"
#include "data/Paths.h"
#include "platform/Database.h"
#include "platform/Statement.h"

#include <QStringList>
#include <array>
#include <random>
#include <span>

namespace ordavin {

namespace {

const std::array<const char*, 24> Things{
    "Television", "Laptop",       "Bicycle",        "Sofa",       "Dining table", "Refrigerator",
    "Camera",     "Guitar",       "Drill",          "Lawn mower", "Microwave",    "Washing machine",
    "Armchair",   "Bookcase",     "Desk lamp",      "Printer",    "Watch",        "Ring",
    "Rug",        "Coffee maker", "Vacuum cleaner", "Headphones", "Tent",         "Piano"};
const std::array<const char*, 12> Brands{"Acme",     "Northwind", "Brightline", "Kestrel",
                                         "Oakridge", "Meridian",  "Solace",     "Harbor & Co",
                                         "Vantage",  "Pinecrest", "Lumen",      "Fairweather"};
// Owners, Locations and Categories serve twice: items draw from them, and they fill the matching
// name lists when those are empty.
const std::array<const char*, 8> Owners{"Dad",     "Mom", "Sam",   "Alex",
                                        "Grandma", "Jo",  "Chris", "Family"};
const std::array<const char*, 9> Locations{"Living room", "Kitchen",  "Garage",
                                           "Mom's room",  "Basement", "Office",
                                           "Attic",       "Bedroom",  "Shed"};
const std::array<const char*, 8> Categories{
    "Electronics", "Furniture", "Appliances", "Tools", "Jewelry", "Music", "Sports", "Kids' stuff"};
const std::array<const char*, 8> Stores{
    "Main Street Hardware", "City Electronics", "O'Malley's Furniture", "Big Box Store",
    "Online order",         "Garage sale",      "Corner Music",         "Department store"};
const std::array<const char*, 8> Cities{"Springfield, IL", "Portland, OR", "Austin, TX",
                                        "Madison, WI",     "Boise, ID",    "Dover, DE",
                                        "Salem, MA",       "Tulsa, OK"};

template <std::size_t N>
QString pick(std::mt19937& random, const std::array<const char*, N>& list) {
    return QString::fromUtf8(list[random() % N]);
}

QString money(std::mt19937& random, double base) {
    // The factor runs from 0.5 to 1.499, so a base of 100 gives 50.00 to 149.90.
    const double amount = base * (0.5 + (random() % 1000) / 1000.0);
    // Four outcomes in ten take a special form and the other six are plain two-decimal amounts.
    // ParseLeadingNumber gives 0 for the two forms with a dollar sign, because no digit leads.
    switch (random() % 10) {
        case 0:
            return QStringLiteral("$%1").arg(QString::number(amount, 'f', 2));
        case 1:
            return QStringLiteral("$1,200");
        case 2:
            return QString::number(static_cast<int>(amount));
        case 3:
            return QString();  // not known
        default:
            return QString::number(amount, 'f', 2);
    }
}

QString date(std::mt19937& random) {
    // Gives text such as 03/07/1999. Days stop at 28 so that the date exists in every month, and
    // years run from 1985 to 2024.
    return QStringLiteral("%1/%2/%3")
        .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + random() % 28, 2, 10, QLatin1Char('0'))
        .arg(1985 + random() % 40);
}

QStringList sampleItem(std::mt19937& random, int number) {
    // Values are bound by position, so there has to be exactly one entry for each of the 19
    // fields, in table order. A field without a value still gets a QString(), or the ones after it
    // would move into the wrong columns.
    QStringList v;
    const QString thing = pick(random, Things);
    const QString owner = pick(random, Owners);
    // One base from 20 to 1519 ties the item's amounts together.
    const double base = 20 + random() % 1500;
    QString name = thing;
    if (random() % 6 == 0) name = owner + QStringLiteral("'s ") + thing.toLower();
    v << name;  // Item
    v << (random() % 4 ? QStringLiteral("SN-%1").arg(100000 + random() % 900000) : QString());
    // Nine items in ten have a quantity of 1, the others 1 to 6.
    const int quantity = 1 + (random() % 10 == 0 ? random() % 6 : 0);
    // ParseLeadingNumber still reads "3 pcs" as 3.
    v << (random() % 12 == 0 ? QStringLiteral("%1 pcs").arg(quantity) : QString::number(quantity));
    v << date(random);  // PurchaseDate
    v << pick(random, Brands);
    v << (random() % 5 ? QStringLiteral("%1-%2")
                             .arg(QChar(static_cast<char16_t>(u'A' + random() % 26)))
                             .arg(random() % 9000 + 100)
                       : QString());
    QString description = QStringLiteral("%1, item %2").arg(thing).arg(number);
    if (random() % 4 == 0) description += QStringLiteral("\r\nKept in the original box.");
    if (random() % 9 == 0) description = QString();
    v << description;  // Comments
    v << pick(random, Categories) << pick(random, Locations) << owner;
    // These are Cost, RepCost and Value. With a base of 100 their computed amounts run from 50 to
    // 149.90, 65 to 194.87 and 30 to 89.94.
    v << money(random, base) << money(random, base * 1.3) << money(random, base * 0.6);
    // One draw decides for three fields: without a warranty its date, cost and notes are all left
    // out. With one, the cost can still be missing, since money() may return a null string.
    const bool warranty = random() % 3 == 0;
    v << (warranty ? date(random) : QString());
    v << (warranty ? money(random, base * 0.1) : QString());
    v << (warranty ? QStringLiteral("Receipt in the file drawer.\r\nCall before it runs out.")
                   : QString());
    v << pick(random, Stores) << pick(random, Cities);
    v << (random() % 3
              ? QStringLiteral("(%1) 555-%2").arg(200 + random() % 700).arg(1000 + random() % 9000)
              : QString());
    return v;
}

}  // namespace

void addSampleItems(const QString& nativePath, int count, unsigned seed) {
    auto db = Database::open(nativePath);
    sqlite3* handle = db->handle();
    const QString context = QStringLiteral("The sample items could not be written");
    std::mt19937 random(seed);
    // Opened before the first insert, so commit() at the end covers items and lists together and
    // is reached only when no step has thrown.
    engine::Transaction transaction(handle, context);

    QStringList columns;
    QStringList marks;
    // Names and marks grow in step, one of each per field, so the nth mark belongs to the nth
    // column.
    for (const ItemField& field : ItemFields::all()) {
        columns << quoteIdentifier(field.fieldName());
        marks << QStringLiteral("?");
    }
    engine::Statement item(handle,
                           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdentifier(QString::fromLatin1(MainTable)),
                                    columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           context);
    // A count of 0 or less writes no items, but empty name lists are still filled below.
    for (int n = 1; n <= count; ++n) {
        const QStringList values = sampleItem(random, n);
        // SQLite takes new bindings for a stepped statement only after a reset, so the guard lives
        // for one pass of the loop.
        engine::ResetOnExit reset(item);
        // SQLite numbers its parameters from 1. A null QString is bound as Null, which keeps a
        // missing value distinct from empty text.
        for (int i = 0; i < values.size(); ++i)
            item.bind(i + 1, values[i].isNull() ? WriteValue::null() : WriteValue::text(values[i]));
        item.step();
    }

    const std::array<std::pair<LookupEntry, std::span<const char* const>>, 3> lists{
        {{CategoryList, Categories}, {LocationList, Locations}, {OwnerList, Owners}}};
    for (const auto& [list, names] : lists) {
        const QString table = quoteIdentifier(QString::fromLatin1(list.table));
        // One row is enough to tell that a list is in use, so the query stops at the first.
        engine::Statement any(handle, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table),
                              context);
        engine::ResetOnExit resetAny(any);
        if (any.step()) continue;  // a list of the user's own stays as it is
        // No column is named because createInventoryDatabase gives each list table a single one.
        engine::Statement add(handle, QStringLiteral("INSERT INTO %1 VALUES (?1)").arg(table),
                              context);
        for (const char* name : names) {
            engine::ResetOnExit reset(add);
            add.bindText(1, QString::fromUtf8(name));
            add.step();
        }
    }
    transaction.commit();
    engine::noteWrite();
}

}  // namespace ordavin
