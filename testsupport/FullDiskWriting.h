// File calls that behave as a full disk: the new file is created and the first half of its
// bytes reach it, then the write reports failure. Every other call goes to the system.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/FileWriting.h"

namespace qz58 {

class FullDiskWriting final : public FileWriting {
 public:
  NewFileResult WriteNewFile(const std::filesystem::path& file,
                             std::string_view bytes) const override {
    const NewFileResult partial =
        SystemFileWriting().WriteNewFile(file, bytes.substr(0, bytes.size() / 2));
    return partial == NewFileResult::AlreadyExists ? partial : NewFileResult::Failed;
  }
  bool ReplaceFile(const std::filesystem::path& source,
                   const std::filesystem::path& target) const override {
    return SystemFileWriting().ReplaceFile(source, target);
  }
};

}  // namespace qz58
