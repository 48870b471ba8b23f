// Writes the shipped template files and basic.ini into a folder (the program
// ships data/pc/home): Template/Template1.ini is the built-in ITU-T template,
// Template2..6.ini hold the defaults as empty slots, every one signed;
// basic.ini holds the 22 default item names. Run it on an empty folder to make
// the files afresh; on existing files it writes every key in place.
#include "ini_file.h"
#include "u_RWTemplate.h"
#include "u_namelist.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir + QStringLiteral("/Template"))) {
        std::fprintf(stderr, "Cannot create the folder %s/Template\n", argv[1]);
        return 1;
    }
    // Read from a file that holds nothing, every key is its default.
    const qv::IniFile nothing(QString{});
    TTemplate defaults;
    defaults.ReadSections(&nothing, 0);

    QString error;
    for (int slot = 1; slot <= 6; ++slot) {
        TTemplate tpl = defaults;
        tpl.Owner_info.is_use = slot == 1 ? 1 : 0;
        if (slot == 1)
            tpl.Owner_info.template_name = QStringLiteral("ITU-T");
        const QString file = dir + QStringLiteral("/Template/Template%1.ini").arg(slot);
        if (!SaveSignedTemplate(tpl, file, 0, &error)) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(error));
            return 1;
        }
    }
    TNameList names;
    names.ReadFromIni(&nothing);
    if (!names.SaveToFile(dir + QStringLiteral("/basic.ini"), &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    return 0;
}
