#pragma once
// Reads the JSON of a scene, template or build list file. A missing, unreadable or malformed file,
// or an object that repeats a key, is reported as load errors and gives no document.
#include "platform/scene/LoadError.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<LoadError>& errors);
// `file` names the text in the errors.
std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<LoadError>& errors);

}  // namespace vt
