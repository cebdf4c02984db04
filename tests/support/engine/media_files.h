#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/folder.h"
#include "engine/io/path.h"

namespace testing_support {

/// Has the ffmpeg program make a sound or a video, so that none needs to be kept in the repository.
inline void MakeMediaFile(const std::string& path, const std::string& arguments) {
    engine::Folder::Create(engine::Path::Parent(path));
    const std::string command = "ffmpeg -nostdin -y -loglevel error " + arguments + " '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace testing_support
