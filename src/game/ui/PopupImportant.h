// Registration record of a popup class: the template's object name (also the key of the
// open popup) and the template's resource path.
#pragma once

#include <string>

struct PopupImportant {
    std::string name;
    std::string path;
};
