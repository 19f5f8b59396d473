#include "calendar/sky.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "calendar/day_count.h"

namespace tunk {
namespace {

// cos + i sin of an angle; products add angles. A plain pair, not std::complex, whose product
// checks for infinities and NaN at every step and costs most of a phase.
struct Phasor {
    double c = 1, s = 0;
};
Phasor operator*(Phasor a, Phasor b) { return {a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }
Phasor Conj(Phasor a) { return {a.c, -a.s}; }

constexpr double kSynodicMonth = 29.530588861;  // Meeus (49.1)
constexpr double kFirstNewMoonJde = 2'451'550.09766;
constexpr double kSecondsPerDay = 86'400.0;

// Degrees to radians within one turn first: the arguments reach 3e7 degrees, and a sine of
// such a number in radians loses digits. (By floor, not std::fmod, which is exact and slow.)
double Radians(double degrees) {
    return (degrees - 360.0 * std::floor(degrees * (1.0 / 360.0))) * (std::numbers::pi / 180.0);
}

Phasor PhasorOfDegrees(double degrees) {
    const double r = Radians(degrees);
    return {std::cos(r), std::sin(r)};
}

// The sine for the terms of a few seconds' amplitude (the node and the planets, at most 28 s):
// brought into -pi..pi without a branch and summed to x^13, within 3e-5 of the sine, so within a
// millisecond. The library's sine is most of a phase's cost, and a search walks 80 000 phases.
double SmallTermSin(double degrees) {
    constexpr double kOffset = 1 << 20;  // more turns than any argument has, so the cast floors
    const double turns = degrees * (1.0 / 360.0);
    const double whole = static_cast<double>(static_cast<std::int64_t>(turns + kOffset + 0.5)) - kOffset;
    const double x = (turns - whole) * (2 * std::numbers::pi);  // -pi .. pi
    const double x2 = x * x;
    return x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
           x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800)))))));
}

// One periodic term of Meeus' Table 49.A: sin(m M + mp M' + f2 2F), times E^|m|... as the
// book gives it (the smallest terms carry no E).
struct PhaseTerm {
    double newMoon;
    double fullMoon;
    int ePower;
    int m;   // -1..3, times the Sun's mean anomaly
    int mp;  // 0..4, times the Moon's mean anomaly
    int f2;  // -1..1, times twice the Moon's argument of latitude
};
constexpr std::array<PhaseTerm, 24> kPhaseTerms{{
    {-0.40720, -0.40614, 0, 0, 1, 0},
    {0.17241, 0.17302, 1, 1, 0, 0},
    {0.01608, 0.01614, 0, 0, 2, 0},
    {0.01039, 0.01043, 0, 0, 0, 1},
    {0.00739, 0.00734, 1, -1, 1, 0},
    {-0.00514, -0.00515, 1, 1, 1, 0},
    {0.00208, 0.00209, 2, 2, 0, 0},
    {-0.00111, -0.00111, 0, 0, 1, -1},
    {-0.00057, -0.00057, 0, 0, 1, 1},
    {0.00056, 0.00056, 1, 1, 2, 0},
    {-0.00042, -0.00042, 0, 0, 3, 0},
    {0.00042, 0.00042, 1, 1, 0, 1},
    {0.00038, 0.00038, 1, 1, 0, -1},
    {-0.00024, -0.00024, 1, -1, 2, 0},
    // (the term in the node, -0.00017 sin omega, is added on its own)
    {-0.00007, -0.00007, 0, 2, 1, 0},
    {0.00004, 0.00004, 0, 0, 2, -1},
    {0.00004, 0.00004, 0, 3, 0, 0},
    {0.00003, 0.00003, 0, 1, 1, -1},
    {0.00003, 0.00003, 0, 0, 2, 1},
    {-0.00003, -0.00003, 0, 1, 1, 1},
    {0.00003, 0.00003, 0, -1, 1, 1},
    {-0.00002, -0.00002, 0, -1, 1, -1},
    {-0.00002, -0.00002, 0, 1, 3, 0},
    {0.00002, 0.00002, 0, 0, 4, 0},
}};
constexpr double kNodeTerm = -0.00017;

// The planetary arguments A1-A14 (degrees: constant, per lunation) and their amplitudes in days;
// A1 also has -0.009173 T^2.
struct PlanetaryTerm {
    double constant;
    double perLunation;
    double amplitude;
};
constexpr std::array<PlanetaryTerm, 14> kPlanetaryTerms{{
    {299.77, 0.107408, 0.000325},
    {251.88, 0.016321, 0.000165},
    {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126},
    {84.66, 18.206239, 0.000110},
    {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},
    {154.84, 7.306860, 0.000056},
    {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},
    {291.34, 1.844379, 0.000040},
    {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035},
    {331.55, 3.592518, 0.000023},
}};

