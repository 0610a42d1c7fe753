// A file a game names to load: a relative name that is not in the working directory is looked
// up in the executable's folder, so a game started from another folder finds the files it
// ships beside it. Private to the framework.
#ifndef ORRIVANE_PROGRAMFILE_H
#define ORRIVANE_PROGRAMFILE_H

#include <string>

class ProgramFile
{
public:
    explicit ProgramFile(const std::string& name_p);

    // The name to open: the one in the executable's folder when only that one exists, else the
    // name as given.
    const std::string& Name() const { return name_m; }
    // The reason a load failed, with both places named when the file was in neither.
    std::string Explain(const std::string& reason_p) const;

private:
    std::string name_m;
    // Where a relative name was looked for in vain, as a text; empty otherwise.
    std::string places_m;
};

#endif
