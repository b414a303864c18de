// Private to the platform layer: the operating system's answer behind UserNumberSeparators.
// platform/linux/ and platform/win32/ each implement it.
#pragma once

#include "platform/RegionalFormat.h"

namespace qz58::os {

// The decimal and thousands separators of the user's regional settings, read once per call
// (the caller caches). Where the settings define none at all, the point and the comma.
NumberSeparators SystemNumberSeparators();

}  // namespace qz58::os