// Phasor^n for n in [lowest, lowest + N): the multiples of an angle by repeated products, so
// the 24 terms cost three cosines and sines instead of 24 sines.
template <int Lowest, int N>
std::array<Phasor, N> Multiples(Phasor z) {
    std::array<Phasor, N> out{};
    Phasor p;
    for (int n = 0; n > Lowest; --n) p = p * Conj(z);
    for (int i = 0; i < N; ++i) {
        out[static_cast<std::size_t>(i)] = p;
        p = p * z;
    }
    return out;
}

// Meeus chapter 49 for a new moon (phase 0) or a full moon (phase 0.5) of lunation k.
double PhaseJde(std::int64_t lunation, bool full) {
    const double k = static_cast<double>(lunation) + (full ? 0.5 : 0.0);
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double meanJde = kFirstNewMoonJde + kSynodicMonth * k + 0.00015437 * t2 -
                           0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    const double sunAnomaly = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double moonAnomaly = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 -
                               0.000000058 * t4;
    const double latitude = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 +
                            0.000000011 * t4;
    const double node = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

    const auto ms = Multiples<-1, 5>(PhasorOfDegrees(sunAnomaly));
    const auto mps = Multiples<0, 5>(PhasorOfDegrees(moonAnomaly));
    const auto fs = Multiples<-1, 3>(PhasorOfDegrees(2.0 * latitude));
    const double ePowers[3] = {1.0, e, e * e};
    double correction = kNodeTerm * SmallTermSin(node);
    for (const PhaseTerm& term : kPhaseTerms) {
        const Phasor z = ms[static_cast<std::size_t>(term.m + 1)] *
                         mps[static_cast<std::size_t>(term.mp)] *
                         fs[static_cast<std::size_t>(term.f2 + 1)];
        correction += (full ? term.fullMoon : term.newMoon) *
                      ePowers[static_cast<std::size_t>(term.ePower)] * z.s;
    }
    for (std::size_t i = 0; i < kPlanetaryTerms.size(); ++i) {
        const PlanetaryTerm& a = kPlanetaryTerms[i];
        const double argument = a.constant + a.perLunation * k - (i == 0 ? 0.009173 * t2 : 0.0);
        correction += a.amplitude * SmallTermSin(argument);
    }
    return meanJde + correction;
}

double JdeToUt(double jde) {
    const double year = 2000.0 + (jde - 2'451'545.0) / 365.25;
    return jde - DeltaTSeconds(year) / kSecondsPerDay;
}

// A lunation's days lie within a month of the day asked for, whose day count has 32 bits; only
// at the very ends of the 32 bits can one fall outside, and it stops at the end.
DayCount DayCountOfJdn(double jdn, const SkyPlace& place) {
    const auto whole = static_cast<std::int64_t>(jdn);
    const std::optional<DayCount> n = JdnToDayCount(whole, place.correlation);
    if (n) return *n;
    return whole < place.correlation ? std::numeric_limits<DayCount>::min()
                                     : std::numeric_limits<DayCount>::max();
}

// A local day's number from a time: local mean time runs longitude/360 days ahead of UT.
std::int32_t LocalDayCount(double ut, const SkyPlace& place) {
    return DayCountOfJdn(std::floor(ut + place.longitudeDeg / 360.0 + 0.5), place);
}

// 18:00 local mean time of the local day of the day count.
double EveningUt(std::int32_t dayCount, const SkyPlace& place) {
    return static_cast<double>(DayCountToJdn(dayCount, place.correlation)) + 0.25 - place.longitudeDeg / 360.0;
}

// The first day whose evening is at or after a conjunction.
std::int32_t FirstEveningDay(double ut, const SkyPlace& place) {
    return DayCountOfJdn(std::ceil(ut - 0.25 + place.longitudeDeg / 360.0), place);
}

