// File names as texts: conversion to file-system paths, and the existence and deletion tests
// used around the exchange file. Nothing here throws; a failure reads as false.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/FileSystemOps.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"
#include "platform/Utf8Escape.h"

namespace qz58 {

namespace {

// Native path strings are UTF-16 on Windows (copied as they are) and bytes on other systems
// (UTF-8, with undecodable bytes escaped so that every name survives the round trip).
// Templates keep the branch for the other system out of the build.
template <class Native>
std::filesystem::path PathFromUtf16(const std::u16string& text) {
  using Unit = typename Native::value_type;
  if constexpr (sizeof(Unit) == sizeof(char16_t)) {
    return std::filesystem::path(Native(text.begin(), text.end()));
  } else {
    return std::filesystem::path(Utf16ToUtf8EscapingBytes(text));
  }
}

template <class Native>
std::u16string Utf16FromNative(const Native& native) {
  using Unit = typename Native::value_type;
  if constexpr (sizeof(Unit) == sizeof(char16_t)) {
    return std::u16string(native.begin(), native.end());
  } else {
    return Utf8ToUtf16EscapingBytes(std::string(native.begin(), native.end()));
  }
}

bool UsableName(const std::u16string& name) {
  return !name.empty() && name.find(u'\0') == std::u16string::npos;
}

}  // namespace

std::filesystem::path PathFromText(const std::u16string& text) {
  try {
    return PathFromUtf16<std::filesystem::path::string_type>(text);
  } catch (...) {
    return {};
  }
}

std::u16string TextFromPath(const std::filesystem::path& path) {
  try {
    return Utf16FromNative(path.native());
  } catch (...) {
    return {};
  }
}

bool IsFile(const std::u16string& name) {
  if (!UsableName(name)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromText(name), error);
}

bool EraseFile(const std::u16string& name) {
  if (!UsableName(name)) return false;
  try {
    const std::filesystem::path path = PathFromText(name);
    std::error_code error;
    // Only files: std::filesystem::remove would also take an empty folder. A symbolic link
    // is removed itself, not its target.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
      return false;
    }
    return std::filesystem::remove(path, error) && !error;
  } catch (...) {
    return false;
  }
}

}  // namespace qz58
