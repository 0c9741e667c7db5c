// The check of names the user types.
#include "model/TypedName.h"

#include "common/Messages.h"

std::string TypedNameRefusal(const std::string& name, const std::string& kind)
{
    if (name.empty())
        return "A name may not be empty.";
    // The data file separates fields by TAB and records by line ends.
    if (name.find_first_of("\t\r\n") != std::string::npos)
        return "A name may not contain a tab or a line break.";
    // "*" stands for any party or dimension in exclusions and equations.
    if (name == "*")
        return "The name \"*\" is reserved for any party or dimension.";
    // A party's position on a dimension is saved as the dimension's name and
    // the figures in parentheses, and read back with the name ending at its
    // first "(": such a name would come back as another, its positions lost.
    if (kind == "Dimension" && name.find('(') != std::string::npos)
        return "A dimension's name may not contain \"(\".";
    return {};
}

bool CheckTypedName(const std::string& name, const std::string& kind)
{
    const std::string refusal = TypedNameRefusal(name, kind);
    if (refusal.empty())
        return true;
    ShowError(refusal);
    return false;
}
