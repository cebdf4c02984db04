// Hosts the shop's card bag: registers its object tree and asks the scripts to build the bag's control on it.

#pragma once

#include <string>

#include "engine/scene/component.h"

class ShopCardBag : public engine::Component {
public:
    void OnStart() override;

    /// The object template name under which the tree is registered.
    AUTHORED std::string path = "BundleResource/scene/choukajiemian_new/ChouKaJieMian_new";
};
