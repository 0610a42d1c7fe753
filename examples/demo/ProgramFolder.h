// The folder that holds the running program, where the game's files lie beside it wherever it
// is started from. One file for each platform: ProgramFolder.cpp (Linux),
// ProgramFolderWin32.cpp (Windows).
#ifndef PROGRAMFOLDER_H
#define PROGRAMFOLDER_H

#include <string>

// Its name with a separator at the end (UTF-8, as the framework's loaders take names); empty
// when the system does not say, so that names made from it are relative.
std::string ProgramFolder();

#endif
