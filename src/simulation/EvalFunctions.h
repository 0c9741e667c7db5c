// The evaluator's functions, the value tables they read, handles and the random functions.
#pragma once

#include <cstdint>
#include <string_view>

class Dimension;
class EditObject;
class Party;

// One row of the function table: a lower-case name, 1 to 3 arguments and the
// handler, which reads as many of args as the row's count.
struct EvalFunction {
    const char* name;
    int argumentCount;
    double (*handler)(const double* args);
};

// The 27 rows in search order, ended by a row with an empty name.
extern const EvalFunction EvalFunctions[];

// The first row named name (already in lower case); null when none is.
const EvalFunction* FindEvalFunction(std::string_view name);

// The number that names a party or dimension inside an expression: its creation
// serial, integral and exact in a double, and the same on every run. 0 for null.
std::int64_t EvalHandle(const EditObject* object);

// The value tables. Each setter creates the entry or overwrites it; entries are
// never removed. A key without an entry reads as 0.
void SetSeatsValue(const Party* party, std::int32_t seats);
void SetBaseSeatsValue(const Party* party, std::int32_t seats);
void SetPosValue(const Party* party, const Dimension* dimension, double value);
void SetBasePosValue(const Party* party, const Dimension* dimension, double value);
void SetImpValue(const Party* party, const Dimension* dimension, double value);
void SetBaseImpValue(const Party* party, const Dimension* dimension, double value);

// The same tables keyed by handle numbers.
void SetSeatsValueAt(std::int64_t party, std::int32_t seats);
void SetBaseSeatsValueAt(std::int64_t party, std::int32_t seats);
void SetPosValueAt(std::int64_t party, std::int64_t dimension, double value);
void SetBasePosValueAt(std::int64_t party, std::int64_t dimension, double value);
void SetImpValueAt(std::int64_t party, std::int64_t dimension, double value);
void SetBaseImpValueAt(std::int64_t party, std::int64_t dimension, double value);

// The handlers with names of their own. A handle argument is truncated toward
// zero to its key; one without an entry, or beyond every key, reads as 0.
double FnDeg(double x);
double FnRad(double x);
double FnSeats(double party);
double FnBaseSeats(double party);
double FnPos(double party, double dimension);
double FnBasePos(double party, double dimension);
double FnImp(double party, double dimension);
double FnBaseImp(double party, double dimension);
// One draw each, made after both arguments are known.
double FnEven(double a, double b);
double FnNormal(double mean, double deviation);

// The standard normal deviate of a uniform u in 0..1 by the deviate table: 0 up
// to +3.19 for u up to 0.5, then 0 down to -3.19. A u below 0 or not a number
// gives 0.
double NormalDeviate(double u);

// The deviate table: 321 entries, T[i] the chance in units of 1/10000 that a
// standard normal value lies between 0 and 0.01 i, then the sentinel 32760.
inline constexpr int kNormalDeviateTableSize = 321;
extern const std::uint32_t NormalDeviateTable[kNormalDeviateTableSize];
