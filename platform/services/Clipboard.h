#pragma once
// The system clipboard's text. The window provides the desktop's; headless runs keep the text in
// memory.
#include <string>

namespace vt {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False, with a reason, when the text could not be placed.
    virtual bool setText(const std::string& text, std::string& error) = 0;
    virtual std::string text() const = 0;
};

class MemoryClipboard : public Clipboard {
public:
    bool setText(const std::string& text, std::string&) override {
        text_ = text;
        return true;
    }
    std::string text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace vt
