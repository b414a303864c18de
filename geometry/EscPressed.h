// The Esc-key poll belongs to the base layer, below geometry and exchange alike.
#pragma once

#include "base/EscPressed.h"
