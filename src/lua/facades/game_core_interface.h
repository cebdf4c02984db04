// A facade kept for the core services that the scripts may come to need. It has no operations yet.

#pragma once

namespace QVClient::LuaInterface {

class GameCoreInterface {
public:
    GameCoreInterface() = default;
};

}  // namespace QVClient::LuaInterface
