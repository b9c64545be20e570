/*
 * Fills an empty database with a repeatable synthetic history: staff, tables, groups, warehouse
 * items, menu items with recipes, bills and their lines, deliveries and stock, shifts and monthly
 * payments. Generate runs the writers in a fixed order inside one transaction because each one
 * reads state left by earlier ones: the catalogue fills waiterIds_, unitCost_ and menu_, the bills
 * add up sold_, and stock and staff history consume these. Every random value comes from random_
 * seeded from the options, except open orders, which draw from a second generator. Keys are
 * written explicitly, and PostgreSQL sequences are moved past them at the end.
 */
#include "HistoryGenerator.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "BulkInsert.h"
#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"
#include "core/staff/PasswordHash.h"

namespace corvena {

namespace {

// One menu group: its name, the base price its items are priced around, the item names it cycles
// through, and the ingredient pool its recipes pick from. Every pool here has six entries.
struct Category {
    const char* name;
    double basePrice;
    QStringList items;
    QList<QPair<QString, double>> pool;  // ingredient, quantity per portion
};

// Fifteen categories, and their order is used by index: groups get ids index + 1, indices 2 and 4
// carry bar codes, and indices below 8 print at the bar.
QList<Category> Categories() {
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        {"Coffee",
         1.8,
         QStringList{s("Espresso"), s("Espresso doppio"), s("Macchiato"), s("Cappuccino"),
                     s("Caffe latte"), s("Flat white"), s("Americano"), s("Mocha"),
                     s("Irish coffee"), s("Iced coffee"), s("Turkish coffee"), s("Decaf espresso"),
                     s("Affogato")},
         {{s("Coffee beans"), 0.008},
          {s("Milk"), 0.15},
          {s("Sugar"), 0.01},
          {s("Cream"), 0.04},
          {s("Chocolate powder"), 0.02},
          {s("Decaf coffee beans"), 0.008}}},
        {"Tea",
         1.6,
         QStringList{s("Black tea"), s("Green tea"), s("Mint tea"), s("Chamomile tea"),
                     s("Fruit tea"), s("Earl Grey"), s("Jasmine tea"), s("Iced tea"),
                     s("Chai latte"), s("Lemon ginger tea"), s("Rooibos"), s("Matcha latte"),
                     s("Hot chocolate")},
         {{s("Black tea leaves"), 0.003},
          {s("Green tea leaves"), 0.003},
          {s("Honey"), 0.02},
          {s("Lemons"), 0.1},
          {s("Ginger"), 0.01},
          {s("Herbal tea mix"), 0.003}}},
        {"Soft drinks",
         2.2,
         QStringList{s("Cola"), s("Cola zero"), s("Orange soda"), s("Lemon soda"), s("Tonic water"),
                     s("Bitter lemon"), s("Ginger ale"), s("Still water 0.25"),
                     s("Still water 0.75"), s("Sparkling water 0.25"), s("Sparkling water 0.75"),
                     s("Energy drink"), s("Lemonade")},
         {{s("Cola 0.25"), 1},
          {s("Orange soda 0.25"), 1},
          {s("Tonic 0.2"), 1},
          {s("Still water 0.25"), 1},
          {s("Sparkling water 0.25"), 1},
          {s("Ice"), 0.1}}},
        {"Juices",
         2.6,
         QStringList{s("Orange juice"), s("Apple juice"), s("Peach nectar"), s("Pineapple juice"),
                     s("Tomato juice"), s("Cranberry juice"), s("Fresh orange"),
                     s("Fresh grapefruit"), s("Fresh lemonade"), s("Carrot juice"),
                     s("Berry smoothie"), s("Banana smoothie"), s("Green smoothie")},
         {{s("Orange juice 1l"), 0.2},
          {s("Apple juice 1l"), 0.2},
          {s("Oranges"), 0.4},
          {s("Berries"), 0.15},
          {s("Bananas"), 0.2},
          {s("Carrots"), 0.3}}},
        {"Beer",
         2.9,
         QStringList{s("Lager 0.3"), s("Lager 0.5"), s("Pilsner 0.5"), s("Wheat beer 0.5"),
                     s("Dark beer 0.5"), s("IPA 0.33"), s("Stout 0.33"), s("Cider 0.33"),
                     s("Alcohol-free beer"), s("Radler 0.5"), s("Pale ale 0.33"),
                     s("Amber ale 0.5"), s("Craft lager 0.33")},
         {{s("Lager keg"), 0.5},
          {s("Wheat beer keg"), 0.5},
          {s("Dark beer keg"), 0.5},
          {s("Bottled ale 0.33"), 1},
          {s("Cider 0.33"), 1},
          {s("Lemons"), 0.05}}},
        {"Wine",
         3.5,
         QStringList{s("House red 0.1"), s("House white 0.1"), s("House rose 0.1"),
                     s("Merlot 0.75"), s("Cabernet 0.75"), s("Chardonnay 0.75"),
                     s("Sauvignon blanc 0.75"), s("Prosecco 0.1"), s("Prosecco 0.75"),
                     s("Riesling 0.75"), s("Pinot noir 0.75"), s("Spritzer"), s("Mulled wine")},
         {{s("House red"), 0.1},
          {s("House white"), 0.1},
          {s("Bottled red 0.75"), 1},
          {s("Bottled white 0.75"), 1},
          {s("Prosecco 0.75"), 0.14},
          {s("Sparkling water 0.25"), 0.4}}},
        {"Spirits",
         3.2,
         QStringList{s("Vodka"), s("Gin"), s("Rum"), s("Whisky"), s("Bourbon"), s("Tequila"),
                     s("Brandy"), s("Plum brandy"), s("Pear brandy"), s("Grappa"), s("Cognac"),
                     s("Amaretto"), s("Herbal liqueur")},
         {{s("Vodka 1l"), 0.03},
          {s("Gin 1l"), 0.03},
          {s("Rum 1l"), 0.03},
          {s("Whisky 1l"), 0.03},
          {s("Fruit brandy 1l"), 0.03},
          {s("Liqueur 1l"), 0.03}}},
        {"Cocktails",
         6.5,
         QStringList{s("Mojito"), s("Margarita"), s("Cuba libre"), s("Gin tonic"),
                     s("Orange spritz"), s("Negroni"), s("Cosmopolitan"), s("Pina colada"),
                     s("Daiquiri"), s("Long island"), s("Whisky sour"), s("Bloody Mary"),
                     s("Espresso martini")},
         {{s("Rum 1l"), 0.05},
          {s("Gin 1l"), 0.05},
          {s("Limes"), 0.5},
          {s("Mint"), 0.01},
          {s("Ice"), 0.2},
          {s("Sugar"), 0.02}}},
        {"Breakfast",
         5.5,
         QStringList{s("Omelette"), s("Ham and eggs"), s("Scrambled eggs"), s("Pancakes"),
                     s("French toast"), s("Croissant"), s("Granola bowl"), s("Yoghurt with fruit"),
                     s("Avocado toast"), s("Breakfast plate"), s("Toast with jam"),
                     s("Bagel with cheese"), s("Porridge")},
         {{s("Eggs"), 3},
          {s("Bread"), 0.1},
          {s("Butter"), 0.02},
          {s("Ham"), 0.08},
          {s("Cheese"), 0.05},
          {s("Flour"), 0.1}}},
        {"Starters",
         6.8,
         QStringList{s("Bruschetta"), s("Cheese plate"), s("Prosciutto plate"), s("Olives"),
                     s("Garlic bread"), s("Caprese"), s("Hummus with pita"), s("Fried calamari"),
                     s("Chicken wings"), s("Nachos"), s("Onion rings"), s("Shrimp cocktail"),
                     s("Stuffed peppers")},
         {{s("Bread"), 0.15},
          {s("Tomatoes"), 0.15},
          {s("Cheese"), 0.1},
          {s("Olive oil"), 0.02},
          {s("Garlic"), 0.01},
          {s("Peppers"), 0.2}}},
        {"Soups",
         4.2,
         QStringList{s("Tomato soup"), s("Chicken soup"), s("Goulash soup"), s("Mushroom soup"),
                     s("Fish soup"), s("Lentil soup"), s("Minestrone"), s("Onion soup"),
                     s("Pumpkin soup"), s("Bean soup"), s("Veal soup"), s("Gazpacho"),
                     s("Soup of the day")},
         {{s("Tomatoes"), 0.2},
          {s("Chicken"), 0.1},
          {s("Onions"), 0.08},
          {s("Mushrooms"), 0.1},
          {s("Potatoes"), 0.1},
          {s("Carrots"), 0.05}}},
        {"Salads",
         5.4,
         QStringList{s("Greek salad"), s("Caesar salad"), s("Shopska salad"), s("Tuna salad"),
                     s("Chicken salad"), s("Mixed salad"), s("Cabbage salad"), s("Tomato salad"),
                     s("Rocket salad"), s("Quinoa salad"), s("Caprese salad"), s("Nicoise salad"),
                     s("Potato salad")},
         {{s("Lettuce"), 0.15},
          {s("Tomatoes"), 0.15},
          {s("Cucumbers"), 0.1},
          {s("Cheese"), 0.06},
          {s("Olive oil"), 0.02},
          {s("Tuna"), 0.08}}},
        {"Mains",
         11.5,
         QStringList{s("Grilled chicken"), s("Beef steak"), s("Pork chop"), s("Mixed grill"),
                     s("Salmon fillet"), s("Grilled trout"), s("Mushroom risotto"),
                     s("Spaghetti carbonara"), s("Lasagne"), s("Veal schnitzel"),
                     s("Chicken curry"), s("Vegetable stir fry"), s("Cheeseburger")},
         {{s("Chicken"), 0.3},
          {s("Beef"), 0.3},
          {s("Pork"), 0.3},
          {s("Potatoes"), 0.25},
          {s("Rice"), 0.1},
          {s("Pasta"), 0.12}}},
        {"Pizza",
         8.5,
         QStringList{s("Margherita"), s("Capricciosa"), s("Quattro formaggi"), s("Pepperoni"),
                     s("Vegetariana"), s("Funghi"), s("Prosciutto pizza"), s("Tuna pizza"),
                     s("Calzone"), s("Diavola"), s("Hawaiian"), s("Seafood pizza"),
                     s("Pizza bianca")},
         {{s("Flour"), 0.25},
          {s("Mozzarella"), 0.12},
          {s("Tomato sauce"), 0.08},
          {s("Ham"), 0.06},
          {s("Mushrooms"), 0.05},
          {s("Olive oil"), 0.01}}},
        {"Desserts",
         4.6,
         QStringList{s("Tiramisu"), s("Cheesecake"), s("Chocolate cake"), s("Apple pie"),
                     s("Ice cream"), s("Chocolate pancakes"), s("Baklava"), s("Panna cotta"),
                     s("Creme brulee"), s("Fruit salad"), s("Lava cake"), s("Brownie"),
                     s("Crepes")},
         {{s("Flour"), 0.08},
          {s("Eggs"), 1},
          {s("Sugar"), 0.05},
          {s("Cream"), 0.08},
          {s("Chocolate"), 0.05},
          {s("Fruit mix"), 0.1}}},
    };
}

// Waiter names are combined from these 18 first and 17 last names.
const char* const kFirstNames[] = {"Ana",    "Marko", "Jelena", "Nikola", "Ivana", "Stefan",
                                   "Milica", "Luka",  "Sara",   "Petar",  "Maja",  "Filip",
                                   "Tara",   "Vuk",   "Nina",   "Ognjen", "Lena",  "Pavle"};
const char* const kLastNames[] = {"Horvat", "Kovac", "Babic", "Maric", "Novak",  "Jovic",
                                  "Petrov", "Ilic",  "Lukic", "Simic", "Radic",  "Tomic",
                                  "Vukic",  "Zoric", "Bozic", "Popov", "Nikolic"};

// Every date and time written goes through this one conversion.
QVariant At(const QDateTime& moment) {
    return SqlValue::FromDateTime(moment);
}

}  // namespace

