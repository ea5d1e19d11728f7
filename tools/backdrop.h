// The background picture drawn from its text description.
#pragma once

#include <string>
#include <vector>

#include "celtext.h"

// Runs the drawing commands of the description file onto the screen, one
// per line ('#' starts a comment line):
//   fillbox x1 y1 x2 y2 outline inside
//   box x1 y1 x2 y2 colour           rectangle outline
//   line x1 y1 x2 y2 colour
//   bevel x1 y1 x2 y2 light dark     outline lit on the top and left edges,
//                                    shaded on the bottom and right ones
//   text x y colour words...         left-aligned text in the program's font
//   rtext x y colour words...        the same, ending at column x
//   cel name x y                     a cel of the icon store (already loaded)
//   icon name x y                    one of the given icons
// Throws std::runtime_error naming the line of a fault.
void drawbackdrop(const std::string& path, const std::vector<grid>& icons);
