// The settings dialog's window system as a module loaded beside the program. The computing
// modes never open a window, so the program does not link the toolkit: it is loaded only
// when the settings dialog asks for a backend.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/ui/UiBackend.h"

namespace qz58::ui {

// The module's file name; it is looked for in the program's own folder only.
inline constexpr char kDialogModuleFileName[] = "qz58-dialog-qt.so";

// The function the module exports: a new backend the caller owns, or nullptr when no window
// can be shown. Program and module are built together, so the C++ types match.
inline constexpr char kDialogModuleEntryName[] = "qz58_dialog_module_create_backend";
using DialogModuleEntry = UiBackend* (*)();

// Loads the module from `folder` and asks it for a backend. Nullptr when the file is missing,
// cannot be loaded, lacks the entry, or the module finds no display. A loaded module stays
// loaded for the rest of the run: the toolkit does not support being unloaded.
std::unique_ptr<UiBackend> LoadDialogModule(const std::filesystem::path& folder);

}  // namespace qz58::ui