HistoryGenerator::HistoryGenerator(const Tbaze& baze, Options options)
    : baze_(baze), options_(std::move(options)), random_(options_.seed) {
    // An endDate that is not valid means today. firstDay_ then makes the history exactly
    // options_.days long and end on endDate, so days 3 ending on the 10th start on the 8th.
    if (!options_.endDate.isValid()) {
        options_.endDate = Clock::Today();
    }
    firstDay_ = options_.endDate.addDays(1 - options_.days);
}

HistoryGenerator::Report HistoryGenerator::Generate() {
    // Counts menu items, bills, tables and warehouse items together; any row at all refuses the
    // run, because every key below is written explicitly from 1 or 2 upward.
    const int existing =
        ScratchQuery(baze_, QStringLiteral("SELECT (SELECT count(*) FROM menu) + "
                                           "(SELECT count(*) FROM bill) + (SELECT count(*) FROM "
                                           "stolovi) + (SELECT count(*) FROM mag)"))
            .Scalar()
            .toInt();
    if (existing > 0) {
        throw UserError(QStringLiteral(
            "The database already holds menu items, tables or bills; a history goes into a "
            "new database."));
    }
    QElapsedTimer timer;
    timer.start();
    Report report;
    // One transaction spans every writer and the sequence moves, and Commit is reached only when
    // all of them finish without throwing.
    TransactionGuard transaction(baze_);
    // This order is required: bills need menu_ and waiterIds_ from the catalogue, stock needs
    // sold_ from the bills, and staff history needs waiterIds_. Each writer returns its row count,
    // which adds up in report.rows.
    report.rows += WriteCatalogue();
    report.rows += WriteBills(report);
    report.rows += WriteStock();
    report.rows += WriteStaffHistory();
    MoveKeySequences();
    transaction.Commit();
    // Fresh statistics, so that the planners see the real sizes at once.
    QSqlQuery analyze(baze_.Database());
    analyze.exec(QStringLiteral("ANALYZE"));
    report.milliseconds = timer.elapsed();
    return report;
}

