#include "app/dialog/RegisteredListFile.h"

#include "app/dialog/SettingsDialog.h"
#include "platform/TextFile.h"

namespace qz58 {

std::vector<std::u16string> LoadRegisteredList(const std::u16string& listFile) {
  TextLines file;
  if (listFile.empty() || !ReadTextFile(PathFromText(listFile), file)) return {};
  return std::move(file.lines);
}

void SaveRegisteredList(const std::u16string& listFile,
                        const std::vector<std::u16string>& entries) {
  if (listFile.empty()) return;
  // A failed write leaves the earlier file as it was; nothing is reported.
  WriteTextFileAtomic(PathFromText(listFile), entries, TextEncoding::Utf8);
}

}  // namespace qz58
