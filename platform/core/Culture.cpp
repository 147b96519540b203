/*
 * Writes numbers, race times and date-times as text by the conventions of a culture, and reads
 * date-times back. Formatting and parsing split the same joined date and time pattern with
 * tokenize(), so both follow one field order. Cultures come from a fixed table that find()
 * searches by locale name. The current one sits in a single static, chosen from the environment on
 * first use and replaced by setCurrent().
 */
#include "platform/core/Culture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vt {

namespace {

// Plain comparisons, unlike the <cctype> functions, do not depend on the C locale and accept bytes
// above 127, which occur in the UTF-8 designators.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string s) {
    for (char& c : s) c = lowerAscii(c);
    return s;
}

// ---- Numbers ----

constexpr int kSignificantDigits = 7;

// The decimal digits of a finite, non-zero magnitude rounded to at most seven significant
// digits (trailing zeros dropped), and the decimal exponent of the first digit.
struct RoundedDigits {
    std::string digits;
    int exponent = 0;
};

// Works on the printed decimal text, not by scaling the float, which would add rounding errors of
// its own. For 0.15625 the text begins 1.5625 and ends in e-01, giving digits "15625" and exponent
// -1. Zero, infinity and NaN must be dealt with by the caller.
RoundedDigits roundToSignificant(float magnitude) {
    // The float's exact decimal expansion (it needs at most about 112 digits), so that halves
    // are seen as halves and round away from zero.
    char buf[160];
#ifdef __cpp_lib_to_chars
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 120);
    const std::string text(buf, res.ptr);
#else
    // A standard library without floating-point to_chars (the web build's): printf's conversion
    // is exact as well.
    std::snprintf(buf, sizeof buf, "%.120e", static_cast<double>(magnitude));
    const std::string text(buf);
#endif
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (isDigit(text[i])) digits += text[i];
    int exponent = std::atoi(text.c_str() + e + 1);

    // The expansion is exact, so the eighth digit alone decides the rounding; no earlier rounding
    // can have pushed it up to 5.
    const bool roundUp = digits.size() > kSignificantDigits && digits[kSignificantDigits] >= '5';
    digits.resize(kSignificantDigits, '0');
    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // Reached when all seven digits were 9. The float nearest 0.01 is 0.0099999997...,
            // whose first seven digits are nines followed by a 7: they turn to zeros, a 1 goes in
            // front, the last zero is dropped and the exponent rises from -3 to -2, so it prints
            // as 0.01.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

// The exponent has a sign and at least two digits: 7 gives "E+07", -5 gives "E-05".
std::string exponentText(int exponent) {
    std::string text = exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

// ---- Date and time patterns ----

struct PatternToken {
    enum Kind { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, Designator } kind;
    int width = 0;     // digits written (numbers are zero-padded to it)
    std::string text;  // for literals
};

// A run of one pattern letter becomes one field whose width is the run's length; neighbouring
// other characters merge into one literal. "h:mm tt" gives Hour12 of width 1, ":", Minute of width
// 2, " " and Designator. There is no quoting, so the letters d, M, y, H, h, m, s and t cannot
// stand for themselves in a pattern.
std::vector<PatternToken> tokenize(const std::string& pattern) {
    std::vector<PatternToken> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        PatternToken::Kind kind = PatternToken::Literal;
        switch (c) {
            case 'd': kind = PatternToken::Day; break;
            case 'M': kind = PatternToken::Month; break;
            case 'y': kind = PatternToken::Year; break;
            case 'H': kind = PatternToken::Hour24; break;
            case 'h': kind = PatternToken::Hour12; break;
            case 'm': kind = PatternToken::Minute; break;
            case 's': kind = PatternToken::Second; break;
            case 't': kind = PatternToken::Designator; break;
            default: break;
        }
        if (kind == PatternToken::Literal) {
            if (!tokens.empty() && tokens.back().kind == PatternToken::Literal) tokens.back().text += c;
            else tokens.push_back({PatternToken::Literal, 0, std::string(1, c)});
            ++i;
            continue;
        }
        int width = static_cast<int>(run);
        if (kind == PatternToken::Year) width = width < 4 ? 4 : width;  // years are written in full
        else if (kind != PatternToken::Designator) width = width > 2 ? 2 : width;
        tokens.push_back({kind, width, {}});
        i += run;
    }
    return tokens;
}