qint64 HistoryGenerator::WriteCatalogue() {
    qint64 rows = 0;
    // Staff and catalogue rows are dated thirty days before the first day of bills, at 9:00.
    const QDateTime opened(firstDay_.addDays(-30), QTime(9, 0));
    {
        // One hash for all waiters: hashing is slow on purpose, and demo waiters share
        // the password "1234".
        const QString password = PasswordHash::Protect(QStringLiteral("1234"));
        BulkInsert employees(
            baze_, QStringLiteral("employees"),
            {QStringLiteral("id"), QStringLiteral("first_name"), QStringLiteral("last_name"),
             QStringLiteral("city"), QStringLiteral("date_enter"), QStringLiteral("username"),
             QStringLiteral("password"), QStringLiteral("plata"), QStringLiteral("procenat"),
             QStringLiteral("aktivan"), QStringLiteral("admin"), QStringLiteral("kreiraoId"),
             QStringLiteral("random")});
        constexpr int firstCount = static_cast<int>(std::size(kFirstNames));
        constexpr int lastCount = static_cast<int>(std::size(kLastNames));
        for (int i = 0; i < options_.waiters; ++i) {
            const int id = 2 + i;  // 1 is the administrator of every new database
            const QString first = QString::fromUtf8(kFirstNames[i % firstCount]);
            // The last-name index steps by 7 per waiter and shifts by one after each full round of
            // first names, so pairs vary. Waiter 18 gets first-name index 0 and last-name index
            // (126 + 1) % 17 = 8.
            const QString last =
                QString::fromUtf8(kLastNames[(i * 7 + i / firstCount) % lastCount]);
            waiterIds_ << id;
            // Every third waiter earns a percentage of the bills (procenat 1, plata in
            // per cent), the others a fixed salary, so that both salary lists have rows.
            const bool percentage = i % 3 == 2;
            // The username is the first initial plus the last name in lower case, followed by the
            // 1-based index. A percentage waiter with i = 2 gets 4 + 2 = 6 per cent, and a
            // salaried one with i = 1 gets 650 + 25 = 675.
            employees.Add({id, first, last, QStringLiteral("Novi Sad"), At(opened),
                           (first.left(1) + last).toLower() + QString::number(i + 1), password,
                           percentage ? 4.0 + i % 4 : 650.0 + 25 * (i % 6), percentage ? 1 : 0, 1,
                           0, 1, 100 + i});
        }
        employees.Flush();
        rows += employees.Rows();
    }
    {
        BulkInsert tables(baze_, QStringLiteral("stolovi"),
                          {QStringLiteral("table_id"), QStringLiteral("table_name"),
                           QStringLiteral("stobarkod"), QStringLiteral("random")});
        for (int i = 1; i <= options_.tables; ++i) {
            // Short names: the table buttons show five characters.
            const QString name = i <= 20   ? QStringLiteral("In%1").arg(i)
                                 : i <= 32 ? QStringLiteral("Ter%1").arg(i - 20)
                                           : QStringLiteral("Bar%1").arg(i - 32);
            // The table bar code pads the number to three digits, so table 7 becomes T007.
            tables.Add({i, name, QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), 200 + i});
        }
        tables.Flush();
        rows += tables.Rows();
    }

    const QList<Category> categories = Categories();
    // Warehouse items: every ingredient the recipes name, then plain supplies.
    QStringList magNames;
    // Ingredients are listed in first-seen order without duplicates, so a name shared by several
    // categories, such as Sugar, gets one warehouse id.
    for (const Category& c : categories) {
        for (const auto& [name, quantity] : c.pool) {
            if (!magNames.contains(name)) {
                magNames << name;
            }
        }
    }
    // Numbered supplies are added until warehouseItems is reached; when the ingredients already
    // reach that count, none are added.
    for (int n = 1; magNames.size() < options_.warehouseItems; ++n) {
        magNames << QStringLiteral("Supplies %1").arg(n);
    }
    {
        BulkInsert groups(baze_, QStringLiteral("grupe"),
                          {QStringLiteral("group_id"), QStringLiteral("group_name"),
                           QStringLiteral("random"), QStringLiteral("kreiraoId")});
        for (int g = 0; g < categories.size(); ++g) {
            groups.Add({g + 1, QString::fromUtf8(categories.at(g).name), 300 + g, 1});
        }
        groups.Flush();
        rows += groups.Rows();

        BulkInsert mag(
            baze_, QStringLiteral("mag"),
            {QStringLiteral("mag_id"), QStringLiteral("mag_name"), QStringLiteral("mag_count"),
             QStringLiteral("barkodemag"), QStringLiteral("random"), QStringLiteral("kreiraoId")});
        for (int m = 0; m < magNames.size(); ++m) {
            // Each unit cost is 0.5 plus a multiple of 0.05 from 0 to 19.95, drawn once per item
            // in mag_id order; WriteStock reads it back at index mag_id - 1.
            unitCost_ << 0.5 + random_.bounded(400) / 20.0;
            // The warehouse bar code is 38600 followed by the id padded to five digits.
            mag.Add({m + 1, magNames.at(m), 0.0,
                     QStringLiteral("38600%1").arg(m + 1, 5, 10, QLatin1Char('0')), 400 + m, 1});
        }
        mag.Flush();
        rows += mag.Rows();
    }
    {
        BulkInsert items(
            baze_, QStringLiteral("menu"),
            {QStringLiteral("menu_id"), QStringLiteral("menu_name"), QStringLiteral("price"),
             QStringLiteral("f_group_id"), QStringLiteral("barkod"), QStringLiteral("printerDesc"),
             QStringLiteral("pic_name"), QStringLiteral("random"), QStringLiteral("kreiraoId")});
        BulkInsert recipes(
            baze_, QStringLiteral("menu_data"),
            {QStringLiteral("f_menu_id"), QStringLiteral("f_mag_id"), QStringLiteral("col")});
        // Recipe lines go in after their menu items: PostgreSQL checks the reference.
        QList<QVariantList> recipeRows;
        for (int n = 0; n < options_.menuItems; ++n) {
            // Items are dealt to categories round robin: item n goes to category n % 15 and takes
            // the category's k-th name. Once k runs past the 13 names, the names repeat with "
            // large" appended. For n = 200, g = 5 and k = 13, which gives the first Wine name plus
            // " large".
            const int g = n % static_cast<int>(categories.size());
            const Category& c = categories.at(g);
            const int k = n / static_cast<int>(categories.size());
            QString name = c.items.at(k % c.items.size());
            if (k >= c.items.size()) {
                name += QStringLiteral(" large");
            }
            MenuItem item{n + 1,
                          g + 1,
                          name,
                          std::round(c.basePrice * (0.8 + random_.bounded(9) / 10.0) * 10) / 10,
                          {}};
            // Two or three ingredients of the category, the first chosen by the item.
            const int count = 2 + random_.bounded(2);
            for (int r = 0; r < count; ++r) {
                // Pool entries are taken at k, k + 2 and k + 4 modulo the pool size. With six
                // entries these positions are distinct, so the item's first ingredient depends on
                // its k.
                const auto& [magName, quantity] = c.pool.at((k + r * 2) % c.pool.size());
                // The position in magNames plus one is the mag_id written above, which keeps
                // recipes and warehouse rows in step.
                const int mag = static_cast<int>(magNames.indexOf(magName)) + 1;
                bool seen = false;
                for (const auto& line : std::as_const(item.recipe)) {
                    seen = seen || line.first == mag;
                }
                if (!seen) {
                    item.recipe.append({mag, quantity});
                    recipeRows.append({item.id, mag, quantity});
                }
            }
            const bool bottled = g == 2 || g == 4;  // drinks sold with their own bar code
            // Bottled groups get 860 followed by the id padded to seven digits as their bar code,
            // other groups an empty string. Categories 0 to 7 print at the bar and the rest in the
            // kitchen.
            items.Add({item.id, item.name, item.price, item.group,
                       bottled ? QStringLiteral("860%1").arg(item.id, 7, 10, QLatin1Char('0'))
                               : QString(),
                       g < 8 ? QStringLiteral("bar") : QStringLiteral("kitchen"), QString(),
                       500 + n, 1});
            menu_ << item;
        }
        items.Flush();
        for (const QVariantList& row : std::as_const(recipeRows)) {
            recipes.Add(row);
        }
        recipes.Flush();
        rows += items.Rows() + recipes.Rows();
    }
    return rows;
}

