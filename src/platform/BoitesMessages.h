#pragma once
// The real message boxes behind Message() (platform/Messages.h): a QMessageBox with the icon,
// the title and the buttons asked, never under a busy pointer. A text too tall for the desktop
// work area (a reminder listing a thousand programs) is shown instead in a box of ours that fits
// the work area, its text scrolling inside, its buttons always in sight.
void InstallerBoîtesMessages();

// Object name of that box, for tests that look at it.
inline constexpr const char* NomBoîteDéfilante = "BoiteDefilante";
