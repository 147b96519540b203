#pragma once
// A culture's text forms for numbers and date-times, the table of known cultures, and the
// process-wide current culture that labels and stored times are written in.
#include "platform/core/LocalDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Culture {
public:
    // The invariant culture.
    Culture();
    // Date and time patterns use d, dd, M, MM, yyyy, H, HH, h, hh, m, mm, s, ss and tt (the AM/PM
    // designator); any other character stands for itself.
    Culture(std::string name, std::string decimalSeparator, std::string shortDatePattern, std::string longTimePattern,
            std::string amDesignator, std::string pmDesignator);

    const std::string& name() const { return name_; }  // "" for the invariant culture
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    const std::string& shortDatePattern() const { return shortDatePattern_; }
    const std::string& longTimePattern() const { return longTimePattern_; }
    const std::string& amDesignator() const { return amDesignator_; }
    const std::string& pmDesignator() const { return pmDesignator_; }

    // Plain decimal digits, a leading minus when negative, no group separators.
    std::string formatInt(std::int32_t value) const;
    // The general form with at most seven significant digits: 30, 12.5, 1.234568E+07, 1E-05.
    // Halves round away from zero; exponent form when the decimal exponent is 7 or more or
    // -5 or less. Negative zero shows as 0; NaN, Infinity and -Infinity are spelled out.
    std::string formatFloat(float value) const;
    // A whole number, halves rounded away from zero, no decimal places: 27.5 -> 28, -15.2 -> -15.
    // A value that rounds to zero shows as 0.
    std::string formatWhole(double value) const;
    // A run's time as minutes, seconds and hundredths with this culture's decimal separator:
    // 79.744 -> "1:19.74", 5.2 -> "0:05.20". Hundredths are cut, not rounded, so a time never
    // shows better than it was; negative and broken times show as 0:00.00.
    std::string formatRaceTime(double seconds) const;

    // The general date-time form: short date pattern, one space, long time pattern.
    std::string formatDateTime(const LocalDateTime& time) const;
    // Reads what formatDateTime writes: surrounding whitespace and one- or two-digit fields are
    // accepted, designators in any letter case. Returns false, leaving `out` alone, for text that
    // does not match the patterns or names an impossible date or time.
    bool parseDateTime(const std::string& text, LocalDateTime& out) const;

    // Every culture in the table, the invariant one first.
    static const std::vector<Culture>& all();
    static const Culture& invariant();
    // A culture by locale name, case-insensitive: "de-DE", "de_DE", "de_DE.UTF-8", or a bare
    // language "de" (which also stands in for regions the table lacks, as in "de_AT").
    // "", "C" and "POSIX" name the invariant culture. nullopt when nothing matches.
    static std::optional<Culture> find(const std::string& localeName);
    // As find, with the invariant culture for unknown names.
    static Culture byName(const std::string& localeName);
    // The culture of the process environment: LC_ALL, else LANG; invariant when neither names one.
    static Culture fromEnvironment();

    // The process-wide culture. At first use it comes from VANTREK_CULTURE when that names a known
    // culture, otherwise from the environment.
    static const Culture& current();
    static void setCurrent(const Culture& culture);

private:
    std::string name_;
    std::string decimalSeparator_;
    std::string shortDatePattern_;
    std::string longTimePattern_;
    std::string amDesignator_;
    std::string pmDesignator_;
};

// Makes a culture current for its lifetime and puts the previous one back afterwards.
class ScopedCulture {
public:
    explicit ScopedCulture(const Culture& culture);
    explicit ScopedCulture(const std::string& localeName) : ScopedCulture(Culture::byName(localeName)) {}
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    Culture previous_;
};

}  // namespace vt
