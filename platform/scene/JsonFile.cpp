#include "platform/scene/JsonFile.h"

#include "platform/scene/JsonPlace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace vt {

namespace {
using json = nlohmann::json;

// Content files are small; anything this big is not one.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024 * 1024;

// Reads the text as a stream of parser events, before the document is built, to find repeated keys
// (which the parser would silently let win) and report them where they are. Each object keeps
// the set of its own keys, so the check is linear in the size of the text; places are spelled
// out only for an error, so that deep documents stay cheap.
class DuplicateKeyFinder : public nlohmann::json_sax<json> {
public:
    DuplicateKeyFinder(std::string file, std::vector<LoadError>& errors) : file_(std::move(file)), errors_(errors) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        value();
        frames_.emplace_back(false);
        return true;
    }
    bool key(string_t& key) override {
        Frame& f = frames_.back();
        f.key = key;
        if (!f.keys.insert(key).second) errors_.push_back({file_, place(), "the key \"" + key + "\" appears twice"});
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        value();
        frames_.emplace_back(true);
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // Reported by the caller, with its line and column for a parse error.
        if (const auto* parseError = dynamic_cast<const json::parse_error*>(&e)) throw *parseError;
        throw std::runtime_error(e.what());
    }

private:
    struct Frame {
        explicit Frame(bool isArray) : array(isArray) {}
        bool array;
        std::size_t next = 0;  // elements of an array seen so far
        std::unordered_set<std::string> keys;
        std::string key;  // the key of the value being read in an object
    };

    // The place of the value being read.
    std::string place() const {
        std::string out;
        for (const Frame& f : frames_) out = f.array ? jsonPlace(out, f.next - 1) : jsonPlace(out, f.key);
        return out;
    }
    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
        return true;
    }
    bool close() {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }

    std::string file_;
    std::vector<LoadError>& errors_;
    std::vector<Frame> frames_;
};

// The reason of a parse error without the library's prefix and position.
std::string parseReason(const std::string& what) {
    const auto at = what.find("parse error");
    if (at == std::string::npos) return what;
    const auto colon = what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<LoadError>& errors) {
    std::vector<LoadError> duplicates;
    DuplicateKeyFinder finder(file, duplicates);
    json doc;
    try {
        // Two linear passes: the check, then the document (the parser's own callback form would
        // rescan every array at the end of each object in it).
        json::sax_parse(text, &finder);
        if (duplicates.empty()) doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The byte count points just past the character that broke the text.
        const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const auto lineStart = text.rfind('\n', end == 0 ? std::string::npos : end - 1);
        LoadError err{file, "", "malformed JSON: " + parseReason(e.what())};
        err.line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        err.column = static_cast<int>(end - (lineStart == std::string::npos || end == 0 ? 0 : lineStart + 1)) + 1;
        errors.push_back(std::move(err));
        return std::nullopt;
    } catch (const std::exception& e) {
        errors.push_back({file, "", std::string("cannot read the JSON: ") + e.what()});
        return std::nullopt;
    }
    if (!duplicates.empty()) {
        errors.insert(errors.end(), duplicates.begin(), duplicates.end());
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<LoadError>& errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        errors.push_back({path, "", "no such file"});
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        errors.push_back({path, "", "not a file"});
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        errors.push_back({path, "", "the file is too big (" + std::to_string(size) + " bytes)"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        errors.push_back({path, "", "cannot read the file"});
        return std::nullopt;
    }
    return parseJsonText(text.str(), path, errors);
}

}  // namespace vt
