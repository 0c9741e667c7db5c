// The evaluator's functions, the value tables they read, handles and the random functions.
#include "simulation/EvalFunctions.h"

#include <cmath>
#include <map>
#include <optional>

#include "model/Party.h"
#include "platform/Random.h"

namespace {

// Same digits as the evaluator's constant "pi", so deg(pi) gives 180 within rounding.
constexpr double kPi = 3.141592653589793;

using SeatsTable = std::map<std::int64_t, std::int32_t>;
using LocusTable = std::map<std::int64_t, std::map<std::int64_t, double>>;

// Process-wide, alive until the program ends; entries are never removed.
SeatsTable& Seats()
{
    // Built on the first call, so a setter or reader may come first in any order. The table
    // functions below work the same way.
    static SeatsTable table;
    return table;
}
// Kept apart from Seats(), so writing a party's seats leaves what baseseats() reads unchanged.
SeatsTable& BaseSeats()
{
    static SeatsTable table;
    return table;
}
LocusTable& Positions()
{
    static LocusTable table;
    return table;
}
LocusTable& BasePositions()
{
    static LocusTable table;
    return table;
}
LocusTable& Saliences()
{
    static LocusTable table;
    return table;
}
LocusTable& BaseSaliences()
{
    static LocusTable table;
    return table;
}

// Truncation toward zero; a value out of the 64-bit range (or not a number) can
// name no key, and converting it would be undefined.
std::optional<std::int64_t> KeyOf(double handle)
{
    // Written as a negated range test because a NaN fails both comparisons and so lands here too.
    // The bound 9.0e18 lies inside the 64-bit limit of about 9.22e18, so the cast below is always
    // defined.
    if (!(handle > -9.0e18 && handle < 9.0e18))
        return std::nullopt;
    // 42.9 gives key 42; anything between -1 and 1 gives key 0, the key of a null object.
    return static_cast<std::int64_t>(handle);
}

// Looks up with find, not [], so that reading an unknown party leaves no entry behind.
double Read(const SeatsTable& table, double party)
{
    const auto key = KeyOf(party);
    if (!key)
        return 0.0;
    const auto found = table.find(*key);
    return found == table.end() ? 0.0 : static_cast<double>(found->second);
}

double Read(const LocusTable& table, double party, double dimension)
{
    const auto partyKey = KeyOf(party);
    const auto dimensionKey = KeyOf(dimension);
    if (!partyKey || !dimensionKey)
        return 0.0;
    // A party may have a row without this dimension, so the row and the entry in it are checked
    // separately; either one missing reads as 0.
    const auto row = table.find(*partyKey);
    if (row == table.end())
        return 0.0;
    const auto found = row->second.find(*dimensionKey);
    return found == row->second.end() ? 0.0 : found->second;
}

// These adapters give each function the one signature the table holds. They trust the array to be
// filled: ParsePrimary compares the argument count with the row's before it calls the handler.
// Angles are in radians, so a sine of 90 degrees is sin(rad(90)).
double Sin(const double* a)
{
    return std::sin(a[0]);
}
double Cos(const double* a)
{
    return std::cos(a[0]);
}
double Tan(const double* a)
{
    return std::tan(a[0]);
}
double Asin(const double* a)
{
    return std::asin(a[0]);
}
double Acos(const double* a)
{
    return std::acos(a[0]);
}
double Atan(const double* a)
{
    return std::atan(a[0]);
}
double Sinh(const double* a)
{
    return std::sinh(a[0]);
}
double Cosh(const double* a)
{
    return std::cosh(a[0]);
}
double Tanh(const double* a)
{
    return std::tanh(a[0]);
}
double Exp(const double* a)
{
    return std::exp(a[0]);
}
// Arguments outside the domain raise no evaluation error: log(0) gives minus infinity and log(-1)
// a NaN, which carry on through the rest of the expression. Asin, Acos, Log10 and Sqrt likewise
// return NaN outside their domains.
double Log(const double* a)
{
    return std::log(a[0]);
}
double Log10(const double* a)
{
    return std::log10(a[0]);
}
double Sqrt(const double* a)
{
    return std::sqrt(a[0]);
}
double Floor(const double* a)
{
    return std::floor(a[0]);
}
double Ceil(const double* a)
{
    return std::ceil(a[0]);
}
double Abs(const double* a)
{
    return std::fabs(a[0]);
}
double Hypot(const double* a)
{
    return std::hypot(a[0], a[1]);
}
double Deg(const double* a)
{
    return FnDeg(a[0]);
}
double Rad(const double* a)
{
    return FnRad(a[0]);
}
double SeatsRow(const double* a)
{
    return FnSeats(a[0]);
}
double BaseSeatsRow(const double* a)
{
    return FnBaseSeats(a[0]);
}
double PosRow(const double* a)
{
    return FnPos(a[0], a[1]);
}
double BasePosRow(const double* a)
{
    return FnBasePos(a[0], a[1]);
}
double ImpRow(const double* a)
{
    return FnImp(a[0], a[1]);
}
double BaseImpRow(const double* a)
{
    return FnBaseImp(a[0], a[1]);
}
// The arguments are evaluated before the handler runs, so in even(even(0,1),2) the inner draw
// comes first.
double EvenRow(const double* a)
{
    return FnEven(a[0], a[1]);
}
double NormalRow(const double* a)
{
    return FnNormal(a[0], a[1]);
}

} // namespace

