// The one check of names the user types for a model object or a legislature.
#pragma once

#include <string>

// Why name may not be typed (empty, a TAB, a carriage return or line feed, or
// "*"); an empty text when it may.
std::string TypedNameRefusal(const std::string& name);

// Shows the refusal with ShowError; true when the name may be used.
bool CheckTypedName(const std::string& name);