SkyLunation MakeLunation(std::int64_t k, double newMoonUt, double nextNewMoonUt,
                         const SkyPlace& place, SkyPhases phases) {
    SkyLunation l;
    l.k = k;
    l.newMoonUt = newMoonUt;
    l.nextNewMoonUt = nextNewMoonUt;
    l.newMoonDay = LocalDayCount(newMoonUt, place);
    l.nextNewMoonDay = LocalDayCount(nextNewMoonUt, place);
    if (phases == SkyPhases::NewAndFullMoons) {
        l.fullMoonUt = FullMoonUt(k);
        l.fullMoonDay = LocalDayCount(l.fullMoonUt, place);
    } else {
        l.fullMoonUt = std::numeric_limits<double>::quiet_NaN();
    }
    l.firstDay = FirstEveningDay(newMoonUt, place);
    l.lastDay = FirstEveningDay(nextNewMoonUt, place) - 1;
    return l;
}

}  // namespace

// Espenak and Meeus (2006), the polynomial expressions of the NASA eclipse canon.
double DeltaTSeconds(double y) {
    if (y < -500.0) {
        const double u = (y - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    }
    if (y < 500.0) {
        const double u = y / 100.0;
        return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 +
               u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
    }
    if (y < 1600.0) {
        const double u = (y - 1000.0) / 100.0;
        return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 +
               u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700.0) {
        const double t = y - 1600.0;
        return 120.0 + t * (-0.9808 + t * (-0.01532 + t / 7129.0));
    }
    if (y < 1800.0) {
        const double t = y - 1700.0;
        return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000.0)));
    }
    if (y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 +
               t * (-0.0004473624 + t / 233174.0))));
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 +
               t * 0.00002373599))));
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (y - 1820.0) / 100.0;
    if (y < 2150.0) return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    return -20.0 + 32.0 * u * u;
}

double NewMoonJde(std::int64_t k) { return PhaseJde(k, false); }
double FullMoonJde(std::int64_t k) { return PhaseJde(k, true); }
double NewMoonUt(std::int64_t k) { return JdeToUt(NewMoonJde(k)); }
double FullMoonUt(std::int64_t k) { return JdeToUt(FullMoonJde(k)); }

bool InSkyRange(std::int32_t dayCount, std::int32_t correlation) {
    const std::int64_t jdn = DayCountToJdn(dayCount, correlation);
    return jdn >= kSkyFirstJdn && jdn <= kSkyLastJdn;
}

SkyLunation SkyLunationOfDay(std::int32_t dayCount, const SkyPlace& place, SkyPhases phases) {
    const double evening = EveningUt(dayCount, place);
    // The mean phase is within a day or so of the true conjunction in UT (the periodic terms
    // reach 0.6 days, delta-T a day in 3500 BC), so one or two steps settle it.
    auto k = static_cast<std::int64_t>(std::floor((evening - kFirstNewMoonJde) / kSynodicMonth));
    double start = NewMoonUt(k);
    while (start > evening) start = NewMoonUt(--k);
    double next = NewMoonUt(k + 1);
    while (next <= evening) {
        start = next;
        next = NewMoonUt(++k + 1);
    }
    return MakeLunation(k, start, next, place, phases);
}

SkyLunation NextSkyLunation(const SkyLunation& l, const SkyPlace& place, SkyPhases phases) {
    return MakeLunation(l.k + 1, l.nextNewMoonUt, NewMoonUt(l.k + 2), place, phases);
}

SkyData SkyDataInLunation(const SkyLunation& l, std::int32_t dayCount, const SkyPlace& place) {
    const double age = EveningUt(dayCount, place) - l.newMoonUt;
    SkyData d;
    d.moonAgeTenths = static_cast<std::int32_t>(std::floor(age * 10.0 + 0.5));
    d.newMoonDay = l.newMoonDay;
    d.nextNewMoonDay = l.nextNewMoonDay;
    d.fullMoonDay = l.fullMoonDay;
    d.lunationDays = l.nextNewMoonDay - l.newMoonDay;
    return d;
}

std::optional<SkyData> SkyWalker::At(std::int32_t dayCount) {
    // A longitude past a full turn is no place; NaN fails the test too.
    if (!InSkyRange(dayCount, place_.correlation) || !(std::fabs(place_.longitudeDeg) <= 360.0))
        return std::nullopt;
    if (last_ && dayCount > last_->lastDay && dayCount <= last_->lastDay + 30)
        last_ = NextSkyLunation(*last_, place_, phases_);
    if (!last_ || dayCount < last_->firstDay || dayCount > last_->lastDay)
        last_ = SkyLunationOfDay(dayCount, place_, phases_);
    return SkyDataInLunation(*last_, dayCount, place_);
}

std::optional<SkyData> ComputeSkyData(std::int32_t dayCount, std::int32_t correlation,
                                      double longitudeDeg) {
    SkyWalker walker{{correlation, longitudeDeg}};
    return walker.At(dayCount);
}

}  // namespace tunk
