// krvctl lang check FILE: whether the window would apply a language file.
#include "Commands.h"
#include "LanguageFile.h"

#include <iostream>

namespace krv::cli {

int Lang(const Args& args)
{
    if (args.size() != 2 || args[0] != "check") {
        std::cerr << "usage: krvctl lang check FILE\n";
        return kExitUsage;
    }
    const LanguageFile file = ReadLanguageFile(args[1]);
    std::cout << args[1] << ": " << LanguageVerdictText(file).toStdString() << "\n";
    return file.Accepted() ? kExitOk : kExitFailed;
}

} // namespace krv::cli