// Weights each day by weekday, season and growth, then divides options_.bills by rounding running
// totals. Because the last running total equals sum, the day counts always add up to exactly
// options_.bills.
QList<int> HistoryGenerator::BillsPerDay() const {
    // Busier weekends and summers, and a restaurant that grows over the years.
    static constexpr double kWeekday[] = {0.8, 0.85, 0.9, 1.0, 1.3, 1.45, 1.1};
    QList<double> cumulative;
    double sum = 0;
    for (int d = 0; d < options_.days; ++d) {
        const QDate day = firstDay_.addDays(d);
        // The season is a sine of amplitude 0.2 that crosses 1.0 at day 80 of the year and peaks
        // about a quarter year later. Growth rises linearly from 0.8 on the first day to 1.2 on
        // the last, and std::max keeps a one-day history from dividing by zero.
        const double season = 1.0 + 0.2 * std::sin((day.dayOfYear() - 80) / 365.0 * 6.2831853);
        const double growth = 0.8 + 0.4 * d / std::max(1, options_.days - 1);
        // dayOfWeek runs 1 for Monday to 7 for Sunday, so kWeekday lists Monday first and gives
        // Saturday the most weight.
        sum += kWeekday[day.dayOfWeek() - 1] * season * growth;
        cumulative << sum;
    }
    QList<int> perDay;
    qint64 before = 0;
    for (int d = 0; d < options_.days; ++d) {
        // With 10 bills over two days weighted 1 and 3, the running totals scale to 2.5, which
        // rounds to 3, and then to 10, so the days get 3 and 7 bills.
        const qint64 upTo = std::llround(cumulative.at(d) / sum * options_.bills);
        perDay << static_cast<int>(upTo - before);
        before = upTo;
    }
    return perDay;
}