// "log10" cannot be called: a name token holds letters only, so log10(100) reads
// the name log. The row stays so that the table keeps its shape.
const EvalFunction EvalFunctions[] = {
    {"sin", 1, Sin},
    {"cos", 1, Cos},
    {"tan", 1, Tan},
    {"asin", 1, Asin},
    {"acos", 1, Acos},
    {"atan", 1, Atan},
    {"sinh", 1, Sinh},
    {"cosh", 1, Cosh},
    {"tanh", 1, Tanh},
    {"exp", 1, Exp},
    {"log", 1, Log},
    {"log10", 1, Log10},
    {"sqrt", 1, Sqrt},
    {"floor", 1, Floor},
    {"ceil", 1, Ceil},
    {"abs", 1, Abs},
    {"hypot", 2, Hypot},
    {"deg", 1, Deg},
    {"rad", 1, Rad},
    {"seats", 1, SeatsRow},
    {"baseseats", 1, BaseSeatsRow},
    {"pos", 2, PosRow},
    {"basepos", 2, BasePosRow},
    {"imp", 2, ImpRow},
    {"baseimp", 2, BaseImpRow},
    {"even", 2, EvenRow},
    {"normal", 2, NormalRow},
    {"", 0, nullptr},
};

const EvalFunction* FindEvalFunction(std::string_view name)
{
    // The row with the empty name ends the scan and is never returned, so its null handler cannot
    // be reached from here and an empty name finds nothing.
    for (const EvalFunction* row = EvalFunctions; row->name[0] != '\0'; ++row) {
        if (name == row->name)
            return row;
    }
    return nullptr;
}

std::int64_t EvalHandle(const EditObject* object)
{
    // The number makes a round trip: a party with serial 42 is stored as a variable worth 42.0,
    // seats(name) passes that to KeyOf, and key 42 finds the entry SetSeatsValue wrote.
    return object ? static_cast<std::int64_t>(object->Serial()) : 0;
}

void SetSeatsValueAt(std::int64_t party, std::int32_t seats)
{
    Seats()[party] = seats;
}
void SetBaseSeatsValueAt(std::int64_t party, std::int32_t seats)
{
    BaseSeats()[party] = seats;
}
void SetPosValueAt(std::int64_t party, std::int64_t dimension, double value)
{
    // The outer [] creates the party's row when its first dimension is set.
    Positions()[party][dimension] = value;
}
void SetBasePosValueAt(std::int64_t party, std::int64_t dimension, double value)
{
    BasePositions()[party][dimension] = value;
}
// The "Imp" setters fill the salience tables, which imp() and baseimp() read.
void SetImpValueAt(std::int64_t party, std::int64_t dimension, double value)
{
    Saliences()[party][dimension] = value;
}
void SetBaseImpValueAt(std::int64_t party, std::int64_t dimension, double value)
{
    BaseSaliences()[party][dimension] = value;
}