// Pads but never cuts: 5 at width 2 gives "05", while 12 at width 1 stays "12".
void appendNumber(std::string& out, int value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// Matches `expected` at `pos`, ignoring ASCII letter case. An empty text always matches.
bool matchText(const std::string& text, std::size_t pos, const std::string& expected) {
    // The subtraction is unsigned, so pos must not exceed the text's length; parseDateTime() keeps
    // it at or below the end.
    if (text.size() - pos < expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (lowerAscii(text[pos + i]) != lowerAscii(expected[i])) return false;
    return true;
}

// ---- The table ----

std::vector<Culture> makeTable() {
    // Order matters: invariant() takes the first entry, and find() settles a language without an
    // exact match on its first entry, so "en-AU" gets en-US, not en-GB.
    return {
        Culture{},
        Culture{"en-US", ".", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
        Culture{"en-GB", ".", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        Culture{"de-DE", ",", "dd.MM.yyyy", "HH:mm:ss", "AM", "PM"},
        Culture{"fr-FR", ",", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        Culture{"es-ES", ",", "dd/MM/yyyy", "H:mm:ss", "AM", "PM"},
        Culture{"it-IT", ",", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        Culture{"pt-BR", ",", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
        Culture{"ru-RU", ",", "dd.MM.yyyy", "H:mm:ss", "AM", "PM"},
        Culture{"tr-TR", ",", "d.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS"},
        Culture{"ja-JP", ".", "yyyy/MM/dd", "H:mm:ss", "午前", "午後"},
        Culture{"zh-CN", ".", "yyyy/M/d", "H:mm:ss", "上午", "下午"},
        Culture{"ko-KR", ".", "yyyy-MM-dd", "tt h:mm:ss", "오전", "오후"},
    };
}

std::string languageOf(const std::string& lowerName) { return lowerName.substr(0, lowerName.find('-')); }

Culture initialCulture() {
    const char* configured = std::getenv("VANTREK_CULTURE");
    if (configured != nullptr && *configured != '\0') {
        // Uses find() and not byName(), because byName() would turn an unknown name into the
        // invariant culture without the warning or the fall back to the environment.
        if (auto culture = Culture::find(configured)) return *culture;
        Log::warning(std::string("Unknown culture \"") + configured + "\" in VANTREK_CULTURE; using the environment's");
    }
    return Culture::fromEnvironment();
}

Culture& currentStorage() {
    // Initialised at the first call, even when that call comes from setCurrent(); later changes to
    // the environment variables have no effect.
    static Culture culture = initialCulture();
    return culture;
}

}  // namespace

Culture::Culture() : Culture("", ".", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM") {}

Culture::Culture(std::string name, std::string decimalSeparator, std::string shortDatePattern,
                 std::string longTimePattern, std::string amDesignator, std::string pmDesignator)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      shortDatePattern_(std::move(shortDatePattern)),
      longTimePattern_(std::move(longTimePattern)),
      amDesignator_(std::move(amDesignator)),
      pmDesignator_(std::move(pmDesignator)) {}

std::string Culture::formatInt(std::int32_t value) const { return std::to_string(value); }

// Rounds to seven significant digits first and picks the notation from the rounded exponent. With
// a "." separator, 12.5 stays "12.5", 12345678 becomes "1.234568E+07" and 0.00001 becomes "1E-05".
std::string Culture::formatFloat(float value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";  // both zeros

    const RoundedDigits r = roundToSignificant(std::fabs(value));
    std::string out = value < 0 ? "-" : "";
    const std::string& d = r.digits;
    // Exponents from -4 to 6 are written out in full, so 0.0001 is the smallest power of ten
    // without an E.
    if (r.exponent >= kSignificantDigits || r.exponent < -4) {
        out += d[0];
        if (d.size() > 1) out += decimalSeparator_ + d.substr(1);
        return out + exponentText(r.exponent);
    }
    if (r.exponent < 0) {
        out += "0" + decimalSeparator_;
        // The digit before the separator is already a zero, so one fewer is needed than the
        // exponent says: 0.05 has digit "5" and exponent -2, and gets one zero after the
        // separator.
        out.append(static_cast<std::size_t>(-r.exponent - 1), '0');
        return out + d;
    }
    const auto integerDigits = static_cast<std::size_t>(r.exponent) + 1;
    if (d.size() <= integerDigits) {
        out += d;
        // Puts back the trailing zeros that rounding dropped: 1500 arrives as "15" with exponent
        // 3, so four integer digits are due and two zeros are added.
        out.append(integerDigits - d.size(), '0');
        return out;
    }
    return out + d.substr(0, integerDigits) + decimalSeparator_ + d.substr(integerDigits);
}

std::string Culture::formatWhole(double value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Halves round away from zero, so 2.5 gives "3". The test below also catches negative zero,
    // which -0.4 rounds to and which would otherwise print a minus sign.
    const double rounded = std::round(value);
    if (rounded == 0) return "0";
    // The largest double has 309 digits before the point, so with a sign it fits.
    char buf[400];
#ifdef __cpp_lib_to_chars
    const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
#else
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    return std::string(buf);
#endif
}

std::string Culture::formatRaceTime(double seconds) const {
    // Within a day's worth of hundredths; a hair below a whole hundredth still counts as it.
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 8640000.0) : 0.0;
    // Hundredths are cut off, not rounded. The small addition repairs products such as 0.29 * 100,
    // which comes out just under 29 in binary and would lose a hundredth.
    const auto hundredths = static_cast<long long>(std::floor(clamped * 100 + 1e-6));
    // 83.456 seconds are 8345 hundredths: 1 minute, 23 seconds and 45 hundredths, "1:23.45".
    // Minutes are not carried into hours, so 3725 seconds give "62:05.00".
    const long long minutes = hundredths / 6000, secs = hundredths / 100 % 60, cents = hundredths % 100;
    std::string out = std::to_string(minutes) + ":";
    out += (secs < 10 ? "0" : "") + std::to_string(secs) + decimalSeparator_;
    out += (cents < 10 ? "0" : "") + std::to_string(cents);
    return out;
}

std::string Culture::formatDateTime(const LocalDateTime& time) const {
    std::string out;
    for (const PatternToken& t : tokenize(shortDatePattern_ + " " + longTimePattern_)) {
        switch (t.kind) {
            case PatternToken::Literal: out += t.text; break;
            case PatternToken::Day: appendNumber(out, time.day, t.width); break;
            case PatternToken::Month: appendNumber(out, time.month, t.width); break;
            case PatternToken::Year: appendNumber(out, time.year, t.width); break;
            case PatternToken::Hour24: appendNumber(out, time.hour, t.width); break;
            // On the 12-hour clock both midnight and noon read 12, and 13 reads 1; only the
            // designator tells the halves of the day apart.
            case PatternToken::Hour12: appendNumber(out, time.hour % 12 == 0 ? 12 : time.hour % 12, t.width); break;
            case PatternToken::Minute: appendNumber(out, time.minute, t.width); break;
            case PatternToken::Second: appendNumber(out, time.second, t.width); break;
            case PatternToken::Designator: out += time.hour < 12 ? amDesignator_ : pmDesignator_; break;
        }
    }
    return out;
}

// Walks the pattern and the text together and fails at the first mismatch. It works on a local
// result, so `out` is untouched on failure.
bool Culture::parseDateTime(const std::string& text, LocalDateTime& out) const {
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && isSpace(text[pos])) ++pos;
    while (end > pos && isSpace(text[end - 1])) --end;

    LocalDateTime result{};
    int hour12 = -1;
    bool pm = false;
    for (const PatternToken& t : tokenize(shortDatePattern_ + " " + longTimePattern_)) {
        if (t.kind == PatternToken::Literal) {
            for (char c : t.text) {
                if (isSpace(c)) {
                    // Any run of whitespace stands for a space in the pattern.
                    if (pos >= end || !isSpace(text[pos])) return false;
                    while (pos < end && isSpace(text[pos])) ++pos;
                } else {
                    if (pos >= end || text[pos] != c) return false;
                    ++pos;
                }
            }
            continue;
        }
        if (t.kind == PatternToken::Designator) {
            // Try the longer designator first so that one never matches a prefix of the other.
            const bool pmFirst = pmDesignator_.size() > amDesignator_.size();
            const std::string& first = pmFirst ? pmDesignator_ : amDesignator_;
            const std::string& second = pmFirst ? amDesignator_ : pmDesignator_;
            // The text is cut at `end` so that a designator cannot match into the trimmed
            // whitespace.
            if (matchText(text.substr(0, end), pos, first)) {
                pm = pmFirst;
                pos += first.size();
            } else if (matchText(text.substr(0, end), pos, second)) {
                pm = !pmFirst;
                pos += second.size();
            } else {
                return false;
            }
            continue;
        }
        // Years take exactly their width; the other fields one or two digits.
        const std::size_t minDigits = t.kind == PatternToken::Year ? static_cast<std::size_t>(t.width) : 1;
        // Two digits at most for the other fields also means "dd" accepts "5" as well as "05",
        // though formatting writes the latter.
        const std::size_t maxDigits = t.kind == PatternToken::Year ? static_cast<std::size_t>(t.width) : 2;
        std::size_t digits = 0;
        int value = 0;
        while (pos < end && digits < maxDigits && isDigit(text[pos])) {
            value = value * 10 + (text[pos++] - '0');
            ++digits;
        }
        if (digits < minDigits) return false;
        switch (t.kind) {
            case PatternToken::Day: result.day = value; break;
            case PatternToken::Month: result.month = value; break;
            case PatternToken::Year: result.year = value; break;
            case PatternToken::Hour24: result.hour = value; break;
            case PatternToken::Hour12: hour12 = value; break;
            case PatternToken::Minute: result.minute = value; break;
            case PatternToken::Second: result.second = value; break;
            default: break;
        }
    }
    if (pos != end) return false;
    // The 12-hour value is settled only after the loop, since the designator may come before the
    // hour (ko-KR) or after it (en-US). 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return false;
        result.hour = hour12 % 12 + (pm ? 12 : 0);
    }
    // Until here fields were checked only for their digits; the date and time as a whole are
    // judged now.
    if (!result.isValid()) return false;
    out = result;
    return true;
}

const std::vector<Culture>& Culture::all() {
    // Built once and never changed, so references into it, such as the one from invariant(), stay
    // valid.
    static const std::vector<Culture> table = makeTable();
    return table;
}

const Culture& Culture::invariant() { return all().front(); }

// Tries the exact name, then the language alone. "de_AT.UTF-8" is reduced to "de-at", matches no
// entry and falls to de-DE through "de". An empty name, "C" and "POSIX" mean the invariant
// culture; only an unknown language gives nullopt.
std::optional<Culture> Culture::find(const std::string& localeName) {
    std::size_t begin = 0;
    std::size_t end = localeName.size();
    while (begin < end && isSpace(localeName[begin])) ++begin;
    while (end > begin && isSpace(localeName[end - 1])) --end;
    std::string name = localeName.substr(begin, end - begin);
    name = lowerAscii(name.substr(0, name.find_first_of(".@")));  // drop encoding and modifier
    for (char& c : name)
        if (c == '_') c = '-';
    if (name.empty() || name == "c" || name == "posix") return invariant();

    for (const Culture& c : all())
        if (lowerAscii(c.name()) == name) return c;
    const std::string language = languageOf(name);
    for (const Culture& c : all())
        if (!c.name().empty() && languageOf(lowerAscii(c.name())) == language) return c;
    return std::nullopt;
}

Culture Culture::byName(const std::string& localeName) {
    if (auto culture = find(localeName)) return *culture;
    return invariant();
}

Culture Culture::fromEnvironment() {
    // The first variable that is set and not empty decides: an unknown locale in LC_ALL gives the
    // invariant culture and LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return byName(value);
    }
    return invariant();
}

const Culture& Culture::current() { return currentStorage(); }

// Assigns into the static in place, so a reference obtained earlier from current() shows the new
// culture from then on.
void Culture::setCurrent(const Culture& culture) { currentStorage() = culture; }

ScopedCulture::ScopedCulture(const Culture& culture) : previous_(Culture::current()) { Culture::setCurrent(culture); }

ScopedCulture::~ScopedCulture() { Culture::setCurrent(previous_); }

}  // namespace vt