QList<int> HistoryGenerator::OnDuty(int day, bool evening) const {
    // Six waiters a day, three per shift, rotating through the staff.
    QList<int> duty;
    const int count = static_cast<int>(waiterIds_.size());
    for (int i = 0; i < 3; ++i) {
        // Rotates by 5 per day and 7 per slot, with evening adding 3, modulo the number of
        // waiters, so at least one waiter is needed. With ten waiters, day 0 morning gives indices
        // 0, 7 and 4.
        duty << waiterIds_.at((day * 5 + i * 7 + (evening ? 3 : 0)) % count);
    }
    return duty;
}

qint64 HistoryGenerator::WriteBills(Report& report) {
    // Weights for the sixteen hours from 8:00 through 23:59; they sum to 88.
    static constexpr int kHourWeight[] = {2, 3, 3, 3, 5, 8, 8, 5, 4, 4, 6, 9, 10, 9, 6, 3};
    int hourTotal = 0;
    for (const int w : kHourWeight) {
        hourTotal += w;
    }
    BulkInsert bills(
        baze_, QStringLiteral("bill"),
        {QStringLiteral("bill_id"), QStringLiteral("f_emp_id"), QStringLiteral("f_table_id"),
         QStringLiteral("date_enter"), QStringLiteral("suma"), QStringLiteral("payed"),
         QStringLiteral("stanje"), QStringLiteral("printCounter"), QStringLiteral("printedDate"),
         QStringLiteral("random")});
    // Bill lines are sent 400 per statement instead of the default 200.
    BulkInsert lines(baze_, QStringLiteral("bill_data"),
                     {QStringLiteral("f_bill_id"), QStringLiteral("f_menu_id"),
                      QStringLiteral("price"), QStringLiteral("col")},
                     400);
    const QList<int> perDay = BillsPerDay();
    // A generator of its own, so that the rest of the history stays the same with any
    // share of open orders.
    QRandomGenerator forgotten(options_.seed ^ 0x6f70656eU);
    int billId = 0;
    const int lastDay = options_.days - 1;
    for (int d = 0; d < options_.days; ++d) {
        const QDate day = firstDay_.addDays(d);
        // Prices went up twice: the history's older bills are cheaper.
        const double priceFactor = d < options_.days / 3       ? 0.85
                                   : d < 2 * options_.days / 3 ? 0.92
                                                               : 1.0;
        QList<int> seconds;
        for (int b = 0; b < perDay.at(d); ++b) {
            int pick = static_cast<int>(random_.bounded(hourTotal));
            int hour = 0;
            // Weighted pick: subtract weights until the remainder fits. Pick 6 passes hour 0
            // (weight 2) and hour 1 (weight 3) and lands in hour 2, that is 10:00 to 10:59.
            while (pick >= kHourWeight[hour]) {
                pick -= kHourWeight[hour++];
            }
            seconds << (8 + hour) * 3600 + static_cast<int>(random_.bounded(3600));
        }
        // Sorting the day's times makes bill ids rise with entry time, across days as well.
        std::sort(seconds.begin(), seconds.end());
        for (const int second : std::as_const(seconds)) {
            const QDateTime entered(day, QTime(0, 0).addSecs(second));
            // Bills from 16:00 onward are served by the evening rotation.
            const bool evening = second >= 16 * 3600;
            const QList<int> duty = OnDuty(d, evening);
            const int waiter = duty.at(random_.bounded(static_cast<int>(duty.size())));
            const int table = 1 + random_.bounded(options_.tables);
            // The last evening is still open: its late orders are unpaid, the earlier
            // ones paid and some of them not yet cleared off their tables.
            int paid = 1;
            int cleared = 1;
            if (d == lastDay && second >= 20 * 3600) {
                paid = 0;
                cleared = 0;
            } else if (d == lastDay && second >= 18 * 3600) {
                cleared = 0;
            } else if (options_.openPerMille > 0) {
                const int pick = static_cast<int>(forgotten.bounded(2000));
                if (pick < options_.openPerMille) {
                    paid = 0;
                    cleared = 0;
                } else if (pick < 2 * options_.openPerMille) {
                    cleared = 0;
                }
            }
            ++billId;
            static constexpr int kLineWeight[] = {20, 30, 25, 15, 7, 3};
            int pick = static_cast<int>(random_.bounded(100));
            int lineCount = 1;
            // The line count comes from weights for 1 to 6 lines that sum to 100. A pick of 55
            // passes 20 and 30, so the bill gets 3 lines.
            while (pick >= kLineWeight[lineCount - 1]) {
                pick -= kLineWeight[lineCount - 1];
                ++lineCount;
            }
            QList<int> chosen;
            double total = 0;
            for (int l = 0; l < lineCount; ++l) {
                int index = 0;
                // Redrawing until the index is new keeps a menu item from appearing twice on one
                // bill, which needs at least as many menu items as the line count, up to six.
                do {
                    index = static_cast<int>(random_.bounded(static_cast<int>(menu_.size())));
                } while (chosen.contains(index));
                chosen << index;
                const MenuItem& item = menu_.at(index);
                const int q = static_cast<int>(random_.bounded(100));
                // One portion 70% of the time, two 20%, three 7%, and half a portion 3%.
                const double quantity = q < 70 ? 1 : q < 90 ? 2 : q < 97 ? 3 : 0.5;
                // The price is rounded per line while the total adds quantity times price
                // unrounded; the quantity is written to col.
                const double price = std::round(item.price * priceFactor * 10) / 10;
                total += quantity * price;
                lines.Add({billId, item.id, price, quantity});
                for (const auto& [mag, perPortion] : item.recipe) {
                    // sold_ adds up portions times recipe quantity per mag_id, which WriteStock
                    // turns into deliveries and leftover stock.
                    sold_[mag] += quantity * perPortion;
                }
            }
            // printCounter mirrors paid. A paid bill is printed 10 to just under 60 minutes after
            // entry, an unpaid one at entry time, and the last value ranges from 100 to 32099.
            bills.Add({billId, waiter, table, At(entered), total, paid, cleared, paid,
                       paid ? At(entered.addSecs(600 + random_.bounded(3000))) : At(entered),
                       100 + static_cast<int>(random_.bounded(32000))});
        }
    }
    bills.Flush();
    lines.Flush();
    report.bills = bills.Rows();
    report.billLines = lines.Rows();
    return bills.Rows() + lines.Rows();
}

