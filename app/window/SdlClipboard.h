#pragma once
// The desktop's clipboard through SDL (needs SDL's video to be running).
#include "platform/services/Clipboard.h"

namespace vt {

class SdlClipboard : public Clipboard {
public:
    bool setText(const std::string& text, std::string& error) override;
    std::string text() const override;
};

}  // namespace vt
