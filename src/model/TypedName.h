// The one check of names the user types for a model object or a legislature.
#pragma once

#include <string>

// Why name may not be typed (empty, a TAB, a carriage return or line feed, or
// "*"; for a "Dimension", a "("); an empty text when it may. kind is the type
// name of the object named ("Party", "Dimension", ...), empty when it is none.
std::string TypedNameRefusal(const std::string& name, const std::string& kind = {});

// Shows the refusal with ShowError; true when the name may be used.
bool CheckTypedName(const std::string& name, const std::string& kind = {});