qint64 HistoryGenerator::WriteStock() {
    // Monthly deliveries that cover what was sold with a margin; the stock is what is
    // left, so the warehouse screens add up.
    BulkInsert entries(baze_, QStringLiteral("mag_enter"),
                       {QStringLiteral("f_mag_id"), QStringLiteral("col"),
                        QStringLiteral("date_enter"), QStringLiteral("amount")});
    QSqlQuery stock(baze_.Database());
    stock.prepare(QStringLiteral("UPDATE mag SET mag_count = :count WHERE mag_id = :id"));
    // At least one month; 100 days count as 3.
    const int months = std::max(1, options_.days / 30);
    for (int m = 0; m < unitCost_.size(); ++m) {
        const int id = m + 1;
        const double sold = sold_.value(id);
        // Each monthly delivery covers at least 5 units plus 8%, rounded up to tenths. For 100
        // units sold over 3 months, 100 × 1.08 / 3 = 36.0, and the stock left is 108 - 100 = 8.
        const double perMonth = std::ceil(std::max(sold, 5.0) * 1.08 / months * 10) / 10;
        if (options_.warehouseEntries > 0) {
            // The same goods in smaller deliveries spread over the days, from the seed.
            const int count =
                std::max(1, options_.warehouseEntries / static_cast<int>(unitCost_.size()));
            // Both branches deliver perMonth × months in total, so the stock set below is right in
            // either case.
            const double each = perMonth * months / count;
            for (int k = 0; k < count; ++k) {
                const QDateTime delivered(
                    firstDay_.addDays(static_cast<qint64>(k) * options_.days / count),
                    QTime(7, 0).addSecs(static_cast<int>(random_.bounded(36000))));
                entries.Add({id, each, At(delivered), each * unitCost_.at(m)});
            }
        } else {
            for (int k = 0; k < months; ++k) {
                const QDateTime delivered(firstDay_.addDays(k * 30), QTime(7, 30));
                entries.Add({id, perMonth, At(delivered), perMonth * unitCost_.at(m)});
            }
        }
        // Stock is everything delivered minus everything sold.
        stock.bindValue(QStringLiteral(":count"), perMonth * months - sold);
        stock.bindValue(QStringLiteral(":id"), id);
        if (!stock.exec()) {
            throw DatabaseError(stock.lastError());
        }
    }
    entries.Flush();
    return entries.Rows();
}

