#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// In a header, so that its method can be called by name.
class Mailbox : public Component {
public:
    void Receive(std::string text) { received.push_back(std::move(text)); }

    std::vector<std::string> received;
};

}  // namespace engine