// The pointer is turned into its serial at once and not kept, so an entry does not depend on the
// object's lifetime. A null party writes under key 0.
void SetSeatsValue(const Party* party, std::int32_t seats)
{
    SetSeatsValueAt(EvalHandle(party), seats);
}
void SetBaseSeatsValue(const Party* party, std::int32_t seats)
{
    SetBaseSeatsValueAt(EvalHandle(party), seats);
}
void SetPosValue(const Party* party, const Dimension* dimension, double value)
{
    SetPosValueAt(EvalHandle(party), EvalHandle(dimension), value);
}
void SetBasePosValue(const Party* party, const Dimension* dimension, double value)
{
    SetBasePosValueAt(EvalHandle(party), EvalHandle(dimension), value);
}
void SetImpValue(const Party* party, const Dimension* dimension, double value)
{
    SetImpValueAt(EvalHandle(party), EvalHandle(dimension), value);
}
void SetBaseImpValue(const Party* party, const Dimension* dimension, double value)
{
    SetBaseImpValueAt(EvalHandle(party), EvalHandle(dimension), value);
}

double FnDeg(double x)
{
    return x * 180.0 * (1.0 / kPi);
}
double FnRad(double x)
{
    return x * kPi * (1.0 / 180.0);
}
double FnSeats(double party)
{
    return Read(Seats(), party);
}
double FnBaseSeats(double party)
{
    return Read(BaseSeats(), party);
}
double FnPos(double party, double dimension)
{
    return Read(Positions(), party, dimension);
}
double FnBasePos(double party, double dimension)
{
    return Read(BasePositions(), party, dimension);
}
double FnImp(double party, double dimension)
{
    return Read(Saliences(), party, dimension);
}
double FnBaseImp(double party, double dimension)
{
    return Read(BaseSaliences(), party, dimension);
}

double FnEven(double a, double b)
{
    // Drawn even when a equals b, so each call moves the random sequence on by one; adding or
    // dropping a call changes the draws that follow.
    const double r = DrawRandom();
    // A draw of 0 gives a and one of RandomMax gives b; halfway, even(10,20) gives 15. With b
    // below a the range simply runs downward.
    return a + r * (b - a) * (1.0 / RandomMax);
}

double FnNormal(double mean, double deviation)
{
    const double u = DrawRandom() * (1.0 / RandomMax);
    // A deviation of 0 gives the mean, though the draw has still been made.
    return mean + deviation * NormalDeviate(u);
}

double NormalDeviate(double u)
{
    double sign = 1.0;
    // The table covers one half of the curve, so the upper half of u is folded onto it with the
    // sign turned: 0.8 becomes 0.3 and a negative result. Exactly 0.5 stays on the positive side.
    if (u > 0.5) {
        u -= 0.5;
        sign = -1.0;
    }
    // Rounded half up; below 1 (or not a number) there is nothing to look up, and
    // a key below 0 would read before the table's first entry.
    const double rounded = std::floor(u * 10000.0 + 0.5);
    // The first test is negated to catch NaN as well. The second keeps the key below the sentinel,
    // so the loop always finds a larger entry, and it stops huge values before the cast.
    if (!(rounded >= 1.0) || rounded >= NormalDeviateTable[kNormalDeviateTableSize - 1])
        return 0.0;
    const auto k = static_cast<std::int64_t>(rounded);
    for (int i = 1; i < kNormalDeviateTableSize; ++i) {
        const std::int64_t upper = NormalDeviateTable[i];
        // The strict comparison makes the entry before this one at most k, so upper exceeds lower
        // and the division is never by zero, even where neighbouring entries are equal.
        if (k < upper) {
            const std::int64_t lower = NormalDeviateTable[i - 1];
            // Interpolates between the two entries. If T[99] is 3389 and T[100] is 3413, k = 3401
            // gives 100 - 12/24 = 99.5, a deviate of 0.995. Keys past the last real entry meet the
            // sentinel, where the fraction is just under 1 and the result stays close to 3.19.
            return sign * 0.01 * (i - static_cast<double>(upper - k) / static_cast<double>(upper - lower));
        }
    }
    // Not reached for a key that passed the range test above.
    return 0.0;
}