qint64 HistoryGenerator::WriteStaffHistory() {
    BulkInsert shifts(
        baze_, QStringLiteral("work_time"),
        {QStringLiteral("f_emp_id"), QStringLiteral("date_enter"), QStringLiteral("date_exit")});
    for (int d = 0; d < options_.days; ++d) {
        const QDate day = firstDay_.addDays(d);
        const bool today = d == options_.days - 1;
        for (const bool evening : {false, true}) {
            for (const int waiter : OnDuty(d, evening)) {
                // Shifts start at 7:45 or 15:45 and last 8 h 15 min, ending at 16:00 or at the
                // next midnight.
                const QDateTime in(day, QTime(evening ? 15 : 7, 45));
                // The last evening's waiters are still logged in.
                shifts.Add({waiter, At(in),
                            today && evening ? SqlValue::NullDateTime()
                                             : At(in.addSecs(8 * 3600 + 15 * 60))});
            }
        }
    }
    shifts.Flush();
    BulkInsert payments(
        baze_, QStringLiteral("payments"),
        {QStringLiteral("f_employee_id"), QStringLiteral("ammount"), QStringLiteral("date_from"),
         QStringLiteral("date_to"), QStringLiteral("kreiraoId")});
    // Starts at the month holding firstDay_ and pays only months whose following first day is on
    // or before endDate, so a month still under way gets no payment.
    for (QDate month(firstDay_.year(), firstDay_.month(), 1);
         month.addMonths(1) <= options_.endDate; month = month.addMonths(1)) {
        for (const int waiter : std::as_const(waiterIds_)) {
            // The amount is 650 + 25 × (id % 6), so id 3 is paid 725 per month.
            payments.Add({waiter, 650.0 + 25 * (waiter % 6), At(QDateTime(month, QTime(0, 0))),
                          At(QDateTime(month.addMonths(1).addDays(-1), QTime(23, 59, 59))), 1});
        }
    }
    payments.Flush();
    return shifts.Rows() + payments.Rows();
}

// Moves PostgreSQL sequences past the keys written explicitly. setval with false makes the next
// nextval return exactly max + 1, or 1 for an empty table.
void HistoryGenerator::MoveKeySequences() const {
    // Keys were given explicitly; new rows must continue after them. SQLite's counters
    // follow explicit keys by themselves.
    if (baze_.Dialect().IsSqlite()) {
        return;
    }
    const QList<QPair<const char*, const char*>> keys = {
        {"employees", "id"}, {"stolovi", "table_id"}, {"grupe", "group_id"}, {"mag", "mag_id"},
        {"menu", "menu_id"}, {"menu_data", "id"},     {"bill", "bill_id"},   {"bill_data", "id"},
        {"mag_enter", "id"}, {"work_time", "id"},     {"payments", "id"}};
    for (const auto& [table, key] : keys) {
        QSqlQuery q(baze_.Database());
        // Table and column names come only from the fixed list above and are formatted straight
        // into the statement.
        if (!q.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                   "COALESCE((SELECT max(%2) FROM %1), 0) + 1, false)")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(key)))) {
            throw DatabaseError(q.lastError());
        }
    }
}

}  // namespace corvena
