// A stand-alone scene for the desktop front end: a shelf of books that can be dragged and
// a UI panel with the kinds of elements the game's screens use. Shown with --scene demo.
#pragma once

inline constexpr const char* kDesktopDemoScene = "DesktopDemo";
