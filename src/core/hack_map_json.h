#pragma once

#include "core/hack_map.h"
#include "core/json_value.h"

namespace gf {

// The "hacked" member of a puzzle file and the HackMap it stands for.

// From an object with the optional arrays "rows", "cols" and "cells".
// Whole numbers become indices; a cell text is taken only when it is two
// integer texts joined by one comma. Anything else is dropped silently.
// The result is sorted: indices ascending, cells row by row.
HackMap hack_map_from_dict(const JsonValue& data);
// {"rows": [...], "cols": [...], "cells": ["x,y", ...]}, all three present.
JsonValue hack_map_to_dict(const HackMap& map);

}  // namespace gf
