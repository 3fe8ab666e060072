// Where picture and icon names point. "~NAME" is a resource of the program: a file under
// resources/ (or resources/icons/), found by its whole name, folders and extension
// included, compared without case ("~pics\VS_1.JPG" is resources/pics/vs_1.jpg). Any other
// name is a file path, a relative one from the working folder.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The resources folder: $MIRTA_SOURCE_DIR/resources, else resources/ of the working folder.
std::string resourcesDir();

// The existing file a name stands for; "" when there is none.
std::string findResource(std::string_view name);

}  // namespace rt
