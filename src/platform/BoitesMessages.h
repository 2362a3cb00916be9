#pragma once
// The real message boxes behind Message() (platform/Messages.h): a QMessageBox with the icon,
// the title and the buttons asked, never under a busy pointer.
void InstallerBoîtesMessages();
