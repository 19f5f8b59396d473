#include "calendar/sky_fit.h"

#include <algorithm>
#include <cmath>

namespace tunk {

double MoonAgeDifference(std::int32_t recordedDays, std::int32_t skyTenths) {
    const double month = 2 * kHalfSynodicMonth;
    const double d = recordedDays - skyTenths / 10.0;
    return d - month * std::round(d / month);
}

std::vector<CorrelationFit> FitCorrelations(const std::vector<RecordedMoonAge>& ages,
                                            std::int32_t from, std::int32_t to,
                                            double longitudeDeg) {
    if (to < from) return {};
    const auto count = static_cast<std::size_t>(std::int64_t{to} - from + 1);
    struct Sums {
        double diff = 0, absDiff = 0, maxAbs = 0;
        std::int32_t n = 0, within = 0;
    };
    std::vector<Sums> sums(count);
    auto add = [&](std::size_t i, std::int32_t recorded, std::int32_t tenths) {
        const double d = MoonAgeDifference(recorded, tenths);
        Sums& s = sums[i];
        s.diff += d;
        s.absDiff += std::fabs(d);
        s.maxAbs = std::max(s.maxAbs, std::fabs(d));
        ++s.n;
        if (std::fabs(d) <= 1.0) ++s.within;
    };
    for (const RecordedMoonAge& a : ages) {
        // The walker's "day count" here is the JDN itself (correlation 0).
        SkyWalker walker{{0, longitudeDeg}, SkyPhases::NewMoonsOnly};
        if (a.jdnFixed) {
            if (a.day < kSkyFirstJdn || a.day > kSkyLastJdn) continue;
            const auto sky = walker.At(static_cast<std::int32_t>(a.day));
            for (std::size_t i = 0; i < count; ++i) add(i, a.ageDays, sky->moonAgeTenths);
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t jdn = a.day + from + static_cast<std::int64_t>(i);
            if (jdn < kSkyFirstJdn || jdn > kSkyLastJdn) continue;
            add(i, a.ageDays, walker.At(static_cast<std::int32_t>(jdn))->moonAgeTenths);
        }
    }
    std::vector<CorrelationFit> fits(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Sums& s = sums[i];
        CorrelationFit& f = fits[i];
        f.correlation = static_cast<std::int32_t>(from + static_cast<std::int64_t>(i));
        f.inscriptions = s.n;
        if (s.n > 0) {
            f.meanDiff = s.diff / s.n;
            f.meanAbsDiff = s.absDiff / s.n;
            f.maxAbsDiff = s.maxAbs;
        }
        f.withinOneDay = s.within;
    }
    std::stable_sort(fits.begin(), fits.end(), [](const CorrelationFit& a, const CorrelationFit& b) {
        if ((a.inscriptions == 0) != (b.inscriptions == 0)) return b.inscriptions == 0;
        return a.meanAbsDiff < b.meanAbsDiff;
    });
    return fits;
}

}  // namespace tunk
