/*
 * Checks how a culture is chosen: from a locale name, from the environment, from a configured name
 * at first use, and through nested scopes. Environment variables belong to the whole process, so a
 * small guard class puts them back after each case. The process culture is settled once, which is
 * why the first-use cases run in child processes that report through their exit code.
 */
#include "platform/core/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vt {
namespace {

// Sets or clears an environment variable and restores it afterwards.
class EnvVar {
public:
    // A null value removes the variable, which is different from setting it to some text.
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the pointer from getenv may become invalid once setenv or
        // unsetenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Has no value when the variable did not exist, so the destructor removes it again instead of
    // leaving it defined.
    std::optional<std::string> old_;
};

// Letter case, underscore or hyphen, surrounding spaces and the encoding suffix make no
// difference. A region not in the table falls back on its language: de_AT.UTF-8 gives de-DE.
TEST(CultureSelection, LocaleNamesMapToTableEntries) {
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE", "de-DE"},
        {"de_DE", "de-DE"},
        {"de_DE.UTF-8", "de-DE"},
        {"DE_de", "de-DE"},
        {"de", "de-DE"},
        {"de_AT.UTF-8", "de-DE"},
        {"fr_FR", "fr-FR"},
        {"ru", "ru-RU"},
        {" en-US ", "en-US"},
        {"en_US.UTF-8@euro", "en-US"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"xx_YY", ""},
        {"garbage!", ""},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(Culture::byName(locale).name(), name) << locale;
    // byName returns a culture even for an unknown name; find is the call that tells the two
    // apart.
    EXPECT_FALSE(Culture::find("xx_YY").has_value());
    EXPECT_TRUE(Culture::find("C").has_value());
}

TEST(CultureSelection, TheInvariantCultureComesFirst) {
    const Culture& c = Culture::all().front();
    EXPECT_EQ(c.name(), "");
    EXPECT_EQ(c.shortDatePattern(), "MM/dd/yyyy");
    EXPECT_EQ(c.longTimePattern(), "HH:mm:ss");
    EXPECT_EQ(c.decimalSeparator(), ".");
}

TEST(CultureSelection, EnvironmentPrefersLcAllOverLang) {
    {
        EnvVar all("LC_ALL", "de_DE.UTF-8"), lang("LANG", "fr_FR.UTF-8");
        EXPECT_EQ(Culture::fromEnvironment().name(), "de-DE");
    }
    {
        EnvVar all("LC_ALL", ""), lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(Culture::fromEnvironment().name(), "ru-RU");
    }
    {
        EnvVar all("LC_ALL", nullptr), lang("LANG", "C");
        EXPECT_EQ(Culture::fromEnvironment().name(), "");
    }
    {
        EnvVar all("LC_ALL", nullptr), lang("LANG", nullptr);
        EXPECT_EQ(Culture::fromEnvironment().name(), "");
    }
}

// The first use of Culture::current() fixes the process culture, so each case runs in a fresh process.
int firstCultureName(const char* configured, const char* expected) {
    ::setenv("VANTREK_CULTURE", configured, 1);
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // Ends the child at once, without exit handlers or static destructors, and passes the
    // comparison on as exit code 0 or 1.
    std::_Exit(Culture::current().name() == expected ? 0 : 1);
}

TEST(CultureSelection, ConfiguredCultureOverridesTheEnvironmentAtFirstUse) {
    // The threadsafe style starts the test program anew for each child. A plain fork would inherit
    // a culture that an earlier test had already settled.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(firstCultureName("ru_RU", "ru-RU"), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(firstCultureName("C", ""), testing::ExitedWithCode(0), "");
    // An unknown configured name leaves a message on stderr, and the choice then falls to LANG.
    EXPECT_EXIT(firstCultureName("klingon", "fr-FR"), testing::ExitedWithCode(0), "Unknown culture");
    EXPECT_EXIT(firstCultureName("", "fr-FR"), testing::ExitedWithCode(0), "");
}

TEST(CultureSelection, ScopedCultureRestoresThePreviousOne) {
    const std::string before = Culture::current().name();
    {
        ScopedCulture outer("de-DE");
        EXPECT_EQ(Culture::current().formatFloat(12.5f), "12,5");
        {
            // A scope can be opened with a name or with a culture object, and closing it brings
            // back the one around it.
            ScopedCulture inner(Culture::byName("en-US"));
            EXPECT_EQ(Culture::current().name(), "en-US");
        }
        EXPECT_EQ(Culture::current().name(), "de-DE");
    }
    EXPECT_EQ(Culture::current().name(), before);
}

}  // namespace
}  // namespace vt
