// A stand-in for the results editor: writes each argument after the first on a line of the file the first names.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    // Written whole under another name, then renamed, so that a reader never sees half of it.
    const std::string record = argv[1];
    {
        std::ofstream out(record + ".part", std::ios::binary | std::ios::trunc);
        for (int i = 2; i < argc; ++i)
            out << argv[i] << '\n';
    }
    return std::rename((record + ".part").c_str(), record.c_str()) == 0 ? 0 : 1;
}
