#pragma once

#include "engine/scene/asset.h"

namespace engine {

/// What a ".txt" file loads as.
class TextFile : public Asset {
public:
    explicit TextFile(std::string text) : text(std::move(text)) {}

    const std::string& Text() const { return text; }

private:
    std::string text;
};

}  // namespace engine
