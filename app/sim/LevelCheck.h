#pragma once
// The level check of the headless runner: loads every scene of the build list and reports what
// would leave the game short at run time, each with its file and place:
//  - a scene (or a template it uses) that does not load, with the loader's errors; a template
//    that does not exist is one of these;
//  - a reference field that the game needs but the scene left unset;
//  - a tag field whose value no object carries, neither in the scene nor in the templates it
//    (directly or through other templates) spawns; also the fixed tags a behaviour looks up.
// Which fields count is the registry's field metadata: each type's describe() marks its required
// references (with the reason printed here), its tag fields and the tags it looks up by itself.
#include "platform/scene/LoadError.h"

#include <string>
#include <vector>

namespace vt {

class Engine;

struct LevelProblem {
    enum class Kind { Load, UnsetReference, UnknownTag, MissingTemplate };
    Kind kind = Kind::Load;
    std::string file;
    // A JSON place for load errors; otherwise the object path, the type and the field.
    std::string place;
    std::string reason;
    // Where malformed JSON stops being JSON; 0 otherwise.
    int line = 0;
    int column = 0;

    // "file at /place: reason" for load errors, "file: place: reason" otherwise.
    std::string text() const;
};

// A reference field of a type that must be set; `when` names a bool field of the same component
// that makes it needed only while true (empty: always needed).
struct RequiredReference {
    std::string type;
    std::string field;
    std::string why;
    std::string when;
};

// A text field of a type that holds a tag to compare against.
struct TagField {
    std::string type;
    std::string field;
};

// A tag that a type looks up by itself, whatever its fields say.
struct LookedUpTag {
    std::string type;
    std::string tag;
    std::string why;
};

class LevelCheck {
public:
    explicit LevelCheck(Engine& engine);

    // Every scene of the engine's build list, problems in list order, each reported once.
    std::vector<LevelProblem> checkBuildList();
    // One scene file.
    std::vector<LevelProblem> checkSceneFile(const std::string& path);

    // The registry's metadata as lists, every registered type in name order.
    static std::vector<RequiredReference> requiredReferences();
    static std::vector<TagField> tagFields();
    static std::vector<LookedUpTag> lookedUpTags();

private:
    Engine& engine_;
};

// Runs the check over the build list and prints one line per problem and a summary to stdout;
// 0 when nothing was found, 1 otherwise.
int runLevelCheck(Engine& engine);
// The same for a build list that cannot be used (a file that does not read, a missing "Menu"
// scene, a scene file that is not there): its errors as problem lines and the summary; gives 1.
int reportUnusableBuildList(const std::vector<LoadError>& errors);

}  // namespace vt
