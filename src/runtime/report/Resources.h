// Where pictures and icons come from: a file path (relative to the working folder) or a "~"
// name of a picture linked into the program, which is a file under resources/ (or
// resources/icons/) found by its whole name, folders and extension included, without regard
// to case ("~pics\ORVZ_1.JPG" is resources/pics/orvz_1.jpg). Reports, image controls, icons
// and the drawing layer all find their files here.
#pragma once

#include <string>
#include <string_view>

namespace rpt {

// The resources/ folder: $MIRTA_SOURCE_DIR/resources, else the one of the source tree.
std::string resourcesDir();

// The file a picture name stands for; "" when there is none.
std::string findPicture(std::string_view name);

// The placeholder for a picture that is missing or cannot be read.
inline constexpr std::string_view kNoPicture = "~NOPICT.JPG";
// The placeholder's file.
std::string noPictureFile();

}  // namespace rpt
