// Whether the theme's skins fit a screen: on one smaller than a skin was made for, its buttons lie over each other or
// out of their window. The launcher says so at its start, and the theme's tests ask it of every screen that the suite
// is started on.
#pragma once

#include "framework/suite.h"

namespace framework {

// Where the suite's programs stand on a screen of that size: the launcher's desktop area, from daverize.skn.
QSize ProgramWindowOn(const Skin& daverize, QSize screen);

// A section of a skin in which a button lies over another or out of its window, with the first such button.
struct Crowding {
  QString section;
  QString button;
  QString other;  // what it lies over; empty where it leaves the window
};

// A section with a picture for its background has the picture's size; one with a `size` is that part of the screen, as
// the launcher's frame and the bar are; any other is a window of the desktop area.
QSize SectionArea(const Skin& skin, const QString& section, QSize screen, QSize window);
std::vector<Crowding> CrowdedButtons(const Skin& skin, QSize screen, QSize window);

// "SKIN [SECTION]" for each section that does not fit, of the skins that the programs show on a screen of that size.
QStringList CrowdedScreens(const Suite& suite, QSize screen);

}  // namespace framework
